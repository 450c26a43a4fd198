// The season review.
// Its screen is still a stand-in: the empty screen with the default background. The end of a
// season's rules are whole: the final league place in the history, the season's awards and
// achievements, and on Play retirement or the next season.
#pragma once

namespace kv {

struct TScreen_SeasonReview {
  static void CreateScreen();
  // The end of the season: works out its facts, then shows the screen.
  static void SetUpScreen();
  // Retirement after the twentieth season, else the new season.
  static void ButtonPlay();
};

}  // namespace kv
