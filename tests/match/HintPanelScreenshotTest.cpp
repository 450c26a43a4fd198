// The control hints over the match view and the drill's scoreboard, drawn by the engine on the
// offscreen window in English, Spanish and German: pause and replay before the kick-off with kick
// to continue under the banner, pause and skip time for a match without the user, the replay's
// controls, and in the pace course the trial boxes, the level banner, the running counters with
// the drill's controls and the result banner. The frames are written to build/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "match/Ball.h"
#include "match/PanelControls.h"
#include "ui/ScreenMessage.h"
#include "match/player/Player.h"
#include "match/Pitch.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "ui/Label.h"

using namespace kv;

namespace {

const char* const kLanguages[] = {"en", "es", "de"};

class HintPanels : public kvtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartEngine(true)); }
  void TearDown() override {
    TTrainingObject::ClearAll();
    TTraining::run.trainingtype = kDrillNone;
    TTraining::run.state = TTrainingState{};
    for (const auto& l : TTraining::media.triallabels)
      if (l) l->SetText(u"", u"", -1, -1);
    EngineTest::TearDown();
  }

  static void Language(const char* code) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    TPanel_Controls::SetUp();
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceClock(options.matchspeed);
      TEngine::StepFrame();
    }
  }

  static std::string Name(const char* what, const char* lang) {
    return std::string(what) + "_" + lang + ".png";
  }

  // Light pixels (the boxes' white frames and texts) in a rectangle of the frame.
  static int Light(const PixelBuffer& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = shot->ReadPixel(x, y);
        if ((c >> 16 & 255) > 200 && (c >> 8 & 255) > 200 && (c & 255) > 200) ++n;
      }
    return n;
  }

  // The career player's club for the drills.
  static void CareerClub(int contractwage, int pace) {
    auto club = std::make_shared<TClub>();
    club->id = 21;
    club->name = club->labelshortname = u"Reds";
    club->tla = u"RED";
    club->strength = 60;
    club->formation = 1;
    auto kit = std::make_shared<TKitStrings>();
    kit->shirt1 = u"D01010";
    kit->shirt2 = u"FFFFFF";
    kit->shorts = u"000000";
    kit->socks = u"D01010";
    club->kitcolsHome = club->kitcolsAway = kit;
    auto keeper = std::make_shared<TKitStrings>(*kit);
    keeper->shirt1 = u"20B040";
    club->kitcolsKeeper = keeper;
    TProfile& p = *currentprofile;
    p.myclub = club;
    p.tamsenselno = 9;
    p.contractwage = contractwage;
    p.pace = pace;
    p.energy = 100;
  }
};

TEST_F(HintPanels, AMatchShowsPauseReplaySkipTimeAndKickToContinue) {
  for (const char* lang : kLanguages) {
    Language(lang);
    auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    PrepareRedsAndBlues(fixture);
    TEngine::BeginLoop();
    Steps(45);  // the versus panel fades in
    ASSERT_EQ(matchglobals.matchstate, kStateTunnel);
    TEngine::Render(1);
    PixelBuffer shot = Shot(Name("hints_match_tunnel", lang).c_str());
    EXPECT_GT(Light(shot, 800 - 142, 10, 800, 72), 300) << lang << ": pause and replay";
    EXPECT_GT(Light(shot, 200, 600 - 42, 600, 600 - 10), 300) << lang << ": kick to continue";

    // In play with nobody of the user's on the pitch: pause and skip time.
    matchglobals.matchstate = kStateInPlay;
    TBall::SetActive(TBall::CreateBall(0, 0, 0));
    Steps(5);
    TEngine::Render(1);
    shot = Shot(Name("hints_match_skiptime", lang).c_str());
    EXPECT_GT(Light(shot, 800 - 142, 10, 800, 72), 300) << lang << ": pause and skip time";
    EXPECT_LT(Light(shot, 200, 600 - 42, 600, 600 - 10), 100) << lang << ": no kick to continue";

    // The replay's controls over the view, as the replay draws them while F4 has them on.
    TPanel_Controls::RenderReplay(800 - 154, 600 - 214);
    shot = Shot(Name("hints_replay", lang).c_str());
    EXPECT_GT(Light(shot, 800 - 154, 600 - 214, 800, 600), 1500) << lang << ": five rows";
    TEngine::EndMatch();
  }
}

