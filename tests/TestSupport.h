// Small helpers every test program shares: scratch folders and whole-file reads and writes.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Stream.h"

namespace kv::test {

// A fresh, empty folder for the running test under the build folder; ctest runs tests side by
// side, so each test gets its own.
inline std::string ScratchDir(const char* area) {
  namespace fs = std::filesystem;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path d = fs::path(KV_BINARY_DIR) / "test-scratch" / area / info->test_suite_name() / info->name();
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Writes the bytes, making the parent folders first.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The rest of a stream as bytes.
inline std::string StreamText(const StreamPtr& s) {
  std::vector<uint8_t> b = s->ReadAll();
  return std::string(b.begin(), b.end());
}

}  // namespace kv::test
