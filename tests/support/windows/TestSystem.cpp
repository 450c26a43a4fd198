#include "TestSystem.h"

#include <cstdlib>

#include <windows.h>
#include <psapi.h>

namespace kv::test {

void SetEnvironmentDefault(const char* name, const char* value) {
  if (!std::getenv(name)) _putenv_s(name, value);
}

void CapAddressSpace(long mb) {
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

}  // namespace kv::test
