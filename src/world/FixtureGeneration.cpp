// League and knockout fixtures of a competition's season: round robins from the pairing tables
// spread over the competition's weeks, and knockout ties as one match or two legs.
#include <algorithm>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/PairingTable.h"

namespace kv {

namespace {

// The editor stores 99 for "any day"; any value outside Monday..Sunday is read that way, so the
// searches for a kind of day always end.
bool IsDayOf(const TMyDate& d, int matchday) {
  if (matchday < 1 || matchday > 7) return true;
  return d.GetDay() == matchday;
}

// A search for a free day gives up after this many days (a clash on every day of four years can
// only come from broken data); the date then stays where the search began.
constexpr int kClashSearchLimit = 4 * 364;

void ForwardToDayOf(TMyDate& d, int day1, int day2) {
  for (int i = 0; i < 7 && !IsDayOf(d, day1) && !IsDayOf(d, day2); ++i) d.AddDays(1);
}

void ForwardToFreeDay(const TCompetition& c, TMyDate& d, int matchday) {
  const int start = d.sdate;
  for (int i = 0; !IsDayOf(d, matchday) || c.CheckFixtureClash(d); ++i) {
    if (i >= kClashSearchLimit) {
      WriteLog(u"No free match day for " + c.name);
      d.sdate = start;
      return;
    }
    d.AddDays(1);
  }
}

// Weeks the competition can use from its start (d ends on its last week); national teams leave
// the turn of the year free, and clubs keep two weeks in hand.
int UsableWeeks(const TCompetition& c, TMyDate& d) {
  int w = 1;
  d.SetDate(c.primarymatchday, c.startweek, c.startyear);
  if (c.startweek < 48) {
    for (int i = 0; i < c.duration - 1; ++i) {
      d.AddWeeks(1);
      const int week = d.GetWeek();
      if (c.level == 0 && week < 48) ++w;
      if (c.level == 1 && week > 6 && week < 48) ++w;
    }
  }
  if (c.level == 0) w -= 2;
  return w;
}

// Moves d on to matchday j of group g: a tournament's groups take turns day after day, other
// national-team competitions play on their two matchdays, a season short of weeks fits x
// midweek matchdays in (one every v), and a club season has s weeks between matchdays.
void NextMatchday(TCompetition& c, TMyDate& d, int j, int g, int& x, int v, int s) {
  if (c.level == 1 && c.duration < 9) {
    if (c.secondarymatchday == 99) {
      // A tournament: the groups take turns, day after day.
      d.SetDate(c.primarymatchday, c.startweek, c.startyear);
      if (c.groups > 4)
        d.AddDays((g - 1) / 2 + 4 * (j - 1));
      else
        d.AddDays(c.groups * (j - 1) + (g - 1));
    } else {
      d.AddDays(1);
      ForwardToDayOf(d, c.primarymatchday, c.secondarymatchday);
    }
  } else if (x > 0 && j % v == 0) {
    // A midweek matchday makes up for weeks the season lacks.
    const int start = d.sdate;
    int moved = 0;
    do {
      d.AddDays(1);
      ++moved;
    } while ((d.GetDay() == c.primarymatchday || c.CheckFixtureClash(d)) &&
             moved <= kClashSearchLimit);
    if (moved > kClashSearchLimit) d.sdate = start + 1;
    if (moved <= 6) --x;
  } else if (c.level == 1 && j % 2 == 0) {
    ForwardToFreeDay(c, d, c.secondarymatchday);
  } else {
    if (j > 1) {
      if (s > 1)
        d.AddWeeks(s);
      else
        d.AddDays(1);
    }
    ForwardToDayOf(d, c.primarymatchday, c.primarymatchday);
    ForwardToFreeDay(c, d, 0);
  }
}

}  // namespace

void TCompetition::GetHomeAndAwayTeam(int& home, int& away, int teams, int offset) {
  home = fixturetablecursor.Next();
  away = fixturetablecursor.Next();
  if (home == -1 || away == -1) {
    SelectPairingTable(teams, 0);
    home = fixturetablecursor.Next();
    away = fixturetablecursor.Next();
  }
  // A table that still gives nothing pairs nobody.
  if (home < 0 || away < 0) {
    home = away = 0;
    return;
  }
  for (int* v : {&home, &away}) {
    if (*v > 0) *v += offset;
    if (*v > teams) *v -= teams;
  }
}

void TCompetition::CreateFixtureListLeague() {
  WriteLog(u"CreateFixtureListLeague:" + name);
  if (comptype == 0 && duration == 0) return;
  if (!lfixturelist) lfixturelist = std::make_shared<FixtureList>();
  lfixturelist->Clear();

  TMyDate d;
  const int w = UsableWeeks(*this, d);

  const int t = GetNoofQualifiers();
  int per = t;
  int rem = 0;
  if (groups > 1) {
    per = t / groups;
    rem = t - per * groups;
  }
  int m = (per - 1) * rounds;
  if (rem != 0) m = per % 2 != 0 ? (per + 1) * rounds : per * rounds;

  // Odd data (no teams, a season of one week) must not divide by zero.
  int s = m + 1 != 0 ? w / (m + 1) : 0;
  int x = 0;
  int v = 0;
  if (level == 0 && m > w) {
    x = m - w;
    v = std::max(1, m / x);
  }
  if (level == 1) {
    const int k = m / 2 + 1;
    s = k != 0 ? w / k : 0;
  }

  for (int g = 1; g <= groups; ++g) {
    d.SetDate(primarymatchday, startweek, startyear);
    int j = 0;
    int n = per;
    if (rem > 0) {
      ++n;
      --rem;
    }
    const int big = n + n % 2;
    const int q = big / 2;
    const int pairs = q * (big - 1) * rounds;
    SelectPairingTable(n, 0);
    const int o = RandomInt(1, per);
    // Without a table for this size the cursor would still point at another table.
    if (!HasPairingTable(n, 0)) {
      if (n > 1) WriteLog(u"No pairing table for " + IntToString(n) + u" teams: " + name);
      continue;
    }
    for (int k = 0; k < pairs; ++k) {
      int h = 0, a = 0;
      GetHomeAndAwayTeam(h, a, n, o);
      if (k % q == 0) NextMatchday(*this, d, ++j, g, x, v, s);
      if (h > 0 && a > 0)
        lfixturelist->AddLast(TFixture::CreateFixture(d.sdate, 1, j, g, 0, h, a, level, id));
    }
  }
  SortFixtureList();
}

void TCompetition::CreateFixtureListKO() {
  WriteLog(u"CreateFixtureListKO:" + name);
  if (!lfixturelist) lfixturelist = std::make_shared<FixtureList>();
  lfixturelist->Clear();
  TMyDate d;
  d.SetDate(primarymatchday, startweek, startyear);
  const int n = GetNoofTeamsInRound();
  const int legcount = std::max(legs, 1);
  const bool seeded = n == 4 || n == 8 || n == 16 || n == 32;
  for (int l = 1; l <= legcount; ++l) {
    SelectPairingTable(n, 1);
    for (int i = 1; i <= n; i += 2) {
      int h = i, a = i + 1;
      if (seeded) {
        h = fixturetablecursor.Next();
        a = fixturetablecursor.Next();
        if (h < 0 || a < 0) h = i, a = i + 1;
      }
      if (l == 2 && i == 1) {
        d.AddWeeks(1);
        ForwardToFreeDay(*this, d, 0);
      } else if (level == 1) {
        // National teams: two ties a day.
        if (i > 1 && i % 4 == 1) d.AddDays(1);
      } else if (i == 1) {
        ForwardToDayOf(d, primarymatchday, secondarymatchday);
        ForwardToFreeDay(*this, d, 0);
      }
      int matchtype = 0;
      if (legs == 0) matchtype = 3;
      if (legs == 1) matchtype = 2;
      if (legs == 2) matchtype = l == 1 ? 4 : 5;
      const int legno = legcount >= 2 ? l : 0;
      if (l == 1)
        lfixturelist->AddLast(TFixture::CreateFixture(d.sdate, matchtype, 1, 1, legno, h, a, level, id));
      else if (l == 2)
        lfixturelist->AddLast(TFixture::CreateFixture(d.sdate, matchtype, 1, 1, legno, a, h, level, id));
    }
  }
}

}  // namespace kv
