#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Clock.h"
#include "platform/NativeSignals.h"

namespace kv {

namespace {
// The video system and the open window, with what describes them, at file scope: they are the
// system's objects, set up and let go by InitVideo/QuitVideo and OpenWindow/CloseWindow, which
// are their resets (a fresh object would leak the window or forget the video system is up).
bool g_videoUp = false;
SDL_Window* g_window = nullptr;
bool g_fullscreen = false;
bool g_closeRequest = false;  // taken by AppTerminate; OpenWindow clears it
bool g_pointerShown = false;  // the system pointer's state, as SDL_ShowCursor was last told
std::function<void()> g_beforeClose;  // the game draws its own pointer
// Set by the signal handler (or the console's control handler on Windows), nothing else: the
// only thing a handler may safely do.
volatile std::sig_atomic_t g_signalled = 0;

int DepthOf(Uint32 format) {
  int bits = SDL_BITSPERPIXEL(format);
  // Windows counts 24-bit colour stored in 32-bit pixels as 32.
  return bits == 24 && SDL_BYTESPERPIXEL(format) == 4 ? 32 : bits;
}
}  // namespace

bool InitVideo() {
  if (g_videoUp) return true;
  // Drawn in software (headless runs, or no accelerated renderer), the window's plain surface
  // is enough: without this SDL puts a hidden OpenGL texture behind it, which on the offscreen
  // driver alone costs threads, a hundred megabytes and much of a core. Read when a window's
  // surface is first made; a user's own setting of it still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    WriteLog(S("ERROR! Video could not be started: ") + FromUtf8(SDL_GetError()));
    return false;
  }
  g_videoUp = true;
  return true;
}

void QuitVideo() {
  CloseWindow();
  if (!g_videoUp) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_videoUp = false;
}

std::vector<TDisplayMode> GraphicsModes() {
  std::vector<TDisplayMode> modes;
  if (!InitVideo()) return modes;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    modes.push_back({m.w, m.h, DepthOf(m.format), m.refresh_rate});
  }
  // Some drivers (offscreen, Wayland, a bare X server) offer only the desktop's own mode, or
  // none at all. A window can take any size that fits, so offer the usual sizes up to the
  // desktop as well.
  SDL_DisplayMode desk;
  if (SDL_GetDesktopDisplayMode(0, &desk) == 0 && desk.w > 0 && desk.h > 0) {
    static const int kSizes[][2] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720},
                                    {1280, 800},  {1280, 1024}, {1366, 768},  {1440, 900},
                                    {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200},
                                    {2560, 1440}, {3840, 2160}};
    auto have = [&](int w, int h) {
      return std::any_of(modes.begin(), modes.end(),
                         [&](const TDisplayMode& m) { return m.width == w && m.height == h; });
    };
    int hz = desk.refresh_rate > 0 ? desk.refresh_rate : 60;
    if (!have(desk.w, desk.h)) modes.push_back({desk.w, desk.h, DepthOf(desk.format), hz});
    for (auto& s : kSizes)
      if (s[0] <= desk.w && s[1] <= desk.h && !have(s[0], s[1])) modes.push_back({s[0], s[1], 32, hz});
  }
  for (TDisplayMode& m : modes)
    if (m.depth <= 0) m.depth = 32;
  // Smallest first, as the resolution list shows them.
  std::stable_sort(modes.begin(), modes.end(), [](const TDisplayMode& a, const TDisplayMode& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.hertz < b.hertz;
  });
  return modes;
}

bool OpenWindow(const String& title, int width, int height, bool fullscreen) {
  CloseWindow();
  if (!InitVideo()) return false;
  std::string t = ToUtf8(title);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  g_window = SDL_CreateWindow(t.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
  if (!g_window) {
    WriteLog(S("ERROR! Window could not be opened: ") + FromUtf8(SDL_GetError()));
    return false;
  }
  g_fullscreen = false;
  NoteWindowEvent();
  if (fullscreen) {
    // Ask for the mode itself at 32 bits and 60 Hz; the display picks its nearest.
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, width, height, 60, nullptr};
    SDL_DisplayMode got;
    int display = std::max(0, SDL_GetWindowDisplayIndex(g_window));
    const bool closest = SDL_GetClosestDisplayMode(display, &want, &got) != nullptr;
    // A mode the display cannot take as it is (chosen on another desktop, say) would be shown
    // enlarged and cropped, with the pointer off its buttons: it opens as a window instead.
    SDL_DisplayMode desk;
    const bool desktop = SDL_GetDesktopDisplayMode(display, &desk) == 0 && desk.w > 0 && desk.h > 0;
    const bool fits = desktop ? width <= desk.w && height <= desk.h : true;
    const bool exact = closest ? got.w == width && got.h == height : desktop && desk.w == width && desk.h == height;
    if (!fits || !exact) {
      WriteLog(S("Full screen ") + IntToString(width) + S(" x ") + IntToString(height) +
               S(" does not fit the display") +
               (desktop ? S(" (") + IntToString(desk.w) + S(" x ") + IntToString(desk.h) + S(")") : String()) +
               S(": a window instead"));
      fullscreen = false;
    } else if (closest) {
      SDL_SetWindowDisplayMode(g_window, &got);
    }
  }
  if (fullscreen) {
    if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) == 0) {
      g_fullscreen = true;
    } else {
      WriteLog(S("WARNING! Full screen refused, staying in a window: ") + FromUtf8(SDL_GetError()));
    }
  }
  SDL_ShowCursor(g_pointerShown ? SDL_ENABLE : SDL_DISABLE);
  g_closeRequest = false;
  FrameLimiter().Reset();
  return true;
}

