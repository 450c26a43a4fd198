// The software window on a real X server: tests/CMakeLists.txt runs this program's GraphicsX11
// tests under a server of their own (xvfb-run), once as a player's desktop has it and once with
// a server that shares no memory with the program. Elsewhere they are skipped.
#ifndef _WIN32
#include <gtest/gtest.h>
#include "TestSupport.h"
// The input layer's names first: X's headers define KeyPress and the like as numbers.
#include "platform/Input.h"
#include "platform/InputState.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "core/Stream.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/NativePresent.h"
#include "platform/Window.h"

using namespace kv;

namespace {

Image Filled(int w, int h, uint32_t argb) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  pm->ClearPixels(argb);
  return MakeImage(pm, 0);
}

// The window as the X server shows it, read over a connection of the test's own, against the
// frame the program drew. The server takes the program's requests and the test's in its own
// order, so the test asks again (each time after a round trip) until the two agree, or gives up.
class TServerView {
 public:
  TServerView() : display(XOpenDisplay(nullptr)) {}
  ~TServerView() {
    if (display) XCloseDisplay(display);
  }
  Display* display;

  // How many of the window's pixels differ from the frame in the end.
  int Differing(Window window, const PixelBuffer& frame) {
    int differing = -1;
    for (int attempt = 0; attempt < 200 && differing != 0; ++attempt) {
      XSync(display, False);
      XImage* image = XGetImage(display, window, 0, 0, (unsigned)frame->width, (unsigned)frame->height, AllPlanes,
                                ZPixmap);
      if (!image) continue;
      differing = 0;
      for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
          differing += (XGetPixel(image, x, y) & 0xFFFFFF) != (frame->ReadPixel(x, y) & 0xFFFFFF);
      XDestroyImage(image);
    }
    return differing;
  }
};

}  // namespace

// Frames drawn whole, repeated, partly redrawn from the kept copy and changed again reach the
// window as drawn: put by the program itself where the server shares memory with it (and then
// without a wait for the server after each frame), else through SDL's own window surface.
TEST(GraphicsX11, FramesReachTheWindowAsDrawn) {
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (!video || std::strcmp(video, "x11") != 0) GTEST_SKIP() << "runs under an X server of its own";
  const char* shared = std::getenv("KV_X11_SHARED_MEMORY");
  const bool expectshared = !shared || std::strcmp(shared, "0") != 0;
  auto log = OpenMemoryLog();
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  const std::string logged(log->Data().begin(), log->Data().end());
  CloseLog();
  EXPECT_EQ(logged.find("frames put to the X server through shared memory") != std::string::npos, expectshared)
      << logged;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(GetSDLWindow(), &wm));
  TServerView server;
  ASSERT_NE(server.display, nullptr);

  PixelBuffer grad = CreatePixmap(320, 240, PF_RGBA8888);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) grad->WritePixel(x, y, 0xFF000000u | (uint32_t)x << 16 | (uint32_t)y << 8 | 40u);
  const Image bg = MakeImage(grad, 0);
  const Image block = Filled(30, 20, 0xFF2040E0u);
  const Image glass = Filled(50, 40, 0x80FFFF20u);
  // The block moves, stands (the frame repeats whole and is not put again), moves on; the last
  // frames lose the glass and then the background.
  const int steps[] = {0, 10, 10, 10, 40, 80, 80, 120, 200, 200};
  for (size_t i = 0; i < std::size(steps); ++i) {
    if (i + 1 < std::size(steps)) DrawImage(bg, 0, 0);
    if (i + 2 < std::size(steps)) {
      SetAlpha(0.5f);
      DrawImage(glass, 100, 60);
      SetAlpha(1);
    }
    DrawImage(block, (float)steps[i], 100.0f + (float)steps[i] / 4.0f);
    Flip(0);
    const PixelBuffer frame = GrabPixmap(0, 0, 320, 240);
    EXPECT_EQ(server.Differing(wm.info.x11.window, frame), 0) << "frame " << i;
  }
  CloseRenderer();
  CloseWindow();
}

// SDL reads the window system's connection only when something has come on it: once all that came
// is read the window is quiet, and a close click from the window manager makes it not so and
// reaches the game at its next poll, SDL's periodic look held off throughout.
TEST(GraphicsX11, AQuietWindowIsNotReadAndAClickOnItsCloseIsHeardAtOnce) {
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (!video || std::strcmp(video, "x11") != 0) GTEST_SKIP() << "runs under an X server of its own";
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  Flip(0);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(GetSDLWindow(), &wm));
  TServerView server;
  ASSERT_NE(server.display, nullptr);
  auto poll = [] {
    input.lastpump = SDL_GetTicks64();  // no look for time's sake: only for what came
    PollSystem();
  };
  // What the window's opening brought (mapping, exposure, focus) read in the end.
  bool quiet = false;
  for (int attempt = 0; attempt < 200 && !quiet; ++attempt) {
    XSync(wm.info.x11.display, False);
    poll();
    quiet = native::WindowSystemQuiet(GetSDLWindow());
  }
  EXPECT_TRUE(quiet);
  EXPECT_FALSE(PeekCloseRequest());
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = wm.info.x11.window;
  close.xclient.message_type = XInternAtom(server.display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = (long)XInternAtom(server.display, "WM_DELETE_WINDOW", False);
  close.xclient.data.l[1] = CurrentTime;
  ASSERT_NE(XSendEvent(server.display, wm.info.x11.window, False, NoEventMask, &close), 0);
  bool heard = false;
  for (int attempt = 0; attempt < 200 && !heard; ++attempt) {
    XSync(server.display, False);
    poll();
    heard = PeekCloseRequest();
  }
  EXPECT_TRUE(heard);
  EXPECT_TRUE(AppTerminate());
  CloseRenderer();
  CloseWindow();
}
#endif
