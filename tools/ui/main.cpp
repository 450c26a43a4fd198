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

// The negotiation's eleven cards (Images/Casino/HigherLower/Player1..11.png): a white card with
// a dark edge, a footballer's shirt in the middle carrying the card's value large, and the value
// small in two corners, so a card reads at a glance in the row of five.
void CardNumber(Canvas& c, int n, float cx, float cy, float h, float pen, Rgba col) {
  const std::string s = std::to_string(n);
  const float w = h * 0.6f, gap = h * 0.14f;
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
  StrokeLines(c, lines, pen, col);
}

bool NegotiationCards(const std::string& dir) {
  const std::string folder = dir + "/Images/Casino/HigherLower";
  CreateDir(FromUtf8(dir + "/Images/Casino"), true);
  CreateDir(FromUtf8(folder), true);
  const Rgba edge = Hex(0x1B2A3A), face = Hex(0xFBF8EF), ink = Hex(0x1B2A3A);
  // Low cards cool, high cards warm: the colour hints at the value too.
  const Rgba low = Hex(0x2C7BD1), high = Hex(0xD1452C);
  for (int v = 1; v <= 11; ++v) {
    Canvas c(108, 160);
    FillSd(c, RoundBox(1, 1, 107, 159, 11), 0, edge);
    FillSd(c, RoundBox(5, 5, 103, 155, 8), 0, face);
    const Rgba shirt = Lerp(low, high, float(v - 1) / 10.0f);
    const Poly body = {{30, 50}, {44, 44}, {54, 50}, {64, 44}, {78, 50}, {92, 64}, {83, 74}, {76, 68},
                       {76, 118}, {32, 118}, {32, 68}, {25, 74}, {16, 64}};
    c.FillPoly(Grow(body, 1.5f), edge);
    c.FillPoly(body, shirt);
    CardNumber(c, v, 54, 88, 30, 5.5f, kWhite);
    CardNumber(c, v, 20, 22, 16, 3.2f, ink);
    CardNumber(c, v, 88, 138, 16, 3.2f, ink);
    if (!c.Save(folder + "/Player" + std::to_string(v) + ".png")) return false;
  }
  return true;
}

// ---- The competition viewers' level button: the world (international competitions), a
// country's flag (continental club competitions) and a club crest (national leagues). ----

bool LevelIcons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  // 24 pixels: the button beside them carries words as long as "International".
  constexpr int kSize = 24;
  Pen world(kSize);
  DrawGlobe(world, 16, 16, 13.5f);
  Pen country(kSize);
  country.Line({7, 4}, {7, 30}, 2.2f, kGrey, 1.0f);
  country.Poly_({{8, 5}, {28, 5}, {28, 19}, {8, 19}}, kWhite);
  country.Poly_({{8, 5}, {28, 5}, {28, 9.7f}, {8, 9.7f}}, kRed, 0);
  country.Poly_({{8, 14.3f}, {28, 14.3f}, {28, 19}, {8, 19}}, kBlue, 0);
  Pen club(kSize);
  const Poly shield = {{4, 4}, {28, 4}, {28, 15}, {16, 29.5f}, {4, 15}};
  club.Poly_(shield, kBlue);
  club.Poly_({{16, 4}, {28, 4}, {28, 15}, {16, 29.5f}}, kWhite, 0);
  club.Ring(16, 13, 0, 5.2f, kGold, 1.2f);
  return world.c.Save(d + "World.png") && country.c.Save(d + "Country.png") && club.c.Save(d + "Club.png");
}

// ---- The casino: chips, the lobby's game pictures, the roulette wheel, cards, the slot machine ----

// A colour made darker (k < 1) or lighter toward white (k > 1).
Rgba Shade(Rgba c, float k) {
  if (k <= 1) return Rgba{c.r * k, c.g * k, c.b * k, c.a};
  const float t = std::min(k - 1, 1.0f);
  return Rgba{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// A canvas read between pixels (straight colour weighted by coverage), transparent outside.
Rgba SampleCanvas(const Canvas& s, float x, float y) {
  x -= 0.5f, y -= 0.5f;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= s.w || py >= s.h) continue;
      const Rgba& c = s.px[size_t(py) * s.w + px];
      const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy) * c.a;
      r += c.r * wgt, g += c.g * wgt, b += c.b * wgt, a += wgt;
    }
  if (a <= 0) return Rgba{0, 0, 0, 0};
  return Rgba{r / a, g / a, b / a, a};
}

// Another picture laid over the canvas, turned by deg degrees (clockwise) and scaled about its
// centre, which lands on (cx, cy).
void Stamp(Canvas& dst, const Canvas& src, float cx, float cy, float deg, float scale) {
  const float a = deg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
  const float reach = std::hypot(float(src.w), float(src.h)) * scale / 2 + 2;
  for (int y = int(cy - reach); y <= int(cy + reach); ++y)
    for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float u = (dx * ca + dy * sa) / scale + src.w / 2.0f, v = (-dx * sa + dy * ca) / scale + src.h / 2.0f;
      const Rgba c = SampleCanvas(src, u, v);
      if (c.a > 0) dst.Blend(x, y, Rgba{c.r, c.g, c.b, 1}, c.a);
    }
}

// A short text in the title face, centred on (cx, cy), on a canvas of its own size.
Canvas TextPicture(TitleFont& font, const std::string& text, float size, Rgba col) {
  int left = 0, width = 0, top = 0, bottom = 0;
  if (!font.Ink(text, size, 0, 0, left, width, top, bottom)) return Canvas(1, 1);
  Canvas c(width + 2, bottom - top + 3);
  Mask m(c.w, c.h);
  font.Draw(m, text, size, float(1 - left), 1 - top);
  Paint(c, m, col);
  return c;
}
void CentredText(Canvas& c, TitleFont& font, const std::string& text, float size, float cx, float cy, Rgba col,
                 float deg = 0) {
  const Canvas t = TextPicture(font, text, size, col);
  Stamp(c, t, cx, cy, deg, 1);
}

// The four suits, filled in a box of size s about (cx, cy).
void Suit(Canvas& c, int suit, float cx, float cy, float s, Rgba col) {
  const float k = s / 2;
  auto heart = [&](float x, float y, bool flip) {
    float X = (x - cx) / k * 1.15f, Y = (y - cy) / k * 1.15f;
    Y = flip ? Y + 0.15f : -Y + 0.15f;
    const float q = X * X + Y * Y - 1;
    return q * q * q - X * X * Y * Y * Y <= 0;
  };
  switch (suit) {
    case 0:
      c.Fill([&](float x, float y) { return heart(x, y, false); }, col, cx - s, cy - s, cx + s, cy + s);
      break;
    case 1:
      c.FillPoly({{cx, cy - k}, {cx + k * 0.75f, cy}, {cx, cy + k}, {cx - k * 0.75f, cy}}, col);
      break;
    case 2:
      c.FillRing(cx, cy - k * 0.45f, 0, k * 0.42f, col);
      c.FillRing(cx - k * 0.48f, cy + k * 0.12f, 0, k * 0.42f, col);
      c.FillRing(cx + k * 0.48f, cy + k * 0.12f, 0, k * 0.42f, col);
      c.FillPoly({{cx - k * 0.1f, cy}, {cx + k * 0.1f, cy}, {cx + k * 0.35f, cy + k}, {cx - k * 0.35f, cy + k}}, col);
      break;
    default:
      c.Fill([&](float x, float y) { return heart(x, y + k * 0.25f, true); }, col, cx - s, cy - s, cx + s, cy + s);
      c.FillPoly({{cx - k * 0.1f, cy}, {cx + k * 0.1f, cy}, {cx + k * 0.35f, cy + k}, {cx - k * 0.35f, cy + k}}, col);
      break;
  }
}

constexpr Rgba kCardRed{0.78f, 0.08f, 0.1f, 1}, kCardBlack{0.08f, 0.08f, 0.1f, 1};
constexpr Rgba kGoldRim{0.86f, 0.68f, 0.26f, 1}, kFelt{0.05f, 0.36f, 0.18f, 1};
constexpr int kCardW = 72, kCardH = 100;

