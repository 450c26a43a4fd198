// Goalkeepers: where they stand, when they dive, catch or jump, and the back-pass rule. Whether
// a save then holds is the ball contact's business against the keeper's new pose.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

// The y of the keeper's own goal line.
float OwnGoalY(const TPlayer& p) { return float(pitchglobals.goalline) * float(-p.GetShootingDirection()); }

// The shoot-out dive the user picks for his keeper when he is the captain: the stick (when the
// Left binding is the stick's axis) or the bound buttons, and always the keys. Down stays up
// for a high catch, Up jumps, Left and Right dive that way.
void CaptainsShootOutChoice(float& f, int& choice) {
  const int port = options.j_Control == 2 ? 1 : 0;
  bool up = false, down = false, left = false, right = false;
  if (session.joystickcount > 0) {
    if (options.controlLeft[1] == -1) {
      const float sx = JoyX(port), sy = JoyY(port);
      up = sy < -0.5f, down = sy > 0.5f, left = sx < -0.5f, right = sx > 0.5f;
    } else {
      up = JoyDown(options.controlUp[1], port), down = JoyDown(options.controlDown[1], port);
      left = JoyDown(options.controlLeft[1], port), right = JoyDown(options.controlRight[1], port);
    }
  }
  up = up || KeyDown(options.controlUp[0]);
  down = down || KeyDown(options.controlDown[0]);
  left = left || KeyDown(options.controlLeft[0]);
  right = right || KeyDown(options.controlRight[0]);
  if (down) choice = 1;
  if (up) choice = 2;
  if (right) f = 1.0f, choice = 3;
  if (left) f = 0.0f, choice = 3;
}

// Where segment (ax, ay)-(bx, by) meets the goal line wide of the posts by more than 20 pixels.
bool CrossesGoalLineWide(float ax, float ay, float bx, float by, float gy) {
  const float S = float(pitchglobals.sideline), P = float(pitchglobals.goalpost) + 20;
  return GetIntersection(ax, ay, bx, by, -S, gy, -P, gy).intercept ||
         GetIntersection(ax, ay, bx, by, P, gy, S, gy).intercept;
}

}  // namespace

void TPlayer::UpdateKeeperPosition() {
  const int d = GetShootingDirection();
  const float gk = OwnGoalY(*this);
  TBall* b = balllist.active.get();

  // The shoot-out is taken at the goal at negative y; while his own side kicks he waits at the
  // corner of the box.
  if (matchglobals.matchstate == kStateShootOut || matchglobals.matchstate == kStateShootOutKick) {
    desx = 0;
    desy = -float(pitchglobals.goalline - 5);
    if (b && b->teaminpossession == teamid) desx = -float(pitchglobals.penboxside);
    return;
  }
  if (matchglobals.matchstate != kStateInPlay) {
    desx = 0, desy = gk;
    return;
  }
  if (KeeperHoldingBall()) {
    if (frameclock.currenttime < keepercatchtime + 750) {
      desx = x, desy = y;
    } else {
      // Somewhere near his penalty spot before the kick out, a little different each minute.
      const int Y = matchglobals.matchminute % 3 == 2 ? FloatToInt(float(pitchglobals.penspoty) - Yards(1))
                                         : FloatToInt(float(pitchglobals.penspoty) + Yards(1.5f));
      desx = 0, desy = float(-d * Y);
    }
    return;
  }

  desx = 0, desy = gk;
  if (!b || !TPitch::IsOnPitch(FloatToInt(b->x), FloatToInt(b->y))) return;

  // On an arc in front of the goal, toward the ball.
  const double a = ATan2Deg(b->y - gk, b->x);
  const float r = Yards(ActiveMode() ? 3.0f : 6.0f);
  desx = float(CosDeg(a) * r);
  desy = gk + float(SinDeg(a) * r);

  if (const Ptr& dribbler = b->controlledby) {
    if (ActiveMode()) return;
    const TPlayer& D = *dribbler;
    if (D.teamid != teamid && GetDistance(D.x, D.y, 0, gk) < Yards(30) &&
        dribbler->CleanThrough()) {
      // His running line against the goal mouth, a little wider than the posts.
      const float P = float(pitchglobals.goalpost) + 10;
      const TInterceptPoint I =
          GetIntersection(-P, gk, P, gk, D.x, D.y, D.x + float(CosDeg(D.direction)) * 100,
                          D.y + float(SinDeg(D.direction)) * 100);
      if (I.intercept || float(D.distancetogoal_opp) < Yards(12)) {
        InterceptBall(b->Ref());
      } else {
        const float half = 0.5f * float(D.distancetogoal_opp);
        desx = float(CosDeg(a)) * half;
        desy = gk + float(SinDeg(a)) * half;
      }
    }
    return;
  }

  // A loose ball in his own box: he comes for a dropping ball he can reach, or one close by.
  if (!TPitch::InsidePenaltyBox(FloatToInt(b->x), FloatToInt(b->y), -d)) return;
  if (b->jumpx != 0 && b->velocity > 3.0f && b->z > 2.0f * float(playertunables.playerheight) &&
      GetDistance(x, y, b->jumpx, b->jumpy) < Yards(10)) {
    InterceptBall(b->Ref());
  } else if (distancetoball < Yards(6)) {
    InterceptBall(b->Ref());
  }
}

