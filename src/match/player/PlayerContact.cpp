// Players meeting players: collisions, fouls, injuries and cards.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::CheckPlayerContactAll() {
  // To come: every pair of players checked for contact once per step.
  return 0;
}

int TPlayer::DoCollision(const Ptr& a, const Ptr& b) {
  // To come: pushes two players apart.
  (void)a;
  (void)b;
  return 0;
}

int TPlayer::CheckFoul(const Ptr& victim) {
  // To come: 1 when a foul is given against this player.
  (void)victim;
  return 0;
}

int TPlayer::YellowCard() {
  // To come: a booking, and a sending-off at the second.
  return 0;
}

int TPlayer::RedCard() {
  // To come: a sending-off: slot 50 and off the pitch.
  return 0;
}

int TPlayer::CleanThrough() {
  // To come: 1 when no outfield opponent is goal-side.
  return 0;
}

}  // namespace kv
