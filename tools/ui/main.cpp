// Draws the interface pictures of the screen toolkit:
//   kv_ui <GameMedia folder> <title font>
// the pointer (two frames), the labels' arrow, the list arrows, the message band, the screen
// backgrounds (the main menu's with the game's title logo, set in the title font), the stadium
// pictures around the layout area in larger windows, the shared icons, the main menu's and the
// career's icons, the nations' flags, the controls screen's device pictures and pad buttons, and
// the statistics page's small pitch with its marks. Shapes are polygons sampled 4 x 4 per pixel
// for smooth edges; the pictures the game tints are white.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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

Poly Offset(const Poly& p, float dx, float dy) {
  Poly o;
  o.reserve(p.size());
  for (const Pt& q : p) o.push_back({q.x + dx, q.y + dy});
  return o;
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

// The screens' background (and the loading screen's): a deep gradient with soft diagonal bands,
// and whatever is drawn on it after.
bool Background(const std::string& path, Rgba top, Rgba bottom, const std::function<bool(Canvas&)>& over = {}) {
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
  if (over && !over(c)) return false;
  return c.Save(path);
}

// ---- The title logo on the main menu's background ----------------------------------------

// A coverage layer the size of its canvas: 0 outside a shape, 1 inside, between at the edges.
struct Mask {
  int w, h;
  std::vector<float> v;
  Mask(int w_, int h_) : w(w_), h(h_), v(size_t(w_) * h_, 0.0f) {}
  float At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[size_t(y) * w + x]; }
  void Max(int x, int y, float c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float& d = v[size_t(y) * w + x];
    d = std::max(d, std::min(c, 1.0f));
  }
  void Union(const Mask& o) {
    for (size_t i = 0; i < v.size(); ++i) v[i] = std::max(v[i], o.v[i]);
  }
  // Clears what another layer covers.
  void Cut(const Mask& o) {
    for (size_t i = 0; i < v.size(); ++i) v[i] *= 1 - o.v[i];
  }
  // The layer grown by r pixels: the most coverage over a disc of offsets, the disc's rim
  // weighted by how much of each offset's pixel it holds, so that the grown edge stays smooth.
  Mask Dilated(float r) const {
    Mask out(w, h);
    const int n = int(std::ceil(r));
    std::vector<std::pair<int, int>> offs;
    std::vector<float> wt;
    for (int dy = -n; dy <= n; ++dy)
      for (int dx = -n; dx <= n; ++dx) {
        const float k = std::clamp(r + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
        if (k > 0) offs.push_back({dx, dy}), wt.push_back(k);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float m = 0;
        for (size_t i = 0; i < offs.size() && m < 1; ++i)
          m = std::max(m, wt[i] * At(x + offs[i].first, y + offs[i].second));
        out.v[size_t(y) * w + x] = m;
      }
    return out;
  }
  // Moved by whole pixels.
  Mask Shifted(int dx, int dy) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.v[size_t(y) * w + x] = At(x - dx, y - dy);
    return out;
  }
  // Softened by three passes of a box blur each way (close to a Gaussian).
  Mask Blurred(int r) const {
    Mask a = *this, b(w, h);
    for (int pass = 0; pass < 3; ++pass) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          float s = 0;
          for (int k = -r; k <= r; ++k) s += a.At(x + k, y);
          b.v[size_t(y) * w + x] = s / (2 * r + 1);
        }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          float s = 0;
          for (int k = -r; k <= r; ++k) s += b.At(x, y + k);
          a.v[size_t(y) * w + x] = s / (2 * r + 1);
        }
    }
    return a;
  }
  // Box of the covered pixels.
  bool Bounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (v[size_t(y) * w + x] > 0.02f)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return x1 >= x0;
  }
};

// Paints a layer in one colour, or in a colour that changes over the picture.
void Paint(Canvas& c, const Mask& m, Rgba col) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) c.Blend(x, y, col, m.v[size_t(y) * m.w + x]);
}
template <class Shade>
void PaintShaded(Canvas& c, const Mask& m, Shade&& shade) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.v[size_t(y) * m.w + x] > 0) c.Blend(x, y, shade(x, y), m.v[size_t(y) * m.w + x]);
}

