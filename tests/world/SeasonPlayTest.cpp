// Hosts, cup-date and division maintenance, the daily play of fixtures and the hand-on of teams
// through the promotion places: on crafted competitions and on whole seasons of our world.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "career/Profile.h"
#include "core/Text.h"
#include "ui/Colour.h"
#include "app/Game.h"
#include "ui/Table.h"
#include "world/Calendar.h"
#include "world/DayLoop.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

class SeasonPlay : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TProfile::ResetCurrent();
  }
  void TearDown() override {
    TProfile::ResetCurrent();
    WorldTest::TearDown();
  }
  std::shared_ptr<TCompetition> Comp(int id, int comptype, int level = 0, int locale = 0,
                                     int based = 62) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = c->tla = u"C" + IntToString(id);
    c->comptype = comptype;
    c->level = level;
    c->locale = locale;
    c->based = based;
    c->startyear = 1;
    c->startweek = 5;
    c->duration = 30;
    c->recurring = 1;
    c->primarymatchday = 6;
    c->secondarymatchday = 3;
    c->groups = 1;
    c->rounds = comptype == 1 ? 1 : 2;
    return c;
  }
  std::shared_ptr<TNation> Nation(int id, int continent, int strength, int capacity = 0) {
    auto n = TNation::New();
    n->id = id;
    n->labelname = u"N" + IntToString(id);
    n->continent = continent;
    n->strength = strength;
    n->stadiumcapacity = capacity;
    return n;
  }
  std::shared_ptr<TClub> Club(int id, int leagueid, int strength, int continental = 0) {
    auto c = TClub::New();
    c->id = id;
    c->nationid = 62;
    c->leagueid = leagueid;
    c->strength = strength;
    c->continentalcompid = continental;
    c->labelname = c->labelshortname = u"Club" + IntToString(id);
    return c;
  }
  // A played fixture in pool 1 with the given score.
  std::shared_ptr<TFixture> Played(TCompetition& c, int matchtype, int leg, int h, int a, int s1,
                                   int s2, int day = 10) {
    auto f = TFixture::CreateFixture(day, matchtype, 1, 1, leg, h, a, c.level, c.id);
    f->score1 = s1;
    f->score2 = s2;
    f->result = 1;
    c.lfixturelist->AddLast(f);
    return f;
  }
  void LoadOurWorld() {
    LoadOurTeams();
    TCompetition::LoadData(OpenOurTable("Competitions.csv"), true);
    TPromotionPlace::LoadData(OpenOurTable("PromotionPlaces.csv"));
    SetHostTableFolder(FromUtf8(OurWorld().string()) + u"/");
  }
  // Plays from today to the last day of the current year.
  void PlayToYearEnd() {
    TMyDate d;
    d.sdate = currentprofile->date.sdate;
    const int last = d.GetYear() * 364;
    while (currentprofile->date.sdate < last) PlayDays(currentprofile->date.sdate, last);
  }
};

TEST_F(SeasonPlay, HostNations) {
  Nation(1, 6, 50);
  Nation(2, 6, 90, 60000);
  Nation(3, 6, 70, 70000);
  Nation(4, 3, 80);
  Nation(5, 2, 60);
  SetHostTableFolder(FromUtf8(OurWorld().string()) + u"/");
  auto national = Comp(1, 0);
  EXPECT_EQ(national->GetBasedNationId(7), 62);

  // Euros table: year 3 names nation 64; year 2 is missing, so the strongest of the continent
  // at position 2 mod 9 (nations 2, 3, 1 by strength) hosts.
  auto euro = Comp(2, 0, 1, 1, 6);
  EXPECT_EQ(euro->GetBasedNationId(3), 64);
  EXPECT_EQ(euro->GetBasedNationId(2), 1);
  EXPECT_EQ(euro->GetBasedNationId(4), 0);  // fewer than five nations
  auto other = Comp(3, 0, 1, 1, 3);       // a continent without a host table
  EXPECT_EQ(other->GetBasedNationId(0), 4);
  auto world = Comp(4, 0, 1, 2, 0);
  EXPECT_EQ(world->GetBasedNationId(6), 62);
  EXPECT_EQ(world->GetBasedNationId(1), 4);  // table silent: all nations by strength, position 1
  EXPECT_EQ(Comp(5, 1, 0, 2, 0)->GetBasedNationId(1), 0);

  // A continental club competition: the same host each time, among the big stadiums, and the
  // generator goes on from where the caller left it, whatever the clock says.
  auto club = Comp(6, 0, 0, 1, 6);
  frameclock.currenttime = 777;
  SeedRandom(4242);
  const int32_t before = RandomState();
  const int host = club->GetBasedNationId(5);
  EXPECT_TRUE(host == 2 || host == 3);
  EXPECT_EQ(RandomState(), before);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(club->GetBasedNationId(5), host);
  EXPECT_EQ(nationlist->First()->labelname, u"N1");  // left sorted by name
  club->based = 3;                                 // no big stadium there
  EXPECT_EQ(club->GetBasedNationId(5), 1);
  frameclock.currenttime = 0;
}

