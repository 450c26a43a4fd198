// How the program takes memory from the system.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

// Sets up the allocator for a program that makes and drops picture buffers of hundreds of
// kilobytes by the hundred (every match set-up decodes, cuts and paints its sheets). By default
// each such buffer is mapped fresh from the system and handed back when freed, and the kernel
// clears and maps every 4 KB page of it on first touch: that was some 40% of a headless match's
// time. Here large buffers come from the heap and stay there for the next one, and the heap asks
// for 2 MB pages where the system grants them on request. Call it first thing in main, once;
// later calls do nothing. Without glibc on Linux it does nothing; on Windows it asks for the
// low-fragmentation heap and sets nothing aside. The windowed game asks for small pages only
// (kSmallPages): nothing set aside, no 2 MB pages. Its heap is handed back after every set-up
// (ReturnFreedMemory), and a large page of it partly in use is resident whole: an idle main menu
// held some 2.5 MB more with them.
enum class THeapPages { kLargePages, kSmallPages };
void TuneMemoryForPictures(THeapPages pages = THeapPages::kLargePages);

// What TuneMemoryForPictures did (tests): whether it ran, and how much heap it set aside for
// large pages (0 when the system declined); and whether the program allows ReturnFreedMemory.
struct TMemoryTuning {
  bool tuned = false;
  size_t largepagebytes = 0;
  bool returnfreed = false;
};
TMemoryTuning GetMemoryTuning();

// Hands the heap's free pages back to the system, where the program asked for it: the windowed
// game, which stays up for hours and whose set-ups (a match's sheets decoded, cut and painted,
// most of them let go once their textures hold them) leave tens of megabytes free that the
// tuning above keeps for the next set-up. Headless runs set up match after match and keep them.
// Calls cost a pass over the heap; make them after a set-up, not every frame.
void AllowReturningFreedMemory();
void ReturnFreedMemory();

// Bytes the program's allocations hold now (for the logs and the debug overlay).
int64_t HeapBytesInUse();

}  // namespace kv
