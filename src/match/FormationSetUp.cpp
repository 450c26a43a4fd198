// The tactic's tunables and its label texts: line (row) and side (column) names.
#include "match/Formation.h"

#include "core/Text.h"
#include "match/Tunables.h"
#include "ui/Locale.h"

namespace kv {

TFormationTunables formationtunables;
TFormationTexts formationtexts;

namespace {

using F = TFormationTunables;
// The lower bound lets zero through, which is why GetPlayerXY guards the tunables it divides by.
const TTunable<F> kTunables[] = {
    Tunable(u"formationheight", &F::formationheight, 0, 10000),
    Tunable(u"formationwidth", &F::formationwidth, 0, 10000),
    Tunable(u"withoutballformationwidth", &F::withoutballformationwidth, 0, 10000),
    Tunable(u"formationdepth", &F::formationdepth, 0, 10000),
    Tunable(u"wideplayerpush", &F::wideplayerpush, 0, 10000),
    Tunable(u"formationxshift", &F::formationxshift, 0, 10000),
    Tunable(u"withoutballformationxshift", &F::withoutballformationxshift, 0, 10000),
    Tunable(u"formationyshift", &F::formationyshift, 0, 10000),
    Tunable(u"ymarginmultiply", &F::ymarginmultiply, 0, 10000),
};

// These are aliases into formationtexts, not copies. Reset assigns to that same object, so they
// stay valid and show the emptied texts afterwards.
String& sideleft = formationtexts.sideleft;
String& sidecentre = formationtexts.sidecentre;
String& sideright = formationtexts.sideright;
String (&linetext)[6] = formationtexts.linetext;
String& substitutetext = formationtexts.substitutetext;

// The empty string is static because a reference is returned; a local one would be gone by the
// time the caller read it.
const String& SideText(int side) {
  static const String none;
  switch (side) {
    case 0: return sideleft;
    case 1: return sidecentre;
    case 2: return sideright;
    default: return none;
  }
}

// Columns 0 and 1 are left, 2 to 4 centre, 5 and 6 right. GetSideFromSelectionNo splits the
// columns the same way, and the two must agree.
const String& SideOfColumn(int col) { return SideText(col <= 1 ? 0 : col <= 4 ? 1 : 2); }

const String& LineText(int line) {
  static const String none;
  return line >= 0 && line <= 5 ? linetext[line] : none;
}

}  // namespace

void TFormation::Reset() {
  formationtunables = TFormationTunables();
  formationtexts = TFormationTexts();
}

void TFormation::SetUp() {
  ReadTunables<TFormationTunables>(formationtunables, kTunables);
  sideleft = GetLocalisedText(u"sla_Left");
  sidecentre = GetLocalisedText(u"sla_Centre");
  sideright = GetLocalisedText(u"sla_Right");
  linetext[0] = GetLocalisedText(u"sla_GoalKeeper");
  linetext[1] = GetLocalisedText(u"sla_Defender");
  linetext[2] = GetLocalisedText(u"sla_DefensiveMid");
  linetext[3] = GetLocalisedText(u"sla_Midfielder");
  linetext[4] = GetLocalisedText(u"sla_AttackingMid");
  linetext[5] = GetLocalisedText(u"sla_Forward");
  substitutetext = GetLocalisedText(u"sla_Substitute");
}

// The counters stand in row order so that a row number picks its own. They are zeroed first, so
// calling again after a change of grid does not add up. Every cell gets a label, set or not, while
// only set cells are counted: the built-in 4-4-2 gives 4, 0, 4, 0, 2.
void TFormation::UpdateLabels() {
  int* counts[kRows] = {&m_Defenders, &m_DefensiveMidfielders, &m_Midfielders,
                        &m_AttackingMidfielders, &m_Attackers};
  for (int* c : counts) *c = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    int row = GetRow(cell);
    m_TacLabel[cell] = LineText(row + 1);
    if (m_TacPos[cell] == 1) ++*counts[row];
    m_TacLabel[cell] += SideOfColumn(GetCol(cell));
  }
}

String TFormation::GetStringLabelFromSelectionNo(int n) const {
  if (n == 0) return LineText(0);
  // Slots past the ten outfield ones show a number one higher than the slot, so 11 reads "12".
  if (n > 10) return IntToString(n + 1);
  int pos = GetPosFromSelectionNo(n);
  // A slot without a cell has no line text, and its side falls back to the centre, so the label is
  // the centre text alone.
  String label = pos >= 1 ? LineText(pos) : String();
  return label + SideText(GetSideFromSelectionNo(n));
}

String TFormation::GetStringPosition(int line, int side) {
  String text = LineText(line);
  // The check keeps a trailing space off the text when the side is out of range.
  if (side >= 0 && side <= 2) text += u" " + SideText(side);
  return text;
}

}  // namespace kv