TEST_F(SeasonPlay, CupRoundsStartSixDaysAfterTheirFeeders) {
  auto league = Comp(1, 0);
  auto cup = Comp(2, 1);
  auto early = Comp(3, 1);
  auto abroad = Comp(4, 1, 0, 1, 6);
  league->startweek = 20;
  league->primarymatchday = 6;  // Saturday of week 20
  cup->startweek = 10;
  cup->primarymatchday = 3;
  early->startweek = 30;
  abroad->startweek = 2;
  TPromotionPlace::NewPromotionPlace(1, 100, 2);
  TPromotionPlace::NewPromotionPlace(1, 100, 3);
  TPromotionPlace::NewPromotionPlace(1, 1, 4);  // another locale: not moved
  TCompetition::VerifyCupDates();
  // Six days after Saturday of week 20 is Friday of week 21; the next Wednesday is in week 22.
  EXPECT_EQ(cup->startweek, 22);
  EXPECT_EQ(cup->startyear, 1);
  EXPECT_EQ(early->startweek, 30);
  EXPECT_EQ(abroad->startweek, 2);
}

TEST_F(SeasonPlay, DivisionNumbersCountedAgain) {
  Nation(62, 6, 50);
  Nation(64, 6, 50);
  struct Row {
    int id, comptype, townregion, based, want;
  };
  const std::vector<Row> rows = {
      {1, 0, 0, 62, 1}, {2, 0, 1, 62, 2}, {3, 0, 3, 62, 2}, {4, 0, 2, 62, 3},
      {5, 0, 4, 62, 3}, {6, 4, 0, 62, 1}, {7, 1, 0, 62, 0}, {8, 0, 0, 64, 1},
  };
  for (const auto& r : rows) {
    auto c = Comp(r.id, r.comptype, 0, 0, r.based);
    c->townregion = r.townregion;
    c->compstatus = 9;
  }
  auto continental = Comp(9, 0, 0, 1, 6);
  continental->compstatus = 9;
  TCompetition::ResetCompStatusAll();
  for (const auto& r : rows) EXPECT_EQ(TCompetition::SelectById(r.id)->compstatus, r.want) << r.id;
  EXPECT_EQ(continental->compstatus, 9);
}

TEST_F(SeasonPlay, LeaguePromotesOnItsLastDayOnly) {
  auto top = Comp(1, 0);
  auto second = Comp(2, 0);
  for (int i = 1; i <= 4; ++i) Club(100 + i, 2, 50 + i);
  TPromotionPlace::NewPromotionPlace(2, 1, 1);
  second->CreateTeamPool();
  second->PopulateTeamPool();
  for (int h = 1; h <= 4; ++h)
    for (int a = 1; a <= 4; ++a)
      if (h != a) second->lfixturelist->AddLast(TFixture::CreateFixture(10, 1, 1, 1, 0, h, a, 0, 2));
  auto last = TFixture::CreateFixture(11, 1, 2, 1, 0, 1, 2, 0, 2);
  last->result = -1;  // the user's match, played in the engine
  last->score1 = 7;
  last->score2 = 0;
  second->lfixturelist->AddLast(last);

  currentprofile->date.sdate = 10;
  EXPECT_EQ(TCompetition::PlayFixtures(), 0);
  for (const auto& club : *clublist) EXPECT_EQ(club->leagueid, 2);
  currentprofile->date.sdate = 11;
  TCompetition::PlayFixtures();
  EXPECT_EQ(last->result, 1);
  EXPECT_EQ(last->score1, 7);  // no second result drawn
  second->teampool[0]->SortTableBy(4);
  const int champion = second->teampool[0]->list->First()->teamid;
  int promoted = 0;
  for (const auto& club : *clublist) promoted += club->leagueid == 1;
  EXPECT_EQ(promoted, 1);
  EXPECT_EQ(TClub::SelectById(champion)->leagueid, 1);
  // National-team competitions always concern the user; others as the career's hook says.
  EXPECT_EQ(top->IsTopDivision(), 1);
  EXPECT_EQ(second->IsTopDivision(), 0);
}

