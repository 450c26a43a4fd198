// The match day's screens drawn headless over our world: the world map, the match preparation
// and the boot shop, built as the program builds them, pressed through the real input path, with
// the career's questions and messages answered by a recording responder.
#pragma once
#include "ui/ScreenTestSupport.h"

#include "CareerRulesFixture.h"
#include "SharedIcons.h"
#include "career/Profile.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenWorldMap.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Media.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv::test {

// The recording responder; the match day's own screens are entered for real.
struct MatchDayUi : ScriptedCareerUi {
  void ShowScreen(const String& name, int setup) override {
    ScriptedCareerUi::ShowScreen(name, setup);
    if (setup && name == u"WorldMap") TScreen_WorldMap::SetUpScreen();
  }
  void StartMatch(const std::shared_ptr<TFixture>& fixture) override {
    (void)fixture;
    calls.push_back("match");
  }
  void ShowGameMenu() override { calls.push_back("gamemenu"); }
  bool KeepsMatchDaySaves() const override { return keepsaves; }
  bool keepsaves = true;
};

class MatchDay : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetDay();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    careerglobals.savefilename = u"Match Day.sav";
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    // The fonts were opened above, so the toolkit's set-up left these to the program.
    screensystem.defaultbg = LoadMyImage(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    LoadSharedIcons();
    TProfile::SetUp();
    TCompetition::SetUpCompetitionsAll();
    p = currentprofile.get();
    // A club of a league with a fixture ahead, whose player has seen every tutorial.
    for (const auto& c : *clublist)
      if (c->leagueid != 0 && c->GetNextFixture(0)) {
        club = c;
        break;
      }
    ASSERT_TRUE(club);
    p->clubid = club->id;
    p->myclub = club;
    p->nationid = int(club->nationid);
    p->mynation = TNation::SelectById(p->nationid);
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    p->energy = 100;
    p->relationboss = p->relationteam = p->relationfans = p->relationfame = 50;
    ui = std::make_shared<MatchDayUi>();
    SetCareerUi(ui);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    ResetDay();
    ReleaseSharedIcons();
    ScreenFixture::TearDown();
  }
  static void ResetDay() {
    TScreen_GameMenu::Reset();
    TScreen_Home::Reset();
    TScreen_WorldMap::Reset();
    TScreen_MatchPrep::Reset();
    TScreen_BootShop::Reset();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  static void Build() {
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Home::CreateScreen();
    TScreen_WorldMap::CreateScreen();
    TScreen_MatchPrep::CreateScreen();
    TScreen_BootShop::CreateScreen();
  }
  void Shot(const std::string& name) {
    for (int i = 0; i < 40; ++i) Step();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name.c_str());
  }
  static String Text(const String& name) {
    GadgetPtr g = screensystem.currentscreen ? screensystem.currentscreen->GetGadgetByName(name) : nullptr;
    return g ? g->txt : String(u"missing");
  }
  static GadgetPtr Gadget(const String& name) { return screensystem.currentscreen ? screensystem.currentscreen->GetGadgetByName(name) : nullptr; }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  std::string Screen() const { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : std::string(); }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> c;
    c.swap(ui->calls);
    return c;
  }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<TClub> club;
  std::shared_ptr<MatchDayUi> ui;
};

}  // namespace kv::test
