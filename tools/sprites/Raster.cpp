/*
 * Stores pixels as RGBA bytes, where alpha also marks what has been painted: Blit skips clear
 * pixels and Outline borders the solid ones. The sheet code draws a cell on its own canvas,
 * outlines it, blits it into the sheet and writes that as a PNG.
 */
#include "Raster.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace sprites {

RGB ParseHex(const std::string& hex) {
  // "FFD2B4" becomes 0xFFD2B4, and the casts keep the low byte of each shift: FF, D2, B4. Text
  // with no leading hex digits gives black.
  unsigned v = unsigned(std::strtoul(hex.c_str(), nullptr, 16));
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

void Canvas::Blit(const Canvas& src, int ox, int oy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      const uint8_t* s = &src.px[(size_t(y) * src.w + x) * 4];
      // Half-clear pixels replace what lies beneath; nothing is blended.
      if (s[3] && Inside(ox + x, oy + y)) Set(ox + x, oy + y, {s[0], s[1], s[2]}, s[3]);
    }
}

void Canvas::Outline(RGB c) {
  // Taken before any drawing, so new border pixels don't count as solid and the border stays one
  // pixel wide.
  std::vector<uint8_t> solid(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) solid[size_t(y) * w + x] = Alpha(x, y) >= 128;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (solid[size_t(y) * w + x]) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          if ((dx == 0) == (dy == 0)) continue;  // the four direct neighbours only
          int nx = x + dx, ny = y + dy;
          edge = nx >= 0 && ny >= 0 && nx < w && ny < h && solid[size_t(ny) * w + nx];
        }
      if (edge) Set(x, y, c);
    }
}

bool WritePNG(const Canvas& c, const std::string& path) {
  // Plain C only between setjmp and the end: nothing here needs a destructor.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A later libpng error jumps back here with a non-zero result and lands in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < c.h; ++y)
    png_write_row(png, const_cast<png_bytep>(&c.px[size_t(y) * c.w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show only now.
  return std::fclose(f) == 0;
}

}  // namespace sprites
