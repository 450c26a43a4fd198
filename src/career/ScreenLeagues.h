// The world as the career shows it: leagues, continents and the world map.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place; the two viewers have
// the game menu's panels already, so a player who opens them can go on.
#pragma once

namespace kv {

struct TScreen_Leagues {
  static void CreateScreen();
};
struct TScreen_Continents {
  static void CreateScreen();
};

}  // namespace kv
