// What a test asks of its own process on Windows: its environment, a job object's memory limit,
// links and loaded libraries (tests/support/windows/TestSystem.cpp, so that <windows.h> and its
// macros stay out of the tests).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace kv::test {

// Sets an environment variable unless it is set already.
void SetEnvironmentDefault(const char* name, const char* value);

// Sets an environment variable, or removes it (nullptr).
void SetEnvironment(const char* name, const char* value);

// Windows names the home and documents folders from the account's own settings (known folders),
// not from the environment: they cannot be pointed elsewhere for a test without changing them for
// the account, so this changes nothing and the tests that need it are skipped.
class HomeFolderFor {
 public:
  explicit HomeFolderFor(const std::string&) {}
  bool Redirected() const { return false; }
};

// A symbolic link at link to target (a file's or a folder's, as target is); false where the
// system makes none for this account.
bool MakeSymlink(const std::string& target, const std::string& link);

// Windows has no FIFOs in its file system (its pipes are devices, refused by the tests of
// devices in tests/platform/windows).
inline constexpr bool kHasFifos = false;
inline bool MakeFifo(const std::string&) { return false; }

// A function of a library this process loaded already, found in that very library; nullptr when
// it is not loaded.
void* LoadedLibrarySymbol(const std::string& path, const char* name);

// The working set of this process in bytes; -1 when unknown.
int64_t ResidentBytes();

// The Windows heap maps large blocks on their own and gives them back when they are freed.
inline constexpr bool kHeapKeepsFreedBlocks = false;

// A path as the system's calls take it whole: with its drive ("/work/x" is "Z:/work/x" under
// wine), in UTF-8 with "/".
std::string FullPath(const std::string& path);

// What the name of a program file ends with.
inline constexpr const char* kProgramSuffix = ".exe";

// Names that differ only in case name the same file.
inline constexpr bool kCaseSensitiveNames = false;

// A name in folder that the file system holds but that is no text: UTF-16 with a lone surrogate.
std::filesystem::path NameThatIsNotText(const std::string& folder);

// Whether the library prefix of this build has an OpenAL32.dll (tests/windows.cmake): the tests
// find the prefix's DLLs, and OpenAL opens its null device.
inline constexpr bool kOpenALInTests = KV_TEST_OPENAL;

// A program that writes the number of its arguments and then its first argument, a line each,
// to folder/args.txt (UTF-8): a copy of tests/support/windows/RecordArguments.c's; its path.
std::string MakeArgumentRecorder(const std::string& folder);

// The tests' oracles are build machine tools (python3) started through a POSIX shell: none here.
inline constexpr bool kShellTools = false;

// Requests to end the program arrive as console control events, sent only to a console's
// processes: a test has no console to send them through.
inline constexpr bool kCloseRequestsBySignal = false;
inline void RestoreCloseSignals() {}

// Lets this process's committed memory grow by at most mb megabytes more: an allocation beyond
// it fails. The process joins a job of its own that carries the limit.
void CapAddressSpace(long mb);

// Windows has no limit on the size of a process's files: the tests of a full disk check
// kHasFileSizeLimit and leave that part out, and this only keeps their code whole.
inline constexpr bool kHasFileSizeLimit = false;
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t) {}
  void Lift() {}
};

}  // namespace kv::test
