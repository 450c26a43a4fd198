// Start-up and the front-end loop, headless: the fixed steps and the render fraction under the
// virtual clock, the window and its layout size, and a whole run from the settings file to the
// close request.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "core/Paths.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "core/Text.h"
#include "app/Game.h"
#include "ui/Gadget.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "ui/Settings.h"
#include "TestSupport.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(FrameStepsTest, FixedStepsAndFraction) {
  // As the loop starts: the accumulator owes one step, the clock stands at 0.
  frameclock.starttime = 5000;
  frameclock.accumulator = timestep;
  frameclock.currenttime = frameclock.lasttime = 0;
  int steps = 0;
  auto step = [&] { ++steps; };

  struct Frame {
    int32_t timer;  // the timer when the frame starts
    int steps;      // logic steps it runs
    float fraction;
  };
  const Frame frames[] = {
      {5000, 1, 0.0f},   // the first frame runs one step although no time has passed
      {5000, 0, 0.0f},   // a frame that owes nothing runs none
      {5080, 3, 0.2f},   // 80 ms: three steps and 5 ms left over
      {5100, 1, 0.0f},   // 5 + 20 = 25
      {5124, 0, 0.96f},
      {5524, 16, 0.96f}, // a slow frame runs all it owes
  };
  for (const Frame& f : frames) {
    steps = 0;
    float fraction = RunFrameSteps(f.timer, step);
    EXPECT_EQ(steps, f.steps) << f.timer;
    EXPECT_FLOAT_EQ(fraction, f.fraction) << f.timer;
    EXPECT_EQ(frameclock.currenttime, f.timer - frameclock.starttime);
  }
  ResetGameGlobals();
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test::OutputDir() / "test-app" / "game" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "prog" / "Settings");
    fs::create_directories(root / "prog" / "GameMedia" / "Languages");
    fs::copy_file(fs::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Languages" / "Languages.csv",
                  root / "prog" / "GameMedia" / "Languages" / "Languages.csv");
    // The two pictures the front end cannot start without.
    fs::create_directories(root / "prog" / "GameMedia" / "Images" / "Backgrounds");
    for (const char* bg : {"MyBg.png", "MyBg2.png"})
      fs::copy_file(fs::path(KV_BINARY_DIR) / "game" / "GameMedia" / "Images" / "Backgrounds" / bg,
                    root / "prog" / "GameMedia" / "Images" / "Backgrounds" / bg);
    datapath = FromUtf8((root / "prog").string() + "/");
    ResetAll();
    UseVirtualClock(100000);
  }
  void TearDown() override {
    ResetAll();
    UseRealClock();
  }
  void ResetAll() {
    CloseLog();
    CloseRenderer();
    CloseWindow();
    CloseAudio();
    ResetInput();
    ResetMusic();
    ResetScreens();
    ResetOptions();
    ResetSettings();
    TLocale::Reset();
    ResetGameGlobals();
  }
  void WriteSettings(const std::string& text) {
    std::ofstream(root / "prog" / "Settings" / "Settings.txt", std::ios::binary) << text;
  }
  std::string ReadLog() {
    std::ifstream in(root / "prog" / "log.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path root;
};

TEST_F(GameTest, SmallDisplayModeReadsAsTheLayoutSize) {
  OpenMemoryLog();
  BuildGfxModes({{640, 480, 32, 60}});
  OpenGraphics(0, 1, 0);
  EXPECT_EQ(WindowWidth(), 640);
  EXPECT_EQ(session.screenwidth, 800);
  EXPECT_EQ(session.screenheight, 600);
  EXPECT_EQ(VirtualResolutionWidth(), 800.0f);
  EXPECT_EQ(VirtualResolutionHeight(), 600.0f);
  EXPECT_EQ(screensystem.offsetx, 0.0f);

  // A larger window puts the layout area in its middle.
  BuildGfxModes({{1024, 768, 32, 60}});
  OpenGraphics(0, 1, 0);
  EXPECT_EQ(session.screenwidth, 1024);
  EXPECT_EQ(VirtualResolutionWidth(), 1024.0f);
  EXPECT_EQ(screensystem.offsetx, 112.0f);
  EXPECT_EQ(screensystem.offsety, 84.0f);

  // An index outside the list opens nothing and keeps the size.
  OpenGraphics(5, 1, 0);
  EXPECT_EQ(session.screenwidth, 1024);
}

// A full screen that kept the display's own size: the layout is scaled once, evenly, to fill it,
// with a surround only where the shapes differ.
TEST_F(GameTest, FullScreenScalesTheLayoutOnceToFillTheDisplay) {
  const struct {
    int w, h, outw, outh, drawnw, drawnh;
  } cases[] = {
      {800, 600, 800, 600, 800, 600},    {800, 600, 1024, 768, 800, 600},  {800, 600, 1280, 800, 960, 600},
      {800, 600, 1920, 1080, 1067, 600}, {1024, 768, 1280, 1024, 1024, 819}, {640, 480, 1024, 768, 640, 480},
      {800, 600, 0, 0, 800, 600},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    FitLayoutToOutput(c.w, c.h, c.outw, c.outh, w, h);
    EXPECT_EQ(w, c.drawnw) << c.outw << "x" << c.outh;
    EXPECT_EQ(h, c.drawnh) << c.outw << "x" << c.outh;
  }
  // Whatever the driver gives a full screen, the drawing is scaled the same both ways.
  OpenMemoryLog();
  BuildGfxModes({{800, 600, 32, 60}});
  OpenGraphics(0, 0, 0);
  ASSERT_GT(GraphicsWidth(), 0);
  EXPECT_NEAR(GraphicsWidth() / VirtualResolutionWidth(), GraphicsHeight() / VirtualResolutionHeight(), 0.01);
  EXPECT_TRUE(session.screenwidth == 800 || session.screenheight == 600);
}

// The front end runs at the display's rate while the player is about, rests to ten frames a
// second once he has been quiet for three seconds, and to four once the frames shown have
// repeated one another for three frames in a row.
TEST(GameRest, TheFrontEndRestsLongerOnceItsFramesStandStill) {
  const struct {
    int32_t quiet;
    int still, rest;
  } cases[] = {{0, 0, 0},       {2999, 10, 0},   {2999, 500, 0},   {3000, 0, 100},
               {3000, 2, 100},  {3000, 3, 250},  {3000, 14, 250},  {3000, 15, 500},
               {60000, 1, 100}, {60000, 500, 500}};
  for (const auto& c : cases) EXPECT_EQ(IdleRestMs(c.quiet, c.still), c.rest) << c.quiet << " ms, " << c.still;
}

// A full-screen mode larger than the desktop (1024 x 768 on the offscreen driver: chosen on a
// larger one, say) opens as a window of that size; one that fits stays full screen.
TEST_F(GameTest, FullScreenThatDoesNotFitTheDesktopOpensAWindow) {
  auto log = OpenMemoryLog();
  BuildGfxModes({{1280, 1024, 32, 60}});
  OpenGraphics(0, 0, 0);
  EXPECT_FALSE(WindowIsFullScreen());
  EXPECT_EQ(WindowWidth(), 1280);
  EXPECT_EQ(WindowHeight(), 1024);
  EXPECT_EQ(session.screenwidth, 1280);
  BuildGfxModes({{1024, 768, 32, 60}});
  OpenGraphics(0, 0, 0);
  EXPECT_TRUE(WindowIsFullScreen());
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("Full screen 1280 x 1024 does not fit the display (1024 x 768): a window instead"),
            std::string::npos)
      << text;
}

