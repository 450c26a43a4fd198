// The match engine's loop, camera, scoreboard, radar colours, weather, bench, pause, the user's
// controller, the crowd's volumes and the end of a match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "EngineTestSupport.h"
#include "FieldWalk.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Trig.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Joy.h"
#include "match/MatchRun.h"
#include "ui/MatchFont.h"
#include "match/ScreenMatchPaused.h"
#include "ui/ScreenMessage.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "ui/Label.h"
#include "platform/Window.h"

using namespace kv;

namespace {

class Engine : public kvtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartEngine(false)); }
  // One frame of the loop after ms milliseconds on the clock.
  static void Frame(int ms) {
    AdvanceClock(ms);
    TEngine::StepFrame();
  }
};

// ---- The loop --------------------------------------------------------------------------------

TEST_F(Engine, StepsPerFrameAtEachSpeedAndInSlowMotionCarryTheRemainder) {
  struct Case {
    int speed, mode, slow;
    std::vector<int> frames;  // ms of each frame
    int steps, remainder;     // steps of the match (frames counted) and the accumulator left
  } cases[] = {
      {24, kModeMatch, 0, {60}, 2, 12},
      {30, kModeMatch, 0, {60}, 2, 0},
      {36, kModeMatch, 0, {60}, 1, 24},
      {36, kModeMatch, 0, {60, 20}, 2, 8},  // the 24 ms kept make the next step
      // A slow replay step is three match steps long: nothing runs on 60 ms, 72 is owed at 80.
      {24, kModeReplay, 1, {60}, 0, 60},
      {24, kModeReplay, 1, {60, 20}, 1, 8},
      {24, kModeReplay, 0, {60}, 2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " ms, mode " << c.mode << ", slow " << c.slow
                                    << ", frames " << c.frames.size());
    options.matchspeed = c.speed;
    matchglobals.enginemode = c.mode;
    matchglobals.slowmotion = c.slow;
    matchglobals.matchframe = 0;
    frameclock.accumulator = 0;
    SetClock(0);
    // Frames here are shorter than the 60 Hz pacing: it must not add waits of its own.
    FrameLimiter().Reset();
    TEngine::BeginLoop();
    int replaysteps = 0, before = frameclock.accumulator;
    for (int ms : c.frames) {
      Frame(ms);
      replaysteps += (before + ms - frameclock.accumulator) / (c.slow ? c.speed * 3 : c.speed);
      before = frameclock.accumulator;
    }
    EXPECT_EQ(c.mode == kModeMatch ? matchglobals.matchframe : replaysteps, c.steps);
    EXPECT_EQ(frameclock.accumulator, c.remainder);
  }
}

// ---- The camera ------------------------------------------------------------------------------

TEST_F(Engine, CameraStaysWithinTheScrollLimitsAndCentresANarrowPitch) {
  TBallRef ball = TBall::CreateBall(0, 0, 0);
  TBall::SetActive(ball);
  matchglobals.matchstate = kStateInPlay;
  options.playercam = 0;
  const float sx = float(pitchglobals.sideline) + TPitch::YardsToPixels(float(enginetunables.limitscrollx));
  const float sy1 = float(pitchglobals.goalline) + TPitch::YardsToPixels(float(enginetunables.limitscrolly1));
  const float sy2 = float(pitchglobals.goalline) + TPitch::YardsToPixels(float(enginetunables.limitscrolly2));
  ASSERT_GT(enginetunables.limitscrollx, 0);
  struct Case {
    float zoom, bx, by, wantx, wanty;
  } cases[] = {
      // Far beyond the +x touch line and the +y goal line, and beyond the other two.
      {1, 5000, 5000, sx - 800, sy2 - 600},
      {1, -5000, -5000, -sx, -sy1},
      {2, 5000, -5000, 2 * sx - 800, -2 * sy1},
      // At 0.5 the pitch is narrower than the screen: the view is centred across it.
      {0.5f, 5000, 5000, -400, 0.5f * sy2 - 600},
      // At 0.3 it is shorter than the screen too.
      {0.3f, 5000, 5000, -400, -300},
      // The centre spot in the middle of the screen.
      {1, 0, 0, -400, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom * 1000 + c.bx);
    matchglobals.viewzoom = c.zoom;
    ball->x = c.bx;
    ball->y = c.by;
    TEngine::UpdateOffset(1.0f);
    EXPECT_FLOAT_EQ(matchglobals.viewx, c.wantx);
    EXPECT_FLOAT_EQ(matchglobals.viewy, c.wanty);
  }
  // Easing: a tenth of the way per step, the old view kept for drawing between the two.
  matchglobals.viewzoom = 1;
  matchglobals.viewx = matchglobals.viewy = -400;
  ball->x = 100;
  ball->y = 0;
  TEngine::UpdateOffset(0.1f);
  EXPECT_FLOAT_EQ(matchglobals.oldviewx, -400);
  EXPECT_FLOAT_EQ(matchglobals.viewx, -400 + 100 * 0.1f);
}

