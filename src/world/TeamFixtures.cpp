// A team's fixtures gathered across every competition it plays in.
#include <deque>

#include "core/Log.h"
#include "core/Random.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

int YearOfDay(int sdate) {
  TMyDate d;
  d.sdate = sdate;
  return d.GetYear();
}

// Adds the fixtures of comp in which the team (by id) has a side, pool by pool.
void CollectFixtures(const TCompetition& comp, int teamid, int year, FixtureList& out) {
  // Fixtures name their sides by the id of the pool row, not by the team's id, so the team's row
  // is found first. Row ids are matched only within their group, and groups count from 1: pool 0
  // holds group 1.
  for (size_t p = 0; p < comp.teampool.size(); ++p) {
    const int groupno = static_cast<int>(p) + 1;
    for (const auto& row : *comp.teampool[p]->list) {
      if (row->teamid != teamid) continue;
      for (const auto& f : *comp.lfixturelist) {
        if (f->groupno != groupno) continue;
        if (f->hometeam != row->id && f->awayteam != row->id) continue;
        // This is the calendar year of the fixture's day, so a season that runs over New Year is
        // split between two years.
        if (year != 0 && YearOfDay(f->sdate) != year) continue;
        out.AddLast(f);
      }
    }
  }
}

void SortByDate(FixtureList& list) {
  // The sort mode is shared and stays at 17 afterwards, so any other sort of fixtures has to set
  // its own first.
  competitionglobals.fixturesortmode = 17;
  list.Sort(true);
}

}  // namespace

std::shared_ptr<FixtureList> TNation::GetFixtureList(int locale, int year) {
  WriteLog("GetFixtureList:Nation");
  auto out = std::make_shared<FixtureList>();
  if (competitionlist)
    for (const auto& comp : *competitionlist)
      if (comp->level == 1 && (locale == -1 || comp->locale == locale))
        CollectFixtures(*comp, id, year, *out);
  SortByDate(*out);
  return out;
}

std::shared_ptr<FixtureList> TClub::GetFixtureList(int locale, int year) {
  auto out = std::make_shared<FixtureList>();
  if (competitionlist)
    for (const auto& comp : *competitionlist) {
      // Clubs take part in competitions of level 0, nations in those of level 1.
      if (comp->level != 0 || (locale != -1 && comp->locale != locale)) continue;
      // A locale 0 competition counts only if it is based in the club's nation; one of locale 1
      // counts wherever it is based.
      const bool home = comp->locale == 0 && comp->based == nationid;
      if (home || comp->locale == 1) CollectFixtures(*comp, id, year, *out);
    }
  SortByDate(*out);
  return out;
}

std::shared_ptr<TFixture> TBase_Team::GetNextFixture(int year) {
  auto list = GetFixtureList(-1, year);
  // The list is sorted by date, so the first match is the earliest.
  for (const auto& f : *list)
    if (f->result == 0 && f->hometeam > 0 && f->awayteam > 0) return f;
  return nullptr;
}

std::vector<std::vector<String>> TBase_Team::GetStringArrayFixtureList(int locale) {
  std::vector<std::vector<String>> out;
  auto list = GetFixtureList(locale, 0);
  for (const auto& f : *list) {
    auto row = f->GetStringArrayForTeamId(id);
    // An empty row marks a fixture to leave out.
    if (!row.empty()) out.push_back(std::move(row));
  }
  return out;
}

int TBase_Team::CheckManagerChangeFormation() {
  auto list = GetFixtureList(-1, 0);
  if (list->Count() < 5) return 0;
  // Points of the last five fixtures walked, played or not (an unplayed one has no winner).
  std::deque<int> last;
  for (const auto& f : *list) {
    const int winner = f->GetWinningTeamId();
    last.push_back(winner == id ? 3 : (winner == 0 ? 1 : 0));
    if (last.size() > 5) last.pop_front();
  }
  if (last.back() != 0) return 0;
  if (RandomInt(1, 3) != 1) return 0;
  int sum = 0;
  for (int v : last) sum += v;
  // Results of 3, 1, 0, 0, 0 add up to 4 and allow a change; 3, 1, 1, 0, 0 make 5 and don't.
  if (sum >= 5) return 0;
  WriteLog(labelname + u": changing formation");
  const int old = formation;
  formation = PickRandomFormation();
  // The random pick can hit the old formation again, which counts as no change.
  return formation != old ? 1 : 0;
}

int TClub::CountFixturesRemaining() {
  int n = 0;
  auto list = GetFixtureList(-1, 0);
  for (const auto& f : *list)
    if (f->result == 0) ++n;
  return n;
}

}  // namespace kv
