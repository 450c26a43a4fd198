// The ball against the goal frame, the nets, the lines and the hoardings. Every test works on
// the step's movement, the segment from the old position to the new one.
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"

namespace kv {

namespace {

void PlayOn(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

// The along-pitch component of the direction reversed.
float ReverseAlong(float d) {
  return float(ATan2Deg(-SinDeg(d), CosDeg(d)));
}

// Where the ball's step from its old position to the new one meets the segment from (x3, y3)
// to (x4, y4). Most balls on the list lie still, and a step of no length meets nothing.
TInterceptPoint StepMeets(const TBall& b, float x3, float y3, float x4, float y4) {
  if (b.x == b.oldx && b.y == b.oldy) return TInterceptPoint();
  return GetIntersection(b.oldx, b.oldy, b.x, b.y, x3, y3, x4, y4);
}

}  // namespace

void TBall::CheckGoals() {
  const float gl = float(pitchglobals.goalline), gp = float(pitchglobals.goalpost), pw = float(pitchglobals.postwidth);
  const float cb = float(pitchglobals.crossbar);
  if (ingoal && std::fabs(y) < gl) ingoal = 0;

  // Woodwork: the posts below the bar, the bar itself in the band of its thickness.
  if (z < cb - 2 * pw) {
    for (int end = -1; end <= 1; end += 2) {
      const float ly = gl * float(end);
      for (int side = -1; side <= 1; side += 2) {
        const float px = gp * float(side);
        const TInterceptPoint ip = StepMeets(*this, px - pw, ly, px + pw, ly);
        if (!ip.intercept) continue;
        HitPost(end < 0 ? ip.intercept_CD : 1 - ip.intercept_CD);
      }
    }
  } else if (z < cb) {
    for (int end = -1; end <= 1; end += 2) {
      const float ly = gl * float(end);
      if (StepMeets(*this, -gp - pw, ly, gp + pw, ly).intercept) HitPost(0.5f);
    }
  }

  const float gs = gl + float(balltunables.ballradius);
  const float nl = gl + float(pitchglobals.netline) + 2;
  if (!controlledby) {
    const bool insidegoal = (y > -nl - 1 && y < -gs) || (y > gs && y < nl + 1);
    const bool undernet = x > -gp - 1 && x < gp + 1;
    bool netdone = false;
    if (ingoal && z > cb && oldz < cb && undernet) {
      // Up into the roof of the net from inside.
      if (insidegoal) {
        z = oldz;
        zvelocity = -zvelocity * balltunables.bounce;
      }
      netdone = true;
    } else if (z >= cb) {
      netdone = true;
    }
    if (!netdone) {
      if (oldz > cb && undernet && insidegoal) {
        // Down onto the roof from above.
        z = oldz;
        zvelocity = -zvelocity * balltunables.bounce;
        if (velocity < 1) velocity = 1;
      }
      if (y != 0) {
        const float e = y < 0 ? -1.0f : 1.0f;
        if (StepMeets(*this, -gp, nl * e, gp, nl * e).intercept) HitNet(0);
        if (StepMeets(*this, -gp, gs * e, -gp, nl * e).intercept) HitNet(1);
        if (StepMeets(*this, gp, gs * e, gp, nl * e).intercept) HitNet(1);
      }
    }
  }

  if (active && !ingoal && (matchglobals.matchstate == kStateInPlay || matchglobals.matchstate == kStateShootOutKick) &&
      z < cb) {
    for (int end = -1; end <= 1; end += 2) {
      const float ly = gs * float(end);
      if (!StepMeets(*this, -gp, ly, gp, ly).intercept) continue;
      // The engine may start a new ball: mark this one first and touch it no more.
      ingoal = 1;
      TEngine::GoalScored(*this);
      break;
    }
  }
}

void TBall::HitPost(float t) {
  WriteLog(u"HitPost");
  if (controlledby) return;
  PlayOn(ballmedia.sndPost, ballmedia.ballchannel);
  if (active && matchglobals.matchstate == kStateInPlay && !InDrill()) {
    PlayOn(matchsounds.sndCrowdOh, matchsounds.crowdchannel);
    CheckLongShotRating();
  }
  x = oldx;
  y = oldy;
  velocity *= balltunables.bounce;
  curlamount = 0;
  posthit = 1;
  direction = ReverseAlong(direction);
  if (t < 0.2f)
    direction += 60;
  else if (t < 0.4f)
    direction += 30;
  else if (t < 0.6f) {
  } else if (t < 0.8f)
    direction -= 30;
  else
    direction -= 60;
  direction += float(RandomReal(-10, 10));
}

void TBall::HitNet(int side) {
  WriteLog(u"HitNet");
  x = oldx;
  y = oldy;
  velocity *= float(RandomReal(0.03, 0.07));
  const double c = CosDeg(direction), s = SinDeg(direction);
  if (side != 0)
    direction = float(ATan2Deg(s, -c));
  else
    direction = float(ATan2Deg(-s, c));
}

void TBall::CheckSideLines() {
  if (!active || !(matchglobals.matchstate == kStateInPlay || matchglobals.matchstate == kStateShootOutKick)) return;
  const TPlayer* p = controlledby ? controlledby.get() : lasttouchedby.get();
  if (!p) return;
  const int team = matchglobals.matchhometeam && p->teamid == matchglobals.matchhometeam->id ? 2 : 1;
  const float br = float(balltunables.ballradius);
  const int shooting = p->GetShootingDirection();
  // The engine places a new ball and may move the list: nothing here touches this ball after.
  if (x > float(pitchglobals.sideline) + br || x < -float(pitchglobals.sideline) - br) {
    TEngine::SetUpSetPiece(kStateThrowIn, team, 0, 0);
  } else if (y > float(pitchglobals.goalline) + br) {
    TEngine::SetUpSetPiece(shooting == 1 ? kStateGoalKick : kStateCorner, team, 0, 0);
  } else if (y < -float(pitchglobals.goalline) - br) {
    TEngine::SetUpSetPiece(shooting == -1 ? kStateGoalKick : kStateCorner, team, 0, 0);
  }
}

void TBall::CheckAdHoardings() {
  if (InDrill()) return;
  const float hl = float(pitchglobals.hoardingline), sl = float(pitchglobals.sideline);
  if (z <= 12 && (StepMeets(*this, -sl, -hl, sl, -hl).intercept ||
                  StepMeets(*this, -sl, hl, sl, hl).intercept)) {
    PlayOn(ballmedia.sndPost, ballmedia.ballchannel);
    x = oldx;
    y = oldy;
    velocity *= balltunables.bounce;
    direction = ReverseAlong(direction);
  }
  if (std::fabs(x) > sl + 200)
    alph -= 0.05f;
  else if (std::fabs(y) > float(pitchglobals.goalline) + 200)
    alph -= 0.05f;
}

}  // namespace kv