// The replay's rows are filled once and drawn as they stand while nothing they show changes: after
// each change a frame of the replay shows what rows filled afresh show.
TEST_F(HintPanels, TheReplaysControlsFollowWhatTheyShow) {
  Language("en");
  const TOptionValues saved = options;
  auto& labels = TPanel_Controls::state.labels;
  auto rows = [&] {
    std::vector<std::pair<String, Image>> shown;
    for (const auto& l : labels) shown.emplace_back(l->txt, l->icon);
    return shown;
  };
  int x = 800 - 154;
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"slow motion", [] { matchglobals.slowmotion = 1; }},
      {"the names shown", [] { options.displayinitials = options.displayinitials ? 0 : 1; }},
      {"the kick key bound again", [] { options.controlKick[0] = 88; }},
      {"the movement keys bound again", [] {
         options.controlLeft[0] = 65;
         options.controlUp[0] = 87;
         options.controlRight[0] = 68;
       }},
      {"another language", [] { TLocale::SetCurrentLanguage(u"de"); }},
      {"the pause hints drawn between", [] { TPanel_Controls::RenderPauseReplay(10, 10); }},
      {"a joystick", [] { options.j_Control = 1; }},
      {"the kick button bound again", [] { options.controlKick[1] = 3; }},
      {"the gadgets made again", [] { TPanel_Controls::SetUp(); }},
      {"another place", [&x] { x -= 40; }},
  };
  TPanel_Controls::RenderReplay(x, 600 - 214);
  for (const Change& c : changes) {
    c.make();
    TPanel_Controls::RenderReplay(x, 600 - 214);
    const auto kept = rows();
    TPanel_Controls::state.replayrows = {};
    TPanel_Controls::RenderReplay(x, 600 - 214);
    EXPECT_EQ(kept, rows()) << c.what;
  }
  options = saved;
  matchglobals.slowmotion = 0;
  Language("en");
}

// The full-time panel's second page, the user's own "My Stats", slid in with the right arrow key
// held: every row in its own colour on the navy band, kept as my_stats_<language>.png.
TEST_F(HintPanels, TheFullTimePanelSlidesToMyStats) {
  for (const char* lang : kLanguages) {
    Language(lang);
    auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    const char* sheet = "EngineMedia/Match/Player/Player.png";
    const char* keeper = "EngineMedia/Match/Player/Keeper.png";
    auto home = TTeam::CreateTeamSimple(
        {.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60, .controller = 1,
         .kit = SheetKit("D01010", "FFFFFF", "000000", sheet),
         .keeperkit = SheetKit("20B040", "101010", "101010", keeper), .tacticid = 1, .tamsenslot = 5,
         .fixture = fixture});
    auto away = TTeam::CreateTeamSimple(
        {.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
         .kit = SheetKit("1030C0", "F0D020", "FFFFFF", sheet),
         .keeperkit = SheetKit("F08000", "101010", "101010", keeper), .tacticid = 4, .paintpart = 2,
         .fixture = fixture});
    TEngine::PrepareMatch(KickOffSetup(fixture, home, away, nullptr));
    TEngine::BeginLoop();
    ASSERT_TRUE(TPlayer::GetHumanPlayer());
    matchglobals.statpossession = {55, 45};
    matchglobals.statshots = {7, 3};
    matchglobals.matchperiod = 3;
    matchglobals.matchstate = kStateMatchOver;
    TScreenMessage::ClearAll(1);
    matchglobals.statspage = 0;
    matchglobals.statspanelx = 0;
    Key(options.controlRight[0], true);
    Steps(40);
    Key(options.controlRight[0], false);
    EXPECT_EQ(matchglobals.statspage, 1) << lang;
    EXPECT_EQ(matchglobals.statspanelx, 800) << lang;
    TEngine::Render(1);
    Shot(Name("my_stats", lang).c_str());
    TEngine::EndMatch();
  }
}

