// Fixtures: the goal weights, quick results with a seeded generator (close sides, upsets,
// replays, two-legged ties, byes), points for the table, sorting and the display rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "career/Profile.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/Calendar.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

// Fixtures name their sides by row id (1..n), while the club behind row i has team id 100 + i. The
// tests below mix both: side 1 in a fixture is team 101 in the results.
class Fixtures : public WorldTest {
 protected:
  // A competition with one pool of rows 1..n of the given strengths (team ids 101, 102, ...).
  std::shared_ptr<TCompetition> Comp(int id, std::vector<int> strengths, int comptype = 1,
                                     int level = 0) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = c->tla = u"C" + IntToString(id);
    c->comptype = comptype;
    c->level = level;
    // All pools share nation 62 unless a test changes it. The replay test depends on this, because
    // only matches of the same nation block a day.
    c->based = 62;
    c->teampool.push_back(std::make_shared<TTeamPool>());
    for (size_t i = 0; i < strengths.size(); ++i)
      c->teampool[0]->AddItem(101 + static_cast<int>(i), u"T" + IntToString(101 + i),
                              strengths[i]);
    return c;
  }
  // The fixed fourth argument of CreateFixture is the pool number, counted from 1, so these
  // fixtures belong to the single pool Comp makes. The fixture goes at the end of the list, which
  // stays unsorted until a test sorts it.
  std::shared_ptr<TFixture> Add(TCompetition& c, int sdate, int matchtype, int leg, int home,
                                int away, int round = 1) {
    auto f = TFixture::CreateFixture(sdate, matchtype, round, 1, leg, home, away, c.level, c.id);
    c.lfixturelist->AddLast(f);
    return f;
  }
  // Looks up by position, not by id, so it is right only while the pool still stands in creation
  // order.
  TTableData& Row(TCompetition& c, int id) { return *c.teampool[0]->list->ValueAtIndex(id - 1); }
};

TEST_F(Fixtures, GoalWeightsOverTheWholeDrawRange) {
  const int weights[11] = {1536, 1536, 1536, 1536, 256, 32, 8, 4, 2, 1, 1};
  int counts[11] = {};
  // Feeding in every draw value once makes the counts exact rather than statistical. The weights
  // add up to 6448, and the 1536 draws for no goals include the very last one.
  for (int r = 1; r <= 6448; ++r) {
    const int g = TFixture::GoalsForDraw(r);
    ASSERT_GE(g, 0);
    ASSERT_LE(g, 10);
    ++counts[g];
  }
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(counts[k], weights[k]) << k;
  EXPECT_EQ(TFixture::GoalsForDraw(6448), 0);  // the walk runs off the end: no goals
  EXPECT_EQ(TFixture::GoalsForDraw(6447), 10);
  for (int i = 0; i < 2000; ++i) ASSERT_LE(TFixture::GetRandomGoal(), 10);
}

TEST_F(Fixtures, CloseSidesAreCappedAndTheFavouriteWinsClearResults) {
  // A gap of 15 in strength must never give a margin above 4, while a gap of 30 must exceed it at
  // least once in 4000 matches. Each gap is tried with the favourite at home and away.
  struct Case {
    int hs, as;
    bool capped;
  } cases[] = {{80, 65, true}, {65, 80, true}, {90, 60, false}, {60, 90, false}};
  for (const Case& k : cases) {
    ResetCompetitions();
    auto c = Comp(1, {k.hs, k.as});
    int widest = 0;
    for (int i = 0; i < 4000; ++i) {
      auto f = Add(*c, 10, 1, 0, 1, 2);
      EXPECT_EQ(f->PlayFixture(), 0);
      EXPECT_EQ(f->resulttype, 1);
      const int diff = f->score1 - f->score2;
      widest = std::max(widest, std::abs(diff));
      // An upset needs a margin of two goals at most.
      if (std::abs(diff) > 2) {
        // For 65 v 80 the right side is false, so a margin of three or more must be an away win.
        // Smaller margins may go either way and are not checked.
        EXPECT_EQ(diff > 0, k.hs >= k.as) << f->score1 << "-" << f->score2;
      }
    }
    if (k.capped)
      EXPECT_LE(widest, 4) << k.hs << " v " << k.as;
    else
      EXPECT_GT(widest, 4) << k.hs << " v " << k.as;
    // PlayFixture books each result in the table itself. The reset at the top of the loop is what
    // keeps the count at 4000 for every case.
    EXPECT_EQ(Row(*c, 1).played, 4000);
  }
}

