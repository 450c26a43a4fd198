// The statistics screen: the player's figures from the career's season records, one column per
// competition level for a chosen club and season, the international figures for a chosen
// season, and the history of trophies, exits and awards.
#pragma once
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_Stats {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_stats, pan_History, pan_statsint;
    TablePtr tbl_Stats, tbl_History, tbl_StatsInt;
    ComboPtr cmb_Clubs, cmb_Years, cmb_YearsInt;
    ButtonPtr btn_History;
    Image imgTrophy14, imgShirt14;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  // The years of the chosen club (or of every club) into both year combos, then the tables.
  static void ComboClub();
  static void UpdateStatTable();
  static void UpdateHistoryTable();
  static void ButtonMyHistory();
  static void ButtonMyStats();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
