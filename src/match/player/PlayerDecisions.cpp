// The computer's choices on and near the ball: shoot, pass, head or tackle.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::DoHeadingAI() {
  // To come: an outfield player under a loose ball goes up for it or holds back.
  return 0;
}

int TPlayer::DoKickingAI() {
  // To come: the player on the ball chooses between ShootAI and PassAI.
  return 0;
}

int TPlayer::ShootAI() {
  // To come: aim and power of a shot, cross or clearance.
  return 0;
}

int TPlayer::PassAI() {
  // To come: passes when the chosen team-mate is better placed.
  return 0;
}

int TPlayer::DoTacklingAI() {
  // To come: slides at a dribbler met head-on.
  return 0;
}

int TPlayer::ResetKickAll() {
  // To come: ResetKick on every player.
  return 0;
}

int TPlayer::ResetKick() {
  // To come: clears the player's kick state.
  return 0;
}

int TPlayer::JoyClearAll() {
  // To come: clears every player's joystick.
  return 0;
}

}  // namespace kv