TEST_F(Fixtures, PointsForWinDrawAndShootOut) {
  struct Case {
    // Score and shoot-out go in, then the home and away columns come out. At 1-1 and 5-4 on
    // penalties the home side gets a win and 3 points, the away side a draw and 1 point.
    int s1, s2, p1, p2;
    int hw, hd, hl, hpts, aw, ad, al, apts;
  } cases[] = {
      {2, 1, 0, 0, 1, 0, 0, 3, 0, 0, 1, 0},
      {1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1},
      {0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 3},
      {1, 1, 5, 4, 1, 0, 0, 3, 0, 1, 0, 1},  // the shoot-out loser counts a draw
      {2, 2, 3, 4, 0, 1, 0, 1, 1, 0, 0, 3},
  };
  for (const Case& k : cases) {
    ResetCompetitions();
    auto c = Comp(1, {50, 50});
    auto f = Add(*c, 10, 3, 0, 1, 2);
    f->score1 = k.s1, f->score2 = k.s2, f->penscore1 = k.p1, f->penscore2 = k.p2;
    f->UpdatePoints(nullptr, nullptr);  // as after the user's match: rows looked up
    const TTableData& h = Row(*c, 1);
    const TTableData& a = Row(*c, 2);
    // Goals for and against come from s1 and s2 alone: shoot-out goals never enter the table. The
    // away row expects the same two numbers swapped.
    EXPECT_EQ(std::vector<int>({h.played, h.won, h.drawn, h.lost, h.points, h.goalsf, h.goalsa}),
              std::vector<int>({1, k.hw, k.hd, k.hl, k.hpts, k.s1, k.s2}));
    EXPECT_EQ(std::vector<int>({a.played, a.won, a.drawn, a.lost, a.points, a.goalsf, a.goalsa}),
              std::vector<int>({1, k.aw, k.ad, k.al, k.apts, k.s2, k.s1}));
  }
}

TEST_F(Fixtures, DrawnReplayTieGetsOneReplayOnTheNextClashFreeDay) {
  // Another cup round of the same nation blocks the next day; a league of another nation
  // playing the day after does not.
  int seed = 0;
  // Whether a match is drawn depends on the seed, so seeds are tried until one gives a draw. The
  // break then leaves seed below 500, which the check after the loop uses to tell success from
  // running out.
  for (seed = 1; seed < 500; ++seed) {
    ResetCompetitions();
    auto cup = Comp(1, {60, 62});
    auto other = Comp(2, {50, 50});
    Add(*other, 101, 3, 0, 1, 2);
    auto abroad = Comp(3, {50, 50});
    abroad->based = 64;
    Add(*abroad, 102, 1, 0, 1, 2);
    auto f = Add(*cup, 100, 2, 0, 1, 2);
    // Seeded after the setup because making pool rows also draws random numbers. The match then
    // starts from the same generator state however many rows were made before.
    SeedRandom(seed);
    const int replays = f->PlayFixture();
    if (f->score1 != f->score2) {
      EXPECT_EQ(replays, 0);
      EXPECT_EQ(cup->lfixturelist->Count(), 1u);
      continue;
    }
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(f->resulttype, 1);
    ASSERT_EQ(cup->lfixturelist->Count(), 2u);
    auto r = cup->lfixturelist->Last();
    // The tie was on day 100. Day 101 is taken by C2 of nation 62, and day 102 holds only C3 of
    // nation 64, so 102 is the first free day.
    EXPECT_EQ(r->sdate, 102);
    // The replay swaps the sides, moves to round 2 and is still unplayed. Its match type is 3, the
    // kind decided on the day, so one replay cannot lead to another.
    EXPECT_EQ(std::vector<int>({r->matchtype, r->round, r->leg, r->hometeam, r->awayteam,
                                r->result, r->compid}),
              std::vector<int>({3, 2, 0, 2, 1, 0, 1}));
    EXPECT_NE(Log().find("Clash: C1 with C2"), std::string::npos);
    EXPECT_NE(Log().find("CreateReplayFixture: C1"), std::string::npos);
    // The drawn first match counts in the table at once, without waiting for the replay.
    EXPECT_EQ(Row(*cup, 1).drawn, 1);
    break;
  }
  EXPECT_LT(seed, 500) << "no drawn tie found";
}