// The title face through FreeType: unhinted outlines rendered to 8-bit coverage, optionally
// slanted, pen positions kept to 1/64 pixel.
class TitleFont {
 public:
  explicit TitleFont(const std::string& path) {
    if (FT_Init_FreeType(&lib_) != 0) {
      lib_ = nullptr;
      return;
    }
    if (FT_New_Face(lib_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~TitleFont() {
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  TitleFont(const TitleFont&) = delete;
  TitleFont& operator=(const TitleFont&) = delete;
  bool Ok() const { return face_ != nullptr; }

  // Sets text with its pen starting at x on the given baseline; `track` pixels are added
  // between letters, `slant` leans the letters (horizontal shift per pixel of height).
  // False if the face lacks a letter or FreeType fails.
  bool Draw(Mask& m, const std::string& text, float size, float x, int baseline, float track = 0, float slant = 0) {
    FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    FT_UInt prev = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const FT_UInt gi = FT_Get_Char_Index(face_, FT_ULong(uint8_t(text[i])));
      if (gi == 0) return false;
      if (prev && FT_HAS_KERNING(face_)) {
        FT_Vector k;
        if (FT_Get_Kerning(face_, prev, gi, FT_KERNING_UNFITTED, &k) == 0) x += k.x / 64.0f;
      }
      prev = gi;
      const float fx = std::floor(x);
      FT_Matrix mat{0x10000, FT_Fixed(std::lround(slant * 0x10000)), 0, 0x10000};
      FT_Vector delta{FT_Pos(std::lround((x - fx) * 64)), 0};
      FT_Set_Transform(face_, &mat, &delta);
      FT_GlyphSlot g = face_->glyph;
      const bool ok = FT_Load_Glyph(face_, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                      FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) == 0;
      FT_Set_Transform(face_, nullptr, nullptr);
      if (!ok) return false;
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          const uint8_t a = bm.buffer[row * bm.pitch + int(col)];
          if (a) m.Max(int(fx) + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row), a / 255.0f);
        }
      x += g->linearHoriAdvance / 65536.0f + (i + 1 < text.size() ? track : 0);
    }
    return true;
  }
  // The ink of a text set as Draw would: its left bearing from the pen and its width, and its
  // top and bottom rows from the baseline (above it negative).
  bool Ink(const std::string& text, float size, float track, float slant, int& left, int& width, int& top,
           int& bottom) {
    Mask m(2000, 800);
    int x0, y0, x1, y1;
    if (!Draw(m, text, size, 200, 500, track, slant) || !m.Bounds(x0, y0, x1, y1)) return false;
    left = x0 - 200, width = x1 - x0 + 1, top = y0 - 500, bottom = y1 - 500;
    return true;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// The way from one colour to another, held to its ends.
Rgba Lerp(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A disc's coverage with a smooth rim.
void DiscMask(Mask& m, float cx, float cy, float r) {
  for (int y = int(cy - r) - 2; y <= int(cy + r) + 2; ++y)
    for (int x = int(cx - r) - 2; x <= int(cx + r) + 2; ++x)
      m.Max(x, y, std::clamp(r + 0.5f - std::hypot(x + 0.5f - cx, y + 0.5f - cy), 0.0f, 1.0f));
}

// A polygon's coverage, 4 x 4 samples a pixel.
void PolyMask(Mask& m, const Poly& p) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Pt& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  for (int y = int(y0) - 1; y <= int(y1) + 1; ++y)
    for (int x = int(x0) - 1; x <= int(x1) + 1; ++x) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += Inside(p, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      if (n) m.Max(x, y, n / 16.0f);
    }
}

Poly Ngon(float cx, float cy, float r, int n, float deg) {
  Poly p;
  for (int i = 0; i < n; ++i) {
    const float a = (deg + i * 360.0f / n) * 3.14159265f / 180.0f;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// The game's title over the top of the main menu's background, clear of the menu (from
// y = 250) and of the loading screen's tip panel: "KICKVALE" in the title face, cream on a
// dark outline with a soft shadow, beside a "5" on a gold-rimmed ball badge, and the tagline
// between two thin gold rules below.
bool TitleLogo(Canvas& c, const std::string& fontpath) {
  TitleFont font(fontpath);
  if (!font.Ok()) {
    std::fprintf(stderr, "kv_ui: cannot open the title font %s\n", fontpath.c_str());
    return false;
  }
  const std::string word = "KICKVALE", tag = "FOOTBALL CAREER";
  const float size = 118, track = 1, slant = 0.14f;  // the letters lean about 8 degrees
  const float tagsize = 21, tagtrack = 5;
  const int base = 150;    // the word's baseline
  const float badge = 60;  // the badge's radius
  const float gap = 22;    // between the word and the badge
  const float fivesize = 104;

  int left, width, top, bottom;
  if (!font.Ink(word, size, track, slant, left, width, top, bottom)) return false;
  const float group = width + gap + 2 * badge;
  const float gx0 = std::round(400 - group / 2), gx1 = gx0 + group;  // the logo's ink, left to right
  const float bcx = gx0 + width + gap + badge, bcy = base + (top + bottom) / 2.0f + 1;

  // The word, and its outline.
  Mask letters(c.w, c.h);
  if (!font.Draw(letters, word, size, gx0 - left, base, track, slant)) return false;
  const Mask outline = letters.Dilated(4.5f);

  // The badge: a disc in a gold ring, with a dark edge around.
  Mask face(c.w, c.h), ring(c.w, c.h), edge(c.w, c.h);
  DiscMask(ring, bcx, bcy, badge);
  DiscMask(face, bcx, bcy, badge - 6);
  ring.Cut(face);
  DiscMask(edge, bcx, bcy, badge + 3);

  // The "5", centred on the badge and leaning like the word.
  int fl, fw, ft, fb;
  if (!font.Ink("5", fivesize, 0, slant, fl, fw, ft, fb)) return false;
  const int fivebase = int(std::lround(bcy - (ft + fb) / 2.0f));
  Mask five(c.w, c.h);
  if (!font.Draw(five, "5", fivesize, std::round(bcx - fw / 2.0f) - fl, fivebase, 0, slant)) return false;
  const Mask fiveOutline = five.Dilated(4.0f);

  // The tagline under the middle of the logo, between two gold rules through the middle of
  // its capitals that fade out towards the logo's ends.
  int tl, tw, tt, tb;
  if (!font.Ink(tag, tagsize, tagtrack, 0, tl, tw, tt, tb)) return false;
  const int tagbase = base + 46;
  const float tx0 = std::round(400 - tw / 2.0f);
  Mask tagline(c.w, c.h);
  if (!font.Draw(tagline, tag, tagsize, tx0 - tl, tagbase, tagtrack, 0)) return false;
  const float ruley = tagbase + (tt + tb) / 2.0f + 0.5f;
  const float r0 = gx0 + 6, r1 = tx0 - 16, r2 = tx0 + tw + 16, r3 = gx1 - 6;
  Mask rules(c.w, c.h);
  for (int y = int(ruley) - 3; y <= int(ruley) + 3; ++y)
    for (int x = int(r0); x <= int(r3) + 1; ++x) {
      const float px = x + 0.5f;
      float along = 0;
      if (px >= r0 && px <= r1) along = std::min(1.0f, (px - r0) / 90) * std::min(1.0f, (r1 - px) / 2);
      if (px >= r2 && px <= r3) along = std::min(1.0f, (r3 - px) / 90) * std::min(1.0f, (px - r2) / 2);
      rules.Max(x, y, along * std::clamp(1.5f - std::fabs(y + 0.5f - ruley), 0.0f, 1.0f));  // 2 pixels thick
    }
  const Mask tagOutline = tagline.Dilated(1.5f);

  // The shadow of everything, down and right, soft.
  Mask all = outline;
  all.Union(edge);
  all.Union(fiveOutline);
  all.Union(tagOutline);
  all.Union(rules.Dilated(1.0f));
  Paint(c, all.Shifted(5, 7).Blurred(4), Rgba{0, 0.02f, 0.01f, 0.7f});

  // The badge: the dark edge, the gold ring lit from the top left, and a green face with the
  // panels of a ball (a pentagon in the middle, seams from its corners, the next pentagons cut
  // by the rim), lit from above with a soft sheen.
  const Rgba ink{0.02f, 0.07f, 0.035f, 1};
  Paint(c, edge, ink);
  PaintShaded(c, ring, [&](int x, int y) {
    const float t = ((x - bcx) * 0.5f + (y - bcy)) / (badge * 1.6f) + 0.5f;
    return Lerp(Rgba{1.0f, 0.88f, 0.48f, 1}, Rgba{0.7f, 0.48f, 0.13f, 1}, t);
  });
  PaintShaded(c, face, [&](int x, int y) {
    const float d = std::hypot(x - bcx + badge * 0.3f, y - bcy + badge * 0.45f) / (badge * 1.6f);
    return Lerp(Rgba{0.17f, 0.52f, 0.25f, 1}, Rgba{0.03f, 0.2f, 0.09f, 1}, d);
  });
  {
    const float r = badge - 6, pr = r * 0.3f;
    Mask panels(c.w, c.h), seams(c.w, c.h);
    PolyMask(panels, Ngon(bcx, bcy, pr, 5, -90));
    for (int i = 0; i < 5; ++i) {
      const float deg = -90 + i * 72.0f, a = deg * 3.14159265f / 180.0f;
      const Pt dir{std::cos(a), std::sin(a)};
      PolyMask(panels, Ngon(bcx + dir.x * r * 0.98f, bcy + dir.y * r * 0.98f, pr, 5, deg + 180));
      const Pt p0{bcx + dir.x * pr, bcy + dir.y * pr},
          p1{bcx + dir.x * (r * 0.98f - pr), bcy + dir.y * (r * 0.98f - pr)};
      const float ex = p1.x - p0.x, ey = p1.y - p0.y;
      for (int y = int(std::min(p0.y, p1.y)) - 2; y <= int(std::max(p0.y, p1.y)) + 2; ++y)
        for (int x = int(std::min(p0.x, p1.x)) - 2; x <= int(std::max(p0.x, p1.x)) + 2; ++x) {
          const float t =
              std::clamp(((x + 0.5f - p0.x) * ex + (y + 0.5f - p0.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
          seams.Max(x, y,
                    std::clamp(1.25f - std::hypot(x + 0.5f - p0.x - ex * t, y + 0.5f - p0.y - ey * t), 0.0f, 1.0f));
        }
    }
    seams.Union(panels.Dilated(1.0f));
    Mask sheen(c.w, c.h);
    for (size_t i = 0; i < face.v.size(); ++i) {
      panels.v[i] *= face.v[i];
      seams.v[i] *= face.v[i];
    }
    Paint(c, seams, Rgba{0.55f, 0.85f, 0.6f, 0.4f});
    Paint(c, panels, Rgba{0.0f, 0.1f, 0.04f, 0.5f});
    // The sheen: a pale ellipse over the upper half, fading downwards.
    for (int y = int(bcy - r); y <= int(bcy); ++y)
      for (int x = int(bcx - r); x <= int(bcx + r); ++x) {
        const float ex = (x + 0.5f - bcx) / (r * 0.86f), ey = (y + 0.5f - (bcy - r * 0.42f)) / (r * 0.56f);
        const float in = std::clamp((1 - std::hypot(ex, ey)) * r * 0.5f, 0.0f, 1.0f);
        sheen.Max(x, y, in * face.At(x, y) * std::clamp(0.5f - ey * 0.5f, 0.0f, 1.0f));
      }
    Paint(c, sheen, Rgba{0.85f, 1, 0.88f, 0.16f});
  }

  // The letters of the word and the "5": outline, then the face from white to warm cream.
  auto cream = [](float t) {
    return t < 0.5f ? Lerp(Rgba{1, 1, 0.97f, 1}, Rgba{0.99f, 0.95f, 0.84f, 1}, t * 2)
                    : Lerp(Rgba{0.99f, 0.95f, 0.84f, 1}, Rgba{0.92f, 0.82f, 0.6f, 1}, (t - 0.5f) * 2);
  };
  Paint(c, outline, ink);
  PaintShaded(c, letters, [&](int, int y) { return cream((y - (base + top)) / float(bottom - top)); });
  Paint(c, fiveOutline, ink);
  PaintShaded(c, five, [&](int, int y) { return cream((y - (fivebase + ft)) / float(fb - ft)); });

  // The tagline and its rules in gold.
  Paint(c, tagOutline, Rgba{0.02f, 0.07f, 0.035f, 0.8f});
  Paint(c, tagline, Rgba{0.98f, 0.85f, 0.5f, 1});
  Paint(c, rules, Rgba{0.95f, 0.77f, 0.34f, 1});
  return true;
}

// ---- The stadium around the layout area ---------------------------------------------------------

// A seeded generator of our own (splitmix64), so that every run draws the same pictures.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return float(Next() >> 40) / 16777216.0f; }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
};

struct Rgb {
  float r, g, b;
};
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb Blend(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// An opaque picture in floats, painted back to front.
struct Photo {
  int w, h;
  std::vector<Rgb> px;
  Photo(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgb{0, 0, 0}) {}
  Rgb& At(int x, int y) { return px[size_t(y) * w + x]; }
  void Put(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
    Rgb& d = At(x, y);
    d = Blend(d, c, std::min(a, 1.0f));
  }
  // A box; partly covered pixels at its edges get their share.
  void Box(float x0, float y0, float x1, float y1, Rgb c, float a = 1) {
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(h, int(std::ceil(y1))); ++y) {
      const float cy = std::min(y1, y + 1.0f) - std::max(y0, float(y));
      for (int x = std::max(0, int(std::floor(x0))); x < std::min(w, int(std::ceil(x1))); ++x)
        Put(x, y, c, a * cy * (std::min(x1, x + 1.0f) - std::max(x0, float(x))));
    }
  }
  // An ellipse with a one-pixel soft rim.
  void Blob(float cx, float cy, float rx, float ry, Rgb c, float a = 1) {
    const float rim = std::min(rx, ry);
    for (int y = int(std::floor(cy - ry - 1)); y <= int(cy + ry + 1); ++y)
      for (int x = int(std::floor(cx - rx - 1)); x <= int(cx + rx + 1); ++x) {
        const float e = std::hypot((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry);
        Put(x, y, c, a * std::clamp((1 - e) * rim + 0.5f, 0.0f, 1.0f));
      }
  }
  // Light added in a Gaussian spot, cut off at three spreads.
  void Glow(float cx, float cy, float sx, float sy, Rgb c) {
    for (int y = std::max(0, int(cy - 3 * sy)); y < std::min(h, int(cy + 3 * sy) + 1); ++y)
      for (int x = std::max(0, int(cx - 3 * sx)); x < std::min(w, int(cx + 3 * sx) + 1); ++x) {
        const float dx = (x + 0.5f - cx) / sx, dy = (y + 0.5f - cy) / sy;
        At(x, y) = At(x, y) + c * std::exp(-0.5f * (dx * dx + dy * dy));
      }
  }
  // A light binomial blur over the rows [y0, y1), not reaching across their ends.
  void Soften(int y0, int y1) {
    static const float k[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    std::vector<Rgb> line(size_t(std::max(w, h)));
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < w; ++x) {
        Rgb s{0, 0, 0};
        for (int i = -2; i <= 2; ++i) s = s + At(std::clamp(x + i, 0, w - 1), y) * k[i + 2];
        line[size_t(x)] = s;
      }
      for (int x = 0; x < w; ++x) At(x, y) = line[size_t(x)];
    }
    for (int x = 0; x < w; ++x) {
      for (int y = y0; y < y1; ++y) {
        Rgb s{0, 0, 0};
        for (int i = -2; i <= 2; ++i) s = s + At(x, std::clamp(y + i, y0, y1 - 1)) * k[i + 2];
        line[size_t(y)] = s;
      }
      for (int y = y0; y < y1; ++y) At(x, y) = line[size_t(y)];
    }
  }
};

bool WriteJpeg(const std::string& path, Photo& p) {
  std::vector<uint8_t> rgb(size_t(p.w) * p.h * 3);
  for (size_t i = 0; i < p.px.size(); ++i) {
    rgb[i * 3 + 0] = uint8_t(std::lround(std::clamp(p.px[i].r, 0.0f, 1.0f) * 255));
    rgb[i * 3 + 1] = uint8_t(std::lround(std::clamp(p.px[i].g, 0.0f, 1.0f) * 255));
    rgb[i * 3 + 2] = uint8_t(std::lround(std::clamp(p.px[i].b, 0.0f, 1.0f) * 255));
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
  cinfo.image_width = JDIMENSION(p.w);
  cinfo.image_height = JDIMENSION(p.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 88, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * p.w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return true;
}

// The stadium seen from the pitch, dim and a little out of focus so that the screen in front
// stands out: a roof edge with floodlights, an upper and a lower tier of seated supporters with
// stairs between the sections, advertising boards, and the mown pitch from row `pitchtop` down
// (the layout leaves that strip showing below the area). Written as JPEG, as the game reads it.
bool Stadium(const std::string& path, int w, int h, int pitchtop) {
  Photo p(w, h);
  const float s = pitchtop > 800 ? 1.0f : 0.8f;  // the wide-and-short picture is drawn smaller
  const float P = float(pitchtop);
  const float roof = std::round(P * (pitchtop > 800 ? 0.2f : 0.1f));
  const float boards = P - std::round(40 * s), wall = boards - std::round(10 * s);
  const float fascia = std::round(P * (pitchtop > 800 ? 0.57f : 0.46f)), fasciaEnd = fascia + std::round(34 * s);
  const float section = 212 * s, aisle = 15 * s;
  const float origin = std::fmod(w * 0.5f - aisle * 0.5f, section) - section;  // stairs in the middle
  const int sections = int((w - origin) / section) + 1;

  const Rgb home{0.56f, 0.1f, 0.11f}, away{0.14f, 0.25f, 0.58f}, plain{0.2f, 0.21f, 0.23f};
  // Seat colours: the home club's in most sections, plain grey in some, the visitors' block on
  // the right of the lower tier.
  auto visiting = [&](int j, int tier) { return tier == 1 && j >= sections - 3 && j < sections - 1; };
  auto seats = [&](int j, int tier) {
    if (visiting(j, tier)) return away;
    Rng r(uint64_t(j) * 131 + uint64_t(tier) * 7 + 1000);
    return r.Unit() < 0.3f ? plain : home;
  };

  // The roof from below: dark steel with ribs, its front edge, and the floodlights along it.
  for (int y = 0; y < int(roof); ++y) {
    const float t = y / roof;
    for (int x = 0; x < w; ++x) p.At(x, y) = Blend(Rgb{0.018f, 0.02f, 0.026f}, Rgb{0.04f, 0.043f, 0.052f}, t * t);
  }
  for (float x = std::fmod(w * 0.5f, 96 * s); x < w; x += 96 * s)
    p.Box(x, 0, x + 3 * s, roof - 16 * s, Rgb{0.06f, 0.062f, 0.07f}, 0.7f);
  for (float y = roof - 58 * s; y > 0; y -= 42 * s) p.Box(0, y, float(w), y + 2 * s, Rgb{0.055f, 0.058f, 0.066f}, 0.6f);
  p.Box(0, roof - 16 * s, float(w), roof, Rgb{0.075f, 0.078f, 0.088f});
  p.Box(0, roof - 3 * s, float(w), roof - 1 * s, Rgb{0.15f, 0.15f, 0.16f});
  // Under the roof the back of the stand lies in shadow.
  p.Box(0, roof, float(w), roof + 10 * s, Rgb{0.03f, 0.032f, 0.038f});

  // A tier: rows of seats from `top` to `bottom`, each `row` high with seats `seat` wide, the
  // sections split by stairs.
  std::vector<float> light(size_t(h), 1.0f);
  auto tier = [&](int id, float top, float bottom, float row, float seatw, float dark, float bright) {
    const int rows = int((bottom - top) / row);
    const int perSection = int(std::round((section - aisle) / seatw));
    const float pitch = (section - aisle) / perSection;
    for (int k = 0; k < rows; ++k) {
      const float t = top + k * row;
      // The step: its lit edge, then the riser in shadow.
      p.Box(0, t, float(w), t + row, Rgb{0.08f, 0.08f, 0.09f});
      p.Box(0, t, float(w), t + 0.14f * row, Rgb{0.2f, 0.2f, 0.21f});
      for (int j = 0; j < sections; ++j) {
        const Rgb seat = seats(j, id);
        const bool visitors = visiting(j, id);
        // Seats are staggered from row to row.
        auto seatx = [&](int kk, int i) {
          return origin + j * section + aisle + (i + 0.5f + ((kk & 1) ? 0.25f : -0.25f)) * pitch;
        };
        for (int i = 0; i < perSection; ++i) {
          const float cx = seatx(k, i);
          if (cx < -pitch || cx > w + pitch) continue;
          Rng r(uint64_t(id) << 40 ^ uint64_t(k) << 20 ^ uint64_t(j * 64 + i));
          p.Box(cx - pitch * 0.4f, t + 0.36f * row, cx + pitch * 0.4f, t + 0.8f * row, seat);
          p.Box(cx - pitch * 0.4f, t + 0.36f * row, cx + pitch * 0.4f, t + 0.36f * row + 1, seat * 1.3f);
          // Fewer people high up at the back and among the visitors.
          float full = visitors ? 0.6f : 0.8f;
          if (id == 0) full -= 0.25f * std::max(0.0f, 1 - k / 6.0f);
          if (r.Unit() > full) continue;
          // A supporter: head and shoulders, muted; many in the club's shirt.
          Rgb shirt;
          const float pick = r.Unit();
          if (pick < 0.42f) shirt = visitors ? Rgb{0.2f, 0.3f, 0.66f} : Rgb{0.6f, 0.12f, 0.13f};
          else if (pick < 0.48f) shirt = Rgb{0.58f, 0.58f, 0.56f};
          else {
            static const Rgb wear[] = {{0.1f, 0.12f, 0.22f}, {0.08f, 0.08f, 0.09f}, {0.3f, 0.3f, 0.31f},
                                       {0.1f, 0.22f, 0.14f}, {0.5f, 0.45f, 0.36f},  {0.22f, 0.29f, 0.42f},
                                       {0.42f, 0.2f, 0.12f}};
            shirt = wear[r.Next() % 7];
          }
          static const Rgb skins[] = {{0.8f, 0.62f, 0.5f}, {0.66f, 0.48f, 0.36f}, {0.46f, 0.32f, 0.23f},
                                      {0.86f, 0.7f, 0.58f}};
          static const Rgb hairs[] = {{0.09f, 0.07f, 0.06f}, {0.22f, 0.15f, 0.09f}, {0.55f, 0.45f, 0.28f},
                                      {0.45f, 0.45f, 0.45f}};
          const Rgb skin = skins[r.Next() % 4] * r.Range(0.72f, 0.88f);
          const float up = r.Unit() < 0.04f ? 0.3f * row : 0.0f;  // someone standing
          const float bx = cx + r.Range(-0.1f, 0.1f) * pitch, hx = bx + r.Range(-0.08f, 0.08f) * pitch, hr = 0.2f * row;
          p.Blob(bx, t + 0.62f * row - up, pitch * 0.38f, 0.24f * row, shirt);
          p.Box(bx - pitch * 0.36f, t + 0.62f * row - up, bx + pitch * 0.36f, t + 0.85f * row, shirt);
          p.Blob(hx, t + 0.3f * row - up, hr, hr * 1.1f, skin);
          if (r.Unit() < 0.8f)
            p.Blob(hx, t + 0.3f * row - up - hr * 0.45f, hr * 1.02f, hr * 0.7f, hairs[r.Next() % 4], 0.9f);
        }
        // The backs of the next row's seats hide everyone's lower half: a band of the section's
        // colour under each row of heads.
        if (k + 1 < rows)
          for (int i = 0; i < perSection; ++i) {
            const float cx = seatx(k + 1, i);
            p.Box(cx - pitch * 0.45f, t + 0.76f * row, cx + pitch * 0.45f, t + row, seat * 0.95f);
            p.Box(cx - pitch * 0.45f, t + 0.76f * row, cx + pitch * 0.45f, t + 0.76f * row + 1, seat * 1.25f);
          }
      }
      for (int y = int(t); y < int(t + row) && y < h; ++y)
        light[size_t(y)] = dark + (bright - dark) * (k + 0.5f) / rows;
    }
    // The stairs between the sections, with a handrail down the middle.
    for (int j = 0; j < sections; ++j) {
      const float x0 = origin + j * section;
      p.Box(x0, top, x0 + aisle, top + rows * row, Rgb{0.2f, 0.2f, 0.21f});
      for (float y = top; y < top + rows * row; y += row * 0.5f) {
        p.Box(x0, y, x0 + aisle, y + 0.2f * row, Rgb{0.28f, 0.28f, 0.29f});
        p.Box(x0, y + 0.45f * row, x0 + aisle, y + 0.5f * row, Rgb{0.1f, 0.1f, 0.11f});
      }
      p.Box(x0 + aisle * 0.5f - 0.6f, top, x0 + aisle * 0.5f + 0.6f, top + rows * row, Rgb{0.4f, 0.4f, 0.42f}, 0.8f);
    }
    return top + rows * row;
  };

  const float upperEnd = tier(0, roof + 10 * s, fascia, 10 * s, 8 * s, 0.4f, 0.54f);
  p.Box(0, upperEnd, float(w), fascia, Rgb{0.04f, 0.04f, 0.05f});
  // The front of the upper tier: concrete over a ribbon of boards in the club's colours.
  p.Box(0, fascia, float(w), fasciaEnd, Rgb{0.15f, 0.15f, 0.16f});
  p.Box(0, fascia, float(w), fascia + 2 * s, Rgb{0.24f, 0.24f, 0.25f});
  const float ribbon = fascia + 12 * s, ribbonEnd = fasciaEnd - 5 * s;
  p.Box(0, ribbon, float(w), ribbonEnd, Rgb{0.05f, 0.05f, 0.07f});
  for (int j = 0; j < sections; ++j) {
    const float x0 = origin + j * section;
    Rng r(uint64_t(j) + 5000);
    const Rgb base = (j & 1) ? Rgb{0.3f, 0.06f, 0.07f} : Rgb{0.06f, 0.07f, 0.12f};
    p.Box(x0 + 2, ribbon, x0 + section - 2, ribbonEnd, base);
    float x = x0 + section * r.Range(0.2f, 0.35f);
    while (x < x0 + section * 0.75f) {
      const float word = r.Range(14, 40) * s;
      const float edge = (ribbonEnd - ribbon) * 0.3f;
      p.Box(x, ribbon + edge, x + word, ribbonEnd - edge, Blend(base, Rgb{0.8f, 0.8f, 0.78f}, 0.25f));
      x += word + 7 * s;
    }
  }
  p.Box(0, fasciaEnd - 2 * s, float(w), fasciaEnd, Rgb{0.05f, 0.05f, 0.06f});

  const float lowerEnd = tier(1, fasciaEnd, wall, 12 * s, 9.5f * s, 0.46f, 0.62f);
  p.Box(0, lowerEnd, float(w), wall, Rgb{0.1f, 0.1f, 0.11f});
  // The overhang shades the first rows of the lower tier.
  for (int y = int(fasciaEnd); y < int(fasciaEnd + 60 * s); ++y)
    light[size_t(y)] *= 0.6f + 0.4f * (y - fasciaEnd) / (60 * s);
  // Tunnels out of the lower tier, in every other section.
  for (int j = 0; j < sections; j += 2) {
    const float cx = origin + j * section + aisle + (section - aisle) * 0.5f, half = 30 * s;
    const float y0 = fasciaEnd + 12 * s * 4, y1 = y0 + 12 * s * 3;
    p.Box(cx - half - 3 * s, y0 - 3 * s, cx + half + 3 * s, y1, Rgb{0.2f, 0.2f, 0.21f});
    p.Box(cx - half, y0, cx + half, y1, Rgb{0.05f, 0.05f, 0.055f});
    p.Box(cx - half - 3 * s, y0 - 3 * s, cx + half + 3 * s, y0 - 1.5f * s, Rgb{0.3f, 0.3f, 0.31f});
  }

  // The wall in front of the stand and the advertising boards on the touchline.
  p.Box(0, wall, float(w), boards, Rgb{0.15f, 0.15f, 0.16f});
  p.Box(0, wall, float(w), wall + 2 * s, Rgb{0.26f, 0.26f, 0.27f});
  {
    static const Rgb bases[] = {{0.05f, 0.09f, 0.22f}, {0.3f, 0.05f, 0.06f}, {0.04f, 0.16f, 0.08f},
                                {0.06f, 0.06f, 0.07f}, {0.34f, 0.25f, 0.05f}, {0.2f, 0.2f, 0.22f}};
    Rng r(uint64_t(w) * 7 + 99);
    int last = -1;
    for (float x = -r.Range(0, 100) * s; x < w;) {
      const float bw = r.Range(180, 300) * s;
      int c = int(r.Next() % 6);
      if (c == last) c = (c + 1) % 6;
      last = c;
      const Rgb base = bases[c];
      p.Box(x, boards, x + bw, P, base);
      p.Box(x, boards, x + bw, boards + 2 * s, base * 0.5f);
      p.Box(x + bw - 2 * s, boards, x + bw, P, Rgb{0.03f, 0.03f, 0.03f});
      // The sponsor's name: a few word shapes and sometimes a round badge, lighter than the board.
      const Rgb ink = Blend(base, c == 5 ? Rgb{0.05f, 0.05f, 0.06f} : Rgb{0.85f, 0.85f, 0.8f}, 0.3f);
      const float mid = (boards + P) * 0.5f, th = (P - boards) * 0.2f;
      float tx = x + bw * r.Range(0.18f, 0.3f);
      if (r.Unit() < 0.4f) {
        p.Blob(tx + th * 1.2f, mid, th * 1.4f, th * 1.4f, ink);
        tx += th * 4;
      }
      const float end = x + bw * r.Range(0.7f, 0.82f);
      while (tx < end - 10 * s) {
        const float word = std::min(end - tx, r.Range(20, 55) * s);
        p.Box(tx, mid - th, tx + word, mid + th, ink);
        tx += word + 8 * s;
      }
      x += bw;
    }
  }

  // The stands' light: darker high up, softly lifted by the floodlights, colours muted.
  for (int y = 0; y < int(P); ++y)
    for (int x = 0; x < w; ++x) {
      Rgb& c = p.At(x, y);
      c = c * light[size_t(y)];
      const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      c = Blend(Rgb{grey, grey, grey}, c, 0.62f);
    }
  const int lamps = pitchtop > 800 ? 5 : 4;
  for (int i = 0; i < lamps; ++i) {
    const float lx = w * (0.08f + 0.84f * i / (lamps - 1)), ly = roof - 9 * s;
    p.Glow(lx, ly + 140 * s, 280 * s, 280 * s, Rgb{0.07f, 0.067f, 0.058f});
    p.Glow(lx, ly, 70 * s, 40 * s, Rgb{0.2f, 0.19f, 0.165f});
    p.Box(lx - 26 * s, ly - 6 * s, lx + 26 * s, ly + 6 * s, Rgb{0.1f, 0.1f, 0.11f});
    for (int k = -2; k <= 2; ++k) p.Blob(lx + k * 10 * s, ly, 3.5f * s, 3 * s, Rgb{1.0f, 0.97f, 0.88f});
    p.Glow(lx, ly, 16 * s, 10 * s, Rgb{0.5f, 0.48f, 0.42f});
  }

  // The pitch: mown stripes widening towards us, shaded by the boards at the far edge, with the
  // touchline a little way in.
  const float depth = float(std::max(1, h - pitchtop));
  for (int y = pitchtop; y < h; ++y) {
    const float t = (y - P) / depth;
    const float spread = 66 * s * (1 + 0.6f * t);
    for (int x = 0; x < w; ++x) {
      const bool stripe = (int(std::floor((x + 0.5f - w * 0.5f) / spread + 1000)) & 1) != 0;
      Rgb g = stripe ? Rgb{0.1f, 0.3f, 0.12f} : Rgb{0.085f, 0.26f, 0.1f};
      g = g * ((0.82f + 0.18f * std::min(1.0f, t * 3)) * (0.55f + 0.45f * std::min(1.0f, (y - P) / (8 * s))));
      p.At(x, y) = g;
    }
  }
  const float line = P + std::round(std::min(depth * 0.12f, 60 * s));
  p.Box(0, line, float(w), line + 2 * s, Rgb{0.7f, 0.75f, 0.7f}, 0.22f);

  // Slightly out of focus, and darker towards the picture's edges.
  p.Soften(0, pitchtop);
  p.Soften(pitchtop, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
      p.At(x, y) = p.At(x, y) * (1 - 0.3f * std::min(1.0f, 0.6f * dx * dx + 0.4f * dy * dy));
    }
  return WriteJpeg(path, p);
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

// ---- Shapes by signed distance: negative inside, so "grown by g" is simply sd <= g. ----

using Sd = std::function<float(float, float)>;

Sd Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// A box from (x0, y0) to (x1, y1) with corners rounded by r.
Sd RoundBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::abs(x - (x0 + x1) / 2) - hx, qy = std::abs(y - (y0 + y1) / 2) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Sd Union(std::vector<Sd> parts) {
  return [parts = std::move(parts)](float x, float y) {
    float d = 1e9f;
    for (const Sd& p : parts) d = std::min(d, p(x, y));
    return d;
  };
}

void FillSd(Canvas& c, const Sd& sd, float grow, Rgba col) {
  c.Fill([&](float x, float y) { return sd(x, y) <= grow; }, col);
}

Rgba Hex(uint32_t v) { return Rgba{(v >> 16 & 255) / 255.0f, (v >> 8 & 255) / 255.0f, (v & 255) / 255.0f, 1}; }

// A star of n points, the first pointing up.
Poly Star(float cx, float cy, float outer, float inner, int n = 5) {
  Poly p;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = -1.5707963f + i * 3.14159265f / n, r = (i & 1) ? inner : outer;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// ---- Nation flags: 60 x 40, opaque, in colours taken from each nation's home kit. ----

enum class FlagPattern {
  Neutral,             // plain field with a white ball
  DiagonalBand,        // a band corner to corner, edged in the third colour
  HoistTriangle,       // two horizontal halves and a triangle at the hoist
  CentredDisc,         // a disc edged in the third colour
  VerticalStripesSun,  // five vertical stripes and a sun in the middle
  TribandStar,         // narrow-wide-narrow horizontal bands and a star
  NordicCross,         // a cross set towards the hoist
  VerticalTricolour,
  SaltireDisc,         // a diagonal cross with a disc at its crossing
  QuarteredDisc,       // four quarters and a disc in the middle
  ChequerBand,         // two bands with a chequered band between
  CentredStar,
  DiagonalSplitStar,   // halves split corner to corner, a star in the upper one
};

struct FlagDesign {
  int id;
  FlagPattern pattern;
  uint32_t c1, c2, c3;
};

// Black in a kit becomes charcoal here: the game darkens a flag's bottom rows on its buttons.
constexpr FlagDesign kFlags[] = {
    {0, FlagPattern::Neutral, 0x6A7FA0, 0xFFFFFF, 0xFFFFFF},
    {21, FlagPattern::DiagonalBand, 0x006B3F, 0xFFD100, 0xFFFFFF},       // Kwenzara
    {22, FlagPattern::HoistTriangle, 0xF77F00, 0x009A44, 0xFFFFFF},      // Marandi
    {31, FlagPattern::CentredDisc, 0xB22234, 0xFFFFFF, 0x1C1C8C},        // Hanvira
    {41, FlagPattern::VerticalStripesSun, 0x6CACE4, 0xFFFFFF, 0xF2B705}, // Correvia
    {42, FlagPattern::TribandStar, 0xD52B1E, 0xFFFFFF, 0x0038A8},        // Paraloma
    {51, FlagPattern::NordicCross, 0x003897, 0xFFFFFF, 0xFFFFFF},        // Isvardia
    {62, FlagPattern::VerticalTricolour, 0x1F3FA8, 0xFFFFFF, 0xF2C200},  // Valmoria
    {63, FlagPattern::SaltireDisc, 0xC8102E, 0xFFFFFF, 0x000080},        // Lusveria
    {64, FlagPattern::QuarteredDisc, 0xD81E05, 0xFFFFFF, 0x00A0B0},      // Karnholt
    {65, FlagPattern::ChequerBand, 0xE00000, 0xFFFFFF, 0x0033A0},        // Dravenia
    {66, FlagPattern::CentredStar, 0x008F5A, 0xFFFFFF, 0xFFFFFF},        // Ellamar
    {91, FlagPattern::DiagonalSplitStar, 0x2B2F36, 0xFFFFFF, 0xFFFFFF},  // Tauwera
};

bool Flag(const std::string& dir, const FlagDesign& f) {
  constexpr int W = 60, H = 40;
  Canvas c(W, H);
  const Rgba a = Hex(f.c1), b = Hex(f.c2), t = Hex(f.c3);
  auto rect = [&](float x0, float y0, float x1, float y1, Rgba col) {
    c.FillPoly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, col);
  };
  rect(0, 0, W, H, a);
  switch (f.pattern) {
    case FlagPattern::Neutral:
      // A ball: a white disc with a pentagon in the middle and seams out to its edge.
      c.FillRing(30, 20, 0, 12.5f, b);
      c.FillPoly(Star(30, 20, 5, 5 * 0.809f, 5), a);
      for (int i = 0; i < 5; ++i) {
        const float an = -1.5707963f + i * 1.2566371f;
        c.Stroke({30 + 4 * std::cos(an), 20 + 4 * std::sin(an)}, {30 + 12 * std::cos(an), 20 + 12 * std::sin(an)},
                 1.5f, a);
      }
      break;
    case FlagPattern::DiagonalBand: {
      // Distance from the line from the bottom-left corner to the top-right one.
      const float len = std::hypot(float(W), float(H));
      auto band = [&](float half) {
        return [=](float x, float y) { return std::abs(H * x + W * y - W * H) / len <= half; };
      };
      c.Fill(band(8.5f), t);
      c.Fill(band(6), b);
      break;
    }
    case FlagPattern::HoistTriangle:
      rect(0, H / 2.0f, W, H, b);
      c.FillPoly({{0, 0}, {25, H / 2.0f}, {0, H}}, t);
      break;
    case FlagPattern::CentredDisc:
      c.FillRing(30, 20, 0, 13, t);
      c.FillRing(30, 20, 0, 10.5f, b);
      break;
    case FlagPattern::VerticalStripesSun:
      for (int i = 1; i < 5; i += 2) rect(i * 12.0f, 0, i * 12.0f + 12, H, b);
      c.FillPoly(Star(30, 20, 13, 8.5f, 12), t);
      c.FillRing(30, 20, 0, 8, Hex(0xD99A00));
      c.FillRing(30, 20, 0, 6.8f, t);
      break;
    case FlagPattern::TribandStar:
      rect(0, 10, W, 30, b);
      c.FillPoly(Star(30, 20.8f, 9.5f, 3.8f), t);
      break;
    case FlagPattern::NordicCross:
      rect(16, 0, 24, H, b);
      rect(0, 16, W, 24, b);
      break;
    case FlagPattern::VerticalTricolour:
      rect(20, 0, 40, H, b);
      rect(40, 0, W, H, t);
      break;
    case FlagPattern::SaltireDisc:
      c.Stroke({-2, -2}, {W + 2.0f, H + 2.0f}, 8, b);
      c.Stroke({W + 2.0f, -2}, {-2, H + 2.0f}, 8, b);
      c.FillRing(30, 20, 0, 9.5f, b);
      c.FillRing(30, 20, 0, 7.5f, t);
      break;
    case FlagPattern::QuarteredDisc:
      rect(30, 0, W, 20, b);
      rect(0, 20, 30, H, b);
      c.FillRing(30, 20, 0, 10, b);
      c.FillRing(30, 20, 0, 8, t);
      break;
    case FlagPattern::ChequerBand:
      rect(0, 26, W, H, t);
      rect(0, 11, W, 26, b);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 10; ++col)
          if ((row + col) % 2 == 0) rect(col * 6.0f, 12.5f + row * 6.5f, col * 6.0f + 6, 19 + row * 6.5f, a);
      break;
    case FlagPattern::CentredStar:
      c.FillPoly(Star(30, 21.3f, 14, 5.6f), b);
      break;
    case FlagPattern::DiagonalSplitStar:
      c.FillPoly({{W, 0}, {W, H}, {0, H}}, b);
      c.FillPoly(Star(15, 13, 8, 3.2f), t);
      break;
  }
  return c.Save(dir + "/Images/Nations/NationIm_" + std::to_string(f.id) + ".png");
}

bool Flags(const std::string& dir) {
  for (const FlagDesign& f : kFlags)
    if (!Flag(dir, f)) return false;
  return true;
}

// ---- The main menu's icons: 32 x 32 for the menu buttons, 20 x 20 for the small ones. ----

constexpr Rgba kOutline{0.05f, 0.05f, 0.05f, 0.85f};

// The canvas averaged down to size x size, each target pixel the mean of the source area under
// it (colours weighted by their alpha).
Canvas Resample(const Canvas& src, int size) {
  Canvas out(size, size);
  const float sx = float(src.w) / size, sy = float(src.h) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0, area = 0;
      for (int v = int(y * sy); v < std::min(src.h, int(std::ceil((y + 1) * sy))); ++v)
        for (int u = int(x * sx); u < std::min(src.w, int(std::ceil((x + 1) * sx))); ++u) {
          const float wx = std::min(float(u + 1), (x + 1) * sx) - std::max(float(u), x * sx);
          const float wy = std::min(float(v + 1), (y + 1) * sy) - std::max(float(v), y * sy);
          const float wgt = std::max(0.0f, wx) * std::max(0.0f, wy);
          const Rgba& c = src.px[size_t(v) * src.w + u];
          r += c.r * c.a * wgt, g += c.g * c.a * wgt, b += c.b * c.a * wgt, a += c.a * wgt, area += wgt;
        }
      if (a > 0) out.px[size_t(y) * size + x] = Rgba{r / a, g / a, b / a, a / area};
    }
  return out;
}

bool MenuIcons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  const Rgba gold{1, 0.78f, 0.1f, 1}, blue{0.25f, 0.5f, 0.95f, 1}, red{0.9f, 0.2f, 0.2f, 1};

  // New career: a gold star with a lighter face.
  Canvas star(32, 32);
  const Poly sp = Star(16, 17, 15, 6.3f);
  star.FillPoly(Grow(sp, 1.6f), kOutline);
  star.FillPoly(sp, gold);
  star.FillPoly(Star(16, 17, 8, 3.4f), Rgba{1, 0.9f, 0.45f, 1});

  // Replays: an arrow turning back round a play triangle.
  Canvas replay(32, 32);
  const Poly head = {{11, 5.5f}, {18.5f, 0.8f}, {18.5f, 10.2f}};
  const Poly play = {{13, 10.5f}, {22.5f, 16}, {13, 21.5f}};
  replay.Outlined([&](Rgba col, float grow) {
    replay.FillRing(16, 16, 9.5f - grow, 12.5f + grow, col, -150 + grow * 6, -84);
    replay.FillPoly(Grow(head, grow), col);
  }, blue);
  replay.FillPoly(Grow(play, 1.5f), kOutline);
  replay.FillPoly(play, kWhite);

  // Load career: a football boot from the side, toe to the right, on a studded sole.
  Canvas boot(32, 32);
  const Poly upper = {{3.5f, 10}, {11, 10.5f}, {14, 13.5f}, {20, 15.5f}, {26.5f, 17.2f}, {29.5f, 19.8f}, {29.5f, 22.5f},
                      {3, 22.5f}, {2.5f, 15}};
  const Poly sole = {{2.5f, 22}, {30, 22}, {30, 23.5f}, {28.5f, 25}, {2.5f, 25}};
  boot.Outlined([&](Rgba col, float grow) {
    boot.FillPoly(Grow(upper, grow), col);
    boot.FillPoly(Grow(sole, grow), col);
  }, Rgba{0.88f, 0.16f, 0.14f, 1});
  const Rgba studs{0.9f, 0.9f, 0.92f, 1};
  for (float x : {4.5f, 9.5f, 18.0f, 25.0f}) {
    const Poly stud = {{x, 24}, {x + 3, 24}, {x + 2.5f, 28}, {x + 0.5f, 28}};
    boot.FillPoly(Grow(stud, 1.3f), kOutline);
    boot.FillPoly(stud, studs);
  }
  boot.FillPoly(sole, studs);
  boot.FillPoly({{2.8f, 11.5f}, {6.5f, 11.5f}, {7.5f, 22.3f}, {2.8f, 22.3f}}, Rgba{0.6f, 0.08f, 0.08f, 1});  // heel
  for (int i = 0; i < 3; ++i) {
    const float x = 14 + i * 3.2f, y = 15.2f + i * 1.1f;
    boot.Stroke({x, y}, {x + 1.2f, y - 2.2f}, 1.4f, kWhite);
  }

  // Options: a cog wheel.
  Canvas cog(32, 32);
  auto cogShape = [&](float grow) {
    return [=](float x, float y) {
      const float dx = x - 16, dy = y - 16, r = std::hypot(dx, dy);
      float turn = std::atan2(dy, dx) / 6.2831853f * 8 + 8.25f;
      turn -= std::floor(turn);
      const float edge = (turn < 0.42f) ? 14.2f : 10.8f;
      return r <= edge + grow && r >= 4.6f - grow;
    };
  };
  cog.Fill(cogShape(1.5f), kOutline);
  cog.Fill(cogShape(0), Rgba{0.78f, 0.8f, 0.84f, 1});
  cog.FillRing(16, 16, 4.6f, 7.2f, Rgba{0.62f, 0.65f, 0.7f, 1});

  // Offline: a globe struck through.
  Canvas offline(32, 32);
  offline.FillRing(16, 16, 0, 13, kOutline);
  offline.FillRing(16, 16, 0, 11.5f, Rgba{0.2f, 0.55f, 0.9f, 1});
  const Rgba line{0.85f, 0.93f, 1, 1};
  offline.Fill([](float x, float y) {
    // A meridian: an ellipse line of even width (its distance estimated by the gradient).
    const float ax = 5.5f, by = 11.5f, dx = x - 16, dy = y - 16, e = std::hypot(dx / ax, dy / by);
    const float grad = std::hypot(dx / (ax * ax), dy / (by * by)) / std::max(e, 1e-3f);
    return std::abs(e - 1) / std::max(grad, 1e-3f) <= 0.75f;
  }, line);
  offline.Stroke({16, 4.5f}, {16, 27.5f}, 1.6f, line);
  offline.Stroke({4.5f, 16}, {27.5f, 16}, 1.6f, line);
  offline.Stroke({7, 10}, {25, 10}, 1.4f, line);
  offline.Stroke({7, 22}, {25, 22}, 1.4f, line);
  offline.Outlined([&](Rgba col, float grow) { offline.Stroke({5, 5}, {27, 27}, 4 + 2 * grow, col); }, red);

  // Our web site: a small house.
  Canvas home(20, 20);
  const Poly roof = {{10, 1.5f}, {18.8f, 10}, {1.2f, 10}};
  const Poly chimney = {{13, 2.5f}, {16, 2.5f}, {16, 8}, {13, 8}};
  home.FillPoly(Grow(chimney, 1.5f), kOutline);
  home.FillPoly(chimney, Rgba{0.6f, 0.12f, 0.1f, 1});
  home.Outlined([&](Rgba col, float grow) { home.FillPoly(Grow({{4, 9}, {16, 9}, {16, 18.5f}, {4, 18.5f}}, grow), col); },
                kWhite);
  home.FillPoly(Grow(roof, 1.5f), kOutline);
  home.FillPoly(roof, red);
  home.FillPoly({{8.5f, 12.5f}, {11.5f, 12.5f}, {11.5f, 18.5f}, {8.5f, 18.5f}}, Rgba{0.45f, 0.28f, 0.15f, 1});

  // Social page: two people, one behind the other.
  Canvas people(20, 20);
  auto person = [&](float cx, float headY, float headR, float bodyR, float bottom, Rgba col) {
    people.Outlined([&](Rgba c, float grow) {
      people.FillRing(cx, headY, 0, headR + grow, c);
      people.Fill([&](float x, float y) { return y <= bottom + grow && std::hypot(x - cx, y - bottom) <= bodyR + grow; },
                  c, cx - bodyR - 2, bottom - bodyR - 2, cx + bodyR + 2, bottom + 2);
    }, col);
  };
  person(13, 5, 2.8f, 5.2f, 15.5f, Rgba{0.55f, 0.72f, 0.95f, 1});
  person(7.5f, 7.5f, 3.3f, 6, 18.5f, kWhite);

  // News feed: a speech bubble with lines of text.
  Canvas news(20, 20);
  const Sd bubble = RoundBox(1.5f, 2.5f, 18.5f, 14.5f, 3);
  const Poly tail = {{4.5f, 13}, {10, 13}, {4, 18.5f}};
  news.Outlined([&](Rgba col, float grow) {
    FillSd(news, bubble, grow, col);
    news.FillPoly(Grow(tail, grow), col);
  }, kWhite);
  for (float y : {6.0f, 8.75f, 11.5f}) news.Stroke({5, y}, {y > 11 ? 11.5f : 15, y}, 1.5f, blue);

  // Mobile: a phone with a lit screen.
  Canvas phone(20, 20);
  FillSd(phone, RoundBox(4.5f, 1, 15.5f, 19, 2.2f), 1.2f, kOutline);
  FillSd(phone, RoundBox(4.5f, 1, 15.5f, 19, 2.2f), 0, Rgba{0.32f, 0.34f, 0.38f, 1});
  phone.FillPoly({{6, 3.5f}, {14, 3.5f}, {14, 15}, {6, 15}}, Rgba{0.55f, 0.82f, 1, 1});
  phone.FillRing(10, 17, 0, 1.1f, Rgba{0.8f, 0.8f, 0.82f, 1});

  const Poly left = {{4, 16}, {16, 4}, {16, 11}, {28, 11}, {28, 21}, {16, 21}, {16, 28}};
  Poly downward = left;
  for (Pt& q : downward) q = {q.y, 32 - q.x};
  Canvas down(32, 32);
  down.FillPoly(Grow(downward, 1.5f), kOutline);
  down.FillPoly(downward, kWhite);

  // The achievements list's stars, 28 x 28: gold for an unlocked one, grey for a locked one.
  auto small = [&](Rgba face, Rgba light) {
    Canvas c(28, 28);
    const Poly p = Star(14, 15, 13, 5.5f);
    c.FillPoly(Grow(p, 1.4f), kOutline);
    c.FillPoly(p, face);
    c.FillPoly(Star(14, 15, 7, 3.0f), light);
    return c;
  };
  const Canvas star28 = small(gold, Rgba{1, 0.9f, 0.45f, 1});
  const Canvas grey28 = small(Rgba{0.55f, 0.55f, 0.55f, 1}, Rgba{0.7f, 0.7f, 0.7f, 1});

  return star.Save(d + "Star.png") && star28.Save(d + "Star28.png") && grey28.Save(d + "StarGrey28.png") &&
         replay.Save(d + "Replays.png") && down.Save(d + "ArrowD.png") &&
         boot.Save(d + "Boot22.png") && Resample(boot, 28).Save(d + "Boot28.png") && cog.Save(d + "Options.png") && offline.Save(d + "Offline.png") &&
         home.Save(d + "Home20.png") && people.Save(d + "Facebook.png") && news.Save(d + "Twitter.png") &&
         phone.Save(d + "Mobile.png");
}

// ---- The career's icons: the game menu's panels, the Play button's steps, the home, abilities
// and statistics screens. Each is drawn once in a 32-unit design square and rendered at the
// size its screen asks for, so the small and large copies of an icon match. ----

// A canvas of size pixels whose coordinates are given in the 32-unit design square.
struct Pen {
  Canvas c;
  float k;
  explicit Pen(int size) : c(size, size), k(size / 32.0f) {}
  Poly P(const Poly& p) const {
    Poly o = p;
    for (Pt& q : o) q = {q.x * k, q.y * k};
    return o;
  }
  void Poly_(const Poly& p, Rgba col, float outline = 1.4f) {
    if (outline > 0) c.FillPoly(Grow(P(p), outline * k), kOutline);
    c.FillPoly(P(p), col);
  }
  void Ring(float cx, float cy, float r0, float r1, Rgba col, float outline = 0) {
    if (outline > 0) c.FillRing(cx * k, cy * k, std::max(0.0f, r0 - outline) * k, (r1 + outline) * k, kOutline);
    c.FillRing(cx * k, cy * k, r0 * k, r1 * k, col);
  }
  void Line(Pt a, Pt b, float width, Rgba col, float outline = 0) {
    if (outline > 0) c.Stroke({a.x * k, a.y * k}, {b.x * k, b.y * k}, (width + 2 * outline) * k, kOutline);
    c.Stroke({a.x * k, a.y * k}, {b.x * k, b.y * k}, width * k, col);
  }
  void Shape(const Sd& sd, Rgba col, float outline = 1.4f) {
    const float kk = k;
    if (outline > 0) c.Fill([&](float x, float y) { return sd(x / kk, y / kk) <= outline; }, kOutline);
    c.Fill([&](float x, float y) { return sd(x / kk, y / kk) <= 0; }, col);
  }
};

using Design = std::function<void(Pen&)>;

const Rgba kGold{1, 0.78f, 0.1f, 1}, kGoldLight{1, 0.9f, 0.45f, 1}, kRed{0.9f, 0.2f, 0.2f, 1},
    kBlue{0.25f, 0.5f, 0.95f, 1}, kGreen{0.2f, 0.75f, 0.3f, 1}, kDark{0.15f, 0.15f, 0.18f, 1},
    kPaper{0.96f, 0.96f, 0.92f, 1}, kGrey{0.6f, 0.62f, 0.66f, 1};

void DrawTrophy(Pen& p, Rgba face, Rgba light) {
  p.Ring(7.5f, 10.5f, 2.6f, 5, face, 1.4f);    // handles
  p.Ring(24.5f, 10.5f, 2.6f, 5, face, 1.4f);
  p.Poly_({{6.5f, 4}, {25.5f, 4}, {24, 13}, {19.5f, 18.5f}, {12.5f, 18.5f}, {8, 13}}, face);
  p.Poly_({{14, 18}, {18, 18}, {18.5f, 23.5f}, {13.5f, 23.5f}}, face);
  p.Poly_({{9, 24}, {23, 24}, {24, 29}, {8, 29}}, Rgba{0.45f, 0.3f, 0.15f, 1});
  p.Poly_({{10, 6}, {13, 6}, {13.5f, 14}, {11.5f, 14}}, light, 0);
}

void DrawBall(Pen& p, float cx, float cy, float r) {
  p.Ring(cx, cy, 0, r, kWhite, 1.4f);
  const float s = r / 13;
  Poly pent;
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5707963f + i * 1.2566371f;
    pent.push_back({cx + 5 * s * std::cos(a), cy + 5 * s * std::sin(a)});
  }
  p.Poly_(pent, kDark, 0);
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5707963f + i * 1.2566371f;
    const float ex = cx + 12.5f * s * std::cos(a), ey = cy + 12.5f * s * std::sin(a);
    p.Line({cx + 5 * s * std::cos(a), cy + 5 * s * std::sin(a)}, {ex, ey}, 1.2f * s, kDark);
    p.c.Fill([&](float x, float y) {
      return std::hypot(x / p.k - ex, y / p.k - ey) <= 3.6f * s && std::hypot(x / p.k - cx, y / p.k - cy) <= r;
    }, kDark);
  }
}

void DrawHeart(Pen& p, float cx, float cy, float size, Rgba col) {
  p.Shape([=](float x, float y) {
    // The heart curve, scaled; its value is not a distance, so the outline is estimated.
    const float u = (x - cx) / size, v = -(y - cy) / size + 0.15f;
    const float a = u * u + v * v - 1;
    return (a * a * a - u * u * v * v * v) * 6;
  }, col, 0.9f);
}

void DrawGlobe(Pen& p, float cx, float cy, float r) {
  p.Ring(cx, cy, 0, r, kBlue, 1.4f);
  const Rgba line{0.85f, 0.93f, 1, 1};
  p.Line({cx, cy - r + 1}, {cx, cy + r - 1}, 1.5f, line);
  p.Line({cx - r + 1, cy}, {cx + r - 1, cy}, 1.5f, line);
  p.Ring(cx, cy, r * 0.45f, r * 0.45f + 1.4f, line);
  p.Line({cx - r * 0.8f, cy - r * 0.55f}, {cx + r * 0.8f, cy - r * 0.55f}, 1.3f, line);
  p.Line({cx - r * 0.8f, cy + r * 0.55f}, {cx + r * 0.8f, cy + r * 0.55f}, 1.3f, line);
}

void DrawShirt(Pen& p) {
  const Poly shirt = {{11, 3}, {13.5f, 5.5f}, {18.5f, 5.5f}, {21, 3}, {30, 8}, {27, 15}, {24, 13.5f}, {24, 29},
                      {8, 29}, {8, 13.5f}, {5, 15}, {2, 8}};
  p.Poly_(shirt, kBlue);
  p.Poly_({{13.5f, 5.5f}, {18.5f, 5.5f}, {16, 9}}, kWhite, 0);
  p.Line({12.5f, 12}, {12.5f, 26}, 2.6f, kWhite);
  p.Line({19.5f, 12}, {19.5f, 26}, 2.6f, kWhite);
}

bool CareerIcons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  struct Icon {
    const char* file;
    int size;
    Design draw;
  };
  const Design trophy = [](Pen& p) { DrawTrophy(p, kGold, kGoldLight); };
  const Design shirt = DrawShirt;
  const Design globe = [](Pen& p) { DrawGlobe(p, 16, 16, 13.5f); };
  const std::vector<Icon> icons = {
      {"Home.png", 32, [](Pen& p) {
         p.Poly_({{19, 4}, {23, 4}, {23, 11}, {19, 11}}, Rgba{0.6f, 0.12f, 0.1f, 1});
         p.Poly_({{7, 14}, {25, 14}, {25, 29}, {7, 29}}, kWhite);
         p.Poly_({{16, 3}, {30, 15.5f}, {2, 15.5f}}, kRed);
         p.Poly_({{13.5f, 20}, {18.5f, 20}, {18.5f, 29}, {13.5f, 29}}, Rgba{0.45f, 0.28f, 0.15f, 1}, 0);
       }},
      {"Trophy.png", 32, trophy},
      {"Trophy14.png", 14, trophy},
      {"Relationships.png", 32, [](Pen& p) { DrawHeart(p, 16, 16, 12, kRed); }},
      {"Money.png", 32, [](Pen& p) {
         p.Shape(RoundBox(2, 7, 26, 22, 2), kGreen);
         p.Ring(14, 14.5f, 3.5f, 5.2f, Rgba{0.1f, 0.45f, 0.15f, 1});
         p.Line({5, 10}, {8, 10}, 1.5f, Rgba{0.1f, 0.45f, 0.15f, 1});
         p.Line({20, 19}, {23, 19}, 1.5f, Rgba{0.1f, 0.45f, 0.15f, 1});
         p.Ring(23, 22, 0, 7, kGold, 1.4f);
         p.Ring(23, 22, 4.2f, 5.2f, Rgba{0.8f, 0.58f, 0.05f, 1});
       }},
      {"Casino.png", 32, [](Pen& p) {
         p.Shape(RoundBox(3, 9, 20, 26, 3), kRed);
         p.Shape(RoundBox(13, 3, 29, 19, 3), kWhite);
         for (Pt q : {Pt{17, 7}, Pt{21, 11}, Pt{25, 15}}) p.Ring(q.x, q.y, 0, 1.7f, kDark);
         for (Pt q : {Pt{7.5f, 21.5f}, Pt{11.5f, 17.5f}}) p.Ring(q.x, q.y, 0, 1.7f, kWhite);
       }},
      {"World14.png", 14, globe},
      {"PlayBall.png", 32, [](Pen& p) { DrawBall(p, 16, 16, 13.5f); }},
      {"PlayCup.png", 32, [](Pen& p) {
         DrawTrophy(p, kGold, kGoldLight);
         DrawBall(p, 25, 25, 6);
       }},
      {"PlayRelations.png", 32, [](Pen& p) {
         DrawHeart(p, 16, 17, 12.5f, Rgba{0.95f, 0.45f, 0.65f, 1});
         p.Line({16, 8}, {16, 17.5f}, 3.4f, kWhite);
         p.Ring(16, 22.5f, 0, 2, kWhite);
       }},
      {"PlayNewspaper.png", 32, [](Pen& p) {
         p.Poly_({{4, 5}, {28, 5}, {28, 27}, {4, 27}}, kPaper);
         p.Poly_({{6.5f, 7.5f}, {25.5f, 7.5f}, {25.5f, 11.5f}, {6.5f, 11.5f}}, kDark, 0);
         p.Poly_({{6.5f, 14}, {14.5f, 14}, {14.5f, 24.5f}, {6.5f, 24.5f}}, kGrey, 0);
         for (float y : {15.0f, 18.0f, 21.0f, 24.0f}) p.Line({17, y}, {25, y}, 1.3f, kGrey);
       }},
      {"PlayWeb.png", 32, globe},
      {"PlayPhysio.png", 32, [](Pen& p) {
         p.Shape(RoundBox(3, 8, 29, 28, 3), kWhite);
         p.Line({12, 5}, {20, 5}, 2.2f, kGrey, 1.2f);
         p.Poly_({{14, 11}, {18, 11}, {18, 16}, {23, 16}, {23, 20}, {18, 20}, {18, 25}, {14, 25}, {14, 20}, {9, 20},
                  {9, 16}, {14, 16}},
                 kRed, 0);
       }},
      {"PlayBoss.png", 32, [](Pen& p) {
         p.Shape([](float x, float y) {
           return std::max(std::hypot(x - 16, y - 31) - 13.5f, 17 - y);
         }, kDark);
         p.Poly_({{12.5f, 18}, {19.5f, 18}, {16, 26}}, kWhite, 0);
         p.Poly_({{15, 19}, {17, 19}, {17.6f, 25}, {16, 27}, {14.4f, 25}}, kRed, 0);
         p.Ring(16, 10, 0, 6.5f, Rgba{0.96f, 0.8f, 0.65f, 1}, 1.4f);
       }},
      {"PlayCoach.png", 32, [](Pen& p) {
         p.Shape(RoundBox(5, 4, 27, 30, 2), Rgba{0.6f, 0.42f, 0.22f, 1});
         p.Poly_({{8, 8}, {24, 8}, {24, 27}, {8, 27}}, kPaper, 0);
         p.Shape(RoundBox(11.5f, 2, 20.5f, 7, 1.5f), kGrey, 1.0f);
         p.Line({10.5f, 11}, {14.5f, 15}, 1.6f, kRed);
         p.Line({14.5f, 11}, {10.5f, 15}, 1.6f, kRed);
         p.Ring(19.5f, 21.5f, 1.8f, 3.2f, kBlue);
         p.Line({13, 18}, {17, 20}, 1.2f, kDark);
       }},
      {"Shirt.png", 28, shirt},
      {"Shirt14.png", 14, shirt},
      {"Finances.png", 28, [](Pen& p) {
         p.Poly_({{4, 20}, {9, 20}, {9, 28}, {4, 28}}, kGreen);
         p.Poly_({{12, 15}, {17, 15}, {17, 28}, {12, 28}}, kGreen);
         p.Poly_({{20, 9}, {25, 9}, {25, 28}, {20, 28}}, kGreen);
         p.Line({4, 15}, {13, 9}, 2.2f, kGold, 1.0f);
         p.Line({13, 9}, {19, 11}, 2.2f, kGold, 1.0f);
         p.Line({19, 11}, {27, 3.5f}, 2.2f, kGold, 1.0f);
       }},
      {"Contract.png", 28, [](Pen& p) {
         p.Poly_({{5, 3}, {22, 3}, {27, 8}, {27, 29}, {5, 29}}, kPaper);
         for (float y : {8.0f, 11.5f, 15.0f, 18.5f}) p.Line({8.5f, y}, {y < 9 ? 18 : 23.5f, y}, 1.3f, kGrey);
         p.Line({9, 25}, {12, 22}, 1.3f, kBlue);
         p.Line({12, 22}, {14, 25.5f}, 1.3f, kBlue);
         p.Line({14, 25.5f}, {17.5f, 22.5f}, 1.3f, kBlue);
         p.Line({20, 27}, {29, 18}, 2.6f, kGold, 1.0f);
       }},
      {"Training.png", 28, [](Pen& p) {
         p.Poly_({{16, 3}, {25, 26}, {7, 26}}, Rgba{1, 0.5f, 0.1f, 1});
         p.Poly_({{12.9f, 11}, {19.1f, 11}, {20.4f, 14.5f}, {11.6f, 14.5f}}, kWhite, 0);
         p.Poly_({{10.5f, 17.5f}, {21.5f, 17.5f}, {22.8f, 21}, {9.2f, 21}}, kWhite, 0);
         p.Shape(RoundBox(3, 25, 29, 29.5f, 1), Rgba{1, 0.5f, 0.1f, 1}, 1.2f);
       }},
  };
  for (const Icon& i : icons) {
    Pen pen(i.size);
    i.draw(pen);
    if (!pen.c.Save(d + i.file)) return false;
  }
  // The star that fills the fame and skill bars: ten of them are stretched across a bar.
  Pen star(52);
  star.Poly_(Star(16, 17, 15, 6.3f), kGold, 1.2f);
  star.Poly_(Star(16, 17, 8, 3.4f), kGoldLight, 0);
  return star.c.Save(dir + "/Images/Interface/Star52.png");
}

// ---- The controls screen's device pictures: 100 x 50, light with a dark outline. ----

bool Keys(const std::string& dir) {
  Canvas c(100, 50);
  const Sd body = RoundBox(2, 5, 98, 46, 4);
  FillSd(c, body, 1.5f, kOutline);
  FillSd(c, body, 0, Rgba{0.82f, 0.85f, 0.89f, 1});
  auto key = [&](float x0, float y0, float x1, float y1, Rgba face) {
    FillSd(c, RoundBox(x0, y0, x1, y1, 1.2f), 1, Rgba{0.3f, 0.32f, 0.36f, 1});
    FillSd(c, RoundBox(x0, y0, x1, y1, 1.2f), 0, face);
  };
  const Rgba cap{0.98f, 0.98f, 0.99f, 1}, hot{0.72f, 0.86f, 1, 1}, glyph{0.12f, 0.2f, 0.38f, 1};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 7; ++i) {
      const float x = 7 + row * 2.5f + i * 8, y = 10 + row * 8.0f;
      key(x, y, x + 6, y + 6, cap);
    }
  key(18, 34, 52, 40, cap);
  key(7, 34, 15, 40, cap);
  key(55, 34, 63, 40, cap);
  // The arrow keys, lit.
  const float kx = 70, ky = 24, s = 8, g = 1.8f;
  const struct {
    float x, y;
    Poly arrow;
  } arrows[] = {
      {kx + s + g, ky, {{0, -2.2f}, {2.6f, 1.6f}, {-2.6f, 1.6f}}},
      {kx, ky + s + g, {{-2.2f, 0}, {1.6f, -2.6f}, {1.6f, 2.6f}}},
      {kx + s + g, ky + s + g, {{0, 2.2f}, {2.6f, -1.6f}, {-2.6f, -1.6f}}},
      {kx + 2 * (s + g), ky + s + g, {{2.2f, 0}, {-1.6f, -2.6f}, {-1.6f, 2.6f}}},
  };
  for (const auto& k : arrows) {
    key(k.x, k.y, k.x + s, k.y + s, hot);
    c.FillPoly(Offset(k.arrow, k.x + s / 2, k.y + s / 2), glyph);
  }
  return c.Save(dir + "/Images/Interface/Keys.png");
}

// A game pad; the second one is tinted and wears a "2" badge.
bool Pad(const std::string& path, Rgba shell, bool second) {
  Canvas c(100, 50);
  const Sd body = Union({Circle(29, 22, 15), Circle(71, 22, 15), RoundBox(29, 7, 71, 33, 4), Circle(23, 37, 9),
                         Circle(77, 37, 9), RoundBox(20, 22, 34, 42, 6), RoundBox(66, 22, 80, 42, 6)});
  FillSd(c, body, 1.6f, kOutline);
  FillSd(c, body, 0, shell);
  const Rgba dark{0.3f, 0.32f, 0.36f, 1};
  // The cross pad.
  c.FillPoly({{24.5f, 20}, {33.5f, 20}, {33.5f, 24}, {24.5f, 24}}, dark);
  c.FillPoly({{27, 17.5f}, {31, 17.5f}, {31, 26.5f}, {27, 26.5f}}, dark);
  // Four buttons.
  const Rgba cols[] = {{0.3f, 0.75f, 0.35f, 1}, {0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.95f, 0.75f, 0.15f, 1}};
  const float bx[] = {71, 76.5f, 71, 65.5f}, by[] = {16.5f, 22, 27.5f, 22};
  for (int i = 0; i < 4; ++i) {
    c.FillRing(bx[i], by[i], 0, 3.4f, kOutline);
    c.FillRing(bx[i], by[i], 0, 2.6f, cols[i]);
  }
  // Select and start, and the two sticks.
  c.Stroke({43, 16}, {46, 16}, 2.2f, dark);
  c.Stroke({54, 16}, {57, 16}, 2.2f, dark);
  for (float x : {40.0f, 60.0f}) {
    c.FillRing(x, 29, 0, 5.2f, dark);
    c.FillRing(x, 29, 0, 3.4f, Rgba{0.55f, 0.58f, 0.62f, 1});
  }
  if (second) {
    const Rgba badge{0.95f, 0.5f, 0.1f, 1};
    c.FillRing(89, 10, 0, 9.5f, kOutline);
    c.FillRing(89, 10, 0, 8.2f, badge);
    // The "2": an open hook on top, a slant and a base.
    c.FillRing(89, 8, 2.1f, 3.7f, kWhite, 25, 185);
    c.Stroke({91.9f, 9.2f}, {86.2f, 14.2f}, 1.7f, kWhite);
    c.Stroke({86.2f, 14.2f}, {92.2f, 14.2f}, 1.7f, kWhite);
  }
  return c.Save(path);
}

bool Devices(const std::string& dir) {
  return Keys(dir) && Pad(dir + "/Images/Interface/Joystick.png", Rgba{0.9f, 0.92f, 0.95f, 1}, false) &&
         Pad(dir + "/Images/Interface/Joystick2.png", Rgba{0.76f, 0.86f, 0.99f, 1}, true);
}


// ---- The controls screen's pad buttons: 32 x 32 on a clear ground, numbered discs 1-16 and
// the analogue stick. The game shows them at 24 x 24 beside each binding, so the numbers are
// big and bold, drawn in strokes of our own. ----

// A point on an ellipse, the angle in degrees with y pointing down (-90 is the top).
Pt OnEllipse(float cx, float cy, float rx, float ry, float deg) {
  const float a = deg * 3.14159265f / 180.0f;
  return {cx + rx * std::cos(a), cy + ry * std::sin(a)};
}

// An arc of an ellipse as a polyline, from one angle to the other (either way round).
Poly Arc(float cx, float cy, float rx, float ry, float from, float to, int steps = 16) {
  Poly p;
  for (int i = 0; i <= steps; ++i) p.push_back(OnEllipse(cx, cy, rx, ry, from + (to - from) * i / steps));
  return p;
}

Poly Join(Poly a, const Poly& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A digit as polylines in a unit box (x right, y down), and how wide its box is.
struct DigitShape {
  std::vector<Poly> lines;
  float width;
};

DigitShape Digit(int d) {
  switch (d) {
    case 0: return {{Arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360, 32)}, 1};
    case 1: return {{{{0.05f, 0.24f}, {0.8f, 0}, {0.8f, 1}}}, 0.55f};
    case 2:
      return {{Join(Arc(0.5f, 0.28f, 0.5f, 0.28f, 195, 360 + 20),
                    Poly{{0.06f, 1}, {1, 1}})},
              1};
    case 3:
      return {{Join(Arc(0.5f, 0.25f, 0.46f, 0.25f, 200, 360 + 90), Arc(0.5f, 0.74f, 0.5f, 0.26f, -90, 160))}, 1};
    case 4: return {{{{0.78f, 1}, {0.78f, 0}, {0, 0.68f}, {1, 0.68f}}}, 1};
    case 5:
      return {{Join(Poly{{0.95f, 0}, {0.12f, 0}, {0.04f, 0.46f}}, Arc(0.5f, 0.67f, 0.5f, 0.33f, 215, 360 + 160))}, 1};
    case 6:
      return {{Join(Arc(0.55f, 0.62f, 0.55f, 0.62f, -55, -180), Poly{{0, 0.67f}}),
               Arc(0.5f, 0.69f, 0.5f, 0.31f, 0, 360, 32)},
              1};
    case 7: return {{{{0, 0}, {1, 0}, {0.3f, 1}}}, 1};
    case 8:
      return {{Arc(0.5f, 0.24f, 0.42f, 0.24f, 0, 360, 32), Arc(0.5f, 0.73f, 0.5f, 0.27f, 0, 360, 32)}, 1};
    default: {
      // The 9 is the 6 turned half round.
      DigitShape s = Digit(6);
      for (Poly& l : s.lines)
        for (Pt& q : l) q = {1 - q.x, 1 - q.y};
      return s;
    }
  }
}

// Polylines drawn as one shape of round-ended strokes, so that their joints do not overdraw.
void StrokeLines(Canvas& c, const std::vector<Poly>& lines, float width, Rgba col) {
  std::vector<std::pair<Pt, Pt>> segs;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Poly& l : lines)
    for (size_t i = 0; i < l.size(); ++i) {
      if (i + 1 < l.size()) segs.push_back({l[i], l[i + 1]});
      x0 = std::min(x0, l[i].x), y0 = std::min(y0, l[i].y), x1 = std::max(x1, l[i].x), y1 = std::max(y1, l[i].y);
    }
  const float r = width / 2;
  c.Fill(
      [&](float x, float y) {
        for (const auto& [a, b] : segs) {
          const float ex = b.x - a.x, ey = b.y - a.y, len2 = std::max(ex * ex + ey * ey, 1e-6f);
          const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f);
          if (std::hypot(x - a.x - ex * t, y - a.y - ey * t) <= r) return true;
        }
        return false;
      },
      col, x0 - r, y0 - r, x1 + r, y1 + r);
}

// A number of one or two digits centred on (cx, cy), white on a soft dark edge.
void DrawNumber(Canvas& c, int n, float cx, float cy) {
  const std::string s = std::to_string(n);
  const bool two = s.size() > 1;
  const float w = two ? 7.2f : 9.5f, h = two ? 13.5f : 15, gap = two ? 2.4f : 0, pen = two ? 2.9f : 3.4f;
  float total = -gap;
  for (char ch : s) total += Digit(ch - '0').width * w + gap;
  std::vector<Poly> lines;
  float x = cx - total / 2;
  for (char ch : s) {
    const DigitShape g = Digit(ch - '0');
    for (Poly l : g.lines) {
      for (Pt& q : l) q = {x + q.x * g.width * w, cy - h / 2 + q.y * h};
      lines.push_back(std::move(l));
    }
    x += g.width * w + gap;
  }
  StrokeLines(c, lines, pen + 1.8f, Rgba{0.05f, 0.05f, 0.05f, 0.45f});
  StrokeLines(c, lines, pen, kWhite);
}

// A disc whose colour changes from top to bottom: the edge sampled 4 x 4 like any shape, the
// colour taken at each pixel's centre.
void ShadedDisc(Canvas& c, float cx, float cy, float r, Rgba top, Rgba bottom) {
  for (int y = std::max(0, int(cy - r)); y < std::min(c.h, int(std::ceil(cy + r)) + 1); ++y)
    for (int x = std::max(0, int(cx - r)); x < std::min(c.w, int(std::ceil(cx + r)) + 1); ++x) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += std::hypot(x + (sx + 0.5f) / 4 - cx, y + (sy + 0.5f) / 4 - cy) <= r;
      const float t = std::clamp((y + 0.5f - (cy - r)) / (2 * r), 0.0f, 1.0f);
      Rgba col = Lerp(top, bottom, t);
      col.a = 1;
      c.Blend(x, y, col, n / 16.0f);
    }
}

