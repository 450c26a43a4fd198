// Targets a player runs to: meeting a moving ball, chasing a point while staying goal-side,
// covering between the goal and a point, the computer dribbler's run and keeping clear of a
// point. They only move the destination (desx, desy); the movement follows it.
#include <cmath>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Trig.h"
#include "core/Vector.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

// The point on the line from the own goal centre (0, gy) to (px, py), short of it by factor f.
void PointTowardGoal(float gy, float px, float py, float f, float& outx, float& outy) {
  const float dist = GetDistance(0, gy, px, py);
  const double a = ATan2Deg(py - gy, px);
  outx = float(CosDeg(a) * dist / f);
  outy = float(gy + SinDeg(a) * dist / f);
}

}  // namespace

void TPlayer::InterceptBall(TBallRef ballref) {
  TBall* ball = ballref.get();
  if (!ball) return;
  float tx, ty;
  if (ball->velocity < 2.0f) {
    tx = ball->x, ty = ball->y;
  } else if (ball->jumpx != 0) {
    tx = ball->jumpx, ty = ball->jumpy;
  } else {
    const TMyVector b = TMyVector::Create(ball->x, ball->y);
    const TMyVector v = TMyVector::Create(CosDeg(ball->direction), SinDeg(ball->direction))
                            .Mul(ball->velocity);
    const TMyVector p = TMyVector::Create(x, y);
    const TMyVector w = TMyVector::Create(xvel, yvel);
    const double closing = v.Copy2Vec().Sub(w).GetLength();
    // A player running level with the ball never closes on it: he runs at the ball itself.
    if (closing < 1e-6) {
      tx = ball->x, ty = ball->y;
    } else {
      const double t = b.Copy2Vec().Sub(p).GetLength() / closing * 0.95;
      const TMyVector target = b.Copy2Vec().Add(v.Copy2Vec().Mul(t));
      tx = float(target.X), ty = float(target.Y);
    }
  }
  // A meeting point behind him (relative to the ball) is no use: go for the ball.
  if (std::fabs(GetAngleDifference(GetAngle(x, y, tx, ty), GetAngle(x, y, ball->x, ball->y),
                                   1)) > 90) {
    tx = ball->x, ty = ball->y;
  }
  desx = tx, desy = ty;
}

void TPlayer::ChaseBall(float tx, float ty, const Ptr& carrier) {
  const float gy = float(pitchglobals.goalline) * float(-GetShootingDirection());
  float f = 1.0f;
  if (!tamsen && carrier && carrier->speed >= 1.0f) {
    // Short of the carrier, so as to stay goal-side; less so when already between him and goal.
    const int g = FloatToInt(std::fabs(
        GetAngleDifference(GetAngle(tx, ty, 0, gy), GetAngle(tx, ty, x, y), 1)));
    f = 1.08f;
    if (g < 45) f = 1.06f;
    if (g < 35) f = 1.04f;
    if (g < 25) f = 1.02f;
    if (g < 15) f = 1.0f;
  }
  PointTowardGoal(gy, tx, ty, f, desx, desy);
}

void TPlayer::GetCoveringLocation(float tx, float ty) {
  const float gy = float(pitchglobals.goalline) * float(-GetShootingDirection());
  float k = GetDistance(0, gy, tx, ty) / Yards(19);
  ClampFloat(k, 1.1f, 1.5f);
  PointTowardGoal(gy, tx, ty, k, desx, desy);
}

void TPlayer::DoDribbling() {
  const int d = GetShootingDirection();
  const float goaly = float(pitchglobals.goalline) * float(d);
  if (float(distancetogoal_opp) > Yards(60) ||
      (std::fabs(x) < float(pitchglobals.penboxside) && float(distancetogoal_opp) < Yards(30)) ||
      matchglobals.matchminute % 2 == 0) {
    desx = x, desy = goaly;  // straight up the pitch
  } else {
    desx = 0, desy = goaly;  // at the goal's centre
  }

  // The last opponent in list order who stands between him and the goal and close by.
  Ptr defender;
  if (playerglobals.players) {
    const float mine = GetDistanceToByLine(1);
    for (const Ptr& p : *playerglobals.players) {
      if (p->teamid == teamid) continue;
      if (!p->PlayerOnFeet() && !p->PlayerSliding()) continue;
      if (p->GetDistanceToByLine(0) < mine && GetDistance(x, y, p->x, p->y) < Yards(10))
        defender = p;
    }
  }
  if (defender) DoRepulsion(defender->x, defender->y, desx, desy, 20.0 * pitchglobals.pitchscale);

  const float edge = 10.0f * pitchglobals.pitchscale;
  DoRepulsion(float(-pitchglobals.sideline), y, desx, desy, edge);
  DoRepulsion(float(pitchglobals.sideline), y, desx, desy, edge);
  DoRepulsion(x, float(-pitchglobals.goalline), desx, desy, edge);
  DoRepulsion(x, float(pitchglobals.goalline), desx, desy, edge);
}

void TPlayer::DoRepulsion(float px, float py, float& dx, float& dy, double strength) {
  const float dist = GetDistance(x, y, px, py) / pitchglobals.pitchscale;
  const float ang = GetAngle(x, y, px, py);
  // A radius below one would divide by zero (or blow the push up): one is the least.
  const float radius = playertunables.playerradius >= 1 ? float(playertunables.playerradius) : 1.0f;
  int n = FloatToInt(dist / radius);
  if (n < 1) n = 1;
  const int falloff = pow(n, 2);
  if (falloff <= 0) return;  // so far off that the cube wrapped: no push at all
  const double push = strength / falloff;
  dx -= float(CosDeg(ang) * push);
  dy -= float(SinDeg(ang) * push);
}

int TPlayer::pow(int base, int exponent) {
  int result = base;
  for (int i = 1; i <= exponent; ++i) result = WrapMul(result, base);
  return result;
}

void TPlayer::MoveYardsClear(float yards, int px, int py) {
  const float r = float(playertunables.playerradius) + Yards(yards);
  const float d = GetDistance(desx, desy, float(px), float(py));
  if (d < r) {
    const double ang = ATan2Deg(float(py) - desy, float(px) - desx) + 180;
    desx += float(CosDeg(ang) * 2 * (r - d));
    desy += float(SinDeg(ang) * 2 * (r - d));
  }
}

}  // namespace kv
