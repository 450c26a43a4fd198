#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Trig.h"
#include "core/Vector.h"

using namespace kv;

TEST(Geometry, AnglesAndDifferences) {
  EXPECT_FLOAT_EQ(GetAngle(0, 0, 1, 0), 0);
  EXPECT_FLOAT_EQ(GetAngle(0, 0, 0, 1), 90);
  EXPECT_FLOAT_EQ(GetAngle(0, 0, -1, 0), 180);
  EXPECT_FLOAT_EQ(GetAngle(0, 0, 0, -1), 270);
  EXPECT_FLOAT_EQ(GetAngle(5, 5, 5, 5), 0);

  struct Case {
    float a1, a2;
    int absolute;
    float diff;
  } cases[] = {{0, 90, 0, 90}, {90, 0, 0, -90}, {90, 0, 1, 90}, {350, 10, 0, 20}, {10, 350, 0, -20}, {0, 180, 0, 180}};
  for (const Case& c : cases)
    EXPECT_NEAR(GetAngleDifference(c.a1, c.a2, c.absolute), c.diff, 1e-4) << c.a1 << " " << c.a2;
}

// The whole degree is the truncated measured angle for every direction: pitch-sized and
// random-bit coordinates, points lying at (or a hair off) whole degrees, the axes, -0, tiny and
// huge steps, no step, NaN and infinities. The points by whole degrees are the ones an estimate
// without its margin gets wrong, which the last check keeps true.
TEST(Geometry, GetWholeAngleIsTheTruncatedAngle) {
  int differ = 0, quick = 0, total = 0, wrongWithoutMargin = 0;
  auto check = [&](float x1, float y1, float x2, float y2) {
    const int exact = FloatToInt(GetAngle(x1, y1, x2, y2));
    if (GetWholeAngle(x1, y1, x2, y2) != exact) ++differ;
    if (WholeAngleOf(x2 - x1, y2 - y1) != exact) ++differ;
    TWholeAngle kept;
    kept.Measure(x1, y1, x2, y2);
    if (int(kept) != exact) ++differ;
    quick += WholeAngleEstimate(x2 - x1, y2 - y1, 1e-3) >= 0;
    const int bare = WholeAngleEstimate(x2 - x1, y2 - y1, 0);
    if (bare >= 0 && bare != exact) ++wrongWithoutMargin;
    ++total;
  };
  std::mt19937 rng(26);
  auto unit = [&] { return float(rng() >> 8) / float(1 << 24); };
  for (int k = 0; k < 300000; ++k)
    check(unit() * 800 - 400, unit() * 1000 - 500, unit() * 800 - 400, unit() * 1000 - 500);
  for (int k = 0; k < 100000; ++k) {
    const auto bits = [&] { uint32_t b = rng(); float f; std::memcpy(&f, &b, 4); return f; };
    check(0, 0, bits(), bits());
  }
  for (int deg = 0; deg < 360; ++deg)
    for (double r : {1e-30, 1e-3, 1.0, 37.0, 400.0, 1e6, 1e30}) {
      const float x = float(r * CosDeg(deg)), y = float(r * SinDeg(deg));
      check(0, 0, x, y);
      check(x, y, 0, 0);
      check(0, 0, std::nextafter(x, 1e38f), y);
      check(0, 0, x, std::nextafter(y, -1e38f));
      check(12.5f, -3.25f, 12.5f + x, -3.25f + y);
    }
  const float odd[] = {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-30f, -1e-30f, 1.0f, -1.0f, 3e38f, -3e38f,
                       INFINITY, -INFINITY, NAN};
  for (float dx : odd)
    for (float dy : odd) check(0, 0, dx, dy);
  check(5, 5, 5, 5);
  check(-1, 0, 1e30f, 1e-8f);
  EXPECT_EQ(differ, 0) << "of " << total;
  EXPECT_GT(quick, total / 2);
  EXPECT_GT(wrongWithoutMargin, 0);
}

