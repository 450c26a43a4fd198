// The allocator's set-up: freed heap stays with the program for the next set-up, and goes back
// to the system only where the program allows it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Memory.h"

namespace kv {
namespace {

// The resident set in bytes, from /proc.
long Resident() {
  long size = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int got = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return got == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

// Touches 48 MB of heap in picture-sized blocks and frees them again; what is still resident.
long ResidentAfterFreeingPictures() {
  std::vector<void*> blocks;
  for (int i = 0; i < 48; ++i) {
    void* p = std::malloc(size_t(1) << 20);
    std::memset(p, 1, size_t(1) << 20);
    blocks.push_back(p);
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  return Resident();
}

#if defined(__linux__) && defined(__GLIBC__)
TEST(MemoryTest, FreedHeapGoesBackOnlyWhereAllowed) {
  TuneMemoryForPictures();
  const long kept = ResidentAfterFreeingPictures();
  ASSERT_GT(kept, 0);
  // Not allowed (headless runs set up match after match): the pages stay for the next set-up.
  ReturnFreedMemory();
  EXPECT_GT(Resident(), kept - (long(8) << 20));
  AllowReturningFreedMemory();
  const long before = ResidentAfterFreeingPictures();
  ReturnFreedMemory();
  EXPECT_LT(Resident(), before - (long(32) << 20));
}
#endif

}  // namespace
}  // namespace kv
