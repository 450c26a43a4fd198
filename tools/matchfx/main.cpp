// Draws the match view's small effects, markers and icons:
//   kv_matchfx <Match/Other folder> <Match/Player folder> <Icons folder>
// Match/Other: the star of the star showers and the managers' speech bubble, both white where the
// game tints them (the bubble's dark outline stays dark).
// Match/Player: the footballers' overlays: the kick arrows (green, yellow for a booked player), 20
// frames of 84 x 61 in one row, one per step of kick power, pointing right from the handle at
// (14, 31); the white ring the game tints under the selected player; the linesman's raised flag;
// the small bubble of a player calling for the ball.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Image.h"

namespace {

using namespace kv;

constexpr int kSamples = 4;  // per axis, for smooth edges

struct Vec {
  float x, y;
};

struct Rgba {
  float r, g, b, a;  // 0..1, straight alpha
};

constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kInk = {40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};  // outlines and marks

float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }

// Signed distance to a triangle (negative inside).
float TriangleDistance(Vec p, Vec a, Vec b, Vec c) {
  const Vec v[3] = {a, b, c};
  float d = 1e9f, s = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const Vec e = Sub(v[(i + 1) % 3], v[i]), w = Sub(p, v[i]);
    const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    const Vec q = {w.x - e.x * t, w.y - e.y * t};
    d = std::min(d, Dot(q, q));
  }
  // Inside when the point lies on the same side of all three edges.
  auto side = [&](Vec a0, Vec b0) { return (b0.x - a0.x) * (p.y - a0.y) - (b0.y - a0.y) * (p.x - a0.x); };
  const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
  if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) s = -1.0f;
  return s * std::sqrt(d);
}

// Approximate signed distance to an ellipse: its implicit value over its gradient.
float EllipseDistance(Vec p, Vec c, float rx, float ry) {
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float k = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
  if (k == 0) return -std::min(rx, ry);
  const float gx = dx / (rx * rx) / k, gy = dy / (ry * ry) / k;
  return (k - 1.0f) / std::sqrt(gx * gx + gy * gy);
}

// Distance to a segment minus a half width: a capsule (negative inside).
float CapsuleDistance(Vec p, Vec a, Vec b, float half) {
  const Vec e = Sub(b, a), w = Sub(p, a);
  const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
  const Vec q = {w.x - e.x * t, w.y - e.y * t};
  return std::sqrt(Dot(q, q)) - half;
}

// Signed distance to an axis-aligned box with rounded corners.
float BoxDistance(Vec p, float x0, float y0, float x1, float y1, float round = 0) {
  const float qx = std::fabs(p.x - (x0 + x1) / 2) - ((x1 - x0) / 2 - round);
  const float qy = std::fabs(p.y - (y0 + y1) / 2) - ((y1 - y0) / 2 - round);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
}

// A picture from a colour at each point, kSamples x kSamples per pixel. The samples are averaged
// weighted by their alpha, so a half-covered edge pixel keeps the shape's own colour rather than
// fading towards the transparent black around it.
PixelBuffer Paint(int w, int h, const std::function<Rgba(Vec)>& at) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  constexpr float n = kSamples * kSamples;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = at({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples});
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      auto byte = [](float v) { return (uint32_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255); };
      const uint32_t argb = a > 0 ? byte(a / n) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a) : 0;
      pm->WritePixel(x, y, argb);
    }
  return pm;
}

