// Who holds the ball: passes and assists, the double touch at a restart, the user's star
// shower, the home crowd, deflections, the keepers' parries and the cross test.
#include <gtest/gtest.h>

#include <cmath>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "world/Competition.h"

using namespace kv;

namespace {

class BallControlTest : public kvtest::BallEventsTest {};

// The sign is dropped, so one bound such as 25 degrees covers a turn to either side.
float Diff(float a, float b) { return std::fabs(GetAngleDifference(a, b, 0)); }

}  // namespace

// Each case hands the ball to Home(6) through NewController and then reads what became of the
// earlier kicker. Pass and assist are judged apart: an opponent's touch or a kick of 0.9 yards
// costs the pass but not the assist, while a kicker from the other side gets neither.
TEST_F(BallControlTest, PassesCountForTheKickerAndAssistsStandUntilTheOtherSideHasIt) {
  struct Case {
    const char* what;
    int kicker;    // home slot, or -slot for an away player, 0 none
    int toucher;   // 1 the kicker, 2 the receiver, 3 an opponent
    float yards;   // from the kick spot to the receiver
    int passes;    // completed passes recorded for the kicker
    bool assist;   // the kicker stands as assistedby
  };
  const Case cases[] = {
      {"a team-mate's pass", 4, 1, 20, 1, true},
      {"the receiver's own touch on the way", 4, 2, 20, 1, true},
      {"an opponent's touch in between", 4, 3, 20, 0, true},
      {"a yard or less is no pass", 4, 1, 0.9f, 0, true},
      {"from an opponent", -4, 1, 20, 0, false},
      {"without a kicker", 0, 2, 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new ball for each case, so that an assistedby left by the case before cannot satisfy the
    // check below.
    balllist.active = TBall::CreateBall(0, 0, 0);
    const TPlayer::Ptr receiver = Home(6);
    Place(receiver, 10, 0);
    TPlayer::Ptr kicker = c.kicker > 0 ? Home(c.kicker) : c.kicker < 0 ? Away(-c.kicker) : nullptr;
    if (kicker) {
      // The kicker stands at the receiver's x and further toward +y, so the ball travels toward
      // -y, which is direction 270.
      Place(kicker, 10, TPitch::YardsToPixels(c.yards));
      KickedBy(kicker, kStateInPlay);
      // Home(4) kicks in several cases, so his list is emptied to let CountStat see this case's
      // pass alone.
      kicker->matchstats->list.clear();
    }
    Ball().lasttouchedby = c.toucher == 2 ? receiver : c.toucher == 3 ? Away(2) : kicker;
    // Starts at 1, so that the 0 expected after an opponent's kick shows that NewController
    // cleared it.
    Ball().backpass = 1;
    Ball().passtoid = receiver->id;
    Ball().NewController(receiver);

    EXPECT_EQ(Ball().controlledby, receiver);
    // The receiver takes the kicker's place as lastkickedby, so NewController has to settle the
    // pass and the assist from the old value before it overwrites it.
    EXPECT_EQ(Ball().lastkickedby, receiver);
    EXPECT_EQ(Ball().lasttouchedby, receiver);
    EXPECT_EQ(Ball().passtoid, 0);
    EXPECT_EQ(Ball().teaminpossession, 10);
    // Without a kicker both pointers may be null and compare equal; the second condition makes
    // that case count as no assist.
    EXPECT_EQ(Ball().assistedby == kicker && kicker, c.assist);
    if (kicker) {
      EXPECT_EQ(kicker->matchstats->CountStat(kStatPass), c.passes);
      // A pass from the other side is no back-pass for the keeper's rule.
      if (c.kicker < 0) {
        EXPECT_EQ(Ball().backpass, 0);
      }
    }
    if (c.passes == 1) {
      const TStat& s = kicker->matchstats->list.back();
      EXPECT_NEAR(s.distance, TPitch::YardsToPixels(c.yards), 1);
      EXPECT_NEAR(s.direction, 270, 0.5f);  // straight up the pitch to the receiver
      // The pass is recorded at the spot of the kick, cut to whole pixels, not where it was
      // received.
      EXPECT_EQ(s.x, int(kicker->kickx));
    }
  }
}

// A second touch by the taker is punished after a corner, a free kick and a throw-in, but neither
// after a goal kick nor in open play. NewController then swaps the active ball for a new one set
// up for the other side's free kick.
TEST_F(BallControlTest, ATakerWhoPlaysTheBallAgainFirstGivesAFreeKickWhereHeTouchedIt) {
  struct Case {
    TMatchStateKind kickstate;
    bool freekick;
  };
  for (const Case c : {Case{kStateCorner, true}, Case{kStateFreeKick, true},
                       Case{kStateThrowIn, true}, Case{kStateInPlay, false},
                       Case{kStateGoalKick, false}}) {
    SCOPED_TRACE(c.kickstate);
    matchglobals.matchstate = kStateInPlay;
    // Cleared for each case, so that exactly one free kick must be counted by the end of it.
    matchglobals.statfreekicks = {0, 0};
    balllist.active = TBall::CreateBall(0, 0, 0);
    const TPlayer::Ptr taker = Home(7);
    Place(taker, 120, -300);
    KickedBy(taker, c.kickstate);
    // The fractions tell truncation from rounding: 131.6 must give 131, where rounding gives 132,
    // and -310.4 must give -310, where rounding down gives -311. The taker stands elsewhere, at
    // 120, -300, so the spot has to come from the ball.
    Ball().x = 131.6f;
    Ball().y = -310.4f;
    // Keeps hold of the old ball, because the free kick puts another one in balllist.active and
    // the old one is still examined afterwards.
    const TBallRef before = balllist.active;
    before->NewController(taker);
    if (c.freekick) {
      EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
      EXPECT_FALSE(balllist.active == before);
      EXPECT_EQ(balllist.active->setpiecex, 131);
      EXPECT_EQ(balllist.active->setpiecey, -310);
      EXPECT_EQ(balllist.active->teaminpossession, 20);  // the away side's kick
      EXPECT_EQ(matchglobals.statfreekicks[1], 1);
      // The old ball is out of play: nobody holds it any more.
      EXPECT_EQ(before->active, 0);
      EXPECT_FALSE(before->controlledby);
    } else {
      EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
      EXPECT_TRUE(balllist.active == before);
      EXPECT_EQ(before->controlledby, taker);
    }
  }
  // The away side's taker gives it to the home side.
  matchglobals.matchstate = kStateInPlay;
  balllist.active = TBall::CreateBall(0, 0, 0);
  KickedBy(Away(7), kStateCorner);
  Ball().NewController(Away(7));
  EXPECT_EQ(balllist.active->teaminpossession, 10);
}

TEST_F(BallControlTest, TheUsersPassesShowerStarsNamedByLengthAndCross) {
  struct Case {
    const char* what;
    float kx, ky, rx, ry;
    float dir;
    const char* text;
  };
  // Deeper than the 40 yards from the halfway line that the test of Crossing below asks for.
  const float y45 = TPitch::YardsToPixels(45);
  const Case cases[] = {
      {"short", 0, 0, 0, -TPitch::YardsToPixels(10), 270, "@PASS"},
      {"long", 0, 0, 0, -TPitch::YardsToPixels(26), 270, "@LONG PASS"},
      // Across the attacked box: the user attacks -y.
      {"cross", 200, -y45, -TPitch::YardsToPixels(21) + 200, -y45, 180, "@CROSS"},
      // The same ball across his own box is only a long pass.
      {"across his own box", 200, y45, -TPitch::YardsToPixels(26) + 200, y45, 180, "@LONG PASS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TParticle::ClearAll();
    balllist.active = TBall::CreateBall(0, 0, 0);
    Place(Me(), c.kx, c.ky);
    // The distances are set by hand to suit the side of the pitch: at -45 yards he is 100 from the
    // goal he attacks and 2000 from his own. A ky of 0 is treated like his own half.
    Me()->distancetogoal_opp = c.ky < 0 ? 100 : 2000;
    Me()->distancetogoal_own = c.ky < 0 ? 2000 : 100;
    KickedBy(Me(), kStateInPlay);
    Place(Home(9), c.rx, c.ry);
    // The ball is moved to the receiver as well, since its own y and direction decide whether it
    // is crossing.
    Ball().x = c.rx;
    Ball().y = c.ry;
    Ball().direction = c.dir;
    Ball().NewController(Home(9));
    ASSERT_TRUE(TParticle::state.list && !TParticle::state.list->IsEmpty());
    EXPECT_EQ(ToUtf8(TParticle::state.list->Last()->txt), c.text);
  }
  // A computer player's pass shows nothing.
  TParticle::ClearAll();
  KickedBy(Home(9), kStateInPlay);
  Place(Home(4), 0, 300);
  Ball().NewController(Home(4));
  // A list that was never created counts as empty too.
  EXPECT_TRUE(!TParticle::state.list || TParticle::state.list->IsEmpty());
}

// The five cases differ from the first, which reacts, in one condition each. A crowdtime of 0
// stands for no reaction yet.
TEST_F(BallControlTest, TheHomeCrowdReactsToTheUsersPlayerAtMostEveryFiveSeconds) {
  matchglobals.matchfixture = std::make_shared<TFixture>();
  struct Case {
    const char* what;
    int level, minute;
    bool away, drill;
    bool reacts;
  };
  const Case cases[] = {
      {"home club match", 0, 30, false, false, true},
      {"away", 0, 30, true, false, false},
      {"first minutes", 0, 2, false, false, false},
      {"national teams", 1, 30, false, false, false},
      {"a drill", 0, 30, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchglobals.matchfixture->level = c.level;
    matchglobals.matchminute = c.minute;
    TTraining::run.trainingtype = c.drill ? 1 : 0;
    Me()->teamid = c.away ? 20 : 10;
    ballglobals.crowdtime = 0;
    // Twenty misses in a row at one in three have a chance of (2/3)^20, about 0.0003, so a silent
    // run means the crowd is really kept quiet.
    bool reacted = false;
    // One chance in three each time: twenty touches a second apart are plenty.
    for (int i = 0; i < 20 && !reacted; ++i) {
      // The clock starts at 100000, far more than five seconds after the crowdtime of 0, so the
      // waiting time cannot hold back the first try.
      frameclock.currenttime = 100000 + i * 1000;
      matchglobals.matchstate = kStateInPlay;
      // NewController makes him lastkickedby; clearing it gives each try the same start, with no
      // earlier kicker.
      Ball().lastkickedby.reset();
      Ball().NewController(Me());
      reacted = ballglobals.crowdtime != 0;
    }
    EXPECT_EQ(reacted, c.reacts);
    if (reacted) {
      // Never again within five seconds.
      const int at = ballglobals.crowdtime;
      // Touches every 250 ms up to and including the full 5000 ms, so the crowd must still be
      // quiet at exactly five seconds. With this many tries at one in three, a reaction that
      // ignored the wait would almost surely move crowdtime.
      for (int t = at; t <= at + 5000; t += 250) {
        frameclock.currenttime = t;
        Ball().NewController(Me());
      }
      EXPECT_EQ(ballglobals.crowdtime, at);
    }
  }
  Me()->teamid = 10;
}

// Unlike NewController, Deflect leaves the ball loose and keeps the original kicker, while
// possession passes to the side of the player it struck.
TEST_F(BallControlTest, ADeflectionSlowsTheBallAndSendsItAnywhere) {
  KickedBy(Home(3), kStateInPlay);
  Ball().velocity = 8;
  Ball().direction = 90;
  Ball().curlamount = 2;
  Ball().controlledby = Away(4);
  Away(6)->calling = 1;
  Ball().Deflect(Away(6));
  EXPECT_FALSE(Ball().controlledby);
  EXPECT_EQ(Ball().lasttouchedby, Away(6));
  EXPECT_EQ(Ball().lastkickedby, Home(3));
  EXPECT_EQ(Ball().teaminpossession, 20);
  // A deflection leaves -1 here, as Parry does, whereas NewController leaves 0.
  EXPECT_EQ(Ball().passtoid, -1);
  // A quarter of the speed is left: 8 becomes 2.
  EXPECT_FLOAT_EQ(Ball().velocity, 2);
  EXPECT_EQ(Ball().curlamount, 0);
  // The time that the touch locks count from starts again at the deflection.
  EXPECT_EQ(Ball().kicktime, frameclock.currenttime);
  EXPECT_EQ(Away(6)->calling, 0);
  // The new direction is random, so its range is all that can be checked.
  EXPECT_GE(Ball().direction, 0);
  EXPECT_LT(Ball().direction, 360);
}

// The checks below follow the order in which a parry is chosen: a dive with sideways movement
// first, then a punch, then a tip over, and a low parry for the rest. A diving keeper with xvel 0
// therefore ends up with the low parry.
TEST_F(BallControlTest, ParriesCountOnTargetAndSendTheBallByTheKeepersMove) {
  struct Case {
    const char* what;
    bool homekeeper;
    bool diving;
    float xvel;
    // A factor, not a height: 0 leaves the ball on the ground, and 1 becomes just over 0.8 of the
    // player height when the ball is set up.
    float z;          // the ball's height over the keeper's
    bool jumping;     // the keeper rises to punch
    float yards;      // from the keeper to the ball
  };
  const Case cases[] = {
      {"diving left", true, true, -2, 0, false, 0},
      {"diving right", false, true, 3, 0, false, 0},
      {"a diving keeper standing still parries low", true, true, 0, 0, false, 0},
      {"low", false, false, 1.5f, 0, false, 0},
      {"tipped over", true, false, 0, 1, false, 0},
      {"punched from right over him", false, false, 0, 1, true, 0.5f},
      {"at the end of his reach tipped over", true, false, 0, 1, true, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchglobals.statontarget = {0, 0};
    const TPlayer::Ptr keeper = c.homekeeper ? Home(0) : Away(0);
    const TPlayer::Ptr shooter = c.homekeeper ? Away(9) : Home(9);
    Place(keeper, 0, TPitch::YardsToPixels(c.yards));
    keeper->z = 0;
    keeper->direction = 200;
    keeper->xvel = c.xvel;
    keeper->currentanim = c.jumping ? &animJumpGK : &animStandGK;
    // KeeperDiving goes by the sprite shown: currentanim is a standing or jumping one even in the
    // diving cases, and the assertion after this confirms the set-up.
    keeper->imageframenumber = c.diving ? animDiveGK[0] : 0;
    ASSERT_EQ(keeper->KeeperDiving(), c.diving ? 1 : 0);
    Place(shooter, 0, TPitch::YardsToPixels(20));
    KickedBy(shooter, kStateInPlay, kKickShoot);
    // A slanted shot has both an x and a y part, so the expected angles below depend on the
    // direction it came from.
    const float d = 75;
    Ball().x = 0;
    Ball().y = 0;
    Ball().z = c.z * (0.8f * float(playertunables.playerheight) + 1);
    Ball().velocity = 10;
    Ball().zvelocity = 0;
    Ball().direction = d;
    Ball().curlamount = 1;
    Ball().backpass = 1;
    Ball().Parry(keeper);

    // The shot is counted for the shooter's side: index 1, the away side, when the home keeper
    // parries.
    EXPECT_EQ(matchglobals.statontarget[c.homekeeper ? 1 : 0], 1);
    EXPECT_EQ(matchglobals.statontarget[c.homekeeper ? 0 : 1], 0);
    EXPECT_FALSE(Ball().controlledby);
    EXPECT_EQ(Ball().lasttouchedby, keeper);
    EXPECT_EQ(Ball().lastkickedby, shooter);
    EXPECT_EQ(Ball().teaminpossession, keeper->teamid);
    EXPECT_EQ(Ball().passtoid, -1);
    EXPECT_EQ(Ball().backpass, 0);
    EXPECT_EQ(Ball().curlamount, 0);
    const float dir = Ball().direction;
    EXPECT_GE(dir, 0);
    EXPECT_LT(dir, 360);
    const float sd = float(SinDeg(d)), cd = float(CosDeg(d));
    if (c.diving && c.xvel != 0) {
      EXPECT_TRUE(Logged(c.xvel < 0 ? "Dive: Tip left" : "Dive: Tip right"));
      // The ball leaves near the keeper's own direction of 200, not near the shot's 75.
      EXPECT_LE(Diff(dir, 200), 25);
      EXPECT_GE(Ball().velocity, 3 - 1e-4f);
      // The small margins allow for float rounding at the ends of the random range.
      EXPECT_LE(Ball().velocity, 4 + 1e-4f);
    } else if (c.z > 0 && c.jumping && c.yards < 1) {
      EXPECT_TRUE(Logged("Parry: Punch"));
      // The y part is turned back and a tenth of the x part kept: for 75 degrees that is
      // atan2(-0.966, 0.026), about -88.5, which wraps to 271.5.
      float want = float(ATan2Deg(-sd, 0.1 * cd));
      WrapAngle(want);
      EXPECT_NEAR(dir, want, 0.01f);
      EXPECT_GE(Ball().zvelocity, 2.5f);
      EXPECT_LE(Ball().zvelocity, 3.5f);
      EXPECT_FLOAT_EQ(Ball().velocity, 10);
    } else if (c.z > 0) {
      EXPECT_TRUE(Logged("Parry: Tip over"));
      // A tipped ball carries on roughly the way it was going, with 7 of its speed of 10 and an
      // upward push.
      EXPECT_LE(Diff(dir, d), 15);
      EXPECT_FLOAT_EQ(Ball().velocity, 7);
      EXPECT_GE(Ball().zvelocity, 2.5f);
      EXPECT_EQ(keeper->currentanim, &animDiveFallGK);
    } else {
      EXPECT_TRUE(Logged("Parry"));
      // The y part is turned back and the keeper's sideways speed, doubled, gives the x part. With
      // xvel 1.5 this is atan2(-0.966, 3), about -17.9, wrapped to 342.1; with xvel 0 the ball
      // goes straight back at 270.
      float want = float(ATan2Deg(-sd, 2.0 * c.xvel));
      WrapAngle(want);
      EXPECT_NEAR(dir, want, 0.01f);
      EXPECT_GE(Ball().velocity, 4.5f - 1e-4f);
      EXPECT_LE(Ball().velocity, 6.5f + 1e-4f);
      EXPECT_EQ(keeper->currentanim, &animDiveFallGK);
    }
  }
  // The log gives the speed at which the shot arrived, before the parry slowed it.
  EXPECT_TRUE(Logged("Parry: v=10.0000000"));
}

// Two separate questions: KeeperHolding goes by the animation and KeeperImageHolding by the sprite
// frame, and both need the ball to be under a keeper's control.
TEST_F(BallControlTest, KeepersHoldTheBallOnlyWhenItIsInTheirHands) {
  const TPlayer::Ptr keeper = Home(0);
  EXPECT_EQ(Ball().KeeperHolding(), 0);
  Ball().controlledby = keeper;
  keeper->currentanim = &animStandWithBallGK;
  EXPECT_EQ(Ball().KeeperHolding(), 1);
  keeper->currentanim = &animStandGK;
  EXPECT_EQ(Ball().KeeperHolding(), 0);
  // The sprite decides whether the ball is hidden in his hands.
  ASSERT_FALSE(playertunables.holdballframes.empty());
  keeper->imageframenumber = playertunables.holdballframes[0];
  // The animation is still animStandGK, for which KeeperHolding has just answered 0, so the frame
  // alone decides here.
  EXPECT_EQ(Ball().KeeperImageHolding(), 1);
  Ball().controlledby = Home(4);
  Home(4)->imageframenumber = playertunables.holdballframes[0];
  // The same frame on an outfield player does not count.
  EXPECT_EQ(Ball().KeeperImageHolding(), 0);
}

// The direction must lie within 34 degrees of 0 or 180, so 34, 326, 146 and 214 pass while 35, 325
// and 145 fail. Either half will do, as long as the ball is far enough from the halfway line.
TEST_F(BallControlTest, ACrossIsAFreeBallDeepInAHalfTravellingAcrossThePitch) {
  // One pixel past the 40 yards; deep - 2 in the table is one pixel short of them and fails.
  const float deep = TPitch::YardsToPixels(40) + 1;
  struct Case {
    // An arg other than 0 replaces the ball's direction and is not added to it: 90 with 170 is a
    // cross, though the sum of 260 would not be. Values outside the circle are wrapped, so -10
    // counts as 350 and 370 as 10.
    float y, dir, arg;
    bool controlled;
    int cross;
  };
  const Case cases[] = {
      {deep, 0, 0, false, 1},     {-deep, 180, 0, false, 1},  {deep, 34, 0, false, 1},
      {deep, 35, 0, false, 0},    {deep, 326, 0, false, 1},   {deep, 325, 0, false, 0},
      {deep, 146, 0, false, 1},   {deep, 214, 0, false, 1},   {deep, 145, 0, false, 0},
      {deep, 90, 0, false, 0},    {deep, 0, 0, true, 0},      {deep, 90, 170, false, 1},
      {deep, 0, 90, false, 0},    {deep - 2, 0, 0, false, 0}, {0, 0, 0, false, 0},
      {0, 180, 0, false, 0},      {deep, 0, -10, false, 1},   {deep, 0, 370, false, 1},
  };
  for (const Case& c : cases) {
    Ball().y = c.y;
    Ball().direction = c.dir;
    Ball().controlledby = c.controlled ? Home(2) : nullptr;
    EXPECT_EQ(Ball().Crossing(c.arg), c.cross) << c.y << " " << c.dir << " " << c.arg;
  }
}

TEST_F(BallControlTest, ARestartBallIsHeldOnTheClampedSpotWithNobodyOnIt) {
  KickedBy(Home(3), kStateInPlay);
  Ball().controlledby = Home(3);
  Ball().setpiecetaker = Home(3);
  Ball().assistedby = Home(2);
  Ball().passtoid = 7;
  // The spot lies 6 pixels beyond one sideline and 9 beyond the goal line at -y, so both clamps
  // have work to do.
  Ball().SetUpSetPieceBall(pitchglobals.sideline + 6, -pitchglobals.goalline - 9, 20);
  EXPECT_EQ(Ball().setpiecex, pitchglobals.sideline);
  EXPECT_EQ(Ball().setpiecey, -pitchglobals.goalline);
  // Only the restart spot is clamped; the ball itself stays where it was put, outside the line.
  EXPECT_EQ(Ball().x, float(pitchglobals.sideline + 6));
  EXPECT_EQ(Ball().teaminpossession, 20);
  // Passes only if all four pointers are null.
  EXPECT_FALSE(Ball().controlledby || Ball().lastkickedby || Ball().lasttouchedby ||
               Ball().setpiecetaker);
  EXPECT_EQ(Ball().assistedby, Home(2));  // an assist outlives the restart
  EXPECT_EQ(Ball().passtoid, 0);
}
