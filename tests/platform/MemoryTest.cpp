// The allocator's set-up: freed heap stays with the program for the next set-up, and goes back
// to the system only where the program allows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TestSystem.h"
#include "platform/Memory.h"

namespace kv {
namespace {

// Touches 48 MB of heap in picture-sized blocks and frees them again; what is still resident.
int64_t ResidentAfterFreeingPictures() {
  std::vector<void*> blocks;
  for (int i = 0; i < 48; ++i) {
    void* p = std::malloc(size_t(1) << 20);
    std::memset(p, 1, size_t(1) << 20);
    blocks.push_back(p);
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  return test::ResidentBytes();
}

TEST(MemoryTest, FreedHeapGoesBackOnlyWhereAllowed) {
  if (!test::kHeapKeepsFreedBlocks) GTEST_SKIP() << "this heap gives large blocks back when they are freed";
  TuneMemoryForPictures();
  const int64_t kept = ResidentAfterFreeingPictures();
  ASSERT_GT(kept, 0);
  // Not allowed (headless runs set up match after match): the pages stay for the next set-up.
  ReturnFreedMemory();
  EXPECT_GT(test::ResidentBytes(), kept - (int64_t(8) << 20));
  AllowReturningFreedMemory();
  const int64_t before = ResidentAfterFreeingPictures();
  ReturnFreedMemory();
  EXPECT_LT(test::ResidentBytes(), before - (int64_t(32) << 20));
}

#ifdef __linux__
// Whether the mapping holding addr is advised for large pages ("hg" among its flags).
bool AdvisedForLargePages(uintptr_t addr) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long lo = 0, hi = 0;
    // A mapping's first line is its range; the lines after it are "Key: value".
    if (std::sscanf(line.c_str(), "%lx-%lx ", &lo, &hi) == 2) {
      inside = addr >= lo && addr < hi;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return (line + " ").find(" hg ") != std::string::npos;
    }
  }
  return false;
}

// The game's heap after a match's set-up is returned: a large page stays whole while any byte of
// it is in use (and the kernel makes large pages again of ranges holding a single small one), so
// the match would keep its set-up's size. Once freed memory is returned the heap is no longer
// advised for them.
TEST(MemoryTest, ReturnedHeapIsNoLongerMadeOfLargePages) {
  TuneMemoryForPictures();
  const TMemoryTuning tuned = GetMemoryTuning();
  if (tuned.largepagebytes == 0) GTEST_SKIP() << "no heap set aside for large pages here";
  EXPECT_TRUE(AdvisedForLargePages(tuned.largepagestart));
  // A set-up's buffers, address space only, the last still in use as a match's pictures are:
  // the heap's top stays where it is and the free space under it is what goes back.
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(std::malloc(size_t(16) << 20));
  const auto kept = reinterpret_cast<uintptr_t>(blocks.back());
  ASSERT_GT(kept, tuned.largepagestart + (size_t(64) << 20));
  ASSERT_LT(kept, tuned.largepagestart + tuned.largepagebytes);
  for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
  // Not allowed: headless runs keep the large pages for the next set-up.
  ReturnFreedMemory();
  EXPECT_TRUE(AdvisedForLargePages(tuned.largepagestart));
  AllowReturningFreedMemory();
  ReturnFreedMemory();
  EXPECT_FALSE(AdvisedForLargePages(tuned.largepagestart));
  EXPECT_FALSE(AdvisedForLargePages(kept));
  EXPECT_EQ(GetMemoryTuning().largepagebytes, 0u);
  // Returning again is harmless.
  ReturnFreedMemory();
  EXPECT_FALSE(AdvisedForLargePages(tuned.largepagestart));
  std::free(blocks.back());
}
#endif

}  // namespace
}  // namespace kv
