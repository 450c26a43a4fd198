// Draws the interface pictures of the screen toolkit:
//   kv_ui <GameMedia folder>
// the pointer (two frames), the labels' arrow, the list arrows, the message band, the screen
// backgrounds, the stadium pictures around the layout area in larger windows, and the shared
// icons. Shapes are polygons sampled 4 x 4 per pixel for smooth edges; the pictures the game
// tints are white.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "core/String.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

namespace {

using namespace kv;

struct Pt {
  float x, y;
};
using Poly = std::vector<Pt>;

struct Rgba {
  float r, g, b, a;
};

bool Inside(const Poly& p, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
  }
  return in;
}

// A canvas of straight (not premultiplied) colour with "over" compositing.
struct Canvas {
  int w, h;
  std::vector<Rgba> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}
  void Blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
    Rgba& d = px[size_t(y) * w + x];
    const float a = c.a * cover, out = a + d.a * (1 - a);
    if (out <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
  }
  // Fills a shape given by an inside test over its box.
  template <class Test>
  void Fill(Test&& inside, Rgba c, float x0 = 0, float y0 = 0, float x1 = 1e9f, float y1 = 1e9f) {
    const int ax = std::max(0, int(x0)), ay = std::max(0, int(y0));
    const int bx = std::min(w, int(std::ceil(x1)) + 1), by = std::min(h, int(std::ceil(y1)) + 1);
    for (int y = ay; y < by; ++y)
      for (int x = ax; x < bx; ++x) {
        int n = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
        Blend(x, y, c, n / 16.0f);
      }
  }
  void FillPoly(const Poly& p, Rgba c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    Fill([&](float x, float y) { return Inside(p, x, y); }, c, x0, y0, x1, y1);
  }
  void FillRing(float cx, float cy, float r0, float r1, Rgba c, float gapfrom = 0, float gapto = 0) {
    Fill(
        [&](float x, float y) {
          const float d = std::hypot(x - cx, y - cy);
          if (d < r0 || d > r1) return false;
          if (gapto > gapfrom) {
            const float a = std::atan2(y - cy, x - cx) * 180.0f / 3.14159265f;
            if (a >= gapfrom && a <= gapto) return false;
          }
          return true;
        },
        c, cx - r1, cy - r1, cx + r1, cy + r1);
  }
  // A thick segment with round ends.
  void Stroke(Pt a, Pt b, float width, Rgba c) {
    const float r = width / 2;
    Fill(
        [&](float x, float y) {
          const float ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
          const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f);
          return std::hypot(x - a.x - ex * t, y - a.y - ey * t) <= r;
        },
        c, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
  }
  // Shape with a dark outline: the shape drawn grown, then itself.
  void Outlined(const std::function<void(Rgba, float)>& draw, Rgba fill) {
    draw(Rgba{0.05f, 0.05f, 0.05f, 0.85f}, 1.5f);
    draw(fill, 0);
  }
  bool Save(const std::string& path) const {
    PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba& c = px[size_t(y) * w + x];
        auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        pm->WritePixel(x, y, b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b));
      }
    const bool ok = SavePixmapPNG(pm, FromUtf8(path));
    if (!ok) std::fprintf(stderr, "kv_ui: cannot write %s\n", path.c_str());
    return ok;
  }
};

constexpr Rgba kWhite{1, 1, 1, 1};

Poly Offset(Poly p, float dx, float dy) {
  for (Pt& q : p) q.x += dx, q.y += dy;
  return p;
}

// A polygon grown outward from its centroid by d pixels (good enough for convex-ish shapes).
Poly Grow(const Poly& p, float d) {
  float cx = 0, cy = 0;
  for (const Pt& q : p) cx += q.x, cy += q.y;
  cx /= p.size();
  cy /= p.size();
  Poly g = p;
  for (Pt& q : g) {
    const float dx = q.x - cx, dy = q.y - cy, len = std::hypot(dx, dy);
    if (len > 0) q.x += dx / len * d, q.y += dy / len * d;
  }
  return g;
}

// The pointer: two 22 x 33 cells, tip at (8, 0); white, and pale green over a focused gadget.
bool Cursor(const std::string& dir) {
  Canvas c(44, 33);
  const Poly outer = {{8, 0}, {8, 23}, {12.5f, 19}, {15.5f, 27}, {19, 25.5f}, {16, 18}, {22, 18}};
  const Poly inner = {{9.3f, 3.2f}, {9.3f, 20}, {12.9f, 16.9f}, {16.2f, 25}, {17.3f, 24.5f}, {14.2f, 16.8f}, {18.8f, 16.8f}};
  for (int cell = 0; cell < 2; ++cell) {
    const float ox = cell * 22.0f;
    // A soft shadow down and right, the black outline, then the face.
    c.FillPoly(Offset(outer, ox + 1.5f, 1.5f), Rgba{0, 0, 0, 0.35f});
    c.FillPoly(Offset(outer, ox, 0), Rgba{0, 0, 0, 1});
    c.FillPoly(Offset(inner, ox, 0), cell == 0 ? kWhite : Rgba{0.7f, 1, 0.7f, 1});
  }
  return c.Save(dir + "/Images/Interface/Cursor.png");
}

