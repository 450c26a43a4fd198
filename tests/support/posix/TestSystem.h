// What a test asks of its own process on POSIX systems: its environment, and rlimits.
#pragma once
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

// Sets an environment variable unless it is set already.
inline void SetEnvironmentDefault(const char* name, const char* value) { setenv(name, value, 0); }

// Sets an environment variable, or removes it (nullptr).
inline void SetEnvironment(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

// Points the home folder (and with it the documents folder and the XDG settings) at a folder of
// the test's for as long as it lives.
class HomeFolderFor {
 public:
  explicit HomeFolderFor(const std::string& folder) {
    if (const char* h = std::getenv("HOME")) home_ = h;
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) {
      config_ = x;
      hadConfig_ = true;
    }
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  ~HomeFolderFor() {
    setenv("HOME", home_.c_str(), 1);
    SetEnvironment("XDG_CONFIG_HOME", hadConfig_ ? config_.c_str() : nullptr);
  }
  HomeFolderFor(const HomeFolderFor&) = delete;
  HomeFolderFor& operator=(const HomeFolderFor&) = delete;
  // Whether the system let it: here always.
  bool Redirected() const { return true; }

 private:
  std::string home_, config_;
  bool hadConfig_ = false;
};

// A symbolic link at link to target; false where the system makes none.
inline bool MakeSymlink(const std::string& target, const std::string& link) {
  std::error_code ec;
  std::filesystem::create_symlink(target, link, ec);
  return !ec;
}

// A FIFO at path, which an open for reading would wait on for a writer; false where the system
// has none (then kHasFifos is false).
inline constexpr bool kHasFifos = true;
inline bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }

// A function of a library this process loaded already, found in that very library; nullptr when
// it is not loaded.
inline void* LoadedLibrarySymbol(const std::string& path, const char* name) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return nullptr;
  void* f = dlsym(h, name);
  dlclose(h);  // the load of the program under test keeps it
  return f;
}

// The resident set of this process in bytes; -1 when unknown.
inline int64_t ResidentBytes() {
  long size = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int got = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return got == 2 ? int64_t(resident) * sysconf(_SC_PAGESIZE) : -1;
}

// Whether freed large blocks stay in the heap until it is trimmed (glibc's allocator as
// TuneMemoryForPictures sets it up); elsewhere they go back to the system at once.
#if defined(__linux__) && defined(__GLIBC__)
inline constexpr bool kHeapKeepsFreedBlocks = true;
#else
inline constexpr bool kHeapKeepsFreedBlocks = false;
#endif

// Lets this process's address space grow by at most mb megabytes more: an allocation beyond it
// fails. Not under AddressSanitizer, whose shadow memory needs the address space.
inline void CapAddressSpace(long mb) {
#if !defined(__SANITIZE_ADDRESS__)
  long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  const rlim_t cap = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (static_cast<rlim_t>(mb) << 20);
  rlimit lim{cap, cap};
  setrlimit(RLIMIT_AS, &lim);
#endif
}

// A path as the system's calls take it whole (here every absolute path is one).
inline std::string FullPath(const std::string& path) { return path; }

// What the name of a program file ends with.
inline constexpr const char* kProgramSuffix = "";

// Names that differ only in case name different files.
inline constexpr bool kCaseSensitiveNames = true;

// A name in folder that the file system holds but that is no text: bytes that are not UTF-8.
inline std::filesystem::path NameThatIsNotText(const std::string& folder) {
  return std::filesystem::path(folder) / "caf\xff.sav";
}

// OpenAL's library is installed for the tests (scripts/setup.sh), and its null device opens.
inline constexpr bool kOpenALInTests = true;

// A program that writes the number of its arguments and then its first argument, a line each,
// to folder/args.txt; its path.
inline std::string MakeArgumentRecorder(const std::string& folder) {
  const std::string program = folder + "/record-arguments";
  if (std::FILE* f = std::fopen(program.c_str(), "w")) {
    std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$#\" \"$1\" > '%s/args.txt'\n", folder.c_str());
    std::fclose(f);
  }
  chmod(program.c_str(), 0700);
  return program;
}

// The build machine's tools (python3) can be started through the shell.
inline constexpr bool kShellTools = true;

// Requests to end the program arrive as signals (SIGTERM, SIGINT, SIGHUP) a test can raise.
inline constexpr bool kCloseRequestsBySignal = true;
// Gives those signals back their default actions.
inline void RestoreCloseSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
}

// Files of a process can be held to a size (FileSizeLimit below).
inline constexpr bool kHasFileSizeLimit = true;

// A full disk for as long as it lives: files of this process cannot grow past bytes (a write
// beyond fails with EFBIG, its signal ignored). Lift() or the end of the scope restores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldsignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldsignal_);
  }

 private:
  rlimit old_{};
  void (*oldsignal_)(int) = SIG_DFL;
  bool lifted_ = false;
};

}  // namespace kv::test
