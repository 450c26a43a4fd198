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
  static ScreenPtr screen;
  static TablePtr tbl_Finances, tbl_Sponsors, tbl_Lifestyle;
  static LabelPtr lbl_Finances, lbl_Sponsors;
  static ProgressBarPtr prg_Lifestyle;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonSell();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