TEST_F(SeasonPlay, TiesHandOnTheirWinnersOrLosers) {
  // Two legs: only the second legs decide (aggregate 3-2 for table id 2).
  auto semi = Comp(1, 1);
  semi->legs = 2;
  auto final = Comp(2, 1);
  auto plate = Comp(3, 1);
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  TPromotionPlace::NewPromotionPlace(1, 104, 3);
  semi->CreateTeamPool();
  for (int i = 1; i <= 2; ++i) semi->teampool[0]->AddItem(200 + i, u"T", 50);
  Played(*semi, 4, 1, 1, 2, 2, 1);
  Played(*semi, 5, 2, 2, 1, 2, 0, 17);
  semi->DoPromotionPlaces();
  ASSERT_EQ(final->teampool[0]->list->Count(), 1u);
  EXPECT_EQ(final->teampool[0]->list->First()->teamid, 202);
  EXPECT_EQ(plate->teampool[0]->list->First()->teamid, 201);

  // One match with replays: the drawn first match sends nobody.
  ResetCompetitions();
  auto round = Comp(1, 1);
  round->legs = 1;
  auto next = Comp(2, 1);
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  round->CreateTeamPool();
  for (int i = 1; i <= 2; ++i) round->teampool[0]->AddItem(300 + i, u"T", 50);
  Played(*round, 2, 0, 1, 2, 1, 1);
  Played(*round, 2, 0, 2, 1, 0, 3, 13);
  round->DoPromotionPlaces();
  ASSERT_EQ(next->teampool[0]->list->Count(), 1u);
  EXPECT_EQ(next->teampool[0]->list->First()->teamid, 301);

  // A missing target is reported and passed over.
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  round->lpromotionplaces->First()->promotiontoid = 99;
  round->DoPromotionPlaces();
  EXPECT_EQ(next->teampool[0]->list->Count(), 2u);
}

TEST_F(SeasonPlay, ContinentalPlacesGoToTheNextInLine) {
  auto league = Comp(1, 0);
  auto cupfinal = Comp(2, 1);
  auto champions = Comp(3, 0, 0, 1, 6);
  auto shield = Comp(4, 0, 0, 1, 6);
  champions->compstatus = 1;
  shield->compstatus = 2;
  auto a = Club(1, 1, 90, 3);  // already in the champions' competition
  auto b = Club(2, 1, 80);
  auto c = Club(3, 1, 70);
  league->CreateTeamPool();
  for (const auto& club : {a, b, c}) league->teampool[0]->AddItem(club->id, u"T", club->strength);

  // The cup winner already has a place: 105 passes the cup's place to the losing finalist.
  TPromotionPlace::NewPromotionPlace(2, 105, 4);
  cupfinal->CreateTeamPool();
  cupfinal->teampool[0]->AddItem(1, u"T", 90);
  cupfinal->teampool[0]->AddItem(3, u"T", 70);
  Played(*cupfinal, 3, 0, 1, 2, 2, 0);
  cupfinal->DoPromotionPlaces();
  EXPECT_EQ(a->continentalcompid, 3);
  EXPECT_EQ(c->continentalcompid, 4);

  // Entitled to two: a keeps the lower status and the best club without a place takes the other.
  shield->PromoteToMe(league->teampool[0]->GetItemByTeamId(1), *league);
  EXPECT_EQ(a->continentalcompid, 3);
  EXPECT_EQ(b->continentalcompid, 4);
  // The other way round: the club moves up and hands its lesser place on.
  b->continentalcompid = 0;
  a->continentalcompid = 4;
  champions->PromoteToMe(league->teampool[0]->GetItemByTeamId(1), *league);
  EXPECT_EQ(a->continentalcompid, 3);
  EXPECT_EQ(b->continentalcompid, 4);
}

TEST_F(SeasonPlay, BestPlacedSelectionRunsWhenItsLastQualifierArrives) {
  auto finals = Comp(10, 0);
  finals->level = 1;
  finals->locale = 2;
  auto best = Comp(9, 2, 1, 2, 0);
  TPromotionPlace::NewPromotionPlace(9, 1, 10);
  std::vector<std::shared_ptr<TCompetition>> groups;
  for (int g = 1; g <= 4; ++g) {
    auto grp = Comp(g, 0, 1, 1, 6);
    grp->CreateTeamPool();
    for (int i = 1; i <= 3; ++i) grp->teampool[0]->AddItem(g * 10 + i, u"T", 50);
    // The second team of each group wins one game; group 3's by the most goals.
    Played(*grp, 1, 0, 2, 1, g == 3 ? 5 : 1, 0);
    grp->teampool[0]->GetItemById(2)->points = 3;
    grp->teampool[0]->GetItemById(2)->played = 1;
    grp->teampool[0]->GetItemById(2)->goalsf = g == 3 ? 5 : 1;
    grp->teampool[0]->GetItemById(1)->points = 6;
    grp->teampool[0]->GetItemById(1)->played = 1;
    TPromotionPlace::NewPromotionPlace(g, 2, 9);
    groups.push_back(grp);
  }
  for (int g = 0; g < 3; ++g) groups[g]->DoPromotionPlaces();
  EXPECT_TRUE(finals->teampool.empty() || finals->teampool[0]->list->IsEmpty());
  groups[3]->DoPromotionPlaces();
  ASSERT_FALSE(finals->teampool.empty());
  ASSERT_EQ(finals->teampool[0]->list->Count(), 1u);
  EXPECT_EQ(finals->teampool[0]->list->First()->teamid, 32);
}