TEST_F(HintPanels, ThePaceCourseShowsItsBoxesBannersCountersAndControls) {
  for (const char* lang : kLanguages) {
    Language(lang);
    // The club trial: level 1 before the first contract shows the trial's boxes.
    CareerClub(0, 0);
    ASSERT_EQ(TTraining::PrepareTraining(kDrillPace), 0);
    TEngine::BeginLoop();
    Steps(60);  // the camera has come to the player at the start
    ASSERT_EQ(TTraining::run.challengestate, kChallengeIntro);
    TEngine::Render(1);
    PixelBuffer shot = Shot(Name("drill_trial_intro", lang).c_str());
    EXPECT_FALSE(TTraining::media.triallabels[0]->txt.empty());
    EXPECT_FALSE(TTraining::media.triallabels[2]->txt.empty());  // under the clock
    EXPECT_TRUE(TTraining::media.triallabels[1]->txt.empty());
    EXPECT_TRUE(TTraining::media.triallabels[3]->txt.empty());
    EXPECT_GT(Light(shot, 300, 0, 500, 60), 100) << lang << ": the clock";
    EXPECT_GT(Light(shot, 0, 600 - 184, 160, 600), 500) << lang << ": the controls";
    TEngine::EndMatch();
    EXPECT_TRUE(TTraining::media.triallabels[0]->txt.empty());

    // A career drill at level 3: the banner, then the challenge, then its end.
    CareerClub(1000, 25);
    ASSERT_EQ(TTraining::PrepareTraining(kDrillPace), 0);
    EXPECT_EQ(TTraining::run.state.level, 3);
    TEngine::BeginLoop();
    Steps(30);  // the instruction has scrolled in a little
    TEngine::Render(1);
    shot = Shot(Name("drill_intro", lang).c_str());
    EXPECT_GT(Light(shot, 200, 300 - 170 + 20, 600, 300 - 170 + 80), 200) << lang << ": the title";
    Press(options.controlKick[0]);
    Steps(40);
    ASSERT_EQ(TTraining::run.challengestate, kChallengeRunning);
    TEngine::Render(1);
    shot = Shot(Name("drill_running", lang).c_str());
    // Inside the banner's band, clear of the touchline that runs down x = 200 here.
    EXPECT_LT(Light(shot, 220, 300 - 150 + 20, 580, 300 - 150 + 80), 50) << lang << ": no banner";
    EXPECT_GT(Light(shot, 0, 600 - 184, 160, 600), 500) << lang << ": the controls";
    TTraining::TimeUp();
    Steps(2);
    TEngine::Render(1);
    shot = Shot(Name("drill_over", lang).c_str());
    EXPECT_GT(Light(shot, 200, 600 - 42, 600, 600 - 10), 300) << lang << ": kick to continue";
    // The controls are gone once the drill is over; the kick ends it and costs its energy.
    EXPECT_LT(Light(shot, 0, 600 - 184 + 34, 60, 600 - 60), 100) << lang;
    const float energy = currentprofile->energy;
    Press(options.controlKick[0]);
    Steps(2);
    EXPECT_EQ(matchglobals.enginemode, kModeStopped);
    EXPECT_EQ(TTraining::run.trainingtype, kDrillNone);
    EXPECT_FLOAT_EQ(currentprofile->energy, energy - 20);
  }
}

}  // namespace

namespace {

// Every kind of prop on the pitch in a drill, around the player at the start: cones standing,
// for tackling and knocked over, dummies standing and hit, poles untouched and touched, a zone
// and a line of each colour.
TEST_F(HintPanels, EveryPropStandsOnThePitch) {
  Language("en");
  CareerClub(1000, 25);
  ASSERT_EQ(TTraining::PrepareTraining(kDrillPace), 0);
  const int x = TTraining::run.startx, y = TTraining::run.starty + int(TPitch::YardsToPixels(12));
  const int s = int(TPitch::YardsToPixels(3));
  TCone::Create(x - 2 * s, y, 1);
  TCone::Create(x - s, y, 2);
  TCone::Create(x, y, 1);
  static_cast<TCone&>(*TTraining::run.props.back()).CheckKnockOver();  // no ball: stands
  TTraining::run.props.back()->alive = 0;
  TTraining::run.props.back()->frame = 0;
  static_cast<TCone&>(*TTraining::run.props.back()).fallen = -135;
  TDummy::Create(x + s, y);
  TDummy::Create(x + 2 * s, y);
  TTraining::run.props.back()->frame = 1;
  TPole::Create(x + 3 * s, y, u"FFFF00");
  TPole::Create(x + 4 * s, y, u"FF0000");
  for (int i = 0; i < 4; ++i) {
    static const char16_t* const kColours[] = {u"00FF00", u"0000FF", u"00FFFF", u"FF0000"};
    TTrainingLine::Create(x - 2 * s + i * 3 * s / 2, y + s / 2, x - s + i * 3 * s / 2, y + s / 2,
                          kColours[i]);
  }
  TEngine::BeginLoop();
  Steps(60);
  TEngine::Render(1);
  PixelBuffer shot = Shot("drill_props.png");
  // The orange cones and the dummies' red bodies are on the screen.
  int orange = 0, red = 0;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px) {
      const uint32_t c = shot->ReadPixel(px, py);
      const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
      if (r > 200 && g > 80 && g < 160 && b < 60) ++orange;
      if (r > 140 && g < 60 && b < 70) ++red;
    }
  EXPECT_GT(orange, 40);
  EXPECT_GT(red, 40);
  TEngine::EndMatch();
}

