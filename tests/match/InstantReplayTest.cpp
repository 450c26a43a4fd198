// The instant replay: the match state recorded in a sliding window without allocating, the
// range and cursor of a replay with its keys and speeds, leaving it back into the match or out
// of a stored replay, saving; and screenshots of a replay and of the full-time scene.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "EngineTestSupport.h"
#include "PlayerTestSupport.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/OverlayLooks.h"
#include "ui/MatchFont.h"
#include "match/MatchRun.h"
#include "match/Pitch.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"
#include "match/Weather.h"
#include "match/player/Player.h"

using namespace kv;

// The allocation counter of the draw list tests (DrawObTest.cpp replaces operator new).
extern std::atomic<bool> countallocs;
extern std::atomic<long> allocs;

namespace {

int ends = 0;
void CountEnd() { ++ends; }

// Ball frames for the steps first..last: the ball in play runs along x = step, y = -step.
void RecordBall(int first, int last) {
  TBallRef b = TBall::CreateBall(0, 0, 0);
  b->replayframes = std::make_shared<ObjectList<TReplayFrame>>();
  for (int f = first; f <= last; ++f) {
    auto fr = std::make_shared<TReplayFrame>();
    fr->frametime = f;
    fr->obtype = 1;
    fr->x = float(f);
    fr->y = -float(f);
    fr->active = 1;
    b->replayframes->AddLast(fr);
  }
}

class InstantReplay : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(false));
    ends = 0;
  }
  // A match on a fixture whose last steps 100..420 were recorded: in play until step 300,
  // then the home side's goal.
  void RecordedMatch() {
    auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 0);
    kvtest::MakeTwoSides(11, -1);
    TEngine::PrepareMatch(KickOffSetup(fixture, matchglobals.matchhometeam, matchglobals.matchawayteam, CountEnd));
    RecordBall(100, 420);
    for (int f = 100; f <= 420; ++f) {
      matchglobals.matchstate = f < 300 ? kStateInPlay : kStateGoal;
      matchglobals.scoringside = f < 300 ? 0 : 1;
      TEngine::RecordReplayFrame(f);
    }
    matchglobals.matchstate = kStateGoal;
    options.replayscale = 1.5f;
    options.matchscale = 1.0f;
  }
};

