// The developer test screens: a season built from the edited world, played forward day by day
// without a career club, shown as one competition's table and rounds ("tournaments") or as the
// day's fixtures of the competitions a continent and nation filter lets through ("fixtures").
#pragma once
#include <memory>

namespace kv {

struct TCompetition;

struct TScreen_TestMenu {
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
};

struct TScreen_TestFixtures {
  // Set once the editor has built a test season: from then on the filter decides where Play
  // stops (until the career has a club).
  static int testseason;
  static void CreateScreen();
  static void SetUpScreen();
  // 1 when the filter shows this competition's fixtures; while the career has no club it also
  // decides which changed competitions stop the play.
  static int CheckShowFixtures(const TCompetition& competition);
  static void ButtonQuit();
  static void ButtonPlay();
  static void ComboContinent();
};

struct TScreen_TestTournaments {
  static std::shared_ptr<TCompetition> comp;
  static int group, round, lastday;
  static void CreateScreen();
  static void SetUpScreen();
  static void ComboLevel();
  static void ComboLocale();
  static void ComboBased();
  static void ComboCompetition();
  static void FilterGroup();
  static void FilterRound();
  static void CheckGroups();
  static void CheckRounds();
  static void ButtonQuit();
  static void ButtonPlay();
};

// The test screens' state back to its start (tests).
void ResetTestScreens();

}  // namespace kv
