#include "platform/FileSystem.h"

#include <algorithm>

#include "core/Paths.h"
#include "platform/Assets.h"
#include "platform/NativeFiles.h"

namespace kv {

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

bool Exists(const std::string& p) { return native::Exists(p); }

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
  std::vector<std::string> entries;
  if (!native::ListNames(dir, entries)) return std::string();
  String want = Fold(FromUtf8(name));
  std::string best;
  for (const std::string& n : entries) {
    if (n == "." || n == ".." || !IsUtf8Name(n)) continue;
    if (Fold(FromUtf8(n)) == want && (best.empty() || n < best)) best = n;
  }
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

bool GetLastingGameBytes(const String& path, const uint8_t*& data, size_t& size) {
  return GetLastingAsset(FromUtf8(StripPrefixes(path)), data, size);
}

std::string ResolvePath(const String& path) {
  std::string p = StripPrefixes(path);
  if (p.empty() || Exists(p)) return p;
  // The root ("/", or a drive or share on Windows) is taken as it stands.
  const size_t root = native::RootLength(p);
  bool trailing = p.size() > 1 && p.back() == '/';
  std::vector<std::string> parts;
  for (size_t i = root; i <= p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) parts.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  std::string cur = p.substr(0, root);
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
  return native::SizeOfNonFolder(ResolvePath(path));
}

bool CreateDir(const String& path, bool recurse) {
  std::string p = ResolvePath(path);
  return !p.empty() && native::CreateFolder(p, recurse);
}

bool DeleteFile(const String& path) {
  std::string p = ResolvePath(path);
  return !p.empty() && native::DeleteNonFolder(p);
}

bool DeleteDir(const String& path, bool recurse) {
  std::string p = ResolvePath(path);
  return !p.empty() && native::DeleteFolder(p, recurse);
}

bool RenameFile(const String& from, const String& to) {
  std::string a = ResolvePath(from), b = ResolvePath(to);
  if (a.empty() || b.empty() || !Exists(a)) return false;
  if (Exists(b)) return false;
  return native::RenameNoReplace(a, b);
}

namespace {
// Flushes and closes the temporary, then moves it over target; the temporary never stays.
bool FinishTemporary(int fd, bool ok, const std::string& temp, const std::string& target) {
  // A full disk may show only here: the file counts only once it is on the disk.
  ok = native::SyncDescriptor(fd) && ok;
  ok = native::CloseDescriptor(fd) && ok;
  if (ok) ok = native::ReplaceWith(temp, target);
  if (!ok) native::RemoveTemporary(temp);
  return ok;
}
}  // namespace

bool WriteFileReplacing(const String& path, const void* data, size_t size) {
  std::string target = ResolvePath(path);
  if (target.empty() || PlainFileType(FromUtf8(target)) >= 2) return false;
  const std::string temp = target + ".new~";
  const int fd = CreateExclusiveFile(temp);
  if (fd < 0) return false;
  return FinishTemporary(fd, native::WriteAll(fd, static_cast<const uint8_t*>(data), size), temp, target);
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
    if (!(ok = native::WriteAll(fd, buf, n))) break;
  }
  ok = ok && in->Pos() >= in->Size();
  return FinishTemporary(fd, ok, temp, target);
}

std::vector<String> ListDir(const String& path) {
  std::vector<String> names;
  std::string p = ResolvePath(path);
  std::vector<std::string> entries;
  if (!native::ListNames(p, entries)) return names;
  for (const std::string& n : entries)
    if (n != "." && n != ".." && IsUtf8Name(n)) names.push_back(FromUtf8(n));
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) {
    String fa = Fold(a), fb = Fold(b);
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

}  // namespace kv
