// The stands and banks around the pitch. Every piece is painted from two measures of its own:
// u runs along the stand (across the crowd's rows, in pitch pixels from the block's centre or
// the pitch's centre line) and v from the stand's front edge back (0 at the pitch side). The
// rows of seats sit where the crowd drawing puts its supporters (match/StadiumLayout.h).
#include <algorithm>
#include <cmath>
#include <functional>

#include "Art.h"
#include "Paint.h"
#include "match/StadiumLayout.h"

namespace art {

namespace L = kv::stadiumlayout;

namespace {

constexpr float kDepth = float(L::kStandFar - L::kStandNear);  // 210, also the sides' depth
constexpr float kRowStep = float(L::kRowStep);
constexpr float kFirst = float(L::kFirstRow);
constexpr float kLastRowBack = kFirst + kRowStep * (L::kRows - 1) + 8;

using UV = std::function<P(P)>;  // picture pixel -> (u, v)

// Aisles: where the stairs run between blocks, by the stand's kind.
using Aisle = std::function<bool(float u)>;

Col Concrete(P uv, float shade) {
  const float n = Hash(int(uv.x * 2), int(uv.y * 2), 91) * 0.06f + Noise(uv.x / 24, uv.y / 24, 64, 92) * 0.08f;
  return Shade(Rgb(168, 168, 164), shade + n - 0.07f);
}

// The terraces of a stand: front wall, the stepped rows, the stairs of the aisles, the back
// wall and, where sideend says so, the end walls.
Col Terrace(P uv, const Aisle& aisle, const std::function<bool(float u)>& wall) {
  const float u = uv.x, v = uv.y;
  if (wall(u)) return Shade(Rgb(96, 96, 104), 0.9f + 0.1f * Hash(int(u), int(v), 3));
  if (v < 6) return v < 2.5f ? Rgb(226, 226, 220) : Rgb(120, 120, 118);  // the front wall
  if (v > kLastRowBack + 6) {
    // The back wall with the stand's top edge.
    return v > kDepth - 4 ? Rgb(70, 72, 80) : Shade(Rgb(104, 106, 114), 0.9f + 0.2f * (v - kLastRowBack) / kDepth);
  }
  const float step = std::fmod(v - 2, kRowStep);
  if (aisle(u)) {
    // Stairs: two steps for each row.
    const float s = std::fmod(v - 2, kRowStep / 2);
    return Concrete(uv, s < 1.6f ? 0.78f : 1.1f);
  }
  // Each row: its tread, then the riser of the row behind (darker, in shadow).
  if (step < 2.0f) return Concrete(uv, 0.62f);
  return Concrete(uv, 0.9f + 0.1f * step / kRowStep);
}

// The seats of the rows (the overlay drawn over the stand): a band of seat backs per row with
// the single seats marked.
Col Seats(P uv, const Aisle& aisle, const std::function<bool(float u)>& wall, Col seat) {
  const float u = uv.x, v = uv.y;
  if (wall(u) || aisle(u) || v < 6 || v > kLastRowBack) return {0, 0, 0, 0};
  const float step = std::fmod(v - 2, kRowStep);
  if (step < 7 || step > 13) return {0, 0, 0, 0};
  const float across = std::fmod(std::fabs(u) + 100 * float(L::kSeatStep), float(L::kSeatStep));
  if (across < 1.2f) return Shade(seat, 0.55f);
  return Shade(seat, step > 11 ? 0.7f : 1.0f - 0.02f * step);
}

Picture Piece(int w, int h, const UV& map, const std::function<Col(P)>& colour) {
  Picture pic(w, h);
  pic.Paint([&](P p) { return colour(map(p)); });
  return pic;
}

// Grass banks: a rough grass slope rising away from the pitch, a railing at its foot, a path
// and hedges along the top.
Col Bank(P uv, int seed) {
  const float u = uv.x, v = uv.y;
  const float n = Noise(u / 14, v / 14, 256, seed) * 0.5f + Hash(int(u), int(v), seed + 1) * 0.5f;
  if (v < 8) {
    // The railing: posts and rails on a kerb.
    if (v < 3) return Rgb(200, 200, 196);
    const bool post = std::fmod(std::fabs(u) + 1000, 24.0f) < 2.5f, rail = v > 4 && v < 6;
    if (post || rail) return Rgb(232, 232, 228);
  }
  if (v > kDepth - 34 && v < kDepth - 22) return Shade(Rgb(176, 160, 128), 0.9f + 0.2f * n);  // path
  if (v >= kDepth - 22) {
    const float leaf = Noise(u / 6, v / 6, 512, seed + 2);
    return Shade(Rgb(40, 88, 40), 0.7f + 0.6f * leaf);  // hedge
  }
  const float slope = 0.92f + 0.16f * (v / kDepth);  // the slope faces the pitch and catches the light
  return Shade(Rgb(78, 138, 56), slope * (0.85f + 0.25f * n));
}

// A floodlight pylon on a corner bank: a lattice mast and its lamp head, at bank point (cu, cv).
void Floodlight(Picture& pic, const UV& map, float cu, float cv) {
  auto at = [&](P p) { return map(p); };
  pic.Fill([&](P p) {
    const P q = at(p);
    return DBox(q, cu - 5, cv - 5, cu + 5, cv + 5, 1);
  }, Rgb(120, 124, 130));
  pic.Fill([&](P p) {
    const P q = at(p);
    return DBox(q, cu - 18, cv + 8, cu + 18, cv + 22, 2);
  }, Rgb(60, 62, 70));
  for (int k = 0; k < 4; ++k)
    pic.Fill([&](P p) {
      const P q = at(p);
      return DBox(q, cu - 16 + 8.5f * float(k), cv + 10, cu - 10 + 8.5f * float(k), cv + 20, 1);
    }, Rgb(255, 250, 220));
}

// Trees on a corner bank.
void Trees(Picture& pic, const UV& map, int seed) {
  for (int t = 0; t < 5; ++t) {
    const float cu = -80 + 40 * float(t) + 20 * (Hash(t, 1, seed) - 0.5f);
    const float cv = 120 + 60 * Hash(t, 2, seed);
    const float r = 14 + 8 * Hash(t, 3, seed);
    pic.FillWith([&](P p) { return DCircle(map(p), cu, cv, r); },
                 [&](P p) {
                   const P q = map(p);
                   const float lit = std::clamp(0.5f + (cu - q.x + cv - q.y) / (3 * r), 0.0f, 1.0f);
                   return Shade(Rgb(44, 96, 42), 0.6f + 0.6f * lit + 0.2f * Noise(q.x / 4, q.y / 4, 512, seed));
                 });
  }
}

}  // namespace

bool Stands(const std::string& dir) {
  bool ok = true;
  const int endw = 2 * L::kEndHalf, sideh = 2 * L::kStandNear, d = int(kDepth);
  const int cornerw = L::kSideFar - L::kSideNear;
  const float endhalf = float(L::kEndHalf), near = float(L::kStandNear);

  // Maps from picture pixels to (u, v).
  const UV top = [&](P p) { return P{p.x - endhalf, kDepth - p.y}; };
  const UV bottom = [&](P p) { return P{p.x - endhalf, p.y}; };
  const UV tunnel = [&](P p) { return P{p.y - near, kDepth - p.x}; };
  const UV side = [&](P p) { return P{p.y - near, p.x}; };
  const UV ctop = [&](P p) { return P{p.x - cornerw / 2.0f, kDepth - p.y}; };
  const UV cbottom = [&](P p) { return P{p.x - cornerw / 2.0f, p.y}; };

  // Aisles between the blocks (ends: blocks every 240 from -360; sides: every 405 from -405);
  // the corner stands are one block with walls at their ends. The sides' seats stop short of
  // their ends, where the advertising boards along the goal lines pass in front.
  const Aisle endaisle = [](float u) { return std::fabs(std::fabs(u) - 240) < 9 || std::fabs(u) < 9; };
  const Aisle sideaisle = [](float u) { return std::fabs(std::fabs(u) - 202) < 10; };
  const Aisle none = [](float) { return false; };
  const auto nowall = [](float) { return false; };
  const auto endwall = [&](float u) { return std::fabs(u) > endhalf - 12; };
  const auto sidewall = [&](float u) { return std::fabs(u) > 606; };
  const auto cornerwall = [&](float u) { return std::fabs(u) > cornerw / 2.0f - 7; };

  const Col blue = Rgb(40, 80, 170), red = Rgb(190, 40, 44), amber = Rgb(235, 160, 30);
  auto save = [&](const Picture& pic, const char* name) { ok &= pic.Save(dir + "/" + name); };
  auto terrace = [&](const Aisle& a, const std::function<bool(float)>& w) {
    return [a, w](P uv) { return Terrace(uv, a, w); };
  };
  auto seats = [&](const Aisle& a, const std::function<bool(float)>& w, Col c) {
    return [a, w, c](P uv) { return Seats(uv, a, w, c); };
  };

  save(Piece(endw, d, top, terrace(endaisle, endwall)), "StadiumTop.png");
  save(Piece(endw, d, bottom, terrace(endaisle, endwall)), "StadiumBottom.png");
  save(Piece(endw, d, top, seats(endaisle, endwall, blue)), "StadiumTopG.png");
  save(Piece(endw, d, bottom, seats(endaisle, endwall, blue)), "StadiumBottomG.png");
  save(Piece(d, sideh, side, terrace(sideaisle, sidewall)), "StadiumSide.png");
  save(Piece(d, sideh, side, seats(sideaisle, sidewall, red)), "StadiumSideG.png");
  save(Piece(cornerw, d, ctop, terrace(none, cornerwall)), "StadiumCornerTop.png");
  save(Piece(cornerw, d, cbottom, terrace(none, cornerwall)), "StadiumCornerBottom.png");
  save(Piece(cornerw, d, ctop, seats(none, cornerwall, amber)), "StadiumCornerTopG.png");
  save(Piece(cornerw, d, cbottom, seats(none, cornerwall, amber)), "StadiumCornerBottomG.png");

  // The tunnel stand: its front rows give way to the players' tunnel in the middle.
  const float mouth = float(L::kTunnelHalf), mouthdepth = kFirst + kRowStep * 5 + 10;
  auto intunnel = [&](P uv) { return std::fabs(uv.x) < mouth && uv.y < mouthdepth; };
  Picture tun = Piece(d, sideh, tunnel, [&](P uv) {
    if (intunnel(uv)) {
      const float t = uv.y / mouthdepth;
      if (std::fabs(uv.x) > mouth - 4) return Rgb(150, 150, 156);  // its walls
      return Shade(Rgb(70, 70, 76), 1.0f - 0.7f * t);             // into the dark
    }
    return Terrace(uv, sideaisle, sidewall);
  });
  save(tun, "StadiumTunnel.png");
  save(Piece(d, sideh, tunnel, [&](P uv) {
    return intunnel(uv) ? Col{0, 0, 0, 0} : Seats(uv, sideaisle, sidewall, red);
  }), "StadiumTunnelG.png");

  // The covered walkway from the tunnel towards the touch line, with its folding ribs.
  Picture barrier(120, 120);
  barrier.Fill([](P p) { return DBox(p, 0, 30, 92, 94, 6); }, Rgb(0, 0, 0, 0.25f));  // its shadow
  barrier.FillWith([](P p) { return DBox(p, 0, 26, 88, 86, 8); },
                   [](P p) {
                     const float rib = std::fmod(p.x, 11.0f);
                     const float round = 1.0f - std::pow((p.y - 56) / 30, 2.0f) * 0.35f;
                     return Shade(rib < 2 ? Rgb(170, 176, 186) : Rgb(236, 238, 242), round);
                   });
  barrier.Fill([](P p) { return DBox(p, 80, 30, 88, 82, 3); }, Rgb(40, 40, 46));  // its open end
  save(barrier, "StadiumTunnelBarrier.png");

  // The roofed corner of the biggest grounds: the roof's shadow and pillars under the crowd,
  // the canopy over its back rows.
  Picture roofbottom(cornerw, d);
  roofbottom.FillWith([&](P p) { return ctop(p).y > 120 ? -1.0f : 1.0f; },
                      [&](P p) { return Rgb(0, 0, 10, std::clamp((ctop(p).y - 120) / 40, 0.0f, 1.0f) * 0.35f); });
  for (float cu : {-60.0f, 60.0f})
    roofbottom.Fill([&](P p) { return DBox(ctop(p), cu - 3, 150, cu + 3, 158, 1); }, Rgb(90, 92, 100));
  save(roofbottom, "StadiumRoofBottom.png");
  Picture rooftop(cornerw, d);
  rooftop.FillWith([&](P p) { return 154 - ctop(p).y; },
                   [&](P p) {
                     const P q = ctop(p);
                     const float rib = std::fmod(std::fabs(q.x) + 300, 14.0f);
                     if (q.y < 160) return Rgb(226, 230, 236);  // the lit front edge
                     return Shade(Rgb(150, 156, 168), rib < 2 ? 0.8f : 1.0f + 0.1f * (q.y - 160) / 50);
                   });
  save(rooftop, "StadiumRoofTop.png");

  // Grass banks in place of stands.
  save(Piece(endw, d, top, [](P uv) { return Bank(uv, 101); }), "StadiumTopGrass.png");
  save(Piece(endw, d, bottom, [](P uv) { return Bank(uv, 111); }), "StadiumBottomGrass.png");
  save(Piece(d, sideh, side, [](P uv) { return Bank(uv, 121); }), "StadiumSideGrass.png");
  Picture cornertop = Piece(cornerw, d, ctop, [](P uv) { return Bank(uv, 131); });
  Trees(cornertop, ctop, 131);
  save(cornertop, "StadiumCornerTopGrass.png");
  Picture cornerbottom = Piece(cornerw, d, cbottom, [](P uv) { return Bank(uv, 141); });
  Trees(cornerbottom, cbottom, 141);
  save(cornerbottom, "StadiumCornerBottomGrass.png");
  // Beside the stands of the middle-sized grounds the corners carry the floodlights.
  Picture cornertop2 = Piece(cornerw, d, ctop, [](P uv) { return Bank(uv, 151); });
  Floodlight(cornertop2, ctop, -30, 120);
  save(cornertop2, "StadiumCornerTopGrass2.png");
  Picture cornerbottom2 = Piece(cornerw, d, cbottom, [](P uv) { return Bank(uv, 161); });
  Floodlight(cornerbottom2, cbottom, -30, 120);
  save(cornerbottom2, "StadiumCornerBottomGrass2.png");
  (void)nowall;
  return ok;
}

}  // namespace art
