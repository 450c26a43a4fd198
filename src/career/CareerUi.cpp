/*
 * Turns what the career's rules ask for into calls on the real screens. TGameCareerUi keeps no
 * data of its own: its methods pass their arguments to static functions of the screens, and what
 * is on view is read from screensystem. The rules get the object through CareerUi(), which looks
 * it up in the one shared pointer behind Binding. SetCareerUi replaces that pointer, and a null
 * argument puts a new TGameCareerUi there, so CareerUi() has an object to return at any time.
 */
#include "career/CareerUi.h"

#include "career/Profile.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenContract.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenFinances.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenKits.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenNewspaper.h"
#include "career/ScreenReports.h"
#include "career/ScreenNegotiate.h"
#include "career/ScreenRelationships.h"
#include "career/ScreenSeasonReview.h"
#include "career/ScreenShop.h"
#include "career/ScreenStable.h"
#include "career/ScreenStats.h"
#include "career/ScreenWorldMap.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "ui/ScreenMessage.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {

namespace {

// The game's own screens and dialogs.
struct TGameCareerUi : TCareerUi {
  // The style asked for is dropped: a question goes to DoMessage with 1 and a plain message with
  // 0, and that number alone tells the two apart.
  int Ask(const String& text, int style, int grab) override {
    (void)style;
    return TScreen::DoMessage(text, 1, grab);
  }
  void Message(const String& text, int grab) override { TScreen::DoMessage(text, 0, grab); }
  // The special cases come first and the first match ends the method. SeasonReview, CareerStats
  // and Stable react only to a set-up: with setup 0 they match no page in the table either, so
  // nothing happens.
  void ShowScreen(const String& name, int setup) override {
    if (setup && name == u"SeasonReview") {
      TScreen_SeasonReview::SetUpScreen();
      return;
    }
    // The statistics of the whole career: every club, all time.
    if (setup && name == u"CareerStats") {
      TScreen_Stats::SetUpScreen();
      // The list of clubs exists only after the set-up, so the choice has to follow it, and
      // ComboClub comes last to work with entry 1 already selected.
      if (TScreen_Stats::state.cmb_Clubs) TScreen_Stats::state.cmb_Clubs->SelectItem(1);
      TScreen_Stats::ComboClub();
      return;
    }
    // The racing outing enters the stable at its race.
    if (setup && name == u"Stable") {
      TScreen_Stable::SetUpScreen(0);
      return;
    }
    // The relationships screen takes the flag itself: 1 sets its bars at once, 0 moves them.
    if (name == u"Relationships") {
      // Unlike the pages below, this one is called with setup 0 even while another screen is
      // current.
      TScreen_Relationships::SetUpScreen(setup);
      return;
    }
    // The player's own pages: set up when asked, refreshed only while the player looks at them.
    struct Page {
      const char16_t* name;
      void (*setup)();
    };
    // The functions are stored as plain pointers without parameters. The web page needs two texts,
    // so a lambda without captures stands in and passes empty ones.
    static constexpr Page pages[] = {{u"Home", TScreen_Home::SetUpScreen},
                                     {u"Abilities", TScreen_Abilities::SetUpScreen},
                                     {u"Finances", TScreen_Finances::SetUpScreen},
                                     {u"Stats", TScreen_Stats::SetUpScreen},
                                     {u"Achievements", TScreen_Achievements::SetUpScreen},
                                     {u"MyContract", TScreen_MyContract::SetUpScreen},
                                     {u"Shop", TScreen_Shop::SetUpScreen},
                                     {u"Dilemma", TScreen_Dilemma::SetUpScreen},
                                     {u"Interview", TScreen_Interview::SetUpScreen},
                                     {u"Casino", TScreen_Casino::SetUpScreen},
                                     {u"WorldMap", TScreen_WorldMap::SetUpScreen},
                                     {u"MatchPrep", TScreen_MatchPrep::SetUpScreen},
                                     {u"ReportPhysio", TScreen_ReportPhysio::SetUpScreen},
                                     {u"WebPage", [] { TScreen_WebPage::SetUpScreen(String(), String()); }},
                                     {u"Newspaper", TScreen_Newspaper::SetUpScreen}};
    for (const Page& page : pages) {
      if (name != page.name) continue;
      // ShowScreen("Finances", 0) does nothing while Home is current, but rebuilds the page when
      // Finances is; setup 1 builds it in both cases. The names are compared here without regard
      // to case, while the table look-up above needs the exact spelling.
      if (setup || (screensystem.currentscreen && ToLower(screensystem.currentscreen->name) == ToLower(name))) page.setup();
      return;
    }
    // A screen with no set-up of its own above is only made current by its name.
    if (setup) TScreen::SetActive(name, String());
  }
  void ShowWebPage(const String& text, const String& back) override {
    // The screen takes the two texts in the opposite order: the way back first, then the news.
    TScreen_WebPage::SetUpScreen(back, text);
  }
  void Alert(const String& text, int up) override {
    TScreenMessage::CreateAlert({.x = 10, .y = session.screenheight - 60, .text = text, .duration = 1500,
        .colour = u"666666", .txtcolour = u"FFFFFF", .icon = up ? sharedmedia.imgArrowU : sharedmedia.imgArrowDRed, .fontsize = 3,
        .style = 1});
  }
  void SetBar(const String& screen, const String& gadget, float value) override {
    // A bar of any other screen is ignored without a message.
    if (screen == u"MatchPrep") TScreen_MatchPrep::SetBar(gadget, value);
  }
  // The text is empty while no screen is current.
  String CurrentScreen() override { return screensystem.currentscreen ? screensystem.currentscreen->name : String(); }
  void RefreshTitle() override { TScreen_GameMenu::UpdateTitlePanel(); }
  void RefreshNav() override { TScreen_GameMenu::UpdateNavPanel(); }
  void ShowGameMenu() override { TScreen_GameMenu::SetUpScreen(); }
  void SetPlayIcon(const String& icon) override { TScreen_GameMenu::SetPlayIcon(icon); }
  void Focus(const String& gadget) override { TScreen::SetActiveGadget(gadget); }
  void ShowCompetition(int locale, int level, int compid) override {
    // The level matters only to the continental viewer; the leagues viewer finds its table by
    // compid alone.
    if (locale == 0) TScreen_Leagues::SetUpScreen(compid);
    else TScreen_Continents::SetUpScreen(0, level, compid);
  }
  void StartMatch(const std::shared_ptr<TFixture>& fixture) override {
    // Whatever has to follow the match belongs in the second callback, because nothing here waits
    // for a result.
    TScreen_Kits::SetUpScreen(
        fixture, [] { TScreen_MatchPrep::SetUpScreen(); }, [] { TProfile::FixturePlayed(); });
  }
  void Negotiate(const std::shared_ptr<TContractOffer>& offer) override { TScreen_Negotiate::SetUpScreen(offer); }
  // The boss bar moves to the raised offer; the raised values are highlighted.
  void RefreshOffer() override { TScreen_ContractOffer::UpdateOfferDetails(0, 1); }
};

// Made at the first call, so it does not depend on the order in which other globals are built. It
// returns the pointer itself by reference, which lets SetCareerUi assign to it.
std::shared_ptr<TCareerUi>& Binding() {
  static std::shared_ptr<TCareerUi> ui = std::make_shared<TGameCareerUi>();
  return ui;
}

}  // namespace

// The reference holds only as long as the binding does: after SetCareerUi the old object is gone
// unless someone else still owns it, so ask again instead of keeping it.
TCareerUi& CareerUi() { return *Binding(); }
void SetCareerUi(std::shared_ptr<TCareerUi> ui) { Binding() = ui ? std::move(ui) : std::make_shared<TGameCareerUi>(); }
void ResetCareerUi() { SetCareerUi(nullptr); }

}  // namespace kv
