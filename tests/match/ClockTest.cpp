// The match clock and its periods, the decision at full time, goals, the shoot-out, skipping the
// rest of a match and the end of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineTestSupport.h"
#include "PlayerTestSupport.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "match/player/Player.h"
#include "ui/ScreenMessage.h"

using namespace kv;

namespace {

struct TEndSeen {
  int calls = 0;
  bool released = false;
};
TEndSeen ends;
void CountEnd() {
  ++ends.calls;
  ends.released = !matchglobals.matchfixture && !matchglobals.matchhometeam && !matchglobals.matchawayteam && matchglobals.enginemode == 0 &&
                  balllist.list.empty() && matchglobals.statshots[1] == 0 && !matchglobals.matchstateframes;
}

class Clock : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(false));
    ends = TEndSeen();
    currentprofile->energy = 50;
  }
  // A match of two small built sides (home id 10, away id 20) on a fixture of `matchtype`,
  // in play in period 1 with the ball on the centre spot.
  void StartMatch(int matchtype, int careerslot = -1) {
    TPlayer::ClearAll();
    TBall::ClearAll();
    TEngine::ResetStats();
    fixture = TFixture::CreateFixture(10, matchtype, 1, 1, 0, 1, 2, 0, 0);
    kvtest::MakeTwoSides(12, careerslot);
    TEngine::PrepareMatch(KickOffSetup(fixture, matchglobals.matchhometeam, matchglobals.matchawayteam, CountEnd));
    matchglobals.matchhometeam->rating = 60;
    matchglobals.matchawayteam->rating = 40;
    matchglobals.matchstate = kStateInPlay;
    balllist.active = TBall::CreateBall(0, 0, 0);
  }
  static TPlayer::Ptr P(int side, int slot) {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  static int CountOf(int side, int kind) {
    int n = 0;
    for (const TPlayer::Ptr& p : (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->squad)
      if (p->matchstats) n += p->matchstats->CountStat(TStatKind(kind));
    return n;
  }
  std::shared_ptr<TFixture> fixture;
};

// ---- Deciding a match -------------------------------------------------------------------------

TEST_F(Clock, MatchOverByMatchTypeAtFullTimeAndAfterExtraTime) {
  struct Case {
    const char* what;
    int matchtype, period, s1, s2, firsthome, firstaway;
    int over, resulttype;
  } cases[] = {
      {"league draw", 1, 3, 1, 1, 0, 0, 1, 1},
      {"first leg", 4, 3, 0, 2, 0, 0, 1, 1},
      {"league never reaches extra time", 1, 5, 1, 1, 0, 0, 0, 0},
      {"cup replay on a draw", 2, 3, 2, 2, 0, 0, 1, 1},
      {"cup won in normal time", 3, 3, 2, 1, 0, 0, 1, 1},
      {"cup level: extra time", 3, 3, 1, 1, 0, 0, 0, 3},
      {"cup won in extra time", 3, 5, 1, 2, 0, 0, 1, 2},
      {"cup level after extra time: penalties", 3, 5, 2, 2, 0, 0, 0, 3},
      {"second leg on aggregate", 5, 3, 2, 0, 0, 1, 1, 5},
      // 1-1 away, 0-0 at home: level on aggregate, the home side's away goal decides.
      {"second leg on away goals", 5, 3, 0, 0, 1, 1, 1, 4},
      {"second leg level in every way: extra time", 5, 3, 1, 1, 1, 1, 0, 0},
      {"second leg after extra time on aggregate", 5, 5, 2, 1, 1, 1, 1, 2},
      // Away goals no longer count after extra time.
      {"second leg level after extra time: penalties", 5, 5, 1, 0, 0, 1, 0, 3},
      {"plain fixture", 0, 3, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = TFixture::CreateFixture(10, c.matchtype, 1, 1, 0, 1, 2, 0, 0);
    f->score1 = c.s1;
    f->score2 = c.s2;
    matchglobals.matchfixture = f;
    matchglobals.matchperiod = c.period;
    matchglobals.firstleghome = c.firsthome;
    matchglobals.firstlegaway = c.firstaway;
    EXPECT_EQ(TEngine::MatchOver(), c.over);
    EXPECT_EQ(f->resulttype, c.resulttype);
  }
  // Without a fixture there is nothing to play on for.
  matchglobals.matchfixture = nullptr;
  EXPECT_EQ(TEngine::MatchOver(), 1);
}

TEST_F(Clock, ADrawnCupTieWithReplaysAddsTheReplayFixture) {
  auto comp = TCompetition::New();
  comp->id = 77;
  auto f = TFixture::CreateFixture(10, 2, 1, 1, 0, 1, 2, 0, 77);
  f->score1 = f->score2 = 1;
  matchglobals.matchfixture = f;
  matchglobals.matchperiod = 3;
  EXPECT_EQ(TEngine::MatchOver(), 1);
  ASSERT_EQ(comp->lfixturelist->Count(), 1u);
  const auto replay = comp->lfixturelist->First();
  EXPECT_EQ(replay->matchtype, 3);  // the replay goes to extra time and penalties
  EXPECT_EQ(replay->hometeam, 2);   // at the other ground
  EXPECT_GT(replay->sdate, 10);
}

TEST_F(Clock, ShootOutIsDecidedWhenTheTrailingSideCannotCatchUp) {
  struct Case {
    int kicks, p1, p2, decided;
  } cases[] = {
      {5, 3, 0, 0},  {6, 3, 0, 1},  {6, 2, 0, 0},  {6, 0, 3, 1},   {7, 4, 1, 1},
      {7, 1, 3, 1},  {7, 1, 2, 0},  {8, 2, 0, 1},  {8, 3, 2, 0},   {9, 3, 3, 0},
      {9, 2, 3, 1},  {9, 4, 2, 1},  {10, 4, 4, 0}, {10, 5, 4, 1},  {11, 5, 4, 0},
      {12, 5, 5, 0}, {12, 6, 5, 1}, {13, 6, 5, 0}, {40, 15, 16, 1},
  };
  matchglobals.matchfixture = TFixture::CreateFixture(10, 3, 1, 1, 0, 1, 2, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kicks << " kicks at " << c.p1 << "-" << c.p2);
    matchglobals.shootoutkicks = c.kicks;
    matchglobals.matchfixture->penscore1 = c.p1;
    matchglobals.matchfixture->penscore2 = c.p2;
    EXPECT_EQ(TEngine::CheckShootOutComplete(), c.decided);
  }
}

TEST_F(Clock, ShootOutKicksAlternateFromHomeAndEndOnceDecided) {
  StartMatch(3);
  matchglobals.matchperiod = 5;
  TEngine::DoShootOut();
  EXPECT_EQ(matchglobals.shootoutkicks, 1);
  EXPECT_EQ(matchglobals.matchstate, kStateShootOut);
  EXPECT_EQ(balllist.active->teaminpossession, 10);  // the home side kicks first
  TEngine::DoShootOut();
  EXPECT_EQ(balllist.active->teaminpossession, 20);
  // Home 3, away 0 after six kicks: over, and the statistics go to the career once.
  matchglobals.shootoutkicks = 6;
  fixture->penscore1 = 3;
  TEngine::DoShootOut();
  EXPECT_EQ(matchglobals.matchstate, kStateMatchOver);
  EXPECT_EQ(matchglobals.shootoutkicks, 7);
  EXPECT_EQ(matchglobals.statsrecorded, 1);
  EXPECT_EQ(TEngine::GetWinningClub(), matchglobals.matchhometeam);
}

// ---- Goals ----------------------------------------------------------------------------------

TEST_F(Clock, AGoalCountsForTheSideAttackingThatEndInThePeriod) {
  struct Case {
    int period;
    float y;
    int side;
  } cases[] = {{1, -400, 1}, {1, 400, 2}, {2, -400, 2}, {2, 400, 1},
               {3, -400, 1}, {3, 0, 2},   {4, -400, 2}, {4, 400, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << ", y " << c.y);
    StartMatch(1);
    matchglobals.matchperiod = c.period;
    // The scorer plays for the side that attacks that end.
    const int attack = c.y < 0 ? -1 : 1;
    TPlayer::Ptr scorer = P(1, 9)->GetShootingDirection() == attack ? P(1, 9) : P(2, 9);
    TBall& b = *balllist.active;
    b.y = c.y;
    b.lasttouchedby = b.lastkickedby = scorer;
    TEngine::GoalScored(b);
    EXPECT_EQ(matchglobals.matchstate, kStateGoal);
    EXPECT_EQ(fixture->score1, c.side == 1 ? 1 : 0);
    EXPECT_EQ(fixture->score2, c.side == 2 ? 1 : 0);
    EXPECT_EQ(matchglobals.scoringside, c.side);
    EXPECT_EQ(matchglobals.scoringteamid, c.side * 10);
    EXPECT_EQ(matchglobals.goalscorer, scorer);
    EXPECT_EQ(matchglobals.statontarget[size_t(c.side - 1)], 1);
    EXPECT_EQ(scorer->matchstats->CountStat(kStatGoal), 1);
    EXPECT_EQ(matchglobals.goaltime, frameclock.currenttime);
    TEngine::EndMatch();
  }
}

TEST_F(Clock, KeeperDeflectionsOwnGoalsAndAssistsAreCreditedAsTheyHappened) {
  StartMatch(1);
  matchglobals.matchperiod = 1;
  TBall& b = *balllist.active;
  b.y = -400;  // the home side's goal this half
  // The away keeper palms the home striker's shot in: the striker's goal, his winger's assist.
  const TPlayer::Ptr striker = P(1, 9), winger = P(1, 7), keeper = P(2, 0);
  b.lastkickedby = striker;
  b.lasttouchedby = keeper;
  b.assistedby = winger;
  TEngine::GoalScored(b);
  EXPECT_EQ(matchglobals.goalscorer, striker);
  EXPECT_EQ(striker->matchstats->CountStat(kStatGoal), 1);
  EXPECT_EQ(winger->matchstats->CountStat(kStatAssist), 1);
  EXPECT_EQ(matchglobals.statontarget[0], 1);
  // An away defender turns a home cross into his own net: home's goal, nobody's statistics.
  StartMatch(1);
  matchglobals.matchperiod = 1;
  TBall& own = *balllist.active;
  own.y = -400;
  const TPlayer::Ptr defender = P(2, 3);
  own.lastkickedby = own.lasttouchedby = defender;
  TEngine::GoalScored(own);
  EXPECT_EQ(fixture->score1, 1);
  EXPECT_EQ(matchglobals.goalscorer, defender);
  EXPECT_EQ(defender->matchstats->CountStat(kStatGoal), 0);
  EXPECT_EQ(matchglobals.statontarget[0] + matchglobals.statontarget[1], 0);
  // Nobody touched it: the score counts, the last scorer stays.
  own.lasttouchedby = own.lastkickedby = nullptr;
  TEngine::GoalScored(own);
  EXPECT_EQ(fixture->score1, 2);
  EXPECT_EQ(matchglobals.goalscorer, defender);
}

TEST_F(Clock, AGoalTurnedInByATeamMateIsRecordedWhereTheKickerStruckIt) {
  StartMatch(1);
  matchglobals.matchperiod = 1;
  TBall& b = *balllist.active;
  b.y = -540;  // in the home side's goal this half
  // The striker shot from the edge of the box; the forward, who last kicked the ball in his
  // own half, only turned it in: his goal, recorded on the striker with the striker's shot.
  const TPlayer::Ptr striker = P(1, 9), forward = P(1, 10);
  striker->x = 60, striker->y = -300;
  striker->kickx = 60, striker->kicky = -380;
  forward->x = -10, forward->y = -520;
  forward->kickx = -150, forward->kicky = 200;
  striker->UpdateFundamentals();
  forward->UpdateFundamentals();
  b.lastkickedby = striker;
  b.lasttouchedby = forward;
  TEngine::GoalScored(b);
  EXPECT_EQ(matchglobals.goalscorer, forward);
  EXPECT_EQ(forward->matchstats->CountStat(kStatGoal), 0);
  ASSERT_EQ(striker->matchstats->CountStat(kStatGoal), 1);
  const auto goal = std::find_if(striker->matchstats->list.begin(), striker->matchstats->list.end(),
                                 [](const TStat& e) { return e.stype == kStatGoal; });
  ASSERT_NE(goal, striker->matchstats->list.end());
  EXPECT_EQ(goal->x, 60);
  EXPECT_EQ(goal->y, -380);
  EXPECT_EQ(goal->direction, float(striker->directiontogoal_opp));
  EXPECT_EQ(goal->distance, float(striker->distancetogoal_opp));
}

TEST_F(Clock, AShootOutGoalGoesToTheKickingSideAndMovesTheShootOutOn) {
  StartMatch(3);
  matchglobals.matchperiod = 5;
  matchglobals.shootoutkicks = 2;  // the away side's kick
  matchglobals.matchstate = kStateShootOutKick;
  TBall& b = *balllist.active;
  b.lastkickedby = b.lasttouchedby = P(2, 9);
  TEngine::GoalScored(b);
  EXPECT_EQ(fixture->penscore2, 1);
  EXPECT_EQ(fixture->score2, 0);
  EXPECT_EQ(matchglobals.shootoutresults[2], 1);
  EXPECT_EQ(matchglobals.shootoutkicks, 3);
  EXPECT_EQ(matchglobals.matchstate, kStateShootOut);
  EXPECT_EQ(matchglobals.statontarget[1], 0);
  EXPECT_EQ(P(2, 9)->matchstats->CountStat(kStatGoal), 0);
  // A kick that is not in within 2.5 s has failed.
  matchglobals.matchstate = kStateShootOutKick;
  ballglobals.shootoutkicktime = frameclock.currenttime;
  frameclock.currenttime += 2500;
  TEngine::UpdateMatchTime();
  EXPECT_EQ(matchglobals.shootoutkicks, 3);
  frameclock.currenttime += 1;
  TEngine::UpdateMatchTime();
  EXPECT_EQ(matchglobals.shootoutkicks, 4);
  EXPECT_EQ(matchglobals.shootoutresults[3], 0);
}

// ---- The clock ------------------------------------------------------------------------------

TEST_F(Clock, AMatchMinuteLastsGamesecondTimesMatchlengthOver90) {
  struct Case {
    int second, length, ms;
  } cases[] = {{1000, 5, 3333}, {1000, 3, 2000}, {1000, 7, 4666}, {600, 5, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.second << " x " << c.length);
    StartMatch(1);
    enginetunables.gamesecond = c.second;
    options.matchlength = c.length;
    balllist.active->y = float(pitchglobals.goalline);  // deep in a half: the period does not end here
    matchglobals.minutetime = frameclock.currenttime = 1000;
    frameclock.currenttime += c.ms;
    TEngine::UpdateMatchTime();
    EXPECT_EQ(matchglobals.matchminute, 0);
    frameclock.currenttime += 1;
    TEngine::UpdateMatchTime();
    EXPECT_EQ(matchglobals.matchminute, 1);
    EXPECT_EQ(matchglobals.minutetime, frameclock.currenttime);
    TEngine::EndMatch();
  }
}

TEST_F(Clock, TheClockStandsStillAtStoppages) {
  StartMatch(1);
  enginetunables.gamesecond = 1000;
  options.matchlength = 5;
  for (int state : {kStateTunnel, kStateCentre, kStateThrowIn, kStateFreeKick, kStateCorner,
                    kStateGoalKick, kStatePenalty, kStateShootOut, kStateMatchOver}) {
    SCOPED_TRACE(state);
    matchglobals.matchstate = TMatchStateKind(state);
    frameclock.currenttime += 5000;
    TEngine::UpdateMatchTime();
    EXPECT_EQ(matchglobals.matchminute, 0);
    EXPECT_EQ(matchglobals.statpossession[0] + matchglobals.statpossession[1], 0);
  }
  matchglobals.matchstate = kStateInPlay;
  balllist.active->teaminpossession = 10;
  TEngine::UpdateMatchTime();
  EXPECT_EQ(matchglobals.matchminute, 1);
  EXPECT_FLOAT_EQ(matchglobals.statpossession[0], 0.01f);
}

TEST_F(Clock, APeriodEndsOnlyWithTheBallInMidfieldAndPlayFlowing) {
  struct Case {
    const char* what;
    float y;           // yards from the centre line
    TMatchStateKind laststate;     // the state the ball was last kicked in
    int kickedago;     // ms
    int ends;
  } cases[] = {
      {"midfield, open play", 10, kStateInPlay, 100, 1},
      {"deep in a half", 30, kStateInPlay, 5000, 0},
      {"deep at the other end", -35, kStateInPlay, 5000, 0},
      {"a corner just taken", 5, kStateCorner, 1500, 0},
      {"a corner taken a while ago", 5, kStateCorner, 1501, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMatch(1);
    enginetunables.gamesecond = 1000;
    options.matchlength = 5;
    matchglobals.matchminute = 45;  // added time of the first half
    frameclock.currenttime = 100000;
    matchglobals.minutetime = frameclock.currenttime - 4000;
    balllist.active->y = TPitch::YardsToPixels(c.y);
    balllist.active->lastkickmatchstate = c.laststate;
    balllist.active->kicktime = frameclock.currenttime - c.kickedago;
    TEngine::UpdateMatchTime();
    EXPECT_EQ(matchglobals.matchperiod, c.ends ? 2 : 1);
    EXPECT_EQ(matchglobals.matchminute, c.ends ? 45 : 46);
    EXPECT_EQ(matchglobals.matchstate, c.ends ? kStateTunnel : kStateInPlay);
    TEngine::EndMatch();
  }
}

TEST_F(Clock, ALevelCupTieGoesThroughExtraTimeToTheShootOut) {
  StartMatch(3);
  const int limits[] = {45, 90, 105, 120};
  const int states[] = {kStateTunnel, kStateTunnel, kStateTunnel, kStateShootOut};
  const float energies[] = {60, 65, 70, 70};
  for (int period = 1; period <= 4; ++period) {
    SCOPED_TRACE(period);
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchminute = limits[period - 1] + 3;
    TEngine::DoHalfEnds();
    EXPECT_EQ(matchglobals.matchperiod, period + 1);
    EXPECT_EQ(matchglobals.matchminute, limits[period - 1]);
    EXPECT_EQ(matchglobals.matchstate, states[period - 1]);
    EXPECT_FLOAT_EQ(currentprofile->energy, energies[period - 1]);
  }
  EXPECT_EQ(fixture->resulttype, 3);
  EXPECT_EQ(matchglobals.shootoutkicks, 1);
  EXPECT_EQ(matchglobals.statsrecorded, 0);
  // The same tie won in normal time is over at full time.
  StartMatch(3);
  fixture->score2 = 1;
  matchglobals.matchperiod = 2;
  TEngine::DoHalfEnds();
  EXPECT_EQ(matchglobals.matchstate, kStateMatchOver);
  EXPECT_EQ(matchglobals.statsrecorded, 1);
  EXPECT_EQ(TEngine::GetWinningClub(), matchglobals.matchawayteam);
}

// ---- Kick to continue ---------------------------------------------------------------------

TEST_F(Clock, KickToContinueStartsEachPeriodAndTheKickOffAfterAGoal) {
  StartMatch(1);
  struct Case {
    int state, period, scoringside, side;
  } cases[] = {{kStateTunnel, 1, 0, 20}, {kStateTunnel, 2, 0, 10}, {kStateTunnel, 3, 0, 20},
               {kStateGoal, 2, 1, 20},   {kStateGoal, 2, 2, 10}};
  matchglobals.matchminute = 45;  // not the first kick-off: no team talk
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.period);
    matchglobals.matchstate = TMatchStateKind(c.state);
    matchglobals.matchperiod = c.period;
    matchglobals.scoringside = c.scoringside;
    TEngine::SkipTime();
    EXPECT_EQ(matchglobals.matchstate, kStateCentre);
    EXPECT_EQ(balllist.active->teaminpossession, c.side);
  }
  // After a goal the kick-off comes by itself, sooner when the ball is back on the spot.
  matchglobals.matchstate = kStateGoal;
  matchglobals.goaltime = frameclock.currenttime;
  balllist.active->x = 200;
  frameclock.currenttime += 6000;
  TEngine::UpdateMatchTime();
  EXPECT_EQ(matchglobals.matchstate, kStateGoal);
  frameclock.currenttime += 1;
  TEngine::UpdateMatchTime();
  EXPECT_EQ(matchglobals.matchstate, kStateCentre);
}

