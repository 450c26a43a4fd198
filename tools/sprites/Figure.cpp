/*
 * Poses a jointed body in 3D, flattens it into simple shapes and paints them pixel by pixel from
 * the farthest to the nearest. Body points (x to the body's right, y up, z forward) are turned by
 * the pose's angles and placed relative to the pelvis, then Projector gives their screen position
 * and depth. Limbs become tapered capsules, the shorts and torso convex hulls, and the head a
 * shaded sphere. Each painted pixel gets a light value that ShadeIndex turns into a palette entry,
 * so colours come from the palette except for the eyes and a held ball.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sprites {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSlant = 35.0f;  // how far the viewer looks down from the horizontal
const RGB kOutlineInk{30, 26, 24};

float Rad(float d) { return d * kPi / 180.0f; }

struct V3 {
  float x = 0, y = 0, z = 0;
  V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator*(float k) const { return {x * k, y * k, z * k}; }
  float Dot(V3 o) const { return x * o.x + y * o.y + z * o.z; }
};

// Tips +y toward +z (forward) by d degrees.
V3 RotX(V3 v, float d) {
  float c = std::cos(Rad(d)), s = std::sin(Rad(d));
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
// Tips +y toward +x (the body's right) by d degrees.
V3 RotZ(V3 v, float d) {
  float c = std::cos(Rad(d)), s = std::sin(Rad(d));
  return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

// A limb hanging down, swung out sideways (side +1 right, -1 left), then forward.
V3 LimbDir(const Limb& l, float side) {
  // With fwd and out both 0 this points straight down, and side mirrors the outward swing. z is
  // still 0 here, so fwd 90 then gives (0, 0, 1), straight ahead, and fwd 180 gives (0, 1, 0),
  // straight up.
  V3 d{side * std::sin(Rad(l.out)), -std::cos(Rad(l.out)), 0};
  // Forward swing: down turns toward +z.
  float c = std::cos(Rad(l.fwd)), s = std::sin(Rad(l.fwd));
  return {d.x, d.y * c - d.z * s, -d.y * s + d.z * c};
}
V3 Bend(V3 d, float deg) {
  float c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {d.x, d.y * c - d.z * s, -d.y * s + d.z * c};
}

enum Mat { kShirt, kShorts, kSocks, kBoots, kHair, kSkin, kGloves };

// Each material owns a run of n neighbouring palette entries starting at base, and s picks one, 0
// being the first. Skin at s = 0.5 gives 18 + 3 = 21. Only the shirt looks at family, because it
// alone has two colours.
int ShadeIndex(Mat m, int family, float s) {
  int base, n;
  switch (m) {
    case kShirt: base = family == 2 ? 4 : 1; n = 3; break;
    case kShorts: base = 7; n = 3; break;
    case kSocks: base = 10; n = 2; break;
    case kBoots: base = 12; n = 3; break;
    case kHair: base = 15; n = 3; break;
    case kSkin: base = 18; n = 6; break;
    default: base = 24; n = 2; break;
  }
  // The upper limit stays under 1 so that a full shade lands on the last entry of the run: 0.999 *
  // 3 rounds down to 2, where 1.0 would spill into the next material.
  int i = int(std::floor(std::clamp(s, 0.0f, 0.999f) * n));
  return base + i;
}

// ct and st are the cosine and sine of the yaw. At yaw 0 the body's forward maps to screen right;
// at yaw 90 forward comes toward the viewer and the body's right lands on the screen's left.
struct Projector {
  float gx, gy, scale, cy, sy, ct, st;
  float ca = std::cos(Rad(kSlant)), sa = std::sin(Rad(kSlant));
  // World (ground x, up, ground y toward the viewer) of a body point.
  V3 World(V3 b) const { return {b.z * ct - b.x * st, b.y, b.z * st + b.x * ct}; }
  float Sx(V3 b) const { return gx + scale * World(b).x; }
  // Canvas y grows downward, so height is subtracted. At the 35 degree slant a unit of height
  // covers about 0.82 * scale pixels and a unit of ground toward the viewer about 0.57.
  float Sy(V3 b) const {
    V3 w = World(b);
    return gy + scale * (-w.y * ca + w.z * sa);
  }
  // Distance along the line of sight; larger means nearer. Height counts too, because the viewer
  // looks from above.
  float Depth(V3 b) const {
    V3 w = World(b);
    return w.z * ca + w.y * sa;
  }
  // Screen axes as world vectors: right, down, toward the viewer.
  V3 Right() const { return {1, 0, 0}; }
  // Right, Down and Toward are unit vectors at right angles to each other, so a screen offset can
  // be turned back into a world direction by weighting and adding them.
  V3 Down() const { return {0, -ca, sa}; }
  V3 Toward() const { return {0, sa, ca}; }
};

struct P2 {
  float x, y;
};

// One shape waiting to be painted. kind decides which of the fields below are meaningful; depth is
// the key that sets the painting order. Positions and radii are already in pixels.
struct Prim {
  enum Kind { Capsule, Hull, Head, HeldBall } kind;
  float depth;
  Prim(Kind k, float d) : kind(k), depth(d) {}
  Mat mat = kSkin;
  int family = 1;
  // 1 for a limb lying behind the torso, which darkens it; 0 otherwise.
  float far = 0;
  // Capsule
  P2 a{}, b{};
  float ra = 0, rb = 0;
  // Hull
  std::vector<P2> pts;
  bool torso = false;
  P2 spinetop{}, spinebottom{};
  // In pixels, measured across the spine; it scales the shirt pattern to the drawn width of the
  // torso.
  float halfwidth = 1;
  bool mirror = false;  // the body's right lies on the screen's left
  // Head
  P2 c{};
  float r = 0;
  // The head's own axes as world directions, compared with the surface direction at each pixel to
  // tell hair from face.
  V3 up{}, fwd{}, right{};
};

// Sorts the points by x and y, then builds one chain left to right and the other back again,
// dropping points that make no strict turn. InsideHull depends on the resulting winding, so
// reversing the sort or the cross test would break it. The callers pass 24 points each.
std::vector<P2> ConvexHull(std::vector<P2> p) {
  std::sort(p.begin(), p.end(), [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<P2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The second chain ends on the starting point again, so that duplicate is cut off.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// A point is inside when it lies on the same side of every edge; points exactly on an edge count
// as inside. A hull squashed to fewer than three corners contains nothing and so paints nothing.
bool InsideHull(const std::vector<P2>& h, float x, float y) {
  if (h.size() < 3) return false;
  for (size_t i = 0; i < h.size(); ++i) {
    P2 a = h[i], b = h[(i + 1) % h.size()];
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
  }
  return true;
}

// Which shirt colour (1 or 2) the torso shows at u (-1 the body's left .. 1 its right) and v
// (0 the neck .. 1 the waist).
int TorsoFamily(Shirt s, float u, float v) {
  switch (s) {
    case Shirt::Trim: return (v < 0.14f && std::fabs(u) < 0.5f) || v > 0.88f ? 2 : 1;
    // Seven equal bands, odd ones in the second colour: u = 0 gives floor(3.5) = 3, so the middle
    // stripe is colour 2 and the outer bands are colour 1.
    case Shirt::Stripes: return int(std::floor((u + 1.0f) * 3.5f)) % 2 ? 2 : 1;
    case Shirt::StripeR: return u > 0.12f && u < 0.55f ? 2 : 1;
    // A sash whose centre runs from the body's left at the neck (u = -1, v = 0) to its right at
    // the waist (u = 1, v = 1).
    case Shirt::StripeLR: return std::fabs(u - (-1.0f + 2.0f * v)) < 0.38f ? 2 : 1;
    case Shirt::StripeC: return std::fabs(u) < 0.26f ? 2 : 1;
    // The band's centre is at v = 0.55 in the middle and climbs to 0.05 at the sides, so the point
    // of the V hangs down.
    case Shirt::V: return std::fabs(v - (0.55f - 0.5f * std::fabs(u))) < 0.11f ? 2 : 1;
    case Shirt::Hoops: return int(std::floor(v * 6.0f)) % 2 ? 2 : 1;
    case Shirt::Hoop: return v > 0.36f && v < 0.62f ? 2 : 1;
    case Shirt::Split: return u < 0 ? 1 : 2;
    case Shirt::DiagonalSplit: return u + (2.0f * v - 1.0f) < 0 ? 1 : 2;
    // The second colour shows where just one test holds, giving two opposite quarters: upper right
    // and lower left of the body.
    case Shirt::Segments: return (u < 0) != (v < 0.5f) ? 2 : 1;
    case Shirt::Chequered:
      return (int(std::floor((u + 1.0f) * 3.0f)) + int(std::floor(v * 5.0f))) % 2 ? 2 : 1;
    default: return 1;
  }
}

// along runs from 0 at the shoulder toward 1 at the end of the sleeve. DrawFigure samples it at a
// few fixed spots, so each sleeve piece has one flat colour.
int SleeveFamily(Shirt s, float side, float along) {
  switch (s) {
    case Shirt::Sleeves: return 2;
    case Shirt::SleeveR: return side > 0 ? 2 : 1;
    case Shirt::Trim: return along > 0.7f ? 2 : 1;
    case Shirt::Hoops: return along > 0.5f ? 2 : 1;
    default: return 1;
  }
}

// t runs from about -1 on the lit upper left to 1 on the lower right. In a three-step run t = 0
// gives 0.3 and the first step; with far = 1 it gives 0.58 and the second. Results outside 0 to 1
// are clamped by ShadeIndex.
float Shade(float t, float far) { return 0.45f * t + 0.3f + 0.28f * far; }

// The twelve corners of an icosahedron, used as the centres of the ball's dark spots. They are not
// unit length, so DrawBall divides by their length before comparing.
const V3 kIco[12] = {{0, 1, 1.618f},  {0, -1, 1.618f},  {0, 1, -1.618f},  {0, -1, -1.618f},
                     {1, 1.618f, 0},  {-1, 1.618f, 0},  {1, -1.618f, 0},  {-1, -1.618f, 0},
                     {1.618f, 0, 1},  {-1.618f, 0, 1},  {1.618f, 0, -1},  {-1.618f, 0, -1}};

}  // namespace

void DrawBall(Canvas& c, float x, float y, float r, float turn, RGB white, RGB black) {
  float ang = turn * 2 * kPi;
  float ca = std::cos(ang), sa = std::sin(ang);
  for (int py = int(std::floor(y - r - 1)); py <= int(std::ceil(y + r + 1)); ++py)
    for (int px = int(std::floor(x - r - 1)); px <= int(std::ceil(x + r + 1)); ++px) {
      float dx = (px + 0.5f - x) / r, dy = (py + 0.5f - y) / r;
      float d2 = dx * dx + dy * dy;
      if (d2 > 1.0f) continue;
      // The point of a unit sphere seen through this pixel; z is the part facing the viewer and
      // cannot be imaginary after the test above.
      V3 n{dx, dy, std::sqrt(1.0f - d2)};
      // Rolling turns the pattern about the screen's horizontal axis.
      V3 m{n.x, n.y * ca - n.z * sa, n.y * sa + n.z * ca};
      bool spot = false;
      for (const V3& v : kIco) {
        float len = std::sqrt(v.Dot(v));
        // 0.955 is the cosine of about 17 degrees, so each spot is a cap reaching that far from
        // its centre.
        if (m.Dot(v) / len > 0.955f) spot = true;
      }
      RGB col = spot ? black : white;
      // A little shade toward the lower right.
      if (!spot && dx * 0.7f + dy * 0.7f > 0.55f) col = {200, 200, 200};
      c.Set(px, py, col);
    }
}

// First the pose's root movement is settled, then shapes are collected, sorted and painted. Two
// orders matter while collecting: torsoDepth must be known before the first capsule, which
// compares itself with it, and the arms must come before a held ball, which sits between the
// hands. No outline is drawn here; that is left to the caller.
void DrawFigure(Canvas& c, float gx, float gy, float scale, float yaw, const Pose& pose,
                const Look& look, const BasePalette& pal) {
  Projector pr{gx, gy, scale, 0, 0, std::cos(Rad(yaw)), std::sin(Rad(yaw))};
  const bool keeper = look.outfit == Outfit::Keeper;
  const bool boss = look.outfit == Outfit::Boss;
  const bool fan = look.outfit == Outfit::Fan;
  const bool longlegs = boss || fan;
  const bool longsleeves = keeper || boss;

  // A roll given on screen turns the same way on screen in every facing.
  float roll = pose.roll, rootside = pose.rootside;
  if (pose.screenroll) {
    V3 rightw = pr.World({1, 0, 0});
    // The x part is minus the sine of the yaw. At yaw 90 it is -1, so a roll of 40 becomes -40;
    // near a side view it is too small to give a clear direction, and the next block handles that
    // case instead.
    if (std::fabs(rightw.x) > 0.3f) {
      float k = rightw.x < 0 ? -1.0f : 1.0f;
      roll *= k;
      rootside *= k;
    }
  }
  // Seen from the side, a dive to the screen's right goes forward.
  float pitch = pose.pitch, rootfwd = pose.rootfwd;
  if (pose.screenroll && std::fabs(pr.World({1, 0, 0}).x) <= 0.3f) {
    pitch += roll;
    rootfwd += rootside;
    roll = 0;
    rootside = 0;
  }

  // 22 is the standing height: the hip is 1 lower, the thigh 11 long and the shin 10.5, which
  // leaves a straight leg's ankle at -0.5, about ground level.
  const V3 pelvis{rootside, 22.0f + pose.rooty, rootfwd};
  // Pitch and roll turn everything about the pelvis. upper applies lean and twist first, so the
  // torso, head and arms bend over the hips while the legs, which use at, stay put. Directions go
  // through dirUpper, which leaves out the pelvis offset.
  auto body = [&](V3 local) { return RotZ(RotX(local, pitch), roll); };
  auto upper = [&](V3 local) { return RotZ(RotX(local, pose.lean), pose.twist); };
  auto at = [&](V3 fromPelvis) { return pelvis + body(fromPelvis); };
  auto atUpper = [&](V3 local) { return at(upper(local)); };
  auto dirUpper = [&](V3 d) { return body(upper(d)); };

  std::vector<Prim> prims;
  const float torsoDepth = pr.Depth(atUpper({0, 9, 0}));
  // Takes body points already placed by at or atUpper. The depth is the mean of the two ends, and
  // biasdepth nudges it to settle which of two touching pieces is painted on top. The 0.5 margin
  // keeps limbs level with the torso from being darkened.
  auto capsule = [&](V3 a, V3 b, float ra, float rb, Mat m, int family, float biasdepth = 0) {
    Prim p(Prim::Capsule, (pr.Depth(a) + pr.Depth(b)) * 0.5f + biasdepth);
    p.mat = m;
    p.family = family;
    p.far = p.depth < torsoDepth - 0.5f ? 1.0f : 0.0f;
    p.a = {pr.Sx(a), pr.Sy(a)};
    p.b = {pr.Sx(b), pr.Sy(b)};
    p.ra = ra * scale;
    p.rb = rb * scale;
    prims.push_back(p);
  };

  // Legs.
  V3 hands[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const Limb& l = i == 0 ? pose.lleg : pose.rleg;
    V3 hip{side * 3.3f, -1.0f, 0};
    V3 thigh = LimbDir(l, side);
    V3 knee = hip + thigh * 11.0f;
    V3 shin = Bend(thigh, -l.bend);
    V3 ankle = knee + shin * 10.5f;
    // The foot is a fixed offset that does not follow the shin; it turns only with the whole body.
    V3 toe = ankle + V3{0, -0.4f, 4.2f};
    V3 wh = at(hip), wk = at(knee), wa = at(ankle), wt = at(toe);
    V3 wmid = at(hip + thigh * 6.5f), wsock = at(knee + shin * 3.0f);
    if (longlegs) {
      capsule(wh, wk, 3.2f, 2.8f, kShorts, 1);
      capsule(wk, wa, 2.7f, 2.3f, kShorts, 1);
    } else {
      capsule(wmid, wk, 2.6f, 2.4f, kSkin, 1);
      // Cloth meets skin 6.5 units down the thigh; the small bias helps the cloth cover the joint.
      // The sock below uses the same trick.
      capsule(wh, wmid, 3.3f, 3.1f, kShorts, 1, 0.05f);
      capsule(wk, wsock, 2.4f, 2.3f, kSkin, 1);
      capsule(wsock, wa, 2.4f, 2.0f, kSocks, 1, 0.05f);
    }
    capsule(wa, wt, 2.0f, 1.8f, kBoots, 1, 0.1f);
  }

  // Shorts (trousers) round the pelvis.
  {
    Prim p(Prim::Hull, pr.Depth(at({0, 1, 0})) - 0.2f);
    p.mat = kShorts;
    // Projects a ring of twelve points at the top and another at the bottom, and their hull is the
    // outline of the solid. The top at 4.0 overlaps the torso's waist at 2.4, so no gap opens
    // between them.
    for (int k = 0; k < 12; ++k) {
      float a = k * 2 * kPi / 12;
      p.pts.push_back({pr.Sx(at({5.5f * std::cos(a), 4.0f, 3.8f * std::sin(a)})),
                       pr.Sy(at({5.5f * std::cos(a), 4.0f, 3.8f * std::sin(a)}))});
      p.pts.push_back({pr.Sx(at({5.8f * std::cos(a), -2.6f, 4.0f * std::sin(a)})),
                       pr.Sy(at({5.8f * std::cos(a), -2.6f, 4.0f * std::sin(a)}))});
    }
    p.pts = ConvexHull(p.pts);
    prims.push_back(p);
  }

  // Torso.
  {
    Prim p(Prim::Hull, torsoDepth);
    p.mat = kShirt;
    p.torso = true;
    const float top = 15.2f, waist = 2.4f;
    for (int k = 0; k < 12; ++k) {
      float a = k * 2 * kPi / 12;
      V3 t = atUpper({6.6f * std::cos(a), top, 4.3f * std::sin(a)});
      V3 w = atUpper({5.4f * std::cos(a), waist, 3.9f * std::sin(a)});
      p.pts.push_back({pr.Sx(t), pr.Sy(t)});
      p.pts.push_back({pr.Sx(w), pr.Sy(w)});
    }
    p.pts = ConvexHull(p.pts);
    // The spine line fixes the shirt pattern: its top is v = 0 and its bottom v = 1. Both lie a
    // little beyond the rings.
    V3 st = atUpper({0, top + 1.0f, 0}), sb = atUpper({0, waist - 0.5f, 0});
    p.spinetop = {pr.Sx(st), pr.Sy(st)};
    p.spinebottom = {pr.Sx(sb), pr.Sy(sb)};
    V3 l = atUpper({-6.3f, 9, 0}), r = atUpper({6.3f, 9, 0});
    float sw = std::fabs(pr.Sx(r) - pr.Sx(l));
    p.halfwidth = 0;
    for (const P2& q : p.pts) {
      // Half the torso's extent across its spine on screen.
      float ax = p.spinebottom.x - p.spinetop.x, ay = p.spinebottom.y - p.spinetop.y;
      // The tiny addition avoids dividing by zero when the spine is seen end on and shrinks to a
      // point.
      float len = std::sqrt(ax * ax + ay * ay) + 1e-6f;
      float d = std::fabs(((q.x - p.spinetop.x) * ay - (q.y - p.spinetop.y) * ax) / len);
      p.halfwidth = std::max(p.halfwidth, d);
    }
    (void)sw;
    // True when the figure faces the viewer; the pattern must then be flipped so that one-sided
    // designs stay on the same side of the body.
    p.mirror = pr.Sx(r) < pr.Sx(l);
    prims.push_back(p);
  }

  // Neck and head.
  V3 neck = atUpper({0, 15.5f, 0});
  // The head tilts about the neck, and the torso's own turns are applied on top.
  V3 headc = neck + dirUpper(RotX({0, 6.0f, 0}, pose.headtilt));
  capsule(neck, atUpper({0, 18.5f, 0}), 2.2f, 2.2f, kSkin, 1, -0.3f);
  {
    Prim p(Prim::Head, pr.Depth(headc));
    p.c = {pr.Sx(headc), pr.Sy(headc)};
    p.r = 6.0f * scale;
    p.up = pr.World(dirUpper(RotX({0, 1, 0}, pose.headtilt)));
    p.fwd = pr.World(dirUpper(RotX({0, 0, 1}, pose.headtilt)));
    p.right = pr.World(dirUpper({1, 0, 0}));
    prims.push_back(p);
  }

  // Arms.
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const Limb& l = i == 0 ? pose.larm : pose.rarm;
    V3 sh{side * 6.3f, 14.2f, 0};
    V3 ud = LimbDir(l, side);
    V3 elbow = sh + ud * 8.5f;
    V3 fd = Bend(ud, l.bend);
    V3 hand = elbow + fd * 7.8f;
    V3 ws = atUpper(sh), we = atUpper(elbow), wh = atUpper(hand);
    V3 wsl = atUpper(sh + ud * 6.0f);
    // Kept for the ball, which is placed halfway between the hands.
    hands[i] = wh;
    Mat handmat = keeper ? kGloves : kSkin;
    float handr = keeper ? 2.7f : 2.1f;
    if (longsleeves) {
      capsule(ws, we, 2.6f, 2.3f, kShirt, SleeveFamily(look.shirt, side, 0.3f));
      capsule(we, wh, 2.3f, 2.0f, kShirt, SleeveFamily(look.shirt, side, 0.9f));
    } else {
      capsule(wsl, we, 2.1f, 2.0f, kSkin, 1);
      capsule(we, wh, 2.0f, 1.8f, kSkin, 1);
      capsule(ws, wsl, 2.7f, 2.5f, kShirt, SleeveFamily(look.shirt, side, 0.5f), 0.05f);
      // Adds a cuff over the end of a short sleeve when its colour differs from the middle, as
      // with Trim and Hoops. Its bias of 0.06 beats the sleeve's 0.05.
      if (SleeveFamily(look.shirt, side, 0.9f) != SleeveFamily(look.shirt, side, 0.5f))
        capsule(atUpper(sh + ud * 4.5f), wsl, 2.6f, 2.5f, kShirt,
                SleeveFamily(look.shirt, side, 0.9f), 0.06f);
    }
    // Both ends are the same point, which makes the hand a plain disc.
    capsule(wh, wh, handr, handr, handmat, 1, 0.08f);
  }

  if (pose.ball) {
    V3 mid = (hands[0] + hands[1]) * 0.5f;
    // The extra 2 units of depth bring the ball in front of the hands holding it.
    Prim p(Prim::HeldBall, pr.Depth(mid) + 2.0f);
    p.c = {pr.Sx(mid), pr.Sy(mid)};
    p.r = 4.2f * scale;
    prims.push_back(p);
  }

  // Nearer shapes paint over farther ones. The sort is stable, so shapes of equal depth keep the
  // order in which they were added.
  std::stable_sort(prims.begin(), prims.end(),
                   [](const Prim& a, const Prim& b) { return a.depth < b.depth; });

  const V3 lightw = pr.Right() * 0.6f + pr.Down() * 0.6f;  // shade falls to the lower right
  (void)lightw;
  for (const Prim& p : prims) {
    switch (p.kind) {
      case Prim::Capsule: {
        float minx = std::min(p.a.x - p.ra, p.b.x - p.rb), maxx = std::max(p.a.x + p.ra, p.b.x + p.rb);
        float miny = std::min(p.a.y - p.ra, p.b.y - p.rb), maxy = std::max(p.a.y + p.ra, p.b.y + p.rb);
        float abx = p.b.x - p.a.x, aby = p.b.y - p.a.y;
        float len2 = abx * abx + aby * aby;
        for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
          for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Finds the nearest point on the axis, 0 at a and 1 at b. Clamping rounds off the
            // ends, and a zero-length capsule uses a itself.
            float t = len2 > 0 ? ((px - p.a.x) * abx + (py - p.a.y) * aby) / len2 : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            float cx = p.a.x + abx * t, cy = p.a.y + aby * t;
            // The radius tapers along the axis: halfway between 3.2 and 2.8 it is 3.0.
            float r = p.ra + (p.rb - p.ra) * t;
            float dx = px - cx, dy = py - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            float lt = r > 0 ? (dx * 0.7f + dy * 0.7f) / r : 0;
            c.Set(x, y, pal[ShadeIndex(p.mat, p.family, Shade(lt, p.far))]);
          }
        break;
      }
      case Prim::Hull: {
        float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
        for (const P2& q : p.pts) {
          minx = std::min(minx, q.x); maxx = std::max(maxx, q.x);
          miny = std::min(miny, q.y); maxy = std::max(maxy, q.y);
        }
        float ax = p.spinebottom.x - p.spinetop.x, ay = p.spinebottom.y - p.spinetop.y;
        float len = std::sqrt(ax * ax + ay * ay) + 1e-6f;
        for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
          for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            if (!InsideHull(p.pts, px, py)) continue;
            int family = 1;
            float lt;
            if (p.torso) {
              // Across the spine (screen right positive) and along it.
              float across = ((px - p.spinetop.x) * ay - (py - p.spinetop.y) * ax) / len;
              // At least one pixel of half width is assumed, so a very thin torso does not blow up
              // the ratio.
              float u = across / std::max(p.halfwidth, 1.0f);
              float v = ((px - p.spinetop.x) * ax + (py - p.spinetop.y) * ay) / (len * len);
              // Taken before u is flipped, because the light belongs to the screen while the
              // pattern belongs to the body.
              lt = u * 0.8f + (v - 0.4f) * 0.4f;
              if (p.mirror) u = -u;
              family = TorsoFamily(look.shirt, std::clamp(u, -1.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
            } else {
              float cxm = (minx + maxx) * 0.5f, half = std::max((maxx - minx) * 0.5f, 1.0f);
              lt = (px - cxm) / half * 0.8f;
            }
            c.Set(x, y, pal[ShadeIndex(p.mat, family, Shade(lt, 0))]);
          }
        break;
      }
      case Prim::Head: {
        const V3 R = pr.Right(), D = pr.Down(), T = pr.Toward();
        for (int y = int(std::floor(p.c.y - p.r)); y <= int(std::ceil(p.c.y + p.r)); ++y)
          for (int x = int(std::floor(p.c.x - p.r)); x <= int(std::ceil(p.c.x + p.r)); ++x) {
            float nx = (x + 0.5f - p.c.x) / p.r, ny = (y + 0.5f - p.c.y) / p.r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            float nz = std::sqrt(1.0f - d2);
            // Rebuilds the direction the sphere's surface faces at this pixel, in the same world
            // axes as the head's up and fwd.
            V3 n = R * nx + D * ny + T * nz;
            float upness = n.Dot(p.up), fwdness = n.Dot(p.fwd);
            // Hair covers the crown and the back of the head down to -0.6, leaving the nape bare.
            // The boss's higher limit gives a smaller cap of hair over the forehead.
            bool hair = upness > (boss ? 0.55f : 0.45f) || (fwdness < -0.2f && upness > -0.6f);
            float lt = nx * 0.7f + ny * 0.7f;
            c.Set(x, y, pal[ShadeIndex(hair ? kHair : kSkin, 1, Shade(lt, 0))]);
          }
        // Eyes when the face turns toward the viewer.
        if (p.fwd.Dot(T) > 0.2f) {
          for (float s : {-1.0f, 1.0f}) {
            V3 e = p.fwd * 0.82f + p.right * (0.36f * s) + p.up * 0.12f;
            // Each eye is tested by itself, so a partly turned head can show one: at yaw 15 with
            // an upright head the nearer eye scores about 0.53 and the other about -0.04.
            if (e.Dot(T) <= 0.15f) continue;
            float ex = p.c.x + p.r * e.Dot(R), ey = p.c.y + p.r * e.Dot(D);
            // Eyes grow with the figure but never vanish: scale 1.9 gives one pixel, scale 3 a 2
            // by 2 block.
            int sz = std::max(1, int(scale * 0.75f + 0.25f));
            for (int yy = 0; yy < sz; ++yy)
              for (int xx = 0; xx < sz; ++xx) c.Set(int(ex) + xx, int(ey) + yy, kOutlineInk);
          }
        }
        break;
      }
      case Prim::HeldBall:
        DrawBall(c, p.c.x, p.c.y, p.r, 0.1f, {250, 250, 250}, {20, 20, 20});
        break;
    }
  }
}

RGB OutlineInk() { return kOutlineInk; }

}  // namespace sprites
