// Offside: the position flag each step, the flags frozen at a kick, the referee's call with its
// free kick, and the manager's warning to a user's player who lingers offside.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "ui/ScreenMessage.h"
#include "match/SpeechBubble.h"
#include "minigames/Training.h"
#include "ui/Locale.h"

using namespace kv;

namespace {

class Offside : public kvtest::PlayerTest {
 protected:
  // Home (id 10) attacks the goal at -y in the first half. Everyone stands deep in the home
  // half, out of the way; the away back line at -300 and the away keeper on his line.
  void SetUp() override {
    PlayerTest::SetUp();
    kvtest::MakeTwoSides(11, -1);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    balllist.active = TBall::CreateBall(0, 200, 0);
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->x = float(p->selectionno * 20);
      p->y = 400;
      p->goalside = 0;
    }
    for (int slot = 1; slot <= 10; ++slot) P(2, slot)->y = -300;
    P(2, 0)->y = float(-pitchglobals.goalline + 5);
    striker = P(1, 9);
  }
  void TearDown() override {
    TTraining::run.trainingtype = 0;
    TScreenMessage::ClearAll(1);
    if (TBossMessage::state.list) TBossMessage::state.list->Clear();
    PlayerTest::TearDown();
  }
  static TPlayer::Ptr P(int side, int slot) {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  TPlayer::Ptr striker;
};

TEST_F(Offside, APositionIsOffsideOnlyBeyondTheLastOutfieldDefenderInPlay) {
  struct Case {
    const char* what;
    float y;         // the striker's
    int state;
    int ball;        // 0 loose, 1 a team-mate's, 2 his own, 3 an opponent's
    int goalside;
    int offside;
  } cases[] = {
      {"level with the back line", -300, kStateInPlay, 0, 0, 0},
      {"a pixel beyond", -301, kStateInPlay, 0, 0, 0},
      {"three pixels beyond", -303, kStateInPlay, 0, 0, 1},
      {"beyond, at a free kick", -303, kStateFreeKick, 0, 0, 1},
      {"beyond, at a goal kick", -303, kStateGoalKick, 0, 0, 1},
      {"beyond, at a throw-in", -303, kStateThrowIn, 0, 0, 0},
      {"beyond, at a corner", -303, kStateCorner, 0, 0, 0},
      {"beyond, at a penalty", -303, kStatePenalty, 0, 0, 0},
      {"beyond, a team-mate on the ball", -303, kStateInPlay, 1, 0, 1},
      {"beyond, on the ball himself", -303, kStateInPlay, 2, 0, 0},
      {"beyond, an opponent on the ball", -303, kStateInPlay, 3, 0, 0},
      {"beyond but goal-side of the ball", -303, kStateInPlay, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchglobals.matchstate = TMatchStateKind(c.state);
    striker->y = c.y;
    striker->goalside = c.goalside;
    balllist.active->controlledby = c.ball == 1 ? P(1, 5) : c.ball == 2 ? striker : c.ball == 3 ? P(2, 5) : nullptr;
    striker->offside = 0;
    striker->UpdateOffside();
    EXPECT_EQ(striker->offside, c.offside);
  }
}

TEST_F(Offside, TheCentreLineTheKeeperADrillAndTheSentOffDoNotCount) {
  // Nobody defends: his own half and the centre line are still onside.
  for (int slot = 1; slot <= 10; ++slot) P(2, slot)->y = 300;
  for (float y : {100.0f, 0.0f}) {
    striker->y = y;
    striker->UpdateOffside();
    EXPECT_EQ(striker->offside, 0) << y;
  }
  striker->y = -1;
  striker->UpdateOffside();
  EXPECT_EQ(striker->offside, 1);
  // The keeper stands deeper still: he keeps nobody onside; an outfield man does, unless he has
  // been sent off.
  EXPECT_LT(P(2, 0)->y, striker->y);
  P(2, 4)->y = -50;
  striker->UpdateOffside();
  EXPECT_EQ(striker->offside, 0);
  P(2, 4)->matchstats->reds = 1;
  striker->UpdateOffside();
  EXPECT_EQ(striker->offside, 1);
  // A keeper is never offside himself, nor anyone in a drill.
  P(1, 0)->y = -10;
  P(1, 0)->UpdateOffside();
  EXPECT_EQ(P(1, 0)->offside, 0);
  TTraining::run.trainingtype = 3;
  striker->UpdateOffside();
  EXPECT_EQ(striker->offside, 0);
  // In the second half the home side attacks +y.
  TTraining::run.trainingtype = 0;
  matchglobals.matchperiod = 2;
  for (int slot = 1; slot <= 10; ++slot) P(2, slot)->y = -300;
  striker->y = 10;
  striker->UpdateOffside();
  EXPECT_EQ(striker->offside, 1);
}

TEST_F(Offside, AKickFreezesTheKickersSideAndTheCallGivesAFreeKickWhereHeStood) {
  frameclock.currenttime = 500;
  striker->x = 33.7f;
  striker->y = -320.6f;
  striker->UpdateOffside();
  ASSERT_EQ(striker->offside, 1);
  EXPECT_EQ(striker->offsidetime, 500);
  // The winger in the same spot plays the ball: he carries no flag from his own kick, the
  // opponents none at all.
  const TPlayer::Ptr winger = P(1, 7);
  winger->offside = 1;
  P(2, 5)->offsidewhenkicked = 1;
  balllist.active->lastkickedby = winger;
  TPlayer::UpdatePositionWhenKickedAll(10);
  EXPECT_EQ(striker->offsidewhenkicked, 1);
  EXPECT_EQ(winger->offsidewhenkicked, 0);
  EXPECT_EQ(P(2, 5)->offsidewhenkicked, 0);
  EXPECT_EQ(striker->posxwhenkicked, 33);
  EXPECT_EQ(striker->posywhenkicked, -320);
  // He runs on and touches it: offside, a free kick to the away side where he stood.
  striker->y = -500;
  EXPECT_EQ(winger->CheckOffside(), 0);
  EXPECT_EQ(striker->CheckOffside(), 1);
  EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
  EXPECT_EQ(balllist.active->teaminpossession, 20);
  EXPECT_EQ(balllist.active->x, 33);
  EXPECT_EQ(balllist.active->y, -320);
  EXPECT_EQ(matchglobals.statoffsides[0], 1);
  EXPECT_EQ(matchglobals.statoffsides[1], 0);
  EXPECT_EQ(TScreenMessage::Count(), 1);
  // A restart clears every flag.
  TPlayer::ResetOffsideAll();
  EXPECT_EQ(striker->offside + striker->offsidewhenkicked, 0);
  EXPECT_EQ(striker->CheckOffside(), 0);
}

TEST_F(Offside, TheManagerWarnsHisManOnceBetweenTwoAndAHalfAndThreeSeconds) {
  striker->tamsen = 1;
  frameclock.currenttime = 10000;
  striker->y = -320;
  striker->UpdateOffside();  // he enters the position
  const auto bubbles = [] { return TBossMessage::state.list ? TBossMessage::state.list->Count() : 0u; };
  for (int t : {12000, 12500}) {
    frameclock.currenttime = t;
    striker->UpdateOffside();
    EXPECT_EQ(bubbles(), 0u) << t;
  }
  frameclock.currenttime = 12501;
  striker->UpdateOffside();
  ASSERT_EQ(bubbles(), 1u);
  EXPECT_EQ(TBossMessage::state.list->First()->homeboss, 1);
  frameclock.currenttime = 12700;
  striker->UpdateOffside();
  EXPECT_EQ(bubbles(), 1u);
  // Another man is never warned.
  TBossMessage::state.list->Clear();
  striker->tamsen = 0;
  frameclock.currenttime = 12800;
  striker->UpdateOffside();
  EXPECT_EQ(bubbles(), 0u);
}

}  // namespace
