/*
 * Pins the random generator to exact numbers, so that a change in its step, its seeding or the
 * number of steps per draw shows up. The functions share one state, so the tests seed it before
 * drawing. Two draws are compared by starting both from the same state.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Random.h"

using namespace kv;

TEST(Random, FirstStatesFromSeed0x1234AndTheFallbackSeeds) {
  // Independent reference: s = s * 48271 mod (2^31 - 1) in 64-bit arithmetic.
  const int32_t expected[] = {224942860, 539475828, 650989866, 1951098782, 1446483090};
  // 0 and 2^31 - 1 would both lead to 0 and stay there, as both are 0 modulo 2^31 - 1, so seeding
  // puts 0x1234 in their place.
  for (int32_t seed : {0x1234, 0, 2147483647, -1 /* low 31 bits all set */}) {
    SeedRandom(seed);
    EXPECT_EQ(RandomState(), 0x1234) << seed;
    for (int32_t e : expected) EXPECT_EQ(RandomStep(), e) << seed;
  }
  SeedRandom(INT32_MIN + 1);  // the sign bit is dropped
  EXPECT_EQ(RandomState(), 1);
  EXPECT_EQ(RandomStep(), 48271);
}

TEST(Random, TenThousandthStateMatchesTheMinimalStandard) {
  SeedRandom(1);
  int32_t s = 0;
  for (int i = 0; i < 10000; ++i) s = RandomStep();
  EXPECT_EQ(s, 399268537);
}

TEST(Random, DrawUsesTwoStepsAndTheSpecifiedMasks) {
  SeedRandom(0x1234);
  // The first of the two states gives the leading digits, 224942860 / 2^29 = 0.41898..., and the
  // second only finer ones.
  EXPECT_EQ(RandomDouble(), 0.4189887270692887);
  EXPECT_EQ(RandomState(), 539475828);
}

TEST(Random, IntegerDrawAcceptsBoundsInEitherOrder) {
  SeedRandom(0x1234);
  EXPECT_EQ(RandomInt(1, 6), 3);  // 1 + trunc(0.41898... * 6)
  SeedRandom(0x1234);
  EXPECT_EQ(RandomInt(6, 1), 3);

  SeedRandom(99);
  int32_t seen[7] = {};
  for (int i = 0; i < 2000; ++i) {
    const int32_t state = RandomState();
    const int32_t v = RandomInt(3, -3);
    // Put back so that both orders of the bounds draw from the same state and must agree.
    SetRandomState(state);
    ASSERT_EQ(RandomInt(-3, 3), v);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    ++seen[v + 3];
  }
  for (int n : seen) EXPECT_GT(n, 0);  // both bounds included

  SeedRandom(5);
  EXPECT_EQ(RandomInt(7, 7), 7);
  EXPECT_EQ(RandomState(), 5 * 48271 * 48271LL % 2147483647);  // still two steps
  // The full int range must neither overflow nor leave it.
  for (int i = 0; i < 100; ++i) RandomInt(INT32_MIN, INT32_MAX), RandomInt(INT32_MAX, INT32_MIN);
}

TEST(Random, RealDrawStartsAtTheSmallerBound) {
  SeedRandom(0x1234);
  EXPECT_DOUBLE_EQ(RandomReal(10, 20), 10 + 0.4189887270692887 * 10);
  SeedRandom(0x1234);
  EXPECT_DOUBLE_EQ(RandomReal(20, 10), 10 + 0.4189887270692887 * 10);
  SeedRandom(0x1234);
  EXPECT_EQ(RandomReal(4, 4), 4.0);
}
