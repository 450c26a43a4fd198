// Promotion places: the rules that hand teams from one competition to another, and their table.
#include "core/Log.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "world/Competition.h"
#include "world/WorldTable.h"

namespace kv {


namespace {

// The column order must match both the pops in CreatePromotionPlace and the fields in WriteData.
String PlacesHeader() { return HeaderLine({"parentid", "place", "promotiontoid"}); }

template <class T>
int Cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// The global sort mode picks the key: 18 sorts by place, 19 by parent and then place. Ties and
// other modes fall back to the base order.
int TPromotionPlace::Compare(const TPromotionPlace& o) const {
  int c = 0;
  if (competitionglobals.promotionplacesortmode == 18) {
    c = Cmp(place, o.place);
  } else if (competitionglobals.promotionplacesortmode == 19) {
    if (!(c = Cmp(parentid, o.parentid))) c = Cmp(place, o.place);
  }
  return c ? c : TObject::Compare(o);
}

// Each pop removes the leftmost field, so the order of these statements is the file format. The
// locals matter: popping inside the call's argument list would leave the order to the compiler.
void TPromotionPlace::CreatePromotionPlace(String row) {
  const int parentid = PopFieldInt(row, u"\t");
  const int place = PopFieldInt(row, u"\t");
  const int promotiontoid = PopFieldInt(row, u"\t");
  NewPromotionPlace(parentid, place, promotiontoid);
}

void TPromotionPlace::NewPromotionPlace(int parentid, int place, int promotiontoid) {
  auto p = std::make_shared<TPromotionPlace>();
  p->parentid = parentid;
  p->place = place;
  p->promotiontoid = promotiontoid;
  p->AddToParentLists();
}

// One object is shared by two lists, the giving competition's and the receiving one's. If either
// id is not found it joins neither, and the place is gone once NewPromotionPlace returns. The
// object must already be owned by a shared_ptr, or shared_from_this throws.
void TPromotionPlace::AddToParentLists() {
  auto parent = TCompetition::SelectById(parentid);
  auto target = TCompetition::SelectById(promotiontoid);
  if (!parent || !target) return;
  auto self = shared_from_this();
  parent->lpromotionplaces->AddLast(self);
  target->lplacesthatpromotetome->AddLast(self);
}

void TPromotionPlace::LoadData(LineStream stream) {
  // No list of their own: the competitions loaded just before start with empty place lists.
  if (!stream) stream = OpenMasterTable(kPromotionPlacesMaster);
  WriteLog("TPromotionPlace.LoadData");
  // Each row from the save's row limit, as every other section: a file of millions of places is
  // refused, never held.
  stream->ReadLine();  // the header
  while (!stream->Eof()) {
    // The row is taken before the line is read, so the closing "//" line uses one up as well.
    if (!TakeTableRow()) return;
    String line = stream->ReadLine();
    // The marker ends a section inside a longer stream, so the stream stays open for whatever
    // follows. Only a run to the end of the stream reaches the close and the sort below.
    if (line == u"//") return;
    CreatePromotionPlace(std::move(line));
  }
  stream->Close();
  TCompetition::SortPromotionPlacesAll();
}

// Walks only the lists of the giving competitions, so a place held in two lists is written once.
// The first column comes from the owning competition's id. With no competitions the header and the
// end marker are still written.
void TPromotionPlace::WriteData(TLineStream& stream) {
  stream.WriteLine(PlacesHeader());
  if (competitionlist)
    for (const auto& c : *competitionlist)
      for (const auto& p : *c->lpromotionplaces)
        stream.WriteLine(
            TRowWriter().Int(c->id).Int(p->place).Int(p->promotiontoid).Line(true));
  stream.WriteLine(u"//");
}

void TPromotionPlace::SaveMaster(int ask, int mobile) {
  SaveTableFile(mobile ? kPromotionPlacesMobile : kPromotionPlacesMaster, ask,
                mobile != 0, [](TLineStream& out) {
                  TCompetition::SortPromotionPlacesAll();
                  WriteData(out);
                });
}

// Codes 100 to 108 stand for rules and get a label; any other value is shown as its number, so 3
// gives "3".
String TPromotionPlace::GetStringPlace() const {
  switch (place) {
    case 100: return u"100:AllTeams";
    case 101: return u"101:TeamsNotInCnt";
    case 102: return u"102:HighestNotInCnt";
    case 103: return u"103:AllWinningTeams";
    case 104: return u"104:AllLosingTeams";
    case 105: return u"105:WinTeamElseLosing";
    case 106: return u"106:WinTeamElseLeague";
    case 107: return u"107:TeamsInContinental";
    case 108: return u"108:LoseTeamElseLeague";
    default: return IntToString(place);
  }
}

// ---- Stadiums: a table the game can read and write but never uses ----

std::shared_ptr<ObjectList<TStadium>> TStadium::list;

// A row with an id below 1 is dropped before anything is created. Duplicate ids are not checked
// for, and SelectById returns the first.
void TStadium::CreateStadium(String row) {
  const int id = PopFieldInt(row, u"\t");
  if (id < 1) return;
  if (!list) list = std::make_shared<ObjectList<TStadium>>();
  auto s = std::make_shared<TStadium>();
  s->id = id;
  s->name = PopFieldText(row, u"\t", kMaxNameText);
  s->nation = PopFieldInt(row, u"\t");
  s->capacity = PopFieldInt(row, u"\t");
  s->longitude = TextToFloat(PopField(row, u"\t"));
  s->latitude = TextToFloat(PopField(row, u"\t"));
  list->AddLast(s);
}

void TStadium::LoadData(LineStream stream) {
  EmptyList(list);
  if (!stream) stream = OpenMasterTable(u"GameMedia/Data/Stadiums.csv");
  stream->ReadLine();
  while (!stream->Eof()) {
    String line = stream->ReadLine();
    if (line == u"//") return;
    CreateStadium(std::move(line));
  }
  stream->Close();
}

// The fields follow the order in which CreateStadium pops them, so change both together. A null
// list still gives a header and an end marker.
void TStadium::WriteData(TLineStream& stream) {
  stream.WriteLine(HeaderLine({"id", "name", "nation", "capacity", "longitude", "latitude"}));
  if (list)
    for (const auto& s : *list)
      stream.WriteLine(TRowWriter()
                           .Int(s->id)
                           .Text(s->name)
                           .Int(s->nation)
                           .Int(s->capacity)
                           .Float(s->longitude)
                           .Float(s->latitude)
                           .Line());
  stream.WriteLine(u"//");
}

std::shared_ptr<TStadium> TStadium::SelectById(int id) {
  if (!list) return nullptr;
  for (const auto& s : *list)
    if (s->id == id) return s;
  return nullptr;
}

}  // namespace kv
