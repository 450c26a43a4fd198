// Season set-up: which competitions are built in a year, who enters them, and when a
// competition's season is over.
#include <gtest/gtest.h>

#include "core/Text.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

class SeasonSetUp : public WorldTest {
 protected:
  std::shared_ptr<TCompetition> Comp(int id, int comptype, int startyear, int startweek) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = u"C" + IntToString(id);
    c->comptype = comptype;
    c->based = 62;
    c->startyear = startyear;
    c->startweek = startweek;
    c->duration = 30;
    c->recurring = 1;
    c->primarymatchday = 6;
    c->secondarymatchday = 3;
    c->groups = 1;
    c->rounds = comptype == 1 ? 1 : 2;  // the loader gives knockout rounds 1
    return c;
  }
  void Clubs(int leagueid, int n) {
    for (int i = 1; i <= n; ++i) {
      auto club = TClub::New();
      club->id = leagueid * 100 + i;
      club->nationid = 62;
      club->leagueid = leagueid;
      club->continentalcompid = i == 1 ? 9 : 0;
      club->strength = 50 + i;
    }
  }
};

TEST_F(SeasonSetUp, FirstYearBuildsDueCompetitionsAndMovesTheirYearOn) {
  Clubs(1, 4);
  auto league = Comp(1, 0, 1, 5);
  auto cup = Comp(2, 1, 1, 20);
  auto later = Comp(3, 1, 2, 20);  // next season's round: not built now
  TPromotionPlace::NewPromotionPlace(1, 100, 2);
  TPromotionPlace::NewPromotionPlace(1, 101, 3);
  TCompetition::SetUpCompetitionsAll();

  EXPECT_EQ(league->teampool[0]->list->Count(), 4u);
  EXPECT_EQ(league->lfixturelist->Count(), 12u);
  EXPECT_EQ(league->startyear, 2);
  ASSERT_EQ(cup->teampool.size(), 1u);
  EXPECT_EQ(cup->teampool[0]->list->Count(), 4u);
  EXPECT_EQ(cup->lfixturelist->Count(), 2u);
  EXPECT_EQ(cup->startyear, 2);
  // A competition without fixtures counts as complete, so it is set up (empty) as well; its
  // entrants are those of the league outside continental competitions.
  EXPECT_EQ(later->teampool[0]->list->Count(), 3u);
  EXPECT_EQ(later->startyear, 3);
  for (const auto& club : *clublist) EXPECT_EQ(club->continentalcompid, 0);

  // Built again: the pools are emptied, not duplicated.
  league->CreateTeamPool();
  EXPECT_EQ(league->teampool.size(), 1u);
  EXPECT_TRUE(league->teampool[0]->list->IsEmpty());
}

TEST_F(SeasonSetUp, CompleteMeansNothingLeftOrNotPartPlayed) {
  struct Case {
    std::vector<int> results;
    int flag0, flag1;
  };
  const std::vector<Case> cases = {
      {{}, 1, 1}, {{0, 0}, 0, 1}, {{1, 0}, 0, 0}, {{1, 1}, 1, 1}, {{1, -1}, 1, 0},
  };
  for (const auto& k : cases) {
    ResetCompetitions();
    auto c = Comp(1, 0, 1, 5);
    for (int r : k.results) {
      auto f = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 1);
      f->result = r;
      c->lfixturelist->AddLast(f);
    }
    EXPECT_EQ(c->IsComplete(0), k.flag0) << k.results.size();
    EXPECT_EQ(c->IsComplete(1), k.flag1) << k.results.size();
  }
}

TEST_F(SeasonSetUp, SelectionsFollowTheirFeedersAndSurviveCycles) {
  auto league = Comp(1, 0, 1, 5);
  auto best = Comp(2, 2, 1, 5);
  auto pool = Comp(3, 3, 1, 5);
  TPromotionPlace::NewPromotionPlace(1, 2, 2);
  auto f = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 1);
  f->result = 1;
  league->lfixturelist->AddLast(f);
  league->lfixturelist->AddLast(TFixture::CreateFixture(17, 1, 2, 1, 0, 2, 1, 0, 1));
  EXPECT_EQ(best->IsComplete(0), 0);  // its league is part played
  f->result = 0;
  EXPECT_EQ(best->IsComplete(0), 1);
  // Two selections feeding each other end.
  TPromotionPlace::NewPromotionPlace(2, 103, 3);
  TPromotionPlace::NewPromotionPlace(3, 103, 2);
  EXPECT_EQ(pool->IsComplete(0), 1);
}

}  // namespace
}  // namespace kv::test
