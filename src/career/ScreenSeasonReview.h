// The season review: the end of a career season. Its entry works out the season's facts (the
// final league place in the history, the awards and the season achievements) and shows the
// league's final table with the clubs that go up or down, the player's season for club and
// country, and the season's trophies and awards. Its Play button retires the player after the
// twentieth season, or builds the next one.
#pragma once
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_SeasonReview {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_title, pan_SeasonStats, pan_SeasonTournaments;
    TablePtr tbl_SeasonTable, tbl_SeasonTournaments;
    ButtonPtr btn_play;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // Built after the leagues viewer, whose league table it shows as well.
  static void CreateScreen();
  // The end of the season: works out its facts, then shows the screen.
  static void SetUpScreen();
  // The last season's figures for club and country, and its history entries.
  static void UpdateSeasonStats();
  static void UpdateSeasonTournaments();
  // Retirement after the twentieth season, else the new season.
  static void ButtonPlay();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
