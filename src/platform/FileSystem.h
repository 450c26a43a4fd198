// Files and folders as the game names them. Game paths may use "\" and the media folders are
// spelled in mixed case, so a path whose exact spelling is missing finds the one entry that
// matches without regard to case. Embedded assets ("Inc/...") open like files.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/Files.h"

namespace kv {

// Installs this layer as the resolver of core/Files.h (OpenFile, FileType) and as the
// embedded-asset test of core/Paths.h. Safe to repeat.
void InstallFileSystem();

// The native path (UTF-8, "/") of a game path: "\" becomes "/", a leading "utf8::" or
// "incbin::" is dropped, and each part that does not exist as spelled is replaced by the
// entry of its folder that matches without regard to case. Parts that match nothing stay as
// they are (so a new file keeps its name).
std::string ResolvePath(const String& path);

// The bytes OpenFile reads for path when they are compiled into the program (a lasting asset,
// platform/Assets.h): they live as long as it does. False for anything else.
bool GetLastingGameBytes(const String& path, const uint8_t*& data, size_t& size);

// 0 missing, 1 file, 2 folder, 3 something else (FIFO, device). Embedded assets are files.
int GetFileType(const String& path);
// Size in bytes; -1 when the path is not a file.
int64_t GetFileSize(const String& path);

// Creates a folder; with recurse also its missing parents. An existing folder is success.
bool CreateDir(const String& path, bool recurse = false);
// Deletes a file (not a folder); false when it was not there or could not go.
bool DeleteFile(const String& path);
// Deletes a folder; with recurse also everything inside it, else only when empty.
bool DeleteDir(const String& path, bool recurse = false);
// Renames or moves a file or folder. An existing target is never replaced: false then.
bool RenameFile(const String& from, const String& to);
// Copies a file, replacing the target. The target is written beside itself (created anew, never
// through a link) and moved into place only when every write, the flush to the disk and the
// close succeeded, so a failed copy never leaves a half-written target behind.
bool CopyFile(const String& from, const String& to);
// Writes the bytes as the file path: into a new file beside it, moved over path only when every
// write, the flush to the disk and the close succeeded. False (path as it was) on failure.
bool WriteFileReplacing(const String& path, const void* data, size_t size);
// Creates path for writing (0666 less the umask) as a new file: whatever is at that name (a stale
// temporary, a link) is removed first, never followed or written through; a folder there is
// a failure. On Windows the descriptor is the C runtime's, over a file created only when nothing
// is at the name and never through a reparse point. -1 on failure.
int CreateExclusiveFile(const std::string& path);
// The names in a folder (no "." or ".."), sorted without regard to case; empty when the folder
// is missing. Names that are not valid UTF-8 cannot be named again by the game and are left out.
std::vector<String> ListDir(const String& path);

// Which file a native path names and its state: the device (the volume's serial number on
// Windows), the file's number on it (inode, or Windows' file index), size, and modification and
// change times. A file replaced (a mod, a file written anew) is another number; one changed in
// place has other times. What reads a file once and keeps what it made compares stamps to know
// the file is still the one it read.
struct TFileStamp {
  uint64_t dev = 0;
  uint64_t ino = 0;
  int64_t size = 0;
  timespec mtime{}, ctime{};
  bool operator==(const TFileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};
// False when the path is not a regular file.
bool StampFile(const std::string& native, TFileStamp& out);

}  // namespace kv
