// What a test asks of its own process on POSIX systems: its environment, and rlimits.
#pragma once
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

namespace kv::test {

// Sets an environment variable unless it is set already.
inline void SetEnvironmentDefault(const char* name, const char* value) { setenv(name, value, 0); }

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