bool PadButton(const std::string& dir, int n) {
  Canvas c(32, 32);
  // The four main buttons wear the pad's colours; the rest are grey.
  const Rgba faces[] = {{0.2f, 0.68f, 0.28f, 1}, {0.86f, 0.2f, 0.18f, 1}, {0.18f, 0.42f, 0.9f, 1},
                        {0.9f, 0.68f, 0.05f, 1}};
  const Rgba face = n <= 4 ? faces[n - 1] : Rgba{0.45f, 0.47f, 0.51f, 1};
  c.FillRing(16, 16.6f, 0, 15.4f, Rgba{0, 0, 0, 0.3f});  // a faint shadow below
  c.FillRing(16, 16, 0, 15, Rgba{0.16f, 0.17f, 0.19f, 1});
  ShadedDisc(c, 16, 16, 13.2f, Lerp(face, kWhite, 0.18f), Lerp(face, Rgba{0, 0, 0, 1}, 0.22f));
  // The highlight: a soft pale cap over the top of the face, in layers that fade out.
  for (int i = 0; i < 5; ++i) {
    const float rx = 10.5f - i * 1.1f, ry = 6.2f - i * 0.8f;
    c.Fill([&](float x, float y) { return std::hypot((x - 16) / rx, (y - 9.2f) / ry) <= 1; },
           Rgba{1, 1, 1, 0.07f}, 16 - rx, 9.2f - ry, 16 + rx, 9.2f + ry);
  }
  DrawNumber(c, n, 16, 16);
  return c.Save(dir + "/Images/Interface/Buttons/btn" + std::to_string(n) + ".png");
}