TEST_F(SeasonPlay, RoundsAndFinals) {
  auto r1 = Comp(1, 1);
  auto fin = Comp(2, 1);
  auto league = Comp(3, 0);
  auto cont = Comp(4, 1, 0, 1, 6);
  auto super = Comp(555, 1, 0, 1, 6);
  TPromotionPlace::NewPromotionPlace(1, 103, 2);
  TPromotionPlace::NewPromotionPlace(2, 105, 4);
  EXPECT_EQ(r1->IsCupFinal(), 0);
  EXPECT_EQ(fin->IsCupFinal(), 1);
  EXPECT_EQ(league->IsCupFinal(), 0);
  TPromotionPlace::NewPromotionPlace(4, 103, 555);
  EXPECT_EQ(cont->IsCupFinal(), 1);
  EXPECT_EQ(super->IsCupFinal(), 1);
  EXPECT_EQ(r1->GetCupLastRound(), fin);

  EXPECT_EQ(r1->GetNoofRounds(), 0);
  EXPECT_EQ(r1->GetFixtureDate(1), nullptr);
  r1->CreateTeamPool();
  r1->teampool[0]->AddItem(1, u"A", 50);
  r1->teampool[0]->AddItem(2, u"B", 50);
  Played(*r1, 2, 0, 1, 2, 1, 0, 8);
  r1->lfixturelist->AddLast(TFixture::CreateFixture(15, 2, 2, 1, 0, 2, 1, 0, 1));
  EXPECT_EQ(r1->GetNoofRounds(), 2);
  EXPECT_EQ(r1->GetPrevRound(), 1);
  EXPECT_EQ(r1->GetNextRound(), 2);
  EXPECT_EQ(r1->GetFixtureDate(2)->sdate, 15);
  EXPECT_EQ(r1->AllFixturesPlayed(), 0);
  EXPECT_EQ(r1->IsThisCurrentCupRound(), 1);
  r1->lfixturelist->Last()->result = 1;
  EXPECT_EQ(r1->IsThisCurrentCupRound(), 0);
}

// The index of fixture days follows every change of the list, and so do clash checks.
TEST_F(SeasonPlay, ClashIndexFollowsTheFixtureLists) {
  auto cup = Comp(1, 1);
  auto league = Comp(2, 0);
  TMyDate d;
  d.sdate = 40;
  EXPECT_EQ(league->CheckFixtureClash(d), 0);
  auto f = TFixture::CreateFixture(40, 2, 1, 1, 0, 1, 2, 0, 1);
  cup->lfixturelist->AddLast(f);
  EXPECT_EQ(league->CheckFixtureClash(d), 1);
  cup->lfixturelist->AddFirst(TFixture::CreateFixture(47, 2, 1, 1, 0, 1, 2, 0, 1));
  cup->SortFixtureList();
  EXPECT_EQ(cup->HasFixtureOn(47), 1);
  cup->lfixturelist->RemoveObject(f.get());
  EXPECT_EQ(league->CheckFixtureClash(d), 0);
  cup->lfixturelist->Clear();
  EXPECT_EQ(cup->HasFixtureOn(47), 0);
  cup->lfixturelist = std::make_shared<FixtureList>();
  cup->lfixturelist->AddLast(TFixture::CreateFixture(40, 2, 1, 1, 0, 1, 2, 0, 1));
  EXPECT_EQ(league->CheckFixtureClash(d), 1);
  // A fresh list of another competition is indexed on its own.
  *league->lfixturelist = *cup->lfixturelist;
  EXPECT_EQ(league->HasFixtureOn(40), 1);
}

