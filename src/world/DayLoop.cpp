/*
 * Moves the caller's date on day by day, running the club hook before that day's fixtures, until
 * the target or a later stop is reached or a new year begins.
 */
#include "world/DayLoop.h"

#include "core/Log.h"
#include "core/Text.h"
#include "world/Calendar.h"
#include "world/Competition.h"

namespace kv {

void PlayDays(int& date, int target, const TDayLoopHooks& hooks) {
  WriteLog(u"Play:" + IntToString(target));
  bool newseason = false;
  for (;;) {
    ++date;
    WriteLog(u"Date:" + IntToString(date));
    if (hooks.hasclub && hooks.clubday) hooks.clubday(date);
    int stop = TCompetition::PlayFixtures();
    // Before the target a fixture's request to stop is dropped; the new year still ends the loop.
    if (date < target) stop = 0;
    if (date == target) stop = 1;
    TMyDate today;
    today.sdate = date;
    if (today.GetDay() == 1 && today.GetWeek() == 1) newseason = true;
    if (stop || newseason) break;
  }
  if (newseason && !hooks.hasclub) TCompetition::SetUpCompetitionsAll();
}

}  // namespace kv
