// Draws the star of the star showers and the managers' speech bubble:
//   kv_matchfx <output folder>
// Both are white where the game tints them; the bubble has a dark outline that stays dark.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Image.h"

namespace {

using namespace kv;

constexpr int kSamples = 4;  // per axis, for smooth edges

struct Vec {
  float x, y;
};

float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }

// Signed distance to a triangle (negative inside).
float TriangleDistance(Vec p, Vec a, Vec b, Vec c) {
  const Vec v[3] = {a, b, c};
  float d = 1e9f, s = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const Vec e = Sub(v[(i + 1) % 3], v[i]), w = Sub(p, v[i]);
    const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    const Vec q = {w.x - e.x * t, w.y - e.y * t};
    d = std::min(d, Dot(q, q));
  }
  // Inside when the point lies on the same side of all three edges.
  auto side = [&](Vec a0, Vec b0) { return (b0.x - a0.x) * (p.y - a0.y) - (b0.y - a0.y) * (p.x - a0.x); };
  const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
  if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) s = -1.0f;
  return s * std::sqrt(d);
}

// Approximate signed distance to an ellipse: its implicit value over its gradient.
float EllipseDistance(Vec p, Vec c, float rx, float ry) {
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float k = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
  if (k == 0) return -std::min(rx, ry);
  const float gx = dx / (rx * rx) / k, gy = dy / (ry * ry) / k;
  return (k - 1.0f) / std::sqrt(gx * gx + gy * gy);
}

bool Save(const PixelBuffer& pm, const std::string& path) {
  if (!SavePixmapPNG(pm, FromUtf8(path))) {
    std::fprintf(stderr, "kv_matchfx: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

PixelBuffer Star() {
  const int size = 128;
  const float c = size / 2.0f, outer = 44, inner = 18;
  PixelBuffer pm = CreatePixmap(size, size, PF_RGBA8888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float core = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = x + (sx + 0.5f) / kSamples - c, py = y + (sy + 0.5f) / kSamples - c;
          const float r = std::sqrt(px * px + py * py), a = std::atan2(py, px) + 1.5707963f;
          // Five points: the edge radius swings between the inner and the outer radius.
          const float swing = std::pow(std::fabs(std::cos(2.5f * a)), 2.0f);
          if (r < inner + (outer - inner) * swing) core += 1;
        }
      core /= kSamples * kSamples;
      const float r = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c));
      const float glow = 0.45f * std::exp(-r / 14.0f) * std::clamp((c - r) / 8.0f, 0.0f, 1.0f);
      const float a = std::min(1.0f, core + glow * (1 - core));
      pm->WritePixel(x, y, (uint32_t)std::lround(a * 255) << 24 | 0xFFFFFFu);
    }
  return pm;
}

PixelBuffer Speech() {
  const int w = 256, h = 132;
  const Vec centre = {127, 39}, tip = {51, 127};
  const float rx = 120, ry = 35, outline = 3;
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float white = 0, dark = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec p = {x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
          const float d = std::min(EllipseDistance(p, centre, rx - outline, ry - outline),
                                   TriangleDistance(p, {72, 60}, {112, 60}, {tip.x + 1, tip.y - 3}));
          if (d < 0) white += 1;
          else if (d < outline) dark += 1;
        }
      const float n = kSamples * kSamples;
      white /= n;
      dark /= n;
      const float a = white + dark;
      const int grey = a > 0 ? (int)std::lround(255 * white / a + 40 * dark / a) : 0;
      pm->WritePixel(x, y, (uint32_t)std::lround(a * 255) << 24 | (uint32_t)grey << 16 | (uint32_t)grey << 8 |
                               (uint32_t)grey);
    }
  return pm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv_matchfx <output folder>\n");
    return 1;
  }
  const std::string dir = argv[1];
  return Save(Star(), dir + "/Star.png") && Save(Speech(), dir + "/Speech.png") ? 0 : 1;
}
