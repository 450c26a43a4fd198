// The plain files of core/Files.h on Windows. Built into the core library, beneath every other
// layer: it uses core and the text conversion beside it alone.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/Files.h"
#include "platform/windows/WideText.h"

namespace kv {

namespace {
// A file on a disk: not a folder, a pipe, a console or another device ("CON", "NUL", "COM1"),
// which could block a read or never end.
bool IsRegularHandle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
}  // namespace

std::FILE* OpenRegularFileForReading(const std::string& path) {
  std::wstring w;
  if (!win::WidePath(path, w) || w.empty()) return nullptr;
  HANDLE h = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  if (!IsRegularHandle(h)) {
    CloseHandle(h);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, "rb");
  if (!f) _close(fd);
  return f;
}

std::FILE* OpenFileForWriting(const std::string& path, bool append) {
  std::wstring w;
  if (!win::WidePath(path, w) || w.empty()) return nullptr;
  return _wfopen(w.c_str(), append ? L"ab" : L"wb");
}

int NativeFileType(const std::string& path) {
  std::wstring w;
  if (!win::WidePath(path, w) || w.empty()) return 0;
  const DWORD attributes = GetFileAttributesW(w.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 2;
  HANDLE h = CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  // A link whose target is gone is missing, as on POSIX.
  if (h == INVALID_HANDLE_VALUE) return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? 0 : 1;
  const int type = IsRegularHandle(h) ? 1 : 3;
  CloseHandle(h);
  return type;
}

}  // namespace kv
