// The editor's and developer tools' side of competitions: texts for the lists, new and removed
// competitions, id renumbering, set-up priority and the checks of the promotion places.
#include "core/Log.h"
#include "core/Text.h"
#include "platform/System.h"
#include "ui/Locale.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {

namespace {

// Carries an id change of a competition into every place and club that names it.
void CarryCompetitionId(int oldid, int newid) {
  // The new id must not be in use: references already holding it would merge with the carried ones
  // and could not be told apart later. A place linked into both its parent's and its target's list
  // is met twice, and the second visit finds nothing left to change. The competition's own id is
  // left to the caller.
  if (competitionlist)
    for (const auto& c : *competitionlist)
      for (const auto& places : {c->lpromotionplaces, c->lplacesthatpromotetome})
        for (const auto& p : *places) {
          if (p->parentid == oldid) p->parentid = newid;
          if (p->promotiontoid == oldid) p->promotiontoid = newid;
        }
  if (clublist)
    for (const auto& club : *clublist) {
      if (club->leagueid == oldid) club->leagueid = newid;
      if (club->continentalcompid == oldid) club->continentalcompid = newid;
    }
}

}  // namespace

// ---- Texts ----

String TCompetition::GetStringLocale(int locale) {
  switch (locale) {
    case 0: return GetLocalisedText("Nation");
    case 1: return GetLocalisedText("Continent");
    case 2: return GetLocalisedText("World");
    default: return GetLocalisedText("None");
  }
}

String TCompetition::GetStringLevel(int level) {
  switch (level) {
    case 0: return GetLocalisedText("Club");
    case 1: return GetLocalisedText("International");
    default: return GetLocalisedText("None");
  }
}

String TCompetition::GetStringBased(int locale, int based) {
  switch (locale) {
    case 0: {
      // An id without a nation or continent gives an empty text, while a locale outside 0 to 2
      // gives the localised "None".
      auto n = TNation::SelectById(based);
      return n ? n->labelshortname : String();
    }
    case 1: {
      auto c = TContinent::SelectById(based);
      return c ? c->name : String();
    }
    case 2: return GetLocalisedText("World");
    default: return GetLocalisedText("None");
  }
}

String TCompetition::GetStringCompType(int comptype) {
  static const char* const keys[] = {"comptype_League", "comptype_KO",   "comptype_BestPlaced",
                                     "comptype_Pool",   "comptype_LeagueCont",
                                     "comptype_RegionalSort"};
  if (comptype < 0 || comptype > 5) return GetLocalisedText("None");
  return GetLocalisedText(keys[comptype]);
}

String TCompetition::GetStringRegion(int townregion) {
  static const char* const keys[] = {"North", "East", "South", "West"};
  // Regions count from 1, so 2 picks keys[1], "East"; 0 means no region.
  if (townregion < 1 || townregion > 4) return GetLocalisedText("None");
  return GetLocalisedText(keys[townregion - 1]);
}

std::vector<String> TCompetition::GetStringArray() const {
  auto pick = [](int v, std::initializer_list<const char16_t*> texts) {
    // The negative test comes first because the cast would turn -1 into a huge number. A value
    // without a text leaves its column empty.
    if (v < 0 || static_cast<size_t>(v) >= texts.size()) return String();
    return String(texts.begin()[v]);
  };
  // Stays empty for based 0, for world competitions and for an id that is not found.
  String basedtext;
  if (based != 0) {
    if (locale == 0) {
      auto n = TNation::SelectById(based);
      if (n) basedtext = n->tla;
    } else if (locale == 1) {
      auto c = TContinent::SelectById(based);
      if (c) basedtext = c->tla;
    }
  }
  String start = u"0";
  if (startyear > 0) {
    // Going through a date normalises weeks that run past the year: week 54 of year 1 shows as "Y2
    // W2".
    auto d = TMyDate::Create(1, startweek, startyear);
    start = u"Y" + IntToString(d->GetYear()) + u" W" + IntToString(d->GetWeek());
  }
  auto matchday = [](int day) {
    // Match days count from 1 but weekday names from 0, hence the minus one. Zero, negative values
    // and values above 98 show as "Any".
    if (day >= 1 && day <= 98) return TDate::GetStringWeekday(day - 1, 3);
    return GetLocalisedText("Any");
  };
  return {IntToString(id),
          name,
          tla,
          basedtext,
          pick(level, {u"Club", u"Int"}),
          pick(locale, {u"Nat", u"Cnt", u"Wrl"}),
          pick(comptype, {u"Lge", u"KO", u"BsP", u"Pool", u"LgCn", u"RgSr"}),
          start,
          IntToString(duration),
          IntToString(recurring),
          matchday(primarymatchday),
          matchday(secondarymatchday),
          IntToString(groups),
          IntToString(rounds),
          pick(legs, {u"ET/P", u"R/ET/P", u"2L/ET/P"}),
          pick(townregion, {u"None", u"North", u"East", u"South", u"West", u"Combn"}),
          IntToString(compstatus)};
}

