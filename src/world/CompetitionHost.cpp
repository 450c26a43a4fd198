// Which nation hosts a competition in a given year, and two maintenance operations on the
// competitions' dates and division numbers that only the editor's tools call.
#include "core/KeyValue.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// The nation at position pos (from 0) of nationlist, counting only the nations keep() accepts.
template <typename Keep>
int NationAtPosition(int pos, Keep keep) {
  if (!nationlist) return 0;
  int i = 0;
  for (const auto& n : *nationlist) {
    if (!keep(*n)) continue;
    if (i == pos) return n->id;
    ++i;
  }
  return 0;
}

int HostFromTable(const char16_t* file, int year) {
  return static_cast<int>(LoadVariable(competitionglobals.hostfolder + file, IntToString(year), 0, 209));
}

}  // namespace

void SetHostTableFolder(const String& folder) { competitionglobals.hostfolder = folder; }

int TCompetition::GetBasedNationId(int year) {
  if (level == 0 && locale == 0) return based;
  if (level == 0 && locale == 1) {
    // The same year always draws the same host; the generator then goes on from where the
    // caller left it.
    const int32_t before = RandomState();
    SeedRandom(year * startweek);
    TNation::SortListBy(5, 1);
    int host = 1;
    if (nationlist)
      for (const auto& n : *nationlist)
        if (n->continent == based && n->stadiumcapacity > 50000) {
          host = n->id;
          break;
        }
    TNation::SortListBy(2, 1);
    SetRandomState(before);
    return host;
  }
  if (level == 1 && (locale == 1 || locale == 2)) {
    int host = 0;
    if (locale == 2)
      host = HostFromTable(u"venuesWC.txt", year);
    else if (based == 2)
      host = HostFromTable(u"venuesACoN.txt", year);
    else if (based == 4)
      host = HostFromTable(u"venuesCopa.txt", year);
    else if (based == 6)
      host = HostFromTable(u"venuesEuros.txt", year);
    if (host != 0) return host;
    TNation::SortListBy(11, 0);
    const int pos = year % 9;
    if (locale == 2) return NationAtPosition(pos, [](const TNation&) { return true; });
    return NationAtPosition(pos, [&](const TNation& n) { return n.continent == based; });
  }
  return 0;
}

void TCompetition::VerifyCupDates() {
  SortListBy(1, 1);
  if (!list) return;
  for (const auto& k : *list) {
    if (k->comptype != 1) continue;
    TMyDate d;
    d.SetDate(k->primarymatchday, k->startweek, k->startyear);
    for (const auto& p : *k->lplacesthatpromotetome) {
      auto parent = SelectById(p->parentid);
      if (!parent || parent->locale != k->locale || parent->based != k->based) continue;
      TMyDate e;
      e.SetDate(parent->primarymatchday, parent->startweek, parent->startyear);
      e.AddDays(6);
      if (d.sdate >= e.sdate) continue;
      d.sdate = e.sdate;
      // A match day outside Monday..Sunday ("any") is met at once.
      for (int i = 0; i < 7 && k->primarymatchday >= 1 && k->primarymatchday <= 7 &&
                      d.GetDay() != k->primarymatchday;
           ++i)
        d.AddDays(1);
      k->startyear = d.GetYear();
      k->startweek = d.GetWeek();
    }
  }
}

void TCompetition::ResetCompStatusAll() {
  SortListBy(1, 1);
  if (!list || !nationlist) return;
  for (const auto& n : *nationlist) {
    int a = 1;
    for (const auto& c : *list) {
      if (c->level != 0 || c->locale != 0 || c->based != n->id) continue;
      if (c->comptype == 4) {
        c->compstatus = 1;
      } else if (c->comptype != 0) {
        c->compstatus = 0;
      } else {
        c->compstatus = a;
        // A North or East league shares its division number with the league after it.
        if (c->townregion != 1 && c->townregion != 2) ++a;
      }
    }
  }
}

}  // namespace kv