// The analogue stick from above: a dark base, a lighter dished cap and arrows to the four sides.
bool PadStick(const std::string& dir) {
  Canvas c(32, 32);
  c.FillRing(16, 16.6f, 0, 15.4f, Rgba{0, 0, 0, 0.3f});
  c.FillRing(16, 16, 0, 15, Rgba{0.1f, 0.1f, 0.12f, 1});
  ShadedDisc(c, 16, 16, 14, Rgba{0.3f, 0.31f, 0.34f, 1}, Rgba{0.2f, 0.21f, 0.23f, 1});
  const Rgba tick{0.9f, 0.92f, 0.95f, 1};
  for (int i = 0; i < 4; ++i) {
    const float a = i * 1.5707963f, ux = std::cos(a), uy = std::sin(a);
    auto at = [&](float along, float across) { return Pt{16 + ux * along - uy * across, 16 + uy * along + ux * across}; };
    c.FillPoly({at(13.6f, 0), at(10.4f, 3), at(10.4f, -3)}, tick);
  }
  // The cap: its raised lip, lit from above, then the dish inside, shaded the other way round
  // (in shade under the upper lip, lit at the bottom) so that it reads as hollow.
  c.FillRing(16, 16, 0, 9.4f, Rgba{0.04f, 0.04f, 0.05f, 0.9f});
  ShadedDisc(c, 16, 16, 8.6f, Rgba{0.86f, 0.88f, 0.91f, 1}, Rgba{0.52f, 0.54f, 0.58f, 1});
  ShadedDisc(c, 16, 16, 6.2f, Rgba{0.36f, 0.38f, 0.42f, 1}, Rgba{0.8f, 0.82f, 0.86f, 1});
  return c.Save(dir + "/Images/Interface/Buttons/stick.png");
}

