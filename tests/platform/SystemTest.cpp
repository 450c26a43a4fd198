// System services and their test seams: notices, ending the program, the browser, the
// clipboard and the store shim.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/SteamShim.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace kv {
namespace {

using test::ReadBytes;
using test::StreamText;
using test::WriteBytes;
std::string ScratchDir() { return test::ScratchDir("platform"); }

namespace fs = std::filesystem;


// Answers and notices are program-wide lists, so both are emptied first. Three notices then meet
// two queued answers: the first takes one and leaves 1, the second takes the last, and the third
// finds none.
TEST(SystemTest, HeadlessNoticesAreRecordedAndTakeScriptedAnswers) {
  ClearDialogAnswers();
  TakeNotices();
  EXPECT_TRUE(RunningHeadless());
  EXPECT_TRUE(DialogsAreScripted());
  PushDialogAnswer(1);
  PushDialogAnswer(0, S("cancel"));
  Notify(S("Could not load GameMedia/Data/Nations.csv"));
  EXPECT_EQ(PendingDialogAnswers(), 1u) << "the notice took one answer";
  Notify(S("Error TNames: Unable to load file!"), true);
  Notify(S("no answer left: still returns"));
  std::vector<String> shown = TakeNotices();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], S("Could not load GameMedia/Data/Nations.csv"));
  EXPECT_EQ(shown[1], S("Error TNames: Unable to load file!"));
  EXPECT_TRUE(TakeNotices().empty());
  TDialogAnswer a;
  // The notices used up both answers, so there is nothing left to pop.
  EXPECT_FALSE(PopDialogAnswer(a));
  PushDialogAnswer(0, S("typed"));
  ASSERT_TRUE(PopDialogAnswer(a));
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(a.text, S("typed"));
}

TEST(SystemTest, EndProgramGoesThroughTheHook) {
  // With the hook set, EndProgram throws TProgramEnded carrying the exit code; without it the
  // whole test process would end here.
  CatchEndProgram();
  try {
    EndProgram(0);
    FAIL() << "EndProgram returned";
  } catch (const TProgramEnded& e) {
    EXPECT_EQ(e.code, 0);
  }
  // The hook outlives this test unless removed, and EndProgram would go on throwing in tests that
  // run afterwards.
  SetEndProgramHook(nullptr);
}

TEST(SystemDeathTest, EndProgramExitsWithCodeZero) {
  // The call runs in a child process, so the real exit leaves the test program running.
  EXPECT_EXIT(EndProgram(0), ::testing::ExitedWithCode(0), "");
}

TEST(SystemTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
  std::string dir = ScratchDir();
  std::string out = dir + "/args.txt";
  // The recorder takes the browser's place and leaves the argument count and then the argument
  // itself in args.txt.
  SetUrlLauncher(test::MakeArgumentRecorder(dir));
  TakeOpenedUrls();
  // A shell would split this at the spaces and the semicolon and run the touch, creating the pwned
  // file. One argument equal to the whole address shows that none of it was interpreted.
  String url = S("https://example.invalid/?status=a%20b;touch ") + FromUtf8(dir) + S("/pwned $(id) `id` 'q'");
  ASSERT_TRUE(OpenURL(url));
  // The launched program writes args.txt on its own time, so it must have finished before the file
  // is read.
  WaitUrlLaunches();
  std::ifstream r(test::PathOf(out));
  std::string count, arg;
  std::getline(r, count);
  std::getline(r, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(FromUtf8(arg), url);
  EXPECT_FALSE(fs::exists(dir + "/pwned"));

  EXPECT_FALSE(OpenURL(String())) << "empty";
  EXPECT_FALSE(OpenURL(S("--help"))) << "would read as an option";
  SetUrlLauncher(dir + "/no-such-program");
  EXPECT_FALSE(OpenURL(S("https://example.invalid/")));
  std::vector<String> opened = TakeOpenedUrls();
  // Two of the four addresses are listed: the first one and the one whose launcher does not exist.
  // The empty one and the option were refused before being recorded.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], url);

  // Headless without a launcher set: recorded, nothing started.
  SetUrlLauncher("");
  EXPECT_TRUE(OpenURL(S("https://example.invalid/home")));
  EXPECT_EQ(TakeOpenedUrls().size(), 1u);
}

TEST(SystemTest, ClipboardCarriesEightBitText) {
  EXPECT_EQ(GetClipboardText(), String()) << "no video: nothing, no crash";
  ASSERT_TRUE(InitVideo());
  SetClipboardText(S("Kickvale Rovers \xC3\xA9"));
  EXPECT_EQ(GetClipboardText(), S("Kickvale Rovers \xC3\xA9"));
  SetClipboardText(String());
  EXPECT_EQ(GetClipboardText(), S("Kickvale Rovers \xC3\xA9")) << "the empty text changes nothing";
  // The literal is split because b is a hex digit and would otherwise be read as part of the last
  // escape. The sign's three bytes come back as a single question mark.
  SetClipboardText(S("a\xE2\x82\xAC" "b"));  // the euro sign has no 8-bit code
  EXPECT_EQ(GetClipboardText(), S("a?b"));
  QuitVideo();
}

TEST(SystemTest, ProgramFolderIsTheExecutablesUnlessReplaced) {
  String real = ProgramFolder();
  EXPECT_TRUE(fs::exists(test::PathOf(ToUtf8(real) + "/test_platform" + test::kProgramSuffix)));
  // The trailing slash is dropped, so callers can append "/name" to the result.
  SetProgramFolder(S("/opt/kickvale/"));
  EXPECT_EQ(ProgramFolder(), S("/opt/kickvale"));
  SetProgramFolder(String());
  EXPECT_EQ(ProgramFolder(), real);
}

// Gives each test an untried shim, no SteamAppId and a program folder that holds the shim file.
// TearDown undoes the same three things, since they are process-wide and would leak into other
// tests.
class SteamShimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forgets an earlier load attempt; as loading is tried once, a failed try in one test would
    // otherwise keep the shim out of the next.
    ResetSteamShim();
    test::SetEnvironment("SteamAppId", nullptr);
    SetProgramFolder(FromUtf8(test::FullPath(KV_TEST_SHIM_DIR)));
  }
  void TearDown() override {
    ResetSteamShim();
    test::SetEnvironment("SteamAppId", nullptr);
    SetProgramFolder(String());
  }
};

