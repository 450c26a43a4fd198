// Group tables: every sort mode with its tie-breaks in order, positions, shuffled ids and rows
// through the save form.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/WorldTable.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

using GroupTables = WorldTest;

struct R {
  int id;
  const char* name;
  int played, won, goalsf, goalsa, points;
};

TTeamPool PoolOf(std::initializer_list<R> rows) {
  TTeamPool pool;
  int teamid = 0;
  for (const R& r : rows) {
    auto row = TTableData::Create(r.id, ++teamid, FromUtf8(r.name), 50);
    row->played = r.played, row->won = r.won, row->goalsf = r.goalsf, row->goalsa = r.goalsa;
    row->points = r.points;
    pool.AddTableDataItem(row);
  }
  return pool;
}

std::vector<String> Names(const TTeamPool& pool) {
  std::vector<String> out;
  for (const auto& r : *pool.list) out.push_back(r->teamname);
  return out;
}

TEST_F(GroupTables, LeagueOrderAndItsTieBreaks) {
  // Each pair ties on every key before the one it is named after.
  TTeamPool pool = PoolOf({
      {9, "byname-b", 5, 1, 5, 5, 4},    // ties with byname-a up to the id, then by name
      {9, "byname-a", 5, 1, 5, 5, 4},
      {3, "byid-3", 5, 1, 6, 6, 4},
      {2, "byid-2", 5, 1, 6, 6, 4},
      {1, "bywins-1", 5, 1, 7, 7, 4},
      {1, "bywins-2", 5, 2, 7, 7, 4},
      {1, "bygoals", 5, 2, 8, 8, 4},
      {1, "bydiff", 5, 0, 2, 1, 4},
      {1, "bypoints", 5, 0, 0, 9, 5},
  });
  pool.SortTableBy(4);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"bypoints", u"bydiff", u"bygoals", u"bywins-2",
                                              u"bywins-1", u"byid-2", u"byid-3", u"byname-a",
                                              u"byname-b"}));
  EXPECT_EQ(pool.GetTeamPosition(3), 7);  // teamid 3 is byid-3
  EXPECT_EQ(pool.GetTeamPosition(77), 0);
}

TEST_F(GroupTables, BestPlacedOrderPerGame) {
  TTeamPool pool = PoolOf({
      {1, "none-played", 0, 0, 0, 0, 0},  // counts as 0 per game
      {2, "half", 4, 1, 4, 4, 6},          // 1.5 a game
      {3, "better-diff", 2, 1, 3, 1, 3},   // 1.5 a game, +1 a game
      {4, "b-goals", 2, 1, 4, 2, 3},       // 1.5, +1, more goals
      {5, "a-name", 2, 1, 4, 2, 3},
      {6, "two", 1, 0, 1, 1, 2},
      {7, "negative", 1, 0, 0, 3, 0},
  });
  pool.SortTableBy(16);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"two", u"a-name", u"b-goals", u"better-diff",
                                              u"half", u"none-played", u"negative"}));
}

TEST_F(GroupTables, SimpleModes) {
  TTeamPool pool = PoolOf({{3, "c", 0, 0, 0, 0, 0}, {1, "b", 0, 0, 0, 0, 0},
                           {2, "a", 0, 0, 0, 0, 0}});
  pool.SortTableBy(1);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"b", u"a", u"c"}));
  pool.SortTableBy(2);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"a", u"b", u"c"}));
  pool.SortTableBy(99);  // no key: creation order
  EXPECT_EQ(Names(pool), (std::vector<String>{u"c", u"b", u"a"}));

  // 24 and 25 copy the clubs' stadium coordinates in first: north first, west first.
  const float lat[] = {10, 30, 20}, lon[] = {-5, 7, -9};
  for (int i = 0; i < 3; ++i) {
    auto club = TClub::New();
    club->id = i + 1;
    club->stadiumlatitude = lat[i];
    club->stadiumlongitude = lon[i];
  }
  pool.SortTableBy(24);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"b", u"a", u"c"}));  // teamids 2, 3, 1
  pool.SortTableBy(25);
  EXPECT_EQ(Names(pool), (std::vector<String>{u"a", u"c", u"b"}));

  // 5 draws new random keys and sorts by them.
  pool.SortTableBy(5);
  int last = 0;
  for (const auto& r : *pool.list) {
    EXPECT_GE(r->randno, last);
    last = r->randno;
  }
}