TEST_F(Engine, AHighBallAndItsShadowBothStayInThePicture) {
  matchglobals.enginemode = kModeMatch;
  TBallRef ball = TBall::CreateBall(0, 0, 0);
  TBall::SetActive(ball);
  matchglobals.matchstate = kStateInPlay;
  options.playercam = 0;
  struct Case {
    float zoom, y, z;
  } cases[] = {{1.5f, 100, 250}, {1.75f, -200, 150}, {1, 0, 280}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom * 1000 + c.z);
    matchglobals.viewzoom = c.zoom;
    ball->x = 0;
    ball->y = c.y;
    ball->z = c.z;
    TEngine::UpdateOffset(1.0f);
    // Where the drawing puts the ball (its height up the screen) and its shadow.
    const float drawn = c.zoom * (c.y - c.z) - matchglobals.viewy, shadow = c.zoom * c.y - matchglobals.viewy;
    EXPECT_GE(drawn, 0);
    EXPECT_LE(shadow, float(session.screenheight));
  }
}

TEST_F(Engine, ZoomKeysStepByAQuarterWithinTheirLimitsAndAreKept) {
  matchglobals.enginemode = kModeMatch;
  matchglobals.matchstate = kStateInPlay;
  matchglobals.viewzoom = 1.25f;
  const float out[] = {1.0f, 0.75f, 0.75f};
  for (float want : out) {
    Press(120);  // F9
    TEngine::CheckInput();
    EXPECT_FLOAT_EQ(matchglobals.viewzoom, want);
    EXPECT_FLOAT_EQ(options.matchscale, want);
  }
  for (int i = 0; i < 6; ++i) {
    Press(121);  // F10
    TEngine::CheckInput();
  }
  EXPECT_FLOAT_EQ(matchglobals.viewzoom, 2.0f);
  EXPECT_FLOAT_EQ(options.matchscale, 2.0f);
}

// ---- Set-up: the cup box, radar colours, weather, bench --------------------------------------

