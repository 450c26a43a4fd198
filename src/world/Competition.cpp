#include "world/Competition.h"

#include "core/Random.h"

namespace kv {

int fixturesortmode = 0;
std::shared_ptr<ObjectList<TCompetition>> TCompetition::list;

int TFixture::Compare(const TFixture& other) const {
  if (fixturesortmode == 17) {
    if (sdate != other.sdate) return sdate < other.sdate ? -1 : 1;
    if (level != other.level) return level > other.level ? -1 : 1;
    if (round != other.round) return round < other.round ? -1 : 1;
    if (result != other.result) return result > other.result ? -1 : 1;
  }
  return TObject::Compare(other);
}

TTableData::TTableData() : randno(RandomInt(1, 9999)) {}

std::shared_ptr<TCompetition> TCompetition::New() {
  if (!list) list = std::make_shared<ObjectList<TCompetition>>();
  auto c = std::make_shared<TCompetition>();
  list->AddLast(c);
  return c;
}

std::shared_ptr<TCompetition> TCompetition::SelectById(int id) {
  if (!list) return nullptr;
  for (const auto& c : *list)
    if (c->id == id) return c;
  return nullptr;
}

void ResetCompetitions() {
  TCompetition::list.reset();
  fixturesortmode = 0;
}

}  // namespace kv