// A card face: ace 1 .. king 13 of a suit (hearts, diamonds, clubs, spades), its index in the
// top-left corner (where the overlapping hand shows it) and again upside down at the foot.
Canvas CardFace(TitleFont& font, int num, int suit) {
  Canvas c(kCardW, kCardH);
  const Sd body = RoundBox(0.5f, 0.5f, kCardW - 0.5f, kCardH - 0.5f, 6);
  FillSd(c, body, 0, Rgba{0.55f, 0.55f, 0.58f, 1});
  FillSd(c, body, -1, Rgba{0.99f, 0.99f, 0.97f, 1});
  const Rgba ink = suit < 2 ? kCardRed : kCardBlack;
  static const char* ranks[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  Canvas corner(20, 34);
  CentredText(corner, font, ranks[num], num == 10 ? 13 : 15, 10, 9, ink);
  Suit(corner, suit, 10, 25, 11, ink);
  Stamp(c, corner, 12, 19, 0, 1);
  Stamp(c, corner, kCardW - 12, kCardH - 19, 180, 1);
  if (num == 1) {
    Suit(c, suit, 36, 50, 34, ink);
  } else if (num > 10) {
    const Rgba face = suit < 2 ? Rgba{0.95f, 0.86f, 0.6f, 1} : Rgba{0.7f, 0.8f, 0.95f, 1};
    FillSd(c, RoundBox(19, 15, 53, 85, 3), 0, ink);
    FillSd(c, RoundBox(20.5f, 16.5f, 51.5f, 83.5f, 2), 0, face);
    CentredText(c, font, ranks[num], 28, 36, 42, ink);
    Suit(c, suit, 36, 68, 14, ink);
  } else {
    // The pips of 2 to 10 in three columns.
    const float L = 26, M = 36, R = 46;
    std::vector<Pt> pips;
    auto col = [&](float x, std::initializer_list<float> ys) {
      for (float y : ys) pips.push_back({x, y});
    };
    switch (num) {
      case 2: col(M, {24, 76}); break;
      case 3: col(M, {24, 50, 76}); break;
      case 4: col(L, {24, 76}), col(R, {24, 76}); break;
      case 5: col(L, {24, 76}), col(R, {24, 76}), col(M, {50}); break;
      case 6: col(L, {24, 50, 76}), col(R, {24, 50, 76}); break;
      case 7: col(L, {24, 50, 76}), col(R, {24, 50, 76}), col(M, {37}); break;
      case 8: col(L, {24, 50, 76}), col(R, {24, 50, 76}), col(M, {37, 63}); break;
      case 9: col(L, {22, 41, 59, 78}), col(R, {22, 41, 59, 78}), col(M, {50}); break;
      default: col(L, {22, 41, 59, 78}), col(R, {22, 41, 59, 78}), col(M, {32, 68}); break;
    }
    for (const Pt& p : pips) Suit(c, suit, p.x, p.y, 12, ink);
  }
  return c;
}

Canvas CardBack() {
  Canvas c(kCardW, kCardH);
  const Sd body = RoundBox(0.5f, 0.5f, kCardW - 0.5f, kCardH - 0.5f, 6);
  FillSd(c, body, 0, Rgba{0.55f, 0.55f, 0.58f, 1});
  FillSd(c, body, -1, Rgba{0.97f, 0.97f, 0.95f, 1});
  const Rgba blue{0.12f, 0.22f, 0.55f, 1}, light{0.3f, 0.45f, 0.8f, 1};
  FillSd(c, RoundBox(5, 5, kCardW - 5, kCardH - 5, 4), 0, blue);
  c.Fill(
      [&](float x, float y) {
        const float u = std::fmod(x + y, 10.0f), v = std::fmod(x - y + 200, 10.0f);
        return (u < 1.6f || v < 1.6f) && x > 7 && x < kCardW - 7 && y > 7 && y < kCardH - 7;
      },
      light);
  c.FillPoly({{36, 30}, {52, 50}, {36, 70}, {20, 50}}, kGoldRim);
  c.FillPoly({{36, 36}, {47, 50}, {36, 64}, {25, 50}}, blue);
  return c;
}

// A stake chip: a disc of its colour with six white inserts round the rim and a ring inside.
Canvas Chip(Rgba col, int size) {
  Canvas c(size, size);
  const float m = size / 2.0f, r = m - 1;
  c.FillRing(m, m, 0, r, Shade(col, 0.55f));
  c.FillRing(m, m, 0, r - 1.2f, col);
  for (int i = 0; i < 6; ++i) {
    const float a0 = -180 + i * 60.0f + 12;
    c.FillRing(m, m, r * 0.72f, r - 1.4f, kWhite, a0, a0 + 24);
  }
  // FillRing leaves the gap out; the inserts are the ring's gaps turned around.
  c.FillRing(m, m, r * 0.58f, r * 0.64f, Rgba{1, 1, 1, 0.9f});
  c.FillRing(m, m, 0, r * 0.56f, Shade(col, 1.15f));
  c.FillRing(m - r * 0.15f, m - r * 0.15f, 0, r * 0.2f, Rgba{1, 1, 1, 0.25f});
  return c;
}

// The pocket of a wheel angle (degrees, clockwise from the right, in the inner picture).
int PocketAt(float deg) {
  float rel = std::fmod(deg - 80 + 720.0f, 360.0f);
  int k = int(rel / 9.473f);
  return std::min(k, 37);
}
int PocketColour(int n) {
  static const int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  if (n == 0 || n == 37) return -1;
  for (int r : reds)
    if (r == n) return 1;
  return 0;
}

// The turning part of the wheel: the numbered pockets round a wooden cone with its turret.
// Pocket k (in the game's wheel order) lies between 80 + 9.473 k and 80 + 9.473 (k + 1) degrees,
// so that drawn turned by the wheel's angle plus 280 it sits under the ball that reads it.
Canvas WheelInner(TitleFont& font) {
  static const int order[38] = {0,  1,  13, 36, 24, 3,  15, 34, 22, 5,  17, 32, 20, 7,  11, 30, 26, 9,  28,
                                37, 2,  14, 35, 23, 4,  16, 33, 21, 6,  18, 31, 19, 8,  12, 29, 25, 10, 27};
  const int size = 220;
  const float m = size / 2.0f;
  Canvas c(size, size);
  auto colour = [&](int n, float k) {
    const int col = PocketColour(n);
    const Rgba base = col == 1 ? Rgba{0.75f, 0.08f, 0.08f, 1} : col == 0 ? Rgba{0.1f, 0.1f, 0.12f, 1}
                                                                        : Rgba{0.05f, 0.55f, 0.2f, 1};
    return Shade(base, k);
  };
  for (int k = 0; k < 38; ++k) {
    const float a0 = 80 + k * 9.473f;
    auto in = [&](float x, float y, float r0, float r1) {
      const float d = std::hypot(x - m, y - m);
      if (d < r0 || d > r1) return false;
      float a = std::atan2(y - m, x - m) * 180.0f / 3.14159265f;
      if (a < 0) a += 360;
      return PocketAt(a) == k;
    };
    const int n = order[k];
    c.Fill([&](float x, float y) { return in(x, y, 86, 108); }, colour(n, 1));
    c.Fill([&](float x, float y) { return in(x, y, 62, 86); }, colour(n, 0.6f));
    (void)a0;
  }
  // Frets between the pockets, and the rings.
  const Rgba metal{0.8f, 0.8f, 0.78f, 1};
  for (int k = 0; k < 38; ++k) {
    const float a = (80 + k * 9.473f) * 3.14159265f / 180.0f;
    c.Stroke({m + std::cos(a) * 62, m + std::sin(a) * 62}, {m + std::cos(a) * 108, m + std::sin(a) * 108}, 1.2f,
             metal);
  }
  c.FillRing(m, m, 107, 109.5f, kGoldRim);
  c.FillRing(m, m, 85.3f, 86.8f, metal);
  c.FillRing(m, m, 0, 62, Rgba{0.45f, 0.25f, 0.1f, 1});
  c.FillRing(m, m, 40, 62, Rgba{0.55f, 0.32f, 0.14f, 1});
  c.FillRing(m, m, 60, 62.5f, kGoldRim);
  for (int i = 0; i < 4; ++i) {
    const float a = i * 90 * 3.14159265f / 180.0f;
    c.Stroke({m, m}, {m + std::cos(a) * 34, m + std::sin(a) * 34}, 4, kGoldRim);
    c.FillRing(m + std::cos(a) * 34, m + std::sin(a) * 34, 0, 4, kGoldRim);
  }
  c.FillRing(m, m, 0, 9, Shade(kGoldRim, 1.2f));
  for (int k = 0; k < 38; ++k) {
    const float deg = 80 + (k + 0.5f) * 9.473f, a = deg * 3.14159265f / 180.0f;
    // The number reads from the rim inward: its top faces out.
    CentredText(c, font, std::to_string(order[k] == 37 ? 0 : order[k]) + (order[k] == 37 ? "0" : ""), 10,
                m + std::cos(a) * 97, m + std::sin(a) * 97, kWhite, deg + 90);
  }
  return c;
}

// The still part of the wheel: the wooden bowl and the polished track the ball runs on.
Canvas WheelOuter() {
  const int size = 300;
  const float m = size / 2.0f;
  Canvas c(size, size);
  c.FillRing(m, m, 0, 150, Rgba{0.25f, 0.12f, 0.05f, 1});
  c.Fill(
      [&](float x, float y) {
        const float d = std::hypot(x - m, y - m);
        return d >= 141 && d <= 149;
      },
      Rgba{0.5f, 0.28f, 0.1f, 1});
  for (int i = 0; i < 24; ++i) {
    const float t = i / 23.0f;
    c.FillRing(m, m, 112 + t * 28, 113.2f + t * 28, Lerp(Rgba{0.22f, 0.12f, 0.06f, 1}, Rgba{0.48f, 0.3f, 0.15f, 1}, t));
  }
  c.FillRing(m, m, 139.5f, 141.5f, kGoldRim);
  c.FillRing(m, m, 108, 112, Rgba{0.7f, 0.7f, 0.68f, 1});
  // The deflectors on the track.
  for (int i = 0; i < 8; ++i) {
    const float a = (i * 45 + 22.5f) * 3.14159265f / 180.0f;
    const float x = m + std::cos(a) * 122, y = m + std::sin(a) * 122;
    c.FillRing(x, y, 0, 3.2f, Shade(kGoldRim, 1.1f));
  }
  return c;
}

Canvas Ball() {
  Canvas c(12, 12);
  c.FillRing(6, 6, 0, 5.5f, Rgba{0.6f, 0.6f, 0.62f, 1});
  c.FillRing(6, 6, 0, 4.8f, Rgba{0.93f, 0.93f, 0.95f, 1});
  c.FillRing(4.6f, 4.4f, 0, 2, kWhite);
  return c;
}

// The eight fruits of the reels, each drawn about (cx, cy) in about 60 pixels.
void Fruit(Canvas& c, int i, float cx, float cy) {
  const Rgba leaf{0.2f, 0.6f, 0.15f, 1}, stalk{0.4f, 0.25f, 0.1f, 1}, dark{0.05f, 0.05f, 0.05f, 0.85f};
  auto disc = [&](float x, float y, float r, Rgba col) {
    c.FillRing(x, y, 0, r + 1.2f, dark);
    c.FillRing(x, y, 0, r, col);
    c.FillRing(x - r * 0.35f, y - r * 0.35f, 0, r * 0.28f, Rgba{1, 1, 1, 0.35f});
  };
  switch (i) {
    case 0:  // orange
      disc(cx, cy + 2, 24, Rgba{0.98f, 0.55f, 0.08f, 1});
      c.FillPoly({{cx, cy - 22}, {cx + 14, cy - 30}, {cx + 6, cy - 20}}, leaf);
      break;
    case 1:  // plum
      c.Fill([&](float x, float y) { return std::hypot((x - cx) / 20, (y - cy - 3) / 25) <= 1.05f; }, dark);
      c.Fill([&](float x, float y) { return std::hypot((x - cx) / 20, (y - cy - 3) / 25) <= 1; },
             Rgba{0.45f, 0.12f, 0.5f, 1});
      c.Stroke({cx, cy - 22}, {cx + 4, cy - 30}, 3, stalk);
      c.FillRing(cx - 7, cy - 6, 0, 5, Rgba{1, 1, 1, 0.3f});
      break;
    case 2:  // banana
      c.Fill(
          [&](float x, float y) {
            const float d = std::hypot(x - cx, y - (cy - 34));
            return d >= 30 && d <= 46 && y > cy - 14 + std::abs(x - cx) * 0.1f;
          },
          Rgba{0.98f, 0.85f, 0.15f, 1});
      c.Fill(
          [&](float x, float y) {
            const float d = std::hypot(x - cx, y - (cy - 34));
            return d >= 40 && d <= 46 && y > cy - 14;
          },
          Rgba{0.85f, 0.65f, 0.05f, 1});
      c.FillRing(cx - 36, cy - 10, 0, 3.5f, stalk);
      c.FillRing(cx + 36, cy - 10, 0, 3.5f, stalk);
      break;
    case 3:  // apple
      c.FillRing(cx - 9, cy + 3, 0, 19, dark);
      c.FillRing(cx + 9, cy + 3, 0, 19, dark);
      c.FillRing(cx - 9, cy + 3, 0, 18, Rgba{0.85f, 0.1f, 0.12f, 1});
      c.FillRing(cx + 9, cy + 3, 0, 18, Rgba{0.85f, 0.1f, 0.12f, 1});
      c.FillRing(cx - 12, cy - 4, 0, 5, Rgba{1, 1, 1, 0.35f});
      c.Stroke({cx, cy - 12}, {cx + 2, cy - 26}, 3, stalk);
      c.FillPoly({{cx + 2, cy - 20}, {cx + 16, cy - 28}, {cx + 10, cy - 16}}, leaf);
      break;
    case 4:  // grapes
      for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4 - row; ++k) disc(cx - (3 - row) * 6.5f + k * 13, cy - 14 + row * 11, 7.5f,
                                               Rgba{0.35f, 0.7f, 0.2f, 1});
      c.Stroke({cx, cy - 22}, {cx + 2, cy - 30}, 3, stalk);
      break;
    case 5:  // cherries
      c.Stroke({cx - 11, cy + 8}, {cx + 4, cy - 26}, 2.5f, leaf);
      c.Stroke({cx + 12, cy + 12}, {cx + 4, cy - 26}, 2.5f, leaf);
      disc(cx - 12, cy + 12, 12, Rgba{0.8f, 0.05f, 0.1f, 1});
      disc(cx + 12, cy + 16, 12, Rgba{0.8f, 0.05f, 0.1f, 1});
      c.FillPoly({{cx + 4, cy - 26}, {cx + 20, cy - 30}, {cx + 12, cy - 20}}, leaf);
      break;
    case 6:  // pineapple
      for (int k = -2; k <= 2; ++k)
        c.FillPoly({{cx + k * 5.0f - 3, cy - 12}, {cx + k * 8.0f, cy - 30 + std::abs(k) * 4.0f},
                    {cx + k * 5.0f + 3, cy - 12}},
                   leaf);
      c.Fill([&](float x, float y) { return std::hypot((x - cx) / 17, (y - cy - 8) / 22) <= 1.06f; }, dark);
      c.Fill([&](float x, float y) { return std::hypot((x - cx) / 17, (y - cy - 8) / 22) <= 1; },
             Rgba{0.98f, 0.78f, 0.22f, 1});
      c.Fill(
          [&](float x, float y) {
            if (std::hypot((x - cx) / 17, (y - cy - 8) / 22) > 0.95f) return false;
            const float u = std::fmod(x - y + 2000, 9.0f), v = std::fmod(x + y, 9.0f);
            return u < 0.7f || v < 0.7f;
          },
          Rgba{0.6f, 0.4f, 0.1f, 1});
      break;
    default:  // strawberry
      c.Fill(
          [&](float x, float y) {
            const float t = (y - (cy - 16)) / 40;
            return t >= 0 && t <= 1 && std::abs(x - cx) <= 21 * std::sqrt(1 - t * t) * (1 - 0.35f * t) + 1;
          },
          dark);
      c.Fill(
          [&](float x, float y) {
            const float t = (y - (cy - 16)) / 40;
            return t >= 0 && t <= 1 && std::abs(x - cx) <= 21 * std::sqrt(1 - t * t) * (1 - 0.35f * t);
          },
          Rgba{0.9f, 0.12f, 0.15f, 1});
      for (int k = 0; k < 9; ++k) c.FillRing(cx - 10 + (k % 3) * 10 + (k / 3 % 2) * 4, cy - 8 + (k / 3) * 10, 0, 1.3f,
                                            Rgba{1, 0.9f, 0.4f, 1});
      c.FillPoly({{cx - 16, cy - 16}, {cx, cy - 24}, {cx + 16, cy - 16}, {cx, cy - 12}}, leaf);
      break;
  }
}

// One reel: eight cells of 100 pixels, fruit i centred at (302 - 100 i) mod 800, so that a reel
// resting at i cells shows fruit i on the pay line (the reel's picture is drawn 20 pixels below
// its position and the pay line runs at 322).
Canvas ReelStrip() {
  const int w = 86, cell = 100, h = 8 * cell;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Blend(x, y, Rgba{0.97f, 0.95f, 0.88f, 1}, 1);
  for (int i = 0; i < 8; ++i) {
    const float cy = float(((302 - cell * i) % h + h) % h);
    for (float off : {-float(h), 0.0f, float(h)}) {
      c.Fill([&](float, float y) { return std::abs(y - (cy + off - cell / 2)) < 0.8f; }, Rgba{0.7f, 0.68f, 0.6f, 1});
      Fruit(c, i, 43, cy + off);
    }
  }
  return c;
}

// The glass over the reels: a chrome frame round three windows, a shine on the glass, the
// reels' curve shaded at top and foot, and the red pay line. Its outer 14 pixels at either side
// stay clear, where the stake chips stand beside it.
Canvas SlotGlass() {
  Canvas c(400, 300);
  const Rgba chrome{0.72f, 0.72f, 0.75f, 1}, edge{0.3f, 0.3f, 0.34f, 1};
  auto window = [](float x, float y) {
    for (float wx : {51.0f, 157.0f, 263.0f})
      if (x >= wx && x < wx + 86 && y >= 43 && y < 257) return true;
    return false;
  };
  FillSd(c, RoundBox(14.5f, 0.5f, 385.5f, 299.5f, 16), 0, edge);
  FillSd(c, RoundBox(17, 3, 383, 297, 14), 0, chrome);
  c.Fill([&](float x, float y) { return y < 150 && x > 18 && x < 382 && !window(x, y); }, Rgba{1, 1, 1, 0.18f});
  for (float wx : {51.0f, 157.0f, 263.0f}) {
    for (int y = 0; y < 214; ++y) {
      const float d = std::abs(y - 107) / 107.0f, a = std::pow(d, 3.0f) * 0.6f;
      for (int x = 0; x < 86; ++x) c.px[size_t(43 + y) * 400 + size_t(wx) + x] = Rgba{0, 0, 0, a};
    }
    c.Fill([&](float x, float y) { return x >= wx + 8 && x < wx + 20 && y >= 48 && y < 252; }, Rgba{1, 1, 1, 0.12f});
    c.Stroke({wx - 2, 42}, {wx + 88, 42}, 2, edge);
    c.Stroke({wx - 2, 258}, {wx + 88, 258}, 2, edge);
    c.Stroke({wx - 1, 42}, {wx - 1, 258}, 2, edge);
    c.Stroke({wx + 87, 42}, {wx + 87, 258}, 2, edge);
  }
  c.Stroke({40, 150}, {360, 150}, 2.5f, Rgba{0.9f, 0.1f, 0.1f, 0.85f});
  c.FillPoly({{26, 142}, {40, 150}, {26, 158}}, Rgba{0.9f, 0.1f, 0.1f, 1});
  c.FillPoly({{374, 142}, {360, 150}, {374, 158}}, Rgba{0.9f, 0.1f, 0.1f, 1});
  return c;
}

// The slot machine's pull button: a red domed key with a white arrow.
Canvas SlotButton() {
  Canvas c(100, 60);
  FillSd(c, RoundBox(1, 3, 99, 59, 14), 0, Rgba{0.3f, 0.02f, 0.02f, 1});
  for (int y = 0; y < 52; ++y) {
    const Rgba col = Lerp(Rgba{0.95f, 0.25f, 0.2f, 1}, Rgba{0.6f, 0.04f, 0.04f, 1}, y / 51.0f);
    c.Fill([&](float x, float yy) { return RoundBox(4, 2, 96, 54, 12)(x, yy) <= 0 && int(yy) == y + 2; }, col, 0,
           float(y + 2), 100, float(y + 3));
  }
  c.FillPoly({{40, 16}, {64, 29}, {40, 42}}, kWhite);
  return c;
}

// A felt table with a soft light in the middle and a darker edge.
bool FeltTable(const std::string& path, Rgba felt, const std::function<void(Canvas&)>& over) {
  Canvas c(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const float d = std::hypot((x - 400) / 520.0f, (y - 320) / 420.0f);
      const float grain = 0.015f * std::sin(x * 1.7f + y * 0.3f) * std::sin(y * 1.3f);
      const float k = 1.15f - 0.55f * std::min(d, 1.0f) + grain;
      c.Blend(x, y, Rgba{felt.r * k, felt.g * k, felt.b * k, 1}, 1);
    }
  if (over) over(c);
  return c.Save(path);
}