void TPlayer::DoKeeperDiveAI() {
  TBall* b = balllist.active.get();
  if (!b || b->ingoal || !PlayerOnFeet()) return;
  if (b->lastkickedby.get() == this && frameclock.currenttime < b->kicktime + 300) return;
  const int d = GetShootingDirection();
  if (!TPitch::InsidePenaltyBox(FloatToInt(x), FloatToInt(y), -d)) return;
  if (KeeperHoldingBall()) return;
  if (matchglobals.matchstate != kStateInPlay && matchglobals.matchstate != kStateShootOutKick) return;

  if (matchglobals.matchstate == kStateShootOutKick) {
    if (distancetoball >= Yards(8) || b->lasttouchedby.get() == this) return;
    float f = float(RandomReal(0, 1));
    int choice = RandomInt(1, 6);
    const std::shared_ptr<TTeam> team = GetMyTeam();
    if (team && team->controller == 1 && MatchUser().captain)
      CaptainsShootOutChoice(f, choice);
    if (choice == 1) return KeeperCatchHigh();
    if (choice == 2) return KeeperJump();
    TInterceptPoint guess;
    guess.intercept_AB = f;
    return KeeperDive(guess, RandomInt(0, 2));
  }

  // The line the ball would have to pass him on: across the shot, through the keeper.
  const float gk = OwnGoalY(*this);
  float A = GetAngle(x, gk, b->x, b->y);
  if (const Ptr& kicker = b->lastkickedby)
    A = GetAngle(x, gk, float(kicker->kickx), float(kicker->kicky));
  WrapAngle(A);
  const float E = 10.0f * float(d);
  const float L = Yards(7.5f);
  const float cx = float(CosDeg(A + 90)) * L, cy = float(SinDeg(A + 90)) * L;
  const float p1x = x + cx, p1y = y + E + cy;
  const float p2x = x - cx, p2y = y + E - cy;

  // The flight, step by step, until it lands, stops or passes his line. A ball that never
  // comes down (no gravity) stops at the prediction's limit.
  float bx = b->x, by = b->y, bz = b->z;
  float v = b->velocity, zv = b->zvelocity, dir = b->direction;
  const bool loose = !b->controlledby;
  TInterceptPoint I;
  bool crosses = false;
  // The flight's direction changes only with curl: its sine and cosine are taken again only
  // when its bits change.
  uint32_t trigbits = 0;
  float cosine = 0, sine = 0;
  for (int step = 0; step < TBall::kMaxPredictionSteps; ++step) {
    v *= balltunables.fricAir;
    uint32_t bits;
    std::memcpy(&bits, &dir, sizeof bits);
    if (step == 0 || bits != trigbits) {
      trigbits = bits;
      cosine = float(CosDeg(dir));
      sine = float(SinDeg(dir));
    }
    bx += cosine * v;
    by += sine * v;
    zv -= balltunables.gravity;
    bz += zv;
    if (loose) dir += b->curlamount;
    if (CrossesGoalLineWide(b->x, b->y, bx, by, gk)) return;  // going wide
    I = GetIntersection(p1x, p1y, p2x, p2y, b->x, b->y, bx, by);
    if (I.intercept) {
      crosses = true;
      break;
    }
    if (!(bz > 0) || !(v > 0)) break;
  }
  if (!crosses) return;

  // Measured to the predicted point, the ball one step on as it passes his line: its reach,
  // height and place decide.
  const float dist = GetDistance(x, y + E, bx, by);
  int H = 0;
  if (bz > float(playertunables.playerheight)) H = 2;
  else if (bz > 0.5f * float(playertunables.playerheight)) H = 1;

  if (!TPitch::InsidePenaltyBox(FloatToInt(bx), FloatToInt(by), -d) || distancetoball >= Yards(3))
    return;
  if (dist >= Yards(0.75f) && b->Crossing(0) == 0 && (b->velocity > 1.0f || b->controlledby)) {
    WriteLog(u"Dive");
    return KeeperDive(I, H);
  }
  if (dist < Yards(2.5f)) {
    WriteLog(u"Catch");
    if (H == 0 && distancetoball < Yards(1)) return KeeperCatchLow();
    if (H == 1 && distancetoball < Yards(5)) return KeeperCatchHigh();
    if (H == 2 && distancetoball < Yards(6)) return KeeperJump();
  }
}

