// Pitch geometry, membership tests and unit conversions.
#include "match/Pitch.h"

#include <cstdlib>

#include "core/Random.h"
#include "match/CameraMan.h"
#include "match/MatchSetup.h"
#include "match/Photographer.h"
#include "match/SpeechBubble.h"
#include "match/Tunables.h"

namespace kv {

// Holds the pitch's one shared state and answers questions from it: whether a point is on the
// pitch, in a penalty box or in a crossing zone, and how pixels, yards and metres convert. SetUp
// or SetUpGeometry must run before the membership tests, since the lines are all 0 until then.
// SetUp picks random grass, which SetStadiumSize later replaces with a choice fixed by capacity
// and year.
TPitchState pitchglobals;

namespace {

using P = TPitchState;
// Ties each name to the field it fills, with 0 and 10000 as its bounds. The hoarding and boss
// lines are absent because SetUpGeometry derives them.
const TTunable<P> kTunables[] = {
    Tunable(u"pitchscale", &P::pitchscale, 0, 10000),
    Tunable(u"sideline", &P::sideline, 0, 10000),
    Tunable(u"goalline", &P::goalline, 0, 10000),
    Tunable(u"goalpost", &P::goalpost, 0, 10000),
    Tunable(u"postwidth", &P::postwidth, 0, 10000),
    Tunable(u"crossbar", &P::crossbar, 0, 10000),
    Tunable(u"netline", &P::netline, 0, 10000),
    Tunable(u"penboxside", &P::penboxside, 0, 10000),
    Tunable(u"penboxd", &P::penboxd, 0, 10000),
    Tunable(u"penspoty", &P::penspoty, 0, 10000),
    Tunable(u"sixyardside", &P::sixyardside, 0, 10000),
};

}  // namespace

void TPitch::Reset() { pitchglobals = TPitchState(); }

int TPitch::CareerYear() { return MatchUser().year; }

void TPitch::SetUp() {
  // A pitch type exists before the first match.
  RandomPitchType();
  SetUpGeometry();
  TCameraMan::SetUp();
  TPhotographer::SetUp();
  TBossMessage::SetUp();
}

void TPitch::LoadMedia() {
  LoadPitchImages();
  LoadStadiumImages();
  TCameraMan::LoadMedia();
  TPhotographer::LoadMedia();
  TBossMessage::LoadMedia();
}

void TPitch::Update() { TCameraMan::UpdateAll(); }

void TPitch::SetUpGeometry() {
  ReadTunables<TPitchState>(pitchglobals, kTunables);
  // Must follow the read, as it needs both goalline and pitchscale: with 500 and 10 it gives 500 +
  // 95 = 595.
  pitchglobals.hoardingline = static_cast<int>(static_cast<float>(pitchglobals.goalline) + YardsToPixels(9.5f));
  pitchglobals.bossline = -pitchglobals.sideline - 60;
}

void TPitch::RandomPitchType() {
  pitchglobals.pitchtype = RandomInt(0, 2);
  pitchglobals.mowtype = RandomInt(0, 5);
}

void TPitch::SetStadiumSize(int capacity, int neutral) {
  if (capacity >= 20000) pitchglobals.stadiumsize = 3;
  else if (capacity >= 10000) pitchglobals.stadiumsize = 2;
  else if (capacity >= 5000) pitchglobals.stadiumsize = 1;
  else pitchglobals.stadiumsize = 0;
  pitchglobals.neutralvenue = neutral;
  int y = CareerYear();
  // Unsigned sum: a huge capacity must not overflow; the remainders stay 0..2 and 0..5.
  unsigned sum = static_cast<unsigned>(capacity) + static_cast<unsigned>(y);
  // The same capacity and year give the same grass: 20000 and 2024 sum to 22024, so pitchtype is 1
  // and mowtype 4.
  int s = static_cast<int>(sum);
  pitchglobals.pitchtype = s % 3;
  pitchglobals.mowtype = s % 6;
  // A sum past the int range turns negative here, and so can its remainders; adding the divisor
  // brings them back into range.
  if (pitchglobals.pitchtype < 0) pitchglobals.pitchtype += 3;
  if (pitchglobals.mowtype < 0) pitchglobals.mowtype += 6;
}

int TPitch::IsOnPitch(int x, int y) {
  return (x >= -pitchglobals.sideline && x <= pitchglobals.sideline && y >= -pitchglobals.goalline && y <= pitchglobals.goalline) ? 1 : 0;
}

namespace {

// End -1 takes negative y, 1 positive y and 0 both; y = 0 belongs to neither single end.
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
  if (x < -pitchglobals.penboxside || x > pitchglobals.penboxside) return 0;
  if (y < -pitchglobals.goalline || y > pitchglobals.goalline) return 0;
  // penboxd is measured from the centre line to the box's front edge, and the edge counts as
  // inside.
  if (y > -pitchglobals.penboxd && y < pitchglobals.penboxd) return 0;
  return EndRule(y, end);
}

int TPitch::InsideCrossZone(int x, int y, int end) {
  // Only the inner edges are tested, so points beyond the side or goal lines count too. llabs
  // widens first, so even the lowest int has a valid absolute value.
  if (std::llabs(x) < pitchglobals.penboxside) return 0;
  if (std::llabs(y) < pitchglobals.penboxd) return 0;
  return EndRule(y, end);
}

float TPitch::PixelsToYards(float p) { return p / pitchglobals.pitchscale; }
float TPitch::PixelsToMetres(float p) { return p / pitchglobals.pitchscale * kMetresPerYard; }
float TPitch::MetresToPixels(float m) { return m * kYardsPerMetre * pitchglobals.pitchscale; }
float TPitch::YardsToMetres(float yards) { return yards * kMetresPerYard; }
float TPitch::MetresToYards(float m) { return m * kYardsPerMetre; }

void TPitch::ValidateOnPitch(float& x, float& y) {
  const float sx = static_cast<float>(pitchglobals.sideline), gy = static_cast<float>(pitchglobals.goalline);
  // Written as a negated test so that a NaN, which fails every comparison, also ends up on the
  // line.
  if (!(x >= -sx)) x = -sx;
  if (x > sx) x = sx;
  if (!(y >= -gy)) y = -gy;
  if (y > gy) y = gy;
}

}  // namespace kv
