// The tactic grid: cells, slots and the preset names.
#include "match/Formation.h"


namespace kv {

namespace {

// A tactic's id is its place in this list plus one, so the order is fixed: "3-4-3" is 1 and
// "Custom 3" is 14. kTacticCount has to match the length.
const char16_t* const kTacticNames[] = {u"3-4-3",   u"3-5-2 A", u"3-5-2 B", u"4-2-2-2", u"4-2-4",
                                        u"4-3-3",   u"4-4-1-1", u"4-4-2 A", u"4-4-2 B", u"4-5-1",
                                        u"5-3-2",   u"Custom 1", u"Custom 2", u"Custom 3"};
constexpr int kTacticCount = 14;

}  // namespace

TFormation::TFormation() { SetBuiltIn442(); }

void TFormation::SetBuiltIn442() {
  m_TacPos.fill(0);
  for (int cell : {0, 2, 4, 6, 14, 16, 18, 20, 30, 32}) m_TacPos[cell] = 1;
}

int TFormation::CountSetCells() const {
  int n = 0;
  for (int v : m_TacPos) n += v == 1;
  return n;
}

int TFormation::GetCellFromSelectionNo(int n) const {
  if (n < 1 || n > kCells) return -1;
  // The flag is needed beside the grid comparison: an empty grid would equal the initial
  // indexedpos, and the zeroed slotcell would then answer cell 0 for a slot that has none.
  if (!slotsindexed || indexedpos != m_TacPos) {
    slotcell.fill(-1);
    int count = 0;
    for (int cell = 0; cell < kCells; ++cell)
      if (m_TacPos[cell] == 1) slotcell[size_t(++count)] = static_cast<signed char>(cell);
    indexedpos = m_TacPos;
    slotsindexed = true;
  }
  return slotcell[size_t(n)];
}

// With dir -1 the cell is mirrored through the grid's centre first, so in the built-in 4-4-2 cell
// 34 becomes 0 and gives slot 1. A cell that is off the grid or not set gives -1.
int TFormation::GetSelectionNoFromSeg(int cell, int dir) const {
  if (dir == -1) cell = kCells - 1 - cell;
  if (cell < 0 || cell >= kCells || m_TacPos[cell] != 1) return -1;
  int count = 0;
  for (int c = 0; c <= cell; ++c) count += m_TacPos[c] == 1;
  return count;
}

int TFormation::GetCol(int cell) { return cell % kCols; }

int TFormation::GetRow(int cell) {
  if (cell <= 6) return 0;
  if (cell <= 13) return 1;
  if (cell <= 20) return 2;
  if (cell <= 27) return 3;
  return 4;
}

int TFormation::GetRowFromSelectionNo(int n) const {
  int cell = GetCellFromSelectionNo(n);
  return cell < 0 ? -1 : GetRow(cell);
}

int TFormation::GetColFromSelectionNo(int n) const {
  int cell = GetCellFromSelectionNo(n);
  return cell < 0 ? -1 : GetCol(cell);
}

int TFormation::GetPosFromSelectionNo(int n) const {
  if (n == 0) return 0;
  int row = GetRowFromSelectionNo(n);
  return row < 0 ? -1 : row + 1;
}

int TFormation::GetSideFromSelectionNo(int n) const {
  int col = GetColFromSelectionNo(n);
  // A slot without a cell, the goalkeeper's 0 included, counts as central.
  if (col < 0) return 1;
  if (col <= 1) return 0;
  if (col <= 4) return 1;
  return 2;
}

String TFormation::GetStringTacticName(int id) {
  if (id < 1 || id > kTacticCount) return u"4-4-2 A";
  return kTacticNames[id - 1];
}

int TFormation::GetTacticIdByName(const String& tacticname) {
  for (int i = 0; i < kTacticCount; ++i)
    if (tacticname == kTacticNames[i]) return i + 1;
  return 0;
}

}  // namespace kv
