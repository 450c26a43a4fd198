/*
 * Draws a small progress window with SDL2 and FreeType and takes messages for it from other
 * threads. Open builds the window and Run loops on the thread that owns it, while Post, Hide,
 * ShowError and Quit just set fields under mutex_ and make no SDL calls themselves. Run looks at
 * those fields on each pass and does the drawing, hiding or message box they ask for. ShowError
 * waits for Run's answer, so the two must be on different threads.
 */
#include "launcher/linux/LauncherWindow.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "launcher/Launcher.h"

namespace kv::launcher {

namespace {

constexpr int kWidth = 440, kHeight = 130;
// The status line's font; without it the window shows the bar alone.
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

}  // namespace

// Owns the SDL and FreeType handles. Open creates it only after the video subsystem has started,
// so the destructor's SDL_QuitSubSystem always has a start to match. Members may still be null
// when Open gives up halfway.
struct LauncherWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* canvas = nullptr;  // drawn on the CPU, then shown
  FT_Library ft = nullptr;
  FT_Face face = nullptr;

  // What depends on something goes first: the face before its library, the renderer before its
  // window, and the subsystem last.
  ~Sdl() {
    if (face) FT_Done_Face(face);
    if (ft) FT_Done_FreeType(ft);
    if (canvas) SDL_FreeSurface(canvas);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Fill(int x, int y, int w, int h, Uint32 rgb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(canvas, &r, SDL_MapRGB(canvas->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
  }

  // Text in black, its top at y, clipped to the given width.
  void Text(const std::string& text, int x, int y, int width) {
    if (!face) return;
    // FreeType's metrics are in 64ths of a pixel, so the shift by 6 gives whole pixels.
    const int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = x;
    const auto* s = reinterpret_cast<const unsigned char*>(text.c_str());
    SDL_LockSurface(canvas);
    while (*s) {
      // UTF-8 to a code point; a broken sequence shows as its bytes.
      uint32_t cp = *s++;
      int more = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
      // Keeps the payload bits of the lead byte. For C3 A9, more is 1 and the mask 0x1F leaves 3;
      // the next byte adds 0x29, giving 3 << 6 | 0x29 = 0xE9. The terminating zero is no
      // continuation byte, so a sequence cut short can't run past the end.
      if (more) cp &= 0x3F >> more;
      while (more-- > 0 && (*s & 0xC0) == 0x80) cp = cp << 6 | (*s++ & 0x3F);
      if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = face->glyph;
      for (unsigned row = 0; row < g->bitmap.rows; ++row) {
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const int px = pen + g->bitmap_left + static_cast<int>(col);
          const int py = baseline - g->bitmap_top + static_cast<int>(row);
          // Clipped pixel by pixel, since a glyph may reach over an edge and the write below has
          // no check of its own.
          if (px < 0 || py < 0 || px >= x + width || px >= canvas->w || py >= canvas->h) continue;
          const unsigned a = g->bitmap.buffer[row * g->bitmap.pitch + col];
          if (!a) continue;
          // The pitch counts bytes and px counts pixels, so the row is added before the cast and
          // the column after it. This relies on the canvas having 32 bits per pixel.
          auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + py * canvas->pitch) + px;
          Uint8 r, gg, b;
          SDL_GetRGB(*p, canvas->format, &r, &gg, &b);
          // Black over the background by the glyph's coverage.
          *p = SDL_MapRGB(canvas->format, static_cast<Uint8>(r * (255 - a) / 255),
                          static_cast<Uint8>(gg * (255 - a) / 255), static_cast<Uint8>(b * (255 - a) / 255));
        }
      }
      pen += static_cast<int>(g->advance.x >> 6);
    }
    SDL_UnlockSurface(canvas);
  }
};

std::unique_ptr<LauncherWindow> LauncherWindow::Open() {
  // The window must not close on a signal or a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // The constructor is private, which rules out make_unique. From here on, an early return
  // destroys w and with it whatever sdl_ holds so far.
  std::unique_ptr<LauncherWindow> w(new LauncherWindow);
  w->sdl_ = std::make_unique<Sdl>();
  Sdl& s = *w->sdl_;
  SDL_Rect area{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  // Centred in the usable area: with the 1024 by 768 fallback at 0,0 this gives x = 292 and y =
  // 319.
  const int x = area.x + (area.w - kWidth) / 2, y = area.y + (area.h - kHeight) / 2;
  s.window = SDL_CreateWindow(kLauncherTitle, x, y, kWidth, kHeight, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  if (!s.window) return nullptr;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  s.canvas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!s.renderer || !s.canvas) return nullptr;
  if (FT_Init_FreeType(&s.ft) == 0) {
    for (const char* f : kFontFiles) {
      if (FT_New_Face(s.ft, f, 0, &s.face) == 0) break;
      // Text and the destructor test face for null, so a failed try must leave it null.
      s.face = nullptr;
    }
    if (s.face) FT_Set_Pixel_Sizes(s.face, 0, 13);
  }
  SDL_ShowWindow(s.window);
  return w;
}

LauncherWindow::~LauncherWindow() = default;

// A null text keeps the status line as it was and moves only the bar.
void LauncherWindow::Post(int percent, const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (text) status_ = text;
  dirty_ = true;
}

void LauncherWindow::Hide() {
  std::lock_guard<std::mutex> lock(mutex_);
  hide_ = true;
}

void LauncherWindow::ShowError(const std::string& message) {
  std::unique_lock<std::mutex> lock(mutex_);
  error_ = message;
  errorPending_ = true;
  // The wait releases the mutex so that Run can take the message. Quit also ends it, since Run
  // returns without showing a box once quit_ is set.
  answered_.wait(lock, [this] { return !errorPending_ || quit_; });
}

void LauncherWindow::Quit(int code) {
  std::lock_guard<std::mutex> lock(mutex_);
  quit_ = true;
  code_ = code;
  answered_.notify_all();
}

void LauncherWindow::Draw() {
  Sdl& s = *sdl_;
  int percent;
  std::string status;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    percent = percent_;
    status = status_;
    // Cleared under the same lock as the copies: a Post that comes during the drawing sets it
    // again and gets its own redraw.
    dirty_ = false;
  }
  s.Fill(0, 0, kWidth, kHeight, 0xF0F0F0);
  s.Text(status, 18, 18, 400);
  // The bar: a sunken frame, the done part filled.
  s.Fill(18, 48, 384, 22, 0xBCBCBC);
  s.Fill(19, 49, 382, 20, 0xE6E6E6);
  // Multiplied before dividing, to keep integer precision: 50 percent fills 191 of the 382 pixels.
  s.Fill(19, 49, 382 * percent / 100, 20, 0x06B025);
  SDL_Texture* t = SDL_CreateTextureFromSurface(s.renderer, s.canvas);
  if (t) {
    SDL_RenderCopy(s.renderer, t, nullptr, nullptr);
    SDL_DestroyTexture(t);
  }
  SDL_RenderPresent(s.renderer);
}

SDL_Surface* LauncherWindow::Snapshot() {
  Draw();
  return SDL_ConvertSurfaceFormat(sdl_->canvas, SDL_PIXELFORMAT_RGBA32, 0);
}

int LauncherWindow::Run() {
  for (;;) {
    SDL_Event e;
    bool redraw = false;
    // Close requests (the close box, Alt+F4) are read and dropped.
    while (SDL_WaitEventTimeout(&e, 30)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
      if (!SDL_PollEvent(nullptr)) break;
    }
    std::string error;
    bool haveerror = false, hide = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (quit_) return code_;
      redraw = redraw || dirty_;
      // Worked out before hidden_ is updated, so the window is hidden just once.
      hide = hide_ && !hidden_;
      hidden_ = hidden_ || hide_;
      haveerror = errorPending_;
      error = error_;
    }
    if (hide) SDL_HideWindow(sdl_->window);
    if (redraw && !hidden_) Draw();
    if (haveerror) {
      // Shown without the lock, because the box blocks until it is closed and other threads must
      // still be able to call Post or Quit.
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kLauncherTitle, error.c_str(), sdl_->window);
      std::lock_guard<std::mutex> lock(mutex_);
      errorPending_ = false;
      answered_.notify_all();
    }
  }
}

}  // namespace kv::launcher
