// The first screen: one flag per language of the table. A language chosen in an earlier run is
// applied at once, without showing the screen.
#pragma once
#include "core/String.h"

namespace kv {

struct TScreen_Language {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    // 1 while the choice was asked for by the options screen: it goes back there.
    int fromoptions = 0;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen(int fromoptions);
  // The pressed flag's name is the language code.
  static void ButtonLanguage();
  // Column slots per row for n flags; each row holds one fewer flags than slots.
  static int ColumnSlots(int n);
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