bool Save(const PixelBuffer& pm, const std::string& path) {
  if (!SavePixmapPNG(pm, FromUtf8(path))) {
    std::fprintf(stderr, "kv_matchfx: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

PixelBuffer Star() {
  const int size = 128;
  const float c = size / 2.0f, outer = 44, inner = 18;
  PixelBuffer pm = CreatePixmap(size, size, PF_RGBA8888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float core = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = x + (sx + 0.5f) / kSamples - c, py = y + (sy + 0.5f) / kSamples - c;
          const float r = std::sqrt(px * px + py * py), a = std::atan2(py, px) + 1.5707963f;
          // Five points: the edge radius swings between the inner and the outer radius.
          const float swing = std::pow(std::fabs(std::cos(2.5f * a)), 2.0f);
          if (r < inner + (outer - inner) * swing) core += 1;
        }
      core /= kSamples * kSamples;
      const float r = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c));
      const float glow = 0.45f * std::exp(-r / 14.0f) * std::clamp((c - r) / 8.0f, 0.0f, 1.0f);
      const float a = std::min(1.0f, core + glow * (1 - core));
      pm->WritePixel(x, y, (uint32_t)std::lround(a * 255) << 24 | 0xFFFFFFu);
    }
  return pm;
}

PixelBuffer Speech() {
  const int w = 256, h = 132;
  const Vec centre = {127, 39}, tip = {51, 127};
  const float rx = 120, ry = 35, outline = 3;
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float white = 0, dark = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec p = {x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
          const float d = std::min(EllipseDistance(p, centre, rx - outline, ry - outline),
                                   TriangleDistance(p, {72, 60}, {112, 60}, {tip.x + 1, tip.y - 3}));
          if (d < 0) white += 1;
          else if (d < outline) dark += 1;
        }
      const float n = kSamples * kSamples;
      white /= n;
      dark /= n;
      const float a = white + dark;
      const int grey = a > 0 ? (int)std::lround(255 * white / a + 40 * dark / a) : 0;
      pm->WritePixel(x, y, (uint32_t)std::lround(a * 255) << 24 | (uint32_t)grey << 16 | (uint32_t)grey << 8 |
                               (uint32_t)grey);
    }
  return pm;
}

// The kick arrow: a shaft and a head, filled with the colour half see-through (firmer towards the
// tip) inside an outline of the same colour darkened. Frame p of 20 is p steps of power: the tip
// runs from x = 42 at frame 0 to x = 80 at frame 19, the tail stays at the handle.
PixelBuffer Arrow(Rgba colour) {
  constexpr int kFrames = 20, kW = 84, kH = 61;
  constexpr float kHandleX = 14, kHandleY = 31;
  constexpr float shaft = 6, headlen = 20, headhalf = 15, outline = 2.5f;
  const Rgba dark = {colour.r * 0.42f, colour.g * 0.42f, colour.b * 0.42f, 1};
  return Paint(kW * kFrames, kH, [&](Vec p) {
    const int frame = std::min((int)p.x / kW, kFrames - 1);
    const Vec q = {p.x - frame * kW, p.y};
    const float tip = 42 + 38.0f * frame / (kFrames - 1), base = tip - headlen;
    const float tail = kHandleX + shaft;  // the rounded tail's edge sits at the handle
    // The shaft runs a little into the head so the two join without a seam.
    const float d = std::min(CapsuleDistance(q, {tail, kHandleY}, {base + 4, kHandleY}, shaft),
                             TriangleDistance(q, {base, kHandleY - headhalf}, {tip, kHandleY},
                                              {base, kHandleY + headhalf}));
    if (d >= 0) return kClear;
    if (d > -outline) return dark;
    const float along = std::clamp((q.x - kHandleX) / (tip - kHandleX), 0.0f, 1.0f);
    return Rgba{colour.r, colour.g, colour.b, 0.45f + 0.3f * along};
  });
}

// The ring under the selected player: a bright soft annulus, a faint middle, nothing at the edge.
PixelBuffer Highlight() {
  constexpr int size = 64;
  constexpr float c = size / 2.0f, ring = 21, width = 5.5f;
  return Paint(size, size, [&](Vec p) {
    const float r = std::sqrt((p.x - c) * (p.x - c) + (p.y - c) * (p.y - c));
    const float band = std::exp(-(r - ring) * (r - ring) / (2 * width * width));
    const float middle = 0.12f * std::clamp(1 - r / ring, 0.0f, 1.0f);
    const float edge = std::clamp((c - 0.5f - r) / 5, 0.0f, 1.0f);
    return Rgba{1, 1, 1, std::max(band, middle) * edge};
  });
}

