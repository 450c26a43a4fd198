// A window's frames put to the screen by the program itself, where the window system lets the
// program share the frame's memory with it; one implementation per system (platform/posix,
// platform/windows).
#pragma once
#include <memory>
#include <string>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace kv::native {

// The pixels of one window, drawn into as a surface and put to the window whole. SDL's own way
// (its window surface) puts a frame and then waits for the window system to answer that it has
// read it, every frame: a round trip and a sleep and a wake of the program each time. Here a
// frame is put and the program goes on; the window system says when it has read the frame, and
// only a write to the pixels after that waits for it to have done so (by then, a frame later, it
// has long said so).
class TWindowPixels {
 public:
  virtual ~TWindowPixels() = default;
  // The window's pixels at the window's size when opened (the game's window keeps its size).
  virtual SDL_Surface* Surface() = 0;
  // Shows the pixels in the window: these parts of them (they alone changed since the last put),
  // or all of them (nullptr).
  virtual void Put(const SDL_Rect* rects, int count) = 0;
  // Returns once the window system has read the pixels last put: call it before writing them.
  virtual void AwaitPut() = 0;
};

// Whether nothing has come from the window system for this window's program since SDL last read
// its connection: no event waiting on it, read or unread. One look at the connection, nothing
// read. False where that cannot be told (another system, not an X window), so that SDL is asked.
bool WindowSystemQuiet(SDL_Window* window);

// nullptr where the window system does not share memory with the program (another system, a
// remote display, a window of another pixel format); why says what was found, either way.
std::unique_ptr<TWindowPixels> OpenWindowPixels(SDL_Window* window, std::string& why);

}  // namespace kv::native
