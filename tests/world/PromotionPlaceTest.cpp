// Promotion places: the walks along them over our world and over a cyclic chain, the checks and
// id tools that carry them, and the team operations that read the competitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Files.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/WorldTable.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class PromotionPlaces : public WorldTest {
 protected:
  void LoadOurWorld() {
    datapath = FromUtf8((fs::path(KV_SOURCE_DIR) / "media").string() + "/");
    TContinent::LoadData(nullptr);
    TNation::LoadData(nullptr);
    TClub::LoadData(nullptr);
    TCompetition::LoadData(nullptr);
    TPromotionPlace::LoadData(nullptr);
  }
  static std::shared_ptr<TCompetition> Comp(int id, int comptype) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->tla = c->labelname = u"C" + IntToString(id);
    c->comptype = comptype;
    c->groups = 1;
    c->rounds = 1;
    return c;
  }
  static int Id(const std::shared_ptr<TCompetition>& c) { return c ? c->id : -1; }
};

TEST_F(PromotionPlaces, WalksOverOurCups) {
  LoadOurWorld();
  auto round = [](int id) { return TCompetition::SelectById(id); };
  EXPECT_EQ(Id(round(5)->GetCupFirstRound()), 3);
  EXPECT_EQ(Id(round(3)->GetCupLastRound()), 6);
  EXPECT_EQ(Id(round(3)->GetCupPreviousRound()), 3);  // fed by leagues only
  EXPECT_EQ(Id(round(6)->GetCupNextRound()), 6);       // place 105 leads out of the cup
  EXPECT_EQ(Id(round(18)->GetCupNextRound()), 19);

  EXPECT_EQ(round(6)->CheckCupQualifyingCompetitions(1), 1);  // 1 -> 3 -> 4 -> 5 -> 6
  EXPECT_EQ(round(6)->CheckCupQualifyingCompetitions(7), 0);
  EXPECT_EQ(round(17)->CheckCupQualifyingCompetitions(12), 1);

  // Teams expected: all 16 clubs, then half a round each time.
  struct Case {
    int id, teams;
  } cases[] = {{3, 16}, {4, 8}, {5, 4}, {6, 2}, {17, 8}, {18, 4}, {27, 2}};
  for (const Case& c : cases) EXPECT_EQ(round(c.id)->GetNoofTeamsInRound(), c.teams) << c.id;
  EXPECT_EQ(round(22)->GetNoofQualifiers(), 5);  // every nation of continent 6
  EXPECT_EQ(round(1)->GetNoofQualifiers(), 0);   // the league's pool is not filled yet
  EXPECT_EQ(round(4)->GetNoofQualifiers(), 8);
  EXPECT_NE(Log().find("Valmoria Cup Quarter-finals TeamCount: 8"), std::string::npos);
}

TEST_F(PromotionPlaces, ACyclicChainEnds) {
  // 1 -> 2 -> 3 -> 1 by winners, and 4 feeding itself; 5 is a league feeding round 1.
  auto a = Comp(1, 1), b = Comp(2, 1), c = Comp(3, 1), self = Comp(4, 1), league = Comp(5, 0);
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  TPromotionPlace::NewPromotionPlace(2, 103, 3);
  TPromotionPlace::NewPromotionPlace(3, 103, 1);
  TPromotionPlace::NewPromotionPlace(5, 1, 1);
  TPromotionPlace::NewPromotionPlace(4, 103, 4);
  EXPECT_EQ(Id(a->GetCupLastRound()), 3);
  EXPECT_EQ(Id(a->GetCupFirstRound()), 2);
  EXPECT_EQ(Id(self->GetCupFirstRound()), 4);
  EXPECT_EQ(Id(self->GetCupLastRound()), 4);
  EXPECT_EQ(c->CheckCupQualifyingCompetitions(5), 1);
  EXPECT_EQ(c->CheckCupQualifyingCompetitions(99), 0);
  EXPECT_EQ(self->CheckCupQualifyingCompetitions(99), 0);
  // Round 1 gets one team from the league; each round on halves what it is promised.
  EXPECT_EQ(a->GetNoofTeamsInRound(), 1 + 0);
  EXPECT_EQ(b->GetNoofTeamsInRound(), 0);
  EXPECT_EQ(self->GetNoofTeamsInRound(), 0);

  // A valid chain is unchanged by the guard: a round fed twice by winners counts both.
  auto d = Comp(6, 1);
  TPromotionPlace::NewPromotionPlace(5, 2, 6);
  TPromotionPlace::NewPromotionPlace(5, 3, 6);
  auto e = Comp(7, 1);
  TPromotionPlace::NewPromotionPlace(6, 103, 7);
  TPromotionPlace::NewPromotionPlace(6, 104, 7);
  EXPECT_EQ(e->GetNoofTeamsInRound(), 2);
  EXPECT_EQ(d->GetNoofTeamsInRound(), 2);
}

