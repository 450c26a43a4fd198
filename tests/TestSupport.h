// Small helpers every test program shares: scratch folders and whole-file reads and writes.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Stream.h"
// What a test asks of its own process: each system's in tests/support/<system>/.
#include "TestSystem.h"

namespace kv::test {

// Test paths are UTF-8 text with "/" between the parts, as the game's own are; on Windows a
// std::string would otherwise be taken in the local code page.
inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string u = path.generic_u8string();
  return std::string(u.begin(), u.end());
}

// Where tests write their files: the build folder. ctest also runs each program whole, beside
// the runs of one test each; such a run is named by KV_TEST_RUN and writes into its own folder,
// so the same test in two processes never shares a file.
inline std::filesystem::path OutputDir() {
  std::filesystem::path d(KV_BINARY_DIR);
  if (const char* run = std::getenv("KV_TEST_RUN"); run && *run) {
    d = d / "test-runs" / run;
    std::filesystem::create_directories(d);
  }
  return d;
}

// A fresh, empty folder for the running test under the build folder; ctest runs tests side by
// side, so each test gets its own.
inline std::string ScratchDir(const char* area) {
  namespace fs = std::filesystem;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path d = OutputDir() / "test-scratch" / area / info->test_suite_name() / info->name();
  fs::remove_all(d);
  fs::create_directories(d);
  return Utf8(d);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
// A path spelled as text (Windows' paths are not std::string, so both are taken).
inline std::string ReadBytes(const std::string& path) { return ReadBytes(PathOf(path)); }
inline std::string ReadBytes(const char* path) { return ReadBytes(PathOf(path)); }

// Writes the bytes, making the parent folders first.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
inline void WriteBytes(const std::string& path, const std::string& bytes) { WriteBytes(PathOf(path), bytes); }
inline void WriteBytes(const char* path, const std::string& bytes) { WriteBytes(PathOf(path), bytes); }

// The rest of a stream as bytes.
inline std::string StreamText(const StreamPtr& s) {
  std::vector<uint8_t> b = s->ReadAll();
  return std::string(b.begin(), b.end());
}

// Copies the runnable folder to dest; the program itself is hard-linked where the file system
// allows (it is never written to, and each of these tests would otherwise copy 60 MB).
inline void CopyGameFolder(const std::filesystem::path& dest) {
  namespace fs = std::filesystem;
  const fs::path game = fs::path(KV_BINARY_DIR) / "game";
  fs::create_directories(dest);
  for (const auto& e : fs::directory_iterator(game)) {
    const fs::path to = dest / e.path().filename();
    if (e.path().filename() == "rod5_brasko") {
      std::error_code ec;
      fs::create_hard_link(e.path(), to, ec);
      if (ec) fs::copy_file(e.path(), to);
    } else {
      fs::copy(e.path(), to, fs::copy_options::recursive);
    }
  }
}

}  // namespace kv::test

// The statement must finish (in a child process) without its memory growing by more than mb
// megabytes: for readers that must not believe the sizes a damaged file claims.
#define KV_EXPECT_WITHIN_MEMORY(mb, statement)                         \
  do {                                                                 \
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";            \
    EXPECT_EXIT(                                                       \
        {                                                              \
          ::kv::test::CapAddressSpace(mb);                             \
          statement;                                                   \
          std::_Exit(0);                                               \
        },                                                             \
        ::testing::ExitedWithCode(0), "");                             \
  } while (0)
