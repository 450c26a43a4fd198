// The settings file: the user folder rule and the numeric keys with their clamps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/Log.h"
#include "core/Paths.h"
#include "platform/System.h"
#include "ui/SaveFiles.h"
#include "ui/Settings.h"

#include "../TestSupport.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(SettingsTest, SaveLocRule) {
  const String docs = u"/home/p/Documents";
  struct Case {
    const char16_t* value;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"d:\\games", u"d:\\games/"},       // the case the user wrote is kept
      {u"D:\\Games\\", u"D:\\Games\\"},    // already ends in a separator
      {u"/srv/Kick", u"/srv/Kick/"},
      {u"  /srv/Kick/ \t", u"/srv/Kick/"},  // trimmed at both ends
      {u"ab", u"ab/"},                      // 3 characters stand
      {u"", u"/home/p/Documents/Kickvale 5/"},
      {u"x", u"/home/p/Documents/Kickvale 5/"},
      {u"0", u"/home/p/Documents/Kickvale 5/"},  // the launcher's default
      {u"/", u"/home/p/Documents/Kickvale 5/"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeSaveLoc(c.value, docs), c.expected) << ToUtf8(c.value);
  // A leading "~/" is the home folder, not a folder named "~" beside the game.
  const Case home[] = {
      {u"~/KV", u"/home/p/KV/"},  {u" ~/KV/ ", u"/home/p/KV/"}, {u"~", u"/home/p/"},
      {u"~\\KV", u"/home/p/KV/"}, {u"a~/KV", u"a~/KV/"},        {u"~other/x", u"~other/x/"},
  };
  for (const Case& c : home) EXPECT_EQ(MakeSaveLoc(c.value, docs, u"/home/p/"), c.expected) << ToUtf8(c.value);
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test::OutputDir() / "test-ui" / "settings" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    datapath = FromUtf8((root / "prog").string() + "/");
    // The documents folder rule must not touch the real home folder.
    home.emplace((root / "home").string());
  }
  void TearDown() override {
    home.reset();
    ResetSettings();
    ResetPaths();
  }
  void WriteSettings(const std::string& text) {
    fs::create_directories(root / "prog" / "Settings");
    std::ofstream(root / "prog" / "Settings" / "Settings.txt", std::ios::binary) << text;
  }
  // Where the system will not lend its home folder, the tests that read it are left out.
  bool HomeRedirected() const { return home->Redirected(); }
  fs::path root;
  std::optional<test::HomeFolderFor> home;
};

TEST_F(SettingsFileTest, KeysAndClamps) {
  fs::path user = root / "User Folder";
  WriteSettings("saveloc=" + user.string() + "\r\ndebug=5\r\nopengl=1\r\nfullnames=0.9\r\n"
                "nettimeout=1\r\nport=portable\r\nPROXY=Host:8080\r\n");
  ReadSettings();
  EXPECT_EQ(saveloc, FromUtf8(user.string() + "/"));
  EXPECT_EQ(settings.debuglevel, 2);   // 5 is clamped to 2
  EXPECT_EQ(settings.fullnames, 0);    // 0.9 truncated
  EXPECT_EQ(settings.nettimeout, 3);   // clamped up
  EXPECT_EQ(settings.port, 0);         // "portable" is no number
  EXPECT_EQ(settings.proxy, u"host:8080");
  for (const char* sub : {"", "Settings", "Save", "Replays"})
    EXPECT_TRUE(fs::is_directory(user / sub)) << sub;
}

TEST_F(SettingsFileTest, MissingFileGivesZeroesAndTheDocumentsFolder) {
  if (!HomeRedirected()) GTEST_SKIP() << "the home folder is the account's own here";
  ReadSettings();
  EXPECT_EQ(settings.debuglevel, 0);
  EXPECT_EQ(settings.fullnames, 0);
  EXPECT_EQ(settings.nettimeout, 0);  // a missing file is not clamped
  EXPECT_EQ(settings.port, 0);
  EXPECT_TRUE(settings.proxy.empty());
  EXPECT_EQ(saveloc, DocumentsFolder() + u"/Kickvale 5/");
  // Made with its parents, although the account had no documents folder yet.
  EXPECT_TRUE(fs::is_directory(root / "home" / "Documents" / "Kickvale 5" / "Save"));
}

TEST_F(SettingsFileTest, LauncherDefaultsGiveTheDocumentsFolder) {
  if (!HomeRedirected()) GTEST_SKIP() << "the home folder is the account's own here";
  std::ifstream in(fs::path(KV_SOURCE_DIR) / "media" / "Settings" / "Settings.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "saveloc=0\r\ndebug=0\r\nopengl=1\r\nfullnames=0\r\nnettimeout=5\r\nport=0\r\nproxy=0\r\n");
  EXPECT_EQ(text.size(), 74u);
  WriteSettings(text);
  ReadSettings();
  EXPECT_EQ(saveloc, DocumentsFolder() + u"/Kickvale 5/");
  EXPECT_EQ(settings.debuglevel, 0);
  EXPECT_EQ(settings.nettimeout, 5);
  EXPECT_EQ(settings.proxy, u"0");
  // Without its own line the career saves keep the password of the build.
  EXPECT_EQ(savekeys.savepassword, kDefaultSavePassword);
}

// The career saves' password is a setting: taken as written (case kept), never written to the log.
TEST_F(SettingsFileTest, SavePasswordIsASettingKeptOutOfTheLog) {
  WriteSettings("saveloc=" + (root / "User").string() + "\r\ndebug=1\r\nSavePassword=Se3cret-Word\r\n");
  OpenLog(FromUtf8((root / "log.txt").string()));
  ReadSettings();
  CloseLog();
  EXPECT_EQ(savekeys.savepassword, "Se3cret-Word");
  const std::string log = test::ReadBytes((root / "log.txt").string());
  EXPECT_NE(log.find("Load variable: savepassword"), std::string::npos);
  EXPECT_EQ(log.find("Se3cret"), std::string::npos);
  ResetSettings();
  EXPECT_EQ(savekeys.savepassword, kDefaultSavePassword);
}

// saveloc=~/KV is the folder KV in the home folder, made at start-up; nothing named "~" appears
// beside the game.
TEST_F(SettingsFileTest, TildeIsTheHomeFolder) {
  if (!HomeRedirected()) GTEST_SKIP() << "the home folder is the account's own here";
  WriteSettings("saveloc=~/KV\r\n");
  ReadSettings();
  EXPECT_EQ(saveloc, FromUtf8((root / "home" / "KV").string() + "/"));
  EXPECT_TRUE(fs::is_directory(root / "home" / "KV" / "Save"));
  EXPECT_FALSE(fs::exists(root / "prog" / "~"));
}

// The log is UTF-8 and each line reaches the file as it is written: a reader sees it while the
// log is still open (a program killed now would keep it).
TEST_F(SettingsFileTest, LogLinesAreUtf8AndReachTheFileAtOnce) {
  OpenLog(FromUtf8((root / "log.txt").string()));
  WriteLog(u"Price: 5 \u20ac, Jos\u00e9");
  const std::string early = test::ReadBytes((root / "log.txt").string());
  CloseLog();
  EXPECT_EQ(early, "Price: 5 \xE2\x82\xAC, Jos\xC3\xA9\r\n");
}

}  // namespace
}  // namespace kv
