// Opening files as streams. Game paths may use "\" and may name embedded assets ("Inc/...");
// the platform layer installs a resolver that knows about those. Without one, paths are plain
// files with "\" turned into "/".
#pragma once
#include <cstdio>
#include <functional>

#include "core/Stream.h"

namespace kv {

enum class FileMode { Read, Write, Append };

using FileOpener = std::function<StreamPtr(const String& path, FileMode mode)>;
using FileKind = std::function<int(const String& path)>;  // 0 missing, 1 file, 2 folder

// Replaces the resolver (pass nullptr to restore the plain one).
void SetFileOpener(FileOpener opener, FileKind kind);

// nullptr when the file cannot be opened.
StreamPtr OpenFile(const String& path, FileMode mode = FileMode::Read);
int FileType(const String& path);

// The plain resolver, for the platform layer to fall back on. Only a regular file opens for
// reading (never a FIFO, a device or a socket, which could block or never end).
StreamPtr OpenPlainFile(const String& path, FileMode mode);
// 0 missing, 1 regular file, 2 folder, 3 anything else (FIFO, device, socket).
int PlainFileType(const String& path);
// The system's side of the plain files, on native paths (UTF-8, "/"); each system's is built into
// this library from the platform layer's folder for it (platform/posix, platform/windows).
// fopen(path, "rb") of a regular file only, without blocking on anything else; nullptr else.
std::FILE* OpenRegularFileForReading(const std::string& path);
// fopen(path, "wb" or "ab"); nullptr when it cannot be opened.
std::FILE* OpenFileForWriting(const std::string& path, bool append);
// As PlainFileType.
int NativeFileType(const std::string& path);
std::string NativePath(const String& path);  // UTF-8 with "\" as "/"

}  // namespace kv
