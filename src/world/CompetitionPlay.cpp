// Playing the season: the fixtures that fall due each day, and the hand-on of teams through the
// promotion places once a competition has nothing left to play.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/System.h"
#include "world/Calendar.h"
#include "world/CareerFacts.h"
#include "world/Competition.h"
#include "world/ScreenTest.h"
#include "world/Team.h"

namespace kv {

namespace {

void DrawPendingPools() {
  // A pool drawn here cannot take more clubs before the loop ends: nothing promotes any more.
  for (const auto& pool : std::exchange(competitionglobals.chain.pendingdraws, {})) pool->ShuffleIds();
}

// How many fixtures from position from on, after a head already counted, are played and dated
// no later than day.
size_t PlayedHead(const FixtureList& fixtures, size_t from, int day) {
  size_t n = from;
  for (auto it = fixtures.At(from); it != FixtureList::Sentinel{}; ++it, ++n)
    if (it->sdate > day || it->result == 0 || it->result == -1) break;
  return n;
}

}  // namespace

int TCompetition::PlayFixtures() {
  WriteLog(u"PlayFixtures");
  int r = 0;
  if (!list) return 0;
  const int today = CurrentDay();
  for (const auto& c : *list) {
    if (!c->lfixturelist || c->lfixturelist->IsEmpty()) continue;
    FixtureList& fixtures = *c->lfixturelist;
    // Each day starts after the fixtures earlier days played, which a walk from the top would
    // only pass over: it holds while nothing was added, removed or moved since.
    const bool known = c->playedlist_ == c->lfixturelist &&
                       c->playedorder_ == fixtures.OrderRevision() && c->playedday_ <= today;
    // Nothing due yet: the walk would stop at once.
    if (known && c->playednext_ > today) continue;
    const size_t start = known ? std::min(c->playedcount_, fixtures.Count()) : 0;
    const uint64_t revision = fixtures.Revision();
    size_t stop = start;  // the first fixture after today, or the end
    int changed = 0;
    int finished = 1;
    // A replay is appended and met by this same walk; a fixture that its quick result removes
    // does not disturb it.
    for (auto it = fixtures.At(start); it != FixtureList::Sentinel{}; ++it, ++stop) {
      const auto& f = *it;
      if (f->sdate > today) {
        finished = 0;
        break;
      }
      if (f->result == -1) {
        f->result = 1;
        changed = 1;
      } else if (f->result == 0) {
        f->PlayFixture();
        changed = 1;
      }
    }
    // Positions still stand when the walk added and removed nothing.
    const bool same = fixtures.Revision() == revision;
    auto remember = [&](size_t count, bool sorted) {
      c->playedlist_ = c->lfixturelist;
      c->playedorder_ = fixtures.OrderRevision();
      c->playedcount_ = count;
      c->playedday_ = today;
      const auto next = fixtures.ValueAtIndex(count);
      c->playednext_ = next ? next->sdate : std::numeric_limits<int>::max();
      c->playedsorted_ = sorted;
    };
    if (!changed) {
      if (same) remember(stop, known && c->playedsorted_);
      continue;
    }
    // Only today's fixtures changed: when they are still in order with their neighbours, so
    // is the list, and sorting it would leave it as it is.
    competitionglobals.fixturesortmode = 17;
    if (known && same && c->playedsorted_ &&
        FixturesInOrder(fixtures, start ? start - 1 : 0, stop + 1)) {
      remember(PlayedHead(fixtures, start, today), true);
    } else {
      c->SortFixtureList();
      remember(PlayedHead(fixtures, 0, today), true);
    }
    if (finished) c->DoPromotionPlaces();
    // The test season of the editor has no career club: its screens' filter says what concerns
    // the user.
    if (TScreen_TestFixtures::state.testseason && !CareerFacts().UserClub()
            ? TScreen_TestFixtures::CheckShowFixtures(*c) == 1
            : c->level == 1 || CareerFacts().ConcernsUser(*c))
      r = 1;
  }
  return r;
}

void TCompetition::DoPromotionPlaces() {
  WriteLog(u"DoPromotionPlaces:" + IntToString(id) + u" " + name);
  const int limit = list ? static_cast<int>(list->Count()) : 0;
  if (competitionglobals.chain.depth > limit) {
    WriteLog(u"Promotion places go round in a cycle: " + name);
    return;
  }
  ++competitionglobals.chain.depth;
  for (const auto& pool : teampool) {
    if (!pool) continue;
    switch (comptype) {
      case 0:
      case 4:
        pool->SortTableBy(4);
        break;
      case 2:
      case 3:
        pool->SortTableBy(16);
        break;
      case 5:
        if (townregion == 1 || townregion == 3) pool->SortTableBy(24);
        if (townregion == 2 || townregion == 4) pool->SortTableBy(25);
        break;
      default:
        break;
    }
  }
  for (size_t g = 0; g < teampool.size(); ++g) {
    const auto& pool = teampool[g];
    if (!pool) continue;
    std::shared_ptr<TCompetition> target;
    for (const auto& p : *lpromotionplaces) {
      if (!target || target->id != p->promotiontoid) target = SelectById(p->promotiontoid);
      if (!target) {
        Notify(u"Could not promote to competition! Comp: " + name + u" Place: " +
               IntToString(p->place) + u" PromotionToId:" + IntToString(p->promotiontoid));
        continue;
      }
      WriteLog(u"Promoting to:" + IntToString(target->id) + u" " + target->name);
      const int place = p->place;
      if (place == 100 || place == 101 || place == 102 || place == 107) continue;
      if (place >= 103 && place <= 108) {
        // Ties are decided by single matches, or by second legs.
        for (const auto& f : *lfixturelist) {
          if (legs >= 2 && f->leg != 2) continue;
          // Ties live in their own group's pool (all knockout ties are in the first).
          if (f->groupno != static_cast<int>(g) + 1) continue;
          int tableid = 0;
          if (place == 103 || place == 106) tableid = f->GetWinningTeamTableId();
          if (place == 104 || place == 108) tableid = f->GetLosingTeamTableId();
          if (place == 105) {
            tableid = f->GetWinningTeamTableId();
            auto winner = tableid ? pool->GetItemById(tableid) : nullptr;
            auto club = winner ? TClub::SelectById(winner->teamid) : nullptr;
            if (club && club->continentalcompid != 0) tableid = f->GetLosingTeamTableId();
          }
          if (tableid == 0) continue;
          auto row = pool->GetItemById(tableid);
          if (row) target->PromoteToMe(row, *this);
        }
      } else if (place >= 1 && place <= 99) {
        if (static_cast<int>(pool->list->Count()) >= place)
          target->PromoteToMe(pool->list->ValueAtIndex(static_cast<size_t>(place - 1)), *this);
      }
    }
  }
  if (--competitionglobals.chain.depth == 0) DrawPendingPools();
}

void TCompetition::PromoteToMe(const std::shared_ptr<TTableData>& row, const TCompetition& from) {
  if (!row) return;
  if (level == 0 && locale == 0 && comptype == 0) {
    // The club plays here from next season, when this league's pool is filled again.
    if (auto club = TClub::SelectById(row->teamid)) club->leagueid = id;
    return;
  }
  if (level == 0 && locale == 1 && (comptype == 0 || comptype == 1) && from.locale == 0) {
    auto c = TClub::SelectById(row->teamid);
    if (!c) return;
    if (c->continentalcompid <= 0) {
      c->continentalcompid = id;
      return;
    }
    // A club entitled to two continental competitions keeps the better one; the best club of
    // its league without a place takes the other.
    auto o = SelectById(c->continentalcompid);
    auto league = SelectById(c->leagueid);
    auto s = league ? league->GetHighestClubNotInContinentalComp() : nullptr;
    const bool keepsold = o && (o->compstatus < compstatus ||
                                (o->compstatus == compstatus && o->startweek > startweek));
    if (keepsold) {
      if (s) s->continentalcompid = id;
    } else {
      if (s && o) s->continentalcompid = o->id;
      c->continentalcompid = id;
    }
    return;
  }
  if (teampool.empty()) CreateTeamPool();
  const auto& first = teampool.front();
  switch (comptype) {
    case 0: {
      auto into = first;
      if (teampool.size() > 1)
        for (const auto& pool : teampool)
          if (pool->list->IsEmpty() || pool->list->Count() < first->list->Count()) {
            into = pool;
            break;
          }
      into->AddItem(row->teamid, row->teamname, row->teamstrength);
      break;
    }
    case 1:
      first->AddItem(row->teamid, row->teamname, row->teamstrength);
      if (from.groups < 2) {
        // Drawn once the whole chain of promotions has ended; outside one, at once.
        TPromotionChain& chain = competitionglobals.chain;
        if (chain.depth == 0)
          first->ShuffleIds();
        else if (std::find(chain.pendingdraws.begin(), chain.pendingdraws.end(), first) == chain.pendingdraws.end())
          chain.pendingdraws.push_back(first);
      }
      break;
    case 2:
    case 3:
    case 5:
      first->AddTableDataItem(row);
      if (static_cast<int>(first->list->Count()) == GetNoofQualifiers()) DoPromotionPlaces();
      break;
    case 4:
      first->AddItemLeagueContinuation(row);
      break;
    default:
      break;
  }
}

// ---- Rounds of a competition ------------------------------------------------------------------

std::shared_ptr<TMyDate> TCompetition::GetFixtureDate(int round) const {
  for (const auto& f : *lfixturelist)
    if (f->round == round) {
      auto d = std::make_shared<TMyDate>();
      d->sdate = f->sdate;
      return d;
    }
  return nullptr;
}

int TCompetition::GetNoofRounds() const {
  int n = 0;
  for (const auto& f : *lfixturelist) n = std::max(n, f->round);
  return n;
}

int TCompetition::GetPrevRound() const {
  int n = 0;
  for (const auto& f : *lfixturelist)
    if (f->result == 1) n = std::max(n, f->round);
  return n;
}

int TCompetition::GetNextRound() const {
  for (const auto& f : *lfixturelist)
    if (f->result == 0) return f->round;
  return 0;
}

int TCompetition::AllFixturesPlayed() const {
  for (const auto& f : *lfixturelist)
    if (f->result == 0) return 0;
  return 1;
}

int TCompetition::IsThisCurrentCupRound() const {
  if (!AllFixturesPopulated()) return 0;
  return AllFixturesPlayed() ? 0 : 1;
}

int TCompetition::IsCupFinal() const {
  if (comptype != 1) return 0;
  WriteLog(u"IsCupFinal:" + tla);
  if (lpromotionplaces->IsEmpty()) return 1;
  for (const auto& p : *lpromotionplaces) {
    auto t = SelectById(p->promotiontoid);
    if (level == 1) return 0;
    if (level != 0 || !t) continue;
    if (locale == 0) {
      if (t->locale == 0) return 0;
    } else if (locale == 1) {
      if (t->id == 555 || ToUpper(t->tla) == u"SUPER CUP") return 1;
      if (t->locale == 1) return 0;
    }
  }
  return 1;
}

int TCompetition::IsTopDivision() const {
  for (const auto& p : *lpromotionplaces) {
    if (p->place != 1) continue;
    auto t = SelectById(p->promotiontoid);
    if (t && (t->comptype == 0 || t->comptype == 4) && t->locale == 0 && t->based == based)
      return 0;
  }
  return 1;
}

}  // namespace kv
