/*
 * Turns tab-separated continent rows into records in one shared list and writes them back in the
 * same columns. Loading empties the list and passes the rows to CreateContinent, which appends its
 * records through New. Writing and look-up walk that list in its current order and accept a null
 * list, as it does not exist until the first record is made.
 */
#include "world/Continent.h"

#include "core/Log.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "world/WorldTable.h"

namespace kv {

std::shared_ptr<ObjectList<TContinent>> TContinent::list;

namespace {

// Same order as the pops in CreateContinent and the fields in WriteData; change all three
// together.
String ContinentsHeader() {
  return HeaderLine({"id", "name", "tla", "continentality", "federationname", "federationshortname",
                     "strength"});
}

}  // namespace

std::shared_ptr<TContinent> TContinent::New() {
  if (!list) list = std::make_shared<ObjectList<TContinent>>();
  auto c = std::make_shared<TContinent>();
  list->AddLast(c);
  return c;
}

void TContinent::CreateContinent(String row) {
  const int id = PopFieldInt(row, u"\t");
  // Tested before New, so a skipped row adds no empty record.
  if (id < 1) return;
  auto c = New();
  c->id = id;
  c->name = PopFieldText(row, u"\t", kMaxNameText);
  c->tla = PopFieldText(row, u"\t", kMaxCodeText);
  c->continentality = PopFieldText(row, u"\t", kMaxNameText);
  c->federationname = PopFieldText(row, u"\t", kMaxNameText);
  c->federationshortname = PopFieldText(row, u"\t", kMaxCodeText);
  c->strength = PopFieldInt(row, u"\t");
}

int TContinent::LoadData(LineStream stream) {
  EmptyList(list);
  if (!stream) stream = OpenMasterTable(kContinentsMaster);
  WriteLog("TContinent.LoadData");
  ReadTableRows(*stream, CreateContinent, "Continents:",
                [] { return list ? list->Count() : size_t(0); }, kTeamRowWeight);
  return 0;
}

void TContinent::WriteData(TLineStream& stream) {
  stream.WriteLine(ContinentsHeader());
  if (list) {
    for (const auto& c : *list) {
      stream.WriteLine(TRowWriter()
                           .Int(c->id)
                           .Text(c->name)
                           .Text(c->tla)
                           .Text(c->continentality)
                           .Text(c->federationname)
                           .Text(c->federationshortname)
                           .Int(c->strength)
                           .Line());
    }
  }
  stream.WriteLine(u"//");
}

void TContinent::SaveMaster(int ask, int mobile) {
  // The mobile flag changes the target file and is passed on to SaveTableFile, but the columns
  // written are the same for both.
  SaveTableFile(mobile ? kContinentsMobile : kContinentsMaster, ask, mobile != 0,
                [](TLineStream& out) { WriteData(out); });
}

std::shared_ptr<TContinent> TContinent::SelectById(int id) {
  if (!list) return nullptr;
  // Should two records share an id, the earlier one in the list is returned.
  for (const auto& c : *list)
    if (c->id == id) return c;
  return nullptr;
}

}  // namespace kv
