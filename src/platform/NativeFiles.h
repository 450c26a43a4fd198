// What the file layer asks of the operating system, one implementation per system
// (platform/posix, platform/windows). Paths are native paths as ResolvePath gives them: UTF-8
// with "/" ("" is the current folder). Nothing here knows about game paths or embedded assets.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kv::native {

// How many leading characters of the path name its root: 1 for "/" on POSIX; the drive ("C:/",
// "C:") or the share ("//server/share/") on Windows; 0 for a relative path.
size_t RootLength(const std::string& p);
// Whether anything is at the path.
bool Exists(const std::string& p);
// The names in a folder, "." and ".." included or not; a name the game's text cannot carry
// (not UTF-8 here, not valid UTF-16 on Windows) is left out. False when the folder cannot be read.
bool ListNames(const std::string& dir, std::vector<std::string>& names);
// Size in bytes of what is at the path unless it is a folder; -1 when missing or a folder.
int64_t SizeOfNonFolder(const std::string& p);
// Deletes a file or a link itself (never what it points to); a folder is refused.
bool DeleteNonFolder(const std::string& p);
bool CreateFolder(const std::string& p, bool recurse);  // true when it is a folder afterwards
// A folder (not a link to one): removed with everything in it when recurse, else only when
// empty. Links inside are removed, never followed.
bool DeleteFolder(const std::string& p, bool recurse);
// Renames; an existing target is never replaced.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Temporaries, written beside their target and moved over it in one step.
// Writes every byte to the descriptor of CreateExclusiveFile.
bool WriteAll(int fd, const uint8_t* p, size_t n);
// Flushes the descriptor's file to the disk (a full disk may show only here).
bool SyncDescriptor(int fd);
bool CloseDescriptor(int fd);
// A stdio stream over the descriptor (it owns it then); nullptr on failure, the descriptor closed.
std::FILE* StreamOverDescriptor(int fd, const char* mode);
// Flushes the stream's buffers and its file to the disk.
bool SyncStream(std::FILE* f);
// Moves temp over target in one step (a reader sees the old file or the new one, never neither
// nor a mixture), the move itself on the disk before it returns where the system offers that.
bool ReplaceWith(const std::string& temp, const std::string& target);
// Removes a temporary left by a failed write (nothing when it is gone).
void RemoveTemporary(const std::string& temp);

}  // namespace kv::native
