// Building a season: which competitions are due, their groups filled with entrants and their
// fixtures generated; whether a competition's season is over.
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

void ShowProgress(int percent) {
  if (competitionglobals.progresshook) competitionglobals.progresshook(percent);
}

void SortClubs(ObjectList<TClub>& clubs, int mode, int ascending) {
  teamglobals.clubsortmode = mode;
  clubs.Sort(ascending == 1);
}

}  // namespace

// Only one hook is held, so a second call replaces the first. Passing null turns progress reports
// off, as ShowProgress tests it before each call.
void SetSeasonProgressHook(void (*hook)(int percent)) { competitionglobals.progresshook = hook; }

// Pools that already exist are emptied and kept, so groups is read only when there are none yet. A
// groups of 0 still gives one pool, which PopulateTeamPool relies on when it takes the front.
void TCompetition::CreateTeamPool() {
  WriteLog(u"CreateTeamPool: " + name);
  if (!teampool.empty()) {
    for (const auto& pool : teampool)
      if (pool) pool->Clear();
    return;
  }
  for (int g = 0; g < std::max(groups, 1); ++g) teampool.push_back(std::make_shared<TTeamPool>());
}

// Rows are added to whatever the pools hold, so they must be emptied first, as SetUpCompetition
// does through CreateTeamPool.
int TCompetition::PopulateTeamPool() {
  WriteLog(u"PopulateTeamPool:" + name);
  if (teampool.empty()) CreateTeamPool();
  auto first = teampool.front();
  const int poolcount = static_cast<int>(teampool.size());

  if (comptype == 0 && level == 1 && locale == 1) {
    auto nations = TNation::SelectListByContinent(based);
    if (!nations) return 0;
    for (const auto& n : *nations) n->randno = RandomInt(1, 9999);
    teamglobals.nationsortmode = 15;
    nations->Sort(true);
    int g = 0;
    for (const auto& n : *nations) {
      teampool[g]->AddItem(n->id, n->labelshortname, n->strength);
      // Dealing in turn keeps the pools within one team of each other: 10 nations over 4 pools
      // give 3, 3, 2 and 2.
      g = (g + 1) % poolcount;
    }
    return 0;
  }
  // PromoteToMe moves a club between leagues by changing its leagueid alone; the move reaches the
  // table here.
  if (comptype == 0 && level == 0 && locale == 0) {
    const auto clubs = TClub::SelectListByLeagueId(id);
    for (const auto& c : *clubs)
      first->AddItem(c->id, c->labelshortname, c->strength);
    return 0;
  }
  if (comptype == 0 && level == 0 && locale == 1) {
    auto clubs = TClub::SelectListByContinentalCompId(id);
    SortClubs(*clubs, 11, 0);
    int g = 0;
    for (const auto& c : *clubs) {
      teampool[g]->AddItem(c->id, c->labelname, c->strength);
      g = (g + 1) % poolcount;
    }
    return 0;
  }
  if (comptype == 1 && level == 0 && locale == 1) {
    const int n = GetNoofTeamsInRound();
    auto full = [&] { return static_cast<int>(first->list->Count()) >= n; };
    const auto placed = TClub::SelectListByContinentalCompId(id);
    for (const auto& c : *placed)
      if (!full()) first->AddItem(c->id, c->labelname, c->strength);
    // In a first season places may still be open, so each feeding place brings in one club of its
    // parent's nation, until the round is full. SetUpCompetition moves startyear on only after
    // this test.
    if (startyear == 1 && !full()) {
      for (const auto& p : *lplacesthatpromotetome) {
        if (full()) break;
        if (p->place == 100 || p->place == 103 || p->place == 104 || p->place == 107) continue;
        auto parent = SelectById(p->parentid);
        if (!parent || parent->locale != 0) continue;
        auto clubs = TClub::SelectListByNationId(parent->based);
        if (!clubs) continue;
        SortClubs(*clubs, 11, 0);
        for (const auto& c : *clubs)
          if (c->continentalcompid == 0) {
            // Set at once, so that the next place from the same nation passes over this club.
            c->continentalcompid = id;
            first->AddItem(c->id, c->labelname, c->strength);
            break;
          }
      }
    }
    first->ShuffleIds();
    return 0;
  }
  if (comptype == 1) {
    for (const auto& p : *lplacesthatpromotetome) {
      // DoPromotionPlaces skips these three codes because whole leagues enter here: 100 takes
      // every club, 101 those with a continentalcompid of 0, 107 those with one above 0.
      if (p->place != 100 && p->place != 101 && p->place != 107) continue;
      auto clubs = TClub::SelectListByLeagueId(p->parentid);
      if (!clubs) continue;
      for (const auto& c : *clubs) {
        if (p->place == 101 && c->continentalcompid != 0) continue;
        if (p->place == 107 && c->continentalcompid <= 0) continue;
        first->AddItem(c->id, c->labelshortname, c->strength);
      }
    }
    first->ShuffleIds();
  }
  return 0;
}

