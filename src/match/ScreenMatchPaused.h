// The match's pause menu, shown over a picture of the paused match: Continue, the instant Replay,
// the Formation, the Options and Skip Time (Quit in a drill).
#pragma once
#include <memory>

#include "core/StateFields.h"

namespace kv {

struct TImage;
struct TScreen;

struct TScreen_MatchPaused {
  // The screen's state: one object, so that Reset brings every field back; each use names it
  // (`state.showoptions`, outside the screen `TScreen_MatchPaused::state.showoptions`).
  struct TState {
    // The screens a paused match opens that belong to the front end and the career: the program
    // installs them with its screens. Without them (a headless match) the pause menu leaves them
    // out and the match goes straight on to its kick-off.
    void (*showformation)(int view) = nullptr;
    void (*showoptions)() = nullptr;
    WeakRef<TScreen> screen;  // the current build's (gone with the build)
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // Shows the pause menu (screenshot: the match behind it; empty keeps the present background).
  static void SetUpScreen(const std::shared_ptr<TImage>& screenshot);
  // The match goes on: the picture of it behind the menu is let go (the engine's unpause calls
  // it, however the match was resumed: the menu's buttons or the kick-off's formation).
  static void LeaveToMatch();
  static void ButtonContinue();
  static void ButtonReplay();
  static void ButtonTactics();
  static void ButtonOptions();
  // Asks first (where the menu is built); Yes skips the rest of the match (in a drill, leaves
  // it). The engine's skip key comes here too.
  static void ButtonSkipTime();
  // A formation to show: the program installed the screen and the user steers a side (a user
  // who only watches, and a drill, have none).
  static bool FormationToShow();
  static void Reset();
};

}  // namespace kv