TEST_F(GameTest, SplashLineOnTheFirstFrame) {
  // The interface font as the program embeds it.
  static const std::string font = [] {
    std::ifstream in(KV_INTERFACE_FONT, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  ASSERT_FALSE(font.empty());
  RegisterAsset(u"Inc/TCCEB.TTF", reinterpret_cast<const uint8_t*>(font.data()), font.size());
  InstallFileSystem();
  BuildGfxModes({{800, 600, 32, 60}});
  OpenGraphics(0, 1, 1);
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  SavePixmapPNG(shot, FromUtf8((root / "splash.png").string()));
  UnregisterAllAssets();
  // Some light pixels in the splash line's box near the bottom, none elsewhere.
  auto lit = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (shot->ReadPixel(x, y) & 0xFF) > 128;
    return n;
  };
  EXPECT_GT(lit(330, 540, 560, 560), 50);
  EXPECT_EQ(lit(0, 0, 800, 500), 0);
}

TEST_F(GameTest, RunsFromTheSettingsFileToTheCloseRequest) {
  const fs::path user = root / "User";
  WriteSettings("saveloc=" + user.string() + "\r\ndebug=1\r\nopengl=0\r\n");
  StartUp();
  EXPECT_EQ(settings.debuglevel, 1);
  EXPECT_EQ(frameclock.accumulator, timestep);
  EXPECT_TRUE(fs::is_directory(user / "Replays"));
  EXPECT_TRUE(gamechannels.interfacechannel && gamechannels.musicchannel && gamechannels.fxchannel);

  // Ten frames, then the window is closed. With no language stored the set-up shows the
  // language screen with English focused.
  for (int i = 0; i < 10; ++i) QueueInputFrame({});
  QueueInputFrame({{TInputEvent::Close}});
  MainLoop();

  ASSERT_TRUE(WindowIsOpen());
  EXPECT_STREQ(SDL_GetWindowTitle(GetSDLWindow()), "Kickvale 5");
  ASSERT_TRUE(screensystem.currentscreen);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "language");
  EXPECT_EQ(ToUtf8(TGadget::GetActiveGadgetName()), "en");
  // The loop kept time on the clock it was given: less than a step left over.
  EXPECT_GE(frameclock.accumulator, 0);
  EXPECT_LT(frameclock.accumulator, timestep);
  EXPECT_TRUE(fs::exists(user / "Settings" / "Options.ini"));

  CloseLog();
  const std::string log = ReadLog();
  for (const char* line : {"Debug=1\r\n", "Load variable: opengl = 0.00000000\r\n",
                           "Options.ini doesn't exist. Writing new one...\r\n", "LoadOptions\r\n",
                           "UpdateOffset\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(GameTest, DeveloperLevelPrintsTheCareerValueOnControlS) {
  WriteSettings("saveloc=" + (root / "User").string() + "\r\ndebug=2\r\n");
  StartUp();
  EXPECT_EQ(settings.debuglevel, 2);
  QueueInputFrame({});
  QueueInputFrame({{TInputEvent::KeyDown, 162}, {TInputEvent::KeyPress, 83}});
  QueueInputFrame({});
  QueueInputFrame({{TInputEvent::Close}});
  ::testing::internal::CaptureStdout();
  MainLoop();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\nValue=100\n"), std::string::npos);  // no club yet: the minimum value
}

TEST_F(GameTest, MissingSettingsFileMeansNoLog) {
  // The documents folder rule must not touch the real home folder.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string oldxdg = xdg ? xdg : "";
  setenv("HOME", (root / "home").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  StartUp();
  setenv("HOME", home.c_str(), 1);
  if (xdg) setenv("XDG_CONFIG_HOME", oldxdg.c_str(), 1);
  EXPECT_TRUE(fs::is_directory(root / "home" / "Documents" / "Kickvale 5" / "Save"));
  EXPECT_EQ(settings.debuglevel, 0);
  EXPECT_FALSE(LogIsOpen());
  EXPECT_FALSE(fs::exists(root / "prog" / "log.txt"));
}

}  // namespace
}  // namespace kv