// ---- Skipping the rest of a match --------------------------------------------------------------

struct TSkipResult {
  int score1 = 0, score2 = 0, minute = 0, period = 0, state = 0;
  std::array<int, 2> shots{}, ontarget{}, freekicks{}, corners{}, offsides{};
  std::array<float, 2> possession{};
  bool operator==(const TSkipResult&) const = default;
};

TEST_F(Clock, SkippingPlaysTheMinutesOutFromTheSidesRatingsAndRepeatsBySeed) {
  // The user waits on the bench for minute 70: the skip stops there with the match alive.
  auto skip = [this](int seed) {
    const int endsbefore = ends.calls;
    StartMatch(1, 11);
    SeedRandom(seed);
    matchglobals.matchminute = 10;
    matchglobals.subonminute = 70;
    TEngine::SkipMatchTime();
    TSkipResult r{fixture->score1, fixture->score2, matchglobals.matchminute, matchglobals.matchperiod, matchglobals.matchstate,
                  matchglobals.statshots, matchglobals.statontarget, matchglobals.statfreekicks, matchglobals.statcorners, matchglobals.statoffsides,
                  matchglobals.statpossession};
    // Every simulated shot, goal and foul is on a player of the right side.
    EXPECT_EQ(CountOf(1, 2), matchglobals.statshots[0]);
    EXPECT_EQ(CountOf(2, 2), matchglobals.statshots[1]);
    EXPECT_EQ(CountOf(1, 5), fixture->score1);
    EXPECT_EQ(CountOf(2, 5), fixture->score2);
    // A free kick for one side is a foul by the other: one each, for either side.
    EXPECT_EQ(CountOf(2, 11), matchglobals.statfreekicks[0]);
    EXPECT_EQ(CountOf(1, 11), matchglobals.statfreekicks[1]);
    EXPECT_FLOAT_EQ(matchglobals.statpossession[0] + matchglobals.statpossession[1], 60);
    EXPECT_GT(matchglobals.statpossession[0], matchglobals.statpossession[1]);  // the stronger side attacks more
    EXPECT_EQ(ends.calls, endsbefore);
    TEngine::EndMatch();
    return r;
  };
  const TSkipResult first = skip(7);
  EXPECT_EQ(first.minute, 70);
  EXPECT_EQ(first.period, 2);
  EXPECT_TRUE(first.state == kStateFreeKick || first.state == kStateThrowIn) << first.state;
  EXPECT_TRUE(skip(7) == first);
  bool differs = false;
  for (int seed = 8; seed < 12 && !differs; ++seed) differs = !(skip(seed) == first);
  EXPECT_TRUE(differs);
}

