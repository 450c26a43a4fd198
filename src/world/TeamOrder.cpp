// How nations and clubs are ordered and picked at random. Some orders draw random numbers while
// comparing, so they are only ever sorted with the lists' own merge sort.
#include "core/Log.h"
#include "core/Random.h"
#include "world/CareerFacts.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

template <class T>
int Cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Club mode 34: the division of each club's league (1 the top), then the stronger first.
int CompareLeagueStatus(const TClub& a, const TClub& b) {
  auto la = TCompetition::SelectById(a.leagueid);
  auto lb = TCompetition::SelectById(b.leagueid);
  // Clubs without a league, or both in leagues without a division, are kept in a consistent
  // order by strength, as for equal status.
  const bool sameclass = (!la && !lb) || (la && lb && la->compstatus == 0 && lb->compstatus == 0);
  if (!sameclass) {
    if (!la) return -1;
    if (!lb) return 1;
    if (la->compstatus == 0) return 1;
    if (lb->compstatus == 0) return -1;
    if (la->compstatus != lb->compstatus) return Cmp(la->compstatus, lb->compstatus);
  }
  return Cmp(b.strength, a.strength);
}

// Club mode 35: a club under 80 of the user's country gets one point against a foreign club.
int CompareAdjustedStrength(const TClub& a, const TClub& b) {
  double sa = a.strength;
  double sb = b.strength;
  const std::shared_ptr<TClub>& mine = CareerFacts().UserClub();
  if (mine) {
    auto bonus = [&mine](const TClub& x, const TClub& other) {
      return x.strength < 80 && x.nationid == mine->nationid && other.nationid != x.nationid;
    };
    if (bonus(a, b))
      sa += 1.0;
    else if (bonus(b, a))
      sb += 1.0;
  }
  return Cmp(sa, sb);
}

}  // namespace


int TBase_Team::Compare(const TBase_Team& other) const {
  int c = 0;
  switch (teamglobals.teamsortmode) {
    case 1: c = Cmp(id, other.id); break;
    case 2: c = labelname.compare(other.labelname); break;
    case 5: c = Cmp(randno, other.randno); break;
    case 11: c = Cmp(strength, other.strength); break;
    default: break;
  }
  if (c != 0) return c < 0 ? -1 : 1;
  return TObject::Compare(other);
}

int TNation::Compare(const TNation& other) const {
  int c = 0;
  switch (teamglobals.nationsortmode) {
    case 1: c = Cmp(id, other.id); break;
    case 2: c = labelname.compare(other.labelname); break;
    case 5: c = Cmp(randno, other.randno); break;
    case 11: c = Cmp(strength, other.strength); break;
    case 15:
      // Stronger first, with a little noise drawn afresh for each test.
      if (strength + RandomInt(1, 5) < other.strength) {
        c = 1;
      } else if (other.strength < strength - RandomInt(1, 5)) {
        c = -1;
      } else {
        c = Cmp(other.randno, randno);
      }
      break;
    default: break;
  }
  if (c == 0) c = Cmp(id, other.id);
  if (c != 0) return c < 0 ? -1 : 1;
  return TBase_Team::Compare(other);
}

int TClub::Compare(const TClub& other) const {
  int c = 0;
  switch (teamglobals.clubsortmode) {
    case 1: c = Cmp(id, other.id); break;
    case 2: c = labelname.compare(other.labelname); break;
    case 5: c = Cmp(randno, other.randno); break;
    case 11: c = Cmp(strength, other.strength); break;
    case 20:
      c = Cmp(nationid, other.nationid);
      if (c == 0) c = labelname.compare(other.labelname);
      break;
    case 21: c = Cmp(leagueid, other.leagueid); break;
    case 33: c = Cmp(stadiumcapacity, other.stadiumcapacity); break;
    case 34: c = CompareLeagueStatus(*this, other); break;
    case 35: c = CompareAdjustedStrength(*this, other); break;
    default: break;
  }
  if (c == 0) c = Cmp(id, other.id);
  if (c != 0) return c < 0 ? -1 : 1;
  return TBase_Team::Compare(other);
}

void TNation::SortListBy(int mode, int ascending) {
  teamglobals.nationsortmode = mode;
  if (!list) return;
  if (mode == 5)
    for (const auto& n : *list) n->randno = RandomInt(1, 9999);
  list->Sort(ascending == 1);
}

void TClub::SortListBy(int mode, int ascending) {
  teamglobals.clubsortmode = mode;
  if (!list) return;
  if (mode == 5)
    for (const auto& c : *list) c->randno = RandomInt(1, 9999);
  list->Sort(ascending == 1);
}

std::shared_ptr<TNation> TNation::SelectRandomNation(int minstrength) {
  if (list) {
    SortListBy(5, 1);
    for (const auto& n : *list)
      if (n->strength > minstrength) return n;
  }
  WriteLog("No nation found!");
  return nullptr;
}

std::shared_ptr<TClub> TClub::SelectRandomClub(int leagueid) {
  if (list) {
    SortListBy(5, 1);
    for (const auto& c : *list)
      if (c->leagueid == leagueid) return c;
  }
  WriteLog("No club found!");
  return nullptr;
}

void ResetTeams() {
  TNation::list.reset();
  TClub::list.reset();
  teamglobals = TTeamState();
  // The clubs' notes of their own changes point into the clubs just let go of.
  decltype(TClub::nationid)::ResetChanges();
  decltype(TClub::leagueid)::ResetChanges();
  decltype(TClub::continentalcompid)::ResetChanges();
}

}  // namespace kv