// A picture of a game for the lobby's buttons: a framed panel and what is drawn on it.
Canvas GameTile(Rgba top, Rgba bottom, const std::function<void(Canvas&)>& over) {
  const int w = 170, h = 290;
  Canvas c(w, h);
  FillSd(c, RoundBox(0.5f, 0.5f, w - 0.5f, h - 0.5f, 12), 0, kGoldRim);
  for (int y = 0; y < h; ++y) {
    const Rgba col = Lerp(top, bottom, y / float(h - 1));
    c.Fill([&](float x, float yy) { return RoundBox(4, 4, w - 4, h - 4, 9)(x, yy) <= 0; }, col, 0, float(y),
           float(w), float(y + 1));
  }
  over(c);
  return c;
}

bool CasinoArt(const std::string& dir, const std::string& fontpath) {
  TitleFont font(fontpath);
  if (!font.Ok()) {
    std::fprintf(stderr, "kv_ui: cannot open the title font %s\n", fontpath.c_str());
    return false;
  }
  const std::string cas = dir + "/Images/Casino/";
  for (const char* sub : {"", "Roulette", "BlackJack", "Slots"}) CreateDir(FromUtf8(cas + sub), true);
  bool ok = true;

  const std::pair<int, uint32_t> chips[7] = {{50, 0xE8E8E8}, {100, 0xD03030}, {250, 0x2E7D32}, {500, 0x283593},
                                             {1000, 0x222222}, {2500, 0x7B1FA2}, {5000, 0xF9A825}};
  for (const auto& [amount, colour] : chips) {
    Rgba col = Hex(colour);
    if (amount == 50) col = Rgba{0.35f, 0.6f, 0.85f, 1};
    ok = ok && Chip(col, 40).Save(cas + "Chip_" + std::to_string(amount) + ".png");
  }

  static const char* suits[4] = {"heart", "diamond", "club", "spade"};
  std::vector<Canvas> faces;
  for (int s = 0; s < 4; ++s)
    for (int n = 1; n <= 13; ++n) {
      faces.push_back(CardFace(font, n, s));
      ok = ok && faces.back().Save(cas + "BlackJack/" + std::to_string(n) + "_" + suits[s] + ".png");
    }
  const Canvas back = CardBack();
  ok = ok && back.Save(cas + "BlackJack/back.png");
  ok = ok && FeltTable(cas + "BlackJack/bg.png", kFelt, [&](Canvas& c) {
    // The table's rail along the top and the two places where the hands are dealt.
    c.Fill([](float x, float y) { return std::hypot(x - 400, y + 700) < 800 && std::hypot(x - 400, y + 700) > 786; },
           kGoldRim, 0, 60, 800, 120);
    for (float y : {200.0f, 400.0f})
      c.Fill(
          [&](float x, float yy) {
            const float d = RoundBox(255, y - 56, 470, y + 56, 10)(x, yy);
            return d <= 0 && d > -1.6f;
          },
          Rgba{1, 1, 1, 0.25f}, 250, y - 60, 475, y + 60);
  });

  const Canvas inner = WheelInner(font), outer = WheelOuter(), ball = Ball();
  ok = ok && inner.Save(cas + "Roulette/Wheel_Inner.png") && outer.Save(cas + "Roulette/Wheel.png") &&
       ball.Save(cas + "Roulette/Ball.png");
  ok = ok && FeltTable(cas + "Roulette/bg.png", Rgba{0.04f, 0.32f, 0.16f, 1}, [&](Canvas& c) {
    c.FillRing(180, 300, 150, 162, Rgba{0, 0, 0, 0.35f});
  });

  const Canvas strip = ReelStrip();
  ok = ok && strip.Save(cas + "Slots/Strip.png") && SlotGlass().Save(cas + "Slots/Glass.png") &&
       SlotButton().Save(cas + "Slots/Button.png");
  ok = ok && FeltTable(cas + "Slots/bg.png", Rgba{0.3f, 0.06f, 0.12f, 1}, [&](Canvas& c) {
    // The cabinet round the glass, with its lamps on top and the lever at its side.
    // It starts right of the stake chips (which end at x 210); the pull button sits at its foot.
    FillSd(c, RoundBox(212, 110, 644, 540, 20), 0, Rgba{0.12f, 0.02f, 0.04f, 1});
    FillSd(c, RoundBox(216, 114, 640, 536, 18), 0, Rgba{0.62f, 0.08f, 0.1f, 1});
    FillSd(c, RoundBox(228, 124, 628, 164, 10), 0, Rgba{0.2f, 0.04f, 0.05f, 1});
    for (int i = 0; i < 12; ++i) c.FillRing(246 + i * 33.5f, 144, 0, 7, i % 2 ? Rgba{1, 0.85f, 0.3f, 1} : kWhite);
    FillSd(c, RoundBox(228, 480, 522, 530, 8), 0, Rgba{0.35f, 0.05f, 0.07f, 1});
    c.Stroke({664, 330}, {664, 200}, 8, Rgba{0.75f, 0.75f, 0.78f, 1});
    FillSd(c, RoundBox(644, 320, 678, 360, 6), 0, Rgba{0.5f, 0.5f, 0.55f, 1});
    c.FillRing(664, 196, 0, 15, Rgba{0.1f, 0, 0, 1});
    c.FillRing(664, 196, 0, 13.5f, Rgba{0.9f, 0.1f, 0.1f, 1});
    c.FillRing(659, 191, 0, 4, Rgba{1, 1, 1, 0.5f});
  });

  // The lobby's three games.
  ok = ok && GameTile(Rgba{0.08f, 0.45f, 0.22f, 1}, Rgba{0.02f, 0.2f, 0.1f, 1}, [&](Canvas& c) {
               Stamp(c, faces[12 + 13 * 3], 62, 120, -14, 1.1f);  // king of spades
               Stamp(c, faces[0], 108, 126, 12, 1.1f);             // ace of hearts
               for (int i = 0; i < 5; ++i) Stamp(c, Chip(Hex(0xD03030), 40), 52, 238 - i * 6.0f, 0, 1.2f);
               for (int i = 0; i < 3; ++i) Stamp(c, Chip(Hex(0x222222), 40), 118, 238 - i * 6.0f, 0, 1.2f);
             }).Save(cas + "btn_BlackJack.png");
  ok = ok && GameTile(Rgba{0.06f, 0.38f, 0.2f, 1}, Rgba{0.02f, 0.18f, 0.09f, 1}, [&](Canvas& c) {
               Stamp(c, outer, 85, 140, 0, 0.52f);
               Stamp(c, inner, 85, 140, 30, 0.52f);
               Stamp(c, ball, 85 + 44, 140 - 40, 0, 1);
               for (int i = 0; i < 4; ++i) Stamp(c, Chip(Hex(0x7B1FA2), 40), 60, 250 - i * 6.0f, 0, 1.1f);
               for (int i = 0; i < 2; ++i) Stamp(c, Chip(Hex(0x2E7D32), 40), 112, 250 - i * 6.0f, 0, 1.1f);
             }).Save(cas + "btn_Roulette.png");
  ok = ok && GameTile(Rgba{0.45f, 0.06f, 0.1f, 1}, Rgba{0.2f, 0.02f, 0.05f, 1}, [&](Canvas& c) {
               FillSd(c, RoundBox(18, 40, 138, 260, 12), 0, Rgba{0.12f, 0.02f, 0.04f, 1});
               FillSd(c, RoundBox(21, 43, 135, 257, 10), 0, Rgba{0.75f, 0.1f, 0.12f, 1});
               for (int i = 0; i < 5; ++i) c.FillRing(34 + i * 22.0f, 60, 0, 5, i % 2 ? Rgba{1, 0.85f, 0.3f, 1} : kWhite);
               FillSd(c, RoundBox(28, 84, 128, 170, 5), 0, Rgba{0.72f, 0.72f, 0.75f, 1});
               const int fruits[3] = {5, 5, 7};
               for (int i = 0; i < 3; ++i) {
                 Canvas cell(86, 100);
                 for (int y = 0; y < 100; ++y)
                   for (int x = 0; x < 86; ++x) cell.Blend(x, y, Rgba{0.97f, 0.95f, 0.88f, 1}, 1);
                 Fruit(cell, fruits[i], 43, 50);
                 Stamp(c, cell, 45 + i * 33.0f, 127, 0, 0.36f);
               }
               c.Stroke({30, 127}, {126, 127}, 1.5f, Rgba{0.9f, 0.1f, 0.1f, 0.9f});
               FillSd(c, RoundBox(78, 196, 124, 222, 7), 0, Rgba{0.95f, 0.25f, 0.2f, 1});
               c.Stroke({150, 170}, {150, 96}, 5, Rgba{0.75f, 0.75f, 0.78f, 1});
               c.FillRing(150, 92, 0, 9, Rgba{0.9f, 0.1f, 0.1f, 1});
               FillSd(c, RoundBox(138, 164, 158, 190, 4), 0, Rgba{0.5f, 0.5f, 0.55f, 1});
             }).Save(cas + "btn_Slots.png");
  return ok;
}

// ---- The relationships screen, the dilemma, the pairs game, the interview and the shop ----------

const Rgba kPink{0.95f, 0.45f, 0.65f, 1}, kSilver{0.82f, 0.84f, 0.88f, 1}, kBrown{0.5f, 0.32f, 0.16f, 1},
    kSkin{0.96f, 0.8f, 0.65f, 1}, kOrange{1, 0.5f, 0.1f, 1}, kNavy{0.12f, 0.18f, 0.38f, 1},
    kSea{0.2f, 0.55f, 0.85f, 1}, kSand{0.93f, 0.83f, 0.55f, 1}, kLeaf{0.15f, 0.6f, 0.25f, 1};

