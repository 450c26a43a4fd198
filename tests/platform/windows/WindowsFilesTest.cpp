// The Windows side of the file layer: UTF-16 names, the one-step replace beside the backup, and
// temporaries that never go through a reparse point.
#include <gtest/gtest.h>

#include <windows.h>
// The game's own file calls share these names with the API's macros.
#undef CopyFile
#undef DeleteFile

#include <cstdio>
#include <string>
#include <vector>

#include "core/Files.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "platform/windows/WideText.h"

namespace kv {
namespace {

// Our own scratch folder under the system's temporary one, made afresh for each test.
std::string Scratch(const char* name) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  std::string base;
  EXPECT_TRUE(n > 0 && win::Narrow(std::wstring(temp, n), base));
  for (char& c : base)
    if (c == '\\') c = '/';
  const std::string dir = base + "kv_windows_" + std::to_string(ProcessId()) + "_" + name;
  DeleteDir(FromUtf8(dir), true);
  EXPECT_TRUE(CreateDir(FromUtf8(dir), true));
  return dir;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring w;
  EXPECT_TRUE(win::WidePath(utf8, w)) << utf8;
  return w;
}

// Reads a file through the wide API alone, so a name the layer had narrowed to the ANSI code
// page would not be found.
std::string ReadWide(const std::string& path) {
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return out;
}

bool Write(const std::string& path, const std::string& bytes) {
  return WriteFileReplacing(FromUtf8(path), bytes.data(), bytes.size());
}

TEST(WindowsText, NamesConvertStrictlyOrNotAtAll) {
  struct Case {
    std::string utf8;
    std::wstring wide;  // empty: does not convert
  };
  const Case cases[] = {
      {"Kickvale 5", L"Kickvale 5"},
      {"Jos\xC3\xA9 M\xC3\xBCller", L"Jos\u00E9 M\u00FCller"},
      {"\xF0\x9F\x8F\x86 Cup", L"\U0001F3C6 Cup"},  // beyond 16 bits: a surrogate pair
      {"bad\xFF", L""},                              // not UTF-8 at all
      {"cut\xC3", L""},                              // a sequence cut short
      {"over\xC0\xAF", L""},                         // an overlong "/"
      {"half\xED\xA0\x80", L""},                     // a surrogate written as UTF-8
  };
  for (const Case& c : cases) {
    std::wstring w;
    const bool ok = win::Widen(c.utf8, w);
    EXPECT_EQ(ok, !c.wide.empty()) << c.utf8;
    EXPECT_EQ(w, c.wide) << c.utf8;
    if (!ok) continue;
    std::string back;
    EXPECT_TRUE(win::Narrow(w, back));
    EXPECT_EQ(back, c.utf8);
  }
  std::string narrow;
  EXPECT_FALSE(win::Narrow(std::wstring(L"lone\xD800"), narrow)) << "a lone surrogate has no UTF-8";
  std::wstring path;
  EXPECT_TRUE(win::WidePath("C:/Games/Kickvale 5/Save\\a.sav", path));
  EXPECT_EQ(path, L"C:\\Games\\Kickvale 5\\Save\\a.sav");
  EXPECT_FALSE(win::WidePath(std::string("a.sav\0.exe", 10), path)) << "a NUL would name another file";
}

TEST(WindowsFiles, NamesBeyondTheCodePageAreWrittenListedAndReadAsSpelled) {
  const std::string dir = Scratch("names");
  const std::string name = "Jos\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8F\x86.sav";
  ASSERT_TRUE(Write(dir + "/" + name, "career"));
  EXPECT_EQ(ReadWide(dir + "/" + name), "career");
  EXPECT_EQ(GetFileType(FromUtf8(dir + "/" + name)), 1);
  EXPECT_EQ(GetFileSize(FromUtf8(dir + "/" + name)), 6);
  // Found again without regard to case, the accented capital included.
  StreamPtr again = OpenFile(FromUtf8(dir + "/JOS\xC3\x89 \xE2\x9C\x93 \xF0\x9F\x8F\x86.SAV"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ReadByte(), 'c');
  again.reset();

  // A name no UTF-8 can carry is left out of the listing, as on Linux a name that is not UTF-8
  // (where the file system can hold such a name at all: NTFS can, wine's host folders cannot).
  HANDLE odd = CreateFileW((Wide(dir) + L"\\odd\xD800.sav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (odd != INVALID_HANDLE_VALUE) CloseHandle(odd);
  EXPECT_EQ(ListDir(FromUtf8(dir)), std::vector<String>{FromUtf8(name)});

  const std::string moved = dir + "/K\xC3\xB6ln.sav";
  EXPECT_TRUE(RenameFile(FromUtf8(dir + "/" + name), FromUtf8(moved)));
  EXPECT_EQ(ReadWide(moved), "career");
  EXPECT_TRUE(CreateDir(FromUtf8(dir + "/M\xC3\xA1s/Replays"), true));
  EXPECT_EQ(GetFileType(FromUtf8(dir + "/M\xC3\xA1s/Replays")), 2);
  EXPECT_TRUE(DeleteDir(FromUtf8(dir), true));
  EXPECT_EQ(GetFileType(FromUtf8(dir)), 0);
}

TEST(WindowsFiles, DevicesAreNeverOpenedAsFiles) {
  for (const char* device : {"NUL", "CON", "COM1"}) {
    EXPECT_EQ(OpenFile(FromUtf8(device)), nullptr) << device;
    EXPECT_NE(PlainFileType(FromUtf8(device)), 1) << device;
  }
}

TEST(WindowsFiles, TheBackupIsTheOldSaveAndTheReplaceTakesOneStep) {
  const std::string dir = Scratch("replace");
  const std::string save = dir + "/Career.sav", backup = dir + "/Career.bak";
  ASSERT_TRUE(Write(save, "first"));
  ASSERT_TRUE(Write(backup, "stale backup"));

  // What the career's save does: the save copied over its backup, then the save replaced.
  ASSERT_TRUE(CopyFile(FromUtf8(save), FromUtf8(backup)));
  ASSERT_TRUE(Write(save, "second"));
  EXPECT_EQ(ReadWide(save), "second");
  EXPECT_EQ(ReadWide(backup), "first");

  ASSERT_TRUE(WriteZipEntry(FromUtf8(save), u"entry", "third", 5, "secret"));
  StreamPtr entry = OpenZipEntry(FromUtf8(save), u"entry", "secret");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ReadByte(), 't');
  entry.reset();

  // A read-only backup and save are replaced as on Linux, and no temporary is left beside them.
  SetFileAttributesW(Wide(backup).c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(Wide(save).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(CopyFile(FromUtf8(save), FromUtf8(backup)));
  EXPECT_TRUE(Write(save, "fifth"));
  EXPECT_EQ(ReadWide(save), "fifth");
  EXPECT_EQ(ListDir(FromUtf8(dir)), (std::vector<String>{u"Career.bak", u"Career.sav"}));

  // A stamp names the file: the replaced one is another.
  TFileStamp before, after, again;
  ASSERT_TRUE(StampFile(backup, before));
  ASSERT_TRUE(StampFile(backup, again));
  EXPECT_TRUE(before == again);
  ASSERT_TRUE(Write(backup, "fourth"));
  ASSERT_TRUE(StampFile(backup, after));
  EXPECT_FALSE(before == after);
  EXPECT_FALSE(StampFile(dir, after)) << "a folder has no stamp";
  DeleteDir(FromUtf8(dir), true);
}

TEST(WindowsFiles, TemporariesNeverGoThroughAReparsePoint) {
  const std::string dir = Scratch("reparse");
  const std::string victim = dir + "/victim.txt", save = dir + "/Career.sav";
  ASSERT_TRUE(Write(victim, "untouched"));
  // A link planted at the temporary's name.
  if (!CreateSymbolicLinkW(Wide(save + ".new~").c_str(), Wide(victim).c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    DeleteDir(FromUtf8(dir), true);
    GTEST_SKIP() << "this system makes no symbolic links here (error " << GetLastError() << ")";
  }
  ASSERT_TRUE(Write(save, "career"));
  EXPECT_EQ(ReadWide(save), "career");
  EXPECT_EQ(ReadWide(victim), "untouched");

  // A folder at the name is refused, never written into.
  ASSERT_TRUE(CreateDir(FromUtf8(save + ".copy~")));
  EXPECT_FALSE(CopyFile(FromUtf8(victim), FromUtf8(save)));
  EXPECT_EQ(ReadWide(save), "career");
  DeleteDir(FromUtf8(dir), true);
}

TEST(WindowsSystem, FoldersComeFromTheSystemWithForwardSlashes) {
  const String documents = DocumentsFolder();
  ASSERT_FALSE(documents.empty());
  EXPECT_EQ(ToUtf8(documents).find('\\'), std::string::npos);
  EXPECT_NE(documents.back(), u'/');
  const String program = ProgramFolder();
  wchar_t self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::string selfpath;
  ASSERT_TRUE(win::Narrow(self, selfpath));
  for (char& c : selfpath)
    if (c == '\\') c = '/';
  EXPECT_EQ(selfpath.rfind(ToUtf8(program) + "/", 0), 0u) << selfpath;
}

}  // namespace
}  // namespace kv
