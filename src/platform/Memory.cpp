#include "platform/Memory.h"

#include "platform/NativeMemory.h"

namespace kv {

namespace {
TMemoryTuning g_tuning;
}  // namespace

void TuneMemoryForPictures() {
  if (g_tuning.tuned) return;
  g_tuning.tuned = true;
  g_tuning.largepagebytes = native::TuneHeap();
}

TMemoryTuning GetMemoryTuning() { return g_tuning; }

void AllowReturningFreedMemory() { g_tuning.returnfreed = true; }

void ReturnFreedMemory() {
  if (!g_tuning.returnfreed) return;
  native::TrimHeap();
}

}  // namespace kv
