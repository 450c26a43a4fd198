// The world as the career shows it: the two competition viewers.
//
// "leagues" browses the national competitions of one nation: a league's table and its fixtures
// round by round, the rounds of a national cup, and one club's whole season. "continents" does
// the same for continental and world competitions, for clubs or for national teams, and pages
// through the groups of a competition with several. Both only read the world; a level button
// cycles leagues -> continental club competitions -> international competitions -> leagues.
#pragma once
#include <memory>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"
#include "world/Competition.h"

namespace kv {

struct TCompetition;

// The gadgets both viewers build alike: the title bar's level button and continent combo, the
// fixtures panel with its five round buttons and two tables, the table panel. Each viewer's
// state holds one set.
struct TCompetitionViewerGadgets {
  ScreenPtr screen;
  PanelPtr pan_title, panfixtures, pan_table;
  ButtonPtr btn_level, btn_roundll, btn_roundl, btn_round, btn_roundr, btn_roundrr;
  ComboPtr cmb_Continent;
  TablePtr tbl_fixturesclub, tbl_fixturesleague, tbl_table;
  bool operator==(const TCompetitionViewerGadgets&) const = default;
};

struct TScreen_Leagues {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    TCompetitionViewerGadgets gadgets;
    ComboPtr cmb_Nation, cmb_League, cmb_Club;
    // The round the fixtures panel shows (from 1), and its competition: the league or cup round
    // chosen in cmb_League, moved along a cup's rounds by the paging buttons.
    int round = 1;
    std::shared_ptr<TCompetition> selected;
    // The competition SetUpScreen was asked for, kept only while it runs.
    int requestedid = 0;
    Image imgWorld, imgCountry, imgClub;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // 0: the user's own league at its next round to play; a competition id: that competition at
  // its last played round. Without screens (headless runs) only the selection is made.
  static void SetUpScreen(int id);
  static void ComboContinent();
  static void ComboNation();
  static void ComboLeague();
  static void ComboClub();
  static void SetUpLeagueTable();
  static void SetUpLeagueFixtures(int round);
  static void ButtonFixturesFirst();
  static void ButtonFixturesLeft();
  static void ButtonFixturesRight();
  static void ButtonFixturesLast();
  static void ButtonRound();
  static void ButtonLevel();
  static void ButtonQuit();
  static void RefreshComboColours();
  // Back to before the first build (tests).
  static void Reset();
};

struct TScreen_Continents {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    TCompetitionViewerGadgets gadgets;
    ButtonPtr btn_groupll, btn_groupl, btn_group, btn_groupr, btn_grouprr;
    ComboPtr cmb_Competition, cmb_Team;
    int round = 1;
    int group = 0;  // index into the competition's pools; shown to the user as group + 1
    int level = 0;  // 0 club competitions, 1 international competitions
    std::shared_ptr<TCompetition> selected;
    int requestedid = 0;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // teamid 0: the user's club (level 0) or nation (level 1). compid 0 lets the screen choose.
  static void SetUpScreen(int teamid, int level, int compid);
  static void SelectLevel(int level);
  static void ComboContinent();
  static void ComboCompetition();
  static void ComboTeam();
  static void SetUpLeagueTable();
  static void SetUpFixturesTable(int round);
  static void ButtonFixturesFirst();
  static void ButtonFixturesLeft();
  static void ButtonFixturesRight();
  static void ButtonFixturesLast();
  static void ButtonRound();
  static void ButtonGroupsFirst();
  static void ButtonGroupsLeft();
  static void ButtonGroupsRight();
  static void ButtonGroupsLast();
  static void ButtonGroup();
  static void ButtonLevel();
  static void ButtonQuit();
  static void RefreshComboColours();
  static void Reset();
};

// A side's place in a competition's table as the screens write it ("1st", ..., a number past the
// 32nd, "None"; nothing for a cup or a side not in it), ranked on such a copy.
String TablePlaceText(const TCompetition& competition, int teamid);

}  // namespace kv
