/*
 * Runs the launcher's whole start sequence against a platform held in memory and checks what it
 * leaves behind: files, progress steps, messages, the started program and the exit code. The
 * fixture puts a stripped program, its manifest and an installed base program into the platform's
 * file map; a test then changes that map or the platform's switches, and Run drives RunLauncher
 * over it. The platform records as it goes, so a second Run sees the files and logs of the first.
 * The last test covers how folders are derived from the launcher's own path.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "ProgramFixture.h"
#include "launcher/Launcher.h"

namespace kv::launcher {
namespace {

using namespace kv::launcher::test;

const std::string kDir = "/home/u/Kickvale/mods/loader", kGame = "/home/u/Kickvale";
const std::string kE = kDir + "/rod5_brasko", kS = kDir + "/rod5_brasko.stripped", kM = kDir + "/refill.bin";
const std::string kU = kGame + "/ROD5";

class LauncherSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    target = MakeProgram({"the credits", Binary(300, 4), Binary(17, 5)});
    const Release rel = MakeRelease(target);
    p.files[kS] = rel.stripped;
    p.files[kM] = rel.manifest;
    // The installed program holds the same three assets but ends in another tail, so as a whole it
    // differs from the target. The rebuild has to succeed from the assets alone.
    p.files[kU] = MakeProgram({"the credits", Binary(300, 4), Binary(17, 5)}, "the installed build").image;
  }
  int Run() { return RunLauncher(p, names, {"127.0.0.1:1", "owner"}, kDir, kGame); }
  bool Read(const std::string& path) const {
    for (const auto& r : p.reads) {
      if (r == path) return true;
    }
    return false;
  }

  LauncherNames names{"rod5_brasko", "rod5_brasko.stripped", "refill.bin", "ROD5", {"libone.so", "libtwo.so"}};
  Program target;
  FakePlatform p;
};

TEST_F(LauncherSteps, FirstRunBuildsTheGameStartsItAndReturnsItsExitCode) {
  p.gameExit = 42;
  // One library lies in the game folder and the other nowhere: the first must be copied beside the
  // loader, the second skipped without an error.
  p.files[kGame + "/libone.so"] = FakePlatform::B("one");
  EXPECT_EQ(Run(), 42);
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(p.files[kE], target.image);
  // Absence is tested with count, since indexing the map would create the very entry that must not
  // exist.
  EXPECT_FALSE(p.files.count(kE + ".new"));
  EXPECT_EQ(p.started, kE);
  EXPECT_EQ(p.startedIn, kGame);
  EXPECT_EQ(p.hiddenAfterPolls, 4);  // the window showed at the fourth look
  EXPECT_EQ(FakePlatform::S(p.files[kDir + "/libone.so"]), "one");
  EXPECT_FALSE(p.files.count(kDir + "/libtwo.so"));
  // The step at 15, which an update download reports, is missing here, so the list also shows that
  // the update check fetched no release.
  const std::vector<std::pair<int, std::string>> expected = {{5, "Checking files..."},
                                                             {10, "Checking for updates..."},
                                                             {30, "Preparing Kickvale 5 (first run)..."},
                                                             {60, "Preparing Kickvale 5 (first run)..."},
                                                             {85, "Saving..."},
                                                             {100, "Starting..."}};
  EXPECT_EQ(p.progress, expected);
}

TEST_F(LauncherSteps, DefaultSettingsOnlyWhenMissing) {
  Run();
  const std::string settings = FakePlatform::S(p.files[kDir + "/Settings/Settings.txt"]);
  EXPECT_EQ(settings.size(), 74u);
  EXPECT_EQ(settings, "saveloc=0\r\ndebug=0\r\nopengl=1\r\nfullnames=0\r\nnettimeout=5\r\nport=0\r\nproxy=0\r\n");
  EXPECT_EQ(p.folders, std::vector<std::string>{kDir + "/Settings"});

  // An empty settings file and a library already beside the loader both count as present. The
  // second run must leave them alone, even though the game folder offers another libtwo.so.
  p.files[kDir + "/Settings/Settings.txt"] = {};
  p.files[kDir + "/libtwo.so"] = FakePlatform::B("mine");
  p.files[kGame + "/libtwo.so"] = FakePlatform::B("theirs");
  Run();
  EXPECT_TRUE(p.files[kDir + "/Settings/Settings.txt"].empty());
  EXPECT_EQ(FakePlatform::S(p.files[kDir + "/libtwo.so"]), "mine");
}

TEST_F(LauncherSteps, CurrentGameStartsWithoutReadingStrippedOrBase) {
  p.files[kE] = target.image;
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Read(kS));
  EXPECT_FALSE(Read(kU));
  // The steps left are 5, 10 and 100; those at 30, 60 and 85 belong to the rebuild.
  ASSERT_EQ(p.progress.size(), 3u);
  EXPECT_EQ(p.progress[2], std::make_pair(100, std::string("Starting...")));
}

TEST_F(LauncherSteps, AChangedGameIsRebuilt) {
  p.files[kE] = FakePlatform::B("an older build");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(p.files[kE], target.image);
}

TEST_F(LauncherSteps, Errors) {
  struct Case {
    const char* what;
    std::function<void(FakePlatform&)> spoil;
    const char* message;
  };
  // Each entry spoils an otherwise working setup. With both base and stripped gone, the base is
  // the one reported, which pins the order of the checks. In the other base build the second asset
  // has 1 byte where the manifest says 300, so it is refused by size.
  const std::vector<Case> cases = {
      {"no manifest", [](FakePlatform& f) { f.files.erase(kM); }, "the loader files are incomplete (refill.bin missing)"},
      {"75-byte manifest", [](FakePlatform& f) { f.files[kM].resize(75); }, "bad manifest"},
      {"no base program", [](FakePlatform& f) { f.files.erase(kU); }, "cannot read your ROD5 next to the loader"},
      {"neither base nor stripped", [](FakePlatform& f) { f.files.erase(kU), f.files.erase(kS); },
       "cannot read your ROD5 next to the loader"},
      {"no stripped program", [](FakePlatform& f) { f.files.erase(kS); },
       "the loader files are incomplete (stripped exe missing)"},
      {"another base build", [](FakePlatform& f) { f.files[kU] = MakeProgram({"the credits", "x", "y"}).image; },
       "ROD5.exe asset is the wrong size"},
      {"cannot write", [](FakePlatform& f) { f.failWrites.push_back(kE + ".new"); }, "cannot write the game exe"},
      {"cannot replace", [](FakePlatform& f) { f.failRenames.push_back(kE); }, "cannot replace the game exe"},
  };
  for (const Case& c : cases) {
    // SetUp adds files but clears nothing, so without a new platform the failure lists and
    // recorded errors of the previous case would carry over.
    p = FakePlatform();
    SetUp();
    // This content does not match the manifest, so the launcher must try a rebuild and meets the
    // spoiled part.
    p.files[kE] = FakePlatform::B("the old game");
    c.spoil(p);
    EXPECT_EQ(Run(), 1) << c.what;
    EXPECT_EQ(p.errors, std::vector<std::string>{c.message}) << c.what;
    EXPECT_TRUE(p.started.empty()) << c.what;
    // The game in place is never left half-written, nor the temporary behind.
    EXPECT_EQ(FakePlatform::S(p.files[kE]), "the old game") << c.what;
    EXPECT_FALSE(p.files.count(kE + ".new")) << c.what;
  }
}

TEST_F(LauncherSteps, GameThatCannotStart) {
  p.startFails = true;
  // A game that does not start gives -1 and no message, unlike a failed preparation, which gives 1
  // and one message.
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(p.errors.empty());
}

TEST_F(LauncherSteps, GameEndingBeforeItsWindowStillHidesAndReturns) {
  p.windowAfterPolls = -1;
  // With no window to come, the wait must end at the second look, when the game is gone, rather
  // than use up kWindowPolls.
  p.endsAfterPolls = 2;
  p.gameExit = 3;
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(p.hiddenAfterPolls, 2);
}

TEST_F(LauncherSteps, GameWithoutWindowHidesAfterTheLastPoll) {
  p.windowAfterPolls = -1;
  EXPECT_EQ(Run(), 0);
  // There is one pause for each look, so the wait for a window that does not come is bounded by
  // kWindowPolls.
  EXPECT_EQ(p.polls, kWindowPolls);
  EXPECT_EQ(p.pauses, kWindowPolls);
  EXPECT_EQ(p.hiddenAfterPolls, kWindowPolls);
}

TEST(LauncherFolders, DeriveFolders) {
  struct Case {
    std::string path;
    bool ok;
    std::string launcherdir, gamedir;
  };
  // The launcher folder is the path without its last part, and the game folder lies two levels
  // above it: "/a/b" becomes "/a" and then an empty string. A bare file name has no folder and is
  // refused.
  const std::vector<Case> cases = {
      {"/home/u/Kickvale/mods/loader/rod5-mod-loader", true, "/home/u/Kickvale/mods/loader", "/home/u/Kickvale"},
      {"/a/b/rod5-mod-loader", true, "/a/b", ""},
      {"/b/rod5-mod-loader", true, "/b", ""},
      {"/rod5-mod-loader", true, "", ""},
      {"rod5-mod-loader", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string l, g;
    EXPECT_EQ(DeriveFolders(c.path, '/', l, g), c.ok) << c.path;
    if (!c.ok) continue;
    EXPECT_EQ(l, c.launcherdir) << c.path;
    EXPECT_EQ(g, c.gamedir) << c.path;
  }
  // The separator is an argument, so Windows paths can be checked on any system. "C:\x" loses its
  // last part and then has no separator left to cut at, so the game folder stays "C:".
  std::string l, g;
  ASSERT_TRUE(DeriveFolders("C:\\Games\\Kickvale\\mods\\loader\\rod5-mod-loader.exe", '\\', l, g));
  EXPECT_EQ(l, "C:\\Games\\Kickvale\\mods\\loader");
  EXPECT_EQ(g, "C:\\Games\\Kickvale");
  ASSERT_TRUE(DeriveFolders("C:\\x\\rod5-mod-loader.exe", '\\', l, g));
  EXPECT_EQ(g, "C:");
}

}  // namespace
}  // namespace kv::launcher
