#include "core/Files.h"

#include <sys/stat.h>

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

StreamPtr OpenPlainFile(const String& path, FileMode mode) {
  std::string p = NativePath(path);
  if (mode == FileMode::Read && PlainFileType(path) != 1) return nullptr;
  const char* m = mode == FileMode::Read ? "rb" : mode == FileMode::Write ? "wb" : "ab";
  std::FILE* f = std::fopen(p.c_str(), m);
  if (!f) return nullptr;
  return std::make_shared<TFileStream>(f);
}

int PlainFileType(const String& path) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  return 1;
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
