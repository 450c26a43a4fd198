// Orders, random picks, a team's fixtures and the whole-list maintenance of nations and clubs.
#include <gtest/gtest.h>

#include <set>

#include "career/Profile.h"
#include "platform/Image.h"
#include "world/Calendar.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

// TClub::New also enters the club in clublist, so callers may drop the returned pointer and find
// the club again by id or by its place in the list.
std::shared_ptr<TClub> Club(int id, int nation, int league, int strength, const char* name = "") {
  auto c = TClub::New();
  c->id = id;
  c->nationid = nation;
  c->leagueid = league;
  c->strength = strength;
  c->labelname = FromUtf8(name);
  return c;
}

std::shared_ptr<TNation> Nation(int id, int strength, const char* name = "", int continent = 0) {
  auto n = TNation::New();
  n->id = id;
  n->strength = strength;
  n->name = n->labelname = FromUtf8(name);
  n->continent = continent;
  return n;
}

// compstatus is the division: 1 for the first, 2 for the second, 0 for a competition outside the
// divisions. A test that wants a continental competition sets locale to 1 on the result.
std::shared_ptr<TCompetition> League(int id, int based, int compstatus) {
  auto c = TCompetition::New();
  c->id = id;
  c->based = based;
  c->compstatus = compstatus;
  c->duration = 30;
  return c;
}

// Keeps the order of the list, so comparing with a literal vector checks the sort as well as the
// membership.
template <class T>
std::vector<int> Ids(const ObjectList<T>& list) {
  std::vector<int> ids;
  for (const auto& x : list) ids.push_back(x->id);
  return ids;
}

using TeamOrder = WorldTest;

// The values are chosen so that the modes disagree. Mode 2 goes by name, 11 by strength, 20 by
// country and then name, 21 by league id, and 33 by stadium capacity. In mode 33 clubs 2 and 4
// both hold 900, so the lower id comes first.
TEST_F(TeamOrder, ClubModes) {
  League(1, 62, 1);
  League(2, 62, 2);
  League(3, 62, 0);
  Club(1, 64, 2, 50, "DDD")->stadiumcapacity = 300;
  Club(2, 62, 1, 40, "AAA")->stadiumcapacity = 900;
  Club(3, 62, 3, 70, "CCC")->stadiumcapacity = 100;
  Club(4, 62, 99, 60, "BBB")->stadiumcapacity = 900;  // a league that does not exist
  Club(5, 64, 1, 45, "AAA")->stadiumcapacity = 500;
  struct Case {
    int mode, ascending;
    std::vector<int> ids;
  } cases[] = {
      {1, 0, {5, 4, 3, 2, 1}}, {2, 1, {2, 5, 4, 3, 1}},  // ties by id
      {11, 1, {2, 5, 1, 4, 3}}, {20, 1, {2, 4, 3, 5, 1}}, {21, 1, {2, 5, 1, 3, 4}},
      {33, 1, {3, 1, 5, 2, 4}},
      {34, 1, {4, 5, 2, 1, 3}},  // no league first, then division 1 (stronger first), 2, and 0
      {0, 1, {1, 2, 3, 4, 5}},   // other modes: id
  };
  // Each sort starts from the order the previous case left, so ties have to be settled by the
  // comparison itself. After the first case the list runs 5 to 1, yet mode 2 must put club 2
  // before club 5, both named AAA.
  for (const Case& c : cases) {
    TClub::SortListBy(c.mode, c.ascending);
    EXPECT_EQ(Ids(*clublist), c.ids) << "mode " << c.mode;
  }
}

// Holds the user's club while the profile refers to it. The test lets go of it only after
// TProfile::ResetCurrent.
std::shared_ptr<TClub> g_mine;

