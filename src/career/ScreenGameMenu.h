// The career's game menu, the hub of a career.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_GameMenu {
  static void CreateScreen();
  // Stand-in: the empty game menu made current.
  static void SetUpScreen();
  // Stand-ins: the empty game menu has no title or navigation panel to refresh yet.
  static void UpdateTitlePanel();
  static void UpdateNavPanel();
};

}  // namespace kv
