// The allocator's side of platform/Memory.h, one implementation per system (platform/posix,
// platform/windows).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv::native {

// The heap's address space advised for large pages.
struct THeapReserve {
  uintptr_t start = 0;
  size_t bytes = 0;
};

// Tunes the heap for picture buffers; what was set aside for large pages (no bytes for none).
THeapReserve TuneHeap();
// Hands the heap's free pages back to the system. The reserve's large pages go too: from then on
// the heap grows in small pages, so that a free page is never held in by a live neighbour in the
// same large one.
void TrimHeap(const THeapReserve& largepages);

}  // namespace kv::native
