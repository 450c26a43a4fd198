// The states of a match (matchstate), in their own header: the ball keeps the state of its last
// kick without needing the whole engine.
#pragma once

namespace kv {

// Values of matchstate.
enum TMatchStateKind : int {
  kStateTunnel = 0,
  kStateInPlay = 1,
  kStateCentre = 2,
  kStateThrowIn = 3,
  kStateFreeKick = 4,
  kStateCorner = 5,
  kStateGoalKick = 6,
  kStatePenalty = 7,
  kStateGoal = 8,
  kStateShootOut = 9,
  kStateShootOutKick = 10,
  kStateMatchOver = 11,
  kStateTraining = 12,  // a drill before its first restart
};

}  // namespace kv