TEST_F(Engine, TheCupBoxShowsTheLegOrTheAggregate) {
  auto cup = TCompetition::New();
  cup->id = 50;
  cup->comptype = 1;
  auto league = TCompetition::New();
  league->id = 51;
  auto first = TFixture::CreateFixture(10, 4, 1, 1, 1, 8, 7, 0, 50);
  first->score1 = 3;  // the first leg: today's away side won 3-1 at home
  first->score2 = 1;
  cup->lfixturelist->AddLast(first);
  struct Case {
    int compid, leg;
    const char* text;  // "" hidden
  } cases[] = {
      {51, 0, ""},
      {50, 0, "Cup"},
      {50, 1, "Leg 1"},
      {50, 2, "Agg 1 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = TFixture::CreateFixture(20, c.leg == 2 ? 5 : 3, 1, 1, c.leg, 7, 8, 0, c.compid);
    TEngine::PrepareMatch(KickOffSetup(f, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
    EXPECT_EQ(enginemedia.agglabel->hidden, c.text[0] ? 0 : 1);
    if (c.text[0]) {
      EXPECT_EQ(ToUtf8(enginemedia.agglabel->txt), c.text);
    }
  }
  // During the second leg the box keeps the running aggregate and the scores their first legs.
  matchglobals.matchfixture->score1 = 2;
  TEngine::DrawScores();
  EXPECT_EQ(ToUtf8(enginemedia.agglabel->txt), "Agg 3 - 3");
  EXPECT_EQ(ToUtf8(enginemedia.scorelabels[0]->txt), "(1) 2");
  EXPECT_EQ(ToUtf8(enginemedia.scorelabels[2]->txt), "(3) 0");
  EXPECT_EQ(ToUtf8(enginemedia.scorelabels[1]->txt), "S1");
  EXPECT_EQ(ToUtf8(enginemedia.scorelabels[1]->colour), "FF0000");
}

TEST_F(Engine, RadarColoursFallBackInOrderWhileTheSidesLookAlike) {
  struct Case {
    const char16_t *h1, *h4, *a1, *a7;
    const char *home, *away;
  } cases[] = {
      {u"FF0000", u"00FF00", u"0000FF", u"FFFF00", "FF0000", "0000FF"},
      {u"FF0000", u"00FF00", u"FF0000", u"FFFF00", "00FF00", "FF0000"},
      {u"FF0000", u"FF0000", u"FF0000", u"FFFF00", "FF0000", "FFFF00"},
      {u"FF0000", u"FF0000", u"FF0000", u"FF0000", "FF0000", "555555"},
      {u"555555", u"555555", u"555555", u"555555", "FFFFFF", "555555"},
  };
  for (const Case& c : cases) {
    matchglobals.matchhometeam = Side(1, c.h1, c.h4);
    matchglobals.matchawayteam = Side(2, c.a1, u"", c.a7);
    TEngine::SetUpRadarColours();
    EXPECT_EQ(ToUtf8(matchglobals.radarcolourhome), c.home);
    EXPECT_EQ(ToUtf8(matchglobals.radarcolouraway), c.away);
  }
}

TEST_F(Engine, WeatherChanceFollowsTheClimateAndTheSeason) {
  auto nation = TNation::New();
  nation->id = 3;
  auto club = TClub::New();
  club->id = 1;
  club->nationid = 3;
  TMatchSetup setup = KickOffSetup(nullptr, Side(1, u"FF0000"), nullptr, nullptr);
  auto chance = [&setup] {
    auto log = OpenMemoryLog();
    TEngine::SetUpWeatherConditions(setup);
    const std::string text(log->Data().begin(), log->Data().end());
    CloseLog();
    const size_t at = text.find("weatherchance=");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 14);
  };
  struct Case {
    int climate, week, chance;
  } cases[] = {
      {0, 20, 4}, {0, 3, 8},  {0, 50, 8}, {0, 33, 2},  {1, 20, 4}, {1, 33, 1},
      {2, 20, 8}, {2, 1, 10}, {2, 33, 4}, {3, 20, 0},  {3, 33, 10}, {7, 33, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.climate * 100 + c.week);
    nation->climate = c.climate;
    setup.fixture = TFixture::CreateFixture((c.week - 1) * 7 + 1, 1, 1, 1, 0, 1, 2, 0, 0);
    EXPECT_EQ(chance(), c.chance);
  }
  // A set-up that names the place (a drill at the user's club) takes its climate, not the home
  // ground's.
  auto elsewhere = TNation::New();
  elsewhere->id = 4;
  elsewhere->climate = 2;
  nation->climate = 3;
  setup.fixture = TFixture::CreateFixture(19 * 7 + 1, 1, 1, 1, 0, 1, 2, 0, 0);
  EXPECT_EQ(chance(), 0);
  setup.weathernation = 4;
  EXPECT_EQ(chance(), 8);
  setup.weathernation = TMatchSetup::kWeatherAtHomeGround;
  // The draws with a seeded generator: snow from the start in week 33 of climate 1, and
  // climate 0's coin for snow or rain before its one-in-two chance.
  nation->climate = 1;
  setup.fixture = TFixture::CreateFixture(32 * 7 + 1, 1, 1, 1, 0, 1, 2, 0, 0);
  SeedRandom(7);
  const int finish = RandomInt(30, 200);
  SeedRandom(7);
  TEngine::SetUpWeatherConditions(setup);
  EXPECT_EQ(weatherglobals.weatherstart, -10);
  EXPECT_EQ(weatherglobals.weatherfinish, finish);
  EXPECT_EQ(weatherglobals.weathertype, 1);
  nation->climate = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed * 104729);
    const int type = RandomInt(1, 2) == 2 ? 1 : 0;
    const bool falls = RandomInt(1, 2) == 1;
    const int start = falls ? RandomInt(-30, 90) : 250;
    const int end = falls ? RandomInt(30, 200) : 0;
    // The minutes as the weather keeps them (it mends an end before the start).
    TWeather::SetWeatherTimes(start, end, type);
    const int keptstart = weatherglobals.weatherstart, keptend = weatherglobals.weatherfinish;
    SeedRandom(seed * 104729);
    TEngine::SetUpWeatherConditions(setup);
    EXPECT_EQ(weatherglobals.weathertype, type);
    EXPECT_EQ(weatherglobals.weatherstart, keptstart);
    EXPECT_EQ(weatherglobals.weatherfinish, keptend);
  }
}