TEST_F(PromotionPlaces, PlacesFollowIdChangesAndRemovals) {
  LoadOurWorld();
  auto vfd = TCompetition::SelectById(1);
  std::vector<String> messages;
  SetWorldMessage([&](const String& text, int) {
    messages.push_back(text);
    return 1;
  });
  EXPECT_EQ(vfd->ChangeId(2), 0);  // taken
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(vfd->ChangeId(100), 1);
  EXPECT_EQ(TClub::SelectById(1)->leagueid, 100);
  EXPECT_EQ(TCompetition::SelectById(2)->lpromotionplaces->First()->promotiontoid, 100);
  EXPECT_EQ(vfd->lpromotionplaces->First()->parentid, 100);

  // Renumbering in the mode 23 order keeps every club in its own league.
  std::map<int, String> leagueofclub;
  for (const auto& club : *clublist)
    leagueofclub[club->id] = TCompetition::SelectById(club->leagueid)->name;
  TCompetition::ReorderCompetitions();
  for (const auto& club : *clublist)
    EXPECT_EQ(TCompetition::SelectById(club->leagueid)->name, leagueofclub[club->id]) << club->id;
  TCompetition::InflateIds();
  EXPECT_EQ(competitionlist->First()->id, 10);
  EXPECT_EQ(competitionlist->Last()->id, 290);
  TCompetition::CompressIds();
  EXPECT_EQ(competitionlist->Last()->id, 29);
  for (const auto& club : *clublist)
    EXPECT_EQ(TCompetition::SelectById(club->leagueid)->name, leagueofclub[club->id]);

  // A removed competition takes the places that led to it along.
  auto cup = TCompetition::SelectByTLA(u"VC1");
  const int cupid = cup->id;
  cup->Destroy();
  EXPECT_EQ(TCompetition::SelectById(cupid), nullptr);
  for (const auto& c : *competitionlist)
    for (const auto& p : *c->lpromotionplaces) EXPECT_NE(p->promotiontoid, cupid);

  // A place beyond the clubs of a league is reported.
  messages.clear();
  auto league = TCompetition::SelectByTLA(u"VSD");
  TPromotionPlace::NewPromotionPlace(league->id, 9, TCompetition::SelectByTLA(u"VFD")->id);
  TCompetition::ValidatePromotionPlacesAll();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"WARNING! Promotion place errors in competition(s): " +
                             IntToString(league->id) + u" ");
  SetWorldMessage(nullptr);

  auto copy = TCompetition::NewCompetition(league->id);
  EXPECT_EQ(copy->id, 30);  // one above the highest
  EXPECT_EQ(copy->tla, u"VSD");
  EXPECT_TRUE(copy->lpromotionplaces->IsEmpty());
}

