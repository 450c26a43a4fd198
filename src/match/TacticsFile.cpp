// Tactics files "<name>.tac": 35 lines of "1" or "0", one per cell in cell order. They are
// looked for in the program's EngineMedia/Tactics/, then in the user folder's Tactics/, and the
// 4-4-2 file stands in for a missing one.
#include <array>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "match/Formation.h"

namespace kv {

namespace {

String ProgramTacticsPath(const String& name) {
  return datapath + u"EngineMedia\\Tactics\\" + name + u".tac";
}
String UserTacticsPath(const String& name) { return saveloc + u"Tactics\\" + name + u".tac"; }

// Reads lines into the cells in order, until the file ends, the grid is full or 11 cells are
// set; cells after the last line read keep their values. A file that leaves fewer set cells
// than there are outfield slots would leave slots without a cell, so it is refused.
bool ReadCells(const String& path, std::array<int, TFormation::kCells>& cells) {
  StreamPtr in = OpenFile(path);
  if (!in) return false;
  std::array<int, TFormation::kCells> read = cells;
  int set = 0;
  for (int cell = 0; cell < TFormation::kCells && set < TFormation::kMaxSetCells && !in->Eof();
       ++cell) {
    read[cell] = TextToInt(in->ReadLine()) == 1 ? 1 : 0;
    set += read[cell];
  }
  in->Close();
  int total = 0;
  for (int v : read) total += v;
  if (total < TFormation::kOutfieldPlayers) {
    WriteLog(u"Tactics without ten players: " + path);
    return false;
  }
  cells = read;
  return true;
}

}  // namespace

std::shared_ptr<TFormation> TFormation::Create(int id) {
  auto f = std::make_shared<TFormation>();
  f->LoadTactics(GetStringTacticName(id));
  return f;
}

int TFormation::LoadTactics(const String& tacticname) {
  WriteLog(u"Loading Tactics:" + tacticname + u".tac");
  const String fallback = ProgramTacticsPath(u"4-4-2");
  String path = ProgramTacticsPath(tacticname);
  if (FileType(path) != 1) path = UserTacticsPath(tacticname);
  if (FileType(path) != 1) path = fallback;
  std::array<int, kCells> cells = m_TacPos;
  bool ok = ReadCells(path, cells);
  // A file we cannot use is treated like a missing one.
  if (!ok && path != fallback) ok = ReadCells(fallback, cells);
  if (!ok) {
    WriteLog(u"Cannot find tactics: " + tacticname + u".tac");
    return 0;
  }
  name = tacticname;
  m_TacPos = cells;
  UpdateLabels();
  return 1;
}

int TFormation::SaveTactics() {
  WriteLog(u"Saving Tactics:" + name + u".tac");
  StreamPtr out = OpenFile(UserTacticsPath(name), FileMode::Write);
  if (!out) {
    WriteLog(u"Cannot save tactics: " + name + u".tac");
    return 0;
  }
  int set = 0;
  for (int cell = 0; cell < kCells && set < kMaxSetCells; ++cell) {
    out->WriteLine(IntToString(m_TacPos[cell]));
    set += m_TacPos[cell] == 1;
  }
  out->Close();
  return 1;
}

}  // namespace kv
