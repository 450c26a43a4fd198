#include "core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Numbers.h"
#include "core/Trig.h"

namespace kv {

float GetAngle(float x1, float y1, float x2, float y2) {
  const float dy = y2 - y1;
  const float dx = x2 - x1;
  float a = ATan2DegFloat(dy, dx);
  if (a > 359) a -= 360;
  if (a < 0) a += 360;
  return a;
}

namespace {

// The tangents of the whole degrees from 0 to 45 (TanDeg(k), the ends exact; then one above
// every quotient), the slope of the tangent there in units per degree, and for each 1/256 step
// of a tangent the whole degree it starts in: with them the degree of a quotient is found by one
// look and at most one step.
struct TTangentTable {
  double tangent[47] = {
    0.0, 0.017455064928217585, 0.03492076949174773, 0.05240777928304121, 0.06992681194351041,
    0.08748866352592401, 0.10510423526567647, 0.1227845609029046, 0.14054083470239145,
    0.15838444032453627, 0.17632698070846498, 0.19438030913771848, 0.21255656167002213,
    0.23086819112556312, 0.24932800284318068, 0.2679491924311227, 0.2867453857588079,
    0.3057306814586604, 0.3249196962329063, 0.34432761328966527, 0.36397023426620234,
    0.3838640350354158, 0.4040262258351568, 0.42447481620960476, 0.4452286853085362,
    0.4663076581549986, 0.48773258856586144, 0.5095254494944288, 0.5317094316614788,
    0.554309051452769, 0.5773502691896257, 0.6008606190275604, 0.6248693519093275,
    0.6494075931975106, 0.6745085168424267, 0.7002075382097097, 0.7265425280053609,
    0.7535540501027942, 0.7812856265067174, 0.809784033195007, 0.8390996311772799,
    0.8692867378162267, 0.9004040442978399, 0.9325150861376618, 0.9656887748070739, 1.0,
    2.0};
  double slope[47] = {};
  unsigned char start[257] = {};
  constexpr TTangentTable() {
    for (int k = 0; k <= 46; ++k) slope[k] = kDegToRad * (1 + tangent[k] * tangent[k]);
    for (int i = 0; i <= 256; ++i) {
      int k = 0;
      while (tangent[k + 1] <= double(i) / 256) ++k;
      start[i] = static_cast<unsigned char>(k);
    }
  }
};
constexpr TTangentTable kTangents;

}  // namespace

int WholeAngleEstimate(float dx, float dy, double margin) {
  const float fx = std::fabs(dx), fy = std::fabs(dy);
  // Also false for NaN; infinities fail the finite test below.
  if (!(fx > 0 || fy > 0) || !std::isfinite(fx) || !std::isfinite(fy)) return -1;
  // The direction folded into [0, 45] degrees has the arc tangent of the quotient u of the
  // shorter side by the longer; its whole degree k is where u lies among the tangents of the
  // whole degrees. The quotient of two floats rounds at the 1e-16 level, the tangents too, so
  // the place of u among them is the place of the true direction. Which way the direction was
  // folded is a coin toss from call to call, so it is undone by selects rather than branches.
  // (The lesser and greater are taken as floats, where the compiler picks them without a jump.)
  const double lo = std::min(fx, fy), hi = std::max(fx, fy);
  const double u = lo / hi;
  int k = kTangents.start[int(u * 256)];
  // A 1/256 step of the tangent is less than a degree's, so one step on at most.
  k += kTangents.tangent[k + 1] <= u ? 1 : 0;
  // margin degrees inside the degree. The tangent is convex here: over margin degrees inside
  // degree k it rises by at most margin times its slope at k + 1 (for margin below 1), so these
  // bounds keep at least the margin.
  const double rise = margin * kTangents.slope[k + 1];
  if (u - kTangents.tangent[k] < rise || kTangents.tangent[k + 1] - u < rise) return -1;
  // Twice the angle of the middle of degree k, unfolded: its half rounded down is the degree.
  int twice = 2 * k + 1;
  twice = fy > fx ? 180 - twice : twice;
  twice = dx < 0 ? 360 - twice : twice;
  twice = dy < 0 ? 720 - twice : twice;
  // GetAngle rounds the arc tangent to float (half a step: 7.7e-6 degrees below 256) and, below
  // the x axis, rounds again adding 360 (1.6e-5 degrees): its answer is within 2.5e-5 degrees of
  // the true direction, so a margin well above that keeps both in the same whole degree.
  return twice / 2;
}

namespace {

// The arc tangents of 0, 1/64, ..., 1, as the library gives them.
struct TArcTangentTable {
  double value[65];
  TArcTangentTable() {
    for (int i = 0; i <= 64; ++i) value[i] = std::atan(double(i) / 64);
  }
};

}  // namespace

bool ATan2DegEstimate(float y, float x, double margin, float& answer) {
  static const TArcTangentTable table;
  const float ax = std::fabs(x), ay = std::fabs(y);
  // The axes (and -0) and the tiny, huge and NaN are the library's.
  if (!(ax >= 1e-30f && ay >= 1e-30f && ax <= 1e30f && ay <= 1e30f)) return false;
  const bool steep = ay > ax;
  const float lo = steep ? ax : ay, hi = steep ? ay : ax;
  // The quotient u = lo / hi in [0, 1] is placed at the nearest c = i / 64; then
  // atan(u) = atan(c) + atan(t), t = (u - c) / (1 + u c) = (lo - c hi) / (hi + c lo), with
  // |t| below 1/128 and a hair. c hi and c lo are exact (7 bits times 24), so t carries only
  // the roundings of one difference, one sum and one quotient.
  const int i = int(lo / hi * 64.0f + 0.5f);
  const double c = double(i) / 64;
  const double t = (double(lo) - c * double(hi)) / (double(hi) + c * double(lo));
  const double t2 = t * t;
  // The series to t^7: what it leaves out is below t^9 / 9, under 1e-20.
  const double series = t + t * t2 * (-1.0 / 3 + t2 * (1.0 / 5 - t2 * (1.0 / 7)));
  double a = table.value[i] + series;
  constexpr double kHalfPi = 1.57079632679489661923, kPi = 3.14159265358979323846;
  if (steep) a = kHalfPi - a;
  if (x < 0) a = kPi - a;
  if (y < 0) a = -a;
  const double d = a * kRadToDeg;
  if (!(std::fabs(d) >= 1e-30)) return false;  // the float would be tiny or nothing
  // The library's answer and this one lie within a few units of the 16th digit of the true
  // angle; both round to the same float unless it lies that near the rounding point between
  // two floats. Those points are found from the float's neighbours.
  const float f = float(d);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const uint32_t upbits = bits + 1, downbits = bits - 1;
  float up, down;
  std::memcpy(&up, &upbits, sizeof up);
  std::memcpy(&down, &downbits, sizeof down);
  const double room = margin * std::fabs(d);
  answer = f;
  return std::fabs(d - (double(f) + double(up)) / 2) > room &&
         std::fabs(d - (double(f) + double(down)) / 2) > room;
}

float ATan2DegFloat(float y, float x) {
  float quick;
  if (ATan2DegEstimate(y, x, 2e-14, quick)) return quick;
  return static_cast<float>(ATan2Deg(y, x));
}

int GetWholeAngle(float x1, float y1, float x2, float y2) { return WholeAngleOf(x2 - x1, y2 - y1); }

int WholeAngleOf(float dx, float dy) {
  const int quick = WholeAngleEstimate(dx, dy, 1e-3);
  // GetAngle subtracts the origin, which leaves every float (-0 and NaN too) as it is.
  return quick >= 0 ? quick : FloatToInt(GetAngle(0, 0, dx, dy));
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
  // the difference of two floats is exact in double, and so are its fmod by 360 and 360 - d.
  if (std::fabs(angle1) <= 720 && std::fabs(angle2) <= 720) {  // not for NaN or far-out angles
    double d = std::fabs(double(angle2) - double(angle1));
    // The fmod by steps of 360, each exact here (below 1440 the result needs no finer place
    // than d has), without the library's call.
    while (d >= 360) d -= 360;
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

int IsNearSegment(float x1, float y1, float x2, float y2, float px, float py, float radius) {
  return TSegment(x1, y1, x2, y2, radius).IsNear(px, py);
}

void ClampInt(int32_t& value, int32_t min, int32_t max) {
  if (value < min) value = min;
  if (value > max) value = max;
}

void ClampDouble(double& value, double min, double max) {
  if (!(value >= min)) value = min;
  if (value > max) value = max;
}

void ApproachValue(float& value, float target, float rate) { value += rate * (target - value); }

}  // namespace kv
