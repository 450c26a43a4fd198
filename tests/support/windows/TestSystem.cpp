/*
 * Does the tests' Win32 work: paths, environment variables, symbolic links, functions of loaded
 * libraries and memory figures. Paths arrive as UTF-8, go through Wide for the wide-character
 * calls and come back through Narrow with forward slashes. Nothing is stored here between calls,
 * yet SetEnvironment and CapAddressSpace change the whole process and outlast the call.
 */
#include "TestSystem.h"

#include <cstdlib>
#include <string>

#include <windows.h>
#include <psapi.h>

namespace kv::test {

namespace {
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  // The first call only measures and the second fills. The size is passed, so no terminator is
  // counted; empty text leaves earlier because a zero length makes the call fail.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

std::string Narrow(const std::wstring& w) {
  if (w.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}
}  // namespace

std::string FullPath(const std::string& path) {
  const std::wstring w = Wide(path);
  std::wstring full(32768, L'\0');
  const DWORD n = GetFullPathNameW(w.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // The call returns 0 on failure and the size it needs when the buffer is too short; both cases
  // give the path back unchanged.
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  return Narrow(full);
}

std::filesystem::path NameThatIsNotText(const std::string& folder) {
  // D800 is a high surrogate with no low one after it. The name stays wide, since UTF-8 could not
  // carry it.
  return std::filesystem::path(Wide(folder)) / std::wstring(L"caf\xD800.sav");
}

std::string MakeArgumentRecorder(const std::string& folder) {
  const std::string program = FullPath(folder) + "/record-arguments.exe";
  CopyFileW(Wide(KV_TEST_ARGUMENT_RECORDER).c_str(), Wide(program).c_str(), FALSE);
  return program;
}

void SetEnvironmentDefault(const char* name, const char* value) {
  if (!std::getenv(name)) SetEnvironment(name, value);
}

void SetEnvironment(const char* name, const char* value) {
  // Both the C runtime's copy and the process's own block, which libraries read.
  _putenv_s(name, value ? value : "");
  SetEnvironmentVariableA(name, value);
}

bool MakeSymlink(const std::string& target, const std::string& link) {
  const std::wstring to = Wide(target);
  const DWORD attributes = GetFileAttributesW(to.c_str());
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  // Windows fixes a link's kind when it is made, so the target is looked up first; a missing
  // target gives a file link.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  return CreateSymbolicLinkW(Wide(link).c_str(), to.c_str(), flags) != 0;
}

void* LoadedLibrarySymbol(const std::string& path, const char* name) {
  HMODULE h = GetModuleHandleW(Wide(path).c_str());
  return h ? reinterpret_cast<void*>(GetProcAddress(h, name)) : nullptr;
}

int64_t ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<int64_t>(counters.WorkingSetSize);
}

void CapAddressSpace(long mb) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
  info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  // The limit counts committed memory, so it starts from what is committed now: mb = 64 allows
  // 67108864 bytes more.
  info.ProcessMemoryLimit = counters.PagefileUsage + (static_cast<SIZE_T>(mb) << 20);
  if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info))
    AssignProcessToJobObject(job, GetCurrentProcess());
}

}  // namespace kv::test
