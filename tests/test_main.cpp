// Shared entry of every test program: headless defaults before anything touches SDL or OpenAL.
#include <gtest/gtest.h>
#include <cstdlib>

#include "TestSystem.h"
#include "core/Random.h"

namespace {
// Every test starts from the generator's first state, as it would in a process of its own:
// the whole-program runs take the tests in a shuffled order, and what a test draws must not
// depend on how many draws the tests before it made.
class FreshGenerator : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kv::SeedRandom(0); }
};
}  // namespace

int main(int argc, char** argv) {
  // Set here rather than in CTest: test discovery keeps only one environment variable.
  kv::test::SetEnvironmentDefault("SDL_VIDEODRIVER", "offscreen");
  kv::test::SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
  kv::test::SetEnvironmentDefault("ALSOFT_DRIVERS", "null");
  kv::test::SetEnvironmentDefault("LIBGL_ALWAYS_SOFTWARE", "1");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGenerator);
  return RUN_ALL_TESTS();
}
