// What ball events tell the user's manager about his player's game.
#include "match/Ball.h"

namespace kv {

int TBall::CheckLongShotRating() {
  // To come with the player ratings: the manager's word on a shot that struck the woodwork or
  // was parried.
  return 0;
}

}  // namespace kv
