// Group tables: one row per team, the pools that hold them, and their sort orders.
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "ui/Locale.h"
#include "world/Competition.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {


namespace {

template <class T>
int Cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

String PoolHeader() {
  return HeaderLine({"id", "teamid", "teamname", "teamstrength", "played", "won", "drawn", "lost",
                     "goalsf", "goalsa", "points"});
}

// Per-game values for the best-placed order; a row without a game counts 0 per game, so the
// order stays consistent.
double PerGame(int value, int played) {
  return played > 0 ? static_cast<double>(value) / played : 0.0;
}

}  // namespace

TTableData::TTableData() : randno(RandomInt(1, 9999)) {}

int TTableData::Compare(const TTableData& o) const {
  int c = 0;
  switch (competitionglobals.tablesortmode) {
    case 1:
      c = Cmp(id, o.id);
      break;
    case 2:
      c = Cmp(teamname, o.teamname);
      break;
    case 4:
      if ((c = Cmp(o.points, points))) break;
      if ((c = Cmp(o.goalsf - o.goalsa, goalsf - goalsa))) break;
      if ((c = Cmp(o.goalsf, goalsf))) break;
      if ((c = Cmp(o.won, won))) break;
      if ((c = Cmp(id, o.id))) break;
      c = Cmp(teamname, o.teamname);
      break;
    case 5:
      c = Cmp(randno, o.randno);
      break;
    case 16:
      if ((c = Cmp(PerGame(o.points, o.played), PerGame(points, played)))) break;
      if ((c = Cmp(PerGame(o.goalsf - o.goalsa, o.played), PerGame(goalsf - goalsa, played))))
        break;
      if ((c = Cmp(o.goalsf, goalsf))) break;
      c = Cmp(teamname, o.teamname);
      break;
    case 24:
      c = Cmp(o.longlat, longlat);
      break;
    case 25:
      c = Cmp(longlat, o.longlat);
      break;
    default:
      break;
  }
  return c ? c : TObject::Compare(o);
}

std::shared_ptr<TTableData> TTableData::Create(int id, int teamid, const String& teamname,
                                               int teamstrength) {
  auto r = std::make_shared<TTableData>();
  r->id = id;
  r->teamid = teamid;
  r->teamname = teamname;
  r->teamstrength = teamstrength;
  return r;
}

std::shared_ptr<TTableData> TTableData::LoadTableData(String row) {
  auto r = std::make_shared<TTableData>();
  r->id = PopFieldInt(row, u"\t");
  r->teamid = PopFieldInt(row, u"\t");
  r->teamname = PopFieldText(row, u"\t", kMaxNameText);
  r->teamstrength = PopFieldInt(row, u"\t");
  r->played = PopFieldInt(row, u"\t");
  r->won = PopFieldInt(row, u"\t");
  r->drawn = PopFieldInt(row, u"\t");
  r->lost = PopFieldInt(row, u"\t");
  r->goalsf = PopFieldInt(row, u"\t");
  r->goalsa = PopFieldInt(row, u"\t");
  r->points = PopFieldInt(row, u"\t");
  return r;
}

void TTableData::WriteData(TLineStream& stream) const {
  stream.WriteLine(TRowWriter()
                       .Int(id)
                       .Int(teamid)
                       .Text(teamname)
                       .Int(teamstrength)
                       .Int(played)
                       .Int(won)
                       .Int(drawn)
                       .Int(lost)
                       .Int(goalsf)
                       .Int(goalsa)
                       .Int(points)
                       .Line());
}

std::vector<String> TTableData::GetStringArray(int position, int shortform) const {
  const String gd = IntToString(goalsf - goalsa);
  if (shortform)
    return {IntToString(position), teamname, IntToString(played), gd, IntToString(points)};
  return {IntToString(position), teamname,           IntToString(played), IntToString(won),
          IntToString(drawn),    IntToString(lost),  IntToString(goalsf), IntToString(goalsa),
          gd,                    IntToString(points)};
}

