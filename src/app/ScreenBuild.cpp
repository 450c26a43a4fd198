// A build of every screen of the game, in the game's order, with the loading bar between.
#include "app/ScreenBuild.h"

#include <iterator>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Input.h"
#include "app/Game.h"
#include "ui/Locale.h"
#include "ui/Screen.h"
#include "ui/ScreenBuildHook.h"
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

namespace {

// One step of the build: a screen type's CreateScreen, or the loading bar's new mark.
struct TBuildStep {
  void (*create)();
  float progress;  // > 0: the bar's mark, drawn when this step is reached
};

// Every screen in the game's order. The first two are what a start-up with a stored language
// shows at once: the language screen (current after the build) and the main menu.
constexpr TBuildStep kBuild[] = {
    {TScreen_Language::CreateScreen, 0},
    {TScreen_MainMenu::CreateScreen, 0},
    {TScreen_Options::CreateScreen, 0},
    {TScreen_Controls::CreateScreen, 0},
    {TScreen_NewPlayer::CreateScreen, 0},
    {nullptr, 60},
    {TScreen_Difficulty::CreateScreen, 0},
    {TScreen_EditMenu::CreateScreen, 0},
    {TScreen_EditContinents::CreateScreen, 0},
    {TScreen_EditNations::CreateScreen, 0},
    {TScreen_Clubs::CreateScreen, 0},
    {TScreen_EditClubs::CreateScreen, 0},
    {TScreen_EditKits::CreateScreen, 0},
    {TScreen_Competitions::CreateScreen, 0},
    {TScreen_EditCompetition::CreateScreen, 0},
    {TScreen_Promotions::CreateScreen, 0},
    {TScreen_ContinentalComps::CreateScreen, 0},
    {TScreen_Calendar::CreateScreen, 0},
    {nullptr, 70},
    {TScreen_TestMenu::CreateScreen, 0},
    {TScreen_TestFixtures::CreateScreen, 0},
    {TScreen_TestTournaments::CreateScreen, 0},
    {TScreen_GameMenu::CreateScreen, 0},
    {TScreen_Shop::CreateScreen, 0},
    {TScreen_BootShop::CreateScreen, 0},
    {TScreen_ContractOffer::CreateScreen, 0},
    {TScreen_MyContract::CreateScreen, 0},
    {TScreen_Home::CreateScreen, 0},
    {TScreen_Stats::CreateScreen, 0},
    {TScreen_Finances::CreateScreen, 0},
    {TScreen_Abilities::CreateScreen, 0},
    {nullptr, 80},
    {TScreen_Relationships::CreateScreen, 0},
    {TScreen_Leagues::CreateScreen, 0},
    {TScreen_Continents::CreateScreen, 0},
    {TScreen_WorldMap::CreateScreen, 0},
    {TScreen_MatchPrep::CreateScreen, 0},
    {TScreen_Dilemma::CreateScreen, 0},
    {TScreen_Newspaper::CreateScreen, 0},
    {TScreen_Achievements::CreateScreen, 0},
    {nullptr, 90},
    {TScreen_SeasonReview::CreateScreen, 0},
    {TScreen_WebPage::CreateScreen, 0},
    {TScreen_ReportPhysio::CreateScreen, 0},
    {TScreen_ReportBoss::CreateScreen, 0},
    {TScreen_Casino::CreateScreen, 0},
    {TScreen_BlackJack::CreateScreen, 0},
    {TScreen_Roulette::CreateScreen, 0},
    {TScreen_Slots::CreateScreen, 0},
    {TScreen_Pairs::CreateScreen, 0},
    {TScreen_Negotiate::CreateScreen, 0},
    {TScreen_Interview::CreateScreen, 0},
    {TScreen_Stable::CreateScreen, 0},
    {TScreen_Kits::CreateScreen, 0},
    {TScreen_Formation::CreateScreen, 0},
    {TScreen_MatchPaused::CreateScreen, 0},
    {nullptr, 100},
};
constexpr size_t kShownAtOnce = 2;

bool deferwanted = false;  // the next build stops after the screens shown at once
size_t nextstep = 0;       // the first step of a build still to run; 0 when none waits

// Runs the steps from `from` to the end, with or without the loading bar, then the on-pitch
// panels (a build that waited made them with its first screens).
void BuildFrom(size_t from, bool bar) {
  for (size_t i = from; i < std::size(kBuild); ++i) {
    if (kBuild[i].create) {
      kBuild[i].create();
    } else if (bar) {
      TScreen::DoProgressBar(kBuild[i].progress, GetLocalisedText(u"Loading"), u"00FF00", 0);
    }
  }
  if (from == 0) TPanel_Controls::SetUp();
  WriteLog(u"ScreensAllCreated:" + FormatMoney(MemoryInUse(), 0));
}

}  // namespace

void CreateScreensAll() {
  toolkithooks.buildallscreens = CreateScreensAll;
  // The toolkit's call when it needs a screen that a deferred build has not made yet.
  toolkithooks.finishscreenbuild = FinishScreenBuild;
  // The game menu's title panel opens the options and, after save and quit, the main menu.
  TScreen_GameMenu::state.showoptions = TScreen_Options::SetUpScreen;
  TScreen_GameMenu::state.showmainmenu = TScreen_MainMenu::SetUpScreen;
  TScreen_GameMenu::state.showdifficulty = TScreen_Difficulty::SetUpScreen;
  // A paused match opens the options and the formation screen.
  TScreen_MatchPaused::state.showoptions = TScreen_Options::SetUpScreen;
  TScreen_MatchPaused::state.showformation = TScreen_Formation::SetUpScreen;
  WriteLog(u"CreateScreensAll:" + FormatMoney(MemoryInUse(), 0));
  if (deferwanted) {
    deferwanted = false;
    for (size_t i = 0; i < kShownAtOnce; ++i) kBuild[i].create();
    // A replay played from the main menu needs the on-pitch panels and nothing more.
    TPanel_Controls::SetUp();
    nextstep = kShownAtOnce;
    // What was pressed before there was a screen to press it on goes, as the loading bar's
    // frames would have dropped it.
    FlushInput();
    return;
  }
  BuildFrom(0, true);
}

void DeferScreenBuild(bool defer) { deferwanted = defer; }

bool ScreenBuildPending() { return nextstep != 0; }

void FinishScreenBuild() {
  if (nextstep == 0) return;
  const size_t from = nextstep;
  nextstep = 0;  // a screen built now that asks for another must not start the rest again
  // Behind a screen already shown: no loading bar over it, and that screen and its focus stay.
  const ScreenPtr shown = screensystem.currentscreen;
  const GadgetPtr focused = screensystem.activegadget;
  BuildFrom(from, false);
  screensystem.currentscreen = shown;
  screensystem.activegadget = focused;
}

void DropScreenBuild() { nextstep = 0; }

}  // namespace kv
