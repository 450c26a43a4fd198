// The boot shop, opened from the match preparation: ten pairs of boots, each with small bonuses
// to dribbling, passing and shooting that last five matches. The player owns one pair at a time
// (a new pair throws the old one away), and while he has a boots sponsor every pair is free. A
// purchase, or the Play button, goes back to the match preparation.
#pragma once
#include <array>

#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_BootShop {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    LabelPtr lbl_cash;
    // Per pair 1..10 at index n - 1: its button, its price and its life bar.
    std::array<ButtonPtr, 10> buttons;
    std::array<LabelPtr, 10> prices;
    std::array<ProgressBarPtr, 10> lives;
    // The ten pictures, loaded on the first build of a run only.
    std::array<Image, 10> pictures;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  // The pressed pair's button names the pair.
  static void ButtonBuy();
  static void ButtonPlay();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
