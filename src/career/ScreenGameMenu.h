// The career's game menu, the hub of a career.
// Its screen is still a stand-in: the empty game menu with the default background. Its Play
// button's rules are whole: they lead to the next step of the career through TCareerUi.
#pragma once

namespace kv {

struct TScreen_GameMenu {
  static void CreateScreen();
  // Stand-in: the empty game menu made current.
  static void SetUpScreen();
  // Stand-ins: the empty game menu has no title or navigation panel to refresh yet.
  static void UpdateTitlePanel();
  static void UpdateNavPanel();
  // The Play button: the reports, the web page, a random incident, the match day (or the end
  // of the season) or the newspaper, by the profile's play-button step.
  static void ButtonPlay();
  // The day number of the first unplayed fixture, before next season starts, of the
  // competitions that still matter to the user once his own season is over (0 when none), and
  // that competition.
  static int SeasonLeftover(int seasonstart, int& compid);
};

}  // namespace kv
