// Goalkeepers: where they stand, when they dive, catch or jump, and the back-pass rule.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::UpdateKeeperPosition() {
  // To come: the keeper's spot on the line between ball and goal, or the interception of a loose ball.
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