TEST_F(Fixtures, ExtraTimeAndPenaltiesForSingleMatches) {
  std::map<int, int> seen;
  for (int seed = 1; seed <= 600; ++seed) {
    ResetCompetitions();
    auto c = Comp(1, {60, 60});
    auto f = Add(*c, 10, 3, 0, 1, 2);
    SeedRandom(seed);
    EXPECT_EQ(f->PlayFixture(), 0);
    ++seen[f->resulttype];
    // Type 3 is a shoot-out, which leaves the match score level and keeps its goals apart. Types 1
    // and 2, normal and extra time, must have a winner on the score and no penalty goals.
    if (f->resulttype == 3) {
      EXPECT_EQ(f->score1, f->score2);
      EXPECT_NE(f->penscore1, f->penscore2);
      EXPECT_GE(std::min(f->penscore1, f->penscore2), 2);
      EXPECT_LE(std::max(f->penscore1, f->penscore2), 8);
    } else {
      EXPECT_NE(f->score1, f->score2);
      EXPECT_EQ(f->penscore1 + f->penscore2, 0);
    }
    EXPECT_NE(f->GetWinningTeamTableId(), 0);
    EXPECT_EQ(c->lfixturelist->Count(), 1u);  // never a replay
  }
  // Each kind of ending has to turn up among the 600 seeds, otherwise the checks in its branch
  // would pass without having run.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(Fixtures, TwoLeggedTiesInTheOrderAggregateAwayGoalsExtraTimePenalties) {
  // The decision on given scores: first leg (home side A = row 1), second leg (home B = row 2).
  struct Case {
    // B hosts the second leg, so A's goals are fl1 + s2 and B's are fl2 + s1. For 2-1 then 1-0
    // that is 2 each, and B goes through on its one away goal against none. Penalties follow the
    // second leg too: p1 is B's.
    int fl1, fl2, s1, s2, p1, p2, resulttype, winner;
    const char* text;
  } cases[] = {
      {1, 0, 2, 0, 0, 0, 5, 2, "2 - 0"},            // B wins 2-1 on aggregate
      {1, 0, 2, 1, 0, 0, 4, 1, "2 - 1AG"},          // 2-2, A's away goal counts
      {2, 1, 1, 0, 0, 0, 4, 2, "AG1 - 0"},          // 2-2, B scored away
      {1, 0, 1, 0, 3, 4, 3, 1, "1 - 0P"},           // all level: A on penalties
      {1, 0, 2, 0, 0, 0, 5, 2, "2 - 0"},
      {0, 0, 1, 0, 0, 0, 2, 2, "ET1 - 0"},           // after extra time
  };
  for (const Case& k : cases) {
    ResetCompetitions();
    localestate.languages[u"en"][u"sla_extratime"] = u"ET";
    localestate.languages[u"en"][u"sla_penalty"] = u"P";
    localestate.languages[u"en"][u"sla_awaygoals"] = u"AG";
    auto c = Comp(1, {60, 60});
    auto first = Add(*c, 10, 4, 1, 1, 2);
    first->score1 = k.fl1, first->score2 = k.fl2, first->result = 1;
    auto second = Add(*c, 17, 5, 2, 2, 1);
    second->score1 = k.s1, second->score2 = k.s2;
    second->penscore1 = k.p1, second->penscore2 = k.p2;
    // No match is played here, so the way the tie was decided has to be given along with the
    // scores.
    second->resulttype = k.resulttype;
    second->result = 1;
    const int winner = k.winner == 1 ? 1 : 2;  // table ids: A is 1, B is 2
    EXPECT_EQ(second->GetWinningTeamTableId(), winner) << k.text;
    EXPECT_EQ(second->GetLosingTeamTableId(), 3 - winner) << k.text;
    EXPECT_EQ(second->GetWinningTeamId(), 100 + winner) << k.text;
    // The mark stands on the winner's side of the score: in front when the home side B goes
    // through, behind when A does. A win on aggregate, type 5, has no mark.
    EXPECT_EQ(second->GetScoreText(), FromUtf8(k.text));
  }
  TLocale::Reset();

  // Quick results follow the same order: every outcome class shows up, each consistent.
  std::map<int, int> seen;
  for (int seed = 1; seed <= 3000; ++seed) {
    ResetCompetitions();
    auto c = Comp(1, {60, 60});
    auto first = Add(*c, 10, 4, 1, 1, 2);
    first->score1 = 1, first->score2 = 0, first->result = 1;
    auto f = Add(*c, 17, 5, 2, 2, 1);
    SeedRandom(seed);
    f->PlayFixture();
    ++seen[f->resulttype];
    // The first leg is fixed at 1-0 for A, so B starts the second leg one goal behind.
    const int aggB = f->score1 + 0, aggA = f->score2 + 1;
    // Compares the totals with away goals counted double. A 1-0 gives 1 and 1, still level, while
    // a 2-1 gives 2 against 3, so A is through on away goals.
    const bool awaylevel = f->score1 + 0 == 1 + 2 * f->score2;
    switch (f->resulttype) {
      case 5:
        EXPECT_NE(aggA, aggB);
        EXPECT_EQ(f->GetWinningTeamTableId(), aggB > aggA ? 2 : 1);
        break;
      case 4:
        EXPECT_EQ(aggA, aggB);
        EXPECT_FALSE(awaylevel);
        break;
      case 2:
        EXPECT_NE(aggA, aggB);
        EXPECT_EQ(f->GetWinningTeamTableId(), aggB > aggA ? 2 : 1);
        break;
      // A 1-0 is level in every way and goes to extra time. One goal each there makes it 2-1, 2-2
      // on aggregate, and penalties follow despite A's away goal.
      case 3:
        // Away goals are not looked at again after extra time: the shoot-out decides.
        EXPECT_EQ(aggA, aggB);
        EXPECT_NE(f->penscore1, f->penscore2);
        EXPECT_EQ(f->GetWinningTeamTableId(), f->penscore1 > f->penscore2 ? 2 : 1);
        break;
      // Type 1, the plain result of a single match, must not come out of a second leg.
      default:
        ADD_FAILURE() << "resulttype " << f->resulttype;
    }
    EXPECT_EQ(f->penscore1 + f->penscore2 > 0, f->resulttype == 3);
  }
  for (int rt : {2, 3, 4, 5}) EXPECT_GT(seen[rt], 0) << rt;
}

