// The options file (defaults, clamps and rules on reading, saving), the display-mode list, how
// bindings are shown and the capture of a new binding.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "ui/Locale.h"
#include "ui/Options.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A realistic list in the platform's order: a duplicate 800 x 600 (another depth), two modes of
// equal width, one lower than 600.
const std::vector<TDisplayMode> kModes = {
    {1280, 1024, 32, 60}, {1280, 720, 32, 60}, {1024, 768, 32, 60}, {800, 600, 32, 60},
    {800, 600, 16, 60},   {720, 720, 32, 60},  {640, 480, 32, 60},
};

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test::OutputDir() / "test-ui" / "options" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "user" / "Settings");
    saveloc = FromUtf8((root / "user").string() + "/");
    ResetOptions();
    ResetInput();
    BuildGfxModes(kModes);
    log = OpenMemoryLog();
  }
  void TearDown() override {
    CloseLog();
    ResetOptions();
    ResetInput();
    ResetPaths();
    TLocale::Reset();
    UseRealClock();
    SetEndProgramHook(nullptr);
  }
  std::string ReadOptionsFile() {
    std::ifstream in(root / "user" / "Settings" / "Options.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void WriteOptionsFile(const std::string& text) {
    std::ofstream(root / "user" / "Settings" / "Options.ini", std::ios::binary) << text;
  }
  std::string LogText() const { return std::string(log->Data().begin(), log->Data().end()); }
  fs::path root;
  std::shared_ptr<TMemoryStream> log;
};

