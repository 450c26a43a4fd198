// The achievements screen: every achievement with its star and the day it was unlocked, the
// unlocked ones first and oldest first, and a bar of the share unlocked.
#pragma once
#include "platform/Image.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_Achievements {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    TablePtr tbl_achievements;
    ProgressBarPtr prg_Achievements;
    Image imgStar28, imgStarGrey28;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
