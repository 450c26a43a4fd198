// The abilities screen: the player's seven trainable skills with their training buttons, the
// skill rating and the ten ratings derived from the skills. A training button starts the drill
// of its skill; it is dimmed, and explains why, while the player is injured, too tired or the
// skill is at its ceiling.
#pragma once
#include <array>
#include <functional>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_Abilities {
  // One skill row: its bar, its number and its training button.
  struct Row {
    ProgressBarPtr bar;
    LabelPtr number;
    ButtonPtr button;
  };
  static ScreenPtr screen;
  // In the screen's order: pace, flair, tackling, dribbling, passing, shooting, heading.
  static std::array<Row, 7> rows;
  static ProgressBarPtr prg_Skills;
  static std::array<ProgressBarPtr, 10> levels;  // positioning .. aggression
  // Plays the drill a training button chose and returns when it is over: the drills' set-up,
  // unless a test puts its own in.
  static std::function<int(int)> playdrill;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonTraining();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