TEST_F(OptionsTest, DisplayModes) {
  std::vector<std::pair<int, int>> got;
  for (const auto& m : options.gfxmodes) got.emplace_back(m->w, m->h);
  // Sorted by width only; 1280 x 1024 stays before 1280 x 720; 640 x 480 is dropped.
  const std::vector<std::pair<int, int>> want = {{720, 720}, {800, 600}, {1024, 768}, {1280, 1024}, {1280, 720}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(TOptions::FindRes800600(), 1);

  // When every mode is lower than 600, all of them are offered.
  BuildGfxModes({{640, 480, 32, 60}, {320, 240, 32, 60}});
  ASSERT_EQ(options.gfxmodes.size(), 2u);
  EXPECT_EQ(options.gfxmodes[0]->w, 320);
  EXPECT_EQ(TOptions::FindRes800600(), 0);
}

TEST_F(OptionsTest, DefaultFileIsWrittenOnFirstStartAndReadsBack) {
  TOptions::SetUp();
  EXPECT_NE(LogText().find("Options.ini doesn't exist. Writing new one...\r\nWriteNewOptionsIni\r\n"),
            std::string::npos);
  const std::string expected =
      "j_Control=0\r\nj_Scheme=0\r\nk_Up=38\r\nk_Down=40\r\nk_Left=37\r\nk_Right=39\r\nk_Button=90\r\n"
      "k_Button2=88\r\nk_Button3=67\r\nk_Button4=32\r\nk_Pause=27\r\nk_Replay=112\r\nj_Up=-3\r\n"
      "j_Down=-4\r\nj_Left=-1\r\nj_Right=-2\r\nj_Button=2\r\nj_Button2=0\r\nj_Button3=1\r\n"
      "j_Button4=3\r\nj_Pause=7\r\nj_Replay=6\r\nsoundfx=100\r\nmusic=100\r\ndifficulty=2\r\n"
      "radar=0\r\nmatchlength=5\r\nmatchscale=2.00\r\nreplayscale=2.00\r\ndisplayinitials=1\r\n"
      "screen=1\r\nwindow=1\r\nplayercam=2\r\nmatchfx=1\r\ndistance=0\r\nleaderboardfindme=1\r\n"
      "leaderboardmyage=0\r\nleaderboardmyclub=0\r\nleaderboardmynation=0\r\nmatchspeed=2\r\n"
      "tooltips=1\r\nhighlightball=1\r\nshowenergy=0\r\ncurrency=1\r\nrequestfreekicks=0\r\n"
      "requestcorners=0\r\nleaderboardview=1\r\nlanguage=0\r\nfixkick=1\r\nbossoff=0\r\n";
  // SetUp lists the platform's own modes, so the 800 x 600 index is whatever they give.
  std::string file = ReadOptionsFile();
  std::string want = expected;
  want.replace(want.find("screen=1"), 8, "screen=" + std::to_string(TOptions::FindRes800600()));
  EXPECT_EQ(file, want);

  EXPECT_EQ(options.controlKick[0], 90);
  EXPECT_EQ(options.controlReplay[1], 6);
  EXPECT_EQ(options.matchspeed, 30);  // the default 2 reads back as normal speed
  EXPECT_EQ(options.matchscale, 2.0f);
  EXPECT_EQ(options.language, u"0");
  EXPECT_EQ(options.screen, TOptions::FindRes800600());
  // The default file and a fresh state agree on every value but the computed ones.
  TOptionValues loaded = options, fresh;
  EXPECT_TRUE(loaded.havefile);
  loaded.gfxmodes.clear();
  loaded.screen = 0;
  loaded.havefile = false;
  EXPECT_TRUE(loaded == fresh);
}

// Every value changed, then one reset: the options are a fresh state again.
TEST_F(OptionsTest, ResetRestoresEveryStartValue) {
  options.gfxmodes.push_back(std::make_shared<TMyGfxModes>());
  for (int* binding : {options.controlUp, options.controlDown, options.controlLeft, options.controlRight, options.controlKick, options.controlKick2, options.controlKick3,
                       options.controlKick4, options.controlPause, options.controlReplay})
    binding[0] = binding[1] = 99;
  for (int* v : {&options.j_Control, &options.j_Scheme, &options.difficulty, &options.radar, &options.matchlength, &options.displayinitials, &options.screen, &options.window,
                 &options.playercam, &options.matchfx, &options.distance, &options.leaderboardfindme, &options.leaderboardmyage, &options.leaderboardmyclub,
                 &options.leaderboardmynation, &options.matchspeed, &options.tooltips, &options.highlightball, &options.showenergy, &options.currency,
                 &options.requestfreekicks, &options.requestcorners, &options.leaderboardview, &options.fixkick, &options.bossoff})
    *v = 99;
  options.soundfx = options.music = options.matchscale = options.replayscale = 99;
  options.language = u"de";
  EXPECT_FALSE(options == TOptionValues{});
  ResetOptions();
  EXPECT_TRUE(options == TOptionValues{});
}

TEST_F(OptionsTest, ReadingRules) {
  struct Case {
    const char* file;  // the only lines of the file
    int* global;
    int expected;
  };
  const Case cases[] = {
      {"matchspeed=36", &options.matchspeed, 36},
      {"matchspeed=25", &options.matchspeed, 30},
      {"radar=1", &options.matchspeed, 30},  // missing
      {"matchlength=4", &options.matchlength, 3},
      {"matchlength=9", &options.matchlength, 7},
      {"matchlength=7.9", &options.matchlength, 7},
      {"screen=12", &options.screen, 1},  // beyond the five modes: the 800 x 600 entry
      {"screen=4", &options.screen, 4},
      {"j_Control=1", &options.j_Control, 0},  // no joystick connected
      {"radar=1", &options.difficulty, 2},     // missing: the value of a first start
      {"requestcorners=-5", &options.requestcorners, -1},
      {"k_Up=12345", &options.controlUp[0], 9999},
      {"j_Up=-3", &options.controlUp[1], -3},
  };
  for (const Case& c : cases) {
    WriteOptionsFile(std::string(c.file) + "\r\n");
    TOptions::LoadOptions();
    EXPECT_EQ(*c.global, c.expected) << c.file;
  }
  WriteOptionsFile("soundfx=55.7\r\nmusic=250\r\nlanguage=EN\r\n");
  TOptions::LoadOptions();
  EXPECT_FLOAT_EQ(options.soundfx, 55.7f);
  EXPECT_EQ(options.music, 100.0f);
  EXPECT_EQ(options.language, u"en");

  // A joystick present turns the input device on, whatever the file says.
  ApplyInputEvent({TInputEvent::JoyConnect, 0, 0});
  WriteOptionsFile("j_Control=0\r\n");
  TOptions::LoadOptions();
  EXPECT_EQ(options.j_Control, 1);
}

TEST_F(OptionsTest, SavingWritesTheCurrentValues) {
  TOptions::WriteNewOptionsIni();
  TOptions::LoadOptions();
  options.soundfx = 55.7f;
  options.matchscale = 1.5f;
  options.replayscale = 2.999f;
  options.language = u"vl";
  options.controlKick[0] = 75;
  TOptions::SaveOptions();
  const std::string file = ReadOptionsFile();
  for (const char* line : {"\r\nsoundfx=55\r\n", "\r\nmatchscale=1.50\r\n", "\r\nreplayscale=2.99\r\n",
                           "\r\nlanguage=vl\r\n", "\r\nk_Button=75\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 50);
  EXPECT_NE(LogText().find("SaveOptions\r\n"), std::string::npos);
}

// A damaged file: the keys it still holds are read, every other key takes the value of a first
// start; a file with nothing readable in it is kept beside as Options.ini.bad.
TEST_F(OptionsTest, DamagedFileFallsBackToTheFirstStartValues) {
  const std::string ini = (root / "user" / "Settings" / "Options.ini").string();
  struct Case {
    const char* name;
    std::string text;
    bool keptasbad;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\x13garbage"), true},
      {"truncated", "j_Control=0\r\nj_Scheme=1\r\nk_Up=87\r\nk_Down=", false},
  };
  for (const Case& c : cases) {
    fs::remove(ini + ".bad");
    WriteOptionsFile(c.text);
    TOptions::LoadOptions();
    EXPECT_EQ(fs::exists(ini + ".bad"), c.keptasbad) << c.name;
    if (c.keptasbad) {
      EXPECT_EQ(test::ReadBytes(ini + ".bad"), c.text) << c.name;
      EXPECT_NE(LogText().find("Options.ini could not be read, kept as "), std::string::npos) << c.name;
    }
    const bool truncated = !c.keptasbad;
    EXPECT_EQ(options.j_Scheme, truncated ? 1 : 0) << c.name;
    EXPECT_EQ(options.controlUp[0], truncated ? 87 : 38) << c.name;
    EXPECT_EQ(options.controlDown[0], 40) << c.name;  // cut off after its key: the default
    EXPECT_EQ(options.controlKick[0], 90) << c.name;
    EXPECT_EQ(options.controlPause[0], 27) << c.name;
    EXPECT_EQ(options.controlKick[1], 2) << c.name;
    EXPECT_EQ(options.music, 100.0f) << c.name;
    EXPECT_EQ(options.soundfx, 100.0f) << c.name;
    EXPECT_EQ(options.tooltips, 1) << c.name;
    EXPECT_EQ(options.window, 1) << c.name;
    EXPECT_EQ(options.difficulty, 2) << c.name;
    EXPECT_EQ(options.matchlength, 5) << c.name;
    EXPECT_EQ(options.matchspeed, 30) << c.name;
    EXPECT_EQ(options.screen, TOptions::FindRes800600()) << c.name;
    EXPECT_EQ(options.language, u"0") << c.name;
    // An unreadable file is replaced by the defaults at once.
    if (c.keptasbad) {
      EXPECT_NE(ReadOptionsFile().find("k_Up=38\r\n"), std::string::npos) << c.name;
    }
  }
}

// A user folder that cannot be written (its Settings is a file): the save reports it, and the
// values stay in use.
TEST_F(OptionsTest, SaveIntoAFolderThatCannotBeWrittenReportsFailure) {
  EXPECT_EQ(TOptions::SaveOptions(), 1);
  fs::remove_all(root / "user" / "Settings");
  test::WriteBytes((root / "user" / "Settings").string(), "x");
  options.difficulty = 3;
  EXPECT_EQ(TOptions::SaveOptions(), 0);
  EXPECT_EQ(options.difficulty, 3);
  EXPECT_NE(LogText().find("Could not write "), std::string::npos);
}

TEST_F(OptionsTest, AnOptionsFileThatCannotBeMadeIsFatal) {
  // The user folder is a file, so nothing can be made inside it.
  std::ofstream(root / "blocked") << "x";
  saveloc = FromUtf8((root / "blocked").string() + "/");
  CatchEndProgram();
  TakeNotices();
  EXPECT_THROW(TOptions::SetUp(), TProgramEnded);
  std::vector<String> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], u"Error OPTIONS: Unable to create an options file:" + saveloc + u"Settings/Options.ini");
}

TEST_F(OptionsTest, BindingLabelsAndIcons) {
  datapath = FromUtf8(KV_TEST_DATA "/ui/");
  TLocale::SetUp();
  TLocale::SetCurrentLanguage(u"en");
  options.j_Control = 0;
  EXPECT_EQ(TOptions::GetButtonLabel(65), u"A");
  EXPECT_EQ(TOptions::GetButtonLabel(-1), u"");
  EXPECT_EQ(TOptions::GetButtonLabel(300), u"");
  EXPECT_EQ(TOptions::GetButtonIcon(3, 1), nullptr);
  options.j_Control = 2;
  EXPECT_EQ(TOptions::GetButtonLabel(-1), u"Stick Left");
  EXPECT_EQ(TOptions::GetButtonLabel(-4), u"@joy_Down");
  EXPECT_EQ(TOptions::GetButtonLabel(4), u"Button 5");
  EXPECT_EQ(TOptions::GetButtonIcon(16, 1), nullptr);
}

TEST_F(OptionsTest, DefaultBindingsShowTheKeyNamesOfTheLanguage) {
  datapath = FromUtf8(KV_SOURCE_DIR "/media/");
  TLocale::SetUp();
  TLocale::SetCurrentLanguage(u"en");
  TOptions::WriteNewOptionsIni();
  TOptions::LoadOptions();
  const int* bindings[10] = {options.controlUp,   options.controlDown,  options.controlLeft,  options.controlRight, options.controlKick,
                             options.controlKick2, options.controlKick3, options.controlKick4, options.controlPause, options.controlReplay};
  const char* keys[10] = {"Up", "Down", "Left", "Right", "Z", "X", "C", "Space", "Esc", "F1"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ToUtf8(TOptions::GetButtonLabel(bindings[i][0])), keys[i]) << i;
  options.j_Control = 1;
  const char* joy[10] = {"Stick Up", "Stick Down", "Stick Left", "Stick Right", "Button 3",
                         "Button 1",  "Button 2",   "Button 4",   "Button 8",    "Button 7"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ToUtf8(TOptions::GetButtonLabel(bindings[i][1])), joy[i]) << i;
}

// The capture, driven by the input script under the virtual clock.
class CaptureTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    UseVirtualClock(1000);
    TOptions::WriteNewOptionsIni();
    TOptions::LoadOptions();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) QueueInputFrame({});
  }
};

