// Kicks, headers and tackles under the Simple and Advanced schemes and for the computer.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::CheckKick() {
  // To come: the kick button: taps, holds and calls.
  return 0;
}

int TPlayer::Call() {
  // To come: toggles a call for the ball.
  return 0;
}

int TPlayer::TapKick() {
  // To come: a pass, cross, knock or quick shot.
  return 0;
}

int TPlayer::TapKickAdvanced() {
  // To come: the user's tap kick under Advanced.
  return 0;
}

int TPlayer::HoldKick() {
  // To come: a power-bar kick.
  return 0;
}

int TPlayer::HoldKickAdvanced() {
  // To come: the user's power-bar kick under Advanced.
  return 0;
}

int TPlayer::SlideBall() {
  // To come: a sliding tackle's contact.
  return 0;
}

int TPlayer::BlockTackle() {
  // To come: a standing tackle on a dribbler.
  return 0;
}

int TPlayer::BlockSave() {
  // To come: a keeper smothering a dribbler.
  return 0;
}

int TPlayer::HeadBall() {
  // To come: a header.
  return 0;
}

int TPlayer::HeadBallAdvanced() {
  // To come: the user's header under Advanced.
  return 0;
}

int TPlayer::DiveHeadBall() {
  // To come: a diving header.
  return 0;
}

}  // namespace kv
