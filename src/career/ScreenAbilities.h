// The abilities screen: the player's seven trainable skills with their training buttons, the
// skill rating and the ten ratings derived from the skills. A training button starts the drill
// of its skill; it is dimmed, and explains why, while the player is injured, too tired or the
// skill is at its ceiling.
#pragma once
#include <array>
#include <functional>

#include "core/StateFields.h"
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
    bool operator==(const Row&) const = default;
  };
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    // In the screen's order: pace, flair, tackling, dribbling, passing, shooting, heading.
    std::array<Row, 7> rows;
    ProgressBarPtr prg_Skills;
    std::array<ProgressBarPtr, 10> levels;  // positioning .. aggression
    // The icons, loaded by the first build.
    Image imgTraining, imgStar52;
    // Plays the drill a training button chose and returns when it is over: the drills' set-up,
    // unless a test puts its own in.
    Hook<int(int)> playdrill;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonTraining();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
