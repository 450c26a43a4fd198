// The allocator's set-up: freed heap stays with the program for the next set-up, and goes back
// to the system only where the program allows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace
}  // namespace kv