// The linesman's flag held up: a thin dark pole with a grip, and a red-and-yellow chequered flag
// blowing a little, outlined dark.
PixelBuffer OffsideFlag() {
  constexpr int w = 32, h = 40;
  constexpr float pole = 8.5f, top = 4, bottom = 37, outline = 1.5f;
  constexpr float fx0 = pole + 1, fx1 = 29, fy0 = top, fy1 = 21;
  const Rgba red = {0.86f, 0.12f, 0.12f, 1}, yellow = {1, 0.84f, 0.12f, 1};
  return Paint(w, h, [&](Vec p) {
    // The flag's cloth: a box in coordinates that ripple with x, free at the pole.
    const float u = (p.x - fx0) / (fx1 - fx0);
    const float wave = 1.6f * std::sin(u * 3.1415927f * 1.5f) * std::clamp(u * 3, 0.0f, 1.0f);
    const Vec cloth = {p.x, p.y - wave};
    const float dflag = BoxDistance(cloth, fx0, fy0, fx1, fy1, 0.8f);
    const float dpole = std::min(CapsuleDistance(p, {pole, top}, {pole, bottom}, 1.3f),
                                 CapsuleDistance(p, {pole, bottom - 8}, {pole, bottom}, 2.0f));
    if (dflag < -outline) {
      // Four checks across, three down.
      const int cx = std::clamp((int)std::floor((cloth.x - fx0) / ((fx1 - fx0) / 4)), 0, 3);
      const int cy = std::clamp((int)std::floor((cloth.y - fy0) / ((fy1 - fy0) / 3)), 0, 2);
      return (cx + cy) % 2 == 0 ? red : yellow;
    }
    if (dflag < 0 || dpole < 0) return kInk;
    return kClear;
  });
}

// A player calling for the ball: a white bubble with a dark outline, its tail at the bottom left,
// and a dark exclamation mark.
PixelBuffer CallBubble() {
  constexpr int w = 32, h = 28;
  constexpr float outline = 1.5f;
  const Vec centre = {16, 11};
  return Paint(w, h, [&](Vec p) {
    const float d = std::min(EllipseDistance(p, centre, 14.5f - outline, 10 - outline),
                             TriangleDistance(p, {7, 15}, {13, 17}, {4.5f, 25}));
    if (d >= outline) return kClear;
    if (d >= 0) return kInk;
    const float mark = std::min(CapsuleDistance(p, {16, 4.5f}, {16, 11.5f}, 1.6f),
                                EllipseDistance(p, {16, 15.8f}, 1.7f, 1.7f));
    return mark < 0 ? kInk : Rgba{1, 1, 1, 1};
  });
}

// ---- The engine's markers and icons --------------------------------------------------------