TEST_F(CaptureTest, KeyPressBindsTheKeyAfterItIsReleased) {
  Frames(3);
  QueueInputFrame({{TInputEvent::KeyDown, 81}});
  Frames(2);
  QueueInputFrame({{TInputEvent::KeyUp, 81}});
  TOptions::NewButtonUp();
  EXPECT_EQ(options.controlUp[0], 81);
  EXPECT_EQ(options.controlUp[1], -3);
  EXPECT_EQ(PendingInputFrames(), 0u);  // the capture waited for the release
}

// A key tapped down and up within one frame is still caught; a game that is closing leaves the
// capture at once and keeps the binding.
TEST_F(CaptureTest, OneFrameTapBindsAndACloseRequestKeepsTheBinding) {
  Frames(3);
  QueueInputFrame({{TInputEvent::KeyPress, 81}});
  TOptions::NewButtonUp();
  EXPECT_EQ(options.controlUp[0], 81);

  const int32_t before = MilliSecs();
  PostCloseRequest();
  TOptions::NewButtonDown();
  EXPECT_EQ(options.controlDown[0], 40);
  EXPECT_LT(MilliSecs() - before, 100);
  EXPECT_TRUE(AppTerminate());
}

TEST_F(CaptureTest, TimeoutKeepsTheOldBinding) {
  const int32_t before = MilliSecs();
  int code = 123;
  EXPECT_FALSE(TOptions::CaptureControl(code));
  EXPECT_GT(MilliSecs() - before, 3000);
  TOptions::NewButtonKick();
  EXPECT_EQ(options.controlKick[0], 90);
  EXPECT_EQ(TOptions::GetNewControl(), 0);
}

TEST_F(CaptureTest, JoystickStickAndButtons) {
  ApplyInputEvent({TInputEvent::JoyConnect, 0, 0});
  TOptions::LoadOptions();
  ASSERT_EQ(options.j_Control, 1);
  Frames(2);
  QueueInputFrame({{TInputEvent::JoyAxes, 0, 0, 0, 0, -1.0f, 0.0f}});
  TOptions::NewButtonLeft();
  EXPECT_EQ(options.controlLeft[1], -1);
  EXPECT_EQ(options.controlLeft[0], 37);

  ApplyInputEvent({TInputEvent::JoyAxes, 0, 0, 0, 0, 0.0f, 0.0f});
  Frames(1);
  QueueInputFrame({{TInputEvent::JoyDown, 4, 0}});
  QueueInputFrame({{TInputEvent::JoyUp, 4, 0}});
  TOptions::NewButtonReplay();
  EXPECT_EQ(options.controlReplay[1], 4);
}

}  // namespace
}  // namespace kv