// The small things of the pairs cards, the dilemma's scenes and the relationship icons, each in
// the 32-unit box of a pen.
void DrawManager(Pen& p) {
  p.Shape([](float x, float y) { return std::max(std::hypot(x - 16, y - 31) - 13.5f, 17 - y); }, kDark);
  p.Poly_({{12.5f, 18}, {19.5f, 18}, {16, 26}}, kWhite, 0);
  p.Poly_({{15, 19}, {17, 19}, {17.6f, 25}, {16, 27}, {14.4f, 25}}, kRed, 0);
  p.Ring(16, 10, 0, 6.5f, kSkin, 1.4f);
}
void DrawBoard(Pen& p) {
  p.Shape(RoundBox(4, 6, 28, 26, 1.5f), kGreen);
  p.Line({16, 7}, {16, 25}, 1, kWhite);
  p.Ring(16, 16, 3, 4, kWhite);
  p.Line({7.5f, 10}, {10.5f, 13}, 1.5f, kRed);
  p.Line({10.5f, 10}, {7.5f, 13}, 1.5f, kRed);
  p.Ring(23, 20, 1.4f, 2.6f, kBlue);
  p.Line({10, 18}, {20, 12}, 1.2f, kWhite);
}
void DrawStopwatch(Pen& p) {
  p.Shape(RoundBox(14, 2, 18, 6, 1), kGrey, 1.0f);
  p.Ring(16, 18, 0, 11, kSilver, 1.4f);
  p.Ring(16, 18, 0, 9, kWhite);
  p.Line({16, 18}, {16, 11}, 1.6f, kDark);
  p.Line({16, 18}, {21, 20}, 1.6f, kRed);
}
void DrawWhistle(Pen& p) {
  p.Ring(12, 18, 0, 8, kSilver, 1.4f);
  p.Poly_({{12, 10}, {29, 12}, {29, 18}, {16, 18}}, kSilver);
  p.Ring(12, 18, 0, 3, kDark);
  p.Line({4, 10}, {9, 12}, 1.2f, kRed);
}
void DrawBoot(Pen& p) {
  p.Poly_({{6, 6}, {14, 6}, {15, 15}, {27, 19}, {28, 24}, {5, 24}}, kDark);
  p.Line({8, 11}, {13, 11}, 1.2f, kWhite);
  p.Line({15, 16}, {25, 20}, 1.4f, kGold);
  for (float x : {8.0f, 13.0f, 19.0f, 24.0f}) p.Line({x, 24.5f}, {x, 27}, 1.8f, kGrey);
}
void DrawGoal(Pen& p) {
  for (float x = 6; x <= 26; x += 4) p.Line({x, 9}, {x, 26}, 0.7f, kSilver);
  for (float y = 11; y <= 26; y += 4) p.Line({4, y}, {28, y}, 0.7f, kSilver);
  p.Line({3, 26}, {3, 7}, 2.2f, kWhite, 0.8f);
  p.Line({3, 7}, {29, 7}, 2.2f, kWhite, 0.8f);
  p.Line({29, 7}, {29, 26}, 2.2f, kWhite, 0.8f);
}
void DrawScarf(Pen& p, Rgba a, Rgba b) {
  for (int i = 0; i < 6; ++i) {
    const float x = 3 + i * 4.4f;
    p.Poly_({{x, 9 + i * 2.2f}, {x + 4.4f, 11.2f + i * 2.2f}, {x + 4.4f, 18.2f + i * 2.2f}, {x, 16 + i * 2.2f}},
            i % 2 ? b : a, i == 0 ? 1.0f : 0);
  }
  for (float x : {4.0f, 6.0f, 8.0f}) p.Line({x, 16.5f}, {x - 1, 21}, 0.8f, a);
}
void DrawFlag(Pen& p, Rgba col) {
  p.Line({7, 4}, {7, 29}, 1.8f, kBrown, 0.8f);
  p.Poly_({{8, 5}, {17, 7.5f}, {27, 5}, {27, 17}, {17, 19.5f}, {8, 17}}, col);
  p.Poly_(Star(17, 12, 4, 1.8f), kWhite, 0);
}
void DrawMegaphone(Pen& p) {
  p.Poly_({{5, 13}, {12, 13}, {27, 5}, {27, 27}, {12, 19}, {5, 19}}, kOrange);
  p.Shape(RoundBox(8, 19, 12, 26, 1), kDark, 1.0f);
  for (float d : {0.0f, 3.5f}) p.Line({29 + d * 0.3f, 10 - d}, {30 + d * 0.3f, 8 - d}, 1, kGold);
}
void DrawStarPicture(Pen& p) {
  p.Poly_(Star(16, 17, 14, 6), kGold, 1.2f);
  p.Poly_(Star(16, 17, 7.5f, 3.2f), kGoldLight, 0);
}
void DrawPizza(Pen& p) {
  p.Poly_({{4, 7}, {28, 7}, {16, 29}}, kGold);
  p.Line({4, 7}, {28, 7}, 3.2f, kBrown, 0.6f);
  for (Pt q : {Pt{11, 12}, Pt{19, 11}, Pt{16, 18}, Pt{21, 15}}) p.Ring(q.x, q.y, 0, 2, kRed);
}
void DrawController(Pen& p) {
  p.Shape(Union({RoundBox(5, 10, 27, 22, 5), Circle(9, 21, 5), Circle(23, 21, 5)}), kGrey);
  p.Line({8, 15}, {12, 15}, 1.6f, kDark);
  p.Line({10, 13}, {10, 17}, 1.6f, kDark);
  p.Ring(21, 14, 0, 1.4f, kRed);
  p.Ring(24, 17, 0, 1.4f, kBlue);
}
void DrawPin(Pen& p) {
  p.Shape(Union({Circle(16, 8, 4), RoundBox(14, 10, 18, 14, 1), Circle(16, 21, 7)}), kWhite);
  p.Line({13, 12}, {19, 12}, 1.3f, kRed);
  p.Ring(8, 25, 0, 5, kNavy, 1.2f);
}
void DrawClapper(Pen& p) {
  p.Shape(RoundBox(5, 13, 27, 28, 1.5f), kDark);
  p.Poly_({{5, 8}, {26, 4}, {27, 9}, {6, 13}}, kWhite);
  for (float x : {9.0f, 15.0f, 21.0f}) p.Poly_({{x, 7.4f}, {x + 3, 6.8f}, {x + 2, 11.5f}, {x - 1, 12}}, kDark, 0);
  p.Line({9, 19}, {23, 19}, 1, kGrey);
  p.Line({9, 23}, {19, 23}, 1, kGrey);
}
void DrawRose(Pen& p) {
  p.Line({16, 14}, {16, 30}, 1.8f, kLeaf, 0.6f);
  p.Poly_({{16, 22}, {22, 18}, {20, 23}}, kLeaf, 0.6f);
  for (Pt q : {Pt{12.5f, 10}, Pt{19.5f, 10}, Pt{16, 6}, Pt{16, 13}}) p.Ring(q.x, q.y, 0, 4.5f, kRed, 1.0f);
  p.Ring(16, 10, 0, 3, Rgba{0.7f, 0.08f, 0.12f, 1});
}
void DrawRing(Pen& p) {
  p.Ring(16, 20, 6, 9, kGold, 1.2f);
  p.Poly_({{12, 9}, {20, 9}, {22, 12}, {16, 17}, {10, 12}}, Rgba{0.7f, 0.9f, 1, 1}, 1.0f);
}
void DrawGlass(Pen& p, Rgba drink) {
  p.Poly_({{8, 4}, {24, 4}, {22, 18}, {10, 18}}, Rgba{0.9f, 0.95f, 1, 1});
  p.Poly_({{9, 9}, {23, 9}, {22, 18}, {10, 18}}, drink, 0);
  p.Line({16, 18}, {16, 26}, 2, Rgba{0.9f, 0.95f, 1, 1}, 0.8f);
  p.Line({10, 27}, {22, 27}, 2.2f, Rgba{0.9f, 0.95f, 1, 1}, 0.8f);
}
void DrawCoin(Pen& p) {
  p.Ring(16, 16, 0, 13, kGold, 1.4f);
  p.Ring(16, 16, 9.5f, 10.8f, Rgba{0.8f, 0.58f, 0.05f, 1});
  p.Ring(16, 13, 2.2f, 3.6f, Rgba{0.8f, 0.58f, 0.05f, 1}, 0);
  p.Ring(16, 19, 2.2f, 3.6f, Rgba{0.8f, 0.58f, 0.05f, 1}, 0);
  p.Line({16, 8}, {16, 24}, 1.4f, Rgba{0.8f, 0.58f, 0.05f, 1});
}
void DrawCamera(Pen& p) {
  p.Shape(RoundBox(4, 10, 28, 26, 2.5f), kDark);
  p.Shape(RoundBox(10, 6, 17, 11, 1), kDark);
  p.Ring(16, 18, 0, 6, kGrey);
  p.Ring(16, 18, 0, 3.5f, kNavy);
  p.Ring(24, 13, 0, 1.3f, kGold);
}
void DrawContract(Pen& p) {
  p.Poly_({{6, 3}, {22, 3}, {27, 8}, {27, 29}, {6, 29}}, kPaper);
  for (float y : {9.0f, 12.5f, 16.0f, 19.5f}) p.Line({9.5f, y}, {23.5f, y}, 1.3f, kGrey);
  p.Line({10, 25}, {13, 22}, 1.3f, kBlue);
  p.Line({13, 22}, {15, 25.5f}, 1.3f, kBlue);
  p.Line({15, 25.5f}, {19, 22.5f}, 1.3f, kBlue);
}
void DrawScreen(Pen& p, float x0, float y0, float x1, float y1, Rgba glass) {
  p.Shape(RoundBox(x0, y0, x1, y1, 1.5f), kDark);
  p.Poly_({{x0 + 1.5f, y0 + 1.5f}, {x1 - 1.5f, y0 + 1.5f}, {x1 - 1.5f, y1 - 1.5f}, {x0 + 1.5f, y1 - 1.5f}}, glass, 0);
}
void DrawTelly(Pen& p) {
  DrawScreen(p, 3, 6, 29, 24, kSea);
  p.Poly_(Star(16, 15, 5, 2.2f), kGold, 0);
  p.Line({12, 28}, {20, 28}, 2, kDark);
  p.Line({16, 24}, {16, 28}, 2, kDark);
}
void DrawBag(Pen& p, Rgba col) {
  p.Ring(16, 11, 4, 5.6f, kDark, 0);
  p.Poly_({{6, 11}, {26, 11}, {28, 29}, {4, 29}}, col);
  p.Line({11, 16}, {21, 16}, 1.2f, kWhite);
}
void DrawPlate(Pen& p) {
  p.Ring(16, 17, 0, 11, kWhite, 1.2f);
  p.Ring(16, 17, 6.5f, 7.3f, kSilver);
  p.Line({3, 8}, {3, 28}, 1.6f, kSilver, 0.6f);
  for (float x : {2.0f, 3.0f, 4.0f}) p.Line({x, 4}, {x, 9}, 0.6f, kSilver);
  p.Line({29, 4}, {29, 28}, 1.8f, kSilver, 0.6f);
}
void DrawCone(Pen& p) {
  p.Poly_({{16, 4}, {24, 25}, {8, 25}}, kOrange);
  p.Poly_({{13.4f, 11}, {18.6f, 11}, {19.8f, 14.2f}, {12.2f, 14.2f}}, kWhite, 0);
  p.Shape(RoundBox(5, 25, 27, 28.5f, 1), kOrange, 1.2f);
}
void DrawGolfFlag(Pen& p) {
  p.Line({15, 4}, {15, 26}, 1.2f, kWhite, 0.6f);
  p.Poly_({{16, 4}, {26, 7.5f}, {16, 11}}, kRed);
  p.Shape([](float x, float y) { return std::hypot((x - 15) / 11, (y - 27) / 3) - 1; }, kLeaf, 0.8f);
  p.Ring(21, 24, 0, 1.6f, kWhite, 0.6f);
}
void DrawHorseshoe(Pen& p) {
  p.c.FillRing(16 * p.k, 16 * p.k, 6 * p.k, 12.5f * p.k, kOutline, 40, 140);
  p.c.FillRing(16 * p.k, 16 * p.k, 7.3f * p.k, 11.2f * p.k, kSilver, 40, 140);
  for (float a : {-150.0f, -90.0f, -30.0f, 180.0f, 0.0f}) {
    const float r = a * 3.14159265f / 180;
    p.Ring(16 + 9.2f * std::cos(r), 16 + 9.2f * std::sin(r), 0, 0.9f, kDark);
  }
}

// A card of the pairs game: the picture on a light face.
Design CardFace(const Design& picture) {
  return [picture](Pen& p) {
    p.Shape(RoundBox(1, 1, 31, 31, 3), kPaper, 0.6f);
    // The picture a little smaller, inside the face's edge.
    Pen inner(int(p.c.w * 0.78f));
    picture(inner);
    const int off = (p.c.w - inner.c.w) / 2;
    for (int y = 0; y < inner.c.h; ++y)
      for (int x = 0; x < inner.c.w; ++x) {
        const Rgba& c = inner.c.px[size_t(y) * inner.c.w + x];
        p.c.Blend(x + off, y + off, Rgba{c.r, c.g, c.b, 1}, c.a);
      }
  };
}

// A pen's picture laid onto a canvas at (ox, oy).
void Lay(Canvas& c, const Pen& p, int ox, int oy) {
  for (int y = 0; y < p.c.h; ++y)
    for (int x = 0; x < p.c.w; ++x) {
      const Rgba& s = p.c.px[size_t(y) * p.c.w + x];
      c.Blend(x + ox, y + oy, Rgba{s.r, s.g, s.b, 1}, s.a);
    }
}

// A building of the property catalogue: walls, a roof, windows in rows and a door.
void DrawBuilding(Pen& p, float x0, float x1, float top, Rgba wall, Rgba roof, float roofh, int floors) {
  p.Poly_({{x0, top}, {x1, top}, {x1, 28}, {x0, 28}}, wall);
  if (roofh > 0) p.Poly_({{x0 - 1.5f, top + 0.5f}, {(x0 + x1) / 2, top - roofh}, {x1 + 1.5f, top + 0.5f}}, roof);
  const float fh = (28 - top - 4) / float(floors);
  const int across = std::max(1, int((x1 - x0) / 6));
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < across; ++i) {
      const float wx = x0 + (x1 - x0) * (i + 0.5f) / across, wy = top + 2 + f * fh;
      p.Poly_({{wx - 1.3f, wy}, {wx + 1.3f, wy}, {wx + 1.3f, wy + std::min(3.0f, fh - 1)}, {wx - 1.3f, wy + std::min(3.0f, fh - 1)}},
              Rgba{0.6f, 0.85f, 1, 1}, 0);
    }
  const float dx = (x0 + x1) / 2;
  p.Poly_({{dx - 1.6f, 24}, {dx + 1.6f, 24}, {dx + 1.6f, 28}, {dx - 1.6f, 28}}, kBrown, 0);
}
void DrawCar(Pen& p, Rgba body, float length, float height, float low) {
  const float x0 = 16 - length / 2, x1 = 16 + length / 2, base = 23;
  p.Shape(RoundBox(x0, base - height, x1, base, 2), body);
  p.Poly_({{x0 + length * 0.25f, base - height}, {x0 + length * 0.35f, base - height - low},
           {x0 + length * 0.7f, base - height - low}, {x0 + length * 0.8f, base - height}},
          body);
  p.Poly_({{x0 + length * 0.38f, base - height - low + 1}, {x0 + length * 0.67f, base - height - low + 1},
           {x0 + length * 0.74f, base - height}, {x0 + length * 0.32f, base - height}},
          Rgba{0.6f, 0.85f, 1, 1}, 0);
  for (float x : {x0 + length * 0.22f, x0 + length * 0.78f}) {
    p.Ring(x, base, 0, 3.4f, kDark, 1.0f);
    p.Ring(x, base, 0, 1.4f, kSilver);
  }
}
void DrawBoat(Pen& p, Rgba hull, bool sail, bool cabin) {
  p.Shape([](float x, float y) { return std::max(std::hypot((x - 16) / 15, (y - 28) / 3.5f) - 1, -(y - 18.5f)); }, kSea,
          0);
  p.Poly_({{3, 19}, {29, 19}, {25, 25}, {7, 25}}, hull);
  if (sail) {
    p.Line({16, 3}, {16, 19}, 1.2f, kBrown);
    p.Poly_({{17, 4}, {27, 17}, {17, 17}}, kWhite);
    p.Poly_({{15, 6}, {15, 17}, {7, 17}}, kWhite);
  }
  if (cabin) {
    p.Poly_({{8, 13}, {22, 13}, {25, 19}, {8, 19}}, kWhite);
    p.Poly_({{11, 9}, {19, 9}, {21, 13}, {11, 13}}, kWhite);
    for (float x : {10.0f, 14.0f, 18.0f}) p.Ring(x, 16, 0, 1.1f, kNavy);
  }
}

