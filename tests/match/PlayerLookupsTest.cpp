// Footballer lookups on a small built match: attacking ends, the user's player, players by id,
// the two sides and the opposing keeper, goal-line distances, sprite facings, the mouse
// direction, the set-piece taker's stick limits and the animation names.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "platform/Input.h"

using namespace kv;

namespace {

class PlayerLookupsTest : public kvtest::PlayerTest {
 protected:
  // Two sides of three: a keeper and two outfield men each; the career player is home slot 2.
  void SetUp() override {
    PlayerTest::SetUp();
    for (int side = 1; side <= 2; ++side) {
      Team t = TTeam::New();
      t->id = side * 10;
      for (int slot = 0; slot < 3; ++slot)
        t->squad.AddLast(TPlayer::CreatePlayerSimple(slot, t->id, 50, side == 1 && slot == 2, 1, 2));
      (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam) = t;
    }
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    balllist.active = TBall::CreateBall(0, 0, 0);
  }
  TPlayer::Ptr P(int side, int slot) const {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
};

}  // namespace

TEST_F(PlayerLookupsTest, ShootingDirectionByPeriodAndInTheShootOut) {
  TPlayer::Ptr stranger = TPlayer::New();  // a drill figure of neither side
  stranger->teamid = 99;
  stranger->selectionno = 5;
  struct Case {
    int period, home, away;
  };
  for (const Case& c : {Case{1, -1, 1}, Case{2, 1, -1}, Case{3, -1, 1}, Case{4, 1, -1}}) {
    matchglobals.matchperiod = c.period;
    for (int slot : {0, 1}) {
      EXPECT_EQ(P(1, slot)->GetShootingDirection(), c.home) << c.period;
      EXPECT_EQ(P(2, slot)->GetShootingDirection(), c.away) << c.period;
    }
    EXPECT_EQ(stranger->GetShootingDirection(), -1);
  }
  // The shoot-out: every kick toward -y, the keepers facing it.
  matchglobals.matchperiod = 5;
  for (int side : {1, 2}) {
    EXPECT_EQ(P(side, 0)->GetShootingDirection(), 1);
    EXPECT_EQ(P(side, 1)->GetShootingDirection(), -1);
  }
}

TEST_F(PlayerLookupsTest, FindingPlayersAndSides) {
  EXPECT_EQ(TPlayer::GetHumanPlayer(), P(1, 2));
  EXPECT_EQ(TPlayer::GetPlayerById(4), P(2, 0));
  EXPECT_FALSE(TPlayer::GetPlayerById(77));
  EXPECT_EQ(P(1, 1)->GetMyTeam(), matchglobals.matchhometeam);
  EXPECT_EQ(P(1, 1)->GetOppTeam(), matchglobals.matchawayteam);
  EXPECT_EQ(P(2, 1)->GetOppTeam(), matchglobals.matchhometeam);
  EXPECT_EQ(P(1, 1)->GetOppKeeper(), P(2, 0));
  EXPECT_EQ(P(2, 2)->GetOppKeeper(), P(1, 0));
  TPlayer::Ptr stranger = TPlayer::New();
  stranger->teamid = 99;
  EXPECT_FALSE(stranger->GetMyTeam());
  EXPECT_FALSE(stranger->GetOppTeam());
  EXPECT_FALSE(stranger->GetOppKeeper());
  // A replay has no user's player; without any list nobody is found.
  P(1, 2)->tamsen = 0;
  EXPECT_FALSE(TPlayer::GetHumanPlayer());
  TPlayer::Reset();
  EXPECT_FALSE(TPlayer::GetPlayerById(1));
  EXPECT_FALSE(TPlayer::GetHumanPlayer());
}

TEST_F(PlayerLookupsTest, TheUserHeldForAPassSeesASubstituteAndEndsWithThePass) {
  P(1, 2)->tamsen = 0;
  EXPECT_FALSE(TPlayer::HumanInMatch());
  {
    const TPlayer::THumanHold pass;
    EXPECT_FALSE(TPlayer::HumanInMatch());
    {
      const TPlayer::THumanHold inner;  // a pass inside a pass keeps the outer one's hold
    }
    // The user comes on as a substitute while the footballers are being stepped.
    TPlayer::Ptr sub = TPlayer::CreatePlayerSimple(5, 10, 50, 1, 1, 2);
    EXPECT_TRUE(TPlayer::HumanInMatch());
    sub->tamsen = 0;
  }
  // Out of the pass every ask looks afresh.
  EXPECT_FALSE(TPlayer::HumanInMatch());
  P(1, 2)->tamsen = 1;
  EXPECT_TRUE(TPlayer::HumanInMatch());
}

TEST_F(PlayerLookupsTest, DistanceToTheGoalLines) {
  TPlayer::Ptr p = P(1, 1);  // home attacks -y in the first half
  p->y = 100;
  EXPECT_FLOAT_EQ(p->GetDistanceToByLine(0), float(pitchglobals.goalline - 100));
  EXPECT_FLOAT_EQ(p->GetDistanceToByLine(1), float(pitchglobals.goalline + 100));
  EXPECT_FLOAT_EQ(p->GetDistanceToByLine(2), 100);
  matchglobals.matchperiod = 2;
  EXPECT_FLOAT_EQ(p->GetDistanceToByLine(0), float(pitchglobals.goalline + 100));
}

TEST_F(PlayerLookupsTest, FacingForADirection) {
  struct Case {
    float angle;
    int facing;
  };
  const Case cases[] = {{0, 1},     {45, 1},    {45.5f, 3}, {90, 3},   {135, 3},
                        {135.5f, 0}, {215, 0},  {215.5f, 2}, {270, 2}, {305, 2},
                        {305.5f, 1}, {360, 1},  {-90, 2},   {450, 3}};
  TPlayer::Ptr p = P(1, 1);
  for (const Case& c : cases) EXPECT_EQ(p->GetFacingDirection(c.angle), c.facing) << c.angle;

  // A keeper running in play with the ball nearer halfway keeps his face to the play.
  TPlayer::Ptr homekeeper = P(1, 0), awaykeeper = P(2, 0);
  homekeeper->y = 500, awaykeeper->y = -500;  // in front of their own goals
  homekeeper->currentanim = awaykeeper->currentanim = &animRun;
  balllist.active->y = 0;
  EXPECT_EQ(homekeeper->GetFacingDirection(90), 2);   // his direction is -1: down shows up
  EXPECT_EQ(awaykeeper->GetFacingDirection(270), 3);  // +1: up shows down
  EXPECT_EQ(homekeeper->GetFacingDirection(270), 2);
  balllist.active->y = 520;  // the ball behind him
  EXPECT_EQ(homekeeper->GetFacingDirection(90), 3);
  balllist.active->y = 0;
  homekeeper->currentanim = &animStandGK;
  EXPECT_EQ(homekeeper->GetFacingDirection(90), 3);
}

TEST_F(PlayerLookupsTest, StickLimitsOfTheSetPieceTaker) {
  TPlayer::Ptr p = P(1, 1);
  balllist.active->setpiecetaker = p;
  struct Case {
    int state;
    float x, y, in, out;
  };
  const Case cases[] = {
      {kStateThrowIn, -370, 0, 90, 80},   {kStateThrowIn, -370, 0, 180, 80},
      {kStateThrowIn, -370, 0, 181, 280}, {kStateThrowIn, -370, 0, 20, 20},
      {kStateThrowIn, 370, 0, 20, 100},   {kStateThrowIn, 370, 0, 300, 260},
      {kStateCentre, 1, 0, 45, 180},      {kStateCentre, -1, 0, 45, 0},
      {kStateCorner, 370, 550, 10, 180},  {kStateCorner, 370, -550, 300, 180},
      {kStateCorner, -370, 550, 100, 0},  {kStateCorner, -370, 550, 200, 270},
      {kStateCorner, -370, -550, 250, 0}, {kStateCorner, -370, -550, 120, 90},
      {kStateGoalKick, 0, 500, 45, 305},  {kStateGoalKick, 0, 500, 180, 215},
      {kStateGoalKick, 0, -500, 300, 45}, {kStateGoalKick, 0, -500, 200, 135},
      {kStatePenalty, 0, -430, 180, 215}, {kStateShootOut, 0, 430, 180, 135},
      {kStateInPlay, 0, 0, 123, 123},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = TMatchStateKind(c.state);
    p->x = c.x, p->y = c.y;
    p->joy->direction = c.in;
    p->CheckJoyAngle();
    EXPECT_FLOAT_EQ(p->joy->direction, c.out) << c.state << " at " << c.x << "," << c.y
                                              << " aimed " << c.in;
  }
  // Anyone else aims freely.
  matchglobals.matchstate = kStateThrowIn;
  TPlayer::Ptr other = P(1, 2);
  other->x = -370;
  other->joy->direction = 90;
  other->CheckJoyAngle();
  EXPECT_FLOAT_EQ(other->joy->direction, 90);
}

TEST_F(PlayerLookupsTest, HumanNumberOnlyWhenBothSidesAreHuman) {
  matchglobals.matchhometeam->controller = 1;
  EXPECT_EQ(P(1, 1)->GetHumanNumber(), 0);
  EXPECT_EQ(P(2, 1)->GetHumanNumber(), 0);
  matchglobals.matchawayteam->controller = 1;
  EXPECT_EQ(P(1, 1)->GetHumanNumber(), 0);
  EXPECT_EQ(P(2, 1)->GetHumanNumber(), 1);
}

TEST_F(PlayerLookupsTest, MouseDirectionFromThePlayerOnScreen) {
  ResetInput();
  TPlayer::Ptr p = P(1, 1);
  p->x = 100, p->y = 50;
  matchglobals.viewzoom = 2, matchglobals.viewx = 100, matchglobals.viewy = 0;  // he is drawn at (100, 100)
  TInputEvent move;
  move.kind = TInputEvent::MouseMove;
  move.x = 100, move.y = 300;
  ApplyInputEvent(move);
  EXPECT_EQ(p->GetMouseDirection(), 90);
  move.x = 0, move.y = 100;
  ApplyInputEvent(move);
  EXPECT_EQ(p->GetMouseDirection(), 180);
  ResetInput();
}

TEST_F(PlayerLookupsTest, AnimationNames) {
  struct Case {
    const AnimTable* table;
    const char16_t* name;
  };
  const Case cases[] = {
      {&animStand, u"Stand"},
      {&animCatchLowWithBallGK, u"CatchLowWithBallGK"},
      {&animCelebrate1, u"Celebrate1"},
      {&animCelebrate5, u"Celebrate5"},  // the same frames as Celebrate1, its own name
      {&animScratchHead, u"Commiserate1:ScratchHead"},
      {&animHoldHead, u"Commiserate1:HoldHead"},
      {&animNone, u"No Anim!"},
  };
  for (const Case& c : cases) EXPECT_EQ(TPlayer::GetStringAnim(c.table), c.name);
}

TEST_F(PlayerLookupsTest, PosesAndFrames) {
  TPlayer::Ptr p = P(1, 1);
  EXPECT_EQ(p->PlayerOnFeet(), 0);  // a new player plays no table yet
  p->currentanim = &animRun;
  EXPECT_EQ(p->PlayerOnFeet(), 1);
  p->z = 3;
  EXPECT_EQ(p->PlayerOnFeet(), 0);
  p->z = 0;
  // On his feet with exactly these tables; every other one, the empty one included, is not.
  const AnimTable* const onfeet[] = {&animStand, &animRun, &animThrowInHold, &animStandGK,
                                     &animStandWithBallGK, &animWalkWithBallGK};
  const AnimTable* const others[] = {
      &animNone, &animKick, &animHeader, &animSlide, &animDive, &animFall, &animThrowIn,
      &animCelebrate1, &animCelebrate2, &animCelebrate3, &animCelebrate4, &animCelebrate5,
      &animScratchHead, &animFallOnFace, &animFallOnKnees, &animHoldHead, &animJumpGK,
      &animJumpWithBallGK, &animDiveGK, &animDiveFallGK, &animCatchGK, &animCatchWithBallGK,
      &animCatchLowGK, &animCatchLowWithBallGK};
  for (const AnimTable* t : onfeet) {
    p->currentanim = t;
    EXPECT_EQ(p->PlayerOnFeet(), 1) << ToUtf8(TPlayer::GetStringAnim(t));
  }
  for (const AnimTable* t : others) {
    p->currentanim = t;
    EXPECT_EQ(p->PlayerOnFeet(), 0) << ToUtf8(TPlayer::GetStringAnim(t));
  }
  p->currentanim = &animRun;
  p->facing = 3;
  p->frame = 2;
  EXPECT_EQ(p->GetAnimFrame(0), 128 + 4);
  // A table that ends: -1, or its last frame when held.
  p->currentanim = &animKick;
  p->facing = 2;
  EXPECT_EQ(p->GetAnimFrame(0), -1);
  EXPECT_EQ(p->GetAnimFrame(1), 64 + 34);
  p->imageframenumber = 64 + 19;
  EXPECT_EQ(p->ImageJumping(), 1);
  EXPECT_EQ(p->ImageFalling(), 0);
  EXPECT_EQ(p->ImageHoldingBall(128 + 58), 1);
  EXPECT_EQ(TPlayer::pow(3, 1), 9);
  EXPECT_EQ(TPlayer::pow(3, 0), 3);
  EXPECT_EQ(TPlayer::pow(2, 2), 8);
}