TEST_F(Fixtures, ByesAndMissingPools) {
  auto c = Comp(1, {60, 99});
  // Ids 8 and 9 have no row in this pool of two. The side that exists gets a 1-0 win, and when
  // neither exists the home side gets it.
  struct Case {
    int home, away, s1, s2;
  } cases[] = {{9, 1, 0, 1}, {1, 9, 1, 0}, {8, 9, 1, 0}};
  for (const Case& k : cases) {
    auto f = Add(*c, 10, 3, 0, k.home, k.away);
    EXPECT_EQ(f->PlayFixture(), 0);
    EXPECT_EQ(f->score1, k.s1);
    EXPECT_EQ(f->score2, k.s2);
    EXPECT_EQ(f->resulttype, 1);
    EXPECT_EQ(f->result, 1);
  }
  // Rows gain from the first two cases only, two wins at 3 points each. The third has no row to
  // credit.
  EXPECT_EQ(Row(*c, 1).won, 2);
  EXPECT_EQ(Row(*c, 1).points, 6);
  EXPECT_NE(Log().find("Could not find id:9"), std::string::npos);

  // No such pool: the fixture leaves its competition and nothing is counted.
  auto lost = TFixture::CreateFixture(10, 1, 1, 2, 0, 1, 2, 0, 1);
  // This fixture names pool 2 while the competition has one. Playing it takes it off the list,
  // from four back to three, and the local pointer keeps it alive for the last check.
  c->lfixturelist->AddLast(lost);
  EXPECT_EQ(lost->PlayFixture(), 0);
  EXPECT_EQ(c->lfixturelist->Count(), 3u);
  EXPECT_EQ(Row(*c, 1).played, 2);
  EXPECT_EQ(lost->GetHomeTeamId(), 0);
}