bool LifeArt(const std::string& dir) {
  for (const char* sub : {"/Images/Relationships", "/Images/Casino", "/Images/Casino/Pairs", "/Images/Shop",
                          "/Images/Shop/Items", "/Images/Shop/Vehicles", "/Images/Shop/Property"})
    CreateDir(FromUtf8(dir + sub), true);
  auto save = [](int size, const Design& d, const std::string& path) {
    Pen pen(size);
    d(pen);
    return pen.c.Save(path);
  };
  // The relationships screen's row icons.
  const std::string icons = dir + "/Images/Icons/";
  bool ok = save(32, DrawManager, icons + "Boss.png") &&
            save(32, [](Pen& p) { DrawShirt(p); DrawBall(p, 24, 24, 6.5f); }, icons + "Team.png") &&
            save(32, [](Pen& p) { DrawScarf(p, kRed, kWhite); }, icons + "Fans.png") &&
            save(32, [](Pen& p) {
              DrawHeart(p, 13, 15, 10, kPink);
              DrawHeart(p, 23, 22, 6, kRed);
            }, icons + "Girlfriend.png") &&
            save(32, DrawCoin, icons + "Sponsors.png") && save(32, DrawHorseshoe, icons + "Stable.png");

  // The pairs cards: five backs, and four pictures per relationship.
  const std::string pairs = dir + "/Images/Casino/Pairs/";
  const Rgba backs[5] = {kRed, kBlue, kGreen, Rgba{0.55f, 0.3f, 0.75f, 1}, kOrange};
  for (int n = 0; n < 5 && ok; ++n) {
    const Rgba col = backs[n];
    ok = save(94, [col, n](Pen& p) {
      p.Shape(RoundBox(1, 1, 31, 31, 3), col, 0.6f);
      p.Shape(RoundBox(3.5f, 3.5f, 28.5f, 28.5f, 2), Rgba{1, 1, 1, 0.18f}, 0);
      for (float y = 6; y <= 26; y += 5)
        for (float x = 6; x <= 26; x += 5) {
          if (n % 2) p.Poly_(Star(x, y, 1.8f, 0.8f), Rgba{1, 1, 1, 0.5f}, 0);
          else p.Poly_({{x, y - 1.8f}, {x + 1.8f, y}, {x, y + 1.8f}, {x - 1.8f, y}}, Rgba{1, 1, 1, 0.5f}, 0);
        }
      p.Ring(16, 16, 0, 5, kWhite, 0.8f);
      p.Ring(16, 16, 0, 3.2f, col);
    }, pairs + "BG_" + std::to_string(n + 1) + ".png");
  }
  const Design trophy = [](Pen& p) { DrawTrophy(p, kGold, kGoldLight); };
  const std::vector<std::pair<std::string, std::vector<Design>>> faces = {
      {"Boss", {DrawBoard, DrawStopwatch, DrawWhistle, trophy}},
      {"Team", {[](Pen& p) { DrawBall(p, 16, 16, 13); }, DrawBoot, DrawShirt, DrawGoal}},
      {"Fans", {[](Pen& p) { DrawScarf(p, kBlue, kWhite); }, [](Pen& p) { DrawFlag(p, kRed); }, DrawMegaphone,
                DrawStarPicture}},
      {"Friends", {DrawPizza, DrawController, DrawPin, DrawClapper}},
      {"Girl", {[](Pen& p) { DrawHeart(p, 16, 16, 12, kRed); }, DrawRose, DrawRing,
                [](Pen& p) { DrawGlass(p, Rgba{0.6f, 0.05f, 0.2f, 1}); }}},
      {"Sponsors", {DrawCoin, DrawCamera, DrawContract, DrawTelly}}};
  for (const auto& [word, pictures] : faces)
    for (size_t i = 0; i < pictures.size() && ok; ++i)
      ok = save(94, CardFace(pictures[i]), pairs + word + "_" + std::to_string(i + 1) + ".png");

  // The dilemma's scenes: a picture over its place's colours, stretched by the screen to 400 x 440.
  struct Scene {
    const char* file;
    Rgba top, bottom;
    Design draw;
  };
  const Rgba grass{0.2f, 0.55f, 0.25f, 1}, sky{0.45f, 0.7f, 0.95f, 1}, night{0.1f, 0.1f, 0.25f, 1},
      warm{0.45f, 0.25f, 0.15f, 1};
  const std::vector<Scene> scenes = {
      {"boss", Rgba{0.3f, 0.32f, 0.4f, 1}, Rgba{0.15f, 0.15f, 0.2f, 1}, DrawManager},
      {"training_ground", sky, grass, DrawCone},
      {"fans", Rgba{0.6f, 0.1f, 0.1f, 1}, Rgba{0.2f, 0.05f, 0.05f, 1}, [](Pen& p) { DrawScarf(p, kRed, kWhite); }},
      {"bowling", Rgba{0.3f, 0.2f, 0.5f, 1}, Rgba{0.7f, 0.5f, 0.3f, 1}, DrawPin},
      {"golf_course", sky, grass, DrawGolfFlag},
      {"cinema", night, Rgba{0.4f, 0.05f, 0.1f, 1}, DrawClapper},
      {"pub", warm, Rgba{0.2f, 0.1f, 0.05f, 1}, [](Pen& p) { DrawGlass(p, Rgba{0.85f, 0.55f, 0.1f, 1}); }},
      {"restaurant", Rgba{0.55f, 0.15f, 0.2f, 1}, Rgba{0.25f, 0.05f, 0.1f, 1}, DrawPlate},
      {"shopping", Rgba{0.95f, 0.75f, 0.85f, 1}, Rgba{0.6f, 0.3f, 0.5f, 1}, [](Pen& p) { DrawBag(p, kPink); }},
      {"sponsors", Rgba{0.1f, 0.25f, 0.2f, 1}, Rgba{0.05f, 0.1f, 0.08f, 1}, DrawCoin}};
  for (const Scene& s : scenes) {
    if (!ok) break;
    Canvas c(200, 220);
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 200; ++x) {
        const float t = y / 219.0f, band = 0.04f * std::sin((x - y) * 0.05f);
        c.Blend(x, y, Rgba{s.top.r + (s.bottom.r - s.top.r) * t + band, s.top.g + (s.bottom.g - s.top.g) * t + band,
                           s.top.b + (s.bottom.b - s.top.b) * t + band, 1}, 1);
      }
    Pen pen(150);
    s.draw(pen);
    Lay(c, pen, 25, 40);
    ok = c.Save(dir + "/Images/Relationships/" + s.file + ".png");
  }

  // The shop's catalogues, ten pictures each.
  const std::vector<Design> items = {
      [](Pen& p) { p.Shape(RoundBox(10, 3, 22, 29, 2.5f), kDark); DrawScreen(p, 11.5f, 6, 20.5f, 24, kSea); p.Ring(16, 26.5f, 0, 1, kGrey); },
      DrawController,
      [](Pen& p) { p.Shape(RoundBox(9, 3, 23, 29, 2.5f), kSilver); DrawScreen(p, 11, 5, 21, 14, kSea); p.Ring(16, 21.5f, 2, 5, kGrey); },
      [](Pen& p) { p.Shape(RoundBox(4, 5, 28, 27, 2.5f), kDark); DrawScreen(p, 6, 7, 26, 25, kSea); },
      DrawTelly,
      [](Pen& p) {
        const Poly suit = {{11, 3}, {13.5f, 5.5f}, {18.5f, 5.5f}, {21, 3}, {30, 8}, {27, 28}, {5, 28}, {2, 8}};
        p.Poly_(suit, kNavy);
        p.Poly_({{13.5f, 5.5f}, {18.5f, 5.5f}, {16, 15}}, kWhite, 0);
        p.Poly_({{15.3f, 7}, {16.7f, 7}, {17, 14}, {16, 15.5f}, {15, 14}}, kRed, 0);
      },
      [](Pen& p) { for (int i = 0; i < 7; ++i) p.Ring(6 + i * 3.4f, 16 + 6 * std::sin(i * 0.9f), 1.2f, 2.6f, kSilver, 0.6f); },
      DrawRing,
      [](Pen& p) {
        for (float x : {10.0f, 22.0f}) {
          p.Ring(x, 8, 1.2f, 2.4f, kGold, 0.6f);
          p.Poly_({{x, 11}, {x + 4, 17}, {x, 25}, {x - 4, 17}}, Rgba{0.7f, 0.9f, 1, 1}, 1.0f);
        }
      },
      [](Pen& p) {
        p.Shape(RoundBox(12, 2, 20, 30, 2), kBrown);
        p.Ring(16, 16, 0, 8.5f, kGold, 1.2f);
        p.Ring(16, 16, 0, 6.5f, kWhite);
        p.Line({16, 16}, {16, 11}, 1.2f, kDark);
        p.Line({16, 16}, {19.5f, 17.5f}, 1.2f, kDark);
      }};
  const std::vector<Design> vehicles = {
      [](Pen& p) {
        for (float x : {8.0f, 24.0f}) p.Ring(x, 21, 4.5f, 5.8f, kDark);
        p.Line({8, 21}, {14, 13}, 1.6f, kRed);
        p.Line({14, 13}, {22, 13}, 1.6f, kRed);
        p.Line({22, 13}, {24, 21}, 1.6f, kRed);
        p.Line({14, 13}, {16, 21}, 1.6f, kRed);
        p.Line({16, 21}, {8, 21}, 1.6f, kRed);
        p.Line({21, 9}, {24, 9}, 1.6f, kDark);
      },
      [](Pen& p) {
        for (float x : {9.0f, 24.0f}) p.Ring(x, 23, 0, 3.5f, kDark, 1.0f);
        p.Poly_({{6, 20}, {26, 20}, {24, 16}, {14, 16}}, kSea);
        p.Line({22, 16}, {20, 6}, 1.6f, kGrey);
        p.Line({18, 6}, {23, 6}, 1.6f, kDark);
      },
      [](Pen& p) { DrawCar(p, kGreen, 20, 6, 5); },
      [](Pen& p) {
        for (float x : {7.0f, 25.0f}) p.Ring(x, 22, 0, 4.5f, kDark, 1.0f);
        p.Poly_({{7, 22}, {12, 14}, {21, 14}, {25, 22}, {17, 22}}, kRed);
        p.Line({21, 14}, {23, 8}, 1.6f, kGrey);
        p.Line({12, 13}, {18, 13}, 2.4f, kDark);
      },
      [](Pen& p) { DrawCar(p, kNavy, 26, 9, 5); },
      [](Pen& p) { DrawBoat(p, kWhite, true, false); },
      [](Pen& p) { DrawCar(p, kRed, 28, 5, 3.5f); },
      [](Pen& p) {
        p.Shape(Union({Circle(13, 17, 7), RoundBox(13, 14, 29, 18, 1.5f)}), kGold);
        p.Ring(11, 15, 0, 3.5f, Rgba{0.6f, 0.85f, 1, 1});
        p.Line({2, 8}, {26, 8}, 1.4f, kDark);
        p.Line({13, 8}, {13, 11}, 1.4f, kDark);
        p.Line({8, 26}, {18, 26}, 1.4f, kDark);
        p.Line({13, 24}, {13, 26}, 1.2f, kDark);
        p.Line({29, 12}, {29, 20}, 1.2f, kDark);
      },
      [](Pen& p) { DrawBoat(p, kNavy, false, true); },
      [](Pen& p) {
        p.Shape(RoundBox(3, 14, 29, 18.5f, 2.2f), kWhite);
        p.Poly_({{13, 15}, {21, 15}, {14, 4}, {11, 4}}, kSilver);
        p.Poly_({{13, 17}, {21, 17}, {14, 28}, {11, 28}}, kSilver);
        p.Poly_({{3, 15}, {6, 15}, {3, 9}, {1.5f, 9}}, kRed);
        for (float x : {20.0f, 23.0f, 26.0f}) p.Ring(x, 16, 0, 0.8f, kNavy);
      }};
  const std::vector<Design> property = {
      [](Pen& p) { DrawBuilding(p, 9, 23, 4, Rgba{0.85f, 0.8f, 0.7f, 1}, kGrey, 0, 5); },
      [](Pen& p) { DrawBuilding(p, 6, 26, 14, kPaper, kRed, 8, 2); },
      [](Pen& p) {
        DrawBuilding(p, 4, 14, 10, Rgba{0.75f, 0.45f, 0.35f, 1}, kDark, 5, 3);
        DrawBuilding(p, 15, 25, 10, Rgba{0.85f, 0.6f, 0.45f, 1}, kDark, 5, 3);
      },
      [](Pen& p) { DrawBuilding(p, 5, 27, 17, kPaper, Rgba{0.75f, 0.6f, 0.25f, 1}, 9, 1); },
      [](Pen& p) {
        DrawBuilding(p, 4, 28, 14, kRed, kDark, 9, 1);
        p.Line({12, 20}, {20, 28}, 1.2f, kWhite);
        p.Line({20, 20}, {12, 28}, 1.2f, kWhite);
      },
      [](Pen& p) {
        DrawBuilding(p, 4, 24, 13, kWhite, Rgba{0.85f, 0.45f, 0.25f, 1}, 4, 2);
        p.Shape(RoundBox(22, 24, 31, 29, 1), kSea, 0.8f);
      },
      [](Pen& p) {
        DrawBuilding(p, 7, 25, 14, kBrown, kDark, 11, 2);
        p.Poly_({{12, 7}, {16, 3}, {20, 7}}, kWhite, 0);
      },
      [](Pen& p) {
        DrawBuilding(p, 2, 30, 12, kPaper, kNavy, 5, 3);
        p.Shape(RoundBox(13, 10, 19, 28, 0.5f), kWhite, 0.8f);
      },
      [](Pen& p) {
        p.Poly_({{6, 12}, {26, 12}, {26, 28}, {6, 28}}, kGrey);
        for (float x : {3.0f, 23.0f}) {
          p.Poly_({{x, 6}, {x + 6, 6}, {x + 6, 28}, {x, 28}}, kGrey);
          for (float c = x; c < x + 6; c += 2.4f) p.Poly_({{c, 4}, {c + 1.3f, 4}, {c + 1.3f, 6}, {c, 6}}, kGrey, 0.6f);
        }
        p.Shape([](float x, float y) { return std::max(std::hypot(x - 16, y - 23) - 3.5f, -(y - 20) * 0 + (y > 28 ? 1.0f : -1.0f)); }, kBrown, 0);
        p.Line({6, 3}, {6, 6}, 0.8f, kDark);
        p.Poly_({{6.4f, 3}, {10, 4}, {6.4f, 5}}, kRed, 0);
      },
      [](Pen& p) {
        p.Shape([](float x, float y) { return std::hypot((x - 16) / 15, (y - 25) / 5) - 1; }, kSea, 0);
        p.Shape([](float x, float y) { return std::hypot((x - 16) / 11, (y - 24) / 3.5f) - 1; }, kSand, 0.8f);
        p.Line({17, 23}, {15, 9}, 1.8f, kBrown, 0.6f);
        for (float a : {-2.6f, -2.0f, -1.2f, -0.5f}) p.Line({15, 9}, {15 + 7 * std::cos(a), 9 - 4 * std::sin(-a)}, 1.6f, kLeaf);
      }};
  const std::vector<std::pair<std::string, const std::vector<Design>*>> shop = {
      {"Items", &items}, {"Vehicles", &vehicles}, {"Property", &property}};
  for (const auto& [folder, designs] : shop)
    for (size_t i = 0; i < designs->size() && ok; ++i)
      ok = save(96, (*designs)[i], dir + "/Images/Shop/" + folder + "/" + folder + "_" + std::to_string(i + 1) + ".png");

  // The interview's room: a press wall of small logos behind a dark floor.
  return ok && Background(dir + "/Images/Backgrounds/Interview.png", Rgba{0.16f, 0.2f, 0.32f, 1},
                          Rgba{0.05f, 0.06f, 0.1f, 1}, [](Canvas& c) {
                            for (int row = 0; row < 7; ++row)
                              for (int col = 0; col < 9; ++col) {
                                Pen logo(40);
                                if ((row + col) % 3 == 0) DrawBall(logo, 16, 16, 11);
                                else if ((row + col) % 3 == 1) DrawStarPicture(logo);
                                else logo.Ring(16, 16, 0, 10, kSilver, 1.0f);
                                const int x = 20 + col * 88 + (row % 2) * 44, y = 20 + row * 80;
                                for (int yy = 0; yy < 40; ++yy)
                                  for (int xx = 0; xx < 40; ++xx) {
                                    const Rgba& s = logo.c.px[size_t(yy) * 40 + xx];
                                    c.Blend(x + xx, y + yy, Rgba{s.r, s.g, s.b, 1}, s.a * 0.35f);
                                  }
                              }
                            return true;
                          });
}

// ---- The match day: the world map, the match preparation's kit bag and the boot shop ----------

