#include "platform/Overlap.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Exact at whole quarter turns, so that turned masks land on the same texels every time.
void SinCos(float degrees, float& s, float& c) {
  double q = std::fmod((double)degrees, 360.0);
  if (q < 0) q += 360.0;
  if (q == 0) { s = 0; c = 1; return; }
  if (q == 90) { s = 1; c = 0; return; }
  if (q == 180) { s = 0; c = -1; return; }
  if (q == 270) { s = -1; c = 0; return; }
  double r = q * 3.14159265358979323846 / 180.0;
  s = (float)std::sin(r);
  c = (float)std::cos(r);
}

// One image as placed: world = pos + A (t - handle) with A = R S; and back again.
struct TPlaced {
  const TImageFrame* frame;
  float px, py, hx, hy;
  float ia, ib, ic, id;  // inverse of A
  float x0, y0, x1, y1;  // world box of the solid texels
};

bool Place(const Image& image, float x, float y, int frame, float rotation, float sx, float sy,
           TPlaced& p) {
  if (!image || frame < 0 || frame >= (int)image->frames.size()) return false;
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  // A picture left in its file until drawn has its mask made now; a frame whose mask is already
  // made (a painted footballer's, cut from his sheet) is tested without painting its pixels.
  TImageFrame& held = image->frames[frame];
  const TImageFrame& f = held.shapepending ? held.Shaped() : held;
  if (f.Empty()) return false;
  float s, c;
  SinCos(rotation, s, c);
  p.frame = &f;
  p.px = x;
  p.py = y;
  p.hx = image->handlex;
  p.hy = image->handley;
  p.ia = c / sx;
  p.ib = s / sx;
  p.ic = -s / sy;
  p.id = c / sy;
  const float a = c * sx, b = -s * sy, cc = s * sx, d = c * sy;
  p.x0 = p.y0 = INFINITY;
  p.x1 = p.y1 = -INFINITY;
  const float bx[2] = {(float)f.boxx0 - p.hx, (float)f.boxx1 - p.hx};
  const float by[2] = {(float)f.boxy0 - p.hy, (float)f.boxy1 - p.hy};
  for (float u : bx)
    for (float v : by) {
      float wx = x + a * u + b * v, wy = y + cc * u + d * v;
      p.x0 = std::min(p.x0, wx);
      p.x1 = std::max(p.x1, wx);
      p.y0 = std::min(p.y0, wy);
      p.y1 = std::max(p.y1, wy);
    }
  return true;
}

bool SolidAt(const TPlaced& p, float wx, float wy) {
  const float dx = wx - p.px, dy = wy - p.py;
  const float u = p.hx + p.ia * dx + p.ib * dy;
  const float v = p.hy + p.ic * dx + p.id * dy;
  const TImageFrame& f = *p.frame;
  if (!(u >= (float)f.boxx0 && u < (float)f.boxx1 && v >= (float)f.boxy0 && v < (float)f.boxy1))
    return false;
  return f.Solid((int)u, (int)v);
}

}  // namespace

int ImagesOverlap(const Image& image1, float x1, float y1, int frame1, float rotation1,
                  float scalex1, float scaley1, const Image& image2, float x2, float y2, int frame2,
                  float rotation2, float scalex2, float scaley2) {
  TPlaced a, b;
  if (!Place(image1, x1, y1, frame1, rotation1, scalex1, scaley1, a)) return 0;
  if (!Place(image2, x2, y2, frame2, rotation2, scalex2, scaley2, b)) return 0;
  const float ix0 = std::max(a.x0, b.x0), ix1 = std::min(a.x1, b.x1);
  const float iy0 = std::max(a.y0, b.y0), iy1 = std::min(a.y1, b.y1);
  if (!(ix0 < ix1 && iy0 < iy1)) return 0;

  // Sample the shared box at pixel centres, finer where an image is shrunk so that its texels
  // are smaller than a pixel (down to a sixteenth).
  float step = std::min({1.0f, std::fabs(scalex1), std::fabs(scaley1), std::fabs(scalex2),
                         std::fabs(scaley2)});
  step = std::max(step, 1.0f / 16.0f);
  const float sx0 = (std::floor(ix0 / step) + 0.5f) * step;
  const float sy0 = (std::floor(iy0 / step) + 0.5f) * step;
  for (float wy = sy0; wy < iy1; wy += step) {
    if (wy < iy0) continue;
    for (float wx = sx0; wx < ix1; wx += step) {
      if (wx < ix0) continue;
      if (SolidAt(a, wx, wy) && SolidAt(b, wx, wy)) return 1;
    }
  }
  return 0;
}

}  // namespace kv
