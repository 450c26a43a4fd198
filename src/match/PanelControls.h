// The on-pitch control hints: small key-and-action tables over the match view. Each row pairs a
// key box (the bound key's name, or the joystick button's icon when the user plays with a
// joystick) with an action box, so the hints always show the user's own keys. Drawn by the drill
// scoreboard (the drill's controls, then kick to continue), the match scoreboard (pause and
// replay, pause and skip time, kick to continue) and the replay view (its controls).
// The gadgets are made by SetUp once the screens are built, so again after a change of language.
#pragma once
#include <array>
#include <memory>
#include <span>

#include "core/String.h"
#include "platform/Image.h"

namespace kv {

struct TLabel;
struct TPanel;

// What the replay's rows of hints are filled from: the gadgets (SetUp's count), the panel's
// place, the settings and keys the rows name and the language.
struct TReplayHintRows {
  int setups = -1, x = 0, y = 0;
  int slowmotion = 0, displayinitials = 0, joystick = 0;
  int left = 0, up = 0, right = 0, kick = 0, kickbutton = 0;
  String language;
  bool operator==(const TReplayHintRows&) const = default;
};

struct TPanel_Controls {
  static constexpr int kRows = 5;
  // The hints' gadgets: one object, so that Reset brings every one back; each use names it
  // (`state.labels`).
  struct TState {
    std::shared_ptr<TPanel> pan_Controls, pan_Replay;
    // Key boxes 0..4, then the action boxes of the same rows 5..9.
    std::array<std::shared_ptr<TLabel>, 10> labels;
    // The prompt and the kick key under the banners.
    std::array<std::shared_ptr<TLabel>, 2> kicklabels;
    // How many times SetUp made the gadgets.
    int setups;
    // What the rows were last filled from for the replay: while it stays the same their texts
    // and icons stand as they are, and a frame of the replay only draws them.
    TReplayHintRows replayrows;
    // The replay's panel with those rows as one picture (null until made, or where it cannot be),
    // and whether it was tried for them.
    Image replaypicture;
    bool replaypicturetried;
    bool operator==(const TState&) const = default;
  };
  static inline TState state;

  static void SetUp();
  // Lets the gadgets go (tests; the program makes them with its screens).
  static void Reset() { state = TState(); }
  // A row of a panel of hints: a binding of ui/Options.h and the text key of its action; rows
  // without a binding are left out.
  struct THint {
    const int (*binding)[2] = nullptr;
    const char* action = nullptr;
  };
  // A panel of hints at (x, y): the four-way movement row with its action, then the rows (up to
  // four). The drills show their controls with it.
  static void RenderHints(float x, float y, const char* movement, std::span<const THint> rows);
  // The replay's controls, its panel at (x, y).
  static void RenderReplay(int x, int y);
  // Two rows without a panel, the first key box at (x, y).
  static void RenderPauseReplay(int x, int y);
  static void RenderPauseSkipTime(int x, int y);
  // "Kick to continue" centred at the bottom of the screen.
  static void RenderKickToContinue();
};

}  // namespace kv
