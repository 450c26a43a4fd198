// The season review.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_SeasonReview {
  static void CreateScreen();
};

}  // namespace kv
