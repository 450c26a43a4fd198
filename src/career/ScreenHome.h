// The player's own pages: home, statistics, finances, abilities and relationships.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_Home {
  static void CreateScreen();
};
struct TScreen_Stats {
  static void CreateScreen();
};
struct TScreen_Finances {
  static void CreateScreen();
};
struct TScreen_Abilities {
  static void CreateScreen();
};
struct TScreen_Relationships {
  static void CreateScreen();
};

}  // namespace kv
