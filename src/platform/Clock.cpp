#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace kv {

namespace {
bool g_virtual = false;
int64_t g_virtualMs = 0;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

int32_t MilliSecs() {
  if (g_virtual) return static_cast<int32_t>(static_cast<uint32_t>(g_virtualMs));
  auto d = std::chrono::steady_clock::now() - g_start;
  int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void UseVirtualClock(int32_t startms) {
  g_virtual = true;
  g_virtualMs = startms;
}

void UseRealClock() { g_virtual = false; }
bool ClockIsVirtual() { return g_virtual; }
void AdvanceClock(int32_t ms) { g_virtualMs += ms; }
void SetClock(int32_t ms) { g_virtualMs = ms; }

void DelayMs(int32_t ms) {
  if (ms <= 0) return;
  if (g_virtual) {
    g_virtualMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kv
