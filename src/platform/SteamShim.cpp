#include "platform/SteamShim.h"

#include <cstdlib>
#include <string>

#include "core/Files.h"
#include "platform/NativeLibrary.h"
#include "platform/System.h"

namespace kv {

namespace {
// The store layer's library, loaded at the first call and kept for the process's life (a reset
// that forgot the handle would load it again and never unload it).
bool g_tried = false;
void* g_handle = nullptr;

void* Shim() {
  if (!g_tried) {
    g_tried = true;
    if (std::getenv("SteamAppId")) {
      // A full path, so that only the program's own folder is ever looked at.
      std::string path = ToUtf8(ProgramFolder()) + "/" + kSteamShimFile;
      if (PlainFileType(FromUtf8(path)) == 1) g_handle = native::LoadLibraryAt(path);
    }
  }
  return g_handle;
}

template <typename F>
F Export(const char* name) {
  void* h = Shim();
  return h ? reinterpret_cast<F>(native::LibrarySymbol(h, name)) : nullptr;
}
}  // namespace

int OpenSteam(int appid) {
  auto f = Export<int (*)(int)>("OpenSteam");
  return f ? f(appid) : 0;
}

int GetSteamAchievement(const char* name) {
  auto f = Export<int (*)(const char*)>("GetSteamAchievement");
  return f && name ? f(name) : 0;
}

int SetSteamAchievement(const char* name) {
  auto f = Export<int (*)(const char*)>("SetSteamAchievement");
  return f && name ? f(name) : 0;
}

bool SteamShimLoaded() { return g_handle != nullptr; }

void ResetSteamShim() {
  native::UnloadLibrary(g_handle);
  g_handle = nullptr;
  g_tried = false;
}

}  // namespace kv