TEST_F(TeamOrder, HomeCountryBonus) {
  Club(1, 62, 1, 60);
  Club(2, 64, 1, 60);  // foreign, same strength
  Club(3, 62, 1, 85);  // too strong for the bonus
  Club(4, 64, 1, 85);
  TClub::SortListBy(35, 1);
  EXPECT_EQ(Ids(*clublist), (std::vector<int>{1, 2, 3, 4}));  // no user club: by id
  g_mine = Club(9, 62, 1, 10);
  currentprofile->myclub = g_mine;
  TClub::SortListBy(35, 0);  // strongest first, as the offers use it
  // Descending order also reverses the ids of equal clubs, which is why 4 precedes 3 at strength
  // 85. Clubs 1 and 2 are level at 60 and would come out as 2, 1, so finding 1 first shows the
  // bonus for sharing the user club's country. Club 3 gets none, or it would have passed 4.
  EXPECT_EQ(Ids(*clublist), (std::vector<int>{4, 3, 1, 2, 9}));
  TProfile::ResetCurrent();
  g_mine.reset();
}

TEST_F(TeamOrder, RandomOrdersAndPicks) {
  // The strengths cycle through 51, 52 and 50, so nations 3 and 6 sit exactly on the limit of 50
  // used below. The limit is exclusive, and these two can't be picked.
  for (int i = 1; i <= 8; ++i) Nation(i, 50 + (i % 3));
  std::set<std::vector<int>> seen;
  for (int k = 0; k < 6; ++k) {
    TNation::SortListBy(15, 1);
    seen.insert(Ids(*nationlist));
  }
  EXPECT_GT(seen.size(), 1u);  // the noisy order changes from sort to sort

  SeedRandom(77);
  auto a = TNation::SelectRandomNation(50);
  SeedRandom(77);
  auto b = TNation::SelectRandomNation(50);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, b->id);  // the same seed picks the same
  EXPECT_GT(a->strength, 50);
  EXPECT_EQ(TNation::SelectRandomNation(99), nullptr);
  EXPECT_NE(Log().find("No nation found!"), std::string::npos);

  // No competition with id 4 exists here: the pick goes by the club's own leagueid. With one
  // candidate the result doesn't depend on the generator.
  Club(1, 62, 4, 10);
  EXPECT_EQ(TClub::SelectRandomClub(4)->id, 1);
  EXPECT_EQ(TClub::SelectRandomClub(5), nullptr);
  EXPECT_NE(Log().find("No club found!"), std::string::npos);
}

// Within a country the strengths are spread evenly from the strongest value downwards, in steps of
// (highest - lowest) / number of clubs, and handed out by division first, then by strength. In
// country 62 the step is (90 - 40) / 3 = 16.67, giving 90, 73.33 and 56.67, with the fractions
// dropped at the end. Dividing in whole numbers would give 74 for the second club instead of 73.
TEST_F(TeamOrder, AverageOutStrength) {
  League(1, 62, 1);
  League(2, 62, 2);
  Nation(62, 70);
  Nation(64, 70);
  Nation(65, 70);
  Club(1, 62, 1, 40);
  Club(2, 62, 1, 90);
  Club(3, 62, 1, 70);
  Club(4, 64, 1, 10);  // floor 15
  Club(5, 64, 2, 95);  // second division: after the first division's club
  Club(6, 65, 1, 33);  // alone: keeps its strength
  TClub::AverageOutStrengthAll();
  EXPECT_EQ(TClub::SelectById(2)->strength, 90);
  EXPECT_EQ(TClub::SelectById(3)->strength, 73);
  EXPECT_EQ(TClub::SelectById(1)->strength, 56);
  // The highest value of the country goes to the club of the higher division, even though the
  // second-division club brought it in.
  EXPECT_EQ(TClub::SelectById(4)->strength, 95);
  EXPECT_EQ(TClub::SelectById(5)->strength, 55);  // 95 - (95 - 15) / 2
  EXPECT_EQ(TClub::SelectById(6)->strength, 33);
}

