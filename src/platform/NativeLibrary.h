// Libraries loaded at run time (the OpenAL library, the store shim), one implementation per
// system (platform/posix, platform/windows).
#pragma once
#include <string>

namespace kv::native {

// Loads the library at this full path (UTF-8, "/") and nothing else: no search path is looked
// at for it. nullptr when it cannot be loaded.
void* LoadLibraryAt(const std::string& path);
// The OpenAL library of the system: "libopenal.so.1" on the library path on POSIX; on Windows
// "OpenAL32.dll" beside the program, else the system's own folder (never the current folder).
void* LoadOpenALLibrary();
void* LibrarySymbol(void* library, const char* name);
void UnloadLibrary(void* library);

}  // namespace kv::native