// A competition that outlives a reset of the competitions (a fixture or the profile holds it)
// chooses its neighbours afresh from the new list: the one it chose before may have a fixture
// on the day, but it is not among the competitions any more.
TEST_F(SeasonPlay, AClashCheckAfterAResetLooksAtTheNewCompetitionsOnly) {
  auto league = Comp(2, 0);
  auto oldcup = Comp(1, 1);
  oldcup->lfixturelist->AddLast(TFixture::CreateFixture(40, 2, 1, 1, 0, 1, 2, 0, 1));
  TMyDate d;
  d.sdate = 40;
  ASSERT_EQ(league->CheckFixtureClash(d), 1);
  ResetCompetitions();
  auto newcup = Comp(1, 1);
  EXPECT_EQ(league->CheckFixtureClash(d), 0);
  newcup->lfixturelist->AddLast(TFixture::CreateFixture(40, 2, 1, 1, 0, 1, 2, 0, 1));
  EXPECT_EQ(league->CheckFixtureClash(d), 1);
}

// Where the day loop stops: on target when ahead of it, then on the first day a fixture that
// concerns the user is played, or at the turn of the year.
TEST_F(SeasonPlay, DayLoopStops) {
  auto nations = Comp(1, 0, 1, 1, 6);  // national teams always concern the user
  auto clubs = Comp(2, 0);
  for (int i = 1; i <= 4; ++i) Club(i, 2, 50 + i);
  for (const auto& c : {nations, clubs}) {
    c->CreateTeamPool();
    c->teampool[0]->AddItem(1, u"A", 50);
    c->teampool[0]->AddItem(2, u"B", 50);
  }
  nations->lfixturelist->AddLast(TFixture::CreateFixture(120, 1, 1, 1, 0, 1, 2, 1, 1));
  clubs->lfixturelist->AddLast(TFixture::CreateFixture(110, 1, 1, 1, 0, 1, 2, 0, 2));
  struct Case {
    int today, target, stop;
  };
  for (const Case& k : {Case{95, 100, 100}, Case{100, 100, 120}, Case{100, 130, 130},
                        Case{125, 125, 365}, Case{360, 2, 365}}) {
    for (const auto& c : *competitionlist)
      for (const auto& f : *c->lfixturelist) f->result = f->sdate < k.today ? 1 : 0;
    int day = k.today;
    currentprofile->date.sdate = k.today;
    int clubdays = 0;
    TDayLoopHooks hooks;
    hooks.hasclub = true;  // the season review, not the loop, builds the next season
    hooks.clubday = [&](int d) {
      currentprofile->date.sdate = d;  // the career's date is what the day source reports
      ++clubdays;
    };
    PlayDays(day, k.target, hooks);
    EXPECT_EQ(day, k.stop) << k.today << " " << k.target;
    EXPECT_EQ(clubdays, k.stop - k.today);
  }
  // Without a club the turn of the year builds the new season: the club league is set up anew.
  currentprofile->date.sdate = 364;
  int day = 364;
  auto before = clubs->lfixturelist->First();
  TDayLoopHooks none;
  currentprofile->date.sdate = 365;  // the loop's first day
  PlayDays(day, 365, none);
  EXPECT_EQ(day, 365);
  EXPECT_EQ(clubs->startyear, 2);
  EXPECT_EQ(clubs->lfixturelist->Count(), 12u);
  EXPECT_NE(clubs->lfixturelist->First(), before);
}