TEST_F(Fixtures, SortOrderAndFirstLegLookup) {
  auto c = Comp(1, {50, 50});
  auto club = Add(*c, 20, 1, 0, 1, 2, 3);
  auto unplayed = Add(*c, 20, 1, 0, 1, 2, 1);
  auto played = Add(*c, 20, 1, 0, 2, 1, 1);
  played->result = 1;
  auto nation = Add(*c, 20, 1, 0, 1, 2, 5);
  nation->level = 1;
  auto early = Add(*c, 3, 1, 0, 1, 2, 9);
  c->SortFixtureList();
  // Date comes first, so early leads despite round 9. On the same day the higher level leads, so
  // nation precedes the rest despite round 5. Then played stands before unplayed in round 1, and
  // round 3 comes last.
  EXPECT_EQ(c->lfixturelist->ToVector(),
            (std::vector<std::shared_ptr<TFixture>>{early, nation, played, unplayed, club}));

  // The last matching first leg in list order.
  Add(*c, 5, 4, 1, 2, 1, 7)->score1 = 3;
  // Both first legs have the same round and the same pair with sides swapped, so only list order
  // separates them. The later one, with 4, must win over the 3.
  Add(*c, 6, 4, 1, 2, 1, 7)->score1 = 4;
  auto second = Add(*c, 12, 5, 2, 1, 2, 7);
  int fl1 = 0, fl2 = 0;
  second->GetFirstLegScore(fl1, fl2);
  EXPECT_EQ(fl1, 4);
  // No score can be -1, so the value shows that the call wrote nothing, which a start at 0 would
  // hide.
  int n1 = -1, n2 = -1;
  club->GetFirstLegScore(n1, n2);  // not a second leg: left alone
  EXPECT_EQ(n1, -1);
}

TEST_F(Fixtures, DisplayRows) {
  // Each word is translated to its own key, so the rows below show which key was used in which
  // column.
  for (const char* key : {"Team", "sla_versus", "fixture_Bye", "Replay", "Leg", "Group",
                          "tla_Aggregate", "sla_Home", "sla_Away", "sla_Won", "sla_Drawn",
                          "sla_Lost"})
    localestate.languages[u"en"][FromUtf8(key)] = FromUtf8(key);
  auto c = Comp(1, {50, 50});
  auto f = Add(*c, 365 + 10, 1, 0, 1, 2);  // year 2, week 2, day 3
  TMyDate day;
  day.sdate = f->sdate;
  EXPECT_EQ(f->GetStringArray(1),
            (std::vector<String>{day.GetString(u"YY-WW-DDD"), u"T101", u"sla_versus", u"T102", u"Group 1"}));
  f->result = 1, f->resulttype = 1, f->score1 = 2, f->score2 = 2;
  EXPECT_EQ(f->GetStringArrayForLeague(), (std::vector<String>{u"T101", u"2 - 2", u"T102"}));
  auto bye = Add(*c, 20, 1, 0, 1, 7);
  bye->PlayFixture();
  EXPECT_EQ(bye->GetStringArrayForLeague()[1], u"fixture_Bye");
  // Id 7 has no row to take a name from, so the name is built from the word for a team and the id.
  EXPECT_EQ(bye->GetStringAwayTeam(), u"Team 7");

  // A team's own list: week in the current year, the year otherwise, nothing beyond next year.
  currentprofile->date.sdate = 370;
  TMyDate early;  // last year's fixture shows its year
  early.sdate = 20;
  // The row is seen from team 102: the opponent is T101 and the place is away, but the score keeps
  // the home side first.
  EXPECT_EQ(f->GetStringArrayForTeamId(102),
            (std::vector<String>{u"2", u"C1", u"T101", u"2 - 2", u"sla_Away", u"sla_Drawn"}));
  EXPECT_EQ(bye->GetStringArrayForTeamId(101),
            (std::vector<String>{early.GetString(u"YY"), u"C1", u"-", u"fixture_Bye", u"sla_Home", u"sla_Won"}));
  auto later = Add(*c, 3 * 364 + 1, 1, 0, 1, 2);
  EXPECT_TRUE(later->GetStringArrayForTeamId(101).empty());
  auto next = Add(*c, 2 * 364 + 1, 2, 1, 1, 2);
  // Without a result the score column tells the leg instead.
  EXPECT_EQ(next->GetStringArrayForTeamId(101)[3], u"Leg 1");
  // The date was set on the shared current profile, so it is put back before another test reads
  // it.
  TProfile::ResetCurrent();
  TLocale::Reset();
}

}  // namespace
}  // namespace kv::test
