// Shared entry of every test program: headless defaults before anything touches SDL or OpenAL.
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
  // Set here rather than in CTest: test discovery keeps only one environment variable.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
