// The ball against the goal frame, the nets, the lines and the hoardings: one table of a step's
// movement each, with what it gives (a goal, a rebound, a restart for one side, or nothing).
#include <cmath>

#include "PlayerTestSupport.h"
#include "core/Geometry.h"
#include "match/Ball.h"
#include "minigames/Training.h"

using namespace kv;

namespace {

class BallGoalTest : public kvtest::PlayerTest {
 protected:
  // Home (id 10) attacks the goal at -y in the first half, away (id 20) the one at +y.
  void SetUp() override {
    PlayerTest::SetUp();
    TBall::SetUpTunables();
    kvtest::MakeTwoSides(2, -1);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
  }
  TPlayer::Ptr P(int side) const {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(1);
  }
  // The three checks of a step, in the step's order, each finding the ball by its place.
  static void Checks(TBallRef b) {
    const size_t i = size_t(b.index());
    balllist.list[i].CheckGoals();
    balllist.list[i].CheckSideLines();
    balllist.list[i].CheckAdHoardings();
  }
};

// kCarriedIn: a goal dribbled over the line, after which the ball is kicked on into the net.
enum Outcome { kNothing, kGoal, kCarriedIn, kWoodwork, kNet, kBoard, kRestart };

struct Case {
  const char* what;
  float ox, oy, oz, x, y, z, direction;
  int toucher;   // 1 home, 2 away, 0 nobody
  int carried;   // 1: the toucher has it at his feet
  int state;     // matchstate of the step
  int ingoal;
  Outcome outcome;
  float turn;       // direction afterwards (woodwork: give or take the random 10 degrees)
  int restart = 0;  // the restart's state
  int team = 0;     // and the side that takes it
};

TEST_F(BallGoalTest, GoalsWoodworkNetsLinesAndBoards) {
  const float gl = float(pitchglobals.goalline), gp = float(pitchglobals.goalpost), pw = float(pitchglobals.postwidth);
  const float cb = float(pitchglobals.crossbar), sl = float(pitchglobals.sideline), br = float(balltunables.ballradius);
  const float hl = float(pitchglobals.hoardingline);
  const Case cases[] = {
      {"low shot between the posts", 0, -gl + 2, 5, 0, -gl - 6, 5, 270, 1, 0, 1, 0, kGoal, 270},
      {"just under the bar's underside", 0, -gl + 2, cb - 2 * pw - 0.5f, 0, -gl - 6,
       cb - 2 * pw - 0.5f, 270, 1, 0, 1, 0, kGoal, 270},
      {"into the crossbar", 10, -gl + 2, cb - pw, 10, -gl - 6, cb - pw, 270, 1, 0, 1, 0,
       kWoodwork, 90},
      {"over the bar: a goal kick", 0, -gl + 2, cb, 0, -gl - 6, cb, 270, 1, 0, 1, 0, kRestart,
       270, kStateGoalKick, 20},
      {"resting on the line", 0, -gl, 0, 0, -gl, 0, 270, 1, 0, 1, 0, kNothing, 270},
      {"over the line by less than the ball", 0, -gl + 1, 0, 0, -gl - br + 0.5f, 0, 270, 1, 0, 1,
       0, kNothing, 270},
      {"dribbled over the line", 0, -gl + 2, 0, 0, -gl - 6, 0, 270, 1, 1, 1, 0, kCarriedIn, 270},
      {"outer edge of the left post", -gp - pw + 0.3f, -gl + 5, 5, -gp - pw + 0.3f, -gl - 5, 5,
       270, 1, 0, 1, 0, kWoodwork, 150},
      {"inner edge of the left post", -gp + pw - 0.3f, -gl + 5, 5, -gp + pw - 0.3f, -gl - 5, 5,
       270, 1, 0, 1, 0, kWoodwork, 30},
      {"middle of the right post", gp, -gl + 5, 5, gp, -gl - 5, 5, 270, 1, 0, 1, 0, kWoodwork,
       90},
      {"outer edge of the far post at +y", gp + pw - 0.3f, gl - 5, 5, gp + pw - 0.3f, gl + 5, 5,
       90, 2, 0, 1, 0, kWoodwork, -30},
      // The shoot-out's next kick (the home side's) is set up at once.
      {"shoot-out kick in", 0, -gl + 2, 5, 0, -gl - 6, 5, 270, 1, 0, kStateShootOutKick, 0,
       kRestart, 270, kStateShootOut, 10},
      {"no goal while a free kick is set", 0, -gl + 2, 5, 0, -gl - 6, 5, 270, 1, 0,
       kStateFreeKick, 0, kNothing, 270},
      {"back netting", 0, -gl - 20, 5, 0, -gl - 24, 5, 270, 1, 0, kStateGoal, 1, kNet, 90},
      {"side netting", -gp + 2, -gl - 10, 5, -gp - 2, -gl - 10, 5, 180, 1, 0, kStateGoal, 1, kNet,
       0},
      {"outside the side netting", -gp - 10, -gl - 10, 5, -gp - 14, -gl - 10, 5, 180, 0, 0,
       kStateGoal, 0, kNothing, 180},
      {"over the net", 0, -gl - 20, cb + 1, 0, -gl - 24, cb + 1, 270, 1, 0, kStateGoal, 1,
       kNothing, 270},
      {"throw-in to the other side", sl - 5, 40, 0, sl + br + 1, 40, 0, 0, 1, 0, 1, 0, kRestart,
       0, kStateThrowIn, 20},
      {"throw-in off the away side", -sl + 5, 40, 0, -sl - br - 1, 40, 0, 180, 2, 0, 1, 0,
       kRestart, 180, kStateThrowIn, 10},
      {"on the touch line: play on", sl - 5, 40, 0, sl + br - 0.5f, 40, 0, 0, 1, 0, 1, 0,
       kNothing, 0},
      {"home behind its own goal: corner", 100, gl - 2, 0, 100, gl + br + 1, 0, 90, 1, 0, 1, 0,
       kRestart, 90, kStateCorner, 20},
      {"home behind the goal it attacks: goal kick", 100, -gl + 2, 0, 100, -gl - br - 1, 0, 270,
       1, 0, 1, 0, kRestart, 270, kStateGoalKick, 20},
      {"away behind the goal it attacks: goal kick", 100, gl - 2, 0, 100, gl + br + 1, 0, 90, 2,
       0, 1, 0, kRestart, 90, kStateGoalKick, 10},
      {"away behind its own goal: corner", -100, -gl + 2, 0, -100, -gl - br - 1, 0, 270, 2, 0,
       1, 0, kRestart, 270, kStateCorner, 10},
      {"out with nobody's touch", 100, -gl + 2, 0, 100, -gl - br - 1, 0, 270, 0, 0, 1, 0,
       kNothing, 270},
      {"into the hoarding", 0, hl - 4, 5, 0, hl + 4, 5, 90, 0, 0, 1, 0, kBoard, -90},
      {"into the hoarding at -y", 30, -hl + 4, 12, 30, -hl - 4, 12, 270, 0, 0, 1, 0, kBoard, 90},
      {"over the hoarding", 0, hl - 4, 13, 0, hl + 4, 13, 90, 0, 0, 1, 0, kNothing, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBall::ClearAll();
    matchglobals.goalscorer.reset();
    matchglobals.matchstate = TMatchStateKind(c.state);
    TBallRef b = TBall::CreateBall(0, 0, 0);
    const int id = b->id;
    b->oldx = c.ox;
    b->oldy = c.oy;
    b->oldz = c.oz;
    b->x = c.x;
    b->y = c.y;
    b->z = c.z;
    b->direction = c.direction;
    b->velocity = 10;
    b->ingoal = c.ingoal;
    TPlayer::Ptr toucher = c.toucher ? P(c.toucher) : nullptr;
    b->lasttouchedby = toucher;
    if (c.carried) b->controlledby = toucher;
    Checks(b);

    const bool goal = c.outcome == kGoal || c.outcome == kCarriedIn;
    EXPECT_EQ(matchglobals.matchstate, goal                    ? kStateGoal
                          : c.outcome == kRestart ? c.restart
                                                  : c.state);
    if (goal) {
      EXPECT_EQ(b->ingoal, 1);
      EXPECT_EQ(matchglobals.goalscorer, toucher);
    } else if (c.ingoal == 0 && c.state != kStateShootOutKick) {
      EXPECT_EQ(b->ingoal, 0);
    }
    if (c.outcome == kRestart) {
      ASSERT_NE(balllist.active->id, id);  // a fresh ball for the restart
      EXPECT_EQ(balllist.active->teaminpossession, c.team);
      EXPECT_EQ(b->active, 0);
    } else {
      EXPECT_EQ(balllist.active->id, id);
    }
    const bool back = c.outcome == kWoodwork || c.outcome == kNet || c.outcome == kBoard;
    if (c.outcome != kCarriedIn) {
      EXPECT_EQ(b->x, back ? c.ox : c.x);
      EXPECT_EQ(b->y, back ? c.oy : c.y);
    }
    EXPECT_EQ(b->posthit, c.outcome == kWoodwork ? 1 : 0);
    switch (c.outcome) {
      case kCarriedIn:
        // Off the carrier's feet and on towards the back of the net.
        EXPECT_FALSE(b->controlledby);
        EXPECT_EQ(b->lastkickedby, toucher);
        EXPECT_GT(b->velocity, 0);
        EXPECT_LT(std::fabs(GetAngleDifference(b->direction, 270, 0)), 90.0f) << b->direction;
        break;
      case kWoodwork:
        EXPECT_LE(std::fabs(GetAngleDifference(b->direction, c.turn, 0)), 10.0f)
            << b->direction;
        EXPECT_FLOAT_EQ(b->velocity, 10 * balltunables.bounce);
        break;
      case kNet:
        EXPECT_NEAR(b->direction, c.turn, 1e-3f);
        EXPECT_GE(b->velocity, 0.3f);
        EXPECT_LE(b->velocity, 0.7f);
        break;
      case kBoard:
        EXPECT_NEAR(b->direction, c.turn, 1e-3f);
        EXPECT_FLOAT_EQ(b->velocity, 10 * balltunables.bounce);
        break;
      default:
        EXPECT_EQ(b->direction, c.turn);
        EXPECT_EQ(b->velocity, 10);
        break;
    }
  }
  EXPECT_TRUE(Logged("HitPost"));
  EXPECT_TRUE(Logged("HitNet"));
  EXPECT_TRUE(Logged("GoalScored"));
}

TEST_F(BallGoalTest, TheRoofOfTheNetAndTheBallComingBackOut) {
  const float gl = float(pitchglobals.goalline), cb = float(pitchglobals.crossbar);
  matchglobals.matchstate = kStateGoal;
  TBallRef b = TBall::CreateBall(0, 0, 0);
  // Dropping onto the roof from above: it bounces up off it and keeps a little speed.
  b->oldx = b->x = 0;
  b->oldy = -gl - 10;
  b->y = -gl - 11;
  b->oldz = cb + 1;
  b->z = cb - 1;
  b->zvelocity = -2;
  b->velocity = 0.2f;
  b->CheckGoals();
  EXPECT_EQ(b->z, cb + 1);
  EXPECT_FLOAT_EQ(b->zvelocity, 2 * balltunables.bounce);
  EXPECT_EQ(b->velocity, 1);
  // Rising into it from inside after a goal: it is held under the roof.
  b->ingoal = 1;
  b->oldz = cb - 1;
  b->z = cb + 1;
  b->zvelocity = 2;
  b->CheckGoals();
  EXPECT_EQ(b->z, cb - 1);
  EXPECT_FLOAT_EQ(b->zvelocity, -2 * balltunables.bounce);
  // Back out in front of the line the goal is over; a new crossing may count again.
  b->oldy = -gl - 2;
  b->y = b->oldy + 5;
  b->z = b->oldz = 0;
  b->CheckGoals();
  EXPECT_EQ(b->ingoal, 0);
}

TEST_F(BallGoalTest, OldBallsAndDrillBalls) {
  const float gl = float(pitchglobals.goalline), hl = float(pitchglobals.hoardingline);
  TBallRef old = TBall::CreateBall(0, 0, 0);
  TBall::CreateBall(0, 0, 0);
  // An old ball crossing the line scores nothing and restarts nothing; it still rebounds.
  old->lasttouchedby = P(1);
  old->oldy = -gl + 2;
  old->y = -gl - 6;
  old->velocity = 10;
  Checks(old);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
  old->oldy = gl + 200;
  old->y = gl + 210;
  old->alph = 1;
  Checks(old);
  EXPECT_FLOAT_EQ(old->alph, 0.95f);  // far off the pitch it fades

  // In a drill the boards are not there and nothing fades.
  TTraining::run.trainingtype = 2;
  old->oldy = hl - 4;
  old->y = hl + 4;
  old->alph = 1;
  Checks(old);
  EXPECT_EQ(old->y, hl + 4);
  EXPECT_EQ(old->alph, 1);
}

}  // namespace
