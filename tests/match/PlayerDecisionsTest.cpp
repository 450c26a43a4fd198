// The computer's decisions on the ball: when a defender heads, when the man on the ball clears,
// shoots or passes, the aim of its penalties, how long a keeper holds the ball, and when a
// defender slides in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BallPlayTestSupport.h"
#include "core/Geometry.h"
#include "core/Random.h"

using namespace kv;

namespace {

// Puts one home outfield player, me, on the centre spot and lets single decision methods act on
// him. Their results are read from his joystick and kick fields, as no whole match step is run.
// Home attacks -y, so his own goal is at +y.
class PlayerDecisionsTest : public kvtest::BallPlayTest {
 protected:
  void SetUp() override {
    BallPlayTest::SetUp();
    me = P(1, 6);
    Place(me, 0, 0);
  }
  // Home attacks the goal at -y: a spot `yards` from it, and one `yards` from his own.
  float FromGoal(float yards) const { return -float(pitchglobals.goalline) + Yards(yards); }
  float FromOwnGoal(float yards) const { return float(pitchglobals.goalline) - Yards(yards); }
  TPlayer::Ptr me;
};

// The guard needs three things together: near his own goal, facing within 30 degrees of it, and a
// low ball. Turning from 29 to 31 degrees off, or raising the ball from 0.9 to 1.2 of his height,
// is enough to let him go up.
TEST_F(PlayerDecisionsTest, ADefenderFacingHisOwnGoalNeverHeadsALowBall) {
  const float h = float(playertunables.playerheight);
  struct Case {
    const char* what;
    float y;
    float facing;  // degrees; his own goal is straight down (90)
    float z;
    bool goesup;
  };
  const Case cases[] = {
      {"near his goal, facing it, low ball", FromOwnGoal(20), 90, 0.9f * h, false},
      {"near his goal, facing it at 29 degrees", FromOwnGoal(20), 119, 0.9f * h, false},
      {"near his goal, facing 31 degrees off it", FromOwnGoal(20), 121, 0.9f * h, true},
      {"near his goal, facing it, a ball over his head", FromOwnGoal(20), 90, 1.2f * h, true},
      {"in midfield with nobody near", 0, 90, 0.9f * h, false},
      {"near the goal he attacks", FromGoal(15), 270, 0.9f * h, true},
  };
  for (const Case& c : cases) {
    Place(me, 0, c.y);
    me->direction = c.facing;
    PutBall(Yards(3), c.y, c.z);
    Perceive();
    me->joy->Clear();
    me->joy->kickbuttonhits = 7;  // a stale press the guard lets go
    me->DoHeadingAI();
    // Going up means the button is held and its press stamped with the current frame time. The
    // stale 7 can't pass for such a stamp.
    EXPECT_EQ(me->joy->kickbuttondown == 1 && me->joy->kickbuttonhits == frameclock.currenttime, c.goesup)
        << c.what;
  }
  // The man who touched it last does not go up again.
  Ball().lasttouchedby = me;
  // Everything else is as in the last case, where he did go up, so only the last touch can stop
  // him now.
  me->joy->Clear();
  me->DoHeadingAI();
  EXPECT_EQ(me->joy->kickbuttondown, 0);
}

// Shooting is weighed before passing: the mate is better placed in the shooting cases too, 9
// against 3, and still doesn't get the ball.
TEST_F(PlayerDecisionsTest, TheManOnTheBallClearsShootsOrPasses) {
  const TPlayer::Ptr mate = P(1, 8), keeper = P(2, 0);
  enum Choice { kShoot, kPass, kKeep };
  struct Case {
    const char* what;
    float y;
    int minute;
    int matepotential;  // his own is 3
    Choice choice;
  };
  const Case cases[] = {
      {"the last 20 yards of his own half: cleared", FromOwnGoal(19), 5, 9, kShoot},
      {"30 yards out in minute 8: a long shot", FromGoal(30), 8, 9, kShoot},
      {"30 yards out in minute 9: a pass", FromGoal(30), 9, 9, kPass},
      {"22 yards out: always a shot", FromGoal(22), 9, 9, kShoot},
      {"35 yards out in minute 8: too far", FromGoal(35.5f), 8, 9, kPass},
      {"midfield, a better placed mate: a pass", 0, 9, 4, kPass},
      {"midfield, an equally placed mate: he dribbles on", 0, 9, 3, kKeep},
  };
  for (const Case& c : cases) {
    matchglobals.matchminute = c.minute;
    Place(me, 0, c.y);
    Place(mate, 50, c.y);
    Place(keeper, 0, -float(pitchglobals.goalline) + 5);
    Perceive();
    GiveBall(me);
    // The mate and both potentials are set by hand just before the decision. A pass needs a
    // strictly higher potential: 4 beats 3, while 3 against 3 keeps the ball.
    me->teammateid = mate->id;
    me->passpotential = 3;
    mate->passpotential = c.matepotential;
    me->joy->Clear();
    me->DoKickingAI();
    // A tap is one press already released. Shot and pass both end in one, so the power tells them
    // apart: exactly 1 for a pass, more for a shot.
    const bool tapped = me->joy->kickbuttonhits == 1 && me->joy->kickbuttondown == 0;
    switch (c.choice) {
      case kShoot:
        EXPECT_TRUE(tapped) << c.what;
        EXPECT_GT(me->kickpower, 1) << c.what;
        EXPECT_NE(me->kickdirection, -1) << c.what;
        break;
      case kPass:
        EXPECT_TRUE(tapped) << c.what;
        EXPECT_EQ(me->kickpower, 1) << c.what;
        break;
      case kKeep: EXPECT_FALSE(tapped) << c.what; break;
    }
  }
}

TEST_F(PlayerDecisionsTest, ComputerPenaltiesAimWithin28DegreesAtPower15To35) {
  matchglobals.matchstate = kStatePenalty;
  Place(me, 0, -float(pitchglobals.penspoty));
  Perceive();
  // Start values outside the allowed 15 to 35, so the first penalty replaces both.
  float widest = 0, low = 100, high = 0;
  for (int seed = 1; seed <= 300; ++seed) {
    // Each penalty has its own seed, which the failure message prints, so a bad one can be
    // replayed alone.
    SeedRandom(seed);
    me->ShootAI();
    const float off = GetAngleDifference(me->kickdirection, float(me->directiontogoal_opp), 1);
    EXPECT_LE(off, 28.0f) << seed;
    EXPECT_GE(me->kickpower, 15) << seed;
    EXPECT_LE(me->kickpower, 35) << seed;
    // The stick must point where the kick goes.
    EXPECT_FLOAT_EQ(me->joy->direction, me->kickdirection);
    widest = std::max(widest, off);
    low = std::min(low, me->kickpower);
    high = std::max(high, me->kickpower);
  }
  // The whole range is used.
  EXPECT_GT(widest, 25.0f);
  // Both limits must turn up exactly within the 300 penalties; the angle only has to come near its
  // limit.
  EXPECT_EQ(low, 15);
  EXPECT_EQ(high, 35);
}

TEST_F(PlayerDecisionsTest, AKeeperHoldsTheBallTwoAndAHalfSecondsInAMatchHalfASecondInADrill) {
  const TPlayer::Ptr k = P(1, 0);
  Place(k, 0, FromOwnGoal(3));
  k->currentanim = &animStandWithBallGK;
  struct Case {
    int drill;
    int held;  // ms since the catch
    bool plays;
  };
  // The two limits differ at the edge: in a match exactly 2500 ms is enough, in a drill 500 ms is
  // not and 501 is.
  for (const Case& c : {Case{0, 2499, false}, Case{0, 2500, true}, Case{5, 500, false},
                        Case{5, 501, true}}) {
    TTraining::run.trainingtype = c.drill;
    Perceive();
    GiveBall(k);
    // The catch is dated back instead of moving the clock on, and this is done after GiveBall so
    // that it is the time the decision reads.
    k->keepercatchtime = frameclock.currenttime - c.held;
    k->joy->Clear();
    k->DoKickingAI();
    EXPECT_EQ(k->joy->kickbuttonhits != 0, c.plays) << c.drill << " " << c.held;
  }
}

TEST_F(PlayerDecisionsTest, ADefenderSlidesOnlyAtADribblerComingAtHimHeadOn) {
  const TPlayer::Ptr dribbler = P(2, 9);
  struct Case {
    const char* what;
    float y;      // his own box is at +y
    float angle;  // between the dribbler's run and his own
    // His own speed, not the dribbler's.
    float speed;
    bool slides;
  };
  // The angle needed lies between 114 and 116 degrees in midfield but between 150 and 156 in his
  // own box, where a slide takes a more nearly head-on run.
  const Case cases[] = {
      {"head-on in midfield", 0, 180, 2, true},
      {"116 degrees in midfield", 0, 116, 2, true},
      {"114 degrees in midfield", 0, 114, 2, false},
      {"head-on but standing still", 0, 180, 1.0f, false},
      {"150 degrees in his own box", FromOwnGoal(10), 150, 2, false},
      {"156 degrees in his own box", FromOwnGoal(10), 156, 2, true},
  };
  for (const Case& c : cases) {
    Place(me, 0, c.y);
    Place(dribbler, Yards(2), c.y);
    Perceive();
    GiveBall(dribbler);
    // Moves the ball halfway between the two men, within his reach of 2.5 yards.
    Ball().x = Yards(1);
    me->UpdateFundamentals();
    // He faces 0, so the dribbler's direction is itself the angle between their runs.
    me->direction = 0;
    me->speed = c.speed;
    dribbler->direction = c.angle;
    me->joy->Clear();
    me->DoTacklingAI();
    // A slide is a tap stamped with the frame time, with the button up again; a header keeps it
    // down.
    EXPECT_EQ(me->joy->kickbuttonhits == frameclock.currenttime && me->joy->kickbuttondown == 0, c.slides)
        << c.what;
  }
  // Out of reach (2.5 yards) nobody slides.
  Ball().x = Yards(2.6f);
  // Fully head-on and with the speed of 2 left from the last case, so distance alone holds him
  // back. UpdateFundamentals runs again because the ball has moved.
  dribbler->direction = 180;
  me->UpdateFundamentals();
  me->joy->Clear();
  me->DoTacklingAI();
  EXPECT_EQ(me->joy->kickbuttonhits, 0);
}

}  // namespace
