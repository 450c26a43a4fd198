// Decisions put to the player: dilemmas and interviews.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_Dilemma {
  static void CreateScreen();
};
struct TScreen_Interview {
  static void CreateScreen();
};

}  // namespace kv