void TTeamPool::LoadData(TLineStream& stream) {
  while (!stream.Eof()) {
    if (!TakeTableRow()) return;
    String line = stream.ReadLine();
    if (line == u"//") break;
    list->AddLast(TTableData::LoadTableData(std::move(line)));
  }
}

void TTeamPool::WriteData(TLineStream& stream) const {
  stream.WriteLine(PoolHeader());
  for (const auto& r : *list) r->WriteData(stream);
  stream.WriteLine(u"//");
}

void TTeamPool::AddItem(int teamid, const String& teamname, int teamstrength) {
  list->AddLast(
      TTableData::Create(static_cast<int>(list->Count()) + 1, teamid, teamname, teamstrength));
}

void TTeamPool::AddItemLeagueContinuation(const std::shared_ptr<TTableData>& row) {
  if (!row) return;
  row->id = static_cast<int>(list->Count()) + 1;
  list->AddLast(row);
}

void TTeamPool::AddTableDataItem(const std::shared_ptr<TTableData>& row) {
  list->AddLast(row);
}

void TTeamPool::Clear() {
  list->Clear();
}

std::shared_ptr<TTableData> TTeamPool::GetItemById(int id) const {
  // Every quick result looks both sides up. A drawn or freshly numbered pool stands in id order,
  // so the row is first looked for at its own place; ids are unique within a pool, so the row
  // found there is the one a look from the front would find.
  if (id >= 1 && static_cast<size_t>(id) <= list->Count()) {
    auto r = list->ValueAtIndex(static_cast<size_t>(id - 1));
    if (r && r->id == id) return r;
  }
  if (auto r = list->FindFirst([id](const TTableData& row) { return row.id == id; })) return r;
  WriteLog(u"Could not find id:" + IntToString(id));
  return nullptr;
}

std::shared_ptr<TTableData> TTeamPool::GetItemByTeamId(int teamid) const {
  return list->FindFirst([teamid](const TTableData& row) { return row.teamid == teamid; });
}

int TTeamPool::GetTeamPosition(int teamid) {
  SortTableBy(4);
  int p = 0;
  for (const auto& r : *list) {
    ++p;
    if (r->teamid == teamid) return p;
  }
  return 0;
}

String TTeamPool::GetStringTeamPosition(int teamid) {
  const int p = GetTeamPosition(teamid);
  if (p == 0) return u"None";
  if (p <= 32) return GetLocalisedText(u"position_" + IntToString(p));
  return IntToString(p);
}

int TTeamPool::ShuffleIds() {
  // The draws and the order of a sort by the new numbers, then by id; numbered in that order,
  // the rows already stand sorted by id, so the second sort is left out.
  for (const auto& r : *list) r->randno = RandomInt(1, 9999);
  list->SortWith([](const TTableData& a, const TTableData& b) {
    return a.randno != b.randno ? (a.randno < b.randno ? -1 : 1) : a.TObject::Compare(b);
  });
  int n = 0;
  for (const auto& r : *list) r->id = ++n;
  competitionglobals.tablesortmode = 1;
  return 0;
}

void TTeamPool::SortTableBy(int mode) {
  if (mode == 5)
    for (const auto& r : *list) r->randno = RandomInt(1, 9999);
  if (mode == 24 || mode == 25)
    for (const auto& r : *list) {
      auto club = TClub::SelectById(r->teamid);
      // A row whose club is gone keeps its last coordinate.
      if (club) r->longlat = mode == 24 ? club->stadiumlatitude : club->stadiumlongitude;
    }
  competitionglobals.tablesortmode = mode;
  list->Sort(true);
}

TableList RankedRows(const TTeamPool& pool, int mode) {
  TableList rows;
  for (const auto& row : *pool.list) rows.AddLast(row);
  competitionglobals.tablesortmode = mode;
  rows.Sort(true);
  return rows;
}

}  // namespace kv
