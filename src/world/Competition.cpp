/*
 * Keeps the world's competitions in one list and gives fixtures and competitions their sort
 * orders. The Compare functions read their mode from competitionglobals, so each sort sets the
 * mode there first, and it stays set afterwards. New creates the list on first use, so the walks
 * over it here accept a null list. ResetCompetitions drops the lists together with the shared
 * state, because the id index and the clash buckets describe the old list.
 */
#include <unordered_map>
#include <unordered_set>

#include "world/Competition.h"

#include "world/Calendar.h"
#include "world/CareerFacts.h"

namespace kv {

std::shared_ptr<ObjectList<TCompetition>> TCompetition::list;
TCompetitionState competitionglobals;

namespace {


template <class T>
int Cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int TFixture::Compare(const TFixture& other) const {
  // Level and result run the other way from date and round: level 1 comes before 0, and results go
  // 1, 0, -1.
  if (competitionglobals.fixturesortmode == 17) {
    if (sdate != other.sdate) return sdate < other.sdate ? -1 : 1;
    if (level != other.level) return level > other.level ? -1 : 1;
    if (round != other.round) return round < other.round ? -1 : 1;
    if (result != other.result) return result > other.result ? -1 : 1;
  }
  return TObject::Compare(other);
}

int TCompetition::Compare(const TCompetition& other) const {
  int c = 0;
  switch (competitionglobals.competitionsortmode) {
    case 22:
      if ((c = Cmp(priority, other.priority))) return c;
      if ((c = Cmp(based, other.based))) return c;
      if ((c = Cmp(compstatus, other.compstatus))) return c;
      break;
    case 23:
      // Swapped arguments make level and locale descending. The start is compared as one week
      // count: year 2 week 3 gives 107 and so follows year 1 week 52, which gives 104.
      if ((c = Cmp(other.level, level))) return c;
      if ((c = Cmp(other.locale, locale))) return c;
      if ((c = Cmp(based, other.based))) return c;
      if ((c = Cmp(comptype, other.comptype))) return c;
      if ((c = Cmp(startyear * 52 + startweek, other.startyear * 52 + other.startweek))) return c;
      break;
    case 26:
      if ((c = Cmp(based, other.based))) return c;
      if ((c = Cmp(compstatus, other.compstatus))) return c;
      if ((c = Cmp(startweek, other.startweek))) return c;
      break;
    case 1:
      break;
    default:
      return TObject::Compare(other);
  }
  if ((c = Cmp(id, other.id))) return c;
  return TObject::Compare(other);
}

std::shared_ptr<TCompetition> TCompetition::New() {
  if (!list) list = std::make_shared<ObjectList<TCompetition>>();
  auto c = std::make_shared<TCompetition>();
  list->AddLast(c);
  return c;
}

std::shared_ptr<TCompetition> TCompetition::SelectById(int id) { return competitionglobals.compindex.Find(list, id); }

std::shared_ptr<TCompetition> TCompetition::SelectByBasedAndName(int based, const String& name) {
  if (!list) return nullptr;
  for (const auto& c : *list)
    if (c->based == based && c->name == name) return c;
  return nullptr;
}

std::shared_ptr<TCompetition> TCompetition::SelectByTLA(const String& tla) {
  if (!list) return nullptr;
  for (const auto& c : *list)
    if (c->tla == tla) return c;
  return nullptr;
}

void TCompetition::SortListBy(int mode, int ascending) {
  competitionglobals.competitionsortmode = mode;
  if (list) list->Sort(ascending == 1);
}

bool FixturesInOrder(const FixtureList& fixtures, size_t from, size_t to) {
  const TFixture* prev = nullptr;
  size_t i = from;
  for (auto it = fixtures.At(from); it != FixtureList::Sentinel{} && i < to; ++it, ++i) {
    // Only a strictly greater predecessor breaks the order; a range of no or one fixture passes.
    if (prev && prev->Compare(**it) > 0) return false;
    prev = (*it).get();
  }
  return true;
}

void TCompetition::SortFixtureList() {
  competitionglobals.fixturesortmode = 17;
  // A stable sort of a list already in order leaves it as it is; checking is much cheaper.
  if (!FixturesInOrder(*lfixturelist, 0, lfixturelist->Count())) lfixturelist->Sort(true);
}

void TCompetition::SortPromotionPlaces() {
  competitionglobals.promotionplacesortmode = 18;
  lpromotionplaces->Sort(true);
  lplacesthatpromotetome->Sort(true);
}

void TCompetition::SortPromotionPlacesAll() {
  if (list)
    for (const auto& c : *list) c->SortPromotionPlaces();
}

std::shared_ptr<TTeamPool> TCompetition::GetTeamPool(int groupno) const {
  // Pools count from 1, so groupno 1 is teampool[0]. Without the lower test, 0 would pass the size
  // check and wrap to a huge index.
  if (groupno < 1 || static_cast<size_t>(groupno) > teampool.size()) return nullptr;
  return teampool[static_cast<size_t>(groupno) - 1];
}

int CurrentDay() { return CareerFacts().Date().sdate; }

void ResetCompetitions() {
  TCompetition::list.reset();
  TStadium::list.reset();
  // A fresh state also removes the progress hook and restores the default host folder, so a caller
  // that set its own must set them again.
  competitionglobals = TCompetitionState();
}

}  // namespace kv
