// How the program takes memory from the system.
#pragma once
#include <cstddef>

namespace kv {

// Sets up the allocator for a program that makes and drops picture buffers of hundreds of
// kilobytes by the hundred (every match set-up decodes, cuts and paints its sheets). By default
// each such buffer is mapped fresh from the system and handed back when freed, and the kernel
// clears and maps every 4 KB page of it on first touch: that was some 40% of a headless match's
// time. Here large buffers come from the heap and stay there for the next one, and the heap asks
// for 2 MB pages where the system grants them on request. Call it first thing in main, once;
// later calls do nothing. Without glibc on Linux it does nothing.
void TuneMemoryForPictures();

// What TuneMemoryForPictures did (tests): whether it ran, and how much heap it set aside for
// large pages (0 when the system declined).
struct TMemoryTuning {
  bool tuned = false;
  size_t largepagebytes = 0;
};
TMemoryTuning GetMemoryTuning();

}  // namespace kv
