// The casino and its games.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_Casino {
  static void CreateScreen();
  static void UpdateStakeCurrency();  // stand-in: the empty casino has no chips to relabel yet
};
struct TScreen_BlackJack {
  static void CreateScreen();
};
struct TScreen_Roulette {
  static void CreateScreen();
};
struct TScreen_Slots {
  static void CreateScreen();
};

}  // namespace kv
