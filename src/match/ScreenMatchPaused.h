// The match's pause screen. Stand-in until its screen lands: the named screen with the default
// background, which the Pause binding leaves again.
#pragma once
#include <memory>

namespace kv {

struct TImage;

struct TScreen_MatchPaused {
  static void CreateScreen();
  // Shows the pause screen over the paused match (screenshot: the frame behind it, or empty).
  static void SetUpScreen(const std::shared_ptr<TImage>& screenshot);
  // The pause screen's Skip Time: skips the rest of the match (the confirmation comes with the
  // screen).
  static void ButtonSkipTime();
};

}  // namespace kv
