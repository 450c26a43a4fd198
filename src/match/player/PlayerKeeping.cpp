// Goalkeepers: where they stand, when they dive, catch or jump, and the back-pass rule.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "core/Numbers.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"

namespace kv {

int TPlayer::UpdateKeeperPosition() {
  // Stand-in until the goalkeeping lands: the keeper minds his goal, on an arc six yards out
  // toward the ball in play; no interceptions, no coming out, no shoot-out corner.
  const float gk = float(goalline * -GetShootingDirection());
  desx = 0;
  desy = gk;
  if (matchstate == kStateShootOut || matchstate == kStateShootOutKick) {
    desy = -float(goalline - 5);
    return 0;
  }
  TBall* b = activeball.get();
  if (matchstate != kStateInPlay || !b || !TPitch::IsOnPitch(FloatToInt(b->x), FloatToInt(b->y)))
    return 0;
  const double a = ATan2Deg(b->y - gk, b->x);
  const float r = TPitch::YardsToPixels(TTraining::trainingtype > 0 ? 3.0f : 6.0f);
  desx = float(CosDeg(a)) * r;
  desy = gk + float(SinDeg(a)) * r;
  return 0;
}

int TPlayer::DoKeeperDiveAI() {
  // To come: starts a dive, catch or jump at a shot.
  return 0;
}

int TPlayer::KeeperDive(const TInterceptPoint& ip, int height) {
  // To come: a dive toward the interception point, low, middle or high.
  (void)ip;
  (void)height;
  return 0;
}

int TPlayer::KeeperCatchLow() {
  // To come: a low catch.
  return 0;
}

int TPlayer::KeeperCatchHigh() {
  // To come: a high catch.
  return 0;
}

int TPlayer::KeeperJump() {
  // To come: a jump for a high ball.
  return 0;
}

int TPlayer::BackPass() {
  // To come: 1 when the keeper may not use his hands.
  return 0;
}

}  // namespace kv