// The series' float is the library's for every step: pitch-sized and random-bit steps, steps
// at (and a float off) whole degrees, the diagonals and the quarter turns between the eighths the
// series is split at, the axes and -0, tiny, huge and denormal sides, NaN and infinities. Almost
// every pitch-sized step is placed without the library.
TEST(Geometry, ATan2DegFloatIsTheLibrarysFloat) {
  int differ = 0, quick = 0, pitch = 0;
  auto check = [&](float y, float x) {
    const float want = float(ATan2Deg(y, x)), got = ATan2DegFloat(y, x);
    if (std::memcmp(&want, &got, sizeof want) != 0) {
      if (++differ < 5) ADD_FAILURE() << y << "," << x << ": " << got << " not " << want;
    }
  };
  std::mt19937 rng(29);
  auto unit = [&] { return float(rng() >> 8) / float(1 << 24); };
  for (int k = 0; k < 2000000; ++k) {
    const float y = unit() * 1000 - 500, x = unit() * 800 - 400;
    check(y, x);
    float unused;
    quick += ATan2DegEstimate(y, x, 2e-14, unused);
    ++pitch;
  }
  for (int k = 0; k < 1000000; ++k) {  // velocities: small steps
    check((unit() - 0.5f) * 1e-3f, (unit() - 0.5f) * 1e-3f);
  }
  const auto bits = [&] { uint32_t b = rng(); float f; std::memcpy(&f, &b, 4); return f; };
  for (int k = 0; k < 1000000; ++k) check(bits(), bits());
  for (int tenth = 0; tenth < 3600; ++tenth)
    for (double r : {1e-30, 1e-20, 1e-3, 1.0, 37.0, 400.0, 1e6, 1e20, 1e30}) {
      const float x = float(r * CosDeg(tenth / 10.0)), y = float(r * SinDeg(tenth / 10.0));
      check(y, x);
      check(std::nextafter(y, 1e38f), x);
      check(y, std::nextafter(x, -1e38f));
    }
  for (int i = 0; i <= 128; ++i)  // the quotients where the series changes its point
    for (float hi : {1.0f, 3.0f, 64.0f, 1000.0f}) {
      const float lo = hi * float(i) / 128;
      for (float l : {lo, std::nextafter(lo, 0.0f), std::nextafter(lo, 1e38f)})
        for (int q = 0; q < 4; ++q) {
          const float sl = q & 1 ? -l : l, sh = q & 2 ? -hi : hi;
          check(sl, sh);
          check(sh, sl);
        }
    }
  const float odd[] = {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-38f, 1e-31f, 1e-30f, -1e-30f, 1.0f, -1.0f,
                       1e30f, 3e38f, -3e38f, INFINITY, -INFINITY, NAN};
  for (float y : odd)
    for (float x : odd) check(y, x);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(quick, pitch - pitch / 1000);
}

// A kept direction answers for the points it was measured between, read once or again; an
// assigned one is that number until measured again, and the last measure counts.
TEST(Geometry, WholeAngleKeptIsReadAsMeasured) {
  TWholeAngle a;
  EXPECT_EQ(int(a), 0);
  a.Measure(10, 20, 10, 30);
  EXPECT_EQ(int(a), 90);
  EXPECT_EQ(int(a), 90);
  a = 270;
  EXPECT_EQ(int(a), 270);
  a.Measure(0, 0, -1, 0);
  a.Measure(0, 0, 1, 1);
  EXPECT_EQ(a + 1, 46);
  TWholeAngle copy = a;
  EXPECT_EQ(int(copy), 45);
}

