// Walks along the promotion places: which rounds feed a cup, how many teams a round expects,
// and the rounds before and after a cup round. Edited data can make the places form a cycle,
// so every walk remembers where it has been and ends there instead of going round for ever.
#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

using Path = std::vector<const TCompetition*>;

bool OnPath(const Path& path, const TCompetition* c) {
  return std::find(path.begin(), path.end(), c) != path.end();
}

bool CupQualifying(const TCompetition& comp, int parentid, Path& path) {
  path.push_back(&comp);
  bool found = false;
  for (const auto& p : *comp.lplacesthatpromotetome) {
    if (p->parentid == parentid) {
      found = true;
      break;
    }
    auto parent = TCompetition::SelectById(p->parentid);
    if (!parent || parent->comptype != 1 || OnPath(path, parent.get())) continue;
    if (CupQualifying(*parent, parentid, path)) {
      found = true;
      break;
    }
  }
  path.pop_back();
  return found;
}

int TeamsInRound(const TCompetition& comp, Path& path) {
  WriteLog(u"GetNoofTeamsInRound: " + IntToString(comp.id) + u" " + comp.name);
  path.push_back(&comp);
  int count = 0;
  for (const auto& p : *comp.lplacesthatpromotetome) {
    auto parent = TCompetition::SelectById(p->parentid);
    switch (p->place) {
      case 100:
        count += TClub::CountTeamsInDivision(p->parentid);
        if (parent && parent->comptype == 4)
          count += static_cast<int>(parent->lplacesthatpromotetome->Count());
        break;
      case 101:
        count += TClub::CountTeamsNotInContinentalComps(p->parentid);
        break;
      case 102:
      case 105:
      case 106:
      case 108:
        count += 1;
        break;
      case 103:
      case 104:
        // A round that feeds itself through a cycle promises nothing more.
        if (parent && !OnPath(path, parent.get())) count += TeamsInRound(*parent, path) / 2;
        break;
      case 107:
        count += TClub::CountTeamsInContinentalComps(p->parentid);
        break;
      default:
        if (parent) count += std::max(parent->groups, 1);
        break;
    }
  }
  path.pop_back();
  if (comp.comptype == 1 && comp.rounds > 1)
    for (int i = 0; i < comp.rounds && count != 0; ++i) count /= 2;
  WriteLog(comp.name + u" TeamCount: " + IntToString(count));
  return count;
}

// The list's own reference to this competition (null when it is not in the list).
std::shared_ptr<TCompetition> SelfOf(const TCompetition* comp) {
  if (competitionlist)
    for (const auto& c : *competitionlist)
      if (c.get() == comp) return c;
  return nullptr;
}

// Follows step from comp until a round leads to itself, or back to one already passed.
template <class Step>
std::shared_ptr<TCompetition> FollowRounds(std::shared_ptr<TCompetition> comp, Step step) {
  if (!comp) return nullptr;
  Path path{comp.get()};
  for (;;) {
    auto next = step(*comp);
    if (!next || next == comp || OnPath(path, next.get())) return comp;
    path.push_back(next.get());
    comp = next;
  }
}

}  // namespace

int TCompetition::CheckCupQualifyingCompetitions(int parentid) const {
  Path path;
  return CupQualifying(*this, parentid, path) ? 1 : 0;
}

int TCompetition::GetNoofTeamsInRound() const {
  Path path;
  return TeamsInRound(*this, path);
}

int TCompetition::GetNoofQualifiers() const {
  if (level == 0 && locale == 0 && comptype == 0)
    return teampool.empty() ? 0 : static_cast<int>(teampool[0]->list->Count());
  if (level == 1 && lplacesthatpromotetome->IsEmpty()) {
    auto nations = TNation::SelectListByContinent(based);
    return nations ? static_cast<int>(nations->Count()) : 0;
  }
  return GetNoofTeamsInRound();
}

std::shared_ptr<TCompetition> TCompetition::GetCupPreviousRound() {
  for (const auto& p : *lplacesthatpromotetome) {
    if (p->place != 103) continue;
    auto parent = SelectById(p->parentid);
    if (parent && parent->comptype == 1) return parent;
  }
  return SelfOf(this);
}

std::shared_ptr<TCompetition> TCompetition::GetCupNextRound() {
  for (const auto& p : *lpromotionplaces) {
    if (p->place != 103) continue;
    auto target = SelectById(p->promotiontoid);
    if (target && (target->comptype == 1 || target->groups > 1)) return target;
  }
  return SelfOf(this);
}

std::shared_ptr<TCompetition> TCompetition::GetCupFirstRound() {
  return FollowRounds(SelfOf(this),
                      [](TCompetition& c) { return c.GetCupPreviousRound(); });
}

std::shared_ptr<TCompetition> TCompetition::GetCupLastRound() {
  return FollowRounds(SelfOf(this), [](TCompetition& c) { return c.GetCupNextRound(); });
}

}  // namespace kv