TEST_F(SeasonPlay, TableRowColours) {
  auto top = Comp(1, 0);
  auto second = Comp(2, 0);
  auto cup = Comp(3, 1);
  TPromotionPlace::NewPromotionPlace(1, 1, 3);   // to a cup: lighter blue
  TPromotionPlace::NewPromotionPlace(1, 4, 2);   // 4 of 8 is not beyond half: blue
  TPromotionPlace::NewPromotionPlace(1, 8, 2);   // red
  TPromotionPlace::NewPromotionPlace(1, 12, 2);  // no such row
  const std::vector<String> want = {ShadeHex(u"6666FF", 64), u"FFFFFF", u"FFFFFF", u"6666FF",
                                    u"FFFFFF", u"FFFFFF", u"FFFFFF", u"FF0000"};
  EXPECT_EQ(top->GetPromotionPlaceColours(8), want);

  for (int i = 1; i <= 4; ++i) Club(i, 1, 50 + i);
  top->CreateTeamPool();
  for (int i = 1; i <= 4; ++i) top->teampool[0]->AddItem(i, u"T", 50);
  // The pool holds the rows in the reverse of their ranking: the colours follow the ranking,
  // and the pool (what a save writes, in its order) keeps its own.
  for (int i = 1; i <= 4; ++i) top->teampool[0]->GetItemById(i)->points = i;
  auto f = TFixture::CreateFixture(10, 1, 1, 1, 0, 1, 2, 0, 1);
  top->lfixturelist->AddLast(f);
  TClub::SelectById(4)->leagueid = 9;  // the champion moves up
  TClub::SelectById(1)->leagueid = 2;  // the last moves down
  EXPECT_EQ(top->GetPromotedClubColours(), std::vector<String>(4, u"FFFFFF"));  // not over yet
  f->result = 1;
  EXPECT_EQ(top->GetPromotedClubColours(),
            (std::vector<String>{u"6666FF", u"FFFFFF", u"FFFFFF", u"FF0000"}));
  std::vector<int> order;
  for (const auto& r : *top->teampool[0]->list) order.push_back(r->teamid);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(cup->GetPromotedClubColours(), std::vector<String>());

  // On the table gadget: every row white first, then the colours; rows it lacks stay untouched.
  auto rowcolours = [](const TTable& t) {
    std::vector<String> out;
    for (const auto& r : t.items) out.push_back(r->bgcolour);
    return out;
  };
  TablePtr table = TTable::CreateTable({.name = u"tbl", .rows = 8, .rowheight = 20, .alive = 1, .fontsize = 1,
                                        .highlight = u"FFFF00", .alpha = 1, .showheadings = 1});
  for (int i = 0; i < 8; ++i) table->AddItem({u"x"}, u"000000", u"123456");
  top->PaintPromotionPlaces(*table);
  EXPECT_EQ(rowcolours(*table), want);
  TablePtr small = TTable::CreateTable({.name = u"tbl2", .rows = 3, .rowheight = 20, .alive = 1, .fontsize = 1,
                                        .highlight = u"FFFF00", .alpha = 1, .showheadings = 1});
  for (int i = 0; i < 3; ++i) small->AddItem({u"x"}, u"000000", u"123456");
  top->PaintPromotedClubs(*small);
  EXPECT_EQ(rowcolours(*small), (std::vector<String>{u"6666FF", u"FFFFFF", u"FFFFFF"}));
  small->SetRowColoursAll(u"123456");
  cup->PaintPromotedClubs(*small);
  EXPECT_EQ(rowcolours(*small), std::vector<String>(3, u"FFFFFF"));
}

// Lookups by id stay right when ids change in place, are shared, or competitions come and go.
TEST_F(SeasonPlay, LookupByIdFollowsTheList) {
  auto a = Comp(1, 0);
  auto b = Comp(2, 0);
  EXPECT_EQ(TCompetition::SelectById(2), b);
  b->id = 5;
  EXPECT_EQ(TCompetition::SelectById(2), nullptr);
  EXPECT_EQ(TCompetition::SelectById(5), b);
  auto c = Comp(5, 1);  // a second 5: the first in list order wins, also after a sort
  EXPECT_EQ(TCompetition::SelectById(5), b);
  competitionlist->Reverse();
  EXPECT_EQ(TCompetition::SelectById(5), c);
  a->Destroy();
  EXPECT_EQ(TCompetition::SelectById(1), nullptr);
}

// Each day starts after what earlier days played, yet fixtures added, taken out or put in
// another order since are met as a walk from the top meets them.
TEST_F(SeasonPlay, DailyPlayFollowsChangedFixtureLists) {
  auto league = Comp(1, 0);
  auto pool = std::make_shared<TTeamPool>();
  league->teampool.push_back(pool);
  for (int t = 1; t <= 4; ++t) pool->AddItem(100 + t, u"T" + IntToString(t), 50);
  auto add = [&](int day, int h, int a) {
    auto f = TFixture::CreateFixture(day, 1, day, 1, 0, h, a, 0, 1);
    league->lfixturelist->AddLast(f);
    return f;
  };
  auto f10 = add(10, 1, 2);
  auto f20 = add(20, 3, 4);
  auto f30 = add(30, 1, 3);
  league->SortFixtureList();
  auto playto = [&](int day) {
    for (int& today = currentprofile->date.sdate; today <= day; ++today)
      TCompetition::PlayFixtures();
  };
  playto(12);
  EXPECT_EQ(f10->result, 1);
  EXPECT_EQ(f20->result, 0);
  // Added in front, dated among the days already played: the next day plays it.
  auto late = TFixture::CreateFixture(11, 1, 11, 1, 0, 2, 4, 0, 1);
  league->lfixturelist->AddFirst(late);
  playto(13);
  EXPECT_EQ(late->result, 1);
  EXPECT_EQ(f20->result, 0);
  // Played in the match engine: marked done on its day, not given a quick result.
  f20->result = -1;
  f20->score1 = 7;
  playto(20);
  EXPECT_EQ(f20->result, 1);
  EXPECT_EQ(f20->score1, 7);
  // A list put in another order is walked from the top again.
  auto early = TFixture::CreateFixture(25, 1, 25, 1, 0, 2, 3, 0, 1);
  league->lfixturelist->AddLast(early);
  league->lfixturelist->Reverse();
  playto(26);
  EXPECT_EQ(early->result, 1);
  EXPECT_EQ(f30->result, 0);
  // The list is back in date order.
  int last = 0;
  for (const auto& f : *league->lfixturelist) {
    EXPECT_LE(last, f->sdate);
    last = f->sdate;
  }
  // A new list in the competition's place is a list of its own.
  league->lfixturelist = std::make_shared<FixtureList>();
  auto fresh = add(5, 1, 4);
  playto(27);
  EXPECT_EQ(fresh->result, 1);
}