TEST_F(Engine, AUserOnTheBenchComesOnBetween55And65OrOnceInFiveFrom10) {
  std::set<int> minutes;
  for (int seed = 1; seed <= 200; ++seed) {
    currentprofile->selectedformatch = kSelectedSubstitute;
    SeedRandom(seed * 104729);  // seeds far apart: neighbours give alike first draws
    TEngine::PrepareMatch(KickOffSetup(nullptr, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
    ASSERT_GE(matchglobals.subonminute, 10);
    ASSERT_LE(matchglobals.subonminute, 65);
    minutes.insert(matchglobals.subonminute);
  }
  // Both draws happen: early minutes only come from the one-in-five draw.
  EXPECT_LT(*minutes.begin(), 40);
  EXPECT_EQ(*minutes.rbegin(), 65);
  EXPECT_TRUE(minutes.count(55));
  currentprofile->selectedformatch = kSelectedFirstTeam;
  TEngine::PrepareMatch(KickOffSetup(nullptr, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
  EXPECT_EQ(matchglobals.subonminute, -1);
}

// ---- Pause -------------------------------------------------------------------------------------

TEST_F(Engine, PauseIgnoresASecondToggleWithin100msAndTheClockSkipsThePause) {
  matchglobals.enginemode = kModeMatch;
  SetClock(1000);
  frameclock.currenttime = 1000;
  TEngine::PauseEngine();
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
  EXPECT_EQ(matchglobals.pausetime, 1000);
  SetClock(1050);
  frameclock.currenttime = 1050;
  TEngine::PauseEngine();
  EXPECT_EQ(matchglobals.enginemode, kModePaused);  // too soon: ignored
  SetClock(4000);
  frameclock.currenttime = 4000;
  TEngine::PauseEngine();
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  // The three paused seconds do not count: the common clock goes on from the pause.
  EXPECT_EQ(frameclock.starttime, 3000);
  EXPECT_EQ(frameclock.currenttime, 1000);
  EXPECT_EQ(frameclock.lasttime, 1000);
}

// The pause screen runs in place of the match, and the Pause binding brings the match back.
TEST_F(Engine, ThePausedMatchRunsThePauseScreenUntilPauseIsPressedAgain) {
  TScreen_MatchPaused::CreateScreen();
  matchglobals.enginemode = kModeMatch;
  matchglobals.matchstate = kStateInPlay;
  SetClock(1000);
  FrameLimiter().Reset();
  TEngine::BeginLoop();
  Press(options.controlPause[0]);
  Frame(30);
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
  const int frames = matchglobals.matchframe;
  Frame(30);
  Frame(300);
  EXPECT_EQ(matchglobals.matchframe, frames);  // no match steps while paused
  Press(options.controlPause[0]);
  Frame(30);
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  Frame(30);
  EXPECT_GT(matchglobals.matchframe, frames);
}

TEST_F(Engine, KickToContinueAndMessagesTakeTheKickFirst) {
  matchglobals.enginemode = kModeMatch;
  matchglobals.matchstate = kStateTunnel;
  TEngine::CheckInput();
  EXPECT_EQ(matchglobals.kicktocontinue, 1);
  // A message on screen: the kick only dismisses it.
  TScreenMessage::Create(0, 0, u"HALF TIME", 1750, matchfonts.bmfntMatchL, nullptr, 1, u"FFFFFF");
  Press(options.controlKick[0]);
  TEngine::CheckInput();
  EXPECT_EQ(TScreenMessage::Count(), 0);
  EXPECT_EQ(matchglobals.matchstate, kStateTunnel);
  // Then the kick starts the kick-off.
  Press(options.controlKick[0]);
  TEngine::CheckInput();
  EXPECT_EQ(matchglobals.matchstate, kStateCentre);
  matchglobals.matchstate = kStateInPlay;
  TEngine::CheckInput();
  EXPECT_EQ(matchglobals.kicktocontinue, 0);
}

// ---- The user's controller -------------------------------------------------------------------

// The computer's stick is aimed at a spot and pushed along its direction; both are measured only
// when read, and read as GetAngle and the sine and cosine of it would have given them at the
// time, bit for bit: a later aim, a new force or a set direction does not reach axes already
// pushed, Clear lets go of them, and the user's controller goes on from them.
TEST(Joy, AnAimedStickReadsAsItWasMeasured) {
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  struct Aim {
    float x, y, tx, ty;
  } aims[] = {{0, 0, 10, 0},         {3, 4, 3, 4},           {12.5f, -3.25f, -70, 400},
              {-0.0f, 0, 0, -0.0f},  {0, 0, -1e-45f, 1e-45f}, {0, 0, 3e38f, -3e38f},
              {1, 1, 1e30f, 1 + 1e-7f}, {0, 0, NAN, 1},       {5, 5, -5, 5},
              {100, 100, 100 + 41.23f, 100 + 35.77f}};
  for (const Aim& a : aims) {
    const float angle = GetAngle(a.x, a.y, a.tx, a.ty);
    TJoy joy;
    joy.force = 0.75f;
    joy.direction.Aim(a.x, a.y, a.tx, a.ty);
    EXPECT_EQ(joy.direction.Whole(), FloatToInt(angle)) << a.tx << "," << a.ty;
    const TWholeAngle later = joy.direction.WholeWhenRead();
    joy.PushAlongDirection();
    joy.direction = 33;
    joy.force = 0.25f;
    EXPECT_TRUE(same(joy.AxisX(), float(CosDeg(angle)) * 0.75f)) << a.tx << "," << a.ty;
    EXPECT_TRUE(same(joy.AxisY(), float(SinDeg(angle)) * 0.75f)) << a.tx << "," << a.ty;
    EXPECT_EQ(int(later), FloatToInt(angle));
    EXPECT_EQ(int(joy.direction.WholeWhenRead()), 33);
    joy.direction.Aim(a.x, a.y, a.tx, a.ty);
    EXPECT_TRUE(same(joy.direction, angle)) << a.tx << "," << a.ty;
    EXPECT_EQ(joy.direction.Whole(), FloatToInt(angle));
  }

  TJoy joy;
  joy.force = 1;
  joy.direction.Aim(0, 0, 0, 1);
  joy.PushAlongDirection();
  joy.Clear();
  EXPECT_EQ(joy.AxisX(), 0);
  EXPECT_EQ(joy.AxisY(), 0);
  EXPECT_FLOAT_EQ(joy.direction, 90) << "the facing stays";
  // Pushed toward +x at full force, then left to the user with no key held: the stick relaxes.
  joy.direction.Aim(0, 0, 1, 0);
  joy.force = 1;
  joy.PushAlongDirection();
  joy.Update(0, 0, 0);
  EXPECT_FLOAT_EQ(joy.AxisX(), 0.9f);
  EXPECT_FLOAT_EQ(joy.force, 0.9f);
}

TEST_F(Engine, HoldingRightRampsTheStickAndTheFacingFollowsOnTheThirdStep) {
  TJoy joy;
  joy.direction = 180;
  joy.kickenabled = 1;
  Key(options.controlRight[0], true);
  const float ramp[] = {0.09f, 0.171f, 0.2439f};
  for (int i = 0; i < 3; ++i) {
    joy.Update(0, 0, 0);
    EXPECT_NEAR(joy.AxisX(), ramp[i], 1e-5f);
    if (i < 2) {  // still below the 0.2 deflection
      EXPECT_FLOAT_EQ(joy.direction, 180);
    }
  }
  EXPECT_LT(joy.direction.Value(), 180);  // turning towards 0 by the turning circle's share
  EXPECT_GT(joy.force, 0.2f);
  Key(options.controlRight[0], false);
  const float held = joy.AxisX();
  joy.Update(0, 0, 0);
  EXPECT_NEAR(joy.AxisX(), held * 0.9f, 1e-6f);
  EXPECT_EQ(matchglobals.keyboardsteer, 1);
  EXPECT_GE(joy.direction.Value(), 0);
  EXPECT_LT(joy.direction.Value(), 360);
}

TEST_F(Engine, AStickPushedLeftTakesTheSteeringBackFromTheKeys) {
  TInputEvent e;
  e.kind = TInputEvent::JoyConnect;
  ApplyInputEvent(e);
  session.joystickcount = 1;
  options.j_Control = 1;
  options.controlLeft[1] = -1;  // the stick steers
  TJoy joy;
  matchglobals.keyboardsteer = 1;
  e.kind = TInputEvent::JoyAxes;
  e.fx = -0.6f;
  e.fy = 0;
  ApplyInputEvent(e);
  joy.Update(0, 0, 0);
  EXPECT_EQ(matchglobals.keyboardsteer, 0);
  joy.Update(0, 0, 0);
  EXPECT_NEAR(joy.AxisX(), -0.6f * 0.9f, 1e-6f);
}

TEST_F(Engine, KicksWaitForTheButtonsToBeReleasedAndAimingTurnsByTwoDegrees) {
  TJoy joy;
  joy.kickenabled = 0;
  Key(options.controlKick[0], true);
  joy.Update(0, 0, 0);
  EXPECT_EQ(joy.kickenabled, 0);
  EXPECT_EQ(joy.kickbuttondown, 0);
  Key(options.controlKick[0], false);
  joy.Update(0, 0, 0);
  EXPECT_EQ(joy.kickenabled, 1);
  frameclock.currenttime = 500;
  Press(options.controlKick[0]);
  joy.Update(0, 0, 0);
  EXPECT_EQ(joy.kickbuttonhits, 500);
  EXPECT_EQ(joy.activebutton, 1);
  // Aiming a set piece with joystick buttons: the lower threshold, two degrees a step.
  TInputEvent e;
  e.kind = TInputEvent::JoyConnect;
  ApplyInputEvent(e);
  session.joystickcount = 1;
  options.j_Control = 1;
  options.controlLeft[1] = 4;
  e.kind = TInputEvent::JoyDown;
  e.code = 4;
  ApplyInputEvent(e);
  joy.direction = 90;
  joy.Update(0, 0, 1);
  EXPECT_FLOAT_EQ(joy.direction, 92);
  EXPECT_EQ(joy.AxisX(), 0);  // he stands while aiming
  joy.Update(0, 0, -1);
  EXPECT_FLOAT_EQ(joy.direction, 90);
}

// A set piece's aim turned by the arrow keys held as a player holds them: the sides by two
// degrees a step (the way each takes turning round with the side's direction), up and down by
// six towards straight up or down the screen, and nothing once the aim is within six; the axes
// stay at nought, so he stands while aiming, and a key let go stops the turn.
TEST_F(Engine, HeldArrowKeysTurnASetPiecesAim) {
  struct Case {
    const char* what;
    int key;
    int aimmode;
    float from, after5;
  };
  const Case cases[] = {
      // Shooting down the screen (+1) left turns to the screen's left (the angle grows), shooting
      // up (-1) the other way round; the aim wraps through nought.
      {"left, shooting down", options.controlLeft[0], 1, 90, 100},
      {"right, shooting down", options.controlRight[0], 1, 90, 80},
      {"left, shooting up", options.controlLeft[0], -1, 270, 260},
      {"right, shooting up, through nought", options.controlRight[0], -1, 350, 0},
      {"up from the right", options.controlUp[0], 1, 300, 276},
      {"up from the left", options.controlUp[0], 1, 240, 264},
      {"up when already up", options.controlUp[0], 1, 268, 268},
      {"down from the right", options.controlDown[0], 1, 60, 84},
      {"down from the left", options.controlDown[0], -1, 120, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJoy joy;
    joy.direction = c.from;
    matchglobals.keyboardsteer = 1;
    Key(c.key, true);
    for (int i = 0; i < 5; ++i) {
      joy.Update(0, 0, c.aimmode);
      EXPECT_EQ(joy.AxisX(), 0);
      EXPECT_EQ(joy.AxisY(), 0);
    }
    EXPECT_FLOAT_EQ(joy.direction, c.after5);
    Key(c.key, false);
    joy.Update(0, 0, c.aimmode);
    EXPECT_FLOAT_EQ(joy.direction, c.after5);
  }
  // Both ways at once cancel out.
  TJoy joy;
  joy.direction = 270;
  Key(options.controlLeft[0], true);
  Key(options.controlRight[0], true);
  joy.Update(0, 0, 1);
  EXPECT_FLOAT_EQ(joy.direction, 270);
}

// ---- Sounds ------------------------------------------------------------------------------------

TEST_F(Engine, CrowdVolumesSettleByTheSizeOfTheGround) {
  matchglobals.enginemode = kModeMatch;
  matchglobals.matchstate = kStateInPlay;
  options.soundfx = 100;
  TEngine::SetUpChannels();
  struct Case {
    int size;
    float chant;  // where the chants settle
  } cases[] = {{3, 0.5f}, {2, 0.15f}, {1, 0.05f}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    pitchglobals.stadiumsize = c.size;
    matchvolumes.matchfxvolume = matchvolumes.chantvolume = 0;
    for (int i = 0; i < 10; ++i) TEngine::UpdateSounds();
    if (c.size == 3) {
      EXPECT_FLOAT_EQ(matchvolumes.matchfxvolume, 0.5f);  // ten steps of 0.05
      EXPECT_FLOAT_EQ(matchvolumes.chantvolume, 0.5f);
    }
    for (int i = 0; i < 200; ++i) TEngine::UpdateSounds();
    if (c.size == 0) {  // (v + 0.05) x 0.75 = v
      EXPECT_NEAR(matchvolumes.matchfxvolume, 0.15f, 0.001f);
    }
    EXPECT_NEAR(matchvolumes.chantvolume, c.chant, 0.001f);
  }
  // A replay sinks both towards silence.
  pitchglobals.stadiumsize = 3;
  matchglobals.enginemode = kModeReplay;
  for (int i = 0; i < 20; ++i) TEngine::UpdateSounds();
  EXPECT_EQ(matchvolumes.chantvolume, 0);
  EXPECT_LT(matchvolumes.matchfxvolume, 0.06f);
}

// ---- The end -----------------------------------------------------------------------------------

struct TEndSeen {
  int calls = 0;
  bool released = false;
};
TEndSeen endseen;

void RecordEnd() {
  ++endseen.calls;
  endseen.released = !matchglobals.matchfixture && !matchglobals.matchhometeam && !matchglobals.matchawayteam && !matchglobals.goalscorer &&
                     matchglobals.enginemode == kModeStopped && matchglobals.matchstate == kStateTunnel && matchglobals.matchminute == 0 &&
                     balllist.list.empty() && !matchsounds.ambiencechannel && !matchsounds.chantchannel &&
                     matchglobals.statshots[0] == 0 && matchglobals.statpossession[1] == 0;
}

TEST_F(Engine, TheEndCallbackRunsOnceAndLastWithEverythingReleased) {
  endseen = TEndSeen();
  auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 0);
  TEngine::PrepareMatch(KickOffSetup(fixture, Side(1, u"FF0000"), Side(2, u"0000FF"), RecordEnd));
  TBall::CreateBall(0, 0, 0);
  matchglobals.statshots[0] = 4;
  matchglobals.statpossession[1] = 3;
  matchglobals.matchminute = 70;
  TEngine::SkipMatchTime();
  EXPECT_EQ(endseen.calls, 1);
  EXPECT_TRUE(endseen.released);
  EXPECT_EQ(fixture->result, -1);  // the caller's fixture, played in the engine
  TEngine::EndMatch();
  EXPECT_EQ(endseen.calls, 1);
  // The loop then stops after its frame.
  EXPECT_FALSE(TEngine::StepFrame());
}

// Closing the window in a match stops the loop there: the program goes on, the match is not
// ended, and the request is left for the caller's loop (which ends the program).
TEST_F(Engine, AWindowClosedInAMatchStopsTheLoopAndLeavesTheRequestToTheCaller) {
  endseen = TEndSeen();
  auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 0);
  TEngine::PrepareMatch(KickOffSetup(fixture, Side(1, u"FF0000"), Side(2, u"0000FF"), RecordEnd));
  TEngine::BeginLoop();
  Frame(20);
  ASSERT_NE(matchglobals.enginemode, kModeStopped);
  PostCloseRequest();
  EXPECT_FALSE(TEngine::StepFrame());
  EXPECT_EQ(TEngine::MatchLoop(), 1);
  EXPECT_EQ(PlayMatchOn(1000), 0);  // the drivers' play-on stops as well
  EXPECT_NE(matchglobals.enginemode, kModeStopped);
  EXPECT_EQ(endseen.calls, 0);
  EXPECT_TRUE(AppTerminate());  // still there for the caller, once
  EXPECT_FALSE(PeekCloseRequest());
  // Without the request the loop goes on.
  EXPECT_TRUE(TEngine::StepFrame());
  TEngine::EndMatch();
  EXPECT_EQ(endseen.calls, 1);
}

// A stored replay is outside input: a missing home side plays at the default ground, odd
// colours and grass numbers are mended, and the end callback still runs once.
TEST_F(Engine, AStoredReplayWithBadValuesIsSetUpSafelyAndEndsOnce) {
  endseen = TEndSeen();
  auto replay = std::make_shared<TReplay>();
  replay->teamid1 = 999;  // in no world
  replay->teamid2 = 998;
  replay->kit1cols.shirt1 = u"ZZZZZZ";
  replay->kit2cols.shorts = u"12";
  replay->pitchtype = 40;
  replay->mowtype = -3;
  replay->weathertype = 9;
  TPitch::SetStadiumSize(100, 0);
  const int small = pitchglobals.stadiumsize;
  TEngine::SetUpReplay(replay, RecordEnd);
  const int ground = pitchglobals.stadiumsize;
  EXPECT_EQ(endseen.calls, 1);
  EXPECT_EQ(pitchglobals.pitchtype, 2);
  EXPECT_EQ(pitchglobals.mowtype, 0);
  EXPECT_EQ(weatherglobals.weathertype, 1);
  TPitch::SetStadiumSize(60000, 0);
  EXPECT_EQ(ground, pitchglobals.stadiumsize);
  EXPECT_NE(ground, small);
  // No replay at all: straight back to the caller.
  TEngine::SetUpReplay(nullptr, RecordEnd);
  EXPECT_EQ(endseen.calls, 2);
  EXPECT_EQ(matchglobals.enginemode, kModeStopped);
}

TEST_F(Engine, MatchStateNames) {
  const char* names[] = {"Tunnel",  "In Play", "Centre",     "Throw-In",        "Free Kick",
                         "Corner",  "Goal Kick", "Penalty",  "Goal!",           "Shoot-Out",
                         "Shoot-Out Taken", "Match Over", "Error"};
  for (int s = 0; s <= 12; ++s) {
    matchglobals.matchstate = TMatchStateKind(s);
    EXPECT_EQ(ToUtf8(TEngine::GetStringMatchState()), names[s]);
  }
  matchglobals.matchstate = TMatchStateKind(-1);
  EXPECT_EQ(ToUtf8(TEngine::GetStringMatchState()), "Error");
}

}  // namespace

// ---- A match starts from its reset ------------------------------------------------------------

// A second leg whose first leg cannot be found (its competition is gone, or it is no second leg
// at all) plays from 0-0 on aggregate: the first-leg scores of the match before are not carried
// into its scoreboard or its end.
TEST_F(Engine, AMatchWithoutAFirstLegFoundCarriesNoFirstLegScoresOver) {
  auto cup = TCompetition::New();
  cup->id = 50;
  cup->comptype = 1;
  auto first = TFixture::CreateFixture(10, 4, 1, 1, 1, 8, 7, 0, 50);
  first->score1 = 3;
  first->score2 = 1;
  cup->lfixturelist->AddLast(first);
  struct Case {
    const char* what;
    int matchtype, leg, compid;
  } cases[] = {
      {"a second leg of a competition no longer there", 5, 2, 99},
      {"a league match", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The match before: a second leg whose first leg was won 3-1 by today's away side.
    TEngine::PrepareMatch(KickOffSetup(TFixture::CreateFixture(20, 5, 1, 1, 2, 7, 8, 0, 50),
                                        Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
    ASSERT_EQ(matchglobals.firstleghome, 1);
    ASSERT_EQ(matchglobals.firstlegaway, 3);
    TEngine::EndMatch();
    auto f = TFixture::CreateFixture(30, c.matchtype, 1, 1, c.leg, 7, 8, 0, c.compid);
    TEngine::PrepareMatch(KickOffSetup(f, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
    EXPECT_EQ(matchglobals.firstleghome, 0);
    EXPECT_EQ(matchglobals.firstlegaway, 0);
    if (c.matchtype == 5) {
      // 0-0 at full time, level on aggregate and on away goals: it goes on to extra time,
      // decided by nothing yet.
      f->score1 = f->score2 = 0;
      matchglobals.matchperiod = 3;
      const int undecided = f->resulttype;
      EXPECT_EQ(TEngine::MatchOver(), 0);
      EXPECT_EQ(f->resulttype, undecided);
    }
    TEngine::EndMatch();
  }
}

// Whatever any one field of the match state was left holding, the next match is set up the
// same: the set-up starts from the state's one reset. What belongs to the player's session
// rather than to a match carries over: where the camera looked, how he last steered, whether
// he hid the replay's key hints, the scoreboard's fade and the frame counter.
TEST_F(Engine, AMatchIsSetUpTheSameWhateverOneFieldOfTheLastMatchLeft) {
  const auto fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 0);
  const auto home = Side(1, u"FF0000"), away = Side(2, u"0000FF");
  currentprofile->selectedformatch = kSelectedSubstitute;  // the set-up draws his minute on
  auto prepare = [&] {
    SeedRandom(11);
    TEngine::PrepareMatch(KickOffSetup(fixture, home, away, nullptr));
    TMatchState s = matchglobals;
    // A fresh recording each time, and the heap's size at the start.
    s.matchstateframes = nullptr;
    s.memalloced = 0;
    return s;
  };
  auto carried = [](TMatchState& to, const TMatchState& from) {
    to.viewx = from.viewx;
    to.viewy = from.viewy;
    to.oldviewx = from.oldviewx;
    to.oldviewy = from.oldviewy;
    to.oldviewzoom = from.oldviewzoom;
    to.keyboardsteer = from.keyboardsteer;
    to.showreplaycontrols = from.showreplaycontrols;
    to.statsalpha = from.statsalpha;
    to.fps = from.fps;
    to.fpsframes = from.fpsframes;
    to.fpstime = from.fpstime;
  };
  // The first set-up of the run loads the match media, which takes draws of its own.
  prepare();
  matchglobals.Reset();
  const TMatchState fresh = prepare();
  std::string leaked;
  for (size_t i = 0; i < kvtest::FieldCount<TMatchState>(); ++i) {
    matchglobals.Reset();
    kvtest::DirtyField(matchglobals, i);
    const TMatchState left = matchglobals;
    TMatchState s = prepare();
    TMatchState kept = s;
    carried(kept, left);
    EXPECT_TRUE(kept == s) << "field " << i << " is a session's and carries over";
    carried(s, fresh);
    if (!(s == fresh)) leaked += (leaked.empty() ? "" : ", ") + std::to_string(i);
    // What a dirtied field points at is not the engine's to release.
    matchglobals.Reset();
  }
  EXPECT_EQ(leaked, "") << "fields (counted from 0) of the last match that change the next";
}
