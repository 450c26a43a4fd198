// Game paths, folders and files, the documents folder and the embedded assets.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "core/Files.h"
#include "core/Paths.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace kv {
namespace {

using test::ReadBytes;
using test::StreamText;
using test::WriteBytes;
std::string ScratchDir() { return test::ScratchDir("platform"); }

namespace fs = std::filesystem;

const std::string& payload7000() {
  static const std::string s(7000, 'n');
  return s;
}




class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFileSystem();
    dir = ScratchDir();
  }
  void TearDown() override { SetFileOpener(nullptr, nullptr); }
  String P(const std::string& rel) { return FromUtf8(dir + "/" + rel); }
  std::string dir;
};

TEST_F(FileSystemTest, BackslashPathsOpenTheFileBeneath) {
  std::string media = std::string(KV_TEST_DATA) + "/platform/media/";
  StreamPtr s = OpenFile(FromUtf8(media) + S("GameMedia\\Images\\x.png"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ReadByte(), 0x89);
  EXPECT_EQ(FileType(FromUtf8(media) + S("GameMedia\\Images")), 2);
}

// The name a path resolves to: spelled as on the disk where case tells names apart; where it does
// not, the system finds the file by any spelling, so only the case may differ.
std::string Spelling(const std::string& path) {
  if (test::kCaseSensitiveNames) return path;
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

TEST_F(FileSystemTest, AMissingSpellingFindsTheNameWithoutRegardToCase) {
  WriteBytes(dir + "/GameMedia/Images/Interface/Keys.png", "keys");
  EXPECT_EQ(Spelling(ResolvePath(P("gamemedia/IMAGES\\interface/keys.PNG"))),
            Spelling(dir + "/GameMedia/Images/Interface/Keys.png"));
  StreamPtr s = OpenFile(P("GAMEMEDIA\\images\\Interface\\KEYS.png"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(StreamText(s), "keys");
  EXPECT_EQ(FileType(P("gamemedia/images")), 2);
  EXPECT_EQ(GetFileSize(P("gamemedia/images/interface/keys.png")), 4);
  // A missing name stays as written, so a new file gets the name the game gave it, inside the
  // folder that exists.
  EXPECT_EQ(Spelling(ResolvePath(P("gamemedia/New.txt"))), Spelling(dir + "/GameMedia/New.txt"));
  EXPECT_EQ(ResolvePath(P("nothing/Here/x.txt")), dir + "/nothing/Here/x.txt");
  EXPECT_EQ(OpenFile(P("gamemedia/missing.png")), nullptr);
  EXPECT_EQ(FileType(P("gamemedia/missing.png")), 0);
  EXPECT_EQ(GetFileSize(P("gamemedia")), -1);
  // The exact spelling wins when both exist (where both can).
  if (!test::kCaseSensitiveNames) return;
  WriteBytes(dir + "/Case/a.txt", "lower");
  WriteBytes(dir + "/Case/A.txt", "upper");
  EXPECT_EQ(StreamText(OpenFile(P("Case/A.txt"))), "upper");
  EXPECT_EQ(StreamText(OpenFile(P("Case/a.txt"))), "lower");
}

TEST_F(FileSystemTest, WritingThroughAMisspelledFolderLandsInTheRealOne) {
  fs::create_directories(dir + "/Settings");
  StreamPtr s = OpenFile(P("settings\\Options.ini"), FileMode::Write);
  ASSERT_NE(s, nullptr);
  s->WriteLine(S("screen=3"));
  s->Close();
  EXPECT_TRUE(fs::exists(dir + "/Settings/Options.ini"));
}

TEST_F(FileSystemTest, FolderAndFileOperations) {
  EXPECT_FALSE(CreateDir(P("a/b/c")));
  EXPECT_TRUE(CreateDir(P("a/b/c"), true));
  EXPECT_TRUE(CreateDir(P("a/b/c"))) << "an existing folder is no error";
  EXPECT_EQ(FileType(P("a\\b\\c")), 2);

  WriteBytes(dir + "/a/save.sav", "career");
  EXPECT_TRUE(CopyFile(P("a/save.sav"), P("a/save.bak")));
  EXPECT_EQ(StreamText(OpenFile(P("a/save.bak"))), "career");
  WriteBytes(dir + "/a/save.sav", "newer");
  EXPECT_TRUE(CopyFile(P("a/save.sav"), P("a/save.bak"))) << "copy replaces the target";
  EXPECT_EQ(StreamText(OpenFile(P("a/save.bak"))), "newer");
  EXPECT_FALSE(CopyFile(P("a/none.sav"), P("a/save.bak")));
  EXPECT_EQ(StreamText(OpenFile(P("a/save.bak"))), "newer") << "a failed copy leaves the target";
  EXPECT_FALSE(CopyFile(P("a/save.sav"), P("a/b"))) << "a folder is not replaced by a file";

  EXPECT_FALSE(RenameFile(P("a/save.sav"), P("a/save.bak"))) << "an existing target is kept";
  EXPECT_TRUE(RenameFile(P("a/save.sav"), P("a/other.sav")));
  EXPECT_EQ(FileType(P("a/save.sav")), 0);
  EXPECT_FALSE(RenameFile(P("a/save.sav"), P("a/x.sav")));

  std::vector<String> names = ListDir(P("A"));
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], S("b"));
  EXPECT_EQ(names[1], S("other.sav"));
  EXPECT_EQ(names[2], S("save.bak"));
  EXPECT_TRUE(ListDir(P("missing")).empty());

  EXPECT_FALSE(DeleteFile(P("a/b"))) << "not a file";
  EXPECT_TRUE(DeleteFile(P("a/OTHER.sav")));
  EXPECT_FALSE(DeleteFile(P("a/other.sav")));
  EXPECT_FALSE(DeleteDir(P("a"))) << "not empty";
  EXPECT_TRUE(DeleteDir(P("a"), true));
  EXPECT_EQ(FileType(P("a")), 0);
}

TEST_F(FileSystemTest, EmbeddedAssetsOpenByNameAndSitBeforeTheirNameRecords) {
  UnregisterAllAssets();
  EXPECT_EQ(OpenFile(S("Inc/Credits.txt")), nullptr);
  RegisterEmbeddedAssets();
  StreamPtr s = OpenFile(S("Inc\\credits.TXT"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ReadLine(), S("Kickvale 5"));
  EXPECT_EQ(s->ReadLine(), S("Made by the Kickvale team"));
  EXPECT_TRUE(s->Eof());
  EXPECT_EQ(s->Write("x", 1), 0u) << "assets are read-only";
  EXPECT_EQ(FileType(S("incbin::Inc/Credits.txt")), 1);
  EXPECT_TRUE(IsEmbeddedAsset(S("Inc/Credits.txt"))) << "the path rule knows it";
  EXPECT_FALSE(IsEmbeddedAsset(S("Inc/Nothing.txt")));
  EXPECT_EQ(OpenFile(S("Inc/Credits.txt"), FileMode::Write), nullptr) << "no Inc/ folder on disk";

  // Byte for byte the fixture, then filler to a 4-byte boundary and the name record.
  std::ifstream f(std::string(KV_TEST_DATA) + "/platform/embed/Blob.bin", std::ios::binary);
  std::string want((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const uint8_t* data;
  size_t size;
  ASSERT_TRUE(GetAsset(S("Inc/Music/Blob.bin"), data, size));
  ASSERT_EQ(size, want.size());
  // Compiled in, they last as long as the program and may be read where they lie.
  const uint8_t* lasting = nullptr;
  size_t lastingsize = 0;
  EXPECT_TRUE(GetLastingGameBytes(S("incbin::Inc\\music\\Blob.bin"), lasting, lastingsize));
  EXPECT_EQ(lasting, data);
  EXPECT_EQ(lastingsize, size);
  static const uint8_t lent[] = {1, 2, 3};
  RegisterAsset(S("Inc/Lent.bin"), lent, sizeof lent);
  EXPECT_FALSE(GetLastingGameBytes(S("Inc/Lent.bin"), lasting, lastingsize)) << "registered by others";
  EXPECT_FALSE(GetLastingGameBytes(S("Inc/Nothing.bin"), lasting, lastingsize));
  EXPECT_EQ(std::memcmp(data, want.data(), size), 0);
  EXPECT_EQ(GetFileSize(S("Inc/Music/Blob.bin")), static_cast<int64_t>(size));
  const uint8_t* p = data + size;
  while (reinterpret_cast<uintptr_t>(p) % 4) EXPECT_EQ(*p++, 0x90);
  auto u32 = [](const uint8_t* q) { return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24; };
  EXPECT_LE(p - (data + size), 3);
  EXPECT_GE(u32(p), 0x400000u);
  EXPECT_LE(u32(p), 0xFFFFFFu);
  EXPECT_EQ(u32(p + 4), 0x7FFFFFFFu);
  std::string name = "Inc/Music/Blob.bin";
  ASSERT_EQ(u32(p + 8), name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    EXPECT_EQ(p[12 + 2 * i], static_cast<uint8_t>(name[i]));
    EXPECT_EQ(p[13 + 2 * i], 0);
  }
  UnregisterAllAssets();
}

TEST(DocumentsFolderTest, ReadsTheXdgSettingElseDocuments) {
  std::string home = (test::OutputDir() / "test-scratch/platform/docs-home").string();
  fs::remove_all(home);
  fs::create_directories(home + "/.config");
  test::HomeFolderFor homeFolder(home);
  if (!homeFolder.Redirected()) GTEST_SKIP() << "this system names the documents folder from its own settings";

  struct Case {
    const char* file;  // nullptr: no user-dirs.dirs
    std::string want;
  } cases[] = {
      {nullptr, home + "/Documents"},
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home + "/Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home + "/Documents"},  // switched off
      {"XDG_DOCUMENTS_DIR=\"relative\"\n", home + "/Documents"},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home + "/Documents"},
  };
  for (const Case& c : cases) {
    fs::remove(home + "/.config/user-dirs.dirs");
    if (c.file) WriteBytes(home + "/.config/user-dirs.dirs", c.file);
    EXPECT_EQ(ToUtf8(DocumentsFolder()), c.want) << (c.file ? c.file : "(none)");
  }
  // XDG_CONFIG_HOME moves the settings file.
  fs::create_directories(home + "/cfg");
  WriteBytes(home + "/cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  test::SetEnvironment("XDG_CONFIG_HOME", (home + "/cfg").c_str());
  EXPECT_EQ(ToUtf8(DocumentsFolder()), home + "/Docs");
}

// A copy (the save's backup) is written beside its target, created anew and moved into place
// only when all of it reached the disk: a link at its temporary name is not followed, and a
// disk that fills up at the final flush leaves the old backup as it was.
TEST_F(FileSystemTest, CopiesAndReplacedFilesNeverGoThroughLinksOrLandHalfWritten) {
  fs::create_directories(dir + "/out");
  WriteBytes(dir + "/out/victim", "keep me");
  WriteBytes(dir + "/Save.sav", std::string(7000, 's'));
  WriteBytes(dir + "/Save.bak", "the good backup");
  if (!test::MakeSymlink(dir + "/out/victim", dir + "/Save.bak.copy~") ||
      !test::MakeSymlink(dir + "/out/victim", dir + "/Options.ini.new~"))
    GTEST_SKIP() << "this system makes no symbolic links here";
  ASSERT_TRUE(CopyFile(P("Save.sav"), P("Copy.sav")));
  EXPECT_EQ(ReadBytes(dir + "/Copy.sav"), std::string(7000, 's'));

  const std::string text(5000, 'o');
  if (test::kHasFileSizeLimit) {
    // 6000 bytes fit: the last of the copy does not (with buffered writes, only at the close).
    test::FileSizeLimit limit(6000);
    EXPECT_FALSE(CopyFile(P("Save.sav"), P("Save.bak")));
    EXPECT_TRUE(WriteFileReplacing(P("Options.ini"), text.data(), text.size()));
    EXPECT_FALSE(WriteFileReplacing(P("Options.ini"), payload7000().data(), 7000));
    limit.Lift();
    EXPECT_EQ(ReadBytes(dir + "/Save.bak"), "the good backup");
  } else {
    // No full disk to be had here: the links at the temporaries' names are still not followed.
    EXPECT_TRUE(CopyFile(P("Save.sav"), P("Save.bak")));
    EXPECT_TRUE(WriteFileReplacing(P("Options.ini"), text.data(), text.size()));
  }
  EXPECT_EQ(ReadBytes(dir + "/Options.ini"), std::string(5000, 'o'));
  EXPECT_EQ(ReadBytes(dir + "/out/victim"), "keep me");
  for (const char* temp : {"/Save.bak.copy~", "/Options.ini.new~", "/Copy.sav.copy~"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + temp))) << temp;

  ASSERT_TRUE(CopyFile(P("Save.sav"), P("Save.bak")));
  EXPECT_EQ(ReadBytes(dir + "/Save.bak"), std::string(7000, 's'));
}

// Names that are not UTF-8 cannot be named again (they would turn into other names): listing
// leaves them out and no other name reaches them.
TEST_F(FileSystemTest, NamesThatAreNotUtf8AreLeftAlone) {
  const fs::path notText = test::NameThatIsNotText(dir);
  WriteBytes(notText, "valid bytes");
  if (!fs::exists(notText)) GTEST_SKIP() << "this file system holds no such name (wine's host folders)";
  WriteBytes(dir + "/caf\xc3\xa9.sav", "utf-8");
  std::vector<String> names = ListDir(FromUtf8(dir));
  EXPECT_EQ(std::count(names.begin(), names.end(), u"caf\u00e9.sav"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"caf\ufffd.sav"), 0);
  EXPECT_EQ(names.size(), 1u);
  EXPECT_FALSE(DeleteFile(P("caf\xef\xbf\xbd.sav")));
  EXPECT_FALSE(DeleteFile(FromUtf8(dir) + u"/CAF\ufffd.sav"));
  EXPECT_EQ(ReadBytes(notText), "valid bytes");
}

}  // namespace
}  // namespace kv