TEST_F(GroupTables, ShuffleIdsAndPositions) {
  TTeamPool pool;
  for (int i = 1; i <= 40; ++i) pool.AddItem(100 + i, u"T" + IntToString(i), 50);
  EXPECT_EQ(pool.list->Last()->id, 40);
  pool.ShuffleIds();
  std::vector<int> ids, teams;
  for (const auto& r : *pool.list) ids.push_back(r->id), teams.push_back(r->teamid);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ids[i], i + 1);
  EXPECT_NE(teams.front(), 101);  // seeded: the first team moved

  localestate.languages[u"en"][u"position_1"] = u"1st";
  // All level: league order falls back to the ids.
  EXPECT_EQ(pool.GetStringTeamPosition(pool.GetItemById(1)->teamid), u"1st");
  EXPECT_EQ(pool.GetStringTeamPosition(pool.GetItemById(33)->teamid), u"33");
  EXPECT_EQ(pool.GetStringTeamPosition(999), u"None");
  TLocale::Reset();

  EXPECT_EQ(pool.GetItemById(41), nullptr);
  EXPECT_NE(Log().find("Could not find id:41"), std::string::npos);
}

// One sort stands in for the two of the plain procedure (by the draws, number, then by id): the
// same draws, the same order, the same ids, also with many ties and rows out of creation order.
TEST_F(GroupTables, ShuffleIdsGivesWhatTwoSortsGave) {
  for (int rows : {1, 7, 3000}) {
    TTeamPool a, b;
    for (int i = 1; i <= rows; ++i) {
      a.AddItem(i, u"T", 50);
      b.AddItem(i, u"T", 50);
    }
    a.list->Reverse();
    b.list->Reverse();
    SeedRandom(77);
    a.ShuffleIds();
    a.ShuffleIds();
    const int nexta = RandomInt(1, 1000000);
    SeedRandom(77);
    for (int k = 0; k < 2; ++k) {
      b.SortTableBy(5);
      int n = 0;
      for (const auto& r : *b.list) r->id = ++n;
      b.SortTableBy(1);
    }
    EXPECT_EQ(RandomInt(1, 1000000), nexta) << "the same draws";
    ASSERT_EQ(a.list->Count(), b.list->Count());
    for (size_t i = 0; i < a.list->Count(); ++i) {
      EXPECT_EQ(a.list->ValueAtIndex(i)->teamid, b.list->ValueAtIndex(i)->teamid) << rows << " at " << i;
      EXPECT_EQ(a.list->ValueAtIndex(i)->id, b.list->ValueAtIndex(i)->id);
    }
    EXPECT_EQ(competitionglobals.tablesortmode, 1);
  }
}

TEST_F(GroupTables, RowsThroughTheSaveFormAndLeagueContinuations) {
  TTeamPool pool = PoolOf({{4, "Four", 9, 5, 12, 7, 17}});
  const int oldrandno = pool.list->First()->randno;
  TCapture cap;
  pool.WriteData(cap.out);
  EXPECT_EQ(cap.Bytes(),
            "id\tteamid\tteamname\tteamstrength\tplayed\twon\tdrawn\tlost\tgoalsf\tgoalsa\t"
            "points\r\n4\t1\tFour\t50\t9\t5\t0\t0\t12\t7\t17\r\n//\r\n");
  auto in = TextStream(cap.Bytes().substr(cap.Bytes().find('\n') + 1) + "after\n");
  TTeamPool back;
  back.LoadData(*in);
  EXPECT_EQ(in->ReadLine(), u"after");
  ASSERT_EQ(back.list->Count(), 1u);
  auto r = back.list->First();
  EXPECT_EQ(std::vector<int>({r->id, r->teamid, r->teamstrength, r->played, r->won, r->goalsf,
                              r->goalsa, r->points}),
            std::vector<int>({4, 1, 50, 9, 5, 12, 7, 17}));
  EXPECT_NE(r->randno, oldrandno);
  EXPECT_EQ(r->GetStringArray(2, 1), (std::vector<String>{u"2", u"Four", u"9", u"5", u"17"}));
  EXPECT_EQ(r->GetStringArray(2, 0).size(), 10u);

  // A continuation takes the same row object on with a new id; counts stay.
  TTeamPool next;
  next.AddItem(9, u"Nine", 40);
  next.AddItemLeagueContinuation(r);
  EXPECT_EQ(next.list->Last(), r);
  EXPECT_EQ(r->id, 2);
  EXPECT_EQ(r->points, 17);
}

}  // namespace
}  // namespace kv::test
