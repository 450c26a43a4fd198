// The allocator's side of platform/Memory.h, one implementation per system (platform/posix,
// platform/windows).
#pragma once
#include <cstddef>

namespace kv::native {

// Tunes the heap for picture buffers, setting address space aside for large pages where asked
// and granted; the bytes set aside (0 for none).
size_t TuneHeap(bool largepages);
// Hands the heap's free pages back to the system.
void TrimHeap();

}  // namespace kv::native
