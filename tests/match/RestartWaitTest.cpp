// A restart of the other side never waits on the user's footballer: left standing by the ball at
// their goal kick, or pushing towards it on the keys, he is walked back out of the way and the
// kick is taken, as it is when he stands well clear. Played frame by frame through the
// engine's loop with the keys going through the input path. And the user's own restarts are
// aimed with the arrow keys held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineTestSupport.h"
#include "core/Geometry.h"
#include "match/Ball.h"
#include "match/Pitch.h"
#include "match/player/Player.h"

using namespace kv;

namespace {

class RestartWait : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(false));
    fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    const char* sheet = "EngineMedia/Match/Player/Player.png";
    const char* keeper = "EngineMedia/Match/Player/Keeper.png";
    // The user plays in slot 5 of the home side.
    auto home = TTeam::CreateTeamSimple(
        {.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60, .controller = 1,
         .kit = SheetKit("D01010", "FFFFFF", "000000", sheet),
         .keeperkit = SheetKit("20B040", "101010", "101010", keeper), .tacticid = 1,
         .tamsenslot = 5, .fixture = fixture});
    auto away = TTeam::CreateTeamSimple(
        {.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
         .kit = SheetKit("1030C0", "F0D020", "FFFFFF", sheet),
         .keeperkit = SheetKit("F08000", "101010", "101010", keeper), .tacticid = 4,
         .paintpart = 2, .fixture = fixture});
    TEngine::PrepareMatch(KickOffSetup(fixture, home, away, nullptr));
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchperiod = 1;
    matchglobals.matchminute = 22;
    TPlayer::ResetAnimationsAll();
    TEngine::BeginLoop();
  }

  std::shared_ptr<TFixture> fixture;
};

}  // namespace

TEST_F(RestartWait, TheOtherSidesGoalKickIsTakenWhereverTheUserStands) {
  struct Case {
    const char* what;
    float yards;  // from the ball, up the pitch
    bool pushing;  // the key that runs him at the ball held down throughout
    bool moved;    // he must be walked back before the kick
  };
  const Case cases[] = {
      {"left standing five yards from the ball", 5, false, true},
      {"running at the ball on the keys", 6, true, true},
      {"well clear", 12, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetInput();
    matchglobals.matchstate = kStateInPlay;
    // Out over the goal line the away side defends (it attacks +y in the first half).
    TBall::CreateBall(40, -pitchglobals.goalline - 10, 0);
    TEngine::SetUpSetPiece(kStateGoalKick, 2, 0, 0);
    ASSERT_EQ(matchglobals.matchstate, kStateGoalKick);
    TEngine::ForcePositionResetAll();
    const float sx = float(balllist.active->setpiecex), sy = float(balllist.active->setpiecey);
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    ASSERT_TRUE(me);
    me->x = me->oldx = sx;
    me->y = me->oldy = sy + TPitch::YardsToPixels(c.yards);
    me->xvel = me->yvel = 0;
    // Up the screen is towards the ball.
    if (c.pushing) Key(options.controlUp[0], true);
    int frames = 0;
    float nearest = 1e9f;
    while (matchglobals.matchstate == kStateGoalKick && frames < 3000) {
      AdvanceClock(options.matchspeed);
      TEngine::StepFrame();
      ++frames;
      if (matchglobals.matchstate == kStateGoalKick)
        nearest = std::min(nearest, GetDistance(me->x, me->y, sx, sy));
    }
    if (c.pushing) Key(options.controlUp[0], false);
    // Taken within a minute of the clock (a wait for ever before).
    EXPECT_NE(matchglobals.matchstate, kStateGoalKick) << frames << " frames, nearest " << nearest;
    EXPECT_LT(frames * options.matchspeed, 60000);
    if (c.moved) {
      EXPECT_GE(GetDistance(me->x, me->y, sx, sy), TPitch::YardsToPixels(8));
    }
  }
}

// The user's own restart is aimed with the arrow keys held through the input path, frame by frame
// through the engine's loop: a free kick, a corner and a throw-in each turn two degrees a step
// while the key is held (the aim used to stay put whatever was held) and stop when it is let go.
TEST_F(RestartWait, TheUsersOwnRestartIsAimedWithTheHeldArrowKeys) {
  struct Case {
    const char* what;
    int state;
    float bx, by;  // where the ball went dead
  };
  const Case cases[] = {
      {"free kick", kStateFreeKick, 100, 40},
      {"corner", kStateCorner, 100, float(-pitchglobals.goalline - 10)},
      {"throw-in", kStateThrowIn, float(pitchglobals.sideline + 10), 40},
  };
  auto turned = [](float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetInput();
    matchglobals.matchstate = kStateInPlay;
    TBall::CreateBall(c.bx, c.by, 0);
    TEngine::SetUpSetPiece(c.state, 1, int(c.bx), int(c.by));
    ASSERT_EQ(matchglobals.matchstate, c.state);
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    ASSERT_TRUE(me && me->joy);
    balllist.active->setpiecetaker = me;
    auto steps = [](int n) {
      for (int i = 0; i < n; ++i) {
        AdvanceClock(options.matchspeed);
        TEngine::StepFrame();
      }
    };
    steps(10);
    const float before = me->joy->direction;
    Key(options.controlLeft[0], true);
    steps(10);
    Key(options.controlLeft[0], false);
    ASSERT_EQ(matchglobals.matchstate, c.state) << "still waiting for his kick";
    const float held = me->joy->direction;
    EXPECT_NEAR(turned(held, before), 20.0f, 2.0f);
    steps(10);
    EXPECT_FLOAT_EQ(me->joy->direction, held) << "let go, the aim stays";
  }
}
