#include "platform/Memory.h"

#include "platform/NativeMemory.h"

namespace kv {

namespace {
TMemoryTuning g_tuning;
}  // namespace

void TuneMemoryForPictures() {
  if (g_tuning.tuned) return;
  g_tuning.tuned = true;
  const native::THeapReserve reserve = native::TuneHeap();
  g_tuning.largepagestart = reserve.start;
  g_tuning.largepagebytes = reserve.bytes;
}

TMemoryTuning GetMemoryTuning() { return g_tuning; }

void AllowReturningFreedMemory() { g_tuning.returnfreed = true; }

void ReturnFreedMemory() {
  if (!g_tuning.returnfreed) return;
  native::TrimHeap({g_tuning.largepagestart, g_tuning.largepagebytes});
  // The heap grows in small pages from now on.
  g_tuning.largepagebytes = 0;
}

}  // namespace kv