bool PadButtons(const std::string& dir) {
  for (int n = 1; n <= 16; ++n)
    if (!PadButton(dir, n)) return false;
  return PadStick(dir);
}

// The statistics page's small pitch: the match pitch (74 x 110 yards, 10 pixels to the yard) at
// 0.4, drawn upright with a margin, so an event at match point (x, y) lands at 0.4 (x, y) from
// its centre. Striped grass, white markings.
bool StatsPitch(const std::string& dir) {
  constexpr float kScale = 0.4f * 10;  // small-pitch pixels per yard
  constexpr float hw = 37 * kScale, hl = 55 * kScale, margin = 14;
  const int w = int(2 * (hw + margin)), h = int(2 * (hl + margin));
  const float cx = w / 2.0f, cy = h / 2.0f;
  Canvas c(w, h);
  const Rgba dark{0.13f, 0.42f, 0.16f, 1}, light{0.16f, 0.5f, 0.19f, 1}, line{1, 1, 1, 0.9f};
  c.Fill([](float, float) { return true; }, Rgba{0.09f, 0.3f, 0.11f, 0.95f});
  for (int s = 0; s < 10; ++s) {
    const float y0 = cy - hl + s * (2 * hl / 10), y1 = y0 + 2 * hl / 10;
    c.Fill([&](float x, float y) { return x >= cx - hw && x < cx + hw && y >= y0 && y < y1; },
           s % 2 ? dark : light, cx - hw, y0, cx + hw, y1);
  }
  const float lw = 1.5f;
  auto rect = [&](float x0, float y0, float x1, float y1) {
    c.Stroke({x0, y0}, {x1, y0}, lw, line);
    c.Stroke({x1, y0}, {x1, y1}, lw, line);
    c.Stroke({x1, y1}, {x0, y1}, lw, line);
    c.Stroke({x0, y1}, {x0, y0}, lw, line);
  };
  rect(cx - hw, cy - hl, cx + hw, cy + hl);
  c.Stroke({cx - hw, cy}, {cx + hw, cy}, lw, line);
  c.FillRing(cx, cy, 10 * kScale - lw / 2, 10 * kScale + lw / 2, line);
  c.FillRing(cx, cy, 0, 1.5f, line);
  for (int end : {-1, 1}) {
    const float gl = cy + end * hl;
    rect(cx - 22 * kScale, gl, cx + 22 * kScale, gl - end * 18 * kScale);  // penalty area
    rect(cx - 10 * kScale, gl, cx + 10 * kScale, gl - end * 6 * kScale);   // goal area
    c.FillRing(cx, gl - end * 12 * kScale, 0, 1.5f, line);                  // penalty spot
    rect(cx - 4 * kScale, gl, cx + 4 * kScale, gl + end * 2 * kScale);      // the goal
  }
  return c.Save(dir + "/Images/Interface/StatsPitch.png");
}