// Our world's map in the plate carree the map screen places points on: longitude 0 and latitude
// 0 at the centre, 360 degrees across, 180 down. The land is a few soft blobs round each nation
// of our world (every club's ground lies on land) and some empty lands for the rest of the globe,
// their coasts roughened by waves; shallow water along the coasts, ice at the poles, a faint grid.
bool WorldMapPicture(const std::string& path, int w) {
  struct Land {
    float lon, lat, rx, ry;
  };
  static const Land lands[] = {
      // Brennica: Valmoria, Karnholt, Lusveria, Dravenia, Ellamar and the land between them.
      {8, 51, 9, 5.5f}, {15, 59.5f, 6, 4.5f}, {-2, 43, 5, 3.5f}, {22.5f, 46, 5.5f, 4}, {18, 39.5f, 3.5f, 2.5f},
      {12, 47, 14, 5}, {3, 47, 8, 4}, {28, 53, 14, 7}, {20, 64, 6, 5}, {-6, 39, 3, 3},
      // Sulmara: Kwenzara and Marandi.
      {30, -4, 9, 7}, {24, -12, 8, 6}, {18, 8, 16, 10}, {34, -20, 8, 9}, {6, 14, 12, 6},
      // Kethrin: Hanvira.
      {118, 34, 9, 6}, {104, 44, 22, 10}, {130, 48, 12, 9}, {96, 28, 9, 8},
      // Auralind: Correvia and Paraloma.
      {-60, -32, 5.5f, 4.5f}, {-66, -18.5f, 5, 5}, {-60, -8, 9, 9}, {-66, -44, 4, 8}, {-54, -22, 6, 7},
      // Vessmark: Isvardia.
      {-19, 64.5f, 6, 2.6f},
      // Orvana: Tauwera.
      {172.5f, -41.5f, 3.5f, 4}, {175, -37, 2.5f, 2.5f}, {146, -27, 14, 9},
      // Lands no nation of ours lies in.
      {-102, 46, 26, 14}, {-88, 28, 10, 7}, {-120, 60, 16, 8}, {-150, 64, 10, 5}, {62, 22, 10, 8},
      {78, 58, 24, 9}, {158, 60, 10, 6}, {-34, 72, 9, 5}, {112, 4, 7, 5},
  };
  const int h = w / 2;
  Photo p(w, h);
  const float deg = 360.0f / float(w);
  for (int y = 0; y < h; ++y) {
    const float lat = 90 - (float(y) + 0.5f) * deg;
    for (int x = 0; x < w; ++x) {
      const float lon = (float(x) + 0.5f) * deg - 180;
      float f = -10;
      for (const Land& l : lands) {
        float dx = lon - l.lon;
        if (dx > 180) dx -= 360;
        if (dx < -180) dx += 360;
        f = std::max(f, 1 - std::hypot(dx / l.rx, (lat - l.lat) / l.ry));
      }
      // Coasts roughened at three scales.
      f += 0.13f * std::sin(lon * 0.31f + lat * 0.23f) * std::sin(lat * 0.41f - lon * 0.17f + 1.3f) +
           0.07f * std::sin(lon * 0.93f + 2.1f) * std::sin(lat * 1.07f + 0.4f) +
           0.035f * std::sin(lon * 2.9f + lat * 1.3f) * std::sin(lat * 3.1f - lon * 0.7f);
      const float ice = std::abs(lat) > 68 ? (std::abs(lat) - 68) / 8 : 0;
      Rgb c;
      if (f > 0) {
        // Greener at the equator and towards the poles, drier in the belts between.
        const float a = std::abs(lat);
        const Rgb green{0.24f, 0.46f, 0.2f}, dry{0.58f, 0.53f, 0.33f}, north{0.3f, 0.45f, 0.27f};
        c = a < 12 ? green : a < 30 ? Blend(green, dry, (a - 12) / 18) : a < 45 ? Blend(dry, north, (a - 30) / 15) : north;
        // Higher ground inland a little lighter.
        c = Blend(c, Rgb{0.62f, 0.6f, 0.45f}, std::clamp((f - 0.35f) * 0.6f, 0.0f, 0.35f));
        c = Blend(c, Rgb{0.12f, 0.2f, 0.1f}, std::clamp(0.5f - f * 30, 0.0f, 0.5f));  // the coast line
      } else {
        const Rgb deep{0.05f, 0.14f, 0.3f}, shallow{0.13f, 0.36f, 0.52f};
        c = Blend(shallow, deep, std::clamp(-f * 5, 0.0f, 1.0f));
        c = Blend(c, Rgb{0.02f, 0.07f, 0.16f}, std::abs(lat) / 180);
      }
      if (ice > 0) c = Blend(c, Rgb{0.86f, 0.9f, 0.94f}, std::min(ice, 1.0f) * (f > 0 ? 1.0f : 0.85f));
      // The grid every fifteen degrees.
      const float gx = std::abs(std::remainder(lon, 15.0f)) / deg, gy = std::abs(std::remainder(lat, 15.0f)) / deg;
      if (gx < 0.6f || gy < 0.6f) c = Blend(c, Rgb{0.75f, 0.85f, 0.95f}, 0.12f);
      p.At(x, y) = c;
    }
  }
  return WriteJpeg(path, p);
}

// The kit bag's and the journey's icons, drawn in the career icons' 32-unit design square.
bool MatchDayIcons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  struct Icon {
    const char* file;
    int size;
    Design draw;
  };
  const Rgba pill{0.3f, 0.85f, 0.35f, 1}, pad{0.25f, 0.5f, 0.95f, 1};
  const std::vector<Icon> icons = {
      {"Console.png", 28, [](Pen& p) {
         p.Shape(RoundBox(2, 9, 30, 25, 7), kDark);
         p.Line({7.5f, 17}, {12.5f, 17}, 2.2f, kWhite);
         p.Line({10, 14.5f}, {10, 19.5f}, 2.2f, kWhite);
         p.Ring(21, 15, 0, 1.9f, kRed);
         p.Ring(25, 18.5f, 0, 1.9f, kBlue);
         p.Ring(18, 19, 0, 1.4f, kGrey);
       }},
      {"MusicPlayer.png", 28, [](Pen& p) {
         p.Ring(16, 17, 10, 13, kDark, 1.2f);
         p.Line({5, 17}, {5, 24}, 4, kDark, 1.0f);
         p.Line({27, 17}, {27, 24}, 4, kDark, 1.0f);
         p.Shape(RoundBox(2.5f, 18, 8.5f, 28, 2), kRed);
         p.Shape(RoundBox(23.5f, 18, 29.5f, 28, 2), kRed);
         p.Ring(16, 18, 0, 2.2f, kGold);
         p.Line({17.6f, 18}, {17.6f, 9.5f}, 1.4f, kGold);
       }},
      {"Tablet.png", 28, [](Pen& p) {
         p.Shape(RoundBox(3, 5, 29, 27, 2.5f), kDark);
         p.Poly_({{5.5f, 7.5f}, {26.5f, 7.5f}, {26.5f, 24.5f}, {5.5f, 24.5f}}, Rgba{0.55f, 0.82f, 1, 1}, 0);
         p.Poly_({{13, 11}, {21, 16}, {13, 21}}, kWhite);
       }},
      {"Drugs28.png", 28, [=](Pen& p) {
         const Sd capsule = RoundBox(4, 12, 28, 21, 4.5f);
         p.Shape(capsule, kWhite);
         p.c.Fill([&](float x, float y) { return x / p.k >= 16 && capsule(x / p.k, y / p.k) <= 0; }, pill);
         p.Line({16, 12}, {16, 21}, 0.9f, kOutline);
       }},
      {"ShinPads28.png", 28, [=](Pen& p) {
         p.Poly_({{9, 4}, {23, 4}, {25, 12}, {23, 27}, {16, 29.5f}, {9, 27}, {7, 12}}, pad);
         p.Line({10, 10}, {22, 10}, 1.6f, kWhite);
         p.Line({16, 14}, {16, 25}, 1.6f, kWhite);
       }},
      {"PainKiller.png", 28, [](Pen& p) {
         p.Shape(RoundBox(8, 9, 24, 29, 3), Rgba{0.95f, 0.6f, 0.2f, 1});
         p.Shape(RoundBox(7, 3, 25, 9, 1.5f), kWhite);
         p.Poly_({{14, 14}, {18, 14}, {18, 17}, {21, 17}, {21, 21}, {18, 21}, {18, 24}, {14, 24}, {14, 21}, {11, 21},
                  {11, 17}, {14, 17}},
                 kWhite, 0);
       }},
      {"Eye.png", 28, [](Pen& p) {
         p.Shape([](float x, float y) {
           return std::max(std::hypot(x - 16, y - 30) - 19, std::hypot(x - 16, y - 2) - 19);
         }, kWhite);
         p.Ring(16, 16, 0, 5.5f, kBlue);
         p.Ring(16, 16, 0, 2.6f, kDark);
         p.Ring(14.5f, 14.5f, 0, 1.1f, kWhite);
       }},
  };
  for (const Icon& i : icons) {
    Pen pen(i.size);
    i.draw(pen);
    if (!pen.c.Save(d + i.file)) return false;
  }
  // The boosts at the end of an ability bar: a star like the bar's own, in the colour of what
  // gives it, with a plus.
  struct Boost {
    const char* file;
    Rgba face, light;
  };
  const Boost boosts[] = {{"DrugsBoost.png", Rgba{0.25f, 0.85f, 0.3f, 1}, Rgba{0.7f, 1, 0.7f, 1}},
                          {"BoozeBoost.png", Rgba{1, 0.55f, 0.1f, 1}, Rgba{1, 0.8f, 0.5f, 1}},
                          {"ShinPadsBoost.png", Rgba{0.25f, 0.5f, 0.95f, 1}, Rgba{0.65f, 0.8f, 1, 1}},
                          {"BootBoost.png", Rgba{0.9f, 0.2f, 0.2f, 1}, Rgba{1, 0.6f, 0.6f, 1}}};
  for (const Boost& b : boosts) {
    Pen star(52);
    star.Poly_(Star(16, 17, 15, 6.3f), b.face, 1.2f);
    star.Poly_(Star(16, 17, 8, 3.4f), b.light, 0);
    star.Line({12, 17}, {20, 17}, 2.2f, kWhite);
    star.Line({16, 13}, {16, 21}, 2.2f, kWhite);
    if (!star.c.Save(dir + "/Images/Interface/" + b.file)) return false;
  }
  return true;
}

// The world map: the small one for the 600-high layout, the large one for larger windows.
bool WorldMapArt(const std::string& dir) {
  return WorldMapPicture(dir + "/Images/Backgrounds/WorldMap2.jpg", 1280) &&
         WorldMapPicture(dir + "/Images/Backgrounds/WorldMap4.jpg", 2560);
}

// The ten pairs of the boot shop, 130 x 75, toe to the right: each model in its own colours (the
// colour the pair paints on the footballer's feet), the dearer ones with more stripes and
// gold studs.
bool BootShopArt(const std::string& dir) {
  const std::string d = dir + "/Images/Shop/Boots/";
  CreateDir(FromUtf8(d), true);
  const Rgba colours[10] = {{0.4f, 0.4f, 0.4f, 1},  {1, 1, 0, 1},     {0.29f, 0.85f, 0.6f, 1}, {0.6f, 0, 0.87f, 1},
                            {1, 0.6f, 0.2f, 1},      {0, 0, 1, 1},     {0, 1, 1, 1},            {0, 1, 0, 1},
                            {1, 0, 0, 1},            {0.97f, 0.97f, 0.97f, 1}};
  for (int n = 1; n <= 10; ++n) {
    Canvas c(130, 75);
    const float k = 4, ox = 2, oy = -38;
    auto P = [&](Poly q) {
      for (Pt& v : q) v = {ox + v.x * k, oy + v.y * k};
      return q;
    };
    const Poly upper = P({{3.5f, 10}, {11, 10.5f}, {14, 13.5f}, {20, 15.5f}, {26.5f, 17.2f}, {29.5f, 19.8f},
                          {29.5f, 22.5f}, {3, 22.5f}, {2.5f, 15}});
    const Poly sole = P({{2.5f, 22}, {30, 22}, {30, 23.5f}, {28.5f, 25}, {2.5f, 25}});
    const Rgba face = colours[n - 1];
    const Rgba trim = n == 10 ? Rgba{0.1f, 0.1f, 0.12f, 1} : kWhite;
    c.FillPoly(Grow(upper, 2.5f), kOutline);
    c.FillPoly(Grow(sole, 2.5f), kOutline);
    c.FillPoly(upper, face);
    const Rgba studs = n >= 8 ? kGold : Rgba{0.9f, 0.9f, 0.92f, 1};
    for (float x : {4.5f, 9.5f, 18.0f, 25.0f}) {
      const Poly stud = P({{x, 24}, {x + 3, 24}, {x + 2.5f, 28}, {x + 0.5f, 28}});
      c.FillPoly(Grow(stud, 2), kOutline);
      c.FillPoly(stud, studs);
    }
    c.FillPoly(sole, n >= 8 ? kGold : Rgba{0.9f, 0.9f, 0.92f, 1});
    // Stripes along the side: one for the cheapest pairs, up to four.
    const int stripes = 1 + (n - 1) / 3;
    for (int s = 0; s < stripes; ++s) {
      const float x = 13 + s * 3.2f, y = 15 + s * 1.1f;
      c.Stroke({ox + x * k, oy + y * k}, {ox + (x + 1.4f) * k, oy + (y + 6) * k}, 5, trim);
    }
    // The laces.
    for (int l = 0; l < 4; ++l) {
      const float x = 12 + l * 2.4f, y = 12 + l * 0.9f;
      c.Stroke({ox + x * k, oy + y * k}, {ox + (x + 1.6f) * k, oy + (y - 1.2f) * k}, 2.5f, kWhite);
    }
    if (!c.Save(d + "Boots_" + std::to_string(n) + ".png")) return false;
  }
  return true;
}

// ---- The stable and its races: the track's scenery, rails and posts, the runners' sprites
// (eight galloping frames of 128 x 80, the nose at the right edge), their shadows and jockeys,
// the bet's arrow and star, and the stable's two icons. ----

// An ellipse inside test over its box.
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba col) {
  c.Fill([&](float x, float y) { return std::hypot((x - cx) / rx, (y - cy) / ry) <= 1; }, col, cx - rx, cy - ry,
         cx + rx, cy + ry);
}

// A small repeatable noise: the same value for the same pixel on every build.
float Noise(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 1023) / 1023.0f;
}

