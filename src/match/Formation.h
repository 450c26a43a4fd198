// A tactic: the ten outfield players of a side stand on a grid of 5 rows (defence to attack) by
// 7 columns (left to right), one set cell each; the goalkeeper is not on the grid. A player's
// formation slot n (1..10) is the n-th set cell in cell order 0..34. Tactics are read from
// 35-line text files "<name>.tac" of "1" and "0". A slot's spot on the pitch round the ball is
// FormationSpot.cpp.
#pragma once
#include <array>
#include <memory>

#include "core/String.h"

namespace kv {

// Tunables of the off-ball positioning, read by TFormation::SetUp from Inc/Engine.ini.
struct TFormationTunables {
  float formationheight = 0;
  float formationwidth = 0;
  float withoutballformationwidth = 0;
  float formationdepth = 0;
  float wideplayerpush = 0;
  float formationxshift = 0;
  float withoutballformationxshift = 0;
  float formationyshift = 0;
  float ymarginmultiply = 0;

  bool operator==(const TFormationTunables&) const = default;
};
extern TFormationTunables formationtunables;

// The localised names of a tactic's lines (rows) and sides (columns), taken by TFormation::SetUp
// in the language of the run; TFormation::Reset brings them back.
struct TFormationTexts {
  String sideleft, sidecentre, sideright;
  // Goalkeeper, defender, defensive midfielder, midfielder, attacking midfielder, forward.
  String linetext[6];
  String substitutetext;
  bool operator==(const TFormationTexts&) const = default;
};
extern TFormationTexts formationtexts;

struct TFormation {
  static constexpr int kRows = 5;
  static constexpr int kCols = 7;
  static constexpr int kCells = 35;
  // Reading a file stops once this many cells are set.
  static constexpr int kMaxSetCells = 11;
  // Fewer set cells than this leaves slots without a cell: such a file is refused.
  static constexpr int kOutfieldPlayers = 10;

  String name;
  int m_Defenders = 0;
  int m_DefensiveMidfielders = 0;
  int m_Midfielders = 0;
  int m_AttackingMidfielders = 0;
  int m_Attackers = 0;
  std::array<int, kCells> m_TacPos{};
  std::array<String, kCells> m_TacLabel;

  // A new tactic is the built-in 4-4-2 (cells 0, 2, 4, 6, 14, 16, 18, 20, 30, 32).
  TFormation();
  void SetBuiltIn442();

  // Reads the nine positioning tunables, then the ten label texts of the current language.
  static void SetUp();
  // The tunables and the kept texts back to their values at program start.
  static void Reset();
  // A new tactic loaded from the preset or custom file of that id.
  static std::shared_ptr<TFormation> Create(int id);
  void UpdateLabels();
  // Program folder, then user folder, then the 4-4-2 file; returns 1 when a file was read.
  int LoadTactics(const String& tacticname);
  int SaveTactics();

  int GetSelectionNoFromSeg(int cell, int dir) const;
  static int GetCol(int cell);
  static int GetRow(int cell);
  int GetRowFromSelectionNo(int n) const;
  int GetColFromSelectionNo(int n) const;
  int GetPosFromSelectionNo(int n) const;
  int GetSideFromSelectionNo(int n) const;
  static String GetStringTacticName(int id);
  static int GetTacticIdByName(const String& tacticname);
  String GetStringLabelFromSelectionNo(int n) const;
  static String GetStringPosition(int line, int side);

  // The formation spot of slot (1..10) around the reference point (bx, by) on a pitch W wide
  // and L long, for a side attacking toward dir * y: the shape of the tactic, following the
  // reference only partly and kept off the lines. withball: the side counts as having the
  // ball; h, l divide the cell width and height (a tighter block). A slot without a cell
  // leaves (outx, outy) as they are.
  void GetPlayerXY(int slot, float bx, float by, float W, float L, int dir, int withball,
                   float& outx, float& outy, int h, int l) const;

  // The cell of the n-th set cell, or -1.
  int GetCellFromSelectionNo(int n) const;
  int CountSetCells() const;

 private:
  // Each slot's cell, asked for every man each step: kept with the grid it was worked out from
  // and worked out again whenever m_TacPos no longer matches that grid.
  mutable std::array<int, kCells> indexedpos{};
  mutable std::array<signed char, kCells + 1> slotcell{};
  mutable bool slotsindexed = false;
};

using Formation = std::shared_ptr<TFormation>;

}  // namespace kv
