// The plain files of core/Files.h on POSIX systems. Built into the core library, beneath every
// other layer: it uses core alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Files.h"

namespace kv {

std::FILE* OpenRegularFileForReading(const std::string& path) {
  // Opened without waiting (a FIFO's open would block until a writer comes), then kept only
  // when it is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

std::FILE* OpenFileForWriting(const std::string& path, bool append) {
  return std::fopen(path.c_str(), append ? "ab" : "wb");
}

int NativeFileType(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  if (S_ISREG(st.st_mode)) return 1;
  return 3;
}

}  // namespace kv
