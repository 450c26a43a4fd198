// The file layer on POSIX systems.
#include "platform/NativeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/FileSystem.h"

namespace kv {

namespace fs = std::filesystem;

namespace native {

// Only a leading "/" counts as the root, so "/a" gives 1 and "a/b" or an empty path gives 0.
size_t RootLength(const std::string& p) { return !p.empty() && p[0] == '/' ? 1 : 0; }

bool Exists(const std::string& p) {
  struct stat st;
  // An empty path stands for the current folder. stat follows links, so a link whose target is
  // gone counts as missing.
  return ::stat(p.empty() ? "." : p.c_str(), &st) == 0;
}

// Names are appended in whatever order readdir gives them, "." and ".." included.
bool ListNames(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return true;
}

int64_t SizeOfNonFolder(const std::string& p) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool DeleteNonFolder(const std::string& p) {
  struct stat st;
  // lstat looks at the link itself, so a link to a folder passes this test and is unlinked,
  // leaving its target alone.
  if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool CreateFolder(const std::string& p, bool recurse) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) return true;
  if (recurse) fs::create_directories(p, ec);
  else fs::create_directory(p, ec);
  // The error of the creation is tested before is_directory reuses ec.
  return !ec && fs::is_directory(p, ec);
}

bool DeleteFolder(const std::string& p, bool recurse) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is refused here and remove_all
  // never starts from one.
  if (!fs::is_directory(fs::symlink_status(p, ec))) return false;
  if (recurse) fs::remove_all(p, ec);
  else fs::remove(p, ec);
  return !ec && !fs::exists(fs::symlink_status(p, ec));
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  for (size_t done = 0; done < n;) {
    const ssize_t w = ::write(fd, p + done, n - done);
    // A signal before any byte was taken is no failure. A short write only moves done on: if 4 of
    // 10 bytes go, the next call asks for 6 from p + 4.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

bool SyncDescriptor(int fd) { return ::fsync(fd) == 0; }
bool CloseDescriptor(int fd) { return ::close(fd) == 0; }

std::FILE* StreamOverDescriptor(int fd, const char* mode) {
  std::FILE* f = ::fdopen(fd, mode);
  // The descriptor is used up either way: the stream owns it, or it is closed here.
  if (!f) ::close(fd);
  return f;
}

bool SyncStream(std::FILE* f) {
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  // The flush must come first, since fsync sees only what has left the stdio buffer. fsync runs
  // even after a failed flush, and ok still carries that failure into the result.
  return ::fsync(::fileno(f)) == 0 && ok;
}

bool ReplaceWith(const std::string& temp, const std::string& target) {
  // rename swaps the name in one step, but only within one file system, so temp must lie on the
  // same one as target.
  return std::rename(temp.c_str(), target.c_str()) == 0;
}

void RemoveTemporary(const std::string& temp) { ::unlink(temp.c_str()); }

}  // namespace native

int CreateExclusiveFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(path.c_str()) != 0) return -1;
  }
  // O_EXCL makes the open fail if anything, even a link, has appeared at the name since the
  // unlink. The caller owns the descriptor returned.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool StampFile(const std::string& native, TFileStamp& out) {
  struct stat st;
  // out is written only after this test, so a failure leaves it as it was.
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.dev = static_cast<uint64_t>(st.st_dev);
  out.ino = static_cast<uint64_t>(st.st_ino);
  out.size = static_cast<int64_t>(st.st_size);
  out.mtime = st.st_mtim;
  out.ctime = st.st_ctim;
  return true;
}

}  // namespace kv