// One galloping horse seen from its left, facing right: frame 0..7 of the stride, drawn at ox.
void DrawHorseFrame(Canvas& c, float ox, int frame, Rgba coat, Rgba mane) {
  const float t = frame / 8.0f * 6.2831853f, bob = 1.6f * std::sin(2 * t);
  const Rgba far = Lerp(coat, Rgba{0, 0, 0, 1}, 0.35f), hoof{0.12f, 0.1f, 0.08f, 1};
  const Rgba edge{0.05f, 0.04f, 0.03f, 0.9f};
  auto at = [&](float x, float y) { return Pt{ox + x, y + bob}; };
  // A leg from its joint: the upper part swings by the stride, the lower one folds while it
  // comes forward.
  auto leg = [&](float jx, float jy, float phase, float swing, Rgba col) {
    const float a = (swing * std::sin(t + phase)) * 3.14159265f / 180.0f;
    const float fold = std::max(0.0f, std::cos(t + phase)) * 70 * 3.14159265f / 180.0f;
    const Pt j = at(jx, jy);
    const Pt knee{j.x + 15 * std::sin(a), j.y + 15 * std::cos(a)};
    const float b = a - fold * (jx > 60 ? -1.0f : 1.0f) * 0.8f;
    const Pt foot{knee.x + 15 * std::sin(b), knee.y + 15 * std::cos(b)};
    c.Stroke(j, knee, 7.5f, edge);
    c.Stroke(knee, foot, 5, edge);
    c.Stroke(j, knee, 6, col);
    c.Stroke(knee, foot, 3.6f, col);
    c.Stroke(foot, {foot.x + 1.5f, foot.y + 1}, 4.2f, hoof);
  };
  leg(84, 44, 0.9f, 38, far);
  leg(40, 44, 3.9f, 34, far);
  // The tail streams out behind.
  const float sway = 3 * std::sin(t + 1);
  c.Stroke(at(27, 31), at(14, 36 + sway), 6, mane);
  c.Stroke(at(14, 36 + sway), at(5, 46 + sway), 4.5f, mane);
  // Body, haunch, chest, neck and head, outlined first so the shapes read on the grass.
  const Poly neck = {at(78, 28), at(90, 17), at(102, 10), at(111, 17), at(99, 33), at(90, 46)};
  const Poly head = {at(101, 9), at(109, 6), at(126, 20), at(125, 27), at(117, 28), at(103, 20)};
  for (int pass = 0; pass < 2; ++pass) {
    const float g = pass == 0 ? 1.2f : 0;
    const Rgba col = pass == 0 ? edge : coat;
    FillEllipse(c, ox + 61, 37 + bob, 29 + g, 12 + g, col);
    FillEllipse(c, ox + 38, 35 + bob, 14 + g, 12.5f + g, col);
    FillEllipse(c, ox + 83, 37 + bob, 12 + g, 12.5f + g, col);
    c.FillPoly(pass == 0 ? Grow(neck, g) : neck, col);
    c.FillPoly(pass == 0 ? Grow(head, g) : head, col);
  }
  c.FillPoly({at(103, 10), at(105, 2), at(108.5f, 8.5f)}, coat);               // the ear
  c.Stroke(at(82, 24), at(103, 8), 4, mane);                                    // the mane
  c.FillRing(ox + 111, 14.5f + bob, 0, 1.6f, Rgba{0.05f, 0.05f, 0.05f, 1});    // the eye
  c.FillRing(ox + 123.5f, 23 + bob, 0, 1.1f, Rgba{0.1f, 0.08f, 0.07f, 0.8f});  // the nostril
  // A light along the back.
  c.Fill([&](float x, float y) { return std::hypot((x - ox - 60) / 24, (y - 30 - bob) / 4) <= 1; },
         Rgba{1, 1, 1, 0.12f}, ox + 36, 26 + bob, ox + 84, 34 + bob);
  leg(86, 44, 0.0f, 40, coat);
  leg(42, 44, 3.1f, 36, coat);
}

// The jockey in the runner's silks, crouched over the withers; he rides the horse's bob.
void DrawJockeyFrame(Canvas& c, float ox, int frame, Rgba silk) {
  const float t = frame / 8.0f * 6.2831853f, bob = 1.6f * std::sin(2 * t) + 0.8f * std::sin(2 * t + 1);
  auto at = [&](float x, float y) { return Pt{ox + x, y + bob}; };
  const Rgba edge{0.05f, 0.05f, 0.05f, 0.9f}, white{0.96f, 0.96f, 0.94f, 1}, boot{0.1f, 0.08f, 0.07f, 1};
  const Poly torso = {at(66, 24), at(72, 17), at(89, 9), at(94, 15), at(77, 27)};
  c.FillPoly(Grow(torso, 1.2f), edge);
  c.Stroke(at(70, 24), at(80, 30), 8, edge);
  c.Stroke(at(80, 30), at(74, 38), 6, edge);
  c.Stroke(at(70, 24), at(80, 30), 6.5f, white);  // the breeches
  c.Stroke(at(80, 30), at(74, 38), 4.5f, boot);   // the boot in the stirrup
  c.FillPoly(torso, silk);
  c.Stroke(at(90, 13), at(99, 21), 5, edge);
  c.Stroke(at(99, 21), at(106, 19), 4.5f, edge);
  c.Stroke(at(90, 13), at(99, 21), 3.6f, silk);   // the arm, to the reins
  c.Stroke(at(99, 21), at(106, 19), 3.2f, silk);
  c.FillRing(ox + 106.5f, 19 + bob, 0, 1.8f, Rgba{0.95f, 0.8f, 0.68f, 1});
  c.FillRing(ox + 96, 7 + bob, 0, 6.2f, edge);
  c.FillRing(ox + 96, 7 + bob, 0, 5, Rgba{0.95f, 0.8f, 0.68f, 1});  // the face
  c.Fill([&](float x, float y) { return std::hypot(x - ox - 95.5f, y - 6 - bob) <= 5.3f && y < 7 + bob; }, silk,
         ox + 89, bob, ox + 102, 8 + bob);  // the cap
  c.Stroke(at(97, 4), at(103, 5.5f), 2, silk);  // its peak
  c.Stroke(at(74, 20), at(86, 13), 2.2f, Rgba{1, 1, 1, 0.5f});  // a sash across the silks
}

bool StableSprites(const std::string& dir) {
  const std::string d = dir + "/Images/Stable/";
  // Coats: bay, chestnut, grey and black, each with its mane.
  const Rgba coats[4][2] = {{Rgba{0.5f, 0.28f, 0.13f, 1}, Rgba{0.1f, 0.07f, 0.05f, 1}},
                            {Rgba{0.74f, 0.4f, 0.17f, 1}, Rgba{0.62f, 0.3f, 0.12f, 1}},
                            {Rgba{0.76f, 0.76f, 0.78f, 1}, Rgba{0.45f, 0.45f, 0.48f, 1}},
                            {Rgba{0.17f, 0.14f, 0.13f, 1}, Rgba{0.06f, 0.05f, 0.05f, 1}}};
  for (int i = 0; i < 4; ++i) {
    Canvas c(128 * 8, 80);
    for (int f = 0; f < 8; ++f) DrawHorseFrame(c, 128.0f * f, f, coats[i][0], coats[i][1]);
    if (!c.Save(d + "Horse/Horse_0" + std::to_string(i + 1) + ".png")) return false;
  }
  // The silks of runners 1 to 6: the runner colours of the race panel.
  const Rgba silks[6] = {Hex(0xE02020), Hex(0xF0D020), Hex(0x20B040), Hex(0x2050E0), Hex(0xD030D0), Hex(0x20C8D8)};
  for (int i = 0; i < 6; ++i) {
    Canvas c(128 * 8, 80);
    for (int f = 0; f < 8; ++f) DrawJockeyFrame(c, 128.0f * f, f, silks[i]);
    if (!c.Save(d + "Jockey/Jockey_0" + std::to_string(i + 1) + ".png")) return false;
  }
  // The shadow under the hooves, stretching and shrinking with the stride.
  Canvas shadow(128 * 8, 100);
  for (int f = 0; f < 8; ++f) {
    const float t = f / 8.0f * 6.2831853f;
    FillEllipse(shadow, 128.0f * f + 62, 80, 44 + 4 * std::sin(t), 6.5f, Rgba{0, 0, 0, 0.75f});
  }
  return shadow.Save(d + "Horse/Shadow.png");
}

bool StableTrack(const std::string& dir) {
  const std::string d = dir + "/Images/Stable/";
  const Rgba turf{0.24f, 0.55f, 0.2f, 1};
  // The grass: turf with a fine speckle, repeating seamlessly.
  Canvas grass(200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const float n = Noise(x, y) - 0.5f;
      grass.Blend(x, y, Rgba{turf.r + n * 0.06f, turf.g + n * 0.1f, turf.b + n * 0.05f, 1}, 1);
    }
  // The far side: sky, a line of hills and trees, the hedge and a strip of turf, every 200
  // pixels the same so the tiles join.
  Canvas bg(200, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 200; ++x) {
      const float fx = x * 6.2831853f / 200;
      const float hills = 150 + 9 * std::sin(fx) + 4 * std::sin(3 * fx + 1);
      const float trees = 178 + 3 * std::sin(8 * fx) + 2 * std::sin(20 * fx + 2);
      Rgba col = Lerp(Rgba{0.45f, 0.68f, 0.93f, 1}, Rgba{0.82f, 0.9f, 0.98f, 1}, y / 160.0f);
      if (y > hills) col = Lerp(Rgba{0.42f, 0.6f, 0.45f, 1}, Rgba{0.3f, 0.5f, 0.32f, 1}, (y - hills) / 30);
      if (y > trees) col = Lerp(Rgba{0.14f, 0.34f, 0.16f, 1}, Rgba{0.1f, 0.28f, 0.12f, 1}, Noise(x, y));
      if (y >= 204) col = Lerp(Rgba{0.1f, 0.3f, 0.12f, 1}, turf, std::min(1.0f, (y - 204) / 30.0f));
      bg.Blend(x, y, col, 1);
    }
  // A cloud that repeats with the tile.
  for (Pt q : {Pt{40, 40}, Pt{58, 34}, Pt{76, 42}, Pt{150, 80}, Pt{166, 76}})
    FillEllipse(bg, q.x, q.y, 22, 9, Rgba{1, 1, 1, 0.7f});
  // The white rail: a post at x 12 standing on y 63, two bars across the whole 120 (tiles 108
  // apart overlap, so the bars run on).
  Canvas rail(120, 70);
  const Rgba edge{0.3f, 0.3f, 0.32f, 1};
  FillEllipse(rail, 12, 64, 9, 2.5f, Rgba{0, 0, 0, 0.35f});
  rail.Fill([](float x, float y) { return x >= 8 && x < 16 && y >= 6 && y < 64; }, edge, 7, 5, 17, 64);
  rail.Fill([](float x, float y) { return x >= 9 && x < 15 && y >= 7 && y < 63; }, kWhite, 8, 6, 16, 63);
  for (float y0 : {10.0f, 28.0f}) {
    rail.Fill([&](float, float y) { return y >= y0 && y < y0 + 7; }, edge, 0, y0, 120, y0 + 7);
    rail.Fill([&](float, float y) { return y >= y0 + 1 && y < y0 + 6; }, kWhite, 0, y0, 120, y0 + 7);
  }
  // The finish: a white line across the lanes and the judge's post with its round board.
  Canvas line(8, 216);
  line.Fill([](float, float) { return true; }, Rgba{1, 1, 1, 0.9f}, 0, 0, 8, 216);
  Canvas post(74, 160);
  FillEllipse(post, 37, 141, 12, 3, Rgba{0, 0, 0, 0.35f});
  post.Fill([](float x, float y) { return x >= 33 && x < 41 && y >= 30 && y < 141; }, edge, 32, 30, 42, 141);
  for (int s = 0; s < 6; ++s)
    post.Fill([&](float x, float y) { return x >= 34 && x < 40 && y >= 32 + s * 18 && y < 41 + s * 18; },
              s % 2 ? kWhite : kRed, 33, 31 + s * 18.0f, 41, 42 + s * 18.0f);
  post.FillRing(37, 22, 0, 20, edge);
  post.FillRing(37, 22, 0, 18.5f, kRed);
  post.FillRing(37, 22, 0, 12, kWhite);
  post.FillRing(37, 22, 0, 5, kRed);
  if (!grass.Save(d + "Grass.png") || !bg.Save(d + "Bg.png") || !rail.Save(d + "Railing_01.png") ||
      !line.Save(d + "FinishLine.png") || !post.Save(d + "FinishPost.png"))
    return false;
  // The distance posts: a board with the distance left, on a pole whose foot is at (20, 82).
  for (int n = 1; n <= 6; ++n) {
    Canvas p(40, 86);
    FillEllipse(p, 20, 82, 8, 2.5f, Rgba{0, 0, 0, 0.35f});
    p.Fill([](float x, float y) { return x >= 17 && x < 23 && y >= 30 && y < 82; }, edge, 16, 30, 24, 82);
    p.Fill([](float x, float y) { return x >= 18 && x < 22 && y >= 31 && y < 81; }, kWhite, 17, 30, 23, 82);
    p.FillRing(20, 18, 0, 17, edge);
    p.FillRing(20, 18, 0, 15.5f, Rgba{0.1f, 0.45f, 0.2f, 1});
    DrawNumber(p, n, 20, 18);
    if (!p.Save(d + "Post_" + std::to_string(n) + ".png")) return false;
  }
  // The bet's arrow (white, tinted by the runner's colour) and the star over the player's horse.
  Canvas arrow(32, 32);
  arrow.FillPoly(Grow({{11, 2}, {21, 2}, {21, 16}, {29, 16}, {16, 30}, {3, 16}, {11, 16}}, 1.2f),
                 Rgba{0.05f, 0.05f, 0.05f, 0.8f});
  arrow.FillPoly({{11, 2}, {21, 2}, {21, 16}, {29, 16}, {16, 30}, {3, 16}, {11, 16}}, kWhite);
  Canvas star(32, 32);
  star.FillPoly(Grow(Star(16, 17, 15, 6.5f), 1.2f), Rgba{0.05f, 0.05f, 0.05f, 0.85f});
  star.FillPoly(Star(16, 17, 15, 6.5f), kGold);
  return arrow.Save(d + "ArrowD.png") && star.Save(d + "Star.png");
}

