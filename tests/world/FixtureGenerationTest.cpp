// Pairing tables (their round-robin properties for every size the game uses) and the league and
// knockout fixture generators, including the data that once made them divide by zero or spin.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Text.h"
#include "world/Calendar.h"
#include "world/PairingTable.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

using Pair = std::pair<int, int>;

// The table as matchdays of (home, away) pairs, up to its end marker.
std::vector<std::vector<Pair>> Matchdays(int teams) {
  // The table is one flat list of home and away positions closed by -1, -1. A matchday takes half
  // the even team count in pairs, byes included: 5 teams give (5 + 1) / 2 = 3 pairs. A new day
  // opens once the last one is full, so an incomplete final day would still show up in the result.
  const std::vector<int>& t = PairingTable(teams, 0);
  const int q = (teams + teams % 2) / 2;
  std::vector<std::vector<Pair>> days;
  for (size_t i = 0; i + 1 < t.size() && t[i] != -1; i += 2) {
    if (days.empty() || static_cast<int>(days.back().size()) == q) days.emplace_back();
    days.back().push_back({t[i], t[i + 1]});
  }
  return days;
}

TEST(PairingTables, EveryLeagueSizeIsABalancedDoubleRoundRobin) {
  for (int n = 2; n <= 28; ++n) {
    if (n == 27) continue;
    SCOPED_TRACE(n);
    ASSERT_TRUE(HasPairingTable(n, 0));
    // An odd size plays as the next even one, with a bye for the extra position. Five teams
    // therefore need 2 * (6 - 1) = 10 matchdays.
    const int even = n + n % 2;
    const auto days = Matchdays(n);
    ASSERT_EQ(static_cast<int>(days.size()), 2 * (even - 1));
    std::map<Pair, int> met;
    std::map<int, std::string> venues;  // per position: H/A/- by matchday
    for (size_t day = 0; day < days.size(); ++day) {
      std::set<int> seen;
      for (auto [h, a] : days[day]) {
        // Odd sizes: the extra position is a bye (0), on the home or the away side.
        for (int p : {h, a}) {
          ASSERT_GE(p, 0);
          ASSERT_LE(p, n);
          // Byes are left out because 0 is not a team, so the check for a position appearing twice
          // covers real positions alone.
          if (p > 0) {
            ASSERT_TRUE(seen.insert(p).second) << "position twice on matchday " << day;
          }
        }
        if (h > 0 && a > 0) ++met[{h, a}];
        if (h > 0) venues[h] += 'H';
        if (a > 0) venues[a] += 'A';
        if (h == 0) venues[a] += '-';
        if (a == 0) venues[h] += '-';
      }
      // True after the last matchday of the first half, when the pairs counted so far must be a
      // complete single round.
      if (day + 1 == static_cast<size_t>(even - 1)) {
        // The first half alone is a single round robin.
        std::set<Pair> once;
        // Home and away order is dropped by putting the smaller position first. With 5 teams, 5 *
        // 4 / 2 = 10 different pairs must remain.
        for (auto [pr, c] : met) once.insert({std::min(pr.first, pr.second), std::max(pr.first, pr.second)});
        EXPECT_EQ(static_cast<int>(once.size()), n * (n - 1) / 2);
      }
    }
    // Every ordered pair exactly once over both halves: home and away against everyone.
    EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1));
    for (auto [pr, c] : met) EXPECT_EQ(c, 1);
    if (n % 2 == 0 && n > 2) {
      for (auto& [p, seq] : venues) {
        SCOPED_TRACE(p);
        for (int half = 0; half < 2; ++half) {
          // A half has n - 1 matches, an odd number for even n, so home and away can differ by one
          // at best. For 20 teams that means 9 or 10 home matches out of 19.
          const std::string part = seq.substr(half * (n - 1), n - 1);
          const auto homes = std::count(part.begin(), part.end(), 'H');
          EXPECT_TRUE(homes == n / 2 || homes == n / 2 - 1) << seq;
        }
        // Searches the whole season and so also catches a run that crosses from the first half
        // into the second. Three in a row are still accepted.
        EXPECT_EQ(seq.find("HHHH"), std::string::npos) << seq;
        EXPECT_EQ(seq.find("AAAA"), std::string::npos) << seq;
      }
    }
  }
}