// Leaving a drill from the pause screen ends it at once with no reward but its energy cost; in
// the club trial, before the first contract, it also stops the trial.
TEST_F(HintPanels, QuittingADrillCostsItsEnergyAndStopsOnlyATrial) {
  Language("en");
  struct Case {
    int contractwage, abandoned;
  };
  for (const Case c : {Case{0, 1}, Case{1000, 0}}) {
    TTraining::run.trialabandoned = 0;
    CareerClub(c.contractwage, 0);
    ASSERT_EQ(TTraining::PrepareTraining(kDrillPace), 0);
    TEngine::BeginLoop();
    // At level 1 the trial shows its boxes; a career drill the banner with its title.
    Steps(3);
    TEngine::Render(1);
    PixelBuffer shot = Shot(c.contractwage ? "drill_level1_career.png" : "drill_level1_trial.png");
    int banner = 0;  // the banner's dark blue across the left of the screen
    for (int py = 110; py < 390; ++py)
      for (int px = 20; px < 160; ++px) {
        const uint32_t col = shot->ReadPixel(px, py);
        if ((col >> 16 & 255) < 60 && (col >> 8 & 255) < 90 && (col & 255) > 60) ++banner;
      }
    EXPECT_EQ(banner > 10000, c.contractwage != 0) << c.contractwage << ": " << banner;
    Press(options.controlKick[0]);
    Steps(30);
    ASSERT_EQ(TTraining::run.challengestate, kChallengeRunning);
    const float energy = currentprofile->energy;
    TEngine::SkipMatchTime();
    EXPECT_EQ(matchglobals.enginemode, kModeStopped);
    EXPECT_EQ(TTraining::run.trainingtype, kDrillNone);
    EXPECT_EQ(TTraining::run.trialabandoned, c.abandoned) << c.contractwage;
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone);
    EXPECT_EQ(currentprofile->pace, 0);
    EXPECT_FLOAT_EQ(currentprofile->energy, energy - 20);
  }
  TTraining::run.trialabandoned = 0;
}

}  // namespace

// The replay's panel is made into one picture over the ground it first stands on, which is put
// back: over grounds of every shade and colour that picture gives what the panel drawn layer by
// layer gives, to three units of rounding, and the ground round it is left alone.
TEST_F(HintPanels, TheReplaysPanelAsOnePictureIsThePanelLayerByLayer) {
  Language("en");
  const int x = 800 - 154, y = 600 - 214;
  auto ground = [] {
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    for (int i = 0; i < 40; ++i) {
      SetColour((i * 67) % 256, (i * 151) % 256, (i * 29 + 80) % 256);
      DrawRect(float(600 + (i % 8) * 25), float(360 + (i / 8) * 48), 25, 48);
    }
    ResetDrawState();
  };
  auto& s = TPanel_Controls::state;
  ground();
  PixelBuffer before = GrabPixmap(0, 0, 800, 600);
  s.replayrows = {};
  TPanel_Controls::RenderReplay(x, y);  // made now, over this ground
  ASSERT_TRUE(s.replaypicture);
  PixelBuffer made = GrabPixmap(0, 0, 800, 600);
  const Image picture = s.replaypicture;
  ground();
  s.replaypicture = nullptr;  // as a pen that cannot place the picture draws it
  TPanel_Controls::RenderReplay(x, y);
  PixelBuffer layered = GrabPixmap(0, 0, 800, 600);
  s.replaypicture = picture;
  int worst = 0, outside = 0;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px) {
      const uint8_t *a = made->PixelPtr(px, py), *b = layered->PixelPtr(px, py), *g = before->PixelPtr(px, py);
      const bool in = px >= x && px < x + 144 && py >= y && py < y + 204;
      for (int c = 0; c < 3; ++c) {
        worst = std::max(worst, std::abs(a[c] - b[c]));
        if (!in && a[c] != g[c]) ++outside;
      }
    }
  EXPECT_LE(worst, 3);
  EXPECT_EQ(outside, 0);
}
