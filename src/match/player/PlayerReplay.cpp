// Replay frames: recording each step, restoring and drawing them when a replay plays.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::RecordReplayFramesAll(int frametime) {
  // To come: one frame per player per step.
  (void)frametime;
  return 0;
}

int TPlayer::RecordReplayFrame(int frametime) {
  // To come: the player's frame of this step.
  (void)frametime;
  return 0;
}

int TPlayer::UpdateReplayAll(int frametime) {
  // To come: every player restored from his frames.
  (void)frametime;
  return 0;
}

int TPlayer::UpdateReplay(int frametime) {
  // To come: the player restored from his frame.
  (void)frametime;
  return 0;
}

int TPlayer::RenderReplayAll(float tween) {
  // To come: every replay figure drawn.
  (void)tween;
  return 0;
}

int TPlayer::RenderReplay(float tween) {
  // To come: the replay figure drawn between two frames.
  (void)tween;
  return 0;
}

}  // namespace kv
