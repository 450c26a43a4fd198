// Before a match: the preparation, the kits and the formation.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_MatchPrep {
  static void CreateScreen();
};
struct TScreen_Kits {
  static void CreateScreen();
};
struct TScreen_Formation {
  static void CreateScreen();
};

}  // namespace kv
