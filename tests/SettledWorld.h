// For tests that link the game: the world's club strengths evened out until a load, which
// evens them out once more, changes nothing a save carries.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "world/Team.h"

namespace kv::test {

inline void SettleClubStrengths() {
  for (int i = 0; i < 500; ++i) {
    std::vector<int> before;
    for (const auto& c : *clublist) before.push_back(c->strength);
    TClub::AverageOutStrengthAll();
    std::vector<int> after;
    for (const auto& c : *clublist) after.push_back(c->strength);
    if (after == before) return;
  }
  FAIL() << "the club strengths never settle";
}

}  // namespace kv::test
