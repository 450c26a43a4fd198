// The stand-in screens: each a named, empty screen with the default background.
#include "shell/ScreensToCome.h"

#include "core/Log.h"
#include "shell/Neighbours.h"
#include "shell/Screen.h"

namespace kv {

namespace {
// Registers a placeholder for each screen type through one helper, which gives
// TScreen::CreateScreen a name and three null pointers. That name is the only link between the
// steps: a SetUpScreen here passes the same text to TScreen::SetActive, so the matching
// CreateScreen has to run first. The types hold no state of their own. The panel refreshes do
// nothing, and the replay pair passes control straight back to its caller.
void EmptyScreen(const char16_t* name) { TScreen::CreateScreen(name, nullptr, nullptr, nullptr); }
}  // namespace

void TScreen_NewPlayer::CreateScreen() { EmptyScreen(u"newplayer"); }
// The text must stay equal to the one in CreateScreen; a change to one without the other asks for
// a screen that was never made under that name.
void TScreen_NewPlayer::SetUpScreen() { TScreen::SetActive(u"newplayer", u""); }
void TScreen_EditMenu::SetUpScreen() { TScreen::SetActive(u"editmenu", u""); }

void TScreen_GameMenu::UpdateTitlePanel() {}
void TScreen_GameMenu::UpdateNavPanel() {}
void TScreen_Casino::UpdateStakeCurrency() {}

// The result is null for every filename, so a caller must test it before use. The header only
// forward declares TReplay, which is enough for an empty shared_ptr.
std::shared_ptr<TReplay> LoadReplayFile(const String& filename) {
  WriteLog(u"LoadReplayFile: no replay reader yet: " + filename);
  return nullptr;
}
// The replay is not looked at, so a null one from LoadReplayFile is accepted. back runs before
// this function returns, so the caller must have finished its own set-up by then; a null back
// leaves the current screen as it is.
void SetUpReplay(const std::shared_ptr<TReplay>&, void (*back)()) {
  if (back) back();
}
void TScreen_Difficulty::CreateScreen() { EmptyScreen(u"difficulty"); }
void TScreen_EditMenu::CreateScreen() { EmptyScreen(u"editmenu"); }
void TScreen_EditContinents::CreateScreen() { EmptyScreen(u"editcontinents"); }
// Registered as "nations", without the "edit" that its neighbours' names carry; code that
// activates this screen must use the shorter text.
void TScreen_EditNations::CreateScreen() { EmptyScreen(u"nations"); }
void TScreen_Clubs::CreateScreen() { EmptyScreen(u"clubs"); }
void TScreen_EditClubs::CreateScreen() { EmptyScreen(u"editclubs"); }
void TScreen_EditKits::CreateScreen() { EmptyScreen(u"editkits"); }
void TScreen_Competitions::CreateScreen() { EmptyScreen(u"competitions"); }
void TScreen_EditCompetition::CreateScreen() { EmptyScreen(u"editcompetition"); }
void TScreen_Promotions::CreateScreen() { EmptyScreen(u"promotions"); }
void TScreen_ContinentalComps::CreateScreen() { EmptyScreen(u"continentalcomps"); }
void TScreen_Calendar::CreateScreen() { EmptyScreen(u"calendar"); }
void TScreen_TestMenu::CreateScreen() { EmptyScreen(u"testmenu"); }
// This screen and the next leave "test" out of their names, unlike "testmenu" above.
void TScreen_TestFixtures::CreateScreen() { EmptyScreen(u"fixtures"); }
void TScreen_TestTournaments::CreateScreen() { EmptyScreen(u"tournaments"); }
void TScreen_GameMenu::CreateScreen() { EmptyScreen(u"gamemenu"); }
void TScreen_Shop::CreateScreen() { EmptyScreen(u"shop"); }
void TScreen_BootShop::CreateScreen() { EmptyScreen(u"bootshop"); }
void TScreen_ContractOffer::CreateScreen() { EmptyScreen(u"contractoffer"); }
void TScreen_MyContract::CreateScreen() { EmptyScreen(u"mycontract"); }
void TScreen_Home::CreateScreen() { EmptyScreen(u"home"); }
void TScreen_Stats::CreateScreen() { EmptyScreen(u"stats"); }
void TScreen_Finances::CreateScreen() { EmptyScreen(u"finances"); }
void TScreen_Abilities::CreateScreen() { EmptyScreen(u"abilities"); }
void TScreen_Relationships::CreateScreen() { EmptyScreen(u"relationships"); }
void TScreen_Leagues::CreateScreen() { EmptyScreen(u"leagues"); }
void TScreen_Continents::CreateScreen() { EmptyScreen(u"continents"); }
void TScreen_WorldMap::CreateScreen() { EmptyScreen(u"worldmap"); }
void TScreen_MatchPrep::CreateScreen() { EmptyScreen(u"matchprep"); }
void TScreen_Dilemma::CreateScreen() { EmptyScreen(u"dilemma"); }
void TScreen_Newspaper::CreateScreen() { EmptyScreen(u"newspaper"); }
void TScreen_Achievements::CreateScreen() { EmptyScreen(u"achievements"); }
void TScreen_SeasonReview::CreateScreen() { EmptyScreen(u"seasonreview"); }
void TScreen_WebPage::CreateScreen() { EmptyScreen(u"webpage"); }
void TScreen_ReportPhysio::CreateScreen() { EmptyScreen(u"reportphysio"); }
void TScreen_ReportBoss::CreateScreen() { EmptyScreen(u"reportboss"); }
void TScreen_Casino::CreateScreen() { EmptyScreen(u"casino"); }
void TScreen_BlackJack::CreateScreen() { EmptyScreen(u"blackjack"); }
void TScreen_Roulette::CreateScreen() { EmptyScreen(u"roulette"); }
void TScreen_Slots::CreateScreen() { EmptyScreen(u"slots"); }
void TScreen_Pairs::CreateScreen() { EmptyScreen(u"pairs"); }
void TScreen_Negotiate::CreateScreen() { EmptyScreen(u"negotiate"); }
void TScreen_Interview::CreateScreen() { EmptyScreen(u"interview"); }
void TScreen_Stable::CreateScreen() { EmptyScreen(u"stable"); }
void TScreen_Kits::CreateScreen() { EmptyScreen(u"kits"); }
void TScreen_Formation::CreateScreen() { EmptyScreen(u"formation"); }
void TScreen_MatchPaused::CreateScreen() { EmptyScreen(u"matchpaused"); }

void TPanel_Controls::SetUp() {}

}  // namespace kv