TEST(PairingTables, GivenTablesAndKnockoutSeeds) {
  EXPECT_EQ(PairingTable(4, 0), (std::vector<int>{1, 2, 3, 4, 4, 1, 2, 3, 3, 1, 2, 4, 2, 1, 4, 3,
                                                  1, 4, 3, 2, 1, 3, 4, 2, -1, -1}));
  // 5 teams read the 6-team table with position 6 as a bye.
  const auto& five = PairingTable(5, 0);
  const auto& six = PairingTable(6, 0);
  ASSERT_EQ(five.size(), six.size());
  for (size_t i = 0; i < six.size(); ++i) EXPECT_EQ(five[i], six[i] == 6 ? 0 : six[i]);
  EXPECT_EQ(PairingTable(8, 1), (std::vector<int>{1, 4, 5, 8, 2, 3, 6, 7, -1, -1}));
  EXPECT_EQ(PairingTable(4, 1), (std::vector<int>{1, 4, 2, 3, -1, -1}));
  for (int n : {16, 32}) {
    // The begin and end iterators come from separate calls, which works only because PairingTable
    // returns a reference to the same stored vector. Taking 2 off the end skips the end marker,
    // and the multiset keeps duplicates so that they can be counted.
    std::multiset<int> all(PairingTable(n, 1).begin(), PairingTable(n, 1).end() - 2);
    for (int p = 1; p <= n; ++p) EXPECT_EQ(all.count(p), 1u) << n << " " << p;
  }
}

TEST(PairingTables, SizesWithoutTableLeaveTheCursorAlone) {
  ResetPairingCursor();
  SelectPairingTable(4, 0);
  // Moves the cursor off the first pair; otherwise a failed selection that reset it to the start
  // would go unnoticed.
  fixturetablecursor.Next();
  const auto before = fixturetablecursor.pos;
  // The pairs hold a size and the knockout flag. Size 6 has a league table but no knockout table,
  // so the flag decides there.
  for (auto [n, ko] : std::vector<Pair>{{27, 0}, {29, 0}, {1, 0}, {0, 0}, {-3, 0}, {6, 1}, {64, 1}}) {
    EXPECT_EQ(SelectPairingTable(n, ko), 0) << n;
    EXPECT_EQ(fixturetablecursor.table, &PairingTable(4, 0));
    EXPECT_EQ(fixturetablecursor.pos, before);
  }
}

TEST(PairingTables, HomeAndAwayRotateByOffsetAndRestartAtTheEnd) {
  // The offset is added to both positions and wraps round within the team count: 1 + 3 = 4, while
  // 2 + 3 = 5 wraps to 1. After that the shared cursor moves on to the next pair, so the result
  // depends on the calls made before.
  SelectPairingTable(4, 0);
  int h = 0, a = 0;
  TCompetition::GetHomeAndAwayTeam(h, a, 4, 3);  // (1, 2) -> (4, 1)
  EXPECT_EQ(Pair(h, a), Pair(4, 1));
  // The table for 4 teams has 12 pairs. One is already used, so 11 more calls stop on the last
  // one.
  for (int i = 0; i < 11; ++i) TCompetition::GetHomeAndAwayTeam(h, a, 4, 0);
  EXPECT_EQ(Pair(h, a), Pair(4, 2));  // the table's last pair
  TCompetition::GetHomeAndAwayTeam(h, a, 4, 1);  // the end marker: starts again at (1, 2)
  EXPECT_EQ(Pair(h, a), Pair(2, 3));
  SelectPairingTable(3, 0);
  TCompetition::GetHomeAndAwayTeam(h, a, 3, 2);  // (1, 2) -> (3, 1)
  EXPECT_EQ(Pair(h, a), Pair(3, 1));
  // The second pair of this table is (3, 0). Position 3 + 2 = 5 wraps to 2, but the bye must not
  // be shifted, or it would turn into a real position.
  TCompetition::GetHomeAndAwayTeam(h, a, 3, 2);  // (3, 0): a bye stays 0
  EXPECT_EQ(Pair(h, a), Pair(2, 0));
}

