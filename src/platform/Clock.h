// The game's millisecond clock: the real timer, or a virtual clock that tests advance by hand.
// Game code reads time only through MilliSecs().
#pragma once
#include <cstdint>
#include <ctime>

namespace kv {

// Which clock runs, and the virtual clock's time: one instance, `clockstate`; ResetClock makes
// it fresh (the real clock again).
struct TClockState {
  bool virtualclock = false;
  int64_t virtualms = 0;
  bool operator==(const TClockState&) const = default;
};
extern TClockState clockstate;
void ResetClock();

// Milliseconds since the clock started (wraps as a 32-bit int, like the system timer).
int32_t MilliSecs();

// Switches to the virtual clock at the given time; it only moves through AdvanceClock/SetClock.
void UseVirtualClock(int32_t startms = 0);
void UseRealClock();
bool ClockIsVirtual();
void AdvanceClock(int32_t ms);
void SetClock(int32_t ms);

// Waits until the clock has moved on by ms: sleeps on the real clock, advances the virtual one.
void DelayMs(int32_t ms);

// The calendar time of the wall clock's t in the user's time zone (a file's time stamp).
std::tm LocalCalendarTime(std::time_t t);

}  // namespace kv