bool StableIcons(const std::string& dir) {
  const std::string d = dir + "/Images/Icons/";
  // The stable: a horseshoe, open end down, with its nail holes.
  Pen shoe(32);
  const Sd top = [](float x, float y) {
    const float r = std::hypot(x - 16, y - 15);
    return std::max(std::max(r - 12.5f, 7 - r), y - 15);
  };
  shoe.Shape(Union({top, RoundBox(3.5f, 14, 9, 28.5f, 1), RoundBox(23, 14, 28.5f, 28.5f, 1)}), kGrey);
  for (Pt q : {Pt{7.5f, 13}, Pt{10, 7}, Pt{16, 4.5f}, Pt{22, 7}, Pt{24.5f, 13}, Pt{7, 20}, Pt{25, 20}})
    shoe.Ring(q.x, q.y, 0, 1.1f, kDark);
  // The race's start: a chequered flag on its pole.
  Pen flag(32);
  flag.Line({6, 3}, {6, 30}, 2.6f, Rgba{0.6f, 0.42f, 0.22f, 1}, 1.0f);
  flag.Poly_({{7, 4}, {28, 4}, {28, 19}, {7, 19}}, kWhite);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k)
      if ((r + k) % 2 == 0)
        flag.Poly_({{7 + k * 5.25f, 4 + r * 5.0f}, {12.25f + k * 5.25f, 4 + r * 5.0f},
                    {12.25f + k * 5.25f, 9 + r * 5.0f}, {7 + k * 5.25f, 9 + r * 5.0f}},
                   kDark, 0);
  return shoe.c.Save(d + "Stable.png") && flag.c.Save(d + "PlayRace.png");
}

bool StableArt(const std::string& dir) {
  for (const char* sub : {"/Images/Stable", "/Images/Stable/Horse", "/Images/Stable/Jockey"})
    CreateDir(FromUtf8(dir + sub), true);
  return StableSprites(dir) && StableTrack(dir) && StableIcons(dir);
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

// ---- After the match: the newspaper's back page, the hands that hold it, the news web page and
// the two report pictures. ----

// Grey bars standing for lines of small print between x0 and x1 from y0 down to y1.
void NewsPrint(Canvas& c, float x0, float x1, float y0, float y1, uint32_t seed) {
  const Rgba ink{0.55f, 0.55f, 0.52f, 1};
  for (float y = y0; y + 4 <= y1; y += 9) {
    seed = seed * 1103515245u + 12345u;
    const float end = (y + 13 > y1) ? x0 + (x1 - x0) * (0.4f + float(seed >> 16 & 255) / 600.0f) : x1;
    c.Fill([&](float x, float yy) { return x >= x0 && x <= end && yy >= y && yy <= y + 4; }, ink, x0, y, end, y + 4);
  }
}

// The back page: newsprint, the paper's name, the sports band the headline sits on, a boxed
// corner for the rating and the star, and small print everywhere else. window: the photo's frame
// is cut out (the photo is drawn behind the page).
bool NewspaperPage(const std::string& path, TitleFont& font, bool window) {
  Canvas c(800, 600);
  const Rgba paper{0.93f, 0.92f, 0.87f, 1}, ink{0.12f, 0.12f, 0.12f, 1};
  const float left = 60, right = 740, top = 70, bottom = 560;
  c.FillPoly({{left + 6, top + 6}, {right + 6, top + 6}, {right + 6, bottom + 6}, {left + 6, bottom + 6}},
             Rgba{0, 0, 0, 0.35f});
  c.FillPoly({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, paper);
  // The masthead and its rule.
  CentredText(c, font, "THE KICKVALE POST", 40, 400, 108, ink);
  c.Fill([&](float x, float y) { return y >= 136 && y <= 139; }, ink, left + 14, 136, right - 14, 139);
  NewsPrint(c, left + 20, right - 20, 146, 180, 7);
  // The sports band behind the headline.
  c.Fill([&](float, float) { return true; }, Rgba{0.1f, 0.14f, 0.24f, 1}, left, 188, right, 238);
  // The photo's place, the column beside it and the rating's box.
  NewsPrint(c, 92, 412, 480, 548, 11);
  NewsPrint(c, 440, 710, 480, 548, 13);
  // The rating's box, centred on the rating's words (x 545) between the photo and the column;
  // the game fits a language's longer words into it.
  c.Fill([&](float, float) { return true; }, Rgba{0.1f, 0.14f, 0.24f, 1}, 424, 250, 666, 344);
  c.Fill([&](float x, float y) { return x < 427 || x > 663 || y < 253 || y > 341; }, Rgba{0.8f, 0.66f, 0.2f, 1},
         424, 250, 666, 344);
  NewsPrint(c, 676, 710, 250, 344, 29);
  NewsPrint(c, 430, 480, 356, 470, 17);
  NewsPrint(c, 650, 710, 356, 470, 19);
  if (window) {
    for (int y = 246; y < 474; ++y)
      for (int x = 88; x < 416; ++x) {
        const bool inside = x >= 92 && x < 412 && y >= 250 && y < 470;
        c.px[size_t(y) * c.w + x] = inside ? Rgba{0, 0, 0, 0} : ink;
      }
  } else {
    NewsPrint(c, 92, 412, 250, 470, 23);
  }
  return c.Save(path);
}

// Two hands gripping the page's lower corners: the thumb over the paper, the fingers behind it.
bool NewspaperHands(const std::string& path, Rgba skin) {
  Canvas c(800, 600);
  const Rgba shade = Shade(skin, 0.78f), nail{0.95f, 0.85f, 0.8f, 1};
  for (int side = 0; side < 2; ++side) {
    const float m = side == 0 ? 1.0f : -1.0f, edge = side == 0 ? 60.0f : 740.0f;
    auto X = [&](float dx) { return edge + m * dx; };
    // The palm and wrist, coming in from below the screen.
    c.FillPoly({{X(-70), 600}, {X(-60), 500}, {X(-20), 452}, {X(12), 448}, {X(28), 470}, {X(20), 520},
                {X(10), 600}},
               shade);
    c.FillPoly({{X(-64), 600}, {X(-54), 505}, {X(-18), 460}, {X(8), 458}, {X(20), 476}, {X(12), 522},
                {X(4), 600}},
               skin);
    // The thumb over the page's edge.
    c.Stroke({X(4), 486}, {X(46), 458}, 24, shade);
    c.Stroke({X(4), 486}, {X(44), 459}, 20, skin);
    c.FillRing(X(50), 456, 0, 7, nail);
  }
  return c.Save(path);
}

// The big gold star of the man of the match.
bool BigStar(const std::string& path) {
  Pen p(128);
  p.Poly_(Star(16, 16.8f, 15, 6.2f), kGold, 0.8f);
  p.Poly_(Star(16, 16.8f, 9, 3.8f), kGoldLight, 0);
  return p.c.Save(path);
}

// The news site: a browser's bars, the site's banner and a pale page under the gadgets.
bool WebPageBackground(const std::string& path, TitleFont& font) {
  Canvas c(800, 600);
  c.Fill([&](float, float y) { return y >= 0; }, Rgba{0.86f, 0.88f, 0.9f, 1});
  c.Fill([&](float, float) { return true; }, Rgba{0.22f, 0.24f, 0.28f, 1}, 0, 60, 800, 96);
  for (int t = 0; t < 3; ++t) {
    const float x0 = 12 + t * 150.0f;
    c.FillPoly({{x0, 96}, {x0 + 8, 70}, {x0 + 132, 70}, {x0 + 140, 96}},
               t == 0 ? Rgba{0.86f, 0.88f, 0.9f, 1} : Rgba{0.36f, 0.38f, 0.42f, 1});
  }
  c.Fill([&](float, float) { return true; }, Rgba{0.97f, 0.97f, 0.98f, 1}, 0, 96, 800, 132);
  c.Fill([&](float, float) { return true; }, kWhite, 60, 102, 740, 126);
  c.FillRing(30, 114, 7, 10, Rgba{0.5f, 0.5f, 0.55f, 1});
  c.Fill([&](float, float) { return true; }, Rgba{0.72f, 0.1f, 0.12f, 1}, 0, 132, 800, 222);
  CentredText(c, font, "KICKVALE SPORT ONLINE", 44, 400, 168, kWhite);
  c.Fill([&](float, float) { return true; }, Rgba{0.5f, 0.06f, 0.08f, 1}, 0, 196, 800, 222);
  for (int i = 0; i < 6; ++i)
    c.Fill([&](float, float) { return true; }, Rgba{1, 1, 1, 0.8f}, 20 + i * 130.0f, 205, 100 + i * 130.0f, 212);
  return c.Save(path);
}

// A figure seen from the waist up: head, neck and shoulders in one colour.
void Bust(Canvas& c, float cx, float top, float scale, Rgba skin, Rgba coat, Rgba hair) {
  c.FillPoly({{cx - 110 * scale, top + 330 * scale}, {cx - 96 * scale, top + 170 * scale},
              {cx - 40 * scale, top + 140 * scale}, {cx + 40 * scale, top + 140 * scale},
              {cx + 96 * scale, top + 170 * scale}, {cx + 110 * scale, top + 330 * scale}},
             coat);
  c.Fill([&](float, float) { return true; }, Shade(skin, 0.85f), cx - 18 * scale, top + 100 * scale, cx + 18 * scale,
         top + 150 * scale);
  // Ears, the head, and short hair over its crown.
  for (float side : {-1.0f, 1.0f})
    c.FillRing(cx + side * 44 * scale, top + 74 * scale, 0, 10 * scale, Shade(skin, 0.9f));
  c.Fill([&](float x, float y) { return std::hypot((x - cx) / 46, (y - top - 70 * scale) / 58) <= scale; }, skin,
         cx - 50 * scale, top + 10 * scale, cx + 50 * scale, top + 130 * scale);
  c.Fill(
      [&](float x, float y) {
        return std::hypot((x - cx) / 48, (y - top - 62 * scale) / 56) <= scale && y < top + (40 + std::abs(x - cx) * 0.3f) * scale;
      },
      hair, cx - 52 * scale, top, cx + 52 * scale, top + 80 * scale);
  // A collar at the throat.
  c.FillPoly({{cx - 26 * scale, top + 140 * scale}, {cx, top + 172 * scale}, {cx + 26 * scale, top + 140 * scale}},
             Shade(coat, 0.8f));
}

// The physio's room: tiled wall, a treatment couch, the medical cross and the physio himself.
bool ReportPhysioPicture(const std::string& path) {
  Canvas c(400, 480);
  c.Fill([&](float, float) { return true; }, Rgba{0.78f, 0.86f, 0.88f, 1});
  for (int y = 0; y < 480; y += 40)
    c.Fill([&](float, float) { return true; }, Rgba{0.7f, 0.8f, 0.82f, 1}, 0, float(y), 400, float(y + 2));
  c.Fill([&](float, float) { return true; }, Rgba{0.55f, 0.6f, 0.62f, 1}, 0, 360, 400, 480);
  // The green cross on the wall.
  c.Fill([&](float x, float y) { return (std::abs(x - 300) < 14 && std::abs(y - 90) < 42) ||
                                        (std::abs(x - 300) < 42 && std::abs(y - 90) < 14); },
         Rgba{0.1f, 0.6f, 0.3f, 1}, 250, 40, 350, 140);
  Bust(c, 150, 120, 0.9f, Hex(0xC47840), Rgba{0.92f, 0.94f, 0.96f, 1}, Rgba{0.12f, 0.08f, 0.05f, 1});
  // The couch in front of him.
  c.Fill([&](float, float) { return true; }, Rgba{0.2f, 0.35f, 0.6f, 1}, 20, 360, 380, 392);
  c.Fill([&](float, float) { return true; }, Rgba{0.3f, 0.3f, 0.32f, 1}, 40, 392, 52, 470);
  c.Fill([&](float, float) { return true; }, Rgba{0.3f, 0.3f, 0.32f, 1}, 348, 392, 360, 470);
  return c.Save(path);
}

// The manager's office: a window on the stadium, the manager in his club jacket with a
// tactics board.
bool ReportBossPicture(const std::string& path) {
  Canvas c(400, 480);
  c.Fill([&](float, float) { return true; }, Rgba{0.45f, 0.35f, 0.26f, 1});
  c.Fill([&](float, float) { return true; }, Rgba{0.5f, 0.7f, 0.9f, 1}, 30, 40, 370, 200);
  c.Fill([&](float, float) { return true; }, Rgba{0.2f, 0.55f, 0.25f, 1}, 30, 150, 370, 200);
  c.Fill([&](float, float) { return true; }, Rgba{0.35f, 0.35f, 0.4f, 1}, 30, 110, 370, 150);
  c.Fill([&](float x, float y) { return std::abs(x - 200) < 4 || std::abs(y - 120) < 3; },
         Rgba{0.3f, 0.22f, 0.16f, 1}, 30, 40, 370, 200);
  Bust(c, 200, 150, 0.95f, Hex(0xFFC28E), Rgba{0.12f, 0.16f, 0.3f, 1}, Rgba{0.55f, 0.55f, 0.58f, 1});
  // The tactics board held up in front of him.
  c.Fill([&](float, float) { return true; }, Rgba{0.95f, 0.95f, 0.95f, 1}, 60, 380, 240, 470);
  c.Fill([&](float, float) { return true; }, Rgba{0.15f, 0.5f, 0.2f, 1}, 68, 388, 232, 462);
  for (const Pt& q : {Pt{100, 410}, Pt{150, 440}, Pt{190, 405}})
    c.FillRing(q.x, q.y, 0, 6, kRed);
  for (const Pt& q : {Pt{120, 430}, Pt{170, 420}, Pt{210, 445}}) c.FillRing(q.x, q.y, 0, 6, kWhite);
  c.Fill([&](float, float) { return true; }, Rgba{0.3f, 0.22f, 0.16f, 1}, 0, 470, 400, 480);
  return c.Save(path);
}

bool AfterTheMatchArt(const std::string& dir, const std::string& titlefont) {
  TitleFont font(titlefont);
  if (!font.Ok()) return false;
  const std::string bg = dir + "/Images/Backgrounds/";
  bool ok = NewspaperPage(bg + "Newspaper.png", font, false) && NewspaperPage(bg + "NewspaperPhoto.png", font, true);
  const uint32_t skins[] = {0xFFC28E, 0xC47840, 0xB75E23, 0x7C3400, 0xC6A754};
  for (int n = 1; n <= 5; ++n) ok = ok && NewspaperHands(bg + "Hands_" + std::to_string(n) + ".png", Hex(skins[n - 1]));
  ok = ok && BigStar(dir + "/Images/Interface/Star128.png") && WebPageBackground(bg + "WebPage.png", font) &&
       ReportPhysioPicture(bg + "report_physio.png") && ReportBossPicture(bg + "report_boss.png");
  return ok;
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
  ok = ok && NegotiationCards(dir);
  ok = ok && LevelIcons(dir);
  ok = ok && CasinoArt(dir, titlefont);
  ok = ok && LifeArt(dir);
  ok = ok && WorldMapArt(dir);
  ok = ok && MatchDayIcons(dir);
  ok = ok && BootShopArt(dir);
  ok = ok && StableArt(dir);
  ok = ok && TacticsPitch(dir);
  ok = ok && BenchMarker(dir);
  ok = ok && AfterTheMatchArt(dir, titlefont);
  return ok ? 0 : 1;
}
