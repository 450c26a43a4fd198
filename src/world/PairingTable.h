// The built-in pairing tables of league rounds and knockout rounds, read one value at a time
// through one cursor (the fixture generators select a table, then read home/away pairs).
#pragma once
#include <cstddef>
#include <vector>

namespace kv {

// The whole table (empty when none), for checks of its properties.
const std::vector<int>& PairingTable(int teams, int knockout);

// Where the next pairing value is read, at start-up the two-team league's table. A table ends
// with the pair (-1, -1); reading past the end gives -1 as well, so a reader that missed the end
// marker still stops.
struct TPairingCursor {
  const std::vector<int>* table = &PairingTable(2, 0);
  std::size_t pos = 0;
  int Next();
  bool operator==(const TPairingCursor&) const = default;
};
extern TPairingCursor fixturetablecursor;

// Points the cursor at the start of the table for that many teams: the knockout table (2, 4, 8,
// 16, 32) when knockout is set, else the league table (2..26, 28). Any other count leaves the
// cursor where it is. Returns 1 when a table was selected, else 0.
int SelectPairingTable(int teams, int knockout);
// Whether a table exists for that many teams.
bool HasPairingTable(int teams, int knockout);

// Puts the cursor back at the start-up table (two-team league) (tests).
void ResetPairingCursor();

}  // namespace kv
