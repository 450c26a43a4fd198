// Offside: where everyone stood when the ball was played, and the flag.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::UpdateOffside() {
  // To come: the offside position flag each step.
  return 0;
}

int TPlayer::UpdatePositionWhenKickedAll(int kickteamid) {
  // To come: every player's position when that side kicked.
  (void)kickteamid;
  return 0;
}

int TPlayer::ResetOffsideAll() {
  // To come: clears every player's offside state.
  return 0;
}

int TPlayer::CheckOffside() {
  // To come: the offside call: banner, free kick and shouts; 1 when called.
  return 0;
}

}  // namespace kv
