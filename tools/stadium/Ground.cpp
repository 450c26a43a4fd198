// The ground: three grass looks and snow, the mowing patterns, the markings in quarter pieces,
// the maker's emblem mown into the grass beyond the goals, and the worn patches and slide marks.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"
#include "match/StadiumLayout.h"

namespace art {

namespace L = kv::stadiumlayout;

namespace {

// One grass look: a base colour with blades (fine speckle) and soft patches, seamless over 256.
Col GrassAt(P p, Col base, int seed) {
  const float blot = Noise(p.x / 32, p.y / 32, 8, seed) * 0.6f + Noise(p.x / 8, p.y / 8, 32, seed + 1) * 0.4f;
  const float blade = Hash(int(p.x), int(p.y), seed + 2);
  const float streak = Hash(int(p.x), int(p.y) / 3, seed + 3);
  const float f = 0.86f + blot * 0.22f + (blade - 0.5f) * 0.10f + (streak - 0.5f) * 0.06f;
  return Shade(base, f);
}

Col SnowAt(P p) {
  const float n = Noise(p.x / 16, p.y / 16, 16, 71) * 0.5f + Hash(int(p.x), int(p.y), 72) * 0.5f;
  return Mix(Rgb(200, 208, 222), Rgb(226, 231, 240), n);  // a shade under the white lines
}

// The distance to the nearest marking line at pitch point (x, y) of the half y <= 0 (the other
// half is its mirror).
float MarkingDistance(float x, float y) {
  const float h = L::kLineWidth / 2;
  x = std::fabs(x);
  y = -std::fabs(y);
  const float s = float(L::kSideline), g = float(L::kGoalline);
  const float box = 220, boxd = 370, six = 100, sixd = g - 60, spot = 430;
  float d = 1e9f;
  auto seg = [&](float x0, float y0, float x1, float y1) { d = std::min(d, DSegment({x, y}, {x0, y0}, {x1, y1}, h)); };
  seg(s, -g, s, 0);           // touch line
  seg(0, -g, s, -g);          // goal line
  seg(0, 0, s, 0);            // halfway line
  seg(box, -g, box, -boxd);   // penalty box
  seg(0, -boxd, box, -boxd);
  seg(six, -g, six, -sixd);   // six-yard box
  seg(0, -sixd, six, -sixd);
  d = std::min(d, DRing({x, y}, 0, 0, 100, h));                   // centre circle
  d = std::min(d, DCircle({x, y}, 0, 0, 3.5f));                   // centre spot
  d = std::min(d, DCircle({x, y}, 0, -spot, 3.0f));               // penalty spot
  if (y > -boxd) d = std::min(d, DRing({x, y}, 0, -spot, 100, h));  // the arc outside the box
  if (x < s && y > -g) d = std::min(d, DRing({x, y}, s, -g, 10, h));  // corner arc
  return d;
}

Picture MarkingPiece(const L::Rect& r) {
  Picture pic(r.W(), r.H());
  pic.FillWith(
      [&](P p) { return MarkingDistance(float(r.x0) + p.x, float(r.y0) + p.y); },
      [&](P p) {
        // Chalk: not quite even.
        const float n = Hash(int(p.x) + r.x0, int(p.y) + r.y0, 5);
        return Rgb(250, 252, 248, 0.82f + 0.12f * n);
      });
  return pic;
}

// Mowing patterns: light where the mower went one way, black (adds nothing) the other.
Col Light(bool on) { return on ? Rgb(255, 255, 255) : Rgb(0, 0, 0); }

}  // namespace

bool Ground(const std::string& dir, const std::string& font) {
  bool ok = true;
  Picture grass(1024, 256);
  const Col looks[3] = {Rgb(64, 140, 58), Rgb(50, 124, 52), Rgb(92, 146, 62)};
  grass.Paint([&](P p) {
    const int frame = int(p.x) / 256;
    const P q{p.x - float(frame * 256), p.y};
    return frame < 3 ? GrassAt(q, looks[frame], 10 * frame + 1) : SnowAt(q);
  });
  ok &= grass.Save(dir + "/Grass.png");

  Picture mows(512, 128);
  mows.Paint([](P p) {
    const int frame = int(p.x) / 128;
    const int x = int(p.x) % 128, y = int(p.y);
    switch (frame) {
      case 0: return Light(y < 64);                       // bands across the pitch
      case 1: return Light(x < 64);                       // stripes along it
      case 2: return Light((x < 64) != (y < 64));         // a chequer
      default: return Light((x + y) % 128 < 64);          // diagonals
    }
  });
  ok &= mows.Save(dir + "/Mows.png");

  // Whole-pitch patterns, drawn at double scale from the centre spot.
  Picture mow0(L::kMowW, L::kMowH), mow1(L::kMowW, L::kMowH);
  mow0.Paint([](P p) {
    const float r = std::hypot(p.x - L::kMowW / 2.0f, p.y - L::kMowH / 2.0f);
    return Light(int(r / 16) % 2 == 0);  // rings round the centre circle
  });
  mow1.Paint([](P p) {
    const bool a = int(p.x / (L::kMowW / 10.0f)) % 2 == 0, b = int(p.y / (L::kMowH / 12.0f)) % 2 == 0;
    return Light(a != b);  // stripes crossed with bands
  });
  ok &= mow0.Save(dir + "/Mow0.png");
  ok &= mow1.Save(dir + "/Mow1.png");

  ok &= MarkingPiece(L::kMarkGoalArea).Save(dir + "/Pitch1.png");
  ok &= MarkingPiece(L::kMarkCentre).Save(dir + "/Pitch2.png");
  ok &= MarkingPiece(L::kMarkCorner).Save(dir + "/Pitch3.png");
  ok &= MarkingPiece(L::kMarkSide).Save(dir + "/Pitch4.png");
  ok &= MarkingPiece(L::kMarkGoalAreaB).Save(dir + "/Pitch1b.png");
  ok &= MarkingPiece(L::kMarkCentreB).Save(dir + "/Pitch2b.png");

  // The maker's emblem: a shield with the initials.
  Picture emblem(160, 96);
  const std::vector<P> shield = {{40, 8}, {120, 8}, {120, 52}, {80, 90}, {40, 52}};
  emblem.Fill([&](P p) { return std::fabs(DPoly(p, shield)) - 3; }, Rgb(255, 255, 255));
  emblem.Text(font, "KV", 80, 42, 40, Rgb(255, 255, 255));
  ok &= emblem.Save(dir + "/TMW.png");

  // Patch.png: a worn patch of bare earth and a slide mark along +x.
  Picture patch(128, 64);
  patch.FillWith([](P p) { return p.x < 64 ? DCircle(p, 32, 32, 26) : 1.0f; },
                 [](P p) {
                   const float r = std::hypot(p.x - 32, p.y - 32) / 26;
                   const float n = Noise(p.x / 5, p.y / 5, 64, 31);
                   return Rgb(120, 104, 62, std::clamp((1 - r) * 1.6f, 0.0f, 1.0f) * (0.45f + 0.55f * n));
                 });
  patch.FillWith([](P p) { return p.x >= 64 ? DSegment(p, {72, 32}, {120, 32}, 5) : 1.0f; },
                 [](P p) {
                   const float t = (p.x - 72) / 48, n = Hash(int(p.x), int(p.y), 33);
                   return Rgb(96, 84, 50, (0.35f + 0.65f * t) * (0.6f + 0.4f * n));
                 });
  ok &= patch.Save(dir + "/Patch.png");
  return ok;
}

}  // namespace art
