// A career match day on the engine: our world, the screens of the match day (kits, formation,
// pause, options) built as the program builds them, a recording career binding, and a match of
// two sides of the world prepared as the kits screen prepares it, stepped frame by frame.
#pragma once
#include "match/EngineTestSupport.h"

#include "CareerRulesFixture.h"
#include "SharedIcons.h"
#include "app/ScreenOptions.h"
#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenFormation.h"
#include "career/ScreenKits.h"
#include "career/ScreenMatchPrep.h"
#include "match/ScreenMatchPaused.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "platform/System.h"
#include "world/Continent.h"

namespace kv::test {

class KickOff : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(true));
    log = OpenMemoryLog();
    // The match's end saves the options into the user folder.
    user = ScratchDir("career");
    std::filesystem::create_directories(user + "/Settings");
    saveloc = FromUtf8(user + "/");
    TProfile::SetUp();
    TCompetition::SetUpCompetitionsAll();
    p = currentprofile.get();
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    ui = std::make_shared<ScriptedCareerUi>();
    SetCareerUi(ui);
    ClearDialogAnswers();
    TScreen::ClearAll();
    LoadSharedIcons();
    TScreen_Options::CreateScreen();
    TScreen_Kits::CreateScreen();
    TScreen_Formation::CreateScreen();
    TScreen_MatchPaused::CreateScreen();
    TScreen_MatchPaused::state.showoptions = TScreen_Options::SetUpScreen;
    TScreen_MatchPaused::state.showformation = TScreen_Formation::SetUpScreen;
  }
  void TearDown() override {
    ResetCareerUi();
    ClearDialogAnswers();
    TScreen_Kits::Reset();
    TScreen_Formation::Reset();
    TScreen_Options::Reset();
    ReleaseSharedIcons();
    TTraining::run.trainingtype = 0;
    careerglobals.matchenergy = 0;
    ResetCareer();
    TContinent::list.reset();
    EngineTest::TearDown();
    ResetPaths();
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }

  // The first fixture of a competition of that kind (comptype 0 league, 1 cup; level 0 clubs,
  // 1 national teams) whose two sides are known.
  static std::shared_ptr<TFixture> FixtureOf(int comptype, int level) {
    for (const auto& c : *competitionlist) {
      if (c->comptype != comptype || c->level != level) continue;
      for (const auto& f : *c->lfixturelist)
        if (f->GetHomeTeamId() > 0 && f->GetAwayTeamId() > 0) return f;
    }
    return nullptr;
  }
  // The user's career at the fixture's home side (club or nation).
  void UserAtHome(const TFixture& f) {
    if (f.level == 0) {
      p->clubid = f.GetHomeTeamId();
      p->myclub = TClub::SelectById(p->clubid);
    } else {
      p->nationid = f.GetHomeTeamId();
      p->mynation = TNation::SelectById(p->nationid);
    }
  }
  // The kits screen entered for the fixture and its two sides built and handed to the engine,
  // as its Play button does, with the loop begun but no step taken.
  void PrepareMatch(const std::shared_ptr<TFixture>& f) {
    TScreen_Kits::SetUpScreen(f, nullptr, [] { ++ended; });
    std::shared_ptr<TTeam> home, away;
    TScreen_Kits::BuildSides(home, away);
    ended = 0;
    TEngine::PrepareMatch(KickOffSetup(f, home, away, [] { ++ended; }));
    TEngine::BeginLoop();
  }
  // One frame a step of the match speed later: of the match loop while a match runs, else of
  // the front end.
  static bool Frame() {
    AdvanceClock(options.matchspeed);
    if (matchglobals.enginemode != kModeStopped) return TEngine::StepFrame();
    frameclock.currenttime = MilliSecs() - frameclock.starttime;
    TScreen::Update();
    return true;
  }
  // Frames until the clock has moved on by ms (the pause toggle's guard).
  static void Wait(int ms) {
    for (int t = 0; t < ms; t += options.matchspeed) Frame();
  }
  // A player's click on the named gadget of the current screen, through the match loop's frames.
  void Click(const char16_t* name) {
    ASSERT_TRUE(screensystem.currentscreen);
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    ASSERT_TRUE(g) << ToUtf8(name) << " on " << ToUtf8(screensystem.currentscreen->name);
    ASSERT_EQ(g->hidden, 0) << ToUtf8(name);
    Mouse(TInputEvent::MouseMove, 0, int(screensystem.offsetx + g->x + g->w / 2), int(screensystem.offsety + g->y + g->h / 2));
    Mouse(TInputEvent::MouseDown, 1, 0, 0);
    Frame();
    Mouse(TInputEvent::MouseUp, 1, 0, 0);
    Frame();
  }
  static void Mouse(TInputEvent::Kind kind, int code, int x, int y) {
    TInputEvent e;
    e.kind = kind;
    e.code = code;
    e.x = x;
    e.y = y;
    ApplyInputEvent(e);
  }
  static String Screen() { return screensystem.currentscreen ? screensystem.currentscreen->name : String(); }
  static GadgetPtr Gadget(const char16_t* screen, const char16_t* name) {
    for (const auto& s : screensystem.screenlist)
      if (s->name == screen) return s->GetGadgetByName(name);
    return nullptr;
  }
  // The kept picture of the window as drawn now.
  static void Picture(const char* name) {
    TScreen::Render(0);
    Shot(name);
  }

  static inline int ended = 0;
  std::string user;
  std::shared_ptr<TMemoryStream> log;
  std::shared_ptr<ScriptedCareerUi> ui;
  TProfile* p = nullptr;
};

}  // namespace kv::test