// The clubs of a league, a nation and a continental competition follow clubs that move in
// place, come, go, or are put in another order.
TEST_F(SeasonPlay, ClubGroupsFollowTheClubs) {
  auto a = Club(1, 10, 50);
  auto b = Club(2, 10, 60);
  auto c = Club(3, 20, 70, 5);
  auto ids = [](const std::shared_ptr<ObjectList<TClub>>& l) {
    std::vector<int> v;
    for (const auto& x : *l) v.push_back(x->id);
    return v;
  };
  EXPECT_EQ(ids(TClub::SelectListByLeagueId(10)), (std::vector<int>{1, 2}));
  EXPECT_EQ(TClub::CountTeamsInDivision(20), 1);
  EXPECT_EQ(TClub::CountTeamsInContinentalComps(20), 1);
  c->leagueid = 10;  // promoted in place
  EXPECT_EQ(ids(TClub::SelectListByLeagueId(10)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(TClub::CountTeamsInDivision(20), 0);
  EXPECT_EQ(TClub::CountTeamsNotInContinentalComps(10), 2);
  a->continentalcompid = 5;
  EXPECT_EQ(ids(TClub::SelectListByContinentalCompId(5)), (std::vector<int>{1, 3}));
  a->nationid = 7;
  EXPECT_EQ(ids(TClub::SelectListByNationId(62)), (std::vector<int>{2, 3}));
  clublist->Reverse();
  EXPECT_EQ(ids(TClub::SelectListByLeagueId(10)), (std::vector<int>{3, 2, 1}));
  b->Destroy();
  EXPECT_EQ(ids(TClub::SelectListByLeagueId(10)), (std::vector<int>{3, 1}));
  Club(4, 10, 40);
  EXPECT_EQ(ids(TClub::SelectListByLeagueId(10)), (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(TClub::SelectById(4)->id, 4);
  EXPECT_EQ(TClub::SelectById(2), nullptr);
}

// Which competitions a clash check asks follows a change of either side's kind in place.
TEST_F(SeasonPlay, ClashesFollowTheCompetitionsKinds) {
  Nation(62, 3, 50);
  auto league = Comp(1, 0);
  auto otherleague = Comp(2, 0);
  auto continental = Comp(3, 1, 0, 1, 3);
  auto add = [](TCompetition& c, int day) {
    c.lfixturelist->AddLast(TFixture::CreateFixture(day, 1, 1, 1, 0, 1, 2, c.level, c.id));
  };
  add(*otherleague, 40);
  add(*continental, 50);
  TMyDate d40, d50;
  d40.sdate = 40;
  d50.sdate = 50;
  EXPECT_EQ(league->CheckFixtureClash(d40), 0);  // two leagues of a nation may share days
  EXPECT_EQ(league->CheckFixtureClash(d50), 1);  // the continent's club competition may not
  otherleague->comptype = 1;                      // now a cup of the same nation
  EXPECT_EQ(league->CheckFixtureClash(d40), 1);
  continental->based = 4;                         // another continent's
  EXPECT_EQ(league->CheckFixtureClash(d50), 0);
  continental->based = 3;
  league->locale = 1;                             // a continental league no longer asks
  EXPECT_EQ(league->CheckFixtureClash(d50), 0);
  league->locale = 0;
  EXPECT_EQ(league->CheckFixtureClash(d50), 1);
  competitionlist->Reverse();
  EXPECT_EQ(league->CheckFixtureClash(d40), 1);
  continental->Destroy();
  EXPECT_EQ(league->CheckFixtureClash(d50), 0);
}

// Our world over whole seasons: fixture counts, dates, cup winners and moves between leagues.
TEST_F(SeasonPlay, OurWorldSeasons) {
  LoadOurWorld();
  TCompetition::SetUpCompetitionsAll();

  // Each league group has the fixtures its size and rounds give.
  for (const auto& c : *competitionlist) {
    if (c->comptype != 0 || c->lfixturelist->IsEmpty()) continue;
    std::map<int, int> pergroup;
    for (const auto& f : *c->lfixturelist) ++pergroup[f->groupno];
    // Groups of competitions fed later in the season are sized by the qualifiers to come.
    const int t = c->GetNoofQualifiers();
    const int groups = std::max(c->groups, 1);
    for (int g = 1; g <= groups; ++g) {
      const int n = t / groups + (g <= t % groups ? 1 : 0);
      EXPECT_EQ(pergroup[g], n * (n - 1) / 2 * c->rounds) << ToUtf8(c->name) << " group " << g;
    }
  }

  auto valmoria1 = TCompetition::SelectById(1);
  auto valmoria2 = TCompetition::SelectById(2);
  for (int year = 1; year <= 3; ++year) {
    std::map<int, int> leaguebefore;
    for (const auto& club : *clublist) leaguebefore[club->id] = club->leagueid;
    PlayToYearEnd();

    int finals = 0;
    for (const auto& c : *competitionlist) {
      for (const auto& f : *c->lfixturelist) {
        if (f->level != 1) continue;
        TMyDate d;
        d.sdate = f->sdate;
        EXPECT_TRUE(d.GetWeek() > 6 && d.GetWeek() < 48) << ToUtf8(c->name) << " " << f->sdate;
      }
      // Every final of the season has one winner (biennial ones built for next year aside).
      const bool thisyear = !c->lfixturelist->IsEmpty() && c->lfixturelist->Last()->sdate <= currentprofile->date.sdate;
      if (c->comptype == 1 && c->IsCupFinal() && thisyear) {
        ++finals;
        EXPECT_EQ(c->AllFixturesPlayed(), 1) << ToUtf8(c->name);
        std::set<int> winners;
        for (const auto& f : *c->lfixturelist)
          if (c->legs < 2 || f->leg == 2)
            if (int w = f->GetWinningTeamId()) winners.insert(w);
        EXPECT_EQ(winners.size(), 1u) << ToUtf8(c->name);
      }
    }
    EXPECT_GE(finals, 4);  // both national cups and both continental ones
    // The champion of the second division goes up, the bottom of the first goes down.
    valmoria1->teampool[0]->SortTableBy(4);
    valmoria2->teampool[0]->SortTableBy(4);
    const int up = valmoria2->teampool[0]->list->First()->teamid;
    const int down = valmoria1->teampool[0]->list->Last()->teamid;
    EXPECT_EQ(leaguebefore[up], 2);
    EXPECT_EQ(TClub::SelectById(up)->leagueid, 1);
    EXPECT_EQ(leaguebefore[down], 1);
    EXPECT_EQ(TClub::SelectById(down)->leagueid, 2);

    PlayDays(currentprofile->date.sdate, currentprofile->date.sdate + 1);  // the turn of the year builds the next season
    EXPECT_EQ(valmoria1->teampool[0]->list->Count(), 8u);
    EXPECT_TRUE(valmoria1->teampool[0]->GetItemByTeamId(up));
  }
}

// Odd data: any-day match days, empty groups, a one-week season, promotion places in a cycle.
TEST_F(SeasonPlay, OddDataNeitherHangsNorCrashes) {
  for (int i = 1; i <= 6; ++i) Club(i, 1, 50 + i);
  auto any = Comp(1, 0);
  any->primarymatchday = 99;
  any->secondarymatchday = 99;
  auto empty = Comp(2, 0);
  empty->groups = 3;
  auto oneweek = Comp(3, 0);
  oneweek->duration = 1;
  auto cup = Comp(4, 1);
  cup->primarymatchday = 99;
  auto sel1 = Comp(5, 2);
  auto sel2 = Comp(6, 3);
  auto nt = Comp(7, 0, 1, 1, 6);
  nt->duration = 1;
  nt->secondarymatchday = 99;
  Nation(62, 6, 50);
  Nation(64, 6, 60);
  TPromotionPlace::NewPromotionPlace(1, 100, 4);
  TPromotionPlace::NewPromotionPlace(4, 103, 4);  // a cup round feeding itself
  TPromotionPlace::NewPromotionPlace(1, 1, 5);
  TPromotionPlace::NewPromotionPlace(5, 1, 6);
  TPromotionPlace::NewPromotionPlace(6, 1, 5);
  TPromotionPlace::NewPromotionPlace(3, 1, 2);
  TCompetition::SetUpCompetitionsAll();
  EXPECT_EQ(any->lfixturelist->Count(), 30u);
  EXPECT_TRUE(empty->lfixturelist->IsEmpty());
  PlayToYearEnd();
  for (const auto& c : *competitionlist)
    for (const auto& f : *c->lfixturelist) EXPECT_NE(f->result, 0) << ToUtf8(c->name);
  PlayDays(currentprofile->date.sdate, currentprofile->date.sdate + 1);
  PlayToYearEnd();
}

}  // namespace
}  // namespace kv::test
