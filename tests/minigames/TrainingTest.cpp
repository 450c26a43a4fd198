// The drill framework: levels and rewards by kind, which figures the sides bring, the clock,
// which goals count, the endings with their rewards, and the end of a drill with its energy cost.
#include <gtest/gtest.h>

#include "match/PlayerTestSupport.h"
#include "match/Ball.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"

using namespace kv;
using kvtest::MakeTwoSides;

namespace {

// Drives the drill framework through the state it shares, TTraining::run: a test writes the
// drill's kind, state or stage there, calls a static function and reads the result back from run,
// the current profile or matchglobals. The lookups for level, reward and name need none of that
// and are called directly. Because run outlives a test, the fixture gives it a fresh state on the
// way in and clears the kind, props and balls on the way out. Tables of cases hold the rules as
// numbers, and their loops set what a case depends on before the call.
class Training : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    TTraining::run.state = TTrainingState{};
    // The stage lies beside the state struct, not inside it, so the fresh state above would leave
    // the last test's stage standing.
    TTraining::run.challengestate = kChallengeIntro;
  }
  void TearDown() override {
    TTrainingObject::ClearAll();
    // A kind left behind would change later answers: under kDrillNone, for instance, whole sides
    // are needed, under a drill only some figures.
    TTraining::run.trainingtype = kDrillNone;
    TTraining::run.state = TTrainingState{};
    TBall::ClearAll();
    PlayerTest::TearDown();
  }
};