// ---- New and removed competitions ----

std::shared_ptr<TCompetition> TCompetition::NewCompetition(int copyid) {
  // Starting at 1 means that an empty list gives the first competition id 2; with ids 1, 5 and 3
  // the new one gets 6.
  int highest = 1;
  if (list)
    for (const auto& c : *list)
      if (c->id > highest) highest = c->id;
  // Looked up before New appends an entry whose id is still 0, so a copyid of 0 cannot match the
  // new competition itself. An unknown copyid gives a blank competition with just an id.
  auto src = SelectById(copyid);
  auto c = New();
  c->id = highest + 1;
  // Only the settings below are copied. Fixtures, pools and promotion places start empty, so the
  // copy is not linked to any other competition, and its priority stays 0 until SetPriority runs.
  if (src) {
    c->name = src->name;
    c->tla = src->tla;
    c->locale = src->locale;
    c->level = src->level;
    c->based = src->based;
    c->comptype = src->comptype;
    c->startyear = src->startyear;
    c->startweek = src->startweek;
    c->duration = src->duration;
    c->recurring = src->recurring;
    c->primarymatchday = src->primarymatchday;
    c->secondarymatchday = src->secondarymatchday;
    c->groups = src->groups;
    c->rounds = src->rounds;
    c->legs = src->legs;
    c->townregion = src->townregion;
    c->compstatus = src->compstatus;
  }
  return c;
}

void TCompetition::Destroy() {
  lfixturelist->Clear();
  lpromotionplaces->Clear();
  lplacesthatpromotetome->Clear();
  if (list) {
    list->RemoveObject(this);
    for (const auto& c : *list)
      for (const auto& p : *c->lpromotionplaces)
        if (p->promotiontoid == id) c->lpromotionplaces->RemoveObject(p.get());
  }
}

// ---- Ids ----

int TCompetition::ChangeId(int newid) {
  // Refuses every id in use, including this competition's own, so callers skip a change to the
  // same id. Returns 1 on success and 0 on refusal.
  if (SelectById(newid)) {
    String text = GetLocalisedText("CMESSAGE_NEWCOMPIDEXISTS");
    ReplaceAll(text, u"$id", IntToString(newid));
    WorldMessage(text, 0);
    return 0;
  }
  // The references must move while id still holds the old value, which is what they are matched
  // by.
  CarryCompetitionId(id, newid);
  id = newid;
  return 1;
}

int TCompetition::CompressIds() {
  // Ascending order keeps each target free: with ids 3, 7 and 8, the 3 has already become 1 when
  // the 8 asks for 3.
  SortListBy(1, 1);
  int n = 0;
  for (const auto& c : *list)
    if (++n != c->id && !c->ChangeId(n)) {
      // Only duplicate ids in the data can refuse a change: say so and keep what was done.
      WorldMessage(u"ERROR COMPRESSING IDS!", 0);
      // Here 1 means failure, the opposite of ChangeId.
      return 1;
    }
  return 0;
}

int TCompetition::InflateIds() {
  // Compressing first gives ids 1 to n, so the results are 10, 20, 30 and so on, with nine free
  // ids between neighbours.
  if (CompressIds()) return 1;
  // Highest first, so each new id (ten times the old) is free when it is taken.
  SortListBy(1, 0);
  // With 12 competitions, 10 has become 100 before 1 asks for 10; in ascending order that change
  // would be refused.
  for (const auto& c : *list)
    if (!c->ChangeId(c->id * 10)) {
      WorldMessage(u"ERROR INFLATING IDS!", 0);
      // Puts the list back into ascending id order on failure too, as the descending sort served
      // only the renumbering.
      SortListBy(1, 1);
      return 1;
    }
  SortListBy(1, 1);
  return 0;
}