// Builds competitions that are just complete enough for the generators, so that a test changes the
// few fields it is about. Both builders add to the shared competition list, which is why loops
// that reuse an id reset the list first.
class FixtureGeneration : public WorldTest {
 protected:
  // A national club league whose first pool has `teams` rows (that is its qualifier count).
  std::shared_ptr<TCompetition> League(int id, int teams, int groups = 1, int rounds = 2) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = u"L" + IntToString(id);
    c->based = 62;
    c->startyear = 1;
    c->startweek = 5;
    c->duration = 36;
    c->primarymatchday = 6;
    c->secondarymatchday = 3;
    c->groups = groups;
    c->rounds = rounds;
    // At least one pool is created even for 0 groups, since the rows below go into pool 0. The
    // other pools stay empty, because the generator splits the qualifiers into groups itself.
    for (int g = 0; g < std::max(groups, 1); ++g) c->teampool.push_back(std::make_shared<TTeamPool>());
    for (int i = 1; i <= teams; ++i) c->teampool[0]->AddItem(100 + i, u"T", 50);
    return c;
  }
  // A knockout round fed by `teams` table positions of a one-group competition.
  std::shared_ptr<TCompetition> Knockout(int id, int teams, int legs, int level) {
    // The feeder gets an id 100 higher to keep it apart from the round. It has no teams; the
    // entrants are counted from the promotion places created at the end.
    auto feeder = League(id + 100, 0);
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = u"K" + IntToString(id);
    c->comptype = 1;
    c->level = level;
    c->based = 62;
    c->startyear = 1;
    c->startweek = 20;
    c->primarymatchday = 2;
    c->secondarymatchday = 3;
    c->groups = 1;
    c->rounds = 1;
    c->legs = legs;
    c->teampool.push_back(std::make_shared<TTeamPool>());
    for (int p = 1; p <= teams; ++p) TPromotionPlace::NewPromotionPlace(feeder->id, p, id);
    return c;
  }
  static std::map<int, std::vector<std::shared_ptr<TFixture>>> ByRound(const TCompetition& c, int group) {
    // The map returns the rounds in ascending order, while the fixtures inside a round keep their
    // order in the competition's list.
    std::map<int, std::vector<std::shared_ptr<TFixture>>> rounds;
    for (const auto& f : *c.lfixturelist)
      if (f->groupno == group) rounds[f->round].push_back(f);
    return rounds;
  }
};

TEST_F(FixtureGeneration, LeagueGroupSizesGiveTheirFixtureCounts) {
  struct Case {
    // Ten teams in 3 groups split into 4, 3 and 3. The group of 4 plays 4 * 3 = 12 matches; a
    // group of 3 plays 6, spread over 6 matchdays because one team rests each time. Four rounds
    // double the usual season: 12 teams play 2 * 12 * 11 = 264 matches on 44 matchdays.
    int teams, groups, rounds;
    std::vector<int> fixtures, matchdays;  // per group
  };
  const std::vector<Case> cases = {
      {4, 1, 2, {12}, {6}},  {4, 1, 1, {6}, {3}},   {5, 1, 2, {20}, {10}},
      {10, 3, 2, {12, 6, 6}, {6, 6, 6}},            {20, 1, 2, {380}, {38}},
      {28, 1, 2, {756}, {54}}, {12, 1, 4, {264}, {44}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.teams << " teams, " << k.groups << " groups");
    ResetCompetitions();
    auto c = League(1, k.teams, k.groups, k.rounds);
    c->CreateFixtureListLeague();
    int total = 0;
    for (int g = 1; g <= k.groups; ++g) {
      const auto rounds = ByRound(*c, g);
      int count = 0;
      for (const auto& [r, list] : rounds) {
        count += static_cast<int>(list.size());
        std::set<int> playing;
        int date = list.front()->sdate;
        for (const auto& f : list) {
          // The insertion fails if a team already plays in this round, whether at home or away.
          EXPECT_TRUE(playing.insert(f->hometeam).second);
          EXPECT_TRUE(playing.insert(f->awayteam).second);
          EXPECT_EQ(f->sdate, date);
          EXPECT_EQ(f->matchtype, 1);
        }
      }
      EXPECT_EQ(count, k.fixtures[g - 1]);
      EXPECT_EQ(static_cast<int>(rounds.size()), k.matchdays[g - 1]);
      total += count;
    }
    // Also proves that no fixture carries a group number outside the expected range.
    EXPECT_EQ(static_cast<int>(c->lfixturelist->Count()), total);
    // Sorted by date.
    int last = 0;
    for (const auto& f : *c->lfixturelist) {
      EXPECT_GE(f->sdate, last);
      last = f->sdate;
    }
  }
}