// Strength sets a minimum capacity: 81 calls for 20000, 71 for 10000 and 61 for 5000, while 60
// calls for nothing. A stadium already above its minimum, such as club 5's 30000, is never
// reduced.
TEST_F(TeamOrder, StadiumUpgrades) {
  Club(1, 62, 1, 81)->stadiumcapacity = 19999;
  Club(2, 62, 1, 71)->stadiumcapacity = 9000;
  Club(3, 62, 1, 61)->stadiumcapacity = 100;
  Club(4, 62, 1, 60)->stadiumcapacity = 100;
  Club(5, 62, 1, 90)->stadiumcapacity = 30000;
  TClub::CheckStadiumSizeAll();  // no divisional league: nothing happens
  EXPECT_EQ(TClub::SelectById(1)->stadiumcapacity, 19999);
  League(1, 62, 1);
  TClub::CheckStadiumSizeAll();
  const int expect[] = {20000, 10000, 5000, 100, 30000};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TClub::SelectById(i + 1)->stadiumcapacity, expect[i]);
  EXPECT_EQ(TClub::SelectById(1)->stadiumcapacity, 20000);
  EXPECT_NE(Log().find("Club stadium upgrade:"), std::string::npos);
}

TEST_F(TeamOrder, RenumberingCarriesReferences) {
  auto n1 = Nation(30, 50, "Zed");
  auto n2 = Nation(10, 50, "Alpha");
  n2->rivalid1 = 30;
  n2->rivalid2 = 77;  // no such nation: stays
  auto comp = League(5, 30, 1);
  auto cont = League(6, 30, 1);
  cont->locale = 1;
  // Old and new ids overlap: 3 is C's id before the renumbering and B's after it. B's rival must
  // therefore be carried from 3 to 1; left at 3, it would point at B itself.
  Club(8, 30, 5, 50, "B")->rivalid1 = 3;
  Club(3, 10, 5, 50, "C");
  Club(5, 30, 5, 50, "A")->bteamofid = 8;
  TNation::ReorderNations();
  EXPECT_EQ(n2->id, 1);
  EXPECT_EQ(n1->id, 2);
  EXPECT_EQ(n2->rivalid1, 2);
  EXPECT_EQ(n2->rivalid2, 77);
  EXPECT_EQ(comp->based, 2);
  EXPECT_EQ(cont->based, 30);  // continental: not a nation id
  TClub::ReorderClubs();
  // Grouped by country (now 1 then 2), then by name.
  EXPECT_EQ(Ids(*clublist), (std::vector<int>{1, 2, 3}));
  std::vector<String> names;
  for (const auto& c : *clublist) names.push_back(c->labelname);
  EXPECT_EQ(names, (std::vector<String>{u"C", u"A", u"B"}));
  EXPECT_EQ(TClub::SelectById(3)->rivalid1, 1);  // B's rival C
  EXPECT_EQ(TClub::SelectById(2)->bteamofid, 3);  // A is B's reserve team
  EXPECT_NE(Log().find("ReorderClubsByName"), std::string::npos);
}

