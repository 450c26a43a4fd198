// The training drills. Stand-in until the drills land: which drill runs and which figures it
// needs, as the squads ask.
#pragma once

namespace kv {

// The drill in progress.
struct TTraining {
  // 0 during a match, 1..10 during a drill.
  static inline int trainingtype = 0;
  // Whether a drill needs the figure of slot i of a side (1 the computer side, 0 the user's).
  // Outside drills every slot is needed; the drills decide for themselves once they land.
  static int IsPlayerNeededForTraining(int slot, int side) {
    (void)slot;
    (void)side;
    return 1;
  }
};

}  // namespace kv
