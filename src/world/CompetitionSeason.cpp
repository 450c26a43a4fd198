// What the season asks of one competition: its continent, its clashes with other competitions'
// match days, its clubs' continental places and a team's position.
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

int TCompetition::GetMyContinentId() const {
  if (locale == 0 && level == 0) {
    auto nation = TNation::SelectById(based);
    return nation ? nation->continent : 0;
  }
  return based;
}

namespace {

// Numbers every grouping built in this process, resets included: a competition that outlives
// ResetCompetitions (held by a fixture or a profile) keeps the number of the grouping it chose its
// neighbours from, and a counter that started again at 0 could hand a new grouping that number.
uint64_t clashbuilds = 0;

void UpdateClashBuckets() {
  auto& b = competitionglobals.clash;
  const auto& list = TCompetition::list;
  const uint64_t nations = nationlist ? nationlist->Revision() : 0;
  if (b.list.lock() == list && b.order == list->OrderRevision() && b.nations == nations) return;
  b.world.clear();
  b.nationalteams.clear();
  b.continentalclubs.clear();
  b.clubs.clear();
  size_t pos = 0;
  for (const auto& q : *list) {
    const std::pair<size_t, const TCompetition*> e{pos++, q.get()};
    if (q->level == 1 && q->locale == 2) b.world.push_back(e);
    if (q->level == 1) b.nationalteams[q->based].push_back(e);
    if (q->level == 0 && q->locale == 1) b.continentalclubs[q->based].push_back(e);
    if (q->level == 0) b.clubs[{q->locale, q->based}].push_back(e);
  }
  b.list = list;
  b.order = list->OrderRevision();
  b.nations = nations;
  b.build = ++clashbuilds;
}

}  // namespace

bool TCompetition::ClashesWith(const TCompetition& q, int c) const {
  if (q.id == id) return false;
  bool relevant = q.level == 1 && q.locale == 2;
  if (level == 0 && q.level == 1 && q.based == c) relevant = true;
  if (level == 0 && locale == 0 && q.level == 0 && q.locale == 1 && q.based == c) relevant = true;
  if (level == 0 && q.level == 0 && locale == q.locale && based == q.based) {
    const bool bothleagues = (comptype == 0 || comptype == 4) && (q.comptype == 0 || q.comptype == 4);
    if (!bothleagues) relevant = true;
  }
  return relevant;
}

int TCompetition::CheckFixtureClash(const TMyDate& date) const {
  // National teams leave the turn of the year to the clubs.
  if (level == 1) {
    const int week = date.GetWeek();
    if (week >= 48 || week <= 6) return 1;
  }
  if (!list) return 0;
  const int c = GetMyContinentId();
  // Every tried date of every fixture asks, so the competitions that can clash with this one
  // (by level, locale and base) are chosen once per shape of the list, and again when this
  // one's own kind changes; each is asked again below, as its kind may have changed in place.
  UpdateClashBuckets();
  const std::array<int, 6> key{id, level, locale, based, comptype, c};
  if (clashbuild_ != competitionglobals.clash.build || clashkey_ != key) {
    TClashBuckets::Entries e = competitionglobals.clash.world;
    auto add = [&e](const TClashBuckets::Entries* from) {
      if (from) e.insert(e.end(), from->begin(), from->end());
    };
    auto find = [](auto& map, const auto& k) -> const TClashBuckets::Entries* {
      auto it = map.find(k);
      return it == map.end() ? nullptr : &it->second;
    };
    if (level == 0) {
      add(find(competitionglobals.clash.nationalteams, c));
      if (locale == 0) add(find(competitionglobals.clash.continentalclubs, c));
      add(find(competitionglobals.clash.clubs, std::pair<int, int>{locale, based}));
    }
    std::sort(e.begin(), e.end());
    e.erase(std::unique(e.begin(), e.end()), e.end());
    // Kept unfiltered: a neighbour that becomes a cup in place clashes from then on.
    clashwith_.clear();
    for (const auto& [pos, q] : e) clashwith_.push_back(q);
    clashkey_ = key;
    clashbuild_ = competitionglobals.clash.build;
  }
  for (const TCompetition* q : clashwith_) {
    if (!ClashesWith(*q, c)) continue;
    if (q->HasFixtureOn(date.sdate)) {
      WriteLog(u"Clash: " + name + u" with " + q->labelname);
      return 1;
    }
  }
  return 0;
}

int TCompetition::HasFixtureOn(int day) const {
  if (!lfixturelist) return 0;
  if (indexedlist_ != lfixturelist || indexedrevision_ != lfixturelist->Revision()) {
    fixturedays_.clear();
    for (const auto& f : *lfixturelist) fixturedays_.insert(f->sdate);
    indexedlist_ = lfixturelist;
    indexedrevision_ = lfixturelist->Revision();
  }
  return fixturedays_.count(day) ? 1 : 0;
}

int TCompetition::AllFixturesPopulated() const {
  for (const auto& f : *lfixturelist)
    if (f->GetHomeTeamId() == 0 && f->GetAwayTeamId() == 0) return 0;
  return 1;
}

int TCompetition::CountAllocatedContinentalClubsByNation(int nationid) const {
  int n = 0;
  if (clublist)
    for (const auto& club : *clublist)
      if (club->nationid == nationid && club->continentalcompid == id) ++n;
  return n;
}

std::shared_ptr<TClub> TCompetition::GetHighestClubNotInContinentalComp() const {
  if (teampool.empty()) return nullptr;
  for (const auto& row : *teampool[0]->list) {
    auto club = TClub::SelectById(row->teamid);
    if (club && club->continentalcompid == 0) return club;
  }
  return nullptr;
}

String TCompetition::GetStringTeamPosition(int teamid) const {
  if (comptype == 1) return String();
  for (size_t i = teampool.size(); i-- > 0;)
    if (teampool[i]->GetItemByTeamId(teamid)) return teampool[i]->GetStringTeamPosition(teamid);
  return String();
}

}  // namespace kv