Rgba Col(int rgb) { return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// The radar's dots, white for tinting: frame 0 a player (a disc with a dark rim), frame 1 the
// ball (smaller, fully white).
PixelBuffer RadarPlayer() {
  return Paint(16, 8, [](Vec p) {
    if (p.x < 8) {
      const float d = EllipseDistance(p, {4, 4}, 3.5f, 3.5f);
      return d < -1 ? Rgba{1, 1, 1, 1} : d < 0 ? Rgba{0.25f, 0.25f, 0.25f, 1} : kClear;
    }
    return EllipseDistance(p, {12, 4}, 2.5f, 2.5f) < 0 ? Rgba{1, 1, 1, 1} : kClear;
  });
}

// A referee's card, tilted a little, with a dark edge; two overlapping for a second booking.
PixelBuffer Card(Rgba front, Rgba back, bool two) {
  return Paint(32, 32, [&](Vec p) {
    auto card = [&](float cx, float cy) {
      const Vec q = {(p.x - cx) * 0.985f + (p.y - cy) * 0.17f, (p.y - cy) * 0.985f - (p.x - cx) * 0.17f};
      return BoxDistance(q, -7, -10, 7, 10, 1.5f);
    };
    const float df = card(two ? 18 : 16, two ? 17 : 16), db = two ? card(12, 14) : 1e9f;
    if (df < -1) return front;
    if (df < 0) return kInk;
    if (db < -1) return back;
    if (db < 0) return kInk;
    return kClear;
  });
}

// The cup of the cup box: a gold bowl on a stem and a base, with handles.
PixelBuffer Trophy() {
  const Rgba gold = Col(0xE8B820), shade = Col(0xA07810);
  return Paint(32, 32, [&](Vec p) {
    const float cup = std::min({std::max(EllipseDistance(p, {16, 6}, 9, 12), 6 - p.y),
                                CapsuleDistance(p, {16, 16}, {16, 23}, 2),
                                BoxDistance(p, 9, 24, 23, 28, 1)});
    const float handles = std::min(std::fabs(EllipseDistance(p, {7, 11}, 4, 4)) - 1.2f,
                                   std::fabs(EllipseDistance(p, {25, 11}, 4, 4)) - 1.2f);
    if (cup < 0) return p.x > 18 ? shade : gold;
    if (handles < 0 && p.y < 15) return gold;
    return kClear;
  });
}

// A white square with a red cross: an injury.
PixelBuffer Injury() {
  return Paint(32, 32, [](Vec p) {
    const float box = BoxDistance(p, 4, 4, 28, 28, 4);
    if (box >= 0) return kClear;
    if (box > -1.5f) return kInk;
    if (BoxDistance(p, 13, 8, 19, 24) < 0 || BoxDistance(p, 8, 13, 24, 19) < 0) return Col(0xD02020);
    return Rgba{1, 1, 1, 1};
  });
}

// An arrow up (dir -1) or down (dir 1) at x, in a colour, as a distance.
float ArrowDistance(Vec p, float x, int dir) {
  const float tip = 16 + dir * 12.0f, base = 16 + dir * 2.0f;
  return std::min(TriangleDistance(p, {x - 7, base}, {x + 7, base}, {x, tip}),
                  CapsuleDistance(p, {x, 16 - dir * 11.0f}, {x, base}, 2.5f));
}

// The substitution: green arrow up (on), red arrow down (off); one arrow for coming on or off.
PixelBuffer SubArrows(int kind) {
  const Rgba green = Col(0x30C040), red = Col(0xD02020);
  return Paint(32, 32, [&](Vec p) {
    auto draw = [&](float d, Rgba c) { return d < -1 ? c : d < 0 ? kInk : kClear; };
    switch (kind) {
      case 0: {
        const Rgba a = draw(ArrowDistance(p, 10, -1), green);
        return a.a > 0 ? a : draw(ArrowDistance(p, 22, 1), red);
      }
      case 1: return draw(ArrowDistance(p, 16, -1), green);
      case 2: return draw(ArrowDistance(p, 16, 1), green);
      default: return draw(ArrowDistance(p, 16, 1), red);
    }
  });
}

// A round face in a colour with eyes and a mouth: 0 boozed (red cheeks, wobbly grin), 1 sad,
// 2 sick (green), 3 tired (half-closed eyes).
PixelBuffer Face(int kind) {
  const Rgba skin = kind == 2 ? Col(0x9CD060) : kind == 0 ? Col(0xF0A070) : Col(0xF8D048);
  return Paint(32, 32, [&](Vec p) {
    const float head = EllipseDistance(p, {16, 16}, 13, 13);
    if (head >= 0) return kClear;
    if (head > -1.5f) return kInk;
    const float eyes = kind == 3 ? std::min(BoxDistance(p, 9, 11.5f, 14, 13.5f), BoxDistance(p, 18, 11.5f, 23, 13.5f))
                                 : std::min(EllipseDistance(p, {11.5f, 12}, 1.8f, 2.4f),
                                            EllipseDistance(p, {20.5f, 12}, 1.8f, 2.4f));
    const float bend = kind == 0 ? -1.0f : 1.0f;  // a grin or a frown
    const float my = 22 + bend * 0.06f * (p.x - 16) * (p.x - 16) * -1.0f;
    const float mouth = std::fabs(p.y - my) - 1.1f + (std::fabs(p.x - 16) > 6 ? 9.0f : 0.0f);
    if (eyes < 0 || mouth < 0) return kInk;
    if (kind == 0 && (EllipseDistance(p, {8, 18}, 3, 2) < 0 || EllipseDistance(p, {24, 18}, 3, 2) < 0))
      return Col(0xE04040);
    return skin;
  });
}

// The energy bar: a dark back (red when low) and the white fill the game stretches.
PixelBuffer EnergyPart(Rgba c, float round) {
  return Paint(64, 8, [&](Vec p) { return BoxDistance(p, 0, 0, 64, 8, round) < 0 ? c : kClear; });
}

// The small icons of the career's booze and energy drinks: a bottle and a can.
PixelBuffer Bottle() {
  return Paint(28, 28, [](Vec p) {
    const float d = std::min(BoxDistance(p, 9, 11, 19, 26, 3), BoxDistance(p, 12, 2, 16, 12, 1));
    return d < -1 ? (p.y > 15 && p.y < 21 ? Rgba{1, 1, 1, 1} : Col(0x7A3A10)) : d < 0 ? kInk : kClear;
  });
}

PixelBuffer Can() {
  return Paint(28, 28, [](Vec p) {
    const float d = BoxDistance(p, 8, 3, 20, 25, 2);
    if (d >= 0) return kClear;
    if (d > -1) return kInk;
    return TriangleDistance(p, {15, 7}, {11, 15}, {17, 13}) < 0 ||
                   TriangleDistance(p, {13, 21}, {17, 13}, {11, 15}) < 0
               ? Col(0xF8E020)
               : Col(0x2050D0);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kv_matchfx <Match/Other folder> <Match/Player folder> <Icons folder>\n");
    return 1;
  }
  const std::string other = argv[1], player = argv[2], icons = argv[3];
  const Rgba yellow = Col(0xF8D820), red = Col(0xD82020);
  const bool markers =
      Save(RadarPlayer(), other + "/RadarPlayer.png") && Save(Trophy(), other + "/Trophy.png") &&
      Save(Card(yellow, yellow, false), other + "/YellowCard.png") &&
      Save(Card(red, yellow, true), other + "/SecondYellowCard.png") &&
      Save(Card(red, red, false), other + "/RedCard.png") && Save(Injury(), other + "/Injury.png") &&
      Save(SubArrows(0), other + "/Substitution.png") && Save(SubArrows(1), other + "/SubOnUp.png") &&
      Save(SubArrows(2), other + "/SubOnDown.png") && Save(SubArrows(3), other + "/SubOff.png") &&
      Save(Face(0), other + "/BoozeFace.png") && Save(Face(1), other + "/SadFace.png") &&
      Save(Face(2), other + "/SickFace.png") && Save(Face(3), other + "/TiredFace.png") &&
      Save(EnergyPart(Col(0x303030), 3), other + "/EnergyBack.png") &&
      Save(EnergyPart(Col(0x902020), 3), other + "/EnergyBackRed.png") &&
      Save(EnergyPart(Rgba{1, 1, 1, 1}, 2), other + "/Energy.png") &&
      Save(Bottle(), icons + "/Booze28.png") && Save(Can(), icons + "/NRG28.png");
  if (!markers) return 1;
  const bool ok = Save(Star(), other + "/Star.png") && Save(Speech(), other + "/Speech.png") &&
                  Save(Arrow({60 / 255.0f, 230 / 255.0f, 90 / 255.0f, 1}), player + "/ArrowGreen.png") &&
                  Save(Arrow({1, 210 / 255.0f, 30 / 255.0f, 1}), player + "/ArrowYellow.png") &&
                  Save(Highlight(), player + "/Highlight.png") &&
                  Save(OffsideFlag(), player + "/OffsideFlag.png") &&
                  Save(CallBubble(), player + "/Speech.png");
  return ok ? 0 : 1;
}