void TPlayer::KeeperDive(const TInterceptPoint& ip, int height) {
  WriteLog(u"KeeperDive:" + IntToString(height));
  if (height == 0) {
    zvel = 0;
    currentanim = &animDiveFallGK;
  } else {
    zvel = height == 1 ? 0.5f * playertunables.jumpvelocity : playertunables.jumpvelocity;
    currentanim = &animDiveGK;
  }

  // Already moving sideways he goes that way; standing close to the shooter he guesses.
  const int d = GetShootingDirection();
  float side = ip.intercept_AB;
  TBall* b = balllist.active.get();
  if (xvel > 1.0f) {
    side = d == 1 ? 1.0f : -1.0f;
  } else if (xvel < -1.0f) {
    side = d == 1 ? -1.0f : 1.0f;
  } else if (b && b->lastkickedby &&
             GetDistance(x, y, float(b->lastkickedby->posxwhenkicked),
                         float(b->lastkickedby->posywhenkicked)) < Yards(5)) {
    side = float(RandomReal(0, 1));
  }

  frame = 0;
  if (side > 0.5f) direction = d == -1 ? 180.0f : 0.0f;
  else direction = d == -1 ? 0.0f : 180.0f;
  xvel = float(CosDeg(direction)) * distancetoball / 30;
  yvel = float(SinDeg(direction)) * distancetoball / 30;
}

void TPlayer::KeeperCatchLow() {
  WriteLog(u"KeeperCatchLow");
  currentanim = &animCatchLowGK;
  frame = 0;
}

void TPlayer::KeeperCatchHigh() {
  WriteLog(u"KeeperCatchHigh");
  currentanim = &animCatchGK;
  frame = 0;
}

void TPlayer::KeeperJump() {
  WriteLog(u"KeeperJump");
  currentanim = &animJumpGK;
  frame = 0;
  zvel = playertunables.jumpvelocity;
}

int TPlayer::BackPass() {
  TBall* b = balllist.active.get();
  if (!b) return 0;
  // Played back to him by a team-mate: no hands. A team-mate is another man of his side: every
  // kick of his own (a goal kick, a kick out of his hands) sets the flag too, and a keeper who
  // could never save after his own kick would make the dive decision's pause after it pointless.
  if (b->backpass && b->lastkickedby && b->lastkickedby.get() != this &&
      b->lastkickedby->teamid == teamid)
    return 1;
  if (!TPitch::InsidePenaltyBox(FloatToInt(x), FloatToInt(y), -GetShootingDirection())) return 1;
  return 0;
}

}  // namespace kv