TEST_F(InstantReplay, TheMatchStateIsRecordedInASlidingWindowWithoutAllocating) {
  TEngine::PrepareMatch(KickOffSetup(nullptr, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
  ASSERT_EQ(enginetunables.replaylength, 8000);  // 320 steps of 25 ms
  weatherglobals.weatheralpha = 0.25f;
  for (int f = 1; f <= 400; ++f) {
    matchglobals.matchstate = f % 2 ? kStateInPlay : kStateThrowIn;
    matchglobals.scoringside = 2;
    TEngine::RecordReplayFrame(f);
  }
  ASSERT_TRUE(matchglobals.matchstateframes);
  EXPECT_EQ(matchglobals.matchstateframes->Count(), 321u);
  EXPECT_EQ(matchglobals.matchstateframes->First()->frametime, 80);
  const auto last = matchglobals.matchstateframes->Last();
  EXPECT_EQ(last->frametime, 400);
  EXPECT_EQ(last->obtype, 3);
  EXPECT_EQ(last->id, kStateThrowIn);
  EXPECT_EQ(last->clubid, 2);
  EXPECT_FLOAT_EQ(last->alph, 0.25f);
  // Once the window is full, a step records into the frame that falls out of it.
  allocs = 0;
  countallocs = true;
  for (int f = 401; f <= 450; ++f) TEngine::RecordReplayFrame(f);
  countallocs = false;
  EXPECT_EQ(allocs, 0);
  EXPECT_EQ(matchglobals.matchstateframes->Count(), 321u);
  // Outside a match nothing is recorded.
  TEngine::EndMatch();
  TEngine::RecordReplayFrame(451);
  EXPECT_FALSE(matchglobals.matchstateframes);
}

TEST_F(InstantReplay, AReplayRunsOverTheBallsRecordedStepsAndRestoresTheMatchState) {
  RecordedMatch();
  TEngine::StartReplay();
  EXPECT_EQ(matchglobals.enginemode, kModeReplay);
  EXPECT_EQ(matchglobals.replayfirst, 100);
  EXPECT_EQ(matchglobals.replaylast, 420);
  EXPECT_EQ(matchglobals.replaycursor, 100);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);  // as it was at the first frame
  EXPECT_FLOAT_EQ(matchglobals.viewzoom, 1.5f);
  EXPECT_EQ(matchglobals.replaysaved, 0);
  for (int i = 0; i < 250; ++i) TEngine::UpdateReplay();
  EXPECT_EQ(matchglobals.replaycursor, 350);
  EXPECT_EQ(matchglobals.matchstate, kStateGoal);
  EXPECT_EQ(matchglobals.scoringside, 1);
  // At the end it keeps showing the last frame until it is left.
  for (int i = 0; i < 200; ++i) TEngine::UpdateReplay();
  EXPECT_EQ(matchglobals.replaycursor, 420);
  EXPECT_EQ(matchglobals.enginemode, kModeReplay);
  // Pause leaves it: back in the match where it stopped, at the match's zoom.
  Press(options.controlPause[0]);
  TEngine::UpdateReplay();
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  EXPECT_EQ(matchglobals.replaycursor, 420);
  EXPECT_FLOAT_EQ(matchglobals.viewzoom, 1.0f);
  EXPECT_EQ(ends, 0);
  // The Replay binding in the match starts it again.
  Press(options.controlReplay[0]);
  TEngine::CheckInput();
  EXPECT_EQ(matchglobals.enginemode, kModeReplay);
  EXPECT_EQ(matchglobals.replaycursor, 100);
}

TEST_F(InstantReplay, TheKeysSetTheSpeedAndTheCursorStaysInTheRecording) {
  RecordedMatch();
  TEngine::StartReplay();
  struct Case {
    const char* what;
    bool left, right, kick;
    int from, step, slow;
  } cases[] = {
      {"plays on", false, false, false, 200, 1, 0},
      {"fast forward", false, true, false, 200, 4, 0},
      {"rewind", true, false, false, 200, -3, 0},
      {"frozen", false, false, true, 200, 0, 1},
      {"a frame on", false, true, true, 200, 1, 1},
      {"a frame back", true, false, true, 200, -1, 1},
      {"rewind at the start", true, false, false, 101, -1, 0},
      {"fast forward at the end", false, true, false, 418, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchglobals.replaycursor = c.from;
    Key(options.controlLeft[0], c.left);
    Key(options.controlRight[0], c.right);
    Key(options.controlKick[0], c.kick);
    TEngine::UpdateReplay();
    EXPECT_EQ(matchglobals.replaycursor, c.from + c.step);
    EXPECT_EQ(matchglobals.slowmotion, c.slow);
    Key(options.controlLeft[0], false);
    Key(options.controlRight[0], false);
    Key(options.controlKick[0], false);
  }
  // Zoom within 0.75..1.75, kept as the replay's zoom; the initials and the hints toggle.
  for (int i = 0; i < 5; ++i) {
    Press(121);
    TEngine::CheckReplayInput();
  }
  EXPECT_FLOAT_EQ(matchglobals.viewzoom, 1.75f);
  EXPECT_FLOAT_EQ(options.replayscale, 1.75f);
  const int initials = options.displayinitials;
  Press(113);
  Press(115);
  TEngine::CheckReplayInput();
  EXPECT_EQ(options.displayinitials, initials ? 0 : 1);
  EXPECT_EQ(matchglobals.showreplaycontrols, 0);
}

TEST_F(InstantReplay, NothingRecordedGivesTheEmptyRangeAndAStoredReplayEndsTheMatch) {
  TEngine::PrepareMatch(KickOffSetup(nullptr, Side(1, u"FF0000"), Side(2, u"0000FF"), CountEnd));
  TBall::CreateBall(0, 0, 0);  // a ball without frames
  TEngine::StartReplay();
  EXPECT_EQ(matchglobals.replayfirst, -1);
  EXPECT_EQ(matchglobals.replaylast, 0);
  EXPECT_EQ(matchglobals.replaycursor, -1);
  EXPECT_EQ(matchglobals.enginemode, kModeReplay);
  // Without a fixture this is a stored replay: leaving it ends it, once.
  Press(options.controlReplay[0]);
  TEngine::UpdateReplay();
  EXPECT_EQ(matchglobals.enginemode, kModeStopped);
  EXPECT_EQ(ends, 1);
}

// A match set up without the instant replay (a headless run that nobody watches) records
// nothing, plays the very steps the same match plays while recording, and its replay key starts
// nothing. The two matches are played from one state: the one without the recording in a copy
// of the process, which hands its findings back through a pipe.
TEST_F(InstantReplay, AMatchThatNobodyReplaysRecordsNothingAndPlaysTheSameSteps) {
  // What a match showed: the state at four moments, the frames it recorded and the engine's mode
  // after the replay key, one line each.
  auto play = [](bool replay) {
    SeedRandom(11);
    PrepareRedsAndBlues(TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0), replay);
    TEngine::BeginLoop();
    // The kick-off and some two minutes of open play.
    std::string seen;
    for (int i = 0; i < 4; ++i) {
      PlayMatchOn(1200);
      seen += MatchStateDigest() + "\n";
    }
    size_t frames = matchglobals.matchstateframes ? matchglobals.matchstateframes->Count() : 0;
    for (const TPlayer::Ptr& p : *playerglobals.players)
      if (p->replayframes) frames += p->replayframes->Count();
    for (const TBall& b : balllist.list)
      if (b.replayframes) frames += b.replayframes->Count();
    Press(options.controlReplay[0]);
    PlayMatchOn(1);
    return seen + "frames " + std::to_string(frames) + "\nmode " + std::to_string(matchglobals.enginemode) + "\n";
  };
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    const std::string seen = play(false);
    const bool written = write(fds[1], seen.data(), seen.size()) == ssize_t(seen.size());
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  const std::string with = play(true);
  std::string without;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) without.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const size_t steps = with.find("frames ");
  ASSERT_NE(steps, std::string::npos);
  EXPECT_EQ(without.substr(0, steps), with.substr(0, steps)) << "the same steps either way";
  EXPECT_EQ(without.substr(steps), "frames 0\nmode " + std::to_string(kModeMatch) + "\n");
  EXPECT_GT(std::atoi(with.c_str() + steps + 7), 0);
  EXPECT_NE(with.find("mode " + std::to_string(kModeReplay) + "\n"), std::string::npos) << with.substr(steps);
}

