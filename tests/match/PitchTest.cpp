/*
 * Checks the pitch's geometry and looks against a small field of round numbers. The functions
 * under test read their sizes from the shared pitchglobals, which the fixture resets and fills
 * before each test. Coordinates are pixels from the centre spot, so every size is a half-extent
 * and each area exists at both signs of y. The stadium test also changes the current profile's
 * date, which is why the fixture restores the profile afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "career/Profile.h"
#include "core/Random.h"
#include "match/Pitch.h"

using namespace kv;

namespace {

// A small pitch of round numbers, so the cases read like the rules.
class PitchTest : public ::testing::Test {
 protected:
  // Reset comes first, since it would wipe the values set here. At 10 pixels to the yard the
  // half-length of 500 is 50 yards, and the penalty box runs from y = 330 to 500.
  void SetUp() override {
    TPitch::Reset();
    pitchglobals.pitchscale = 10;
    pitchglobals.sideline = 300;
    pitchglobals.goalline = 500;
    pitchglobals.goalpost = 40;
    pitchglobals.postwidth = 2;
    pitchglobals.penboxside = 200;
    pitchglobals.penboxd = 330;
    pitchglobals.penspoty = 380;
    pitchglobals.sixyardside = 100;
  }
  void TearDown() override {
    TPitch::Reset();
    TProfile::ResetCurrent();
  }
};

}  // namespace

TEST_F(PitchTest, OnPitchIncludesTheLines) {
  EXPECT_EQ(TPitch::IsOnPitch(pitchglobals.sideline, pitchglobals.goalline), 1);
  EXPECT_EQ(TPitch::IsOnPitch(-pitchglobals.sideline, -pitchglobals.goalline), 1);
  EXPECT_EQ(TPitch::IsOnPitch(pitchglobals.sideline + 1, 0), 0);
  EXPECT_EQ(TPitch::IsOnPitch(0, -pitchglobals.goalline - 1), 0);
}

// An end of 1 means the box at +y, -1 the one at -y and 0 either of them; 2 does not match even a
// point on the -y goal line. The box's own lines count as inside: y = 330 is in, 329 is out, and
// so is 501, behind the goal line.
TEST_F(PitchTest, PenaltyBoxByEnd) {
  struct Case { int x, y, end, in; };
  const Case cases[] = {
      {0, pitchglobals.penboxd, 1, 1},          {0, pitchglobals.penboxd - 1, 0, 0},      {0, pitchglobals.goalline, -1, 0},
      {0, -pitchglobals.goalline, 2, 0},        {0, -pitchglobals.goalline, -1, 1},       {0, -pitchglobals.penboxd, 0, 1},
      {pitchglobals.penboxside, pitchglobals.goalline, 1, 1}, {pitchglobals.penboxside + 1, pitchglobals.goalline, 1, 0},
      {0, pitchglobals.goalline + 1, 1, 0},     {-pitchglobals.penboxside, -pitchglobals.penboxd, -1, 1}, {0, 400, -1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TPitch::InsidePenaltyBox(c.x, c.y, c.end), c.in) << c.x << "," << c.y << " end " << c.end;
}

// The zone is the strip outside the box's side line and at least as deep as its front line. (350,
// 550) still counts although it is off the pitch, while (199, 400) is too central and (250, 329)
// not deep enough.
TEST_F(PitchTest, CrossZoneHasNoOuterBound) {
  struct Case { int x, y, end, in; };
  const Case cases[] = {{pitchglobals.sideline + 50, pitchglobals.goalline + 50, 1, 1}, {pitchglobals.penboxside, pitchglobals.penboxd, 1, 1},
                        {-pitchglobals.penboxside, -pitchglobals.penboxd, -1, 1},      {pitchglobals.penboxside - 1, 400, 0, 0},
                        {250, pitchglobals.penboxd - 1, 0, 0},            {250, 400, -1, 0},
                        {250, 400, 3, 0},                    {-250, -400, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(TPitch::InsideCrossZone(c.x, c.y, c.end), c.in) << c.x << "," << c.y << " end " << c.end;
}

TEST_F(PitchTest, UnitConversions) {
  // 100 yards are 1000 pixels at this scale, and a yard is 0.9144 m. The other way, one metre is
  // 10 / 0.9144 = 10.936 pixels.
  EXPECT_NEAR(TPitch::PixelsToMetres(TPitch::YardsToPixels(100)), 91.44f, 1e-4f);
  EXPECT_FLOAT_EQ(TPitch::YardsToPixels(2.5f), 25.0f);
  EXPECT_FLOAT_EQ(TPitch::PixelsToYards(55), 5.5f);
  EXPECT_NEAR(TPitch::MetresToPixels(1), 10.936133f, 1e-5f);
  EXPECT_NEAR(TPitch::YardsToMetres(10), 9.144f, 1e-5f);
  EXPECT_NEAR(TPitch::MetresToYards(10), 10.936133f, 1e-5f);
  EXPECT_NEAR(TPitch::MetresToYards(TPitch::YardsToMetres(7)), 7.0f, 1e-5f);
  // The scale is read at each call, so a change takes effect at once: 3 x 12 = 36.
  pitchglobals.pitchscale = 12;
  EXPECT_FLOAT_EQ(TPitch::YardsToPixels(3), 36.0f);
}

// The point is passed by reference and corrected in place, each axis on its own. Points on a line
// stay as they are; (-310, 503) becomes (-300, 500).
TEST_F(PitchTest, ValidateOnPitchClampsOnlyPointsOutside) {
  float x = static_cast<float>(pitchglobals.sideline), y = static_cast<float>(-pitchglobals.goalline);
  TPitch::ValidateOnPitch(x, y);
  EXPECT_EQ(x, pitchglobals.sideline);
  EXPECT_EQ(y, -pitchglobals.goalline);
  x = -pitchglobals.sideline - 10.0f;
  y = pitchglobals.goalline + 3.0f;
  TPitch::ValidateOnPitch(x, y);
  EXPECT_EQ(x, -pitchglobals.sideline);
  EXPECT_EQ(y, pitchglobals.goalline);
  x = NAN;  // a value that is not >= the lower bound becomes the lower bound
  y = 12.5f;
  TPitch::ValidateOnPitch(x, y);
  EXPECT_EQ(x, -pitchglobals.sideline);
  EXPECT_EQ(y, 12.5f);
}

TEST_F(PitchTest, StadiumClassAndSeasonGrass) {
  struct Case { int capacity, size; };
  // The classes begin at 0, 5000, 10000 and 20000 seats, and each limit belongs to the larger
  // class.
  const Case cases[] = {{19999, 2}, {4999, 0}, {5000, 1}, {9999, 1}, {10000, 2}, {20000, 3},
                        {60000, 3}, {0, 0}};
  for (const auto& c : cases) {
    TPitch::SetStadiumSize(c.capacity, 0);
    EXPECT_EQ(pitchglobals.stadiumsize, c.size) << c.capacity;
  }
  // A year has 364 days and days count from 1, so day 729 is the first of year 3.
  currentprofile->date.sdate = 2 * 364 + 1;  // year 3
  TPitch::SetStadiumSize(12000, 1);
  EXPECT_EQ(pitchglobals.neutralvenue, 1);
  // Capacity plus year picks the patterns: 12003 gives type 0 and mowing 3; a year later 12004
  // gives 1 and 4.
  EXPECT_EQ(pitchglobals.pitchtype, (12000 + 3) % 3);
  EXPECT_EQ(pitchglobals.mowtype, (12000 + 3) % 6);
  // The next season changes the pattern of the same ground.
  currentprofile->date.sdate = 3 * 364 + 1;  // year 4
  TPitch::SetStadiumSize(12000, 0);
  EXPECT_EQ(pitchglobals.pitchtype, (12000 + 4) % 3);
  EXPECT_EQ(pitchglobals.mowtype, (12000 + 4) % 6);
  // Out of range capacities still give patterns in range.
  TPitch::SetStadiumSize(2147483647, 0);
  // The largest int plus the year no longer fits an int, and a negative remainder would fall
  // outside the patterns.
  EXPECT_GE(pitchglobals.pitchtype, 0);
  EXPECT_LT(pitchglobals.pitchtype, 3);
  EXPECT_GE(pitchglobals.mowtype, 0);
  EXPECT_LT(pitchglobals.mowtype, 6);
}

TEST_F(PitchTest, RandomPitchTypeDrawsTypeThenMowing) {
  SeedRandom(99);
  // The expected values come from the same seed, drawn in the same order. Swapping the two draws
  // inside RandomPitchType would change the patterns a given seed produces.
  int t = RandomInt(0, 2), m = RandomInt(0, 5);
  SeedRandom(99);
  TPitch::RandomPitchType();
  EXPECT_EQ(pitchglobals.pitchtype, t);
  EXPECT_EQ(pitchglobals.mowtype, m);
}
