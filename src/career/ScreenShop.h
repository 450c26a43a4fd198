// The shops.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place; the shop has the game
// menu's panels already, so a player who opens it can go on.
#pragma once

namespace kv {

struct TScreen_Shop {
  static void CreateScreen();
};

}  // namespace kv
