#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/Paths.h"
#include "platform/Assets.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The game path as UTF-8 with "/" and without the stream-kind prefixes.
std::string StripPrefixes(const String& path) {
  std::string p = NativePath(path);
  if (StartsWithNoCase(p, "utf8::")) p.erase(0, 6);
  else if (StartsWithNoCase(p, "incbin::")) p.erase(0, 8);
  return p;
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.empty() ? "." : p.c_str(), &st) == 0;
}

// Case folding for matching names: ASCII and the Latin-1 letters, as UTF-16 code units.
String Fold(const String& s) {
  String f = s;
  for (char16_t& c : f)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  return f;
}

// Whether a name read from a folder survives the game's conversion to text and back. Any other
// name turns into a different one (invalid bytes become U+FFFD) and must not be matched.
bool IsUtf8Name(const std::string& n) { return ToUtf8(FromUtf8(n)) == n; }

// The entry of dir whose name matches name without regard to case (the first in sorted order
// when several do); empty when none.
std::string FindNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  String want = Fold(FromUtf8(name));
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == ".." || !IsUtf8Name(n)) continue;
    if (Fold(FromUtf8(n)) == want && (best.empty() || n < best)) best = n;
  }
  ::closedir(d);
  return best;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

StreamPtr OpenGameFile(const String& path, FileMode mode) {
  if (mode == FileMode::Read) {
    std::string p = StripPrefixes(path);
    if (StreamPtr a = OpenAsset(FromUtf8(p))) return a;
  }
  return OpenPlainFile(FromUtf8(ResolvePath(path)), mode);
}

}  // namespace

std::string ResolvePath(const String& path) {
  std::string p = StripPrefixes(path);
  if (p.empty() || Exists(p)) return p;
  bool absolute = p[0] == '/';
  bool trailing = p.size() > 1 && p.back() == '/';
  std::vector<std::string> parts;
  for (size_t i = 0; i <= p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) parts.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  std::string cur = absolute ? "/" : "";
  bool searching = true;
  for (const std::string& part : parts) {
    std::string next = Join(cur, part);
    if (searching && part != "." && part != ".." && !Exists(next)) {
      std::string found = FindNoCase(cur, part);
      if (!found.empty()) next = Join(cur, found);
      else searching = false;  // nothing below a missing folder can exist
    }
    cur = next;
  }
  if (trailing && !cur.empty() && cur.back() != '/') cur += '/';
  return cur;
}

void InstallFileSystem() {
  SetFileOpener(OpenGameFile, [](const String& path) { return GetFileType(path); });
  SetEmbeddedAssetTest([](const String& name) { return AssetExists(FromUtf8(StripPrefixes(name))); });
}

int GetFileType(const String& path) {
  if (AssetExists(FromUtf8(StripPrefixes(path)))) return 1;
  return PlainFileType(FromUtf8(ResolvePath(path)));
}

int64_t GetFileSize(const String& path) {
  const uint8_t* data;
  size_t size;
  if (GetAsset(FromUtf8(StripPrefixes(path)), data, size)) return static_cast<int64_t>(size);
  struct stat st;
  if (::stat(ResolvePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CreateDir(const String& path, bool recurse) {
  std::string p = ResolvePath(path);
  if (p.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(p, ec)) return true;
  if (recurse) fs::create_directories(p, ec);
  else fs::create_directory(p, ec);
  return !ec && fs::is_directory(p, ec);
}

bool DeleteFile(const String& path) {
  std::string p = ResolvePath(path);
  struct stat st;
  if (p.empty() || ::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool DeleteDir(const String& path, bool recurse) {
  std::string p = ResolvePath(path);
  std::error_code ec;
  if (p.empty() || !fs::is_directory(fs::symlink_status(p, ec))) return false;
  if (recurse) fs::remove_all(p, ec);
  else fs::remove(p, ec);
  return !ec && !fs::exists(fs::symlink_status(p, ec));
}

bool RenameFile(const String& from, const String& to) {
  std::string a = ResolvePath(from), b = ResolvePath(to);
  if (a.empty() || b.empty() || !Exists(a)) return false;
  if (Exists(b)) return false;
  return std::rename(a.c_str(), b.c_str()) == 0;
}

int CreateExclusiveFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(path.c_str()) != 0) return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

namespace {
bool WriteAllTo(int fd, const uint8_t* p, size_t n) {
  for (size_t done = 0; done < n;) {
    const ssize_t w = ::write(fd, p + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Flushes and closes the temporary, then moves it over target; the temporary never stays.
bool FinishTemporary(int fd, bool ok, const std::string& temp, const std::string& target) {
  // A full disk may show only here: the file counts only once it is on the disk.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}
}  // namespace

bool WriteFileReplacing(const String& path, const void* data, size_t size) {
  std::string target = ResolvePath(path);
  if (target.empty() || PlainFileType(FromUtf8(target)) >= 2) return false;
  const std::string temp = target + ".new~";
  const int fd = CreateExclusiveFile(temp);
  if (fd < 0) return false;
  return FinishTemporary(fd, WriteAllTo(fd, static_cast<const uint8_t*>(data), size), temp, target);
}

bool CopyFile(const String& from, const String& to) {
  StreamPtr in = OpenFile(from, FileMode::Read);
  if (!in) return false;
  std::string target = ResolvePath(to);
  if (target.empty() || PlainFileType(FromUtf8(target)) >= 2) return false;
  std::string temp = target + ".copy~";
  const int fd = CreateExclusiveFile(temp);
  if (fd < 0) return false;
  uint8_t buf[65536];
  bool ok = true;
  for (;;) {
    size_t n = in->Read(buf, sizeof buf);
    if (n == 0) break;
    if (!(ok = WriteAllTo(fd, buf, n))) break;
  }
  ok = ok && in->Pos() >= in->Size();
  return FinishTemporary(fd, ok, temp, target);
}

std::vector<String> ListDir(const String& path) {
  std::vector<String> names;
  std::string p = ResolvePath(path);
  DIR* d = ::opendir(p.empty() ? "." : p.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != ".." && IsUtf8Name(n)) names.push_back(FromUtf8(n));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) {
    String fa = Fold(a), fb = Fold(b);
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

bool StampFile(const std::string& native, TFileStamp& out) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.dev = st.st_dev;
  out.ino = st.st_ino;
  out.size = st.st_size;
  out.mtime = st.st_mtim;
  out.ctime = st.st_ctim;
  return true;
}

}  // namespace kv
