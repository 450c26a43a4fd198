// What a test asks of its own process on Windows: its environment, and a job object's memory
// limit (tests/support/windows/TestSystem.cpp, so that <windows.h> and its macros stay out of
// the tests).
#pragma once
#include <cstdint>

namespace kv::test {

// Sets an environment variable unless it is set already.
void SetEnvironmentDefault(const char* name, const char* value);

// Lets this process's committed memory grow by at most mb megabytes more: an allocation beyond
// it fails. The process joins a job of its own that carries the limit.
void CapAddressSpace(long mb);

// Windows has no limit on the size of a process's files: the tests of a full disk that need one
// are left out of the Windows run (tests/windows.cmake), and this only keeps their code whole.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t) {}
  void Lift() {}
};

}  // namespace kv::test
