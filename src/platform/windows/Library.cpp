#include <windows.h>

#include "core/Files.h"
#include "platform/NativeLibrary.h"
#include "platform/System.h"
#include "platform/windows/WideText.h"

namespace kv::native {

void* LoadLibraryAt(const std::string& path) {
  std::wstring w;
  // Only a full path ("C:\..." or "\\server\..."): a bare name would be searched for.
  if (!win::WidePath(path, w) || w.size() < 3 || !((w[1] == L':' && w[2] == L'\\') || (w[0] == L'\\' && w[1] == L'\\')))
    return nullptr;
  // The libraries it needs in turn are looked for beside it first (the store shim's own).
  return reinterpret_cast<void*>(LoadLibraryExW(w.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

void* LoadOpenALLibrary() {
  const std::string beside = ToUtf8(ProgramFolder()) + "/OpenAL32.dll";
  if (NativeFileType(beside) == 1)
    if (void* lib = LoadLibraryAt(beside)) return lib;
  // An OpenAL installed for the whole system sits in the system folder.
  return reinterpret_cast<void*>(LoadLibraryExW(L"OpenAL32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void* LibrarySymbol(void* library, const char* name) {
  return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

void UnloadLibrary(void* library) {
  if (library) FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace kv::native
