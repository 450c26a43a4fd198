#include "core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace kv {

namespace {
FileOpener g_opener;
FileKind g_kind;
}  // namespace

void SetFileOpener(FileOpener opener, FileKind kind) {
  g_opener = std::move(opener);
  g_kind = std::move(kind);
}

std::string NativePath(const String& path) {
  std::string p = ToUtf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::FILE* OpenRegularFileForReading(const std::string& path) {
#ifdef _WIN32
  // Windows has no FIFOs in the file system: a plain open, kept only for a regular file.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  struct _stat64 st;
  if (::_fstat64(::_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(f);
    return nullptr;
  }
  return f;
#else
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
#endif
}

StreamPtr OpenPlainFile(const String& path, FileMode mode) {
  std::string p = NativePath(path);
  std::FILE* f = nullptr;
  if (mode == FileMode::Read) {
    f = OpenRegularFileForReading(p);
  } else {
    // Writing into a FIFO or a device is no save either.
    if (PlainFileType(path) == 3) return nullptr;
    f = std::fopen(p.c_str(), mode == FileMode::Write ? "wb" : "ab");
  }
  if (!f) return nullptr;
  return std::make_shared<TFileStream>(f);
}

int PlainFileType(const String& path) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  if (S_ISREG(st.st_mode)) return 1;
  return 3;
}

StreamPtr OpenFile(const String& path, FileMode mode) {
  if (g_opener) return g_opener(path, mode);
  return OpenPlainFile(path, mode);
}

int FileType(const String& path) {
  if (g_kind) return g_kind(path);
  return PlainFileType(path);
}

}  // namespace kv
