// The window and polled input, headless on SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "TestSystem.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace kv {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
    InitInput();
    ResetInput();
    AppTerminate();
  }
  void TearDown() override {
    ResetInput();
    QuitInput();
    CloseWindow();
  }

  static void PushKey(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.windowID = SDL_GetWindowID(GetSDLWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void PushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(InputTest, WindowOpensCentredWithTitleAndSize) {
  EXPECT_TRUE(WindowIsOpen());
  EXPECT_FALSE(WindowIsFullScreen());
  EXPECT_STREQ(SDL_GetWindowTitle(GetSDLWindow()), "Kickvale 5");
  EXPECT_EQ(WindowWidth(), 320);
  EXPECT_EQ(WindowHeight(), 240);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the game draws its own pointer";
  // The offscreen display offers no real modes, only its 1024 x 768 desktop.
  std::vector<TDisplayMode> modes = GraphicsModes();
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].width, 640);
  EXPECT_EQ(modes[1].width, 800);
  EXPECT_EQ(modes[1].height, 600);
  EXPECT_EQ(modes[2].width, 1024);
  EXPECT_EQ(modes[2].height, 768);
  for (const TDisplayMode& m : modes) {
    EXPECT_EQ(m.depth, 32);
    EXPECT_EQ(m.hertz, 60);
  }
  // Full screen opens too (the offscreen display keeps its one size); the old window goes, and
  // the drawing layer hears of it while it still exists.
  SDL_Window* seen = nullptr;
  SetBeforeWindowClose([&] { seen = GetSDLWindow(); });
  SDL_Window* old = GetSDLWindow();
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 800, 600, true));
  EXPECT_EQ(seen, old);
  SetBeforeWindowClose(nullptr);
  EXPECT_GT(WindowWidth(), 0);
  CloseWindow();
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_EQ(GetSDLWindow(), nullptr);
  EXPECT_EQ(WindowWidth(), 0);
}

TEST_F(InputTest, PushedKeyPressIsAHitOfItsVirtualKeyConsumedByTheQuery) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  EXPECT_EQ(KeyDown(65), 1);
  EXPECT_EQ(KeyHit(65), 1);
  EXPECT_EQ(KeyHit(65), 0) << "the query consumes the hit";
  EXPECT_EQ(KeyDown(65), 1) << "still held";
  // Auto-repeat is no new hit.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);
  EXPECT_EQ(KeyHit(65), 0);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  EXPECT_EQ(KeyDown(65), 0);
  // Two presses between queries count twice.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F2);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F2);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F2);
  EXPECT_EQ(KeyHit(113), 2);
  // Nonsense codes are simply not held.
  EXPECT_EQ(KeyDown(-1), 0);
  EXPECT_EQ(KeyHit(100000), 0);
}

TEST_F(InputTest, ScancodesMapToTheGamesVirtualKeyCodes) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_A, 65},       {SDL_SCANCODE_Z, 90},       {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_9, 57},       {SDL_SCANCODE_F1, 112},     {SDL_SCANCODE_F10, 121},
      {SDL_SCANCODE_F12, 123},    {SDL_SCANCODE_RETURN, 13},  {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},     {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_LEFT, 37},    {SDL_SCANCODE_UP, 38},      {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},    {SDL_SCANCODE_LCTRL, 162},  {SDL_SCANCODE_RCTRL, 163},
      {SDL_SCANCODE_LSHIFT, 160}, {SDL_SCANCODE_RSHIFT, 161}, {SDL_SCANCODE_LALT, 164},
      {SDL_SCANCODE_KP_0, 96},    {SDL_SCANCODE_KP_9, 105},   {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_DELETE, 46},  {SDL_SCANCODE_COMMA, 188},  {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (auto [sc, vk] : cases) EXPECT_EQ(VirtualKeyFromScancode(sc), vk) << SDL_GetScancodeName(sc);
  EXPECT_EQ(VirtualKeyFromScancode(-5), 0);
  EXPECT_EQ(VirtualKeyFromScancode(100000), 0);
}

