// A build of every screen of the game, in the game's order, with the loading bar between.
#include "app/ScreenBuild.h"

#include "core/Log.h"
#include "core/Text.h"
#include "app/Game.h"
#include "ui/Locale.h"
#include "ui/Screen.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenContract.h"
#include "career/ScreenNegotiate.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenFinances.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenKits.h"
#include "career/ScreenFormation.h"
#include "career/ScreenNewspaper.h"
#include "career/ScreenRelationships.h"
#include "career/ScreenReports.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenSeasonReview.h"
#include "career/ScreenShop.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenWorldMap.h"
#include "career/ScreenStats.h"
#include "career/ScreenStable.h"
#include "match/PanelControls.h"
#include "match/ScreenMatchPaused.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenPairs.h"
#include "app/ScreenLanguage.h"
#include "app/ScreenMainMenu.h"
#include "app/ScreenNewPlayer.h"
#include "app/ScreenOptions.h"
#include "world/ScreenEditor.h"
#include "world/ScreenTest.h"
#include "app/ScreenControls.h"

namespace kv {

int CreateScreensAll() {
  buildallscreens = CreateScreensAll;
  // The game menu's title panel opens the options and, after save and quit, the main menu.
  TScreen_GameMenu::showoptions = TScreen_Options::SetUpScreen;
  TScreen_GameMenu::showmainmenu = TScreen_MainMenu::SetUpScreen;
  TScreen_GameMenu::showdifficulty = TScreen_Difficulty::SetUpScreen;
  // A paused match opens the options and the formation screen.
  TScreen_MatchPaused::showoptions = TScreen_Options::SetUpScreen;
  TScreen_MatchPaused::showformation = TScreen_Formation::SetUpScreen;
  WriteLog(u"CreateScreensAll:" + FormatMoney(MemoryInUse(), 0));
  auto progress = [](float p) { TScreen::DoProgressBar(p, GetLocalisedText(u"Loading"), u"00FF00", 0); };
  TScreen_Language::CreateScreen();
  TScreen_MainMenu::CreateScreen();
  TScreen_Options::CreateScreen();
  TScreen_Controls::CreateScreen();
  TScreen_NewPlayer::CreateScreen();
  progress(60);
  TScreen_Difficulty::CreateScreen();
  TScreen_EditMenu::CreateScreen();
  TScreen_EditContinents::CreateScreen();
  TScreen_EditNations::CreateScreen();
  TScreen_Clubs::CreateScreen();
  TScreen_EditClubs::CreateScreen();
  TScreen_EditKits::CreateScreen();
  TScreen_Competitions::CreateScreen();
  TScreen_EditCompetition::CreateScreen();
  TScreen_Promotions::CreateScreen();
  TScreen_ContinentalComps::CreateScreen();
  TScreen_Calendar::CreateScreen();
  progress(70);
  TScreen_TestMenu::CreateScreen();
  TScreen_TestFixtures::CreateScreen();
  TScreen_TestTournaments::CreateScreen();
  TScreen_GameMenu::CreateScreen();
  TScreen_Shop::CreateScreen();
  TScreen_BootShop::CreateScreen();
  TScreen_ContractOffer::CreateScreen();
  TScreen_MyContract::CreateScreen();
  TScreen_Home::CreateScreen();
  TScreen_Stats::CreateScreen();
  TScreen_Finances::CreateScreen();
  TScreen_Abilities::CreateScreen();
  progress(80);
  TScreen_Relationships::CreateScreen();
  TScreen_Leagues::CreateScreen();
  TScreen_Continents::CreateScreen();
  TScreen_WorldMap::CreateScreen();
  TScreen_MatchPrep::CreateScreen();
  TScreen_Dilemma::CreateScreen();
  TScreen_Newspaper::CreateScreen();
  TScreen_Achievements::CreateScreen();
  progress(90);
  TScreen_SeasonReview::CreateScreen();
  TScreen_WebPage::CreateScreen();
  TScreen_ReportPhysio::CreateScreen();
  TScreen_ReportBoss::CreateScreen();
  TScreen_Casino::CreateScreen();
  TScreen_BlackJack::CreateScreen();
  TScreen_Roulette::CreateScreen();
  TScreen_Slots::CreateScreen();
  TScreen_Pairs::CreateScreen();
  TScreen_Negotiate::CreateScreen();
  TScreen_Interview::CreateScreen();
  TScreen_Stable::CreateScreen();
  TScreen_Kits::CreateScreen();
  TScreen_Formation::CreateScreen();
  TScreen_MatchPaused::CreateScreen();
  progress(100);
  TPanel_Controls::SetUp();
  WriteLog(u"ScreensAllCreated:" + FormatMoney(MemoryInUse(), 0));
  return 0;
}

}  // namespace kv