// A stored replay brings its match-state frames (of either sign, as the reader keeps them), so
// its playback restores the state, the scoring side and the weather of each step.
TEST_F(InstantReplay, AStoredReplayRestoresItsRecordedMatchState) {
  auto replay = std::make_shared<TReplay>();
  for (int step : {5, 6}) {
    auto f = std::make_shared<TReplayFrame>();
    f->frametime = step;
    f->obtype = step == 5 ? 3 : -3;
    f->id = step == 5 ? kStateInPlay : kStateGoal;
    f->clubid = step - 4;
    replay->matchstateframes.AddLast(f);
    auto b = std::make_shared<TReplayFrame>();
    b->frametime = step;
    b->obtype = 1;
    b->id = 1;
    b->active = 1;
    replay->ballframes.AddLast(b);
  }
  TEngine::PrepareReplay(replay, CountEnd);
  ASSERT_TRUE(matchglobals.matchstateframes);
  EXPECT_EQ(matchglobals.matchstateframes->Count(), 2u);
  TEngine::UpdateReplayFrame(6);
  EXPECT_EQ(matchglobals.matchstate, kStateGoal);
  EXPECT_EQ(matchglobals.scoringside, 2);
  TEngine::UpdateReplayFrame(5);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
  EXPECT_EQ(matchglobals.scoringside, 1);
}

