// The world's side of the career's day loop: the calendar moves one day at a time, each day's
// fixtures are played, and at the turn of the year a season without a user's club is built
// again. The career wraps this with its weekly and daily club rules.
#pragma once
#include <functional>

namespace kv {

struct TDayLoopHooks {
  // Set while the user has a club: then the club rules run each day and the season review,
  // not this loop, builds the new season.
  bool hasclub = false;
  std::function<void(int today)> clubday;
};

// Advances date (the day number the current day source reports) to target or beyond: it stops
// on target when ahead of it, once past target on the first day on which a fixture concerning
// the user was played, or at the turn of the year. Always moves at least one day.
void PlayDays(int& date, int target, const TDayLoopHooks& hooks = {});

}  // namespace kv