// The quick answer is the measured one: a sweep over both directions and limits round the
// turn-window values, with the turns that fall right at a limit and the values that are
// always measured.
TEST(Geometry, AngleDifferenceAtLeastAnswersAsTheMeasuredDifference) {
  int differ = 0, atleast = 0;
  auto check = [&](float a1, float a2, float limit) {
    const bool quick = AngleDifferenceAtLeast(a1, a2, limit);
    if (quick != (GetAngleDifference(a1, a2, 1) >= limit)) ++differ;
    atleast += quick;
  };
  for (float limit : {0.0f, 20.0f, 35.0f, 45.0f, 179.9f, 180.0f}) {
    for (float a1 = -725; a1 <= 725; a1 += 7.3f)
      for (float a2 = -5; a2 <= 365; a2 += 0.997f) check(a1, a2, limit);
    for (float base : {0.0f, 90.0f, 200.5f, 359.0f, -40.0f, 700.0f})
      for (float e : {-0.02f, -0.005f, -1e-4f, 0.0f, 1e-4f, 0.005f, 0.02f})
        for (float sign : {-1.0f, 1.0f}) {
          check(base, base + sign * (limit + e), limit);
          check(base, base + sign * (360 - limit + e), limit);
        }
  }
  for (float bad : {NAN, INFINITY, -INFINITY, 3e38f, 1e6f}) {
    check(bad, 10, 20);
    check(10, bad, 20);
    check(10, 50, bad);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(atleast, 1000);
}

// The table gives the very bits the functions give, and the angles it does not hold (parts of
// a degree, beyond 360, below 0, -0 with its signed sine) are worked out as before.
TEST(Geometry, SinCosDegIsSinDegAndCosDegBitForBit) {
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::vector<float> angles;
  for (int k = 0; k <= 360; ++k) angles.push_back(float(k));
  for (float a : {-0.0f, 0.5f, 359.5f, 360.25f, 361.0f, -1.0f, -90.0f, 720.0f, 1e-30f, NAN})
    angles.push_back(a);
  for (float a : angles) {
    double s = 0, c = 0;
    SinCosDeg(a, s, c);
    EXPECT_TRUE(same(s, SinDeg(a)) || (std::isnan(s) && std::isnan(SinDeg(a)))) << a;
    EXPECT_TRUE(same(c, CosDeg(a)) || (std::isnan(c) && std::isnan(CosDeg(a)))) << a;
  }
}

TEST(Geometry, WrapAngle) {
  struct Case {
    float in, out;
  } cases[] = {{-725, 355}, {720, 0}, {359.5f, 359.5f}, {360, 0}, {-0.5f, 359.5f}, {1e7f, 1e7f - 27777 * 360.0f}};
  for (const Case& c : cases) {
    float a = c.in;
    WrapAngle(a);
    EXPECT_EQ(a, c.out) << c.in;
  }
  // These would step forever; they must come back in range instead.
  for (float bad : {NAN, INFINITY, -INFINITY, 3e38f}) {
    float a = bad;
    WrapAngle(a);
    EXPECT_TRUE(a >= 0 && a < 360) << bad;
  }
}

TEST(Geometry, DistanceIntersectionAndNearSegment) {
  EXPECT_FLOAT_EQ(GetDistance(0, 0, 3, 4), 5);

  TInterceptPoint p = GetIntersection(0, 0, 2, 0, 1, -1, 1, 1);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.intercept_AB, 0.5f);
  EXPECT_FLOAT_EQ(p.intercept_CD, 0.5f);
  EXPECT_EQ(p.intercept, 1);

  p = GetIntersection(0, 0, 1, 0, 2, -1, 2, 1);  // the lines cross beyond the first segment
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.intercept_AB, 2);
  EXPECT_EQ(p.intercept, 0);

  p = GetIntersection(0, 0, 1, 1, 0, 1, 1, 2);  // parallel: everything 0
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.intercept_AB, 0);
  EXPECT_EQ(p.intercept, 0);

  EXPECT_EQ(IsNearSegment(0, 0, 10, 0, 5, 0, 0), 0);  // distance 0 is not less than radius 0
  EXPECT_EQ(IsNearSegment(0, 0, 10, 0, 5, 0.9f, 1), 1);
  EXPECT_EQ(IsNearSegment(0, 0, 10, 0, 12, 0, 1.5f), 0);  // beyond the end: measured to (10, 0)
  EXPECT_EQ(IsNearSegment(0, 0, 10, 0, 11, 0, 1.5f), 1);
  EXPECT_EQ(IsNearSegment(3, 3, 3, 3, 3, 4, 1.5f), 1);  // zero length: the start point
}

// The segment's box answers only where measuring would say the same: random lanes and points
// all round them, points just beyond the box's slack, and the values that leave it unused. Two
// boxes asked together (the lane and its half-width twin, a point each) answer as each alone.
TEST(Geometry, SegmentBoxNeverChangesTheAnswer) {
  uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
  };
  int differ = 0, answered = 0, pairdiffer = 0;
  auto check = [&](float x1, float y1, float x2, float y2, float px, float py, float r) {
    const TSegment s(x1, y1, x2, y2, r);
    const int near = s.IsNear(px, py);
    if (near != s.IsNearMeasured(px, py)) ++differ;
    answered += near;
    const TSegment half(x1, y1, x2, y2, r * 0.5f);
    const int both = (s.InBox(px, py) ? 1 : 0) | (half.InBox(py, px) ? 2 : 0);
    if (TBoxPair(s, half).In(px, py, py, px) != both) ++pairdiffer;
  };
  for (int i = 0; i < 20000; ++i) {
    const float scale = i % 3 == 0 ? 1000.0f : i % 3 == 1 ? 20.0f : 1000000.0f;
    const float x1 = next(-scale, scale), y1 = next(-scale, scale);
    const float x2 = next(-scale, scale), y2 = next(-scale, scale);
    const float r = next(0, 60);
    for (int j = 0; j < 10; ++j) check(x1, y1, x2, y2, next(-scale, scale), next(-scale, scale), r);
    // Right at the box's edge along each axis, where the slack is all there is.
    const float minx = std::fmin(x1, x2), maxx = std::fmax(x1, x2);
    const float miny = std::fmin(y1, y2), maxy = std::fmax(y1, y2);
    for (float e : {-0.01f, 0.0f, 0.01f, 0.5f, 1.0f, 1.01f}) {
      check(x1, y1, x2, y2, maxx + r + e, next(miny, maxy), r);
      check(x1, y1, x2, y2, minx - r - e, next(miny, maxy), r);
      check(x1, y1, x2, y2, next(minx, maxx), maxy + r + e, r);
      check(x1, y1, x2, y2, next(minx, maxx), miny - r - e, r);
    }
  }
  for (float bad : {NAN, INFINITY, -INFINITY, 3e38f}) {
    check(0, 0, 10, 0, bad, 0, 2);
    check(0, 0, 10, 0, 5, 1, bad);
    check(bad, 0, 10, 0, 5, 1, 2);
    check(0, 0, 10, bad, 12, 0, 2);
  }
  check(3, 3, 3, 3, 3, 4, 1.5f);  // zero length
  check(0, 0, 10, 0, 5, 0, -1);   // a negative radius is never reached
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(pairdiffer, 0);
  EXPECT_GT(answered, 1000);  // the cases do reach the lanes
}