TEST_F(InstantReplay, SavingWhatCannotBeWrittenClaimsNothingAndASavedReplayIsNotSavedAgain) {
  RecordedMatch();
  TEngine::StartReplay();
  TScreenMessage::ClearAll(1);
  // The file could not be written: no "saved" banner, and F3 may be tried again.
  Press(114);
  TEngine::CheckReplayInput();
  EXPECT_EQ(TScreenMessage::Count(), 0);
  EXPECT_EQ(matchglobals.replaysaved, 0);
  // Already saved: only the plain message.
  matchglobals.replaysaved = 1;
  Press(114);
  TEngine::CheckReplayInput();
  ASSERT_EQ(TScreenMessage::Count(), 1);
  EXPECT_EQ(screenmessages.list->First()->message, GetLocalisedText("replay_Saved"));
}

// A replay played from its file writes nothing on F3 and does not claim to have saved: it says
// that it is stored already.
TEST_F(InstantReplay, SavingAStoredReplaySaysItIsStoredAlready) {
  auto replay = std::make_shared<TReplay>();
  for (int step : {5, 6}) {
    auto b = std::make_shared<TReplayFrame>();
    b->frametime = step;
    b->obtype = 1;
    b->id = 1;
    b->active = 1;
    replay->ballframes.AddLast(b);
  }
  TEngine::PrepareReplay(replay, CountEnd);
  ASSERT_EQ(matchglobals.enginemode, kModeReplay);
  TScreenMessage::ClearAll(1);
  Press(114);
  TEngine::CheckReplayInput();
  ASSERT_EQ(TScreenMessage::Count(), 1);
  const String said = screenmessages.list->First()->message;
  EXPECT_EQ(said, GetLocalisedText("replay_FromFile"));
  EXPECT_NE(said, GetLocalisedText("replay_Saved"));
  EXPECT_NE(said.substr(0, 1), u"@");
}

// At its end a replay stands still and says which keys rewind and leave it, by the names of
// the player's own bindings, in every language.
TEST_F(InstantReplay, TheEndOfAReplayNamesTheKeysThatRewindAndLeaveIt) {
  for (const char16_t* lang : {u"en", u"es", u"de"}) {
    TLocale::SetCurrentLanguage(lang);
    const String hint = TEngine::ReplayEndHint();
    EXPECT_EQ(hint.find(u'$'), String::npos) << ToUtf8(hint);
    EXPECT_NE(hint.substr(0, 1), u"@");
    for (const int* binding : {options.controlLeft, options.controlPause, options.controlReplay})
      EXPECT_NE(hint.find(localestate.keynames[size_t(binding[0])]), String::npos) << ToUtf8(hint);
  }
  // The loading bar of a stored replay has its words too.
  EXPECT_NE(GetLocalisedText("Create Players").substr(0, 1), u"@");
  TLocale::SetCurrentLanguage(u"en");
}

// ---- Screenshots ----------------------------------------------------------------------------

class ReplayScreenshot : public InstantReplay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(true));
    ends = 0;
    options.radar = 2;
  }
  // Reds and Blues at a kick-off on a league fixture.
  std::shared_ptr<TFixture> KickOff() {
    auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    PrepareRedsAndBlues(fixture);
    matchglobals.fEndMatch = CountEnd;
    TEngine::BeginLoop();
    matchglobals.matchminute = 1;  // past the team talk
    TPlayer::SetTunnelPositionAll();
    TEngine::SetUpSetPiece(kStateCentre, 2, 0, 0);
    return fixture;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceClock(options.matchspeed);
      TEngine::StepFrame();
    }
  }
  // A replay frame drawn at a moment when its "REPLAY" shows (phase 500 of its 2 s blink), or
  // when it does not (1500).
  static PixelBuffer ReplayFrame(int phase, const char* name = nullptr) {
    frameclock.currenttime = frameclock.currenttime / 2000 * 2000 + phase;
    TEngine::RenderReplay(1);
    return name ? Shot(name) : GrabPixmap(0, 0, 800, 600);
  }
  // Pixels of the frame that differ from the other frame.
  static int Differ(const PixelBuffer& a, const PixelBuffer& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((a->ReadPixel(x, y) & 0xFFFFFFu) != (b->ReadPixel(x, y) & 0xFFFFFFu)) ++n;
    return n;
  }
};

