#include "match/Ball.h"

namespace kv {

int TBall::RenderAll(float f) {
  (void)f;
  return 0;
}

int TBall::RecordReplayFramesAll(int frametime) {
  (void)frametime;
  return 0;
}

int TBall::CreateReplayBalls(const TReplay& replay) {
  (void)replay;
  return 0;
}

}  // namespace kv
