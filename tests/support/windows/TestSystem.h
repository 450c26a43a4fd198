// What a test asks of its own process on Windows: its environment, and a job object's memory limit.
#pragma once
#include <cstdint>
#include <cstdlib>

#include <windows.h>
#include <psapi.h>

namespace kv::test {

// Sets an environment variable unless it is set already.
inline void SetEnvironmentDefault(const char* name, const char* value) {
  if (!std::getenv(name)) _putenv_s(name, value);
}

// Lets this process's committed memory grow by at most mb megabytes more: an allocation beyond
// it fails. The process joins a job of its own that carries the limit.
inline void CapAddressSpace(long mb) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
  info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  info.ProcessMemoryLimit = counters.PagefileUsage + (static_cast<SIZE_T>(mb) << 20);
  if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info))
    AssignProcessToJobObject(job, GetCurrentProcess());
}

// Windows has no limit on the size of a process's files: the tests of a full disk that need one
// are left out of the Windows run (tests/windows.cmake), and this only keeps their code whole.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t) {}
  void Lift() {}
};

}  // namespace kv::test
