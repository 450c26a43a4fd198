/*
 * Sends each open or type query to the installed hook, or to the plain functions when that hook is
 * empty; the two hooks are tested separately.
 */
#include "core/Files.h"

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
  // No multi-byte UTF-8 character contains a backslash byte, so going byte by byte leaves the
  // others whole.
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

StreamPtr OpenPlainFile(const String& path, FileMode mode) {
  std::string p = NativePath(path);
  std::FILE* f = nullptr;
  if (mode == FileMode::Read) {
    f = OpenRegularFileForReading(p);
  } else {
    // Writing into a FIFO or a device is no save either.
    if (PlainFileType(path) == 3) return nullptr;
    // A missing file (type 0) gets here too, so writing can create it.
    f = OpenFileForWriting(p, mode == FileMode::Append);
  }
  if (!f) return nullptr;
  return std::make_shared<TFileStream>(f);
}

int PlainFileType(const String& path) { return NativeFileType(NativePath(path)); }

StreamPtr OpenFile(const String& path, FileMode mode) {
  // A resolver that called OpenFile itself would come straight back here without end.
  if (g_opener) return g_opener(path, mode);
  return OpenPlainFile(path, mode);
}

int FileType(const String& path) {
  if (g_kind) return g_kind(path);
  return PlainFileType(path);
}

}  // namespace kv