TEST_F(Training, LevelsFollowTheSkillWithTenOrTwentySteps) {
  struct Case {
    int kind, skill, level;
  };
  // The level is the skill divided by the step, rounded down, plus one. With steps of ten, flair
  // 55 gives 5 + 1 = 6; with steps of five, passing 47 gives 9 + 1 = 10. Skills outside 0 to 100
  // count as the nearer end, so 250 gives level 11 and not 26.
  const Case cases[] = {
      {kDrillPace, 0, 1},       {kDrillPace, 9, 1},         {kDrillPace, 10, 2},
      {kDrillPace, 95, 10},     {kDrillPace, 100, 11},      {kDrillHeading, 100, 11},
      {kDrillFlair, 55, 6},     {kDrillDribbling, 0, 1},    {kDrillDribbling, 4, 1},
      {kDrillDribbling, 5, 2},  {kDrillDribbling, 100, 21}, {kDrillPassing, 47, 10},
      {kDrillShooting, 95, 20}, {kDrillTackling, 100, 21},  {kDrillShootingAdvanced, 50, 11},
      {kDrillPace, -5, 1},      {kDrillPace, 250, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(DrillLevel(c.kind, c.skill), c.level) << c.kind << " " << c.skill;
}

TEST_F(Training, EachKindTrainsItsSkillAndNamesAreRead) {
  struct Case {
    int kind, skill, points;
  };
  // Some kinds share a skill: 4 and 5 train skill 3, 7 and 8 skill 5, 9 and 10 skill 6. Kinds just
  // outside the range, 0 and 11, must give an empty reward.
  const Case cases[] = {{1, 1, 10}, {2, 2, 5},  {3, 7, 10}, {4, 3, 5},  {5, 3, 5}, {6, 4, 5},
                        {7, 5, 10}, {8, 5, 10}, {9, 6, 5},  {10, 6, 5}, {0, 0, 0}, {11, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DrillReward(c.kind).skill, c.skill) << c.kind;
    EXPECT_EQ(DrillReward(c.kind).points, c.points) << c.kind;
  }
  EXPECT_EQ(DrillKindByName(u"pace"), kDrillPace);
  EXPECT_EQ(DrillKindByName(u"shooting"), kDrillShooting);
  EXPECT_EQ(DrillKindByName(u"10"), kDrillShootingAdvanced);
  // A name is matched with its case, and a number must fill the whole string and be a real kind,
  // so "1x" and "11" both come back as 0, the value for no drill.
  for (const char16_t* bad : {u"", u"0", u"11", u"Pace", u"1x", u"-1", u"100"})
    EXPECT_EQ(DrillKindByName(bad), 0) << ToUtf8(bad);
}

TEST_F(Training, TheComputerSideBringsOnlyTheFiguresTheDrillNeeds) {
  struct Case {
    int kind, opponents;
    const char* slots;  // '1' where slot 0..10 of the computer side plays
  };
  // Slots do not fill from left to right: a second figure takes slot 2, a third slot 3, and slot 1
  // comes in by five. Tackling follows the same pattern without slot 0, so 5 opponents there put
  // four figures on the pitch and 2 put one.
  const Case cases[] = {
      {kDrillNone, 0, "11111111111"},     {kDrillPace, 0, "00000000000"},
      {kDrillShooting, 1, "10000000000"}, {kDrillShooting, 2, "10100000000"},
      {kDrillShooting, 3, "10110000000"}, {kDrillShooting, 5, "11111000000"},
      {kDrillShooting, 11, "11111111111"}, {kDrillTackling, 5, "01111000000"},
      {kDrillTackling, 2, "00100000000"},
  };
  for (const Case& c : cases) {
    TTraining::run.trainingtype = c.kind;
    TTraining::run.state.opponents = c.opponents;
    std::string got;
    // The second argument picks the side, 1 for the computer's and 0 for the user's; kind and
    // opponents are read from run, which is why both are set first.
    for (int slot = 0; slot <= 10; ++slot) got += TTraining::IsPlayerNeededForTraining(slot, 1) ? '1' : '0';
    EXPECT_EQ(got, c.slots) << c.kind << " " << c.opponents;
    // The user's side never brings anyone but him (the squad builder adds his own slot) in a
    // drill, and everyone in a match.
    for (int slot = 0; slot <= 10; ++slot)
      EXPECT_EQ(TTraining::IsPlayerNeededForTraining(slot, 0), c.kind == kDrillNone ? 1 : 0);
  }
}

TEST_F(Training, TheClockTicksEachSecondAfterTheStartAndEndsTheDrillAtNought) {
  TTraining::run.trainingtype = kDrillPace;  // with nobody on the pitch its rule judges nothing
  TTraining::run.state.timeleft = 3;
  TTraining::run.challengestate = kChallengeRunning;
  TTraining::run.state.stopwatchtime = 0;
  std::vector<int> clock;
  // The loop plays the game clock in steps of 20 ms and leaves as soon as the drill is over; the
  // 5000 ms limit keeps a clock that never ends from hanging the test.
  for (frameclock.currenttime = 0; frameclock.currenttime <= 5000 && TTraining::run.challengestate == kChallengeRunning;
       frameclock.currenttime += 20) {
    TTraining::Update();
    // A value is noted only when it changes, so the list shows the order of the ticks: a second
    // skipped or counted twice would break 3, 2, 1, 0.
    if (clock.empty() || clock.back() != TTraining::run.state.timeleft) clock.push_back(TTraining::run.state.timeleft);
  }
  EXPECT_EQ(clock, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(TTraining::run.challengestate, kChallengeOver);
  EXPECT_EQ(TTraining::run.state.outcome, kOutcomeTimeUp);
  EXPECT_EQ(matchglobals.matchstate, kStateMatchOver);
  // Over a little more than three seconds: the first tick a little over one second in.
  EXPECT_GT(frameclock.currenttime, 3000);
  // The loop adds 20 ms once more after the step that ended the drill, so that step is part of the
  // 200 ms of slack, which the three ticks share.
  EXPECT_LT(frameclock.currenttime, 3200);

  // Without a clock, or before the start, the drill never times out.
  for (int timeleft : {-1, 3}) {
    // The run above left kOutcomeTimeUp in the state; without a fresh one the outcome check below
    // would fail on that old value.
    TTraining::run.state = TTrainingState{};
    TTraining::run.state.timeleft = timeleft;
    // A timeleft of -1 means no clock, tried in a running drill; the 3 is tried while the intro
    // still shows, so neither may move in ten seconds.
    TTraining::run.challengestate = timeleft < 0 ? kChallengeRunning : kChallengeIntro;
    for (frameclock.currenttime = 0; frameclock.currenttime <= 10000; frameclock.currenttime += 20) TTraining::Update();
    EXPECT_EQ(TTraining::run.state.timeleft, timeleft);
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone);
  }
}

TEST_F(Training, ASuccessRaisesTheSkillAndWarmsTheBossUnlessMatchesWereSkipped) {
  struct Case {
    int kind, skipped, boss, bossafter;
    // A pointer to member lets each row name the profile field its drill should raise.
    int TProfile::*skill;
    int skillafter;
  };
  // The boss gains 2 from 50 and from 19, but 5 from 15, which lands him on 20. With a match
  // skipped he stays where he was while the skill still rises, by 10 or 5 as the drill's reward
  // says.
  const Case cases[] = {
      {kDrillPace, 0, 50, 52, &TProfile::pace, 40},
      {kDrillPace, 1, 50, 50, &TProfile::pace, 40},
      {kDrillHeadingAdvanced, 0, 15, 20, &TProfile::heading, 40},
      {kDrillShootingAdvanced, 0, 19, 21, &TProfile::shooting, 35},
      {kDrillTackling, 1, 10, 10, &TProfile::tackling, 35},
  };
  for (const Case& c : cases) {
    TProfile::ResetCurrent();
    // Taken after the reset, so that p is the profile that Success will change.
    TProfile& p = *currentprofile;
    p.matchskipped = c.skipped;
    p.relationboss = c.boss;
    p.*c.skill = 30;
    TTraining::run.trainingtype = c.kind;
    TTraining::run.challengestate = kChallengeRunning;
    TTraining::Success();
    EXPECT_EQ(p.relationboss, c.bossafter) << c.kind << " " << c.boss;
    EXPECT_EQ(p.*c.skill, c.skillafter) << c.kind;
    EXPECT_EQ(TTraining::run.challengestate, kChallengeOver);
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess);
    // Achievement ids count from 1 and the array from 0, so id 71 sits at index 70.
    EXPECT_EQ(p.achievements[70], 0);  // 71: every skill at 100
  }
}

TEST_F(Training, ASuccessUnlocksTheMasteredSkillsAchievementsWhateverTheDrill) {
  TProfile& p = *currentprofile;
  p.pace = p.dribbling = p.tackling = p.passing = p.heading = p.shooting = 100;
  // Flair is left just short, so the drill's own reward must be added before the achievements are
  // judged; otherwise flair's and the one for all skills would stay locked.
  p.flair = 95;
  TTraining::run.trainingtype = kDrillFlair;
  TTraining::Success();
  // Seven ids for the seven skills and one for all together. Six of the skills were full before
  // this flair drill, and theirs must unlock too.
  for (int id = 64; id <= 71; ++id) EXPECT_GT(p.achievements[size_t(id - 1)], 0) << id;
}

TEST_F(Training, OnlyFittingGoalsByTheUserFromBeyondTheLineCount) {
  MakeTwoSides(2, 1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const TPlayer::Ptr other = matchglobals.matchhometeam->squad.First();
  ASSERT_TRUE(me && other && other != me);
  struct Case {
    const char* what;
    int kind, needed, kicktype;
    bool mine, top;
    float kickyards;  // from the top goal line
    int neededafter;
  };
  // Each refused row breaks one condition, so a failure points at its rule. Kick types 4 and 5 are
  // headers, and 2 is a shot. With 0 goals needed a further goal leaves 0, never -1.
  const Case cases[] = {
      {"a header in the heading drill", kDrillHeading, 3, 4, true, true, 20, 2},
      {"a shot in the heading drill", kDrillHeading, 3, 2, true, true, 20, 3},
      {"a shot in the shooting drill", kDrillShooting, 3, 2, true, true, 20, 2},
      {"a header in the shooting drill", kDrillShooting, 3, 5, true, true, 20, 3},
      {"from inside the line", kDrillShooting, 3, 2, true, true, 10, 3},
      {"by someone else", kDrillShooting, 3, 2, false, true, 20, 3},
      {"in the bottom goal", kDrillShooting, 3, 2, true, false, 20, 3},
      {"after the last one needed", kDrillShooting, 0, 2, true, true, 20, 0},
      {"any kick at a free kick", kDrillShootingAdvanced, 1, 6, true, true, 20, 0},
      {"in the pace drill", kDrillPace, 3, 2, true, true, 20, 3},
  };
  for (const Case& c : cases) {
    TTraining::run.trainingtype = c.kind;
    TTraining::run.state.goalsneeded = c.needed;
    // In yards from the top goal line: kicks from 20 lie beyond it and count, the one from 10 does
    // not.
    TTraining::run.state.linedistance = 18;
    TBall::ClearAll();
    // Ten pixels past a goal line; the top goal has negative y.
    TBall& b = *TBall::CreateBall(0, c.top ? -pitchglobals.goalline - 10 : pitchglobals.goalline + 10, 0);
    b.lastkicktype = c.kicktype;
    b.lastkickedby = c.mine ? me : other;
    // The place of the kick is kept on the kicker, not on the ball, so it is set on whoever the
    // case names, after lastkickedby is.
    b.lastkickedby->kicky = int(float(-pitchglobals.goalline) + TPitch::YardsToPixels(c.kickyards));
    TTraining::GoalScored(b);
    EXPECT_EQ(TTraining::run.state.goalsneeded, c.neededafter) << c.what;
  }
}

TEST_F(Training, TheEndOfADrillClearsItsPropsAndCostsTwentyEnergy) {
  TProfile& p = *currentprofile;
  // Two starting values tell a fixed cost from a share of the energy, which could match at 100 but
  // not at 50 as well.
  for (float before : {100.0f, 50.0f}) {
    p.energy = before;
    TTraining::run.trainingtype = kDrillPace;
    TCone::Create(0, 0, 1);
    TPole::Create(10, 0, u"FFFF00");
    TTraining::ClearUpTraining();
    EXPECT_EQ(TTraining::run.trainingtype, kDrillNone);
    EXPECT_TRUE(TTraining::run.props.empty());
    EXPECT_FLOAT_EQ(p.energy, before - TTraining::kEnergyCost);
  }
}

TEST_F(Training, TheRingOfTheTacklingDrillPutsTheUserInTheMiddle) {
  MakeTwoSides(5, 1);
  TTraining::run.trainingtype = kDrillTackling;
  TTraining::GetPiggyInTheMiddlePosition(*matchglobals.matchhometeam);
  const float r = TPitch::YardsToPixels(11);
  for (const TPlayer::Ptr& pl : matchglobals.matchhometeam->squad) {
    // The user is found by his flag, not his slot, and stands at the centre instead of on the
    // ring.
    if (pl->tamsen) {
      EXPECT_EQ(pl->desx, 0);
      EXPECT_EQ(pl->desy, 0);
      continue;
    }
    // This checks the distance alone; the angle is pinned down just for the first slot, below.
    EXPECT_NEAR(std::hypot(pl->desx, pl->desy), r, 0.01) << pl->selectionno;
  }
  // Slots 0 and 2 of five: 0 and 144 degrees round the centre.
  EXPECT_NEAR(matchglobals.matchhometeam->squad.First()->desx, r, 0.01);
}

TEST_F(Training, TheUserCallsForTheBallOnlyInTheCrossingDrillsAndNotForOneOnItsWay) {
  MakeTwoSides(2, 1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  me->x = me->y = 0;
  struct Case {
    int kind;
    float ballyards, ballz;
    int can;
  };
  // In a crossing drill a ball counts as on its way only when it is both near and high: 5 yards
  // off at height 100 refuses the call, while 5 yards on the ground or 15 yards at height 100
  // allows it. Outside drills even a near, high ball does not stop him.
  const Case cases[] = {
      {kDrillNone, 1, 100, 1},     {kDrillPace, 30, 0, 0},     {kDrillPassing, 30, 0, 0},
      {kDrillShootingAdvanced, 30, 0, 0}, {kDrillHeading, 30, 0, 1}, {kDrillShooting, 5, 100, 0},
      {kDrillShooting, 5, 0, 1},   {kDrillHeadingAdvanced, 15, 100, 1},
  };
  for (const Case& c : cases) {
    TTraining::run.trainingtype = c.kind;
    TBall::ClearAll();
    // The user stands at the origin, so x is also the ball's distance from him.
    TBall& b = *TBall::CreateBall(int(TPitch::YardsToPixels(c.ballyards)), 0, 0);
    // Height is set in the ball's own units, not in yards like the distance.
    b.z = c.ballz;
    EXPECT_EQ(TTraining::CanCallForBall(), c.can) << c.kind << " " << c.ballyards;
  }
}

}  // namespace
