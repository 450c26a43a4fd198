// Running, turning and tiring: the human's stick or the computer's destination becomes a
// velocity, friction and the pitch bounds apply.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::UpdateMovement() {
  // To come: one step of movement: acceleration by pace or dribbling, turning, friction, energy drain and the walk to a set-piece spot.
  return 0;
}

int TPlayer::ForceControlCPU() {
  // To come: 1 when the computer must drive the player to his destination this step (restarts, celebrations, a taker walking up).
  return 0;
}

int TPlayer::UpdateJoy() {
  // To come: the real controls for a human-steered player, UpdateJoyAI for the others.
  return 0;
}

int TPlayer::UpdateJoyAI_TouchControls() {
  // To come: steering the human's player toward the mouse pointer.
  return 0;
}

int TPlayer::UpdateJoyAI() {
  // To come: fills a computer player's joystick from his destination and dispatches his decisions.
  return 0;
}

}  // namespace kv