TEST_F(TeamOrder, LeaguesAndLookups) {
  auto n = Nation(62, 70, "Valmoria", 6);
  Nation(64, 70, "Karnholt", 6);
  Nation(21, 70, "Kwenzara", 2)->tla = u"KWZ";
  EXPECT_FALSE(n->HasLeagues());
  // Differs from the league added below in both compstatus and duration, and must not count as a
  // league.
  auto cup = League(3, 62, 0);
  cup->duration = 1;
  EXPECT_FALSE(n->HasLeagues());
  League(1, 62, 1);
  EXPECT_TRUE(n->HasLeagues());
  EXPECT_EQ(Ids(*TNation::SelectListByContinent(6)), (std::vector<int>{62, 64}));
  // Matches come in list order, not id order: 64 was created before 21.
  EXPECT_EQ(Ids(*TNation::SelectListByStartLetter(u"K")), (std::vector<int>{64, 21}));
  EXPECT_EQ(TNation::SelectByTLA(u"KWZ")->id, 21);
  EXPECT_EQ(TNation::SelectByTLA(u"kwz"), nullptr);

  Club(1, 62, 1, 50)->continentalcompid = 17;
  Club(2, 62, 1, 50);
  Club(3, 62, 2, 50);
  EXPECT_EQ(TClub::CountTeamsInDivision(1), 2);
  EXPECT_EQ(TClub::CountTeamsInContinentalComps(1), 1);
  EXPECT_EQ(TClub::CountTeamsNotInContinentalComps(1), 1);
  EXPECT_EQ(Ids(*TClub::SelectListByLeagueId(2)), (std::vector<int>{3}));

  // The actual league is the last national league whose pool holds the club.
  auto c3 = TClub::SelectById(3);
  // No pool holds the club yet, so the answer falls back to its own leagueid.
  EXPECT_EQ(c3->GetActualLeagueId(), 2);
  for (int id : {7, 8}) {
    auto l = League(id, 62, 1);
    l->teampool.push_back(std::make_shared<TTeamPool>());
    auto row = std::make_shared<TTableData>();
    row->teamid = 3;
    l->teampool[0]->list->AddLast(row);
  }
  EXPECT_EQ(c3->GetActualLeagueId(), 8);
}

// The first shirt colour is used unless it is white, in which case the second takes over. Black is
// replaced by grey 666666 after that choice, so white with black also ends as grey.
TEST_F(TeamOrder, PrimaryColour) {
  auto c = Club(1, 62, 1, 50);
  struct Case {
    const char16_t *s1, *s2, *primary;
  } cases[] = {{u"C8102E", u"FFFFFF", u"C8102E"}, {u"FFFFFF", u"1F3FA8", u"1F3FA8"},
               {u"000000", u"FFFFFF", u"666666"}, {u"FFFFFF", u"000000", u"666666"}};
  for (const Case& k : cases) {
    c->kitcolsHome->shirt1 = k.s1;
    c->kitcolsHome->shirt2 = k.s2;
    EXPECT_EQ(c->GetPrimaryColour(), k.primary);
  }
}

// home and away are table ids within the group's pool, not club ids, and 0 stands for a side still
// unknown. The result is left at 0, which means not played.
std::shared_ptr<TFixture> Fixture(TCompetition& comp, int sdate, int group, int home, int away) {
  auto f = std::make_shared<TFixture>();
  f->sdate = sdate;
  f->groupno = group;
  f->hometeam = home;
  f->awayteam = away;
  f->level = comp.level;
  f->compid = comp.id;
  comp.lfixturelist->AddLast(f);
  return f;
}

// A fixture belongs to the club when its group's pool has a row with the club's id as teamid, and
// that row's table id is one of the two sides. Group numbers start at 1, so group 2 is
// teampool[1], where table id 2 stands for club 5.
TEST_F(TeamOrder, TeamFixtureLists) {
  auto club = Club(5, 62, 1, 50);
  auto league = League(1, 62, 1);
  auto abroad = League(2, 64, 1);  // another country's league: not this club's
  auto cont = League(3, 6, 1);
  cont->locale = 1;
  for (auto* comp : {league.get(), abroad.get(), cont.get()}) {
    comp->teampool.push_back(std::make_shared<TTeamPool>());
    comp->teampool.push_back(std::make_shared<TTeamPool>());
    auto row = std::make_shared<TTableData>();
    row->id = 2;
    row->teamid = 5;
    comp->teampool[1]->list->AddLast(row);
  }
  Fixture(*league, 400, 2, 2, 1)->result = 1;
  Fixture(*league, 30, 2, 1, 2);
  Fixture(*league, 20, 1, 2, 1);  // pool 1: another team with table id 2
  Fixture(*league, 50, 2, 0, 2);  // a side not known yet
  Fixture(*abroad, 10, 2, 2, 1);
  Fixture(*cont, 40, 2, 3, 2);
  auto all = club->GetFixtureList(-1, 0);
  std::vector<int> dates;
  for (const auto& f : *all) dates.push_back(f->sdate);
  // Sorted by date although they were added in another order. Days 10 and 20 are missing: one is
  // in another country's league, the other in the wrong group.
  EXPECT_EQ(dates, (std::vector<int>{30, 40, 50, 400}));
  EXPECT_EQ(club->GetFixtureList(1, 0)->Count(), 1u);
  // A game year has 364 days, so day 400 falls in year 2 and the other three in year 1.
  EXPECT_EQ(club->GetFixtureList(-1, 2)->Count(), 1u);  // game year 2
  EXPECT_EQ(club->GetNextFixture(0)->sdate, 30);
  // Of the four fixtures the one on day 400 has a result; the one with an unknown side still
  // counts.
  EXPECT_EQ(club->CountFixturesRemaining(), 3);
}

