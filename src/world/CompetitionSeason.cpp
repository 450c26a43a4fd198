// What the season asks of one competition: its continent, its clashes with other competitions'
// match days, its clubs' continental places and a team's position.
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

int TCompetition::CheckFixtureClash(const TMyDate& date) const {
  // National teams leave the turn of the year to the clubs.
  if (level == 1) {
    const int week = date.GetWeek();
    if (week >= 48 || week <= 6) return 1;
  }
  if (!list) return 0;
  const int c = GetMyContinentId();
  for (const auto& q : *list) {
    if (q->id == id) continue;
    bool relevant = q->level == 1 && q->locale == 2;
    if (level == 0 && q->level == 1 && q->based == c) relevant = true;
    if (level == 0 && locale == 0 && q->level == 0 && q->locale == 1 && q->based == c)
      relevant = true;
    if (level == 0 && q->level == 0 && locale == q->locale && based == q->based) {
      const bool bothleagues =
          (comptype == 0 || comptype == 4) && (q->comptype == 0 || q->comptype == 4);
      if (!bothleagues) relevant = true;
    }
    if (!relevant) continue;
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
