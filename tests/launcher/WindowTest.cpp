/*
 * Drives the launcher window through its own calls and checks what it paints and what ends it. The
 * first test posts progress, takes a snapshot, writes it out as a PNG and reads single pixels from
 * it. The second queues close events, then runs the window on the test's thread while a worker
 * posts, hides and quits.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "launcher/linux/LauncherWindow.h"

namespace kv::launcher {
namespace {

void SavePng(SDL_Surface* s, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, s->w, s->h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are stepped by pitch, since a surface may pad them beyond 4 * w bytes.
  for (int y = 0; y < s->h; ++y) png_write_row(png, static_cast<png_bytep>(s->pixels) + y * s->pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Packs the first three bytes of a 4-byte pixel and ignores the fourth: 06 B0 25 gives 0x06B025.
uint32_t Rgb(SDL_Surface* s, int x, int y) {
  const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

TEST(LauncherWindow, ShowsTheStatusLineAndTheBar) {
  auto w = LauncherWindow::Open();
  ASSERT_TRUE(w);
  w->Post(60, "Preparing Kickvale 5 (first run)...");
  SDL_Surface* s = w->Snapshot();
  ASSERT_NE(s, nullptr);
  SavePng(s, std::string(KV_BINARY_DIR) + "/screenshots/launcher_progress.png");
  EXPECT_EQ(s->w, 440);
  EXPECT_EQ(s->h, 130);
  EXPECT_EQ(Rgb(s, 5, 5), 0xF0F0F0u);
  EXPECT_EQ(Rgb(s, 19 + 200, 58), 0x06B025u);  // done: 60% of the bar
  EXPECT_EQ(Rgb(s, 19 + 260, 58), 0xE6E6E6u);  // still to do
  int ink = 0;
  for (int y = 18; y < 38; ++y) {
    // The packed values are compared as numbers, so red decides first: even the bar's 0x06B025
    // would count as ink.
    for (int x = 18; x < 300; ++x) ink += Rgb(s, x, y) < 0x404040u;
  }
  EXPECT_GT(ink, 100) << "the status line is not drawn";
  SDL_FreeSurface(s);

  // A bare move keeps the text; the bar fills.
  w->Post(100, nullptr);
  s = w->Snapshot();
  EXPECT_EQ(Rgb(s, 19 + 380, 58), 0x06B025u);
  int ink2 = 0;
  for (int y = 18; y < 38; ++y) {
    for (int x = 18; x < 300; ++x) ink2 += Rgb(s, x, y) < 0x404040u;
  }
  EXPECT_EQ(ink2, ink);
  SDL_FreeSurface(s);
}

TEST(LauncherWindow, CloseRequestsDoNotEndIt) {
  auto w = LauncherWindow::Open();
  ASSERT_TRUE(w);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  // Only the worker's word ends the window, with the worker's exit code.
  std::thread worker([&] {
    w->Post(50, "Checking files...");
    w->Hide();
    w->Quit(7);
  });
  EXPECT_EQ(w->Run(), 7);
  // Joined before w goes, because the worker holds it by reference; destroying a joinable thread
  // would also terminate the program.
  worker.join();
}

}  // namespace
}  // namespace kv::launcher