void TCompetition::ReorderCompetitions() {
  // The sorted list order decides the new ids: the competition at position 0 gets id 1, the next
  // one 2.
  SortListBy(23, 1);
  if (!list) return;
  // Renumber through ids no competition holds, so that a new id never meets an old one.
  const auto comps = list->ToVector();
  int highest = 0;
  for (const auto& c : comps) highest = std::max(highest, c->id);
  std::vector<int> oldids;
  for (size_t i = 0; i < comps.size(); ++i) {
    oldids.push_back(comps[i]->id);
    // Temporary ids are negative and lie beyond the highest old id: ids 4, 9 and 2 become -10, -11
    // and -12, then 1, 2 and 3. Changing 2 to 1 directly while another competition still held 1
    // would mix the references of both.
    const int temp = highest + 1 + static_cast<int>(i);
    CarryCompetitionId(comps[i]->id, -temp);
    comps[i]->id = -temp;
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    CarryCompetitionId(comps[i]->id, static_cast<int>(i) + 1);
    comps[i]->id = static_cast<int>(i) + 1;
  }
}

// ---- Set-up priority and checks ----

void TCompetition::SetPriority() {
  // Mode 22 sorts by this number first, lowest in front: national teams 1, continental and world
  // club competitions 2, national knockout rounds 3, leagues and their continuations 4, the
  // remaining types 5. A combination outside these cases keeps the priority it had.
  if (level == 1) {
    priority = 1;
  } else if (level == 0 && (locale == 1 || locale == 2)) {
    priority = 2;
  } else if (level == 0 && locale == 0) {
    if (comptype == 0 || comptype == 4)
      priority = 4;
    else if (comptype == 1)
      priority = 3;
    else if (comptype == 2 || comptype == 3 || comptype == 5)
      priority = 5;
  }
}

int TCompetition::ValidatePromotionPlaces() const {
  const int teams = TClub::CountTeamsInDivision(id);
  // Places from 100 up are special selections, not table positions, so they are not measured
  // against the team count. In a league of 20, place 20 passes and 21 is reported. The first bad
  // place ends the check, so a competition logs at most one warning.
  for (const auto& p : *lpromotionplaces)
    if (p->place < 100 && p->place > teams) {
      WriteLog(u"WARNING! Promotion place exceeds number of teams in competition: " +
               IntToString(id) + u" " + name);
      return 1;
    }
  return 0;
}

void TCompetition::ValidatePromotionPlacesAll() {
  WriteLog("ValidatePromotionPlacesAll");
  // Gathers the failing ids so that the user sees one message for the whole table; the details of
  // each are in the log. Only national club leagues of type 0 are checked, not league
  // continuations.
  String ids;
  if (list)
    for (const auto& c : *list)
      if (c->level == 0 && c->locale == 0 && c->comptype == 0 && c->ValidatePromotionPlaces())
        ids += IntToString(c->id) + u" ";
  if (!ids.empty()) WorldMessage(u"WARNING! Promotion place errors in competition(s): " + ids, 0);
}

void TCompetition::Test_UpdateNoofTeamsInLeagues() {
  WriteLog("Test_UpdateNoofTeamsInLeagues");
  if (list)
    for (const auto& c : *list)
      if (!c->teampool.empty()) c->tempNoofTeams = static_cast<int>(c->teampool[0]->list->Count());
}

void TCompetition::Test_CheckNoofTeamsInLeagues() {
  WriteLog("Test_CheckNoofTeamsInLeagues");
  if (list)
    for (const auto& c : *list) {
      // Only leagues are compared, though the counts are remembered for every type. If no count
      // was taken before, tempNoofTeams is still 0 and each league with teams is reported as
      // changed.
      if (c->comptype != 0 || c->teampool.empty()) continue;
      const int count = static_cast<int>(c->teampool[0]->list->Count());
      if (count != c->tempNoofTeams)
        WriteLog(u"WARNING! Number of teams changed in: " + IntToString(c->id) + u" " + c->name +
                 u". From " + IntToString(c->tempNoofTeams) + u" to " + IntToString(count));
    }
}

}  // namespace kv
