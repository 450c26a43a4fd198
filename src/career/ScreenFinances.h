// The finances screen: the player's weekly statement (income against outgoings and the
// balance), his nine sponsor slots with their yearly total, and his possessions with the
// lifestyle bar; a possession chosen in the list can be sold.
#pragma once
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_Finances {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    TablePtr tbl_Finances, tbl_Sponsors, tbl_Lifestyle;
    LabelPtr lbl_Finances, lbl_Sponsors;
    ProgressBarPtr prg_Lifestyle;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonSell();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
