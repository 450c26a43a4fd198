// A small RGBA canvas with the few primitives the sprite generator needs, and a PNG writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sprites {

struct RGB {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
};

RGB ParseHex(const std::string& hex);  // "RRGGBB"

struct Canvas {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA rows

  Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void Set(int x, int y, RGB c, uint8_t a = 255) {
    if (!Inside(x, y)) return;
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = a;
  }
  uint8_t Alpha(int x, int y) const { return Inside(x, y) ? px[(size_t(y) * w + x) * 4 + 3] : 0; }
  RGB Get(int x, int y) const {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Copies src into this canvas at (ox, oy).
  void Blit(const Canvas& src, int ox, int oy);
  // Draws a one-pixel border of colour c around every opaque region (outside it).
  void Outline(RGB c);
};

bool WritePNG(const Canvas& c, const std::string& path);

}  // namespace sprites
