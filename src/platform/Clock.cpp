/*
 * Readings and delays consult one shared state, which sends them either to a hand-set counter or
 * to the steady clock and a real sleep.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace kv {

TClockState clockstate;

void ResetClock() { clockstate = TClockState(); }

namespace {
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

int32_t MilliSecs() {
  // Keeps the low 32 bits, so a virtual time of 2147483648 reads as -2147483648.
  if (clockstate.virtualclock) return static_cast<int32_t>(static_cast<uint32_t>(clockstate.virtualms));
  auto d = std::chrono::steady_clock::now() - g_start;
  int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void UseVirtualClock(int32_t startms) {
  clockstate.virtualclock = true;
  clockstate.virtualms = startms;
}

void UseRealClock() { clockstate.virtualclock = false; }
bool ClockIsVirtual() { return clockstate.virtualclock; }
void AdvanceClock(int32_t ms) { clockstate.virtualms += ms; }
void SetClock(int32_t ms) { clockstate.virtualms = ms; }

void DelayMs(int32_t ms) {
  // Unlike AdvanceClock, which accepts negative steps, a delay can't move virtual time backwards.
  if (ms <= 0) return;
  if (clockstate.virtualclock) {
    clockstate.virtualms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kv
