// The screen types that CreateScreensAll builds and whose own screens are not written yet.
// Each stands in as the named empty screen its type will build, so that a build has every
// screen of the game in its place; the screen's owner replaces the stand-in when it lands.
#pragma once
#include <memory>

#include "core/String.h"
#include "shell/ScreenLanguage.h"
#include "shell/ScreenMainMenu.h"
#include "shell/ScreenOptions.h"

namespace kv {

struct TReplay;

struct TScreen_NewPlayer {
  static void CreateScreen();
  static void SetUpScreen();  // stand-in: the empty screen made current
};
struct TScreen_Difficulty {
  static void CreateScreen();
};
struct TScreen_EditMenu {
  static void CreateScreen();
  static void SetUpScreen();  // stand-in: the empty screen made current
};
struct TScreen_EditContinents {
  static void CreateScreen();
};
struct TScreen_EditNations {
  static void CreateScreen();
};
struct TScreen_Clubs {
  static void CreateScreen();
};
struct TScreen_EditClubs {
  static void CreateScreen();
};
struct TScreen_EditKits {
  static void CreateScreen();
};
struct TScreen_Competitions {
  static void CreateScreen();
};
struct TScreen_EditCompetition {
  static void CreateScreen();
};
struct TScreen_Promotions {
  static void CreateScreen();
};
struct TScreen_ContinentalComps {
  static void CreateScreen();
};
struct TScreen_Calendar {
  static void CreateScreen();
};
struct TScreen_TestMenu {
  static void CreateScreen();
};
struct TScreen_TestFixtures {
  static void CreateScreen();
};
struct TScreen_TestTournaments {
  static void CreateScreen();
};
struct TScreen_GameMenu {
  static void CreateScreen();
  // Stand-ins: the empty game menu has no title or navigation panel to refresh yet.
  static void UpdateTitlePanel();
  static void UpdateNavPanel();
};
struct TScreen_Shop {
  static void CreateScreen();
};
struct TScreen_BootShop {
  static void CreateScreen();
};
struct TScreen_ContractOffer {
  static void CreateScreen();
};
struct TScreen_MyContract {
  static void CreateScreen();
};
struct TScreen_Home {
  static void CreateScreen();
};
struct TScreen_Stats {
  static void CreateScreen();
};
struct TScreen_Finances {
  static void CreateScreen();
};
struct TScreen_Abilities {
  static void CreateScreen();
};
struct TScreen_Relationships {
  static void CreateScreen();
};
struct TScreen_Leagues {
  static void CreateScreen();
};
struct TScreen_Continents {
  static void CreateScreen();
};
struct TScreen_WorldMap {
  static void CreateScreen();
};
struct TScreen_MatchPrep {
  static void CreateScreen();
};
struct TScreen_Dilemma {
  static void CreateScreen();
};
struct TScreen_Newspaper {
  static void CreateScreen();
};
struct TScreen_Achievements {
  static void CreateScreen();
};
struct TScreen_SeasonReview {
  static void CreateScreen();
};
struct TScreen_WebPage {
  static void CreateScreen();
};
struct TScreen_ReportPhysio {
  static void CreateScreen();
};
struct TScreen_ReportBoss {
  static void CreateScreen();
};
struct TScreen_Casino {
  static void CreateScreen();
  static void UpdateStakeCurrency();  // stand-in: the empty casino has no chips to relabel yet
};
struct TScreen_BlackJack {
  static void CreateScreen();
};
struct TScreen_Roulette {
  static void CreateScreen();
};
struct TScreen_Slots {
  static void CreateScreen();
};
struct TScreen_Pairs {
  static void CreateScreen();
};
struct TScreen_Negotiate {
  static void CreateScreen();
};
struct TScreen_Interview {
  static void CreateScreen();
};
struct TScreen_Stable {
  static void CreateScreen();
};
struct TScreen_Kits {
  static void CreateScreen();
};
struct TScreen_Formation {
  static void CreateScreen();
};
struct TScreen_MatchPaused {
  static void CreateScreen();
};

// The replay file's reader and the replay player. Stand-ins: no replay can be read yet, so the
// reader reports every file as unreadable; the player goes straight back to `back`.
std::shared_ptr<TReplay> LoadReplayFile(const String& filename);
void SetUpReplay(const std::shared_ptr<TReplay>& replay, void (*back)());

// The on-pitch control hint panels; set up once per build after the screens.
struct TPanel_Controls {
  static void SetUp();
};

}  // namespace kv
