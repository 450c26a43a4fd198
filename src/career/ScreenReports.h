// Reports to the player: the physio's and the boss's.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_ReportPhysio {
  static void CreateScreen();
};
struct TScreen_ReportBoss {
  static void CreateScreen();
};

}  // namespace kv