// The small pitch's marks, white for tinting: a dot for headers, tackles, cards and fouls; an
// arrow 18 high pointing right from its left middle (stretched to a kick's length); a soft spot
// for the heat map.
bool StatsMarks(const std::string& dir) {
  Canvas blob(9, 9);
  blob.Outlined([&](Rgba col, float grow) { blob.FillRing(4.5f, 4.5f, 0, 3.2f + grow, col); }, kWhite);
  Canvas arrow(32, 18);
  arrow.FillPoly({{0, 7.5f}, {22, 7.5f}, {22, 3}, {32, 9}, {22, 15}, {22, 10.5f}, {0, 10.5f}}, kWhite);
  Canvas heat(28, 28);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 28; ++x) {
      const float d = std::hypot(x + 0.5f - 14, y + 0.5f - 14) / 14;
      if (d < 1) heat.Blend(x, y, Rgba{1, 1, 1, std::sqrt(1 - d)}, 1);
    }
  return blob.Save(dir + "/Images/Interface/Blob.png") && arrow.Save(dir + "/Images/Interface/Arrow.png") &&
         heat.Save(dir + "/Images/Interface/Heatmap.png");
}

// ---- The formation screen: the tactics board and the bench's marker. ----

// The tactics board, 600 x 410: a pitch seen from behind the user's goal (his goal at the foot,
// the opponent's at the head), dark enough that the white names under the figures read.
bool TacticsPitch(const std::string& dir) {
  constexpr int w = 600, h = 410;
  constexpr float margin = 14, lw = 2;
  Canvas c(w, h);
  c.Fill([](float, float) { return true; }, Rgba{0.07f, 0.24f, 0.09f, 0.96f});
  const float x0 = margin, x1 = w - margin, y0 = margin, y1 = h - margin, cx = w / 2.0f, cy = h / 2.0f;
  for (int s = 0; s < 12; ++s) {
    const float a = y0 + s * (y1 - y0) / 12, b = a + (y1 - y0) / 12;
    c.Fill([&](float x, float y) { return x >= x0 && x < x1 && y >= a && y < b; },
           s % 2 ? Rgba{0.1f, 0.33f, 0.12f, 1} : Rgba{0.12f, 0.38f, 0.14f, 1}, x0, a, x1, b);
  }
  const Rgba line{1, 1, 1, 0.55f};
  auto rect = [&](float ax, float ay, float bx, float by) {
    c.Stroke({ax, ay}, {bx, ay}, lw, line);
    c.Stroke({bx, ay}, {bx, by}, lw, line);
    c.Stroke({bx, by}, {ax, by}, lw, line);
    c.Stroke({ax, by}, {ax, ay}, lw, line);
  };
  rect(x0, y0, x1, y1);
  c.Stroke({x0, cy}, {x1, cy}, lw, line);
  c.FillRing(cx, cy, 52 - lw / 2, 52 + lw / 2, line);
  c.FillRing(cx, cy, 0, 3, line);
  for (int end : {-1, 1}) {
    const float gl = end < 0 ? y0 : y1;
    rect(cx - 150, gl, cx + 150, gl - end * 62);  // penalty area
    rect(cx - 66, gl, cx + 66, gl - end * 22);    // goal area
    c.FillRing(cx, gl - end * 42, 0, 3, line);     // penalty spot
    rect(cx - 30, gl, cx + 30, gl + end * 8);      // the goal
  }
  return c.Save(dir + "/Images/Interface/TacticsPitch.png");
}

