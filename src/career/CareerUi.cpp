#include "career/CareerUi.h"

#include "career/ScreenAbilities.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenFinances.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenKits.h"
#include "career/Profile.h"
#include "career/ScreenStats.h"
#include "career/ScreenSeasonReview.h"
#include "core/Text.h"
#include "ui/ScreenMessage.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {

namespace {

// The game's own screens and dialogs.
struct TGameCareerUi : TCareerUi {
  int Ask(const String& text, int style, int grab) override {
    (void)style;
    return TScreen::DoMessage(text, 1, grab);
  }
  void Message(const String& text, int grab) override { TScreen::DoMessage(text, 0, grab); }
  void ShowScreen(const String& name, int setup) override {
    if (setup && name == u"SeasonReview") {
      TScreen_SeasonReview::SetUpScreen();
      return;
    }
    // The player's own pages: set up when asked, refreshed only while the player looks at them.
    struct Page {
      const char16_t* name;
      void (*setup)();
    };
    static constexpr Page pages[] = {{u"Home", TScreen_Home::SetUpScreen},
                                     {u"Abilities", TScreen_Abilities::SetUpScreen},
                                     {u"Finances", TScreen_Finances::SetUpScreen},
                                     {u"Stats", TScreen_Stats::SetUpScreen},
                                     {u"Achievements", TScreen_Achievements::SetUpScreen}};
    for (const Page& page : pages) {
      if (name != page.name) continue;
      if (setup || (currentscreen && ToLower(currentscreen->name) == ToLower(name))) page.setup();
      return;
    }
    // The screens not built yet are empty screens of their name; making them current is all
    // a refresh can do until they show something.
    if (setup) TScreen::SetActive(name, String());
  }
  void ShowWebPage(const String& text, const String& back) override {
    // The web page screen is not built yet: the news reaches the player as a message meanwhile.
    TScreen::DoMessage(text, 0, 1);
    if (!back.empty()) TScreen::SetActive(back, String());
  }
  void Alert(const String& text, int up) override {
    TScreenMessage::CreateAlert(10, screenheight - 60, text, 1500, u"666666", u"FFFFFF",
                                up ? imgArrowU : imgArrowDRed, 3, 0, 0, 0, 1);
  }
  void SetBar(const String& screen, const String& gadget, float value) override {
    (void)screen;
    (void)gadget;
    (void)value;  // the match preparation screen has no bars yet
  }
  String CurrentScreen() override { return currentscreen ? currentscreen->name : String(); }
  void RefreshTitle() override { TScreen_GameMenu::UpdateTitlePanel(); }
  void RefreshNav() override { TScreen_GameMenu::UpdateNavPanel(); }
  void ShowGameMenu() override { TScreen_GameMenu::SetUpScreen(); }
  void SetPlayIcon(const String& icon) override { TScreen_GameMenu::SetPlayIcon(icon); }
  void Focus(const String& gadget) override { TScreen::SetActiveGadget(gadget); }
  void ShowCompetition(int locale, int level, int compid) override {
    (void)level;
    (void)compid;  // the viewers do not choose a competition yet
    TScreen::SetActive(locale == 0 ? u"leagues" : u"continents", String());
  }
  void StartMatch(const std::shared_ptr<TFixture>& fixture) override {
    TScreen_Kits::SetUpScreen(
        fixture, [] { TScreen::SetActive(u"matchprep", String()); }, [] { TProfile::FixturePlayed(); });
  }
  void Negotiate(const std::shared_ptr<TContractOffer>& offer) override {
    (void)offer;
    TScreen::SetActive(u"negotiate", String());
  }
};

std::shared_ptr<TCareerUi>& Binding() {
  static std::shared_ptr<TCareerUi> ui = std::make_shared<TGameCareerUi>();
  return ui;
}

}  // namespace

TCareerUi& CareerUi() { return *Binding(); }
void SetCareerUi(std::shared_ptr<TCareerUi> ui) { Binding() = ui ? std::move(ui) : std::make_shared<TGameCareerUi>(); }
void ResetCareerUi() { SetCareerUi(nullptr); }

}  // namespace kv
