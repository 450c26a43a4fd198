// Plane geometry in degrees and value clamps shared by the match engine, the drills, the world
// map and the screens. Angles: 0 along +x, growing toward +y (y points down the screen).
// No state, no allocation.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Vector.h"

namespace kv {

// The result of GetIntersection: the crossing point of the two lines, the position along each
// segment (0 at its start, 1 at its end) and intercept 1 when the segments themselves cross.
struct TInterceptPoint {
  float x = 0;
  float y = 0;
  float intercept_AB = 0;
  float intercept_CD = 0;
  int intercept = 0;
};

// Direction from point 1 to point 2, in [0, 360).
float GetAngle(float x1, float y1, float x2, float y2);
// float(ATan2Deg(y, x)), bit for bit: a direction that lies clearly inside one float is placed by
// a short series of the arc tangent, and only one near the rounding between two floats (or on
// an axis, tiny, NaN or infinite) asks the library.
float ATan2DegFloat(float y, float x);
// The series' answer, for its tests: true when it lies more than margin (relative to the angle)
// from the rounding between two floats, and so may be trusted.
bool ATan2DegEstimate(float y, float x, double margin, float& answer);
// FloatToInt(GetAngle(x1, y1, x2, y2)), the same answer, for callers that keep whole degrees:
// a direction clearly inside one degree is placed without the arc tangent.
int GetWholeAngle(float x1, float y1, float x2, float y2);
// GetWholeAngle of the step (dx, dy) from the origin: GetWholeAngle(x1, y1, x2, y2) is
// WholeAngleOf(x2 - x1, y2 - y1), bit for bit.
int WholeAngleOf(float dx, float dy);

// A direction in whole degrees measured now and worked out when first read: the step is kept
// and the degree found (WholeAngleOf, so GetWholeAngle's answer for the same points) only if
// somebody asks. A footballer's directions are measured every step and most of them are read
// on few. Reads and assignments are those of an int.
class TWholeAngle {
 public:
  TWholeAngle() = default;
  TWholeAngle(int degrees) : degrees_(degrees) {}
  // GetWholeAngle(x1, y1, x2, y2), when read.
  void Measure(float x1, float y1, float x2, float y2) {
    dx_ = x2 - x1;
    dy_ = y2 - y1;
    pending_ = true;
  }
  operator int() const {
    if (pending_) {
      degrees_ = WholeAngleOf(dx_, dy_);
      pending_ = false;
    }
    return degrees_;
  }

 private:
  float dx_ = 0, dy_ = 0;
  mutable int degrees_ = 0;
  mutable bool pending_ = false;
};
// The quick estimate GetWholeAngle trusts when it lies at least margin degrees (below 1) inside
// a whole degree; -1 when it does not (also for no direction, NaN and infinities). Open for its
// tests.
int WholeAngleEstimate(float dx, float dy, double margin);
// Signed turn from angle1 to angle2 in (-180, 180]; its size when absolute is not 0.
float GetAngleDifference(float angle1, float angle2, int absolute);
// GetAngleDifference(angle1, angle2, 1) >= limit, the same answer, but without the sines and
// cosines wherever the plain difference of the angles lies clearly to one side of the limit.
bool AngleDifferenceAtLeast(float angle1, float angle2, float limit);
// CosDeg and SinDeg of the angle, bit for bit; a whole degree from 0 to 360 (the footballers'
// truncated headings) is read from a table of those same values.
void SinCosDeg(float angle, double& sine, double& cosine);
// Moves the angle into 0..359 (values between 359 and 360 stay).
void WrapAngle(float& angle);
// ClampInt's rule (below) for floats; a value that is not >= min (NaN) counts as below.
inline void ClampFloat(float& value, float min, float max) {
  if (!(value >= min)) value = min;
  if (value > max) value = max;
}

// The way from old to now at f (0 old, 1 now). A value that has not moved stays exactly where it
// stands, which the blend of the two need not give: a zoom of 1.75 can come out a hair over it.
inline float Between(float old, float now, float f) { return old == now ? now : now * f + old * (1 - f); }

// Asked for every pair of players every step, so it is inline.
inline float GetDistance(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2;
  const float dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}
float GetCrossProduct(const TMyVector& first, const TMyVector& second);
// The segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4). Inline: the keeper's foresight asks it
// three times for every step of a shot's flight, the sums of the fixed ends being the same each
// time.
inline TInterceptPoint GetIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                       float y4) {
  TInterceptPoint p;
  const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (d == 0) return p;  // parallel or degenerate
  p.intercept_AB = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
  p.intercept_CD = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
  p.x = x1 + p.intercept_AB * (x2 - x1);
  p.y = y1 + p.intercept_AB * (y2 - y1);
  p.intercept = p.intercept_AB >= 0 && p.intercept_AB <= 1 && p.intercept_CD >= 0 && p.intercept_CD <= 1;
  return p;
}
// 1 when (px, py) is nearer than radius to the segment (x1, y1)-(x2, y2).
int IsNearSegment(float x1, float y1, float x2, float y2, float px, float py, float radius);