TEST(Geometry, Clamps) {
  int32_t i = -5;
  ClampInt(i, 0, 10);
  EXPECT_EQ(i, 0);
  i = 50;
  ClampInt(i, 0, 10);
  EXPECT_EQ(i, 10);
  i = 5;
  ClampInt(i, 8, 2);  // min > max gives max
  EXPECT_EQ(i, 2);

  float f = NAN;
  ClampFloat(f, 1, 3);
  EXPECT_EQ(f, 1);
  f = 9;
  ClampFloat(f, 5, 4);
  EXPECT_EQ(f, 4);
  double d = NAN;
  ClampDouble(d, -1, 1);
  EXPECT_EQ(d, -1);

  float v = 10;
  ApproachValue(v, 20, 0.25f);
  EXPECT_FLOAT_EQ(v, 12.5f);
}

TEST(Vector, ChainedArithmetic) {
  TMyVector v = TMyVector::Create(1, 2, 3);
  const TMyVector w = TMyVector::Create(4, 5, 6);
  v.Add(w).Mul(2).SubXYZ(1, 1, 1);
  EXPECT_EQ(v.X, 9);
  EXPECT_EQ(v.Y, 13);
  EXPECT_EQ(v.Z, 17);
  const TMyVector* none = nullptr;
  v.Add(none).Sub(none).CrossPV(none);  // an empty other changes nothing
  EXPECT_EQ(v.GetY(), 13);
  EXPECT_EQ(v.GetDotPV(none), 0);
  EXPECT_EQ(TMyVector::Create(1, 2, 3).GetDotPV(w), 32);

  TMyVector x = TMyVector::Create(1, 0, 0);
  x.CrossPV(TMyVector::Create(0, 1, 0));
  EXPECT_EQ(x.Z, 1);
  EXPECT_EQ(TMyVector::Create(3, 4, 0).Normalize().GetLength(), 1);
  EXPECT_EQ(TMyVector::Create(2, 3, 6).GetLengthSqr(), 49);

  TMyVector c = v.Copy2Vec();
  c.SetX(0);
  EXPECT_EQ(v.X, 9);  // a copy is independent
}

TEST(Vector, DivisionByZeroFollowsIeee) {
  TMyVector z;
  z.Normalize();
  EXPECT_TRUE(std::isnan(z.X) && std::isnan(z.Y) && std::isnan(z.Z));
  TMyVector v = TMyVector::Create(1, -1, 0);
  v.Div(0);
  EXPECT_EQ(v.X, INFINITY);
  EXPECT_EQ(v.Y, -INFINITY);
  EXPECT_TRUE(std::isnan(v.Z));  // 0 * infinity
}

TEST(Vector, Rotations) {
  TMyVector v = TMyVector::Create(1, 0, 0);
  v.RotateAroundZ(90);
  EXPECT_NEAR(v.X, 0, 1e-12);
  EXPECT_NEAR(v.Y, 1, 1e-12);

  v = TMyVector::Create(0, 1, 0);
  v.RotateAroundX(90);
  EXPECT_NEAR(v.Y, 0, 1e-12);
  EXPECT_NEAR(v.Z, 1, 1e-12);

  v = TMyVector::Create(1, 0, 0);
  v.RotateAroundY(90);
  EXPECT_NEAR(v.X, 0, 1e-12);
  EXPECT_NEAR(v.Z, -1, 1e-12);

  // About the unit z axis RotateAroundV agrees with RotateAroundZ.
  TMyVector a = TMyVector::Create(0.3, -1.2, 0.7), b = a;
  a.RotateAroundV(TMyVector::Create(0, 0, 1), 37);
  b.RotateAroundZ(37);
  EXPECT_NEAR(a.X, b.X, 1e-12);
  EXPECT_NEAR(a.Y, b.Y, 1e-12);
  EXPECT_NEAR(a.Z, b.Z, 1e-12);

  // A longer axis scales the result.
  v = TMyVector::Create(1, 0, 0);
  v.RotateAroundV(TMyVector::Create(0, 0, 2), 90);
  EXPECT_NEAR(v.Y, 2, 1e-12);

  EXPECT_FLOAT_EQ(GetCrossProduct(TMyVector::Create(1, 0, 0), TMyVector::Create(0, 1, 0)), 1);
}