TEST_F(InputTest, TypedTextAndControlKeysReachTheCharacterQueue) {
  PushText("a\xC3\xA9");  // "a" and e acute
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true);  // held: deletes again
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);  // a letter key types only through text input
  PushText("\xF0\x9F\x98\x80");          // outside the BMP: a surrogate pair
  const int expected[] = {'a', 0xE9, 8, 8, 9, 13, 27, 0xD83D, 0xDE00};
  for (int c : expected) EXPECT_EQ(GetChar(), c);
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, MouseButtonsArePolledAndAlsoCountAsKeys124) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 31, 41);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 32, 42);
  EXPECT_EQ(MouseX(), 32);
  EXPECT_EQ(MouseY(), 42);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseDown(2), 1);
  EXPECT_EQ(MouseDown(3), 1);
  EXPECT_EQ(KeyDown(1), 1);
  EXPECT_EQ(KeyDown(2), 1);
  EXPECT_EQ(KeyDown(4), 1);
  EXPECT_EQ(KeyDown(3), 0);
  EXPECT_EQ(MouseHit(1), 1);
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_EQ(KeyHit(2), 1);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 31, 41);
  EXPECT_EQ(MouseDown(2), 0);
  EXPECT_EQ(KeyDown(2), 0);
  EXPECT_EQ(MouseDown(4), 0);
}

TEST_F(InputTest, FlushEmptiesKeysCharactersAndHitsButKeepsHeldButtons) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
  PushText("xy");
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
  ApplyInputEvent({TInputEvent::JoyConnect});
  ApplyInputEvent({TInputEvent::JoyDown, 3});
  // Events still waiting in SDL's queue are flushed too.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_S);
  FlushInput();
  EXPECT_EQ(KeyDown(162), 0);
  EXPECT_EQ(KeyHit(162), 0);
  EXPECT_EQ(KeyHit(83), 0);
  EXPECT_EQ(GetChar(), 0);
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_EQ(JoyHit(3, 0), 0);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(JoyDown(3, 0), 1);
}

TEST_F(InputTest, NoJoysticksWithoutDevicesAndScriptedOnesReadLikeReal) {
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_EQ(JoyX(0), 0.0f);
  EXPECT_EQ(JoyDown(0, 0), 0);
  EXPECT_EQ(JoyHit(0, 7), 0);
  EXPECT_EQ(JoyDown(99, 0), 0);

  QueueInputFrame({{TInputEvent::JoyConnect, 0, 0}, {TInputEvent::JoyConnect, 0, 1}});
  QueueInputFrame({{.kind = TInputEvent::JoyAxes, .port = 1, .fx = -2.0f, .fy = 0.5f},
                   {.kind = TInputEvent::JoyDown, .code = 2, .port = 1}});
  QueueInputFrame({{.kind = TInputEvent::JoyUp, .code = 2, .port = 1}});
  ASSERT_TRUE(AdvanceInputFrame());
  EXPECT_EQ(JoyCount(), 2);
  ASSERT_TRUE(AdvanceInputFrame());
  EXPECT_EQ(JoyX(1), -1.0f) << "clamped to -1..1";
  EXPECT_EQ(JoyY(1), 0.5f);
  EXPECT_EQ(JoyDown(2, 1), 1);
  EXPECT_EQ(JoyDown(2, 0), 0) << "ports are separate";
  ASSERT_TRUE(AdvanceInputFrame());
  EXPECT_EQ(JoyDown(2, 1), 0);
  EXPECT_EQ(JoyHit(2, 1), 1);
  EXPECT_FALSE(AdvanceInputFrame());
  ResetInput();
  EXPECT_EQ(JoyCount(), 0);
}

// A joystick plugged in (SDL's virtual one) is opened on the first free port and read through
// its events; it belongs to the device, so the input's reset lets go of its presses but keeps
// it and where its stick stands, and a script cannot take its port. Unplugged, it is closed.
TEST_F(InputTest, APluggedJoystickOutlastsTheInputsResetUntilItIsUnplugged) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, kJoyButtons, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
  // The headless window never has the focus, and SDL drops a stick's news without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_Joystick* stick = SDL_JoystickOpen(index);  // the test's own hold on it, to move it
  ASSERT_NE(stick, nullptr);
  const auto move = [&](int axis0, int button3) {
    SDL_JoystickSetVirtualAxis(stick, 0, static_cast<Sint16>(axis0));
    SDL_JoystickSetVirtualButton(stick, 3, static_cast<Uint8>(button3));
    PollSystem();
  };
  PollSystem();
  EXPECT_EQ(JoyCount(), 1);
  move(32767, 1);
  EXPECT_EQ(JoyX(0), 1.0f);
  EXPECT_EQ(JoyDown(3, 0), 1);
  EXPECT_EQ(JoyHit(3, 0), 1);
  EXPECT_EQ(JoyDown(3, 1), 0) << "the next port is empty";

  // A script's stick on the device's port is refused.
  ApplyInputEvent({TInputEvent::JoyConnect, 0, 0});
  ApplyInputEvent({.kind = TInputEvent::JoyAxes, .port = 0, .fx = -1.0f, .fy = 0});
  EXPECT_EQ(JoyCount(), 1);
  EXPECT_EQ(JoyX(0), 1.0f);

  move(32767, 0);
  move(32767, 1);  // pressed again, not yet read
  ResetInput();
  EXPECT_EQ(JoyCount(), 1) << "the reset keeps the open joystick";
  EXPECT_EQ(JoyX(0), 1.0f) << "and where its stick stands";
  EXPECT_EQ(JoyHit(3, 0), 0) << "but not its presses";
  EXPECT_EQ(JoyDown(3, 0), 0);
  move(-32768, 0);
  EXPECT_EQ(JoyX(0), -1.0f) << "its events still reach it";

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
  PollSystem();
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_EQ(JoyX(0), 0.0f);
}

