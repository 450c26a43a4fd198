#include "platform/Memory.h"

#include "platform/NativeMemory.h"

namespace kv {

namespace {
// What was done to the process's heap: no reset undoes a tuning, so none forgets it.
TMemoryTuning g_tuning;
}  // namespace

void TuneMemoryForPictures(THeapPages pages) {
  if (g_tuning.tuned) return;
  g_tuning.tuned = true;
  g_tuning.largepagebytes = native::TuneHeap(pages == THeapPages::kLargePages);
}

TMemoryTuning GetMemoryTuning() { return g_tuning; }

void AllowReturningFreedMemory() { g_tuning.returnfreed = true; }

void ReturnFreedMemory() {
  if (!g_tuning.returnfreed) return;
  native::TrimHeap();
}

}  // namespace kv
