/*
 * Paints the art in memory as float pixels and writes it out as PNG. The distance functions give a
 * shape's signed distance at a point, which the fill methods turn into coverage and hand to the
 * compositing step; text takes the same route with glyph alpha as coverage. Colours come in with
 * straight alpha, are multiplied by it when they enter the pixel array, and are divided by it
 * again on saving. Code that writes the array directly must keep it premultiplied.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/String.h"
#include "platform/Font.h"
#include "platform/Image.h"

namespace art {

Col Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Col Mix(Col x, Col y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Col Shade(Col c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// The half sizes shrink by round and the result is reduced by it again, so rounding cuts the
// corners without growing the box. For 0 to 10 with round 2, at x = 10 on the middle row: 5 - (5 -
// 2) = 2, less 2 gives 0, still the edge.
float DBox(P p, float x0, float y0, float x1, float y1, float round) {
  const float qx = std::fabs(p.x - (x0 + x1) / 2) - ((x1 - x0) / 2 - round);
  const float qy = std::fabs(p.y - (y0 + y1) / 2) - ((y1 - y0) / 2 - round);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
}

float DCircle(P p, float cx, float cy, float r) { return std::hypot(p.x - cx, p.y - cy) - r; }

float DSegment(P p, P a, P b, float half) {
  const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
  const float len2 = ex * ex + ey * ey;
  // Clamping t gives the segment round ends; when a equals b, t stays 0 and the shape is a circle
  // about a.
  const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(wx - ex * t, wy - ey * t) - half;
}

float DRing(P p, float cx, float cy, float r, float half) {
  return std::fabs(std::hypot(p.x - cx, p.y - cy) - r) - half;
}

float DPoly(P p, const std::vector<P>& v) {
  // The largest signed distance to the edges' lines, oriented so that inside is negative.
  float area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const P a = v[i], b = v[(i + 1) % v.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the area tells the winding, so either order of points gives negative values
  // inside.
  const float s = area > 0 ? 1.0f : -1.0f;
  float d = -1e9f;
  for (size_t i = 0; i < v.size(); ++i) {
    const P a = v[i], b = v[(i + 1) % v.size()];
    const float ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
    // A repeated point makes an edge without direction, and dividing by its length would fail.
    if (len == 0) continue;
    d = std::max(d, s * ((p.x - a.x) * ey - (p.y - a.y) * ex) / len);
  }
  return d;
}

float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so negative coordinates are fine and the same inputs give the same
  // value on each run.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float Noise(float x, float y, int period, int seed) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int ix, int iy) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // -1 becomes 7. A texture tiles when its width in cells equals the period, as 256 pixels at 32
    // per cell do with period 8.
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    return Hash(ix, iy, seed);
  };
  // Smoothed weights have zero slope at the cell corners, which hides the grid: 0.25 becomes about
  // 0.16.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

Picture::Picture(int width, int height) : w(width), h(height), px(size_t(width) * height, Col{0, 0, 0, 0}) {}

void Picture::Over(int x, int y, Col c, float k) {
  if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
  Col& d = px[size_t(y) * w + x];
  const float a = c.a * std::min(k, 1.0f);
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

void Picture::Fill(const std::function<float(P)>& d, Col c) {
  FillWith(d, [&](P) { return c; });
}

void Picture::FillWith(const std::function<float(P)>& d, const std::function<Col(P)>& colour) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const P p{x + 0.5f, y + 0.5f};
      // Distance is measured at the pixel's centre: -0.5 or less covers it fully, 0 covers half,
      // 0.5 or more leaves it untouched.
      const float k = std::clamp(0.5f - d(p), 0.0f, 1.0f);
      if (k > 0) Over(x, y, colour(p), k);
    }
}

void Picture::Paint(const std::function<Col(P)>& colour) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Col c = colour({x + 0.5f, y + 0.5f});
      px[size_t(y) * w + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
}

void Picture::Blit(const Picture& src, int ox, int oy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (x + ox >= 0 && y + oy >= 0 && x + ox < w && y + oy < h)
        px[size_t(y + oy) * w + x + ox] = src.px[size_t(y) * src.w + x];
}

Picture Picture::FlipX() const {
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.px[size_t(y) * w + x] = px[size_t(y) * w + (w - 1 - x)];
  return out;
}

Picture Picture::FlipY() const {
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.px[size_t(y) * w + x] = px[size_t(h - 1 - y) * w + x];
  return out;
}

void Picture::Text(const std::string& font, const std::string& text, float cx, float cy, float size,
                   Col c) {
  kv::RasterFont f = kv::LoadRasterFont(kv::FromUtf8(font), int(size), 4);
  if (!f) {
    std::fprintf(stderr, "kv_stadium: no font %s\n", font.c_str());
    return;
  }
  const kv::String t = kv::FromUtf8(text);
  const int width = f->TextWidth(t);
  int pen = int(cx) - width / 2;
  const int top = int(cy) - f->height / 2;
  for (char16_t ch : t) {
    const kv::TGlyph& g = f->Glyph(ch);
    if (g.image && !g.image->frames.empty()) {
      const kv::PixelBuffer& pm = g.image->frames[0].pixmap;
      for (int y = 0; y < pm->height; ++y)
        for (int x = 0; x < pm->width; ++x)
          Over(pen + g.left + x, top + g.top + y, c, float(pm->ReadPixel(x, y) >> 24) / 255.0f);
    }
    // The pen moves on even for a glyph without an image, which keeps gaps between words.
    pen += g.advance;
  }
}

bool Picture::Save(const std::string& path) const {
  kv::PixelBuffer pm = kv::CreatePixmap(w, h, kv::PF_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Col& c = px[size_t(y) * w + x];
      auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      const float a = c.a;
      // Half-transparent white is held as 0.5 in all four channels; 0.5 / 0.5 restores full white,
      // giving 0x80FFFFFF. Zero alpha is written as 0 to avoid dividing by it.
      const uint32_t argb = a > 0 ? byte(a) << 24 | byte(c.r / a) << 16 | byte(c.g / a) << 8 | byte(c.b / a) : 0;
      pm->WritePixel(x, y, argb);
    }
  if (!kv::SavePixmapPNG(pm, kv::FromUtf8(path))) {
    std::fprintf(stderr, "kv_stadium: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace art