TEST_F(Clock, TheThrowInForTheUsersEntryIsTakenOnTheTouchLineItDrew) {
  // The ball lies well inside the pitch on the right when the skip reaches his minute: a
  // throw-in drawn for the left touch line is still taken there, at the drawn height.
  bool left = false, right = false;
  for (int seed = 1; seed <= 40 && !(left && right); ++seed) {
    StartMatch(1, 11);
    SeedRandom(seed);
    matchglobals.matchminute = 10;
    matchglobals.subonminute = 11;
    balllist.active->x = 100, balllist.active->y = 300;
    TEngine::SkipMatchTime();
    if (matchglobals.matchstate == kStateThrowIn) {
      SCOPED_TRACE(seed);
      EXPECT_EQ(std::fabs(balllist.active->x), float(pitchglobals.sideline));
      EXPECT_LE(std::fabs(balllist.active->y), TPitch::YardsToPixels(25));
      (balllist.active->x < 0 ? left : right) = true;
    }
    TEngine::EndMatch();
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

TEST_F(Clock, SkippingToTheEndRecordsTheUsersMatchAndEndsOnce) {
  StartMatch(1, 3);
  matchglobals.matchminute = 30;
  TEngine::SkipMatchTime();
  EXPECT_EQ(ends.calls, 1);
  EXPECT_TRUE(ends.released);
  EXPECT_EQ(fixture->result, -1);
  EXPECT_EQ(fixture->resulttype, 1);
  EXPECT_EQ(matchglobals.statsrecorded, 1);
}

TEST_F(Clock, SkippingAShootOutLosesItByOneAndOneReachedIsDecidedAtRandom) {
  for (int userside : {1, 2}) {
    SCOPED_TRACE(userside);
    StartMatch(3);
    (userside == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->controller = 1;
    matchglobals.matchperiod = 5;
    matchglobals.matchstate = kStateShootOut;
    TEngine::SkipMatchTime();
    const int mine = userside == 1 ? fixture->penscore1 : fixture->penscore2;
    const int theirs = userside == 1 ? fixture->penscore2 : fixture->penscore1;
    EXPECT_GE(mine, 2);
    EXPECT_LE(mine, 5);
    EXPECT_EQ(theirs, mine + 1);
    EXPECT_EQ(matchglobals.statsrecorded, 1);
    EXPECT_EQ(ends.calls, userside);
  }
  // From extra time into a shoot-out: one side wins it by one, and the statistics go once.
  StartMatch(3);
  SeedRandom(3);
  matchglobals.matchperiod = 4;
  matchglobals.matchminute = 110;
  TEngine::SkipMatchTime();
  EXPECT_EQ(ends.calls, 3);
  EXPECT_EQ(matchglobals.statsrecorded, 1);
  EXPECT_EQ(std::abs(fixture->penscore1 - fixture->penscore2), fixture->score1 == fixture->score2 ? 1 : 0);
}

// ---- The end of a match ---------------------------------------------------------------------

TEST_F(Clock, TheEndWritesTheResultToTheFixtureAndItsTableOnce) {
  auto comp = TCompetition::New();
  comp->id = 5;
  auto pool = std::make_shared<TTeamPool>();
  pool->AddItem(100, u"Home", 50);
  pool->AddItem(200, u"Away", 50);
  comp->teampool.push_back(pool);
  fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 5);
  kvtest::MakeTwoSides(11, -1);
  TEngine::PrepareMatch(KickOffSetup(fixture, matchglobals.matchhometeam, matchglobals.matchawayteam, CountEnd));
  matchglobals.matchstate = kStateMatchOver;
  fixture->score1 = 2;
  fixture->score2 = 1;
  // Kick to continue at Match Over without a user ends the match.
  TEngine::SkipTime();
  EXPECT_EQ(ends.calls, 1);
  EXPECT_TRUE(ends.released);
  EXPECT_EQ(fixture->result, -1);
  const auto home = pool->list->First(), away = pool->list->Last();
  EXPECT_EQ(home->played, 1);
  EXPECT_EQ(home->won, 1);
  EXPECT_EQ(home->goalsf, 2);
  EXPECT_EQ(away->lost, 1);
  EXPECT_EQ(away->goalsa, 2);
  TEngine::EndMatch();
  EXPECT_EQ(ends.calls, 1);
  EXPECT_EQ(home->played, 1);
}

// ---- Shots and shots on target ----------------------------------------------------------------

// Each kick counts once as a shot and once on target however it reaches the goal, and a side's
// shots on target never outnumber its shots.
TEST_F(Clock, ShotsOnTargetCountEachKickOnceAndNeverOutnumberTheShots) {
  struct Case {
    const char* what;
    int kickerside, kickerslot;
    bool counted;       // the count of shots saw the kick leave the boot
    bool parried;       // the away keeper pushes it out first
    bool caught;        // the away keeper gathers it
    bool goal;          // it ends in the away side's net (home scores)
    int shots, ontarget;  // the home side's figures after it
  } cases[] = {
      {"a shot saved by a parry", 1, 9, true, true, false, false, 1, 1},
      {"a shot caught", 1, 9, true, false, true, false, 1, 1},
      {"a shot parried and on into the net", 1, 9, true, true, false, true, 1, 1},
      {"a header the count did not see goes in", 1, 9, false, false, false, true, 1, 1},
      {"a cross the keeper punches away", 1, 7, false, true, false, false, 0, 0},
      {"a cross the keeper catches", 1, 7, false, false, true, false, 0, 0},
      {"an away back pass to its own keeper", 2, 4, false, false, true, false, 0, 0},
      {"an away defender's own goal", 2, 4, false, false, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMatch(1);
    matchglobals.matchperiod = 1;
    TBall& b = *balllist.active;
    const TPlayer::Ptr kicker = P(c.kickerside, c.kickerslot), keeper = P(2, 0);
    b.lastkickedby = b.lasttouchedby = kicker;
    if (c.counted) matchglobals.statshots[size_t(c.kickerside - 1)] += 1;
    b.shotcounted = c.counted ? 1 : 0;
    b.ontargetcounted = 0;
    b.x = 0;
    b.y = -400;  // the away side's goal this half
    b.velocity = 8;
    if (c.parried) b.Parry(keeper);
    if (c.caught) b.NewController(keeper);
    if (c.goal) {
      b.controlledby.reset();
      TEngine::GoalScored(b);
    }
    EXPECT_EQ(matchglobals.statshots[0], c.shots);
    EXPECT_EQ(matchglobals.statontarget[0], c.ontarget);
    EXPECT_EQ(matchglobals.statontarget[1], 0);
    EXPECT_LE(matchglobals.statontarget[1], matchglobals.statshots[1]);
    TEngine::EndMatch();
  }
}

}  // namespace
