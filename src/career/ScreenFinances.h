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
  // The screen's gadgets and state: one object, so that Reset brings every field back. The
  // names the screen uses are references to its fields.
  struct TState {
    ScreenPtr screen;
    TablePtr tbl_Finances, tbl_Sponsors, tbl_Lifestyle;
    LabelPtr lbl_Finances, lbl_Sponsors;
    ProgressBarPtr prg_Lifestyle;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static inline ScreenPtr& screen = state.screen;
  static inline TablePtr& tbl_Finances = state.tbl_Finances;
  static inline TablePtr& tbl_Sponsors = state.tbl_Sponsors;
  static inline TablePtr& tbl_Lifestyle = state.tbl_Lifestyle;
  static inline LabelPtr& lbl_Finances = state.lbl_Finances;
  static inline LabelPtr& lbl_Sponsors = state.lbl_Sponsors;
  static inline ProgressBarPtr& prg_Lifestyle = state.prg_Lifestyle;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonSell();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
