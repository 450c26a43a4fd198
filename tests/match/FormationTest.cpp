/*
 * Pins down how a formation's grid of 35 cells, five rows of seven, becomes numbered slots. A slot
 * number counts the set cells in index order from 1, and slot 0 is the keeper, who has no cell.
 * Row, column, position and side are all looked up from a slot, so most tests set cells by hand
 * and compare the answers. The last two tests cover the static helpers, which need no grid.
 */
#include <gtest/gtest.h>

#include "match/Formation.h"

using namespace kv;

namespace {

// A 4-3-3 drawn by hand: row 0 cells 0,2,4,6; row 2 cells 15,17,19; row 4 cells 29,31,33.
TFormation Make433() {
  TFormation f;
  // A new formation already holds the 4-4-2, so its cells must be cleared or they would be counted
  // as extra slots.
  f.m_TacPos.fill(0);
  for (int c : {0, 2, 4, 6, 15, 17, 19, 29, 31, 33}) f.m_TacPos[c] = 1;
  return f;
}

}  // namespace

TEST(Formation, NewTacticIsTheBuiltIn442) {
  TFormation f;
  EXPECT_EQ(f.name, u"");
  EXPECT_EQ(f.m_Defenders + f.m_Midfielders + f.m_Attackers, 0);  // counts come from UpdateLabels
  EXPECT_EQ(f.CountSetCells(), 10);
  for (int c : {0, 2, 4, 6, 14, 16, 18, 20, 30, 32}) EXPECT_EQ(f.m_TacPos[c], 1) << c;
}

TEST(Formation, SlotsFollowCellOrder) {
  TFormation f = Make433();
  // Slot 1 is the leftmost defender; slot 10 the rightmost forward.
  struct Case { int slot, row, col, pos, side; };
  // Slot 6 is the sixth set cell, 17, which is row 2 and column 3 because 17 = 2 * 7 + 3.
  const Case cases[] = {{1, 0, 0, 1, 0}, {2, 0, 2, 1, 1}, {4, 0, 6, 1, 2},  {5, 2, 1, 3, 0},
                        {6, 2, 3, 3, 1}, {7, 2, 5, 3, 2}, {8, 4, 1, 5, 0},  {10, 4, 5, 5, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(f.GetRowFromSelectionNo(c.slot), c.row) << c.slot;
    EXPECT_EQ(f.GetColFromSelectionNo(c.slot), c.col) << c.slot;
    EXPECT_EQ(f.GetPosFromSelectionNo(c.slot), c.pos) << c.slot;
    EXPECT_EQ(f.GetSideFromSelectionNo(c.slot), c.side) << c.slot;
  }
  // The keeper, and slots with no cell.
  EXPECT_EQ(f.GetPosFromSelectionNo(0), 0);
  // A missing slot gives -1 except for its side, which is 1 as for a central player, so side alone
  // cannot reveal one.
  for (int n : {11, 12, 50, -1}) {
    EXPECT_EQ(f.GetRowFromSelectionNo(n), -1) << n;
    EXPECT_EQ(f.GetColFromSelectionNo(n), -1) << n;
    EXPECT_EQ(f.GetPosFromSelectionNo(n), -1) << n;
    EXPECT_EQ(f.GetSideFromSelectionNo(n), 1) << n;
  }
}

TEST(Formation, SlotsFollowTheGridAfterItChanges) {
  TFormation f = Make433();
  EXPECT_EQ(f.GetCellFromSelectionNo(5), 15);
  // Moving a midfielder, dropping a forward and adding one: each answer is the grid's as it is now.
  f.m_TacPos[15] = 0;
  f.m_TacPos[14] = 1;
  EXPECT_EQ(f.GetCellFromSelectionNo(5), 14);
  f.m_TacPos[33] = 0;
  EXPECT_EQ(f.GetCellFromSelectionNo(10), -1);
  TFormation copy = f;
  copy.m_TacPos[7] = 1;  // a copy goes its own way
  // Cell 7 comes before 14, so it takes slot 5 and moves the later cells up one, leaving 31 in
  // slot 10.
  EXPECT_EQ(copy.GetCellFromSelectionNo(5), 7);
  EXPECT_EQ(copy.GetCellFromSelectionNo(10), 31);
  EXPECT_EQ(f.GetCellFromSelectionNo(5), 14);
  // With every cell set, slot n is cell n - 1, so 35 is the last slot.
  f.m_TacPos.fill(1);
  EXPECT_EQ(f.GetCellFromSelectionNo(35), 34);
  EXPECT_EQ(f.GetCellFromSelectionNo(36), -1);
  EXPECT_EQ(f.GetCellFromSelectionNo(0), -1);
}

TEST(Formation, SelectionNoFromSegMirrorsForTheOtherEnd) {
  TFormation f = Make433();
  EXPECT_EQ(f.GetSelectionNoFromSeg(0, 1), 1);
  // Direction -1 reads the grid from the far end, as cell 34 - seg.
  EXPECT_EQ(f.GetSelectionNoFromSeg(34, -1), 1);  // asks about cell 0
  EXPECT_EQ(f.GetSelectionNoFromSeg(1, 1), -1);   // an empty cell
  EXPECT_EQ(f.GetSelectionNoFromSeg(33, 1), 10);
  EXPECT_EQ(f.GetSelectionNoFromSeg(1, -1), 10);  // cell 33
  EXPECT_EQ(f.GetSelectionNoFromSeg(35, 1), -1);  // off the grid
  EXPECT_EQ(f.GetSelectionNoFromSeg(-1, 1), -1);
}

TEST(Formation, RowsAndColumnsOfCells) {
  struct Case { int cell, row, col; };
  const Case cases[] = {{0, 0, 0}, {6, 0, 6}, {7, 1, 0}, {13, 1, 6}, {14, 2, 0},
                        {20, 2, 6}, {21, 3, 0}, {27, 3, 6}, {28, 4, 0}, {34, 4, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(TFormation::GetRow(c.cell), c.row) << c.cell;
    EXPECT_EQ(TFormation::GetCol(c.cell), c.col) << c.cell;
  }
}

TEST(Formation, TacticNamesAndIds) {
  const char16_t* names[] = {u"3-4-3",   u"3-5-2 A", u"3-5-2 B", u"4-2-2-2",  u"4-2-4",
                             u"4-3-3",   u"4-4-1-1", u"4-4-2 A", u"4-4-2 B",  u"4-5-1",
                             u"5-3-2",   u"Custom 1", u"Custom 2", u"Custom 3"};
  for (int id = 1; id <= 14; ++id) {
    EXPECT_EQ(TFormation::GetStringTacticName(id), names[id - 1]);
    EXPECT_EQ(TFormation::GetTacticIdByName(names[id - 1]), id);
  }
  // Ids outside 1 to 14 fall back to the name of id 8, whereas an unknown name gives 0, which is
  // no tactic's id.
  EXPECT_EQ(TFormation::GetStringTacticName(0), u"4-4-2 A");
  EXPECT_EQ(TFormation::GetStringTacticName(15), u"4-4-2 A");
  EXPECT_EQ(TFormation::GetTacticIdByName(u"4-4-2"), 0);
  EXPECT_EQ(TFormation::GetTacticIdByName(u"custom 1"), 0);  // exact text only
}