TEST_F(TeamOrder, ButtonFace) {
  PixelBuffer px = CreatePixmap(16, 16);
  px->ClearPixels(0x80646464);  // grey 100, half transparent
  Image img = MakeImage(px, 0);
  // Works on the image in place, so a second call would darken it again.
  TNation::ButtonizeFlag(img, 0);
  PixelBuffer out = LockImage(img, 0);
  auto at = [&](int x, int y) { return out->ReadPixel(x, y); };
  EXPECT_EQ(at(8, 15), 0xFF323232u);  // bottom row: 100 - 50, made opaque
  EXPECT_EQ(at(8, 14), 0xFF353535u);
  EXPECT_EQ(at(8, 0), 0xFF5F5F5Fu);  // top row: 100 - 50 + 15 x 3
  // Rounded corners: alpha by distance from each corner, colours kept.
  struct Case {
    int x, y;
    uint32_t alpha;
  } corners[] = {{0, 0, 0},    {4, 0, 128},  {0, 4, 128},  {5, 0, 192},  {2, 2, 255},
                 {15, 0, 0},   {11, 0, 128}, {15, 5, 192}, {0, 15, 0},   {0, 11, 128},
                 {15, 15, 0},  {8, 15, 255}, {14, 14, 0},  {13, 14, 64}};
  for (const Case& c : corners) EXPECT_EQ(at(c.x, c.y) >> 24, c.alpha) << c.x << "," << c.y;
  EXPECT_EQ(at(4, 0) & 0xFFFFFF, 0x5F5F5Fu);

  // Smaller than the corners: entries outside are skipped, later corners win where they meet.
  Image tiny = MakeImage(CreatePixmap(4, 4), 0);
  TNation::ButtonizeFlag(tiny, 0);
  // The top-left corner alone would leave alpha 0 here, as in the large image; a later corner
  // overwrites it with 255.
  EXPECT_EQ(LockImage(tiny, 0)->ReadPixel(0, 0) >> 24, 255u);
  TNation::ButtonizeFlag(nullptr, 0);  // nothing to do
}

// Needs no world lists, so it is a plain TEST and seeds the generator itself.
TEST(TeamFormation, ARandomOneIsOneDrawOfAPreset) {
  SeedRandom(77);
  int expected = RandomInt(1, 11);
  int after = RandomInt(1, 11);
  SeedRandom(77);
  EXPECT_EQ(TBase_Team::PickRandomFormation(), expected);
  EXPECT_EQ(RandomInt(1, 11), after);  // exactly one draw
  // Indexed directly by preset id, leaving slot 0 unused. The assertions on the range come before
  // the write so that a bad id can't run past the array.
  bool seen[12] = {};
  for (int i = 0; i < 500; ++i) {
    int id = TBase_Team::PickRandomFormation();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 11);
    seen[id] = true;
  }
  for (int id = 1; id <= 11; ++id) EXPECT_TRUE(seen[id]) << id;
}

}  // namespace
}  // namespace kv::test
