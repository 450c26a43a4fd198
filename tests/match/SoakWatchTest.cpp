// The soak's eye on a match: the rules it checks after each step (a man sent off stays off,
// keepers stay on, the board's cards match the players'), the saves it
// counts once and takes back when the ball goes in anyway, and the row it prints.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "match/MatchSoak.h"

using namespace kv;

namespace {

class SoakWatchTest : public kvtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Fresh();
  }
  // Two full sides in play at the first minute, nothing recorded yet.
  static void Fresh() {
    TPlayer::ClearAll();
    TEngine::ResetMatchGlobals();
    kvtest::MakeTwoSides(11, -1);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.enginemode = kModeMatch;
    balllist.active = TBall::CreateBall(0, 0, 0);
  }
};

TEST_F(SoakWatchTest, EveryBrokenRuleIsNamedWithItsStep) {
  struct Case {
    const char* what;
    void (*breakit)();
    const char* says;
  };
  const Case cases[] = {
      {"a man sent off back in his slot",
       [] { P(2, 7)->matchstats->AddStat(kStatRed, 10, 0, 0, 0, 0); }, "sent off but still"},
      {"a keeper sent off",
       [] {
         P(1, 0)->matchstats->AddStat(kStatRed, 10, 0, 0, 0, 0);
         P(1, 0)->selectionno = 0;
       },
       "a keeper was sent off"},
      {"a booking the board missed",
       [] { P(2, 3)->matchstats->AddStat(kStatYellow, 10, 0, 0, 0, 0); }, "fewer yellow cards"},
      {"a red card on the board for nobody", [] { matchglobals.statreds[0] = 1; }, "more red cards"},
      {"a save of a shot nobody took",
       [] {
         matchglobals.statshots = {2, 0};
         matchglobals.statontarget = {2, 1};
       },
       "more shots on target than shots"},
  };
  for (const Case& c : cases) {
    TSoakWatch watch;
    watch.Observe();
    watch.Observe();
    ASSERT_EQ(watch.broken, "") << c.what;
    c.breakit();
    watch.Observe();
    EXPECT_EQ(watch.broken.rfind("step 3: ", 0), 0u) << c.what << ": " << watch.broken;
    EXPECT_NE(watch.broken.find(c.says), std::string::npos) << c.what << ": " << watch.broken;
    const std::string row = watch.Row(1, 10, 20, 0, 0, true);
    EXPECT_NE(row.find("rules BROKEN\nsoak: broken: step 3"), std::string::npos) << row;
    Fresh();
  }
}

TEST_F(SoakWatchTest, SavesCountOnceAndNotWhenTheBallGoesIn) {
  TPlayer::Ptr shooter = P(1, 9), keeper = P(2, 0);
  TBall& b = *balllist.active;
  TSoakWatch watch;
  auto shot = [&](int kicktime) {
    b.lastkickedby = b.lasttouchedby = shooter;
    b.lastkicktype = kKickShoot;
    b.kicktime = kicktime;
    b.controlledby.reset();
    matchglobals.matchstate = kStateInPlay;
    watch.Observe();
  };
  shot(1000);
  b.lasttouchedby = keeper;  // parried
  watch.Observe();
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 1);
  // The same shot caught after the parry is still one save; a pass to him is none.
  b.controlledby = keeper;
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 1);
  shot(2000);
  b.lastkicktype = kKickPass;
  b.controlledby = keeper;
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 1);
  // Touched, and in all the same.
  shot(3000);
  b.lasttouchedby = keeper;
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 2);
  matchglobals.matchstate = kStateGoal;
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 1);
  // His own side's shot back at him is no save either.
  b.lastkickedby = P(2, 5);
  b.kicktime = 4000;
  b.lastkicktype = kKickShoot;
  b.controlledby = keeper;
  matchglobals.matchstate = kStateInPlay;
  watch.Observe();
  EXPECT_EQ(watch.saves[1], 1);
  EXPECT_EQ(watch.saves[0], 0);
}

TEST_F(SoakWatchTest, TheRowCarriesTheSidesFigures) {
  TSoakWatch watch;
  matchglobals.statshots = {7, 3};
  matchglobals.statontarget = {4, 1};
  matchglobals.statyellows = {1, 2};
  matchglobals.statpossession = {30, 10};
  matchglobals.statcorners = {5, 2};
  matchglobals.statthrowins = {11, 9};
  matchglobals.statpenalties = {1, 0};
  matchglobals.statoffsides = {0, 3};
  P(2, 4)->matchstats->AddStat(kStatFoul, 5, 0, 0, 0, 0);
  P(2, 4)->matchstats->AddStat(kStatFoul, 6, 0, 0, 0, 0);
  P(2, 6)->YellowCard();
  P(2, 6)->YellowCard();  // sent off: two bookings for one foul each
  P(1, 2)->matchstats->AddStat(kStatPass, 7, 0, 0, 0, 0);
  matchglobals.statyellows = {0, 2};
  watch.Observe();
  matchglobals.matchstate = kStateGoal;  // a ball in the net, seen once however long the celebration
  watch.Observe();
  const std::string row = watch.Row(5, 10, 20, 2, 1, true);
  EXPECT_EQ(row,
            "soak: seed 5 home 10 away 20 score 2-1 shots 7-3 ontarget 4-1 saves 0-0 passes 1-0 "
            "fouls 0-4 yellows 0-2 sentoff 0-1 possession 75-25 corners 5-2 throwins 11-9 "
            "goalkicks 0-0 penalties 1-0 offsides 0-3 netted 1 steps 2 ended yes rules held\n");
}

// A goal kick is counted once for the side that takes it, however many steps the restart
// takes to get ready, and again only after play has moved on.
TEST_F(SoakWatchTest, GoalKicksCountOnceForTheSideTakingThem) {
  TSoakWatch watch;
  const int home = P(1, 0)->teamid, away = P(2, 0)->teamid;
  struct Step {
    TMatchStateKind state;
    int side;  // the team id the restart's ball belongs to
  };
  const Step steps[] = {{kStateInPlay, home},   {kStateGoalKick, away}, {kStateGoalKick, away},
                        {kStateGoalKick, away}, {kStateInPlay, away},   {kStateGoalKick, away},
                        {kStateInPlay, home},   {kStateGoalKick, home}, {kStateCorner, home},
                        {kStateThrowIn, away}};
  for (const Step& s : steps) {
    matchglobals.matchstate = s.state;
    balllist.active->teaminpossession = s.side;
    watch.Observe();
  }
  EXPECT_EQ(watch.goalkicks[0], 1);
  EXPECT_EQ(watch.goalkicks[1], 2);
  EXPECT_NE(watch.Row(1, 10, 20, 0, 0, true).find(" goalkicks 1-2 "), std::string::npos);
}

}  // namespace
