#include "world/PairingTable.h"

#include <array>

namespace kv {

namespace {

// The tables that ship with the game, as (home, away) pairs, matchday after matchday.
const std::vector<int> kLeague2 = {1, 2, 2, 1, -1, -1};
const std::vector<int> kLeague4 = {1, 2, 3, 4, 4, 1, 2, 3, 3, 1, 2, 4,
                                   2, 1, 4, 3, 1, 4, 3, 2, 1, 3, 4, 2, -1, -1};
const std::vector<int> kLeague6 = {1, 4, 3, 2, 5, 6, 6, 1, 4, 3, 2, 5, 3, 1, 5, 4, 2, 6,
                                   6, 3, 1, 5, 4, 2, 5, 3, 2, 1, 4, 6, 4, 1, 2, 3, 6, 5,
                                   1, 6, 3, 4, 5, 2, 1, 3, 4, 5, 6, 2, 3, 6, 5, 1, 2, 4,
                                   3, 5, 1, 2, 6, 4, -1, -1};

// A double round robin for an even n by the circle method: position n stays put and meets each
// other position in turn while the rest rotate. Alternating the home side by round for the fixed
// position, and by distance from the pivot for the others, keeps every position within one of
// an even home/away split per half and gives no run of more than three home or three away games,
// including across the turn into the return half (the return half repeats the first with sides
// swapped, in the same order).
std::vector<int> CircleTable(int n) {
  const int m = n - 1;
  std::vector<int> first;
  for (int k = 0; k < m; ++k) {
    const int t = k + 1;
    if (k % 2 == 0) {
      first.push_back(n);
      first.push_back(t);
    } else {
      first.push_back(t);
      first.push_back(n);
    }
    for (int i = 1; i < n / 2; ++i) {
      const int a = (k + i) % m + 1;
      const int b = ((k - i) % m + m) % m + 1;
      first.push_back(i % 2 == 1 ? a : b);
      first.push_back(i % 2 == 1 ? b : a);
    }
  }
  std::vector<int> table = first;
  for (std::size_t p = 0; p + 1 < first.size(); p += 2) {
    table.push_back(first[p + 1]);
    table.push_back(first[p]);
  }
  table.push_back(-1);
  table.push_back(-1);
  return table;
}

// An odd count plays the next even table with the extra position standing for a bye (0).
std::vector<int> OddTable(const std::vector<int>& even, int extra) {
  std::vector<int> table = even;
  for (int& v : table)
    if (v == extra) v = 0;
  return table;
}

// Seeded first legs: (1, 4), (5, 8), ... then (2, 3), (6, 7), ...
std::vector<int> KnockoutTable(int n) {
  std::vector<int> table;
  if (n == 2) {
    table = {1, 2};
  } else {
    for (int i = 1; i <= n; i += 4) {
      table.push_back(i);
      table.push_back(i + 3);
    }
    for (int i = 2; i <= n; i += 4) {
      table.push_back(i);
      table.push_back(i + 1);
    }
  }
  table.push_back(-1);
  table.push_back(-1);
  return table;
}

struct Tables {
  std::array<std::vector<int>, 29> league;  // index: number of teams
  std::array<std::vector<int>, 33> knockout;
  Tables() {
    league[2] = kLeague2;
    league[4] = kLeague4;
    league[6] = kLeague6;
    for (int n = 8; n <= 28; n += 2) league[n] = CircleTable(n);
    for (int n = 3; n <= 25; n += 2) league[n] = OddTable(league[n + 1], n + 1);
    league[27].clear();  // 27 would need a 28-team table read with byes; the game has none
    for (int n : {2, 4, 8, 16, 32}) knockout[n] = KnockoutTable(n);
  }
};

const Tables& AllTables() {
  static const Tables tables;
  return tables;
}

const std::vector<int> kNone;

}  // namespace

TPairingCursor fixturetablecursor;

int TPairingCursor::Next() {
  if (!table || pos >= table->size()) return -1;
  return (*table)[pos++];
}

const std::vector<int>& PairingTable(int teams, int knockout) {
  const Tables& t = AllTables();
  if (knockout) {
    if (teams >= 0 && teams < static_cast<int>(t.knockout.size())) return t.knockout[teams];
    return kNone;
  }
  if (teams >= 2 && teams < static_cast<int>(t.league.size())) return t.league[teams];
  return kNone;
}

bool HasPairingTable(int teams, int knockout) { return !PairingTable(teams, knockout).empty(); }

int SelectPairingTable(int teams, int knockout) {
  const std::vector<int>& table = PairingTable(teams, knockout);
  if (table.empty()) return 0;
  fixturetablecursor.table = &table;
  fixturetablecursor.pos = 0;
  return 1;
}

void ResetPairingCursor() { fixturetablecursor = TPairingCursor(); }

}  // namespace kv