TEST_F(FixtureGeneration, ShortSeasonInsertsMidweekMatchdays) {
  auto c = League(1, 20);
  c->duration = 38;  // weeks 5..42: 36 usable weeks for 38 matchweeks
  c->CreateFixtureListLeague();
  const auto rounds = ByRound(*c, 1);
  ASSERT_EQ(rounds.size(), 38u);
  for (const auto& [r, list] : rounds) {
    TMyDate d;
    d.sdate = list.front()->sdate;
    // Two matchdays do not fit into the 36 weeks. They are spread evenly, one at the end of each
    // half of the season, and leave the primary day 6 for another day.
    if (r == 19 || r == 38)
      EXPECT_NE(d.GetDay(), 6) << r;
    else
      EXPECT_EQ(d.GetDay(), 6) << r;
  }
}

TEST_F(FixtureGeneration, NationalTeamLeaguesAvoidTheTurnOfTheYear) {
  auto c = League(1, 6, 1, 2);
  c->level = 1;
  // Thirty weeks from week 40 run past week 52 into week 17 of the next year, so the season spans
  // the break that the generator has to leave free.
  c->startweek = 40;
  c->duration = 30;
  c->primarymatchday = 6;
  c->secondarymatchday = 3;
  // National teams count the nations of the continent; give the pool's size through nations.
  for (int i = 0; i < 6; ++i) {
    auto nation = TNation::New();
    nation->id = i + 1;
    nation->continent = 3;
  }
  // Replaces the club league's value so that it matches the continent of the six nations above.
  // Six teams at home and away give 6 * 5 = 30 fixtures.
  c->based = 3;
  c->CreateFixtureListLeague();
  ASSERT_EQ(c->lfixturelist->Count(), 30u);
  for (const auto& f : *c->lfixturelist) {
    TMyDate d;
    d.sdate = f->sdate;
    EXPECT_TRUE(d.GetWeek() > 6 && d.GetWeek() < 48) << d.GetWeek();
  }
}

TEST_F(FixtureGeneration, OddDataEndsWithoutFixturesOrHangs) {
  struct Case {
    const char* what;
    int teams, groups, duration, primary, secondary, level;
    bool fixtures;
  };
  const std::vector<Case> cases = {
      {"empty group", 0, 1, 36, 6, 3, 0, false},
      {"one team", 1, 1, 36, 6, 3, 0, false},
      {"27 teams have no table", 27, 1, 36, 6, 3, 0, false},
      {"more groups than teams", 2, 5, 36, 6, 3, 0, false},
      {"one-week season", 20, 1, 1, 6, 3, 0, true},
      {"any day stored as 99", 6, 1, 36, 99, 99, 0, true},
      {"national teams on any day", 6, 1, 36, 99, 99, 1, true},
      {"national tournament on any day", 6, 1, 3, 99, 99, 1, true},
      {"zero duration", 6, 1, 0, 6, 3, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ResetCompetitions();
    // Nations left from an earlier case would be counted as entrants of the next one.
    TNation::list.reset();
    auto c = League(1, k.teams, k.groups);
    c->duration = k.duration;
    c->primarymatchday = k.primary;
    c->secondarymatchday = k.secondary;
    c->level = k.level;
    if (k.level == 1) {
      c->based = 3;
      for (int i = 0; i < k.teams; ++i) TNation::New()->continent = 3;
    }
    c->CreateFixtureListLeague();
    EXPECT_EQ(!c->lfixturelist->IsEmpty(), k.fixtures);
    for (const auto& f : *c->lfixturelist) {
      EXPECT_GT(f->hometeam, 0);
      // Home and away hold positions in the group, not team ids: the pool rows have ids from 101
      // up, yet the values must stay between 1 and the team count. A 0 would mean that a bye had
      // been stored as a fixture.
      EXPECT_LE(f->hometeam, k.teams);
      EXPECT_GT(f->awayteam, 0);
      EXPECT_LE(f->awayteam, k.teams);
    }
  }
}

TEST_F(FixtureGeneration, TwoLeggedClubRoundPlaysTheReturnAWeekLater) {
  auto c = Knockout(1, 8, 2, 0);
  c->CreateFixtureListKO();
  ASSERT_EQ(c->lfixturelist->Count(), 8u);
  std::vector<std::shared_ptr<TFixture>> f;
  // Copied into a vector so that both legs of a tie can be reached by index: the first legs come
  // first, and the return of tie i stands at i + 4.
  for (const auto& x : *c->lfixturelist) f.push_back(x);
  // These are the pairs of the knockout table for 8 teams, in table order.
  const std::vector<Pair> seeds = {{1, 4}, {5, 8}, {2, 3}, {6, 7}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Pair(f[i]->hometeam, f[i]->awayteam), seeds[i]);
    // The return leg swaps home and away.
    EXPECT_EQ(Pair(f[i + 4]->hometeam, f[i + 4]->awayteam), Pair(seeds[i].second, seeds[i].first));
    EXPECT_EQ(f[i]->sdate, f[0]->sdate);
    EXPECT_EQ(f[i + 4]->sdate, f[0]->sdate + 7);
    EXPECT_EQ(Pair(f[i]->leg, f[i]->matchtype), Pair(1, 4));
    EXPECT_EQ(Pair(f[i + 4]->leg, f[i + 4]->matchtype), Pair(2, 5));
  }
}