// The labels' arrow: 32 x 32, pointing up from its centre (the handle), so that the labels
// turn it to every side.
bool Pointer(const std::string& dir) {
  Canvas c(32, 32);
  c.FillPoly({{16, 3}, {29, 17}, {3, 17}}, kWhite);
  return c.Save(dir + "/Images/Interface/Pointer.png");
}

bool ListArrows(const std::string& dir) {
  Canvas up(24, 16), down(24, 16);
  const Poly u = {{12, 2}, {21, 13}, {3, 13}}, d = {{3, 3}, {21, 3}, {12, 14}};
  up.FillPoly(Grow(u, 1.5f), Rgba{0, 0, 0, 0.8f});
  up.FillPoly(u, kWhite);
  down.FillPoly(Grow(d, 1.5f), Rgba{0, 0, 0, 0.8f});
  down.FillPoly(d, kWhite);
  return up.Save(dir + "/Images/Interface/ListUp.png") && down.Save(dir + "/Images/Interface/ListDown.png");
}

// The combo's arrow at the left end of its head: a small downward triangle, handle at the
// middle of its left edge.
bool ComboArrow(const std::string& dir) {
  Canvas c(20, 14);
  const Poly d = {{4, 3}, {16, 3}, {10, 11}};
  c.FillPoly(Grow(d, 1.5f), Rgba{0, 0, 0, 0.8f});
  c.FillPoly(d, kWhite);
  return c.Save(dir + "/Images/Interface/Combo.png");
}

// The band behind screen messages: a dark translucent blue gradient, and its light edge.
bool MessageBand(const std::string& dir) {
  Canvas bg(4, 32), line(4, 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 4; ++x) bg.Blend(x, y, Rgba{0.05f, 0.1f + y * 0.004f, 0.2f + y * 0.01f, 0.85f}, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) line.Blend(x, y, Rgba{0.9f, 0.93f, 0.97f, y == 0 || y == 3 ? 0.5f : 1.0f}, 1);
  return bg.Save(dir + "/Images/Interface/MessageBg.png") && line.Save(dir + "/Images/Interface/MessageLine.png");
}

// The screens' background (and the loading screen's): a deep gradient with soft diagonal bands.
bool Background(const std::string& path, Rgba top, Rgba bottom) {
  Canvas c(800, 600);
  for (int y = 0; y < 600; ++y) {
    const float t = y / 599.0f;
    for (int x = 0; x < 800; ++x) {
      const float band = 0.03f * std::sin((x + y) * 0.02f);
      c.Blend(x, y,
              Rgba{top.r + (bottom.r - top.r) * t + band, top.g + (bottom.g - top.g) * t + band,
                   top.b + (bottom.b - top.b) * t + band, 1},
              1);
    }
  }
  return c.Save(path);
}

// The stadium around the layout area: stands of a dotted crowd under a dark roof, floodlight
// glows, and a strip of pitch below. Written as JPEG, as the game reads it.
bool Stadium(const std::string& path, int w, int h, int pitchtop) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  uint32_t seed = 12345u + uint32_t(w);
  auto rnd = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16 & 0x7FFF) / 32767.0f;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r, g, b;
      if (y >= pitchtop) {
        const bool stripe = ((x / 60) & 1) != 0;
        r = 0.12f, g = stripe ? 0.42f : 0.36f, b = 0.14f;
      } else {
        // Rows of seats with people on them: a head and a shirt in each 5 x 6 seat.
        const float depth = float(y) / std::max(1, pitchtop);
        const int cx = x % 5, cy = y % 6;
        uint32_t hsh = uint32_t(x / 5) * 73856093u ^ uint32_t(y / 6) * 19349663u;
        hsh ^= hsh >> 13;
        hsh *= 0x5bd1e995u;
        hsh ^= hsh >> 15;
        const bool empty = (hsh & 7) == 0;
        const float seat = ((y / 6) & 1) ? 0.16f : 0.12f;
        r = seat, g = seat, b = seat + 0.04f;
        if (!empty && cy <= 1 && cx >= 1 && cx <= 3) {
          const float skin = 0.55f + 0.3f * ((hsh >> 4 & 15) / 15.0f);
          r = skin, g = skin * 0.78f, b = skin * 0.62f;
        } else if (!empty && cy >= 2 && cy <= 4 && cx <= 4) {
          // Shirts mostly in the two clubs' colours, some in anything.
          const int kind = hsh >> 8 & 3;
          if (kind == 0) r = 0.8f, g = 0.15f, b = 0.15f;
          else if (kind == 1) r = 0.9f, g = 0.9f, b = 0.9f;
          else if (kind == 2) r = 0.15f, g = 0.3f, b = 0.8f;
          else r = (hsh >> 12 & 15) / 15.0f, g = (hsh >> 16 & 15) / 15.0f, b = (hsh >> 20 & 15) / 15.0f;
        }
        (void)rnd;
        // Dim, so that the screen in front stands out; nearer rows catch more light.
        const float light = 0.3f + 0.35f * depth;
        r *= light, g *= light, b *= light;
      }
      // Floodlights at the top corners.
      for (float lx : {w * 0.15f, w * 0.85f}) {
        const float d = std::hypot(x - lx, float(y) + 40) / (w * 0.35f);
        const float glow = std::max(0.0f, 1 - d) * 0.35f;
        r += glow, g += glow, b += glow * 0.9f;
      }
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255);
      p[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255);
      p[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255);
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "kv_ui: cannot write %s\n", path.c_str());
    return false;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return true;
}

