// Generated worlds: the size the benchmarks need, and a whole season of a smaller one that
// keeps the rules of the season (every fixture played, finals with one winner, moves).
#include <gtest/gtest.h>

#include <set>

#include "career/Profile.h"
#include "world/Calendar.h"
#include "world/DayLoop.h"
#include "world/WorldGenerator.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

class WorldGenerator : public WorldTest {
 protected:
  // The season test moves the date of currentprofile, which the base fixture doesn't reset, so the
  // profile is cleared first and the world lists after it.
  void TearDown() override {
    TProfile::ResetCurrent();
    WorldTest::TearDown();
  }
};

TEST_F(WorldGenerator, BenchmarkWorldHasEveryKind) {
  GenerateWorld({});
  EXPECT_GE(nationlist->Count(), 200u);
  EXPECT_GE(clublist->Count(), 4000u);
  std::set<std::tuple<int, int, int>> kinds;
  for (const auto& c : *competitionlist) kinds.insert({c->comptype, c->level, c->locale});
  for (int comptype = 0; comptype <= 5; ++comptype) {
    bool found = false;
    for (const auto& k : kinds) found = found || std::get<0>(k) == comptype;
    EXPECT_TRUE(found) << comptype;
  }
  // Each triple is comptype, level, locale, looked up as a whole: having the three values in
  // different competitions isn't enough.
  for (auto k : {std::tuple{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1},
                 {0, 1, 2}, {1, 1, 2}, {2, 1, 1}, {3, 1, 2}, {4, 0, 0}, {5, 0, 0}})
    EXPECT_TRUE(kinds.count(k)) << std::get<0>(k) << std::get<1>(k) << std::get<2>(k);
}

TEST_F(WorldGenerator, ASeasonOfAGeneratedWorldKeepsTheRules) {
  GenerateWorld({.nations = 40, .clubnations = 30, .continents = 3});
  // The first year runs from day 1 to day 364 and the second to day 728; PlayDays is called again
  // until the date gets there.
  currentprofile->date.sdate = 1;
  for (int year = 1; year <= 2; ++year) {
    // Taken before the year is played, to count the clubs that changed league by its last day.
    std::map<int, int> before;
    for (const auto& club : *clublist) before[club->id] = club->leagueid;
    if (year == 1) TCompetition::SetUpCompetitionsAll();
    while (currentprofile->date.sdate < year * 364) PlayDays(currentprofile->date.sdate, year * 364);
    int finals = 0;
    for (const auto& c : *competitionlist) {
      for (const auto& f : *c->lfixturelist) {
        EXPECT_NE(f->result, 0) << ToUtf8(c->name);
        TMyDate d;
        d.sdate = f->sdate;
        if (f->level == 1) {
          EXPECT_TRUE(d.GetWeek() > 6 && d.GetWeek() < 48) << ToUtf8(c->name);
        }
      }
      if (c->comptype == 1 && c->IsCupFinal() && !c->lfixturelist->IsEmpty()) {
        ++finals;
        // A set, because a final may consist of several fixtures. Fixtures without a winner give 0
        // and are left out, so an undecided final has size 0 and a contradictory one size 2.
        std::set<int> winners;
        for (const auto& f : *c->lfixturelist)
          if (int w = f->GetWinningTeamId()) winners.insert(w);
        EXPECT_EQ(winners.size(), 1u) << ToUtf8(c->name);
      }
    }
    EXPECT_GE(finals, 30 + 3 * 2 + 3 + 1);  // national cups, continental clubs, nations, world
    int moved = 0;
    for (const auto& club : *clublist) moved += before[club->id] != club->leagueid;
    // Four moves in each of 30 nations make 120; the test accepts 115.
    EXPECT_GE(moved, 30 * 4 - 5) << year;  // two up and two down in each nation
    // Steps into the next year only after the checks, which read the fixtures of the year just
    // played. Set-up is called directly for year 1 alone.
    PlayDays(currentprofile->date.sdate, currentprofile->date.sdate + 1);
  }
}

}  // namespace
}  // namespace kv::test
