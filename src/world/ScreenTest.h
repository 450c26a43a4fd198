// The world test screens: fixtures and tournaments of the loaded world, and their menu.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_TestMenu {
  static void CreateScreen();
};
struct TScreen_TestFixtures {
  static void CreateScreen();
};
struct TScreen_TestTournaments {
  static void CreateScreen();
};

}  // namespace kv