void TCompetition::SetUpCompetition() {
  WriteLog(u"SetUpCompetition: " + name);
  CreateTeamPool();
  const bool fed = !lplacesthatpromotetome->IsEmpty();
  if (comptype == 0 || comptype == 1) {
    const bool clubs = level == 0 && (locale == 0 || locale == 1);
    if (level == 1 || clubs) {
      // National team competitions fed by others start empty and get their teams later through
      // PromoteToMe.
      if (clubs || !fed) PopulateTeamPool();
      if (comptype == 0)
        CreateFixtureListLeague();
      else
        CreateFixtureListKO();
    }
  } else if (comptype == 4 && level == 0 && locale == 0) {
    CreateFixtureListLeague();
  }
  // Moved on last, ready for the next edition: a startyear of 2 with recurring 4 becomes 6. Zero
  // or less stays put.
  if (startyear > 0) startyear += recurring;
}

// With flag 1 only a competition under way is incomplete: results 1, 1, 0 give 0, but 0, 0, 0 give
// 1. With flag 0 a single result of 0 is enough to make it incomplete. Selections ignore the flag
// and ask their parents with 1.
int TCompetition::IsComplete(int flag) const {
  WriteLog(u"IsComplete: " + IntToString(id) + u" " + name);
  bool complete = true;
  // Edited data can chain selections into a cycle; a walk deeper than there are competitions
  // has gone round one and counts as complete.
  int& depth = competitionglobals.completedepth;
  const int limit = list ? static_cast<int>(list->Count()) : 0;
  if ((comptype == 2 || comptype == 3 || comptype == 5) && depth <= limit) {
    // A selection is over when every competition feeding it is.
    for (const auto& p : *lplacesthatpromotetome) {
      auto parent = SelectById(p->parentid);
      ++depth;
      // A parent that cannot be found does not hold the selection back.
      const int parentcomplete = parent ? parent->IsComplete(1) : 1;
      --depth;
      if (!parentcomplete) {
        complete = false;
        break;
      }
    }
  } else if (comptype == 2 || comptype == 3 || comptype == 5) {
  } else if (flag == 1) {
    bool done = false, other = false;
    for (const auto& f : *lfixturelist) (f->result == 1 ? done : other) = true;
    complete = !(done && other);
  } else {
    for (const auto& f : *lfixturelist)
      if (f->result == 0) complete = false;
  }
  WriteLog(IntToString(id) + u": " + name + (complete ? u"  Complete" : u"  Not Complete"));
  return complete ? 1 : 0;
}

void TCompetition::SetUpCompetitionsAll() {
  WriteLog(u"SetUpCompetitionsAll");
  TMyDate today;
  today.sdate = CurrentDay();
  const int year = today.GetYear();
  WriteLog(u"gameyear: " + IntToString(year));
  SortListBy(22, 1);
  ShowProgress(1);
  if (list) {
    const int total = static_cast<int>(list->Count());
    int count = 0;
    for (const auto& c : *list) {
      ++count;
      if (c->startyear == year || c->IsComplete(0)) c->SetUpCompetition();
      ShowProgress(100 / total * count);
    }
  }
  // This must follow the loop: PopulateTeamPool reads these ids to fill the continental
  // competitions. Cleared, they let PromoteToMe hand out the next places afresh.
  if (clublist)
    for (const auto& club : *clublist) club->continentalcompid = 0;
  if (year == 1) {
    Test_UpdateNoofTeamsInLeagues();
  } else {
    Test_CheckNoofTeamsInLeagues();
    TClub::AverageOutStrengthAll();
    TClub::CheckStadiumSizeAll();
  }
}

}  // namespace kv
