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
  // The screen's gadgets and state: one object, so that Reset brings every field back. The
  // names the screen uses are references to its fields.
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
  static inline ScreenPtr& screen = state.screen;
  static inline PanelPtr& pan_stats = state.pan_stats;
  static inline PanelPtr& pan_History = state.pan_History;
  static inline PanelPtr& pan_statsint = state.pan_statsint;
  static inline TablePtr& tbl_Stats = state.tbl_Stats;
  static inline TablePtr& tbl_History = state.tbl_History;
  static inline TablePtr& tbl_StatsInt = state.tbl_StatsInt;
  static inline ComboPtr& cmb_Clubs = state.cmb_Clubs;
  static inline ComboPtr& cmb_Years = state.cmb_Years;
  static inline ComboPtr& cmb_YearsInt = state.cmb_YearsInt;
  static inline ButtonPtr& btn_History = state.btn_History;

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
