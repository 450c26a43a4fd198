#include <dlfcn.h>

#include "platform/NativeLibrary.h"

namespace kv::native {

void* LoadLibraryAt(const std::string& path) {
  // A name without "/" would make dlopen search the library path.
  if (path.find('/') == std::string::npos) return nullptr;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LoadOpenALLibrary() { return dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL); }

void* LibrarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void UnloadLibrary(void* library) {
  if (library) dlclose(library);
}

}  // namespace kv::native