TEST_F(FixtureGeneration, KnockoutMatchTypesDatesAndByes) {
  // National teams: two ties a day.
  auto nat = Knockout(1, 8, 0, 1);
  nat->CreateFixtureListKO();
  ASSERT_EQ(nat->lfixturelist->Count(), 4u);
  std::vector<int> dates;
  for (const auto& f : *nat->lfixturelist) {
    dates.push_back(f->sdate);
    EXPECT_EQ(f->matchtype, 3);
    EXPECT_EQ(f->leg, 0);
  }
  // The expected list is built from the first date, so it checks the spacing of the ties and not
  // the day on which the round begins.
  EXPECT_EQ(dates, (std::vector<int>{dates[0], dates[0], dates[0] + 1, dates[0] + 1}));

  // Five clubs, replays on a draw: pairs in order, the last team has a bye row (6 is absent).
  auto odd = Knockout(2, 5, 1, 0);
  odd->CreateFixtureListKO();
  std::vector<Pair> pairs;
  for (const auto& f : *odd->lfixturelist) {
    pairs.push_back({f->hometeam, f->awayteam});
    EXPECT_EQ(f->matchtype, 2);
  }
  // Unlike the leagues, which store no fixture for a bye, the knockout generator keeps a row for
  // the fifth team against position 6.
  EXPECT_EQ(pairs, (std::vector<Pair>{{1, 2}, {3, 4}, {5, 6}}));

  // No entrants: no fixtures.
  auto none = Knockout(3, 0, 2, 0);
  none->CreateFixtureListKO();
  EXPECT_TRUE(none->lfixturelist->IsEmpty());
}

TEST_F(FixtureGeneration, ClubKnockoutAvoidsADayTheNationsCupAlreadyUses) {
  auto league = League(1, 4);
  // Moves the league to the cups' primary day, so that its first candidate is day 2 of week 5, the
  // date taken further down.
  league->primarymatchday = 2;
  auto cup = Knockout(2, 2, 0, 0);
  // The first candidate day of the cup is Tuesday of week 20; another cup of the nation plays then.
  auto other = Knockout(3, 2, 0, 0);
  TMyDate busy;
  // Day 2 of week 20 is day number 19 * 7 + 2 = 135. The cup has to move to 136.
  busy.SetDate(2, 20, 1);
  other->lfixturelist->AddLast(TFixture::CreateFixture(busy.sdate, 3, 1, 1, 0, 1, 2, 0, 3));
  // A league of the same nation on that day does not block the league, only the cup.
  TMyDate leagueday;
  leagueday.SetDate(2, 5, 1);
  other->lfixturelist->AddLast(TFixture::CreateFixture(leagueday.sdate, 3, 1, 1, 0, 1, 2, 0, 3));
  // The cup is generated before the league, so the league's own fixtures cannot influence the date
  // checked here.
  cup->CreateFixtureListKO();
  ASSERT_EQ(cup->lfixturelist->Count(), 1u);
  EXPECT_EQ(cup->lfixturelist->First()->sdate, busy.sdate + 1);  // Wednesday, the secondary day
  league->CreateFixtureListLeague();
  EXPECT_GT(league->lfixturelist->First()->sdate, leagueday.sdate);  // a cup clashes for a league
}

}  // namespace
}  // namespace kv::test