// IsNearSegment for many points against one segment and radius (a passing lane against every
// player): the segment's own sums are made once, and a point well outside the segment's box
// widened by the radius is answered at once. The answers are IsNearSegment's, bit for bit.
struct TSegment {
  TSegment(float ax, float ay, float bx, float by, float r)
      : x1(ax), y1(ay), x2(bx), y2(by), radius(r), dx(bx - ax), dy(by - ay), lengthsqr(dx * dx + dy * dy) {
    Box();
  }
  // The same segment with another radius (the passing lane's half-width twin): the segment's
  // sums are taken over, the box made for the radius.
  TSegment(const TSegment& same, float r)
      : x1(same.x1), y1(same.y1), x2(same.x2), y2(same.y2), radius(r), dx(same.dx), dy(same.dy),
        lengthsqr(same.lengthsqr) {
    Box();
  }
  int IsNear(float px, float py) const { return InBox(px, py) ? IsNearMeasured(px, py) : 0; }
  // False when the point is more than the radius and a pixel outside the box: the nearest point
  // of the segment lies in the box (within rounding), so the distance to it cannot come under
  // the radius. The sides are tested together, with one jump for the answer rather than one
  // for each side, which the processor would guess wrong for points strewn round the pitch.
  bool InBox(float px, float py) const {
    return !boxed || !((px < left) | (px > right) | (py < top) | (py > bottom));
  }
  int IsNearMeasured(float px, float py) const {
    float t = (dx * (px - x1) + dy * (py - y1)) / lengthsqr;
    ClampFloat(t, 0, 1);  // a zero-length segment gives NaN, which becomes 0
    const float nx = x1 * (1 - t) + x2 * t;
    const float ny = y1 * (1 - t) + y2 * t;
    return GetDistance(px, py, nx, ny) < radius ? 1 : 0;
  }

  // Coordinates and radii below this leave the nearest point within a quarter pixel of the box.
  static constexpr float kBoxLimit = 1048576.0f;

  float x1, y1, x2, y2, radius;
  float dx, dy, lengthsqr;
  float left, right, top, bottom;  // the box with its slack
  // The box answers only for a segment and radius of sane size, where rounding moves the
  // nearest point by far less than the pixel of slack it keeps.
  bool boxed;

 private:
  void Box() {
    const float m = radius + 1;
    left = (x1 < x2 ? x1 : x2) - m;
    right = (x1 < x2 ? x2 : x1) + m;
    top = (y1 < y2 ? y1 : y2) - m;
    bottom = (y1 < y2 ? y2 : y1) + m;
    // Written so that NaN leaves the box unused.
    boxed = std::fabs(x1) < kBoxLimit && std::fabs(y1) < kBoxLimit && std::fabs(x2) < kBoxLimit &&
            std::fabs(y2) < kBoxLimit && radius < kBoxLimit;
  }
};

// The boxes of two segments asked together, a point for each: bit 1 when the first point is in
// the first box (TSegment::InBox), bit 2 when the second is in the second. Where the processor
// compares four floats at once the eight sides are one question; a segment without its box
// has sides at the infinities, which every point lies within, as InBox says.
class TBoxPair {
 public:
#if defined(__SSE2__)
  TBoxPair(const TSegment& first, const TSegment& second) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float l1 = first.boxed ? first.left : -inf, t1 = first.boxed ? first.top : -inf;
    const float r1 = first.boxed ? first.right : inf, b1 = first.boxed ? first.bottom : inf;
    const float l2 = second.boxed ? second.left : -inf, t2 = second.boxed ? second.top : -inf;
    const float r2 = second.boxed ? second.right : inf, b2 = second.boxed ? second.bottom : inf;
    low_ = _mm_setr_ps(l1, t1, l2, t2);
    high_ = _mm_setr_ps(r1, b1, r2, b2);
  }
#else
  TBoxPair(const TSegment& first, const TSegment& second) : first_(first), second_(second) {}
#endif
  int In(float x1, float y1, float x2, float y2) const {
#if defined(__SSE2__)
    const __m128 p = _mm_setr_ps(x1, y1, x2, y2);
    // A side is crossed when the point is below the low side or above the high one; NaN
    // crosses none, as with InBox.
    const int out = _mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(p, low_), _mm_cmpgt_ps(p, high_)));
    return ((out & 3) == 0 ? 1 : 0) | ((out & 12) == 0 ? 2 : 0);
#else
    return (first_.InBox(x1, y1) ? 1 : 0) | (second_.InBox(x2, y2) ? 2 : 0);
#endif
  }

 private:
#if defined(__SSE2__)
  __m128 low_, high_;
#else
  const TSegment& first_;
  const TSegment& second_;
#endif
};

// Below min becomes min, then above max becomes max (so with min > max the result is max).
// The float forms treat a value that is not >= min (NaN) as below.
void ClampInt(int32_t& value, int32_t min, int32_t max);
void ClampDouble(double& value, double min, double max);
// value += rate * (target - value)
void ApproachValue(float& value, float target, float rate);

}  // namespace kv
