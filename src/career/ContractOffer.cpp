#include "career/ContractOffer.h"

#include "core/Log.h"
#include "core/Text.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {

std::shared_ptr<ObjectList<TContractOffer>> TContractOffer::list;

std::shared_ptr<TContractOffer> TContractOffer::New() {
  if (!list) list = std::make_shared<ObjectList<TContractOffer>>();
  auto o = std::make_shared<TContractOffer>();
  list->AddLast(o);
  return o;
}

int TContractOffer::LoadData(LineStream stream) {
  WriteLog(u"TContractOffer.LoadData");
  EmptyList(list);
  if (!stream) return 0;
  stream->ReadLine();  // the header (seven names for the nine values)
  while (!stream->Eof()) {
    String line = stream->ReadLine();
    if (line == u"//") return 0;
    CreateContract(std::move(line));
  }
  stream->Close();
  return 0;
}

int TContractOffer::WriteData(TLineStream& stream) {
  stream.WriteLine(HeaderLine({"offerclubid", "wage", "length", "goalbonus", "cleanbonus", "signingfee", "newbossrel"}));
  if (list) {
    for (const auto& o : *list) {
      TRowWriter row;
      row.Int(o->club ? o->club->id : 0).Int(o->wage).Int(o->length).Int(o->goalbonus).Int(o->assistbonus);
      row.Int(o->cleanbonus).Int(o->signingfee).Int(o->newbossrel).Int(o->negotiationsuccess);
      stream.WriteLine(row.Line());
    }
  }
  stream.WriteLine(u"//");
  return 0;
}

int TContractOffer::CreateContract(String line) {
  auto o = New();
  o->club = TClub::SelectById(PopFieldInt(line, u"\t"));
  if (!o->club) {
    list->Remove(o);
    return 0;
  }
  for (int* f : {&o->wage, &o->length, &o->goalbonus, &o->assistbonus, &o->cleanbonus, &o->signingfee,
                 &o->newbossrel, &o->negotiationsuccess})
    *f = PopFieldInt(line, u"\t");
  return 0;
}

}  // namespace kv
