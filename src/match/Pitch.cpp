// Pitch geometry, membership tests and unit conversions.
#include "match/Pitch.h"

#include <cstdlib>
#include <functional>

#include "core/Random.h"
#include "match/CameraMan.h"
#include "match/Tunables.h"

namespace kv {

float pitchscale = 10.0f;
int sideline = 0;
int goalline = 0;
int goalpost = 0;
int postwidth = 0;
int crossbar = 0;
int netline = 0;
int penboxside = 0;
int penboxd = 0;
int penspoty = 0;
int sixyardside = 0;
int hoardingline = 0;
int bossline = 0;
int stadiumsize = 0;
int neutralvenue = 0;
int pitchtype = 0;
int mowtype = 0;

void TPitch::Reset() {
  pitchscale = 10.0f;
  sideline = goalline = goalpost = postwidth = crossbar = netline = 0;
  penboxside = penboxd = penspoty = sixyardside = hoardingline = bossline = 0;
  stadiumsize = neutralvenue = pitchtype = mowtype = 0;
}

namespace {

std::function<int()> careeryear;

}  // namespace

void TPitch::SetCareerYearSource(std::function<int()> source) { careeryear = std::move(source); }

int TPitch::CareerYear() { return careeryear ? careeryear() : 1; }

int TPitch::SetUp() {
  RandomPitchType();
  // The pitch and stadium images and the pitch-side figures are loaded around the geometry by
  // the drawing of the stadium.
  SetUpGeometry();
  return 0;
}

int TPitch::Update() { return TCameraMan::UpdateAll(); }

int TPitch::SetUpGeometry() {
  pitchscale = ReadTunable(u"pitchscale", 0, 10000);
  sideline = static_cast<int>(ReadTunable(u"sideline", 0, 10000));
  goalline = static_cast<int>(ReadTunable(u"goalline", 0, 10000));
  goalpost = static_cast<int>(ReadTunable(u"goalpost", 0, 10000));
  postwidth = static_cast<int>(ReadTunable(u"postwidth", 0, 10000));
  crossbar = static_cast<int>(ReadTunable(u"crossbar", 0, 10000));
  netline = static_cast<int>(ReadTunable(u"netline", 0, 10000));
  penboxside = static_cast<int>(ReadTunable(u"penboxside", 0, 10000));
  penboxd = static_cast<int>(ReadTunable(u"penboxd", 0, 10000));
  penspoty = static_cast<int>(ReadTunable(u"penspoty", 0, 10000));
  sixyardside = static_cast<int>(ReadTunable(u"sixyardside", 0, 10000));
  hoardingline = static_cast<int>(static_cast<float>(goalline) + YardsToPixels(9.5f));
  bossline = -sideline - 60;
  return 0;
}

int TPitch::RandomPitchType() {
  pitchtype = RandomInt(0, 2);
  mowtype = RandomInt(0, 5);
  return 0;
}

int TPitch::SetStadiumSize(int capacity, int neutral) {
  if (capacity >= 20000) stadiumsize = 3;
  else if (capacity >= 10000) stadiumsize = 2;
  else if (capacity >= 5000) stadiumsize = 1;
  else stadiumsize = 0;
  neutralvenue = neutral;
  int y = CareerYear();
  // Unsigned sum: a huge capacity must not overflow; the remainders stay 0..2 and 0..5.
  unsigned sum = static_cast<unsigned>(capacity) + static_cast<unsigned>(y);
  int s = static_cast<int>(sum);
  pitchtype = s % 3;
  mowtype = s % 6;
  if (pitchtype < 0) pitchtype += 3;
  if (mowtype < 0) mowtype += 6;
  return 0;
}

int TPitch::IsOnPitch(int x, int y) {
  return (x >= -sideline && x <= sideline && y >= -goalline && y <= goalline) ? 1 : 0;
}

namespace {

int EndRule(int y, int end) {
  switch (end) {
    case -1: return y < 0 ? 1 : 0;
    case 0: return 1;
    case 1: return y > 0 ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int TPitch::InsidePenaltyBox(int x, int y, int end) {
  if (x < -penboxside || x > penboxside) return 0;
  if (y < -goalline || y > goalline) return 0;
  if (y > -penboxd && y < penboxd) return 0;
  return EndRule(y, end);
}

int TPitch::InsideCrossZone(int x, int y, int end) {
  if (std::llabs(x) < penboxside) return 0;
  if (std::llabs(y) < penboxd) return 0;
  return EndRule(y, end);
}

float TPitch::PixelsToYards(float p) { return p / pitchscale; }
float TPitch::PixelsToMetres(float p) { return p / pitchscale * kMetresPerYard; }
float TPitch::YardsToPixels(float yards) { return yards * pitchscale; }
float TPitch::MetresToPixels(float m) { return m * kYardsPerMetre * pitchscale; }
float TPitch::YardsToMetres(float yards) { return yards * kMetresPerYard; }
float TPitch::MetresToYards(float m) { return m * kYardsPerMetre; }

int TPitch::ValidateOnPitch(float& x, float& y) {
  const float sx = static_cast<float>(sideline), gy = static_cast<float>(goalline);
  if (!(x >= -sx)) x = -sx;
  if (x > sx) x = sx;
  if (!(y >= -gy)) y = -gy;
  if (y > gy) y = gy;
  return 0;
}

}  // namespace kv
