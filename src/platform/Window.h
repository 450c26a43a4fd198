// The game's one window: SDL video, display modes, full screen or a centred window, the close
// request and the hidden system pointer. Drawing and presenting belong to the drawing layer,
// which makes its renderer on GetSDLWindow().
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/String.h"

struct SDL_Window;

namespace kv {

struct TDisplayMode {
  int width = 0;
  int height = 0;
  int depth = 32;  // bits per pixel as the game counts them (24-bit formats are stored in 32)
  int hertz = 0;   // 0 when the driver does not know
};

// Starts SDL's video (and event) subsystem once; false when no video driver works.
bool InitVideo();
void QuitVideo();

// The modes of the first display, smallest first: the driver's modes, plus the usual window
// sizes that fit the desktop where the driver offers only the desktop's own mode (or none).
std::vector<TDisplayMode> GraphicsModes();

// Opens the window: full screen in the mode (32-bit, 60 Hz where the display has it) or a window
// of that client size, centred on the desktop. Closes any window already open. Returns false when
// the window cannot be made. The window opens hidden: a renderer may have to make it again (an
// OpenGL one does), so OpenRenderer shows it once it is final: the player never sees, nor
// closes, a window that is about to go.
bool OpenWindow(const String& title, int width, int height, bool fullscreen);
void CloseWindow();
// Runs just before the window is destroyed (also when OpenWindow replaces it), so the drawing
// layer can free its renderer while the window still exists. nullptr removes it.
void SetBeforeWindowClose(std::function<void()> hook);
bool WindowIsOpen();
bool WindowIsFullScreen();
SDL_Window* GetSDLWindow();
// Client size in pixels (0 x 0 without a window).
int WindowWidth();
int WindowHeight();

// The game draws its own pointer, so the system one is hidden unless this shows it.
void ShowSystemPointer(bool show);

// The close request of the window (set by the event pump in Input, or by a termination signal).
// AppTerminate() reports it once and consumes it; PeekCloseRequest() only looks.
void PostCloseRequest();
bool AppTerminate();
bool PeekCloseRequest();

// SIGTERM, SIGINT and SIGHUP become the close request: the handler only sets a flag, which the
// queries above read. Installed once, before SDL starts (SDL then keeps its hands off them).
void InstallCloseSignals();

// The clock time (MilliSecs) of the last event the window system delivered: a key, the pointer,
// a button, a joystick, typed text or a change of the window; Input's event pump notes each.
// Before the first it is the time the window opened.
void NoteWindowEvent();
int32_t LastWindowEventTime();
// Waits until the window system has an event for the game or ms milliseconds have passed,
// without taking the event (the next poll does). Costs nothing while it waits.
void RestUntilEvent(int ms);

// Paces frames where the driver ignores the vertical blank (offscreen, Xvfb and some desktops
// never throttle). Reads time through the game clock, so under the virtual clock it advances
// that clock instead of sleeping.
class TFrameLimiter {
 public:
  explicit TFrameLimiter(int hertz = 60) { SetRate(hertz); }
  void SetRate(int hertz);
  int Rate() const { return hertz_; }
  // Waits until the next frame is due. After a long stall it starts again from now instead of
  // rushing to catch up.
  void Wait();
  void Reset() { started_ = false; }

 private:
  int hertz_ = 60;
  bool started_ = false;
  int32_t base_ = 0;  // clock time of frame 0 of the current second
  int64_t next_ = 0;  // frames since base_, so 60 Hz keeps its fraction of a millisecond
};

// The limiter the drawing layer's Flip uses.
TFrameLimiter& FrameLimiter();

}  // namespace kv