TEST_F(PromotionPlaces, ManagersChangeFormationOnlyAfterADefeat) {
  auto league = Comp(1, 0);
  league->based = 62;
  league->teampool.push_back(std::make_shared<TTeamPool>());
  league->teampool[0]->AddItem(7, u"Us", 50);
  league->teampool[0]->AddItem(8, u"Them", 50);
  auto club = TClub::New();
  club->id = 7;
  club->nationid = 62;
  club->formation = 1;
  auto add = [&](int day, int s1, int s2) {
    auto f = TFixture::CreateFixture(day, 1, day, 1, 0, 1, 2, 0, 1);
    f->score1 = s1, f->score2 = s2, f->result = 1;
    league->lfixturelist->AddLast(f);
  };
  for (int d = 1; d <= 4; ++d) add(d, 0, 3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(club->CheckManagerChangeFormation(), 0);  // four only
  add(5, 3, 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(club->CheckManagerChangeFormation(), 0);  // a win last
  add(6, 0, 1);
  int changed = 0;
  for (int i = 0; i < 200; ++i) changed += club->CheckManagerChangeFormation();
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 200);
  EXPECT_NE(Log().find(": changing formation"), std::string::npos);

  EXPECT_EQ(club->GetStringArrayFixtureList(-1).size(), 6u);
  EXPECT_EQ(club->GetStringArrayFixtureList(1).size(), 0u);
}

// A knockout round of thousands of ties hands its winners on at a cost that grows with the ties:
// the next round is drawn once, after its last winner arrived, not again for every winner (a
// round of 50,000 ties took minutes). It still takes every winner once, in a drawn order.
TEST_F(PromotionPlaces, AWholeRoundOfWinnersIsDrawnOnce) {
  constexpr int ties = 3000;
  auto from = Comp(1, 1), to = Comp(2, 1);
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  from->teampool.push_back(std::make_shared<TTeamPool>());
  for (int i = 1; i <= 2 * ties; ++i) from->teampool[0]->AddItem(1000 + i, u"T", 50);
  std::vector<int> winners;  // team ids, in the order of the ties
  for (int t = 0; t < ties; ++t) {
    auto f = TFixture::CreateFixture(100, 1, 1, 1, 0, 2 * t + 1, 2 * t + 2, 0, 1);
    const bool homewins = t % 3 != 0;
    f->score1 = homewins ? 2 : 0;
    f->score2 = homewins ? 1 : 1;
    f->result = 1;
    from->lfixturelist->AddLast(f);
    winners.push_back(1000 + 2 * t + (homewins ? 1 : 2));
  }

  const int32_t before = RandomState();
  from->DoPromotionPlaces();
  const int32_t after = RandomState();
  // The generator's steps it took: two draws of two steps for each club of the new round, one
  // as its row is made and one as the round is drawn (drawn after every arrival, it took one
  // draw for every club already there each time).
  SetRandomState(before);
  int steps = 0;
  while (RandomState() != after && steps <= 100 * ties) {
    RandomStep();
    ++steps;
  }
  SetRandomState(after);
  EXPECT_EQ(steps, 4 * ties);

  ASSERT_EQ(to->teampool.size(), 1u);
  const auto& pool = *to->teampool[0]->list;
  ASSERT_EQ(pool.Count(), static_cast<size_t>(ties));
  std::vector<int> teams, ids;
  size_t inplace = 0;
  for (size_t i = 0; i < pool.Count(); ++i) {
    const auto row = pool.ValueAtIndex(i);
    teams.push_back(row->teamid);
    ids.push_back(row->id);
    if (row->teamid == winners[static_cast<size_t>(row->id - 1)]) ++inplace;
  }
  std::sort(teams.begin(), teams.end());
  std::sort(winners.begin(), winners.end());
  EXPECT_EQ(teams, winners);
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < ties; ++i) ASSERT_EQ(ids[static_cast<size_t>(i)], i + 1);
  EXPECT_LT(inplace, static_cast<size_t>(ties / 10)) << "the new round is drawn, not numbered in arrival order";
}

}  // namespace
}  // namespace kv::test