TEST_F(InputTest, ScriptedFramesApplyOnePerFrame) {
  QueueInputFrame({{TInputEvent::KeyPress, VK_RETURN}, {.kind = TInputEvent::MouseMove, .x = 7, .y = 9}});
  QueueInputFrame({{TInputEvent::KeyDown, 162}, {TInputEvent::Char, 'v'}});
  QueueInputFrame({{TInputEvent::Close}});
  EXPECT_EQ(PendingInputFrames(), 3u);
  EXPECT_EQ(KeyHit(13), 0) << "nothing before the first frame";
  AdvanceInputFrame();
  EXPECT_EQ(KeyDown(13), 0);
  EXPECT_EQ(KeyHit(13), 1);
  EXPECT_EQ(GetChar(), 13);
  EXPECT_EQ(MouseX(), 7);
  EXPECT_EQ(MouseY(), 9);
  AdvanceInputFrame();
  EXPECT_EQ(KeyDown(162), 1);
  EXPECT_EQ(GetChar(), 'v');
  EXPECT_FALSE(PeekCloseRequest());
  AdvanceInputFrame();
  EXPECT_TRUE(AppTerminate());
  EXPECT_FALSE(AppTerminate()) << "the query consumes the request";
}

// A termination signal is the close request: seen by every query until one consumes it, and the
// process goes on to end in its own time.
TEST_F(InputTest, TerminationSignalBecomesTheCloseRequest) {
  if (!test::kCloseRequestsBySignal) GTEST_SKIP() << "this system sends no close request a test can raise";
  InstallCloseSignals();
  EXPECT_FALSE(PeekCloseRequest());
  for (int sig : {SIGTERM, SIGINT}) {
    ASSERT_EQ(std::raise(sig), 0);
    EXPECT_TRUE(PeekCloseRequest());
    EXPECT_TRUE(PeekCloseRequest()) << "looking leaves it";
    EXPECT_TRUE(AppTerminate());
    EXPECT_FALSE(AppTerminate());
  }
  test::RestoreCloseSignals();
}

TEST_F(InputTest, QuitAndWindowCloseBecomeTheCloseRequest) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  PollSystem();
  EXPECT_TRUE(AppTerminate());
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  PollSystem();
  EXPECT_TRUE(AppTerminate());
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
  EXPECT_EQ(KeyDown(38), 1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  EXPECT_EQ(KeyDown(38), 0);
}

TEST(FrameLimiterTest, PacesFramesOnTheVirtualClock) {
  UseVirtualClock(1000);
  TFrameLimiter limiter(60);
  limiter.Wait();  // the first frame starts the count
  EXPECT_EQ(MilliSecs(), 1000);
  for (int i = 0; i < 60; ++i) limiter.Wait();
  EXPECT_EQ(MilliSecs(), 2000) << "60 frames at 60 Hz take one second, fractions kept";
  AdvanceClock(10);  // a frame that took 10 ms of work waits only for the rest
  limiter.Wait();
  EXPECT_EQ(MilliSecs(), 2016);
  AdvanceClock(5000);  // a long stall starts the count again instead of rushing
  limiter.Wait();
  EXPECT_EQ(MilliSecs(), 7016);
  limiter.Wait();
  EXPECT_EQ(MilliSecs(), 7032);
  SetClock(1000);  // a clock set back does not make the next frame wait for the old schedule
  limiter.Wait();
  EXPECT_EQ(MilliSecs(), 1000);
  limiter.Wait();
  EXPECT_EQ(MilliSecs(), 1016);
  UseRealClock();
}

}  // namespace
}  // namespace kv
