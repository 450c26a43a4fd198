// The launcher's small progress window on SDL2: the title, a status line and a bar. It cannot
// be closed. The worker talks to it only through the thread-safe calls below; the window's own
// thread runs Run().
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace kv::launcher {

class LauncherWindow {
 public:
  // Null when no display can be had.
  static std::unique_ptr<LauncherWindow> Open();
  ~LauncherWindow();

  // From any thread.
  void Post(int percent, const char* text);
  void Hide();
  void ShowError(const std::string& message);  // returns once the box is closed
  void Quit(int code);

  // The window thread's loop until Quit; the code passed to Quit.
  int Run();

  // The window as drawn now, for tests (the caller frees it).
  SDL_Surface* Snapshot();

 private:
  LauncherWindow() = default;
  void Draw();

  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  std::mutex mutex_;
  std::condition_variable answered_;
  int percent_ = 0;
  std::string status_ = "Starting...";
  bool dirty_ = true;
  bool hide_ = false;
  bool hidden_ = false;
  std::string error_;
  bool errorPending_ = false;
  bool quit_ = false;
  int code_ = 0;
};

}  // namespace kv::launcher