// The shared icons, in colour with a dark outline.
bool Icons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  const Rgba green{0.2f, 0.85f, 0.3f, 1}, red{0.9f, 0.2f, 0.2f, 1}, blue{0.25f, 0.5f, 0.95f, 1};
  auto tick = [&](int size, const std::string& name) {
    Canvas c(size, size);
    const float s = size / 32.0f;
    c.Outlined([&](Rgba col, float grow) {
      c.Stroke({6 * s, 17 * s}, {13 * s, 24 * s}, 5 * s + 2 * grow, col);
      c.Stroke({13 * s, 24 * s}, {26 * s, 8 * s}, 5 * s + 2 * grow, col);
    }, green);
    return c.Save(d + name);
  };
  auto cross = [&](int size, const std::string& name) {
    Canvas c(size, size);
    const float s = size / 32.0f;
    c.Outlined([&](Rgba col, float grow) {
      c.Stroke({8 * s, 8 * s}, {24 * s, 24 * s}, 5 * s + 2 * grow, col);
      c.Stroke({24 * s, 8 * s}, {8 * s, 24 * s}, 5 * s + 2 * grow, col);
    }, red);
    return c.Save(d + name);
  };
  auto arrow = [&](const Poly& p, Rgba col, const std::string& name) {
    Canvas c(32, 32);
    c.FillPoly(Grow(p, 1.5f), Rgba{0.05f, 0.05f, 0.05f, 0.85f});
    c.FillPoly(p, col);
    return c.Save(d + name);
  };
  const Poly left = {{4, 16}, {16, 4}, {16, 11}, {28, 11}, {28, 21}, {16, 21}, {16, 28}};
  Poly right = left, upward = left, downward = left;
  for (Pt& q : right) q.x = 32 - q.x;
  for (Pt& q : upward) q = {q.y, q.x};
  for (Pt& q : downward) q = {q.y, 32 - q.x};
  Canvas refresh(32, 32);
  refresh.Outlined([&](Rgba col, float grow) {
    refresh.FillRing(16, 16, 7 - grow, 11 + grow, col, -60, 0);
    refresh.FillPoly(Grow({{21, 2}, {30, 11}, {19, 13}}, grow), col);
  }, blue);
  Canvas help(32, 32);
  help.FillRing(16, 16, 0, 14, Rgba{0.05f, 0.05f, 0.05f, 0.85f});
  help.FillRing(16, 16, 0, 12.5f, blue);
  help.FillRing(16, 12, 3, 6, kWhite, 90, 200);
  help.Stroke({16, 17}, {16, 19}, 3, kWhite);
  help.FillRing(16, 24, 0, 2, kWhite);
  return tick(32, "Tick.png") && tick(20, "TickSmall.png") && cross(32, "Cross.png") && cross(20, "CrossSmall.png") &&
         arrow(left, kWhite, "ArrowL.png") && arrow(right, kWhite, "ArrowR.png") && arrow(upward, kWhite, "ArrowU.png") &&
         arrow(downward, red, "ArrowD_Red.png") && refresh.Save(d + "Refresh.png") && help.Save(d + "Help.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kv_ui <GameMedia folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const char* sub : {"/Images/Interface", "/Images/Backgrounds", "/Images/Icons"})
    CreateDir(FromUtf8(dir + sub), true);
  const bool ok = Cursor(dir) && Pointer(dir) && ListArrows(dir) && ComboArrow(dir) && MessageBand(dir) &&
                  Background(dir + "/Images/Backgrounds/MyBg2.png", Rgba{0.08f, 0.16f, 0.3f, 1},
                             Rgba{0.03f, 0.07f, 0.14f, 1}) &&
                  Background(dir + "/Images/Backgrounds/MyBg.png", Rgba{0.06f, 0.2f, 0.12f, 1},
                             Rgba{0.02f, 0.08f, 0.05f, 1}) &&
                  Stadium(dir + "/Images/Backgrounds/StadiumBG.jpg", 1920, 1600, 1100) &&
                  Stadium(dir + "/Images/Backgrounds/StadiumBG2.jpg", 1600, 600, 520) && Icons(dir);
  return ok ? 0 : 1;
}