// The marker under the user's figure while he waits on the bench: the bars' star in grey.
bool BenchMarker(const std::string& dir) {
  Pen star(52);
  star.Poly_(Star(16, 17, 15, 6.3f), kGrey, 1.2f);
  star.Poly_(Star(16, 17, 8, 3.4f), Rgba{0.8f, 0.82f, 0.85f, 1}, 0);
  return star.c.Save(dir + "/Images/Interface/Star52Grey.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kv_ui <GameMedia folder> <title font>\n");
    return 2;
  }
  const std::string dir = argv[1], titlefont = argv[2];
  for (const char* sub : {"/Images/Interface", "/Images/Interface/Buttons", "/Images/Backgrounds", "/Images/Icons",
                          "/Images/Nations"})
    CreateDir(FromUtf8(dir + sub), true);
  bool ok = Cursor(dir) && Pointer(dir) && ListArrows(dir) && ComboArrow(dir) && MessageBand(dir) &&
                  Background(dir + "/Images/Backgrounds/MyBg2.png", Rgba{0.08f, 0.16f, 0.3f, 1},
                             Rgba{0.03f, 0.07f, 0.14f, 1}) &&
                  Background(dir + "/Images/Backgrounds/MyBg.png", Rgba{0.06f, 0.2f, 0.12f, 1},
                             Rgba{0.02f, 0.08f, 0.05f, 1}, [&](Canvas& c) { return TitleLogo(c, titlefont); }) &&
                  Stadium(dir + "/Images/Backgrounds/StadiumBG.jpg", 1920, 1600, 1100) &&
                  Stadium(dir + "/Images/Backgrounds/StadiumBG2.jpg", 1600, 600, 520) && Icons(dir) &&
                  Flags(dir) && MenuIcons(dir) && CareerIcons(dir) && Devices(dir) && PadButtons(dir) && StatsPitch(dir) &&
                  StatsMarks(dir);
  // Each screen's own pictures, a line per drawing function.
  ok = ok && TacticsPitch(dir);
  ok = ok && BenchMarker(dir);
  return ok ? 0 : 1;
}
