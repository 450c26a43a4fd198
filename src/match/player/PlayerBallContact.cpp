// A player touching the ball: traps, touches, deflections and the keepers' saves.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::CheckBallContact() {
  // To come: the pixel contact of player and ball and what follows from it.
  return 0;
}

int TPlayer::CheckKeeperSave() {
  // To come: a keeper's catch, parry or deflection.
  return 0;
}

int TPlayer::CheckHoldingKick() {
  // To come: a kick button held when the player gains the ball.
  return 0;
}

}  // namespace kv
