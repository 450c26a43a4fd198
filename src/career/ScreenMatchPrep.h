// Before a match: the preparation.
// Stand-in until its screen lands: it builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_MatchPrep {
  static inline float matchenergy = 0.0f;
  static void CreateScreen();
};

}  // namespace kv
