// The new-career screens of the front end: the new player and the difficulty.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_NewPlayer {
  static void CreateScreen();
  static void SetUpScreen();  // stand-in: the empty screen made current
};
struct TScreen_Difficulty {
  static void CreateScreen();
};

}  // namespace kv
