// The file layer on Windows: UTF-16 paths from the game's UTF-8 ones; a name that does not
// convert names nothing.
#include "platform/NativeFiles.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/windows/WideText.h"

namespace kv {

namespace {

DWORD AttributesOf(const std::wstring& w) { return w.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(w.c_str()); }

bool IsFolder(const std::wstring& w) {
  const DWORD a = AttributesOf(w);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Deletes a file, or a link to a file itself; a read-only one too, as unlink would.
bool DeleteWide(const std::wstring& w, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(w.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (::DeleteFileW(w.c_str())) return true;
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(w.c_str(), attributes);
  return false;
}

// Calls each entry of a folder (not "." or "..") with its wide name and attributes; false when
// the folder cannot be read.
template <typename F>
bool ForEachEntry(const std::wstring& folder, F f) {
  std::wstring pattern = folder.empty() ? std::wstring(L".") : folder;
  if (pattern.back() != L'\\' && pattern.back() != L':') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = fd.cFileName;
    if (name != L"." && name != L"..") f(name, fd.dwFileAttributes);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return true;
}

// Removes a folder with everything in it. Links and junctions inside are removed themselves,
// never entered.
void RemoveTree(const std::wstring& folder) {
  ForEachEntry(folder, [&](const std::wstring& name, DWORD attributes) {
    const std::wstring child = folder + L'\\' + name;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryW(child.c_str());
      else DeleteWide(child, attributes);
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(child);
    } else {
      DeleteWide(child, attributes);
    }
  });
  RemoveDirectoryW(folder.c_str());
}

// A handle for reading the state of what is at the path, following links as stat does.
HANDLE OpenForState(const std::wstring& w) {
  return CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

timespec TimeOf(const LARGE_INTEGER& t) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(t.QuadPart / 10000000);
  ts.tv_nsec = static_cast<long>((t.QuadPart % 10000000) * 100);
  return ts;
}

}  // namespace

namespace native {

size_t RootLength(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0])))
    return p.size() >= 3 && p[2] == '/' ? 3 : 2;
  if (p.size() >= 2 && p[0] == '/' && p[1] == '/') {
    // "//server/share/": the share is the root.
    size_t server = p.find('/', 2);
    if (server == std::string::npos) return p.size();
    size_t share = p.find('/', server + 1);
    return share == std::string::npos ? p.size() : share + 1;
  }
  return !p.empty() && p[0] == '/' ? 1 : 0;
}

bool Exists(const std::string& p) {
  if (p.empty()) return true;  // the current folder
  std::wstring w;
  return win::WidePath(p, w) && AttributesOf(w) != INVALID_FILE_ATTRIBUTES;
}

bool ListNames(const std::string& dir, std::vector<std::string>& names) {
  std::wstring w;
  if (!win::WidePath(dir, w)) return false;
  return ForEachEntry(w, [&](const std::wstring& name, DWORD) {
    std::string n;
    if (win::Narrow(name, n)) names.push_back(std::move(n));
  });
}

int64_t SizeOfNonFolder(const std::string& p) {
  std::wstring w;
  if (!win::WidePath(p, w) || w.empty()) return -1;
  HANDLE h = OpenForState(w);
  if (h == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  if (!ok) return -1;
  return static_cast<int64_t>((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

bool DeleteNonFolder(const std::string& p) {
  std::wstring w;
  if (!win::WidePath(p, w)) return false;
  const DWORD a = AttributesOf(w);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return DeleteWide(w, a);
}

bool CreateFolder(const std::string& p, bool recurse) {
  std::wstring w;
  if (!win::WidePath(p, w) || w.empty()) return false;
  if (IsFolder(w)) return true;
  if (recurse) {
    // Each parent below the root, outermost first; those already there are fine.
    for (size_t i = RootLength(p); i < w.size(); ++i)
      if (w[i] == L'\\') CreateDirectoryW(w.substr(0, i).c_str(), nullptr);
  }
  CreateDirectoryW(w.c_str(), nullptr);
  return IsFolder(w);
}

bool DeleteFolder(const std::string& p, bool recurse) {
  std::wstring w;
  if (!win::WidePath(p, w) || w.empty()) return false;
  while (w.size() > 1 && w.back() == L'\\' && w[w.size() - 2] != L':') w.pop_back();
  const DWORD a = AttributesOf(w);
  // A junction or a link to a folder is not the folder: neither it nor its target goes.
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  if (recurse) RemoveTree(w);
  else RemoveDirectoryW(w.c_str());
  return AttributesOf(w) == INVALID_FILE_ATTRIBUTES;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  std::wstring a, b;
  if (!win::WidePath(from, a) || !win::WidePath(to, b) || a.empty() || b.empty()) return false;
  return MoveFileExW(a.c_str(), b.c_str(), 0) != 0;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  for (size_t done = 0; done < n;) {
    const unsigned ask = static_cast<unsigned>(std::min<size_t>(n - done, size_t(1) << 30));
    const int w = _write(fd, p + done, ask);
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

bool SyncDescriptor(int fd) { return _commit(fd) == 0; }
bool CloseDescriptor(int fd) { return _close(fd) == 0; }

std::FILE* StreamOverDescriptor(int fd, const char* mode) {
  std::FILE* f = _fdopen(fd, mode);
  if (!f) _close(fd);
  return f;
}

bool SyncStream(std::FILE* f) {
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  return _commit(_fileno(f)) == 0 && ok;
}

bool ReplaceWith(const std::string& temp, const std::string& target) {
  std::wstring t, g;
  if (!win::WidePath(temp, t) || !win::WidePath(target, g) || t.empty() || g.empty()) return false;
  // One step; write-through returns only once the move is on the disk. A reader that holds the
  // old file open without sharing its deletion (a virus scanner, an indexer) holds it briefly:
  // the move is tried again for a moment before it counts as failed.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(t.c_str(), g.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD e = GetLastError();
    if (attempt >= 20 || (e != ERROR_SHARING_VIOLATION && e != ERROR_ACCESS_DENIED && e != ERROR_LOCK_VIOLATION))
      return false;
    Sleep(10);
  }
}

void RemoveTemporary(const std::string& temp) {
  std::wstring w;
  if (win::WidePath(temp, w) && !w.empty()) ::DeleteFileW(w.c_str());
}

}  // namespace native

int CreateExclusiveFile(const std::string& path) {
  std::wstring w;
  if (!win::WidePath(path, w) || w.empty()) return -1;
  // A stale temporary, or a link planted at the name, is removed itself (never its target).
  const DWORD a = AttributesOf(w);
  if (a != INVALID_FILE_ATTRIBUTES) {
    if ((a & FILE_ATTRIBUTE_DIRECTORY) || !DeleteWide(w, a)) return -1;
  }
  // Created only when nothing is at the name (CREATE_NEW), and opened as the reparse point
  // itself should one appear there all the same: then it is no file of ours and is refused.
  HANDLE h = CreateFileW(w.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(h);
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(h);
  return fd;
}

bool StampFile(const std::string& native, TFileStamp& out) {
  std::wstring w;
  if (!win::WidePath(native, w) || w.empty()) return false;
  HANDLE h = CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  const bool ok = ::GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                  !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                  GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(h);
  if (!ok) return false;
  out.dev = info.dwVolumeSerialNumber;
  out.ino = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  out.size = static_cast<int64_t>((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  out.mtime = TimeOf(basic.LastWriteTime);
  out.ctime = TimeOf(basic.ChangeTime);
  return true;
}

}  // namespace kv
