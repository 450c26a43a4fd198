// What the fuzz programs share: a scratch folder of their own, and a file served from the
// fuzzer's bytes in memory so that the readers that take a path never touch the disk for it.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Files.h"
#include "core/Paths.h"
#include "core/String.h"
#include "platform/FileSystem.h"

namespace kv::fuzz {

// A folder of this process only (the fuzzers run side by side), made once; ends in "/".
inline const std::string& Sandbox() {
  static const std::string dir = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const char* base = std::getenv("KV_FUZZ_SCRATCH");
    std::filesystem::path p = std::filesystem::path(base ? base : "/tmp") /
                              ("kv-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string() + "/";
  }();
  return dir;
}

// The sandbox as datapath, its "user/" folder as saveloc.
inline void UseSandboxPaths() {
  datapath = FromUtf8(Sandbox());
  saveloc = FromUtf8(Sandbox() + "user/");
}

struct ServedFile {
  std::string path;  // native form
  std::vector<uint8_t> bytes;
};

inline ServedFile& Served() {
  static ServedFile f;
  return f;
}

// From now on the game path `path` opens as a memory stream over the bytes; every other path
// goes to the game's own file layer.
inline void ServeFile(const String& path, const uint8_t* data, size_t size) {
  static bool installed = false;
  Served().path = NativePath(path);
  Served().bytes.assign(data, data + size);
  if (installed) return;
  installed = true;
  InstallFileSystem();
  SetFileOpener(
      [](const String& p, FileMode mode) -> StreamPtr {
        if (mode == FileMode::Read && NativePath(p) == Served().path)
          return std::make_shared<TMemoryStream>(Served().bytes);
        return OpenPlainFile(FromUtf8(ResolvePath(p)), mode);
      },
      [](const String& p) { return NativePath(p) == Served().path ? 1 : GetFileType(p); });
}

// Writes the bytes to a file of the sandbox, for readers that need a real file; returns its path.
inline std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = Sandbox() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace kv::fuzz
