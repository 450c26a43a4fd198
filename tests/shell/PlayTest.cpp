// The built game, started from a copy of its runnable folder under a private X server: it opens
// its window titled "Kickvale 5", logs its start-up and runs until it is asked to close, then
// ends with exit code 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../TestSupport.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the program, waits for the line that ends its window set-up, looks for the window by its
// title and sends the close request (SIGTERM, which the game takes as the window being closed).
const char* const kDriver = R"(#!/bin/sh
prog="$1"; out="$2"
# The test program's own headless driver must not follow the game onto the X server.
export SDL_VIDEODRIVER=x11
fifo="$out.fifo"; rm -f "$fifo"; mkfifo "$fifo"
"$prog" > "$fifo" 2>&1 &
pid=$!
title=missing
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$out"
  case "$line" in
    offsetY:*)
      if xwininfo -root -tree | grep -q '"Kickvale 5"'; then title=found; fi
      kill -TERM "$pid";;
  esac
done < "$fifo"
wait "$pid"; code=$?
echo "title=$title exit=$code" >> "$out"
)";

TEST(PlayTest, WindowOpensAndRunsUntilClosed) {
  if (!OnPath("xvfb-run") || !OnPath("xwininfo")) GTEST_SKIP() << "xvfb-run and xwininfo are needed";
  const fs::path game = fs::path(KV_BINARY_DIR) / "game";
  ASSERT_TRUE(fs::exists(game / "rod5_brasko")) << "the game is built with the rest of the tree";

  const fs::path dir = test::ScratchDir("shell");
  const fs::path copy = dir / "game";
  fs::copy(game, copy, fs::copy_options::recursive);
  fs::remove(copy / "log.txt");
  test::WriteBytes((copy / "Settings" / "Settings.txt").string(),
                   "saveloc=" + (dir / "User").string() + "\r\ndebug=1\r\nopengl=1\r\n");
  test::WriteBytes((dir / "drive.sh").string(), kDriver);

  const fs::path out = dir / "out.txt";
  const std::string cmd = "cd '" + dir.string() + "' && timeout -k 5 300 xvfb-run -a -s '-screen 0 1024x768x24' sh '" +
                          (dir / "drive.sh").string() + "' '" + (copy / "rod5_brasko").string() + "' '" +
                          out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  const std::string output = test::ReadBytes(out.string());
  EXPECT_NE(output.find("title=found exit=0"), std::string::npos) << output;
  // The log beside the program holds the start-up, with the embedded fonts and music found.
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  for (const char* line : {"Debug=1\r\n", "LoadOptions\r\n", "UpdateOffset\r\n", "Font loaded\r\n",
                           "Sound loaded\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("Cannot see font"), std::string::npos);
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "User" / "Settings" / "Options.ini"));
}

}  // namespace
}  // namespace kv