TEST_F(ReplayScreenshot, AnInstantReplayOfTheLastStretchOfPlay) {
  KickOff();
  Frames(900);
  ASSERT_EQ(matchglobals.enginemode, kModeMatch);
  const PixelBuffer live = Shot("instant_replay_0_match.png");
  Press(options.controlReplay[0]);
  Frames(1);
  ASSERT_EQ(matchglobals.enginemode, kModeReplay);
  // The recording window: the last 8 s of play, 320 steps.
  EXPECT_EQ(matchglobals.replaylast - matchglobals.replayfirst, 320);
  EXPECT_EQ(matchglobals.replaylast, matchglobals.matchframe);
  Frames(40);
  const PixelBuffer start = ReplayFrame(500, "instant_replay_1_start.png");
  // "REPLAY" blinks in the top right corner.
  EXPECT_GT(Differ(start, ReplayFrame(1500), 600, 0, 800, 60), 200);
  Key(options.controlRight[0], true);
  Frames(30);
  Key(options.controlRight[0], false);
  const PixelBuffer later = ReplayFrame(500, "instant_replay_2_fast_forward.png");
  // The ball has moved on in the recording, and the camera with it.
  EXPECT_GT(Differ(start, later, 0, 0, 800, 600), 10000);
  Press(options.controlPause[0]);
  Frames(1);
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  Shot("instant_replay_3_back_to_the_match.png");
  EXPECT_GT(Differ(live, later, 0, 0, 800, 600), 0);
}

// At the end of a replay its hint lies whole on the screen and clear of the controls panel, in
// every language: kept as instant_replay_end_<language>.png.
TEST_F(ReplayScreenshot, TheEndOfAReplaysHintKeepsClearOfTheControls) {
  KickOff();
  Frames(300);
  Press(options.controlReplay[0]);
  Frames(1);
  ASSERT_EQ(matchglobals.enginemode, kModeReplay);
  matchglobals.showreplaycontrols = 1;
  for (const char* code : {"en", "es", "de"}) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    const String hint = TEngine::ReplayEndHint();
    float x = 0, scale = 0;
    ReplayEndHintPlace(hint, x, scale);
    const float half = float(matchfonts.bmfntMatchM->GetTxtWidth(hint)) * scale / 2;
    EXPECT_GE(x - half, 0) << code;
    EXPECT_LE(x + half, float(ReplayControlsX())) << code << ": over the controls panel";
    EXPECT_GE(scale, 0.3f) << code << ": too small to read";
    matchglobals.replaycursor = matchglobals.replaylast;
    ReplayFrame(1500, (std::string("instant_replay_end_") + code + ".png").c_str());
  }
  TLocale::SetCurrentLanguage(u"en");
}

TEST_F(ReplayScreenshot, TheFullTimeWhistleAndTheStatisticsPanel) {
  auto fixture = KickOff();
  Frames(100);
  fixture->score1 = 2;
  fixture->score2 = 1;
  matchglobals.statshots = {7, 4};
  matchglobals.statontarget = {4, 2};
  matchglobals.statcorners = {5, 3};
  matchglobals.statfreekicks = {6, 9};
  matchglobals.statpossession = {55, 45};
  matchglobals.matchperiod = 2;
  matchglobals.matchminute = 90;
  matchglobals.minutetime = 0;
  balllist.active->x = balllist.active->y = 0;
  balllist.active->lastkickmatchstate = kStateInPlay;
  matchglobals.matchstate = kStateInPlay;
  Frames(1);
  ASSERT_EQ(matchglobals.matchstate, kStateMatchOver);
  EXPECT_EQ(matchglobals.matchperiod, 3);
  EXPECT_EQ(fixture->resulttype, 1);
  Frames(15);
  EXPECT_EQ(TScreenMessage::Count(), 1);
  Shot("full_time_0_whistle.png");
  // Once the banner has gone the sides' statistics come up.
  Frames(120);
  const PixelBuffer panel = Shot("full_time_1_statistics.png");
  EXPECT_EQ(matchglobals.matchstate, kStateMatchOver);
  // Kick to continue ends the match (no user: no page of his own).
  Press(options.controlKick[0]);
  Frames(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(matchglobals.enginemode, kModeStopped);
  EXPECT_EQ(fixture->result, -1);
}

}  // namespace
