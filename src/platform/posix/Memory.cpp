// The heap on POSIX systems: glibc's allocator is tuned; others are left as they are.
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#define KV_TUNE_GLIBC 1
#endif

#include "platform/Memory.h"
#include "platform/NativeMemory.h"

namespace kv {

namespace native {

size_t TuneHeap([[maybe_unused]] bool largepages) {
#ifdef KV_TUNE_GLIBC
  // Blocks up to the largest threshold glibc takes come from the heap (a 1920 x 1600 background
  // is 12 MB), and freed memory is kept for reuse rather than trimmed back to the system.
  constexpr size_t kMapAbove = size_t(32) << 20;
  mallopt(M_MMAP_THRESHOLD, int(kMapAbove));
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  if (!largepages) return 0;
  // The heap is grown now, in blocks under the threshold, and freed again: the blocks join the
  // top of the heap, which the threshold above never trims, and later allocations are carved
  // from it. Only address space is taken; pages are made on first touch as before, but in 2 MB
  // steps once advised. A match's pictures need some 80 MB; beyond the reserve the heap grows
  // in small pages as it always did.
  constexpr size_t kBlock = size_t(16) << 20, kReserve = size_t(256) << 20;
  std::vector<void*> blocks;
  blocks.reserve(kReserve / kBlock);
  for (size_t got = 0; got < kReserve; got += kBlock) {
    void* p = std::malloc(kBlock);
    if (!p) break;
    blocks.push_back(p);
  }
  if (blocks.empty()) return 0;
  // The heap grows upwards: the blocks follow one another, each after the last's end (and the
  // allocator's few bytes of header). Blocks mapped on their own would not.
  bool contiguous = true;
  for (size_t i = 1; i < blocks.size(); ++i) {
    const uintptr_t prev = reinterpret_cast<uintptr_t>(blocks[i - 1]), cur = reinterpret_cast<uintptr_t>(blocks[i]);
    contiguous = contiguous && cur >= prev + kBlock && cur - prev - kBlock < 4096;
  }
  uintptr_t lo = reinterpret_cast<uintptr_t>(blocks.front()), hi = reinterpret_cast<uintptr_t>(blocks.back()) + kBlock;
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  if (!contiguous) return 0;
  constexpr uintptr_t kLarge = uintptr_t(2) << 20;
  lo = (lo + kLarge - 1) & ~(kLarge - 1);
  hi &= ~(kLarge - 1);
  if (hi > lo && madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE) == 0) return hi - lo;
#endif
  return 0;
}

void TrimHeap() {
#ifdef KV_TUNE_GLIBC
  malloc_trim(0);
#endif
}

}  // namespace native

int64_t HeapBytesInUse() {
#ifdef KV_TUNE_GLIBC
  struct mallinfo2 mi = mallinfo2();
  return static_cast<int64_t>(mi.uordblks + mi.hblkhd);
#else
  return 0;
#endif
}

}  // namespace kv
