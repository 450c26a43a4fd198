// The first screen: one flag per language of the table. A language chosen in an earlier run is
// applied at once, without showing the screen.
#pragma once
#include "core/String.h"

namespace kv {

struct TScreen_Language {
  // 1 while the choice was asked for by the options screen: it goes back there.
  static int fromoptions;
  static void CreateScreen();
  static void SetUpScreen(int fromoptions);
  // The pressed flag's name is the language code.
  static void ButtonLanguage();
  // Column slots per row for n flags; each row holds one fewer flags than slots.
  static int ColumnSlots(int n);
};

}  // namespace kv