void SetBeforeWindowClose(std::function<void()> hook) { g_beforeClose = std::move(hook); }

void CloseWindow() {
  if (!g_window) return;
  if (g_beforeClose) g_beforeClose();
  SDL_DestroyWindow(g_window);
  g_window = nullptr;
  g_fullscreen = false;
}

bool WindowIsOpen() { return g_window != nullptr; }
bool WindowIsFullScreen() { return g_fullscreen; }
SDL_Window* GetSDLWindow() { return g_window; }

int WindowWidth() {
  int w = 0, h = 0;
  if (g_window) SDL_GetWindowSize(g_window, &w, &h);
  return w;
}

int WindowHeight() {
  int w = 0, h = 0;
  if (g_window) SDL_GetWindowSize(g_window, &w, &h);
  return h;
}

void ShowSystemPointer(bool show) {
  g_pointerShown = show;
  if (g_videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void PostCloseRequest() { g_closeRequest = true; }

bool AppTerminate() {
  bool r = g_closeRequest || g_signalled != 0;
  g_closeRequest = false;
  g_signalled = 0;
  return r;
}

bool PeekCloseRequest() { return g_closeRequest || g_signalled != 0; }

void InstallCloseSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SDL would put in handlers of its own that post a quit event, read only where events are
  // pumped; ours is read by every loop that looks at the close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  native::InstallCloseHandlers(&g_signalled);
}

namespace {
// The window system's last news, on the clock: a later event moves it on, and a reset to 0 would
// only end the next rest at once.
int32_t lastwindowevent = 0;
}  // namespace

void NoteWindowEvent() { lastwindowevent = MilliSecs(); }

int32_t LastWindowEventTime() { return lastwindowevent; }

void RestUntilEvent(int ms) {
  if (ms <= 0 || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  // X11 and Wayland wait on the display's connection itself. Elsewhere (the offscreen driver)
  // SDL would look once a millisecond, so the rest looks every ten.
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && (std::strcmp(video, "x11") == 0 || std::strcmp(video, "wayland") == 0)) {
    SDL_WaitEventTimeout(nullptr, ms);
    return;
  }
  for (int left = ms; left > 0; left -= 10) {
    SDL_Delay(static_cast<Uint32>(std::min(left, 10)));
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || PeekCloseRequest()) return;
  }
}

void TFrameLimiter::SetRate(int hertz) {
  hertz_ = hertz > 0 ? hertz : 60;
  started_ = false;
}

void TFrameLimiter::Wait() {
  // next_ counts frames since base; due = base + frames * 1000 / hertz, wrap-safe on the
  // 32-bit clock.
  int32_t now = MilliSecs();
  if (!started_) {
    started_ = true;
    base_ = now;
    next_ = 0;
    return;
  }
  ++next_;
  if (next_ >= hertz_) {  // keep the numbers small: move the base on a whole second
    base_ = static_cast<int32_t>(static_cast<uint32_t>(base_) + 1000u);
    next_ -= hertz_;
  }
  int32_t due = static_cast<int32_t>(static_cast<uint32_t>(base_) +
                                     static_cast<uint32_t>(next_ * 1000 / hertz_));
  int32_t wait = static_cast<int32_t>(static_cast<uint32_t>(due) - static_cast<uint32_t>(now));
  if (wait > 1000 / hertz_ + 1 || wait < -250) {
    // A wait longer than one frame means the clock was set back; a long stall (loading, a
    // dialog) means frames were missed. Either way, start counting again from now.
    base_ = now;
    next_ = 0;
  } else if (wait > 0) {
    DelayMs(wait);
  }
}

TFrameLimiter& FrameLimiter() {
  static TFrameLimiter limiter(60);
  return limiter;
}

}  // namespace kv
