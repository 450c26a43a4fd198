// The system services on Windows.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <vector>

#include "platform/NativeSystem.h"
#include "platform/System.h"
#include "platform/windows/WideText.h"

namespace kv {

namespace {
// The URL launcher's children whose handles are still open, the process's: forgetting them in
// a reset would leak the handles.
std::vector<HANDLE> g_urlChildren;

// A known folder as UTF-8 with "/" and no trailing "/"; empty when there is none or its name
// does not convert.
std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string out;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path) {
    if (!win::Narrow(path, out)) out.clear();
  }
  CoTaskMemFree(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  while (out.size() > 3 && out.back() == '/') out.pop_back();
  return out;
}

// One argument on a command line as the C runtime splits it again: quoted, with the
// backslashes before a quote (or the closing quote) doubled.
std::wstring QuoteArgument(const std::wstring& a) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : a) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}
}  // namespace

namespace native {

std::string HomeFolder() {
  std::string home = KnownFolder(FOLDERID_Profile);
  if (!home.empty()) return home;
  if (const wchar_t* p = _wgetenv(L"USERPROFILE"); p && *p && win::Narrow(p, home)) {
    for (char& c : home)
      if (c == '\\') c = '/';
    return home;
  }
  return ".";
}

std::string RunningProgramPath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::string();
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    if (buf.size() >= 32768) return std::string();
    buf.resize(buf.size() * 2);
  }
  std::string out;
  if (!win::Narrow(buf, out)) return std::string();
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool LaunchUrl(const std::string& command, const std::string& url) {
  std::wstring address;
  if (!win::Widen(url, address) || address.find(L'\0') != std::wstring::npos) return false;
  if (command.empty()) {
    // The shell's own "open" of the address: the browser the user chose, no command shell.
    static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    (void)com;
    HINSTANCE r = ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(r) > 32;
  }
  std::wstring program;
  if (!win::WidePath(command, program) || program.empty()) return false;
  std::wstring line = QuoteArgument(program) + L" " + QuoteArgument(address);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  g_urlChildren.push_back(pi.hProcess);
  return true;
}

void ReapUrlLaunches(bool wait) {
  for (size_t i = 0; i < g_urlChildren.size();) {
    if (WaitForSingleObject(g_urlChildren[i], wait ? INFINITE : 0) != WAIT_OBJECT_0) {
      ++i;
      continue;
    }
    CloseHandle(g_urlChildren[i]);
    g_urlChildren.erase(g_urlChildren.begin() + static_cast<long>(i));
  }
}

}  // namespace native

String DocumentsFolder() {
  const std::string documents = KnownFolder(FOLDERID_Documents);
  if (!documents.empty()) return FromUtf8(documents);
  return FromUtf8(native::HomeFolder() + "/Documents");
}

void SetEnvironmentDefault(const char* name, const char* value) {
  if (std::getenv(name) || GetEnvironmentVariableA(name, nullptr, 0) > 0) return;
  // Both the C runtime's copy and the process's own block, which libraries (SDL, OpenAL) read.
  _putenv_s(name, value);
  SetEnvironmentVariableA(name, value);
}

int ProcessId() { return static_cast<int>(GetCurrentProcessId()); }

bool MakeCurrentFolder(const String& folder) {
  std::wstring w;
  return win::WidePath(ToUtf8(folder), w) && !w.empty() && SetCurrentDirectoryW(w.c_str());
}

}  // namespace kv
