// Restarts: where each one is taken, what it announces and counts, the free kick in the box
// that becomes a penalty, the dead shoot-out kick, and when a restart may be taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"
#include "core/Paths.h"
#include "match/Formation.h"

using namespace kv;

namespace {

// Checks the restart code by calling the engine's setup and readiness functions directly on
// crafted states, without running the frame loop. The first tests call SetUpSetPiece and read back
// what it leaves behind: a new active ball with its spot and taker, the counters, the log and the
// banners. The later ones overwrite state, possession and distances after the setup, then ask
// UpdateSetPieceReady whether the kick may go. They share the engine's global match, ball and
// training state, so each pass of a loop must put back what the previous one changed before it
// sets up its own scene.
class SetPiecesTest : public kvtest::BallEventsTest {
 protected:
  // Everybody stands on his own destination and far from the ball.
  static void AllInPlace() {
    // Destination equal to position means nobody is still walking, and 1000 pixels is beyond the
    // eight-yard limit. Call it after SetUpSetPiece and before a case spoils one condition, or it
    // would wipe out that change.
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->desx = p->x;
      p->desy = p->y;
      p->distancetoball = 1000;
    }
  }
};

}  // namespace

TEST_F(SetPiecesTest, EveryRestartIsTakenFromItsOwnSpot) {
  // Goal kicks are taken 5.5 yards inside the goal line. The table casts the float result to int
  // just as the checks cast the ball's position, so both sides round towards zero.
  const float y55 = TPitch::YardsToPixels(5.5f);
  struct Case {
    const char* what;
    int state, side, period;
    float bx, by;  // where the ball went out (or the foul was)
    int x, y;      // as called
    int wantx, wanty;
    const char* banner;
    const char* log;
  };
  // The home side attacks -y in period 1 and +y in period 2, which is why the same home corner
  // moves from the negative to the positive goal line. A corner goes to the flag on the side where
  // the ball went out: x = -3 gives the left one, and x = 0 counts as right.
  const Case cases[] = {
      {"home throw-in, right", kStateThrowIn, 1, 1, 380.7f, -123.6f, 0, 0, pitchglobals.sideline, -123,
       "@THROW IN", "SetUpSetPiece: Throw-In 1"},
      {"away throw-in, left", kStateThrowIn, 2, 1, -375, 42.9f, 0, 0, -pitchglobals.sideline, 42, "@THROW IN",
       "SetUpSetPiece: Throw-In 2"},
      {"home corner from x = -3", kStateCorner, 1, 1, -3, -560, 0, 0, -pitchglobals.sideline - 6,
       -(pitchglobals.goalline - 3), "@CORNER", "SetUpSetPiece: Corner 1"},
      {"away corner, right", kStateCorner, 2, 1, 200, 560, 0, 0, pitchglobals.sideline + 6, pitchglobals.goalline - 3,
       "@CORNER", "SetUpSetPiece: Corner 2"},
      {"home corner after half time", kStateCorner, 1, 2, 0, 560, 0, 0, pitchglobals.sideline + 6,
       pitchglobals.goalline - 3, "@CORNER", "SetUpSetPiece: Corner 1"},
      {"home goal kick", kStateGoalKick, 1, 1, 10, 560, 0, 0, pitchglobals.sixyardside,
       int(float(pitchglobals.goalline) - y55), "@GOAL KICK", "SetUpSetPiece: Goal Kick 1"},
      {"away goal kick", kStateGoalKick, 2, 1, -300, -560, 0, 0, -pitchglobals.sixyardside,
       int(float(-pitchglobals.goalline) + y55), "@GOAL KICK", "SetUpSetPiece: Goal Kick 2"},
      {"home penalty", kStatePenalty, 1, 1, 30, 30, 0, 0, 0, -pitchglobals.penspoty, "@PENALTY!",
       "SetUpSetPiece: Penalty 1"},
      {"away penalty", kStatePenalty, 2, 1, 30, 30, 0, 0, 0, pitchglobals.penspoty, "@PENALTY!",
       "SetUpSetPiece: Penalty 2"},
      {"away free kick where called", kStateFreeKick, 2, 1, 0, 0, 50, -100, 50, -100,
       "@FREE KICK", "SetUpSetPiece: Free Kick 2"},
      {"kick-off", kStateCentre, 2, 1, 200, 200, 0, 0, 0, 0, nullptr,
       "SetUpSetPiece: Centre 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves the queue empty, so the single banner counted below can only come from this case's
    // setup.
    TScreenMessage::ClearAll(1);
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchperiod = c.period;
    matchglobals.statfreekicks = matchglobals.statcorners = matchglobals.statpenalties = {0, 0};
    // The ball is made at whole pixels and then moved by writing its fields, because the cases
    // need fractions: a throw-in at y = -123.6 must come out at -123, cut towards zero and not
    // rounded to -124.
    balllist.active = TBall::CreateBall(int(c.bx), 0, 0);
    Ball().x = c.bx;
    Ball().y = c.by;
    // Held from before the call, since the setup puts another ball in balllist.active. The old one
    // must be a different ball and marked inactive.
    const TBallRef old = balllist.active;
    TEngine::SetUpSetPiece(c.state, c.side, c.x, c.y);

    EXPECT_EQ(matchglobals.matchstate, c.state);
    ASSERT_FALSE(balllist.active == old);
    EXPECT_EQ(old->active, 0);
    EXPECT_EQ(int(Ball().x), c.wantx);
    EXPECT_EQ(int(Ball().y), c.wanty);
    // The ball of a corner lies 6 pixels outside the touch line, but the stored restart spot is
    // held to the pitch: wantx of sideline + 6 gives a setpiecex of sideline.
    EXPECT_EQ(Ball().setpiecex, std::clamp(c.wantx, -pitchglobals.sideline, pitchglobals.sideline));
    EXPECT_EQ(Ball().setpiecey, c.wanty);
    const int team = c.side == 1 ? 10 : 20;
    EXPECT_EQ(Ball().teaminpossession, team);
    ASSERT_TRUE(Ball().setpiecetaker);
    EXPECT_EQ(Ball().setpiecetaker->teamid, team);
    EXPECT_TRUE(Logged(c.log));
    const std::vector<std::string> banners = Banners();
    if (c.banner) {
      ASSERT_EQ(banners.size(), 1u);
      EXPECT_EQ(banners[0], c.banner);
      // A corner's banner stays half as long again as the others: 1750 * 1.5 = 2625 ms.
      EXPECT_EQ(screenmessages.list->First()->delaytime, c.state == kStateCorner ? 2625 : 1750);
    } else {
      EXPECT_TRUE(banners.empty());
    }
    const size_t i = c.side == 1 ? 0 : 1;
    EXPECT_EQ(matchglobals.statcorners[i], c.state == kStateCorner ? 1 : 0);
    EXPECT_EQ(matchglobals.statfreekicks[i], c.state == kStateFreeKick ? 1 : 0);
    EXPECT_EQ(matchglobals.statpenalties[i], c.state == kStatePenalty ? 1 : 0);
    // The index 1 - i is the other side, whose counters must stay untouched.
    EXPECT_EQ(matchglobals.statcorners[1 - i] + matchglobals.statfreekicks[1 - i] + matchglobals.statpenalties[1 - i], 0);
  }
}

TEST_F(SetPiecesTest, AFreeKickInTheBoxTheSideAttacksIsAPenalty) {
  // The home side attacks -y in the first half.
  struct Case {
    const char* what;
    int side, x, y, drill;
    int state;
  };
  // The box edge the home side attacks lies between y = -360 and y = -400: the first stays a free
  // kick, the second becomes a penalty. At y = 400 the home side is at its own end, so nothing
  // changes there.
  const Case cases[] = {
      {"home, in the box it attacks", 1, 0, -400, 0, kStatePenalty},
      {"home, at the edge of its own box", 1, 0, 400, 0, kStateFreeKick},
      {"away, in the box it attacks", 2, -150, 380, 0, kStatePenalty},
      {"home, just outside the box", 1, 0, -360, 0, kStateFreeKick},
      {"in a drill it stays a free kick", 1, 0, -400, kDrillShootingAdvanced, kStateFreeKick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScreenMessage::ClearAll(1);
    TTraining::run.trainingtype = c.drill;
    // The free-kick drill running takes its kicks from its own spot, here the same one.
    TTraining::run.challengestate = c.drill ? kChallengeRunning : kChallengeIntro;
    TTraining::run.state.spotx = c.x;
    TTraining::run.state.spoty = c.y;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.statfreekicks = matchglobals.statpenalties = {0, 0};
    // Counted before the call, because a penalty passes through two setups, free kick then
    // penalty, and must still add just one ball.
    const size_t balls = balllist.list.size();
    TEngine::SetUpSetPiece(kStateFreeKick, c.side, c.x, c.y);
    const size_t i = c.side == 1 ? 0 : 1;
    EXPECT_EQ(matchglobals.matchstate, c.state);
    // The free kick is counted even when it turns into a penalty, so such a foul raises both
    // counters.
    EXPECT_EQ(matchglobals.statfreekicks[i], 1);
    EXPECT_EQ(balllist.list.size(), balls + 1);  // one fresh ball, on the right spot
    if (c.state == kStatePenalty) {
      EXPECT_EQ(matchglobals.statpenalties[i], 1);
      EXPECT_EQ(Ball().setpiecex, 0);
      EXPECT_EQ(Ball().setpiecey, c.side == 1 ? -pitchglobals.penspoty : pitchglobals.penspoty);
      EXPECT_EQ(Banners(), std::vector<std::string>{"@PENALTY!"});
      const std::string log = Log();
      // The last match is searched for because the log may still hold lines from earlier cases.
      // The free kick line coming first shows that the penalty grew out of it.
      const size_t fk = log.rfind("SetUpSetPiece: Free Kick " + std::to_string(c.side));
      const size_t pen = log.rfind("SetUpSetPiece: Penalty " + std::to_string(c.side));
      ASSERT_NE(fk, std::string::npos);
      ASSERT_NE(pen, std::string::npos);
      EXPECT_LT(fk, pen);
    } else {
      EXPECT_EQ(matchglobals.statpenalties[i], 0);
      EXPECT_EQ(Ball().setpiecex, c.x);
      EXPECT_EQ(Ball().setpiecey, c.y);
    }
  }
}

TEST_F(SetPiecesTest, TheFirstKickOffMakesTheFirstBallAndADeadShootOutKickMakesNone) {
  // With no ball left, the kick-off setup has no old ball to replace and must manage without one.
  TBall::ClearAll();
  matchglobals.matchstate = kStateTunnel;
  TEngine::SetUpSetPiece(kStateCentre, 1, 0, 0);
  ASSERT_TRUE(balllist.active);
  EXPECT_EQ(balllist.list.size(), 1u);
  EXPECT_EQ(Ball().x, 0);
  EXPECT_EQ(matchglobals.matchstate, kStateCentre);
  // The first two eligible men of the side stand over it.
  ASSERT_TRUE(Ball().setpiecetaker && Ball().setpiecebuddy);
  EXPECT_EQ(Ball().setpiecetaker->teamid, 10);

  // A dead shoot-out kick makes no goal kick: the shoot-out moves on to the away side's kick.
  matchglobals.matchstate = kStateShootOutKick;
  // One kick already taken; the dead ball below moves the count to 2 and brings the away side to
  // the spot.
  matchglobals.shootoutkicks = 1;
  TEngine::SetUpSetPiece(kStateGoalKick, 2, 0, 0);
  EXPECT_FALSE(Logged("SetUpSetPiece: Goal Kick 2"));
  EXPECT_EQ(matchglobals.shootoutkicks, 2);
  EXPECT_EQ(matchglobals.matchstate, kStateShootOut);
  // One ball from the kick-off and one for the next shoot-out kick.
  EXPECT_EQ(balllist.list.size(), 2u);
  EXPECT_EQ(Ball().teaminpossession, matchglobals.matchawayteam->id);
}

TEST_F(SetPiecesTest, AShotOfTheUsersThatGoesOutIsJudgedBeforeTheRestart) {
  Place(Me(), 0, -300);
  KickedBy(Me(), kStateInPlay, kKickShoot);
  Me()->ihadashot = 1;
  // Beyond the goal line the home side attacks, so the shot has missed and the away side gets the
  // goal kick.
  Ball().y = -560;
  TEngine::SetUpSetPiece(kStateGoalKick, 2, 0, 0);
  EXPECT_EQ(currentprofile->temp_longshots, -5);
  EXPECT_TRUE(Logged("Player kicked ball out of play"));
  // The shot mark is cleared once the miss has been judged.
  EXPECT_EQ(Me()->ihadashot, 0);
}

TEST_F(SetPiecesTest, WhichStatesAreRestartsAndWhichWaitForEverybody) {
  struct Case {
    int state;
    bool buddy;
    int setpiece, waits;
  };
  // A free kick waits for everybody only when a second man stands over the ball. Throw-ins and
  // goal kicks do not wait even with one, while corners and penalties wait without one.
  const Case cases[] = {
      {kStateTunnel, false, 0, 0},   {kStateInPlay, false, 0, 0},  {kStateCentre, false, 1, 1},
      {kStateThrowIn, true, 1, 0},   {kStateFreeKick, false, 1, 0}, {kStateFreeKick, true, 1, 1},
      {kStateCorner, false, 1, 1},   {kStateGoalKick, true, 1, 0}, {kStatePenalty, false, 1, 1},
      {kStateGoal, false, 0, 0},     {kStateShootOut, false, 1, 1}, {kStateShootOutKick, false, 0, 0},
      {kStateMatchOver, false, 0, 0},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = TMatchStateKind(c.state);
    Ball().setpiecebuddy = c.buddy ? Home(3) : nullptr;
    EXPECT_EQ(TEngine::SetPiece(), c.setpiece) << c.state;
    EXPECT_EQ(TEngine::WaitForSetpiece(), c.waits) << c.state << " " << c.buddy;
  }
}

TEST_F(SetPiecesTest, ARestartIsReadyOnceItsTakerHasTheBallAndOpponentsStandEightYardsOff) {
  struct Case {
    const char* what;
    int state;
    float oppyards;     // the nearest opponent of the taker, from the ball
    bool takerhasit;
    bool straggler;     // a footballer short of his restart place
    bool usergoingoff;  // the user's player, just taken off, still on the pitch
    int drill;
    bool ready;
  };
  // The 8.1 and 7.9 yard cases close in on the eight-yard limit from both sides. Throw-ins are
  // exempt from it, so an opponent at 2 yards does not hold one up.
  const Case cases[] = {
      {"free kick, opponent at 8.1 yards", kStateFreeKick, 8.1f, true, false, false, 0, true},
      {"free kick, opponent at 7.9 yards", kStateFreeKick, 7.9f, true, false, false, 0, false},
      {"goal kick, opponent at 7.9 yards", kStateGoalKick, 7.9f, true, false, false, 0, false},
      {"corner, opponent at 7.9 yards", kStateCorner, 7.9f, true, false, false, 0, false},
      {"corner, opponent at 9 yards", kStateCorner, 9, true, false, false, 0, true},
      {"throw-in, opponent at 2 yards", kStateThrowIn, 2, true, false, false, 0, true},
      {"taker not yet on the ball", kStateThrowIn, 20, false, false, false, 0, false},
      {"corner with a man out of place", kStateCorner, 20, true, true, false, 0, false},
      {"free kick ignores a man out of place", kStateFreeKick, 20, true, true, false, 0, true},
      {"the user walking off", kStateThrowIn, 20, true, false, true, 0, false},
      {"in a drill at once", kStateCorner, 1, false, true, false, 3, true},
      {"in play", kStateInPlay, 1, false, true, false, 0, true},
  };
  const TPlayer::Ptr me = Me();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchglobals.matchstate = kStateInPlay;
    TTraining::run.trainingtype = 0;
    // Set up with the drill off, so the spot and taker are those of a match; the drill is switched
    // on only for the readiness check. The in-play case borrows a free kick to get a taker, and
    // its real state is written next.
    TEngine::SetUpSetPiece(c.state == kStateInPlay ? kStateFreeKick : c.state, 2, 0, -100);
    matchglobals.matchstate = TMatchStateKind(c.state);
    TTraining::run.trainingtype = c.drill;
    AllInPlace();
    const TPlayer::Ptr taker = Ball().setpiecetaker;
    ASSERT_TRUE(taker);
    Ball().controlledby = c.takerhasit ? taker : nullptr;
    // The distance itself is written, not the position, so the readiness check must be reading
    // this stored value.
    Home(7)->distancetoball = TPitch::YardsToPixels(c.oppyards);
    Away(6)->distancetoball = 1;  // the taker's own side may stand anywhere
    if (c.straggler) Home(2)->desx = Home(2)->x + 100;
    if (c.usergoingoff) me->selectionno = 99;
    matchglobals.setpieceready = 0;
    // A time far from 1 tells the two outcomes apart: a real restart stores the clock, while
    // drills and open play store a plain 1.
    frameclock.currenttime = 200000;
    TEngine::UpdateSetPieceReady();
    if (c.state == kStateInPlay || c.drill) {
      EXPECT_EQ(matchglobals.setpieceready, 1);
    } else {
      EXPECT_EQ(matchglobals.setpieceready, c.ready ? 200000 : 0);
    }
    // Slot 99 marked him as leaving; without his own slot back, the later cases would never become
    // ready.
    me->selectionno = 5;
  }
}

TEST_F(SetPiecesTest, TheMomentARestartBecomesReadyStaysAndAKickOffIsAnnounced) {
  TEngine::SetUpSetPiece(kStateCentre, 1, 0, 0);
  // Any banner seen from here on comes from the kick-off becoming ready, not from its setup.
  TScreenMessage::ClearAll(1);
  AllInPlace();
  Ball().controlledby = Ball().setpiecetaker;
  // The kick-off waits for the away side in its own half, the taker's buddy may stand close.
  frameclock.currenttime = 300000;
  TEngine::UpdateSetPieceReady();
  EXPECT_EQ(matchglobals.setpieceready, 300000);
  EXPECT_EQ(Banners(), std::vector<std::string>{"@KICK OFF"});
  // A second call 25 ms later must neither move the stored moment nor announce the kick-off again.
  frameclock.currenttime = 300025;
  TEngine::UpdateSetPieceReady();
  EXPECT_EQ(matchglobals.setpieceready, 300000);
  EXPECT_EQ(Banners().size(), 1u);
  // A restart ready at the first moment of the clock is ready, not "not ready".
  matchglobals.setpieceready = 0;
  frameclock.currenttime = 0;
  TEngine::UpdateSetPieceReady();
  // Zero means not ready, so a clock of 0 cannot be stored as it is. Only a non-zero value is
  // asked for, not a particular one.
  EXPECT_NE(matchglobals.setpieceready, 0);
}

TEST_F(SetPiecesTest, ForcingPositionsPutsEveryComputerPlayerOnHisRestartPlace) {
  // Must be set before the formations are created, as they are read from the game data in the
  // build folder.
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  matchglobals.matchhometeam->formation = TFormation::Create(1);
  matchglobals.matchawayteam->formation = TFormation::Create(4);
  TEngine::SetUpSetPiece(kStateCorner, 1, 0, 0);
  // Everybody starts on the centre spot, so a player who is not moved shows up against his
  // destination.
  for (const TPlayer::Ptr& p : *playerglobals.players) p->x = p->y = 0;
  TEngine::ForcePositionResetAll();
  int placed = 0;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    // The user's own player is left out of the check.
    if (p->tamsen) continue;
    EXPECT_EQ(p->x, p->desx) << p->selectionno;
    EXPECT_EQ(p->y, p->desy) << p->selectionno;
    placed += p->x != 0 || p->y != 0 ? 1 : 0;
  }
  // Guards against an empty pass: if all destinations were (0, 0), the comparisons above would
  // hold without anybody being moved.
  EXPECT_GT(placed, 15);
}
