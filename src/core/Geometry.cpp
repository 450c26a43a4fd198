#include "core/Geometry.h"

#include <cmath>

#include "core/Numbers.h"
#include "core/Trig.h"

namespace kv {

float GetAngle(float x1, float y1, float x2, float y2) {
  const float dy = y2 - y1;
  const float dx = x2 - x1;
  float a = static_cast<float>(ATan2Deg(dy, dx));
  if (a > 359) a -= 360;
  if (a < 0) a += 360;
  return a;
}

int WholeAngleEstimate(float dx, float dy, double margin) {
  const double ax = std::fabs(double(dx)), ay = std::fabs(double(dy));
  // Also false for NaN; infinities fail the finite test below.
  if (!(ax > 0 || ay > 0) || !std::isfinite(ax) || !std::isfinite(ay)) return -1;
  // The angle of (ax, ay) in [0, pi/2] from the arc tangent of a quotient u, |u| <= tan(pi/8),
  // by its series up to u^15. The series alternates with falling terms, so the error is below
  // the first term left out, u^17 / 17 < 1.9e-8 radians (1.1e-6 degrees); the sums and
  // differences of two floats are exact in double, the rest rounds at the 1e-16 level.
  const double lo = ax < ay ? ax : ay, hi = ax < ay ? ay : ax;
  constexpr double kTanEighth = 0.41421356237309505;  // tan(pi/8)
  double u, base;
  if (lo <= kTanEighth * hi) {
    u = lo / hi, base = 0;
  } else {
    u = (lo - hi) / (lo + hi), base = 3.14159265358979323846 / 4;
  }
  const double u2 = u * u;
  const double series =
      u * (1 + u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 + u2 * (-1.0 / 11 +
                 u2 * (1.0 / 13 + u2 * (-1.0 / 15))))))));
  double angle = (base + series) * kRadToDeg;  // of the steeper side when ay > ax
  if (ay > ax) angle = 90 - angle;
  if (dx < 0) angle = 180 - angle;
  if (dy < 0) angle = 360 - angle;
  // GetAngle rounds the arc tangent to float (half a step: 7.7e-6 degrees below 256) and, below
  // the x axis, rounds again adding 360 (1.6e-5 degrees): its answer is within 2.5e-5 degrees of
  // the true direction, so a margin well above that and the estimate's error keeps both in the
  // same whole degree.
  const double whole = std::floor(angle);
  if (angle - whole < margin || whole + 1 - angle < margin) return -1;
  return int(whole);
}

int GetWholeAngle(float x1, float y1, float x2, float y2) {
  const int quick = WholeAngleEstimate(x2 - x1, y2 - y1, 1e-3);
  return quick >= 0 ? quick : FloatToInt(GetAngle(x1, y1, x2, y2));
}

float GetAngleDifference(float angle1, float angle2, int absolute) {
  const TMyVector a = TMyVector::Create(10 * CosDeg(angle1), 10 * SinDeg(angle1), 0);
  const TMyVector b = TMyVector::Create(10 * CosDeg(angle2), 10 * SinDeg(angle2), 0);
  float d = static_cast<float>(ATan2Deg(GetCrossProduct(a, b), a.GetDotPV(b)));
  if (absolute) d = std::fabs(d);
  return d;
}

bool AngleDifferenceAtLeast(float angle1, float angle2, float limit) {
  // The measured difference strays from the exact turn between the two directions by a few
  // hundred-thousandths of a degree at most (the cross product is rounded to float, the result
  // too); a hundredth of a degree on either side of the limit leaves no doubt. The exact turn:
  // the difference of two floats is exact in double, and so are fmod and 360 - d.
  if (std::fabs(angle1) <= 720 && std::fabs(angle2) <= 720) {  // not for NaN or far-out angles
    double d = std::fmod(std::fabs(double(angle2) - double(angle1)), 360.0);
    if (d > 180) d = 360 - d;
    if (d > double(limit) + 0.01) return true;
    if (d < double(limit) - 0.01) return false;
  }
  return GetAngleDifference(angle1, angle2, 1) >= limit;
}

void SinCosDeg(float angle, double& sine, double& cosine) {
  struct Table {
    double sine[361], cosine[361];
    Table() {
      for (int k = 0; k <= 360; ++k) sine[k] = SinDeg(double(k)), cosine[k] = CosDeg(double(k));
    }
  };
  static const Table table;
  // Not -0, whose sine is -0.
  if (angle >= 0 && angle <= 360 && !std::signbit(angle)) {
    const int k = int(angle);
    if (float(k) == angle) {
      sine = table.sine[k];
      cosine = table.cosine[k];
      return;
    }
  }
  sine = SinDeg(angle);
  cosine = CosDeg(angle);
}

void WrapAngle(float& angle) {
  // Stepping by 360 never ends for NaN, infinities or huge values; those come back as 0, and
  // far-out finite angles are brought near first (fmod is exact, so the result is the same as
  // stepping would give).
  if (!std::isfinite(angle)) {
    angle = 0;
    return;
  }
  if (std::fabs(angle) >= 720) angle = std::fmod(angle, 360.0f);
  while (!(angle >= 0)) angle += 360;
  // "Above 359" in whole degrees: 359.5 is already in range and stays.
  while (angle >= 360) angle -= 360;
}

float GetCrossProduct(const TMyVector& first, const TMyVector& second) {
  return static_cast<float>(first.X * second.Y - first.Y * second.X);
}

TInterceptPoint GetIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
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

int IsNearSegment(float x1, float y1, float x2, float y2, float px, float py, float radius) {
  return TSegment(x1, y1, x2, y2, radius).IsNear(px, py);
}

TSegment::TSegment(float ax, float ay, float bx, float by, float r)
    : x1(ax), y1(ay), x2(bx), y2(by), radius(r), dx(bx - ax), dy(by - ay),
      lengthsqr(dx * dx + dy * dy) {
  const float m = r + 1;
  left = (ax < bx ? ax : bx) - m;
  right = (ax < bx ? bx : ax) + m;
  top = (ay < by ? ay : by) - m;
  bottom = (ay < by ? by : ay) + m;
  // Written so that NaN leaves the box unused.
  boxed = std::fabs(ax) < kBoxLimit && std::fabs(ay) < kBoxLimit && std::fabs(bx) < kBoxLimit &&
          std::fabs(by) < kBoxLimit && r < kBoxLimit;
}

int TSegment::IsNearMeasured(float px, float py) const {
  float t = (dx * (px - x1) + dy * (py - y1)) / lengthsqr;
  ClampFloat(t, 0, 1);  // a zero-length segment gives NaN, which becomes 0
  const float nx = x1 * (1 - t) + x2 * t;
  const float ny = y1 * (1 - t) + y2 * t;
  return GetDistance(px, py, nx, ny) < radius ? 1 : 0;
}

void ClampInt(int32_t& value, int32_t min, int32_t max) {
  if (value < min) value = min;
  if (value > max) value = max;
}

void ClampFloat(float& value, float min, float max) {
  if (!(value >= min)) value = min;
  if (value > max) value = max;
}

void ClampDouble(double& value, double min, double max) {
  if (!(value >= min)) value = min;
  if (value > max) value = max;
}

void ApproachValue(float& value, float target, float rate) { value += rate * (target - value); }

}  // namespace kv