TEST_F(SteamShimTest, WithoutSteamAppIdNothingLoadsAndEveryCallIsZero) {
  // The file must be there, so that the zeros below come from the unset variable and not from a
  // missing library.
  ASSERT_TRUE(fs::exists(std::string(KV_TEST_SHIM_DIR) + "/" + kSteamShimFile));
  EXPECT_EQ(OpenSteam(480), 0);
  EXPECT_EQ(GetSteamAchievement("ACHIEVEMENT_7"), 0);
  EXPECT_EQ(SetSteamAchievement("ACHIEVEMENT_7"), 0);
  EXPECT_FALSE(SteamShimLoaded());
  // Loading is tried once per run: setting the variable later changes nothing.
  test::SetEnvironment("SteamAppId", "480");
  EXPECT_EQ(OpenSteam(480), 0);
  EXPECT_FALSE(SteamShimLoaded());
}

TEST_F(SteamShimTest, TheShimInTheProgramsFolderIsCalledByName) {
  test::SetEnvironment("SteamAppId", "480");
  EXPECT_EQ(OpenSteam(480), 1);
  EXPECT_TRUE(SteamShimLoaded());
  // This 0 is the shim's own answer, as the library is already loaded; the call still counts in
  // ShimOpenCalls.
  EXPECT_EQ(OpenSteam(1), 0);
  EXPECT_EQ(GetSteamAchievement("ACHIEVEMENT_7"), 1);
  EXPECT_EQ(GetSteamAchievement("ACHIEVEMENT_8"), 0);
  EXPECT_EQ(SetSteamAchievement("ACHIEVEMENT_12"), 1);
  EXPECT_EQ(GetSteamAchievement(nullptr), 0);

  // Look inside the very same loaded library.
  std::string path = std::string(KV_TEST_SHIM_DIR) + "/" + kSteamShimFile;
  // Symbols come back untyped, so these casts must match the signatures the shim exports.
  auto lastSet = reinterpret_cast<const char* (*)()>(test::LoadedLibrarySymbol(path, "ShimLastSet"));
  auto openCalls = reinterpret_cast<int (*)()>(test::LoadedLibrarySymbol(path, "ShimOpenCalls"));
  ASSERT_TRUE(lastSet && openCalls) << "the shim is the one from the program's folder";
  EXPECT_STREQ(lastSet(), "ACHIEVEMENT_12");
  // One call with 480 and one with 1.
  EXPECT_EQ(openCalls(), 2);
}

TEST_F(SteamShimTest, OnlyTheProgramsFolderIsLookedAt) {
  test::SetEnvironment("SteamAppId", "480");
  // A program folder without the shim: nothing is loaded from anywhere else.
  SetProgramFolder(FromUtf8(ScratchDir()));
  // The variable is set this time, which leaves the folder as the reason for the 0.
  EXPECT_EQ(OpenSteam(480), 0);
  EXPECT_FALSE(SteamShimLoaded());
}

}  // namespace
}  // namespace kv
