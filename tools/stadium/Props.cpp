// Pitch-side props: the two goals with their nets and shadows, the corner flag, the dugout and
// the advertising boards.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"
#include "match/StadiumLayout.h"

namespace art {

namespace L = kv::stadiumlayout;

namespace {

const Col kPost = Rgb(246, 246, 246);
const Col kPostShade = Rgb(196, 198, 204);
const Col kNet = Rgb(240, 240, 240, 0.55f);
const Col kShadow = Rgb(0, 0, 0);

// Goal pictures are at double pitch resolution: the posts stand 80 picture pixels either side
// of the centre, the bar 54 above the ground.
constexpr float kPostX = 80, kPostW = 4, kBar = 54, kBarH = 8;
constexpr float kNetDepth = 44, kNetHigh = 40;

// Posts and crossbar of a goal whose goal line lies on picture row ground.
void Frame(Picture& pic, float cx, float ground) {
  for (float sx : {-1.0f, 1.0f}) {
    const float x = cx + sx * kPostX;
    pic.FillWith([&](P p) { return DBox(p, x - kPostW, ground - kBar, x + kPostW, ground, 1.5f); },
                 [&](P p) { return p.x > x + 1 ? kPostShade : kPost; });
  }
  pic.FillWith([&](P p) { return DBox(p, cx - kPostX - kPostW, ground - kBar, cx + kPostX + kPostW, ground - kBar + kBarH, 1.5f); },
               [&](P p) { return p.y > ground - kBar + kBarH - 3 ? kPostShade : kPost; });
}

// A mesh over the quad between two horizontal edges: rows top..bottom, from x0 to x1.
void Mesh(Picture& pic, float x0, float x1, float top, float bottom) {
  pic.Fill([&](P p) {
    if (p.x < x0 || p.x > x1 || p.y < top || p.y > bottom) return 1.0f;
    const float fx = std::fmod(p.x - x0, 7.0f), fy = std::fmod(p.y - top, 6.0f);
    return std::min(std::min(fx, 7 - fx), std::min(fy, 6 - fy)) - 0.45f;
  }, kNet);
  // The ropes along its edges.
  for (float y : {top, bottom}) pic.Fill([&](P p) { return DSegment(p, {x0, y}, {x1, y}, 1.0f); }, Rgb(230, 230, 230, 0.8f));
}

// The shadow of a goal frame on the grass: the posts and the bar thrown up and to the right.
void FrameShadow(Picture& pic, float cx, float ground) {
  const float dx = 14, dy = -26;
  for (float sx : {-1.0f, 1.0f}) {
    const float x = cx + sx * kPostX;
    pic.Fill([&](P p) { return DSegment(p, {x, ground}, {x + dx, ground + dy}, 3.5f); }, kShadow);
  }
  pic.Fill([&](P p) { return DSegment(p, {cx - kPostX + dx, ground + dy}, {cx + kPostX + dx, ground + dy}, 4.0f); }, kShadow);
}

bool Goals(const std::string& dir) {
  bool ok = true;
  const float c1 = L::kGoal1HandleX;
  // The -y goal from the front: the frame alone; its netting is a picture of its own whose foot
  // is the back netting, so it sorts behind players in the goalmouth.
  Picture goal1(L::kGoal1W, L::kGoal1H), shadow1(L::kGoal1W, L::kGoal1H);
  Frame(goal1, c1, L::kGoal1HandleY);
  FrameShadow(shadow1, c1, L::kGoal1HandleY);
  ok &= goal1.Save(dir + "/Goal1.png");
  ok &= shadow1.Save(dir + "/Goal1_Shadow.png");

  Picture net1(L::kNet1W, L::kNet1H);
  const float back = L::kNet1HandleY, line = back + kNetDepth;
  Mesh(net1, c1 - kPostX, c1 + kPostX, back - kNetHigh, back);              // back netting
  Mesh(net1, c1 - kPostX, c1 + kPostX, back - kNetHigh + 1, line - kBar);   // roof
  for (float sx : {-1.0f, 1.0f})  // the side netting's edge ropes
    net1.Fill([&](P p) { return DSegment(p, {c1 + sx * kPostX, back}, {c1 + sx * kPostX, line - 4}, 0.9f); }, kNet);
  ok &= net1.Save(dir + "/Goal1_Net.png");

  // The +y goal from behind: frame, then the netting in front of it.
  Picture goal2(L::kGoal2W, L::kGoal2H), shadow2(L::kGoal2W, L::kGoal2H);
  const float c2 = L::kGoal2HandleX, back2 = L::kGoal2HandleY, line2 = back2 - 2 * 24;
  Frame(goal2, c2, line2);
  Mesh(goal2, c2 - kPostX, c2 + kPostX, line2 - kBar + 2, back2 - kNetHigh);  // roof
  Mesh(goal2, c2 - kPostX, c2 + kPostX, back2 - kNetHigh, back2);            // back netting
  for (float sx : {-1.0f, 1.0f})
    goal2.Fill([&](P p) { return DSegment(p, {c2 + sx * kPostX, line2}, {c2 + sx * kPostX, back2}, 1.0f); }, Rgb(230, 230, 230, 0.8f));
  FrameShadow(shadow2, c2, line2);
  ok &= goal2.Save(dir + "/Goal2.png");
  ok &= shadow2.Save(dir + "/Goal2_Shadow.png");
  return ok;
}

bool Flag(const std::string& dir) {
  Picture flag(44, 64);
  for (int f = 0; f < 2; ++f) {
    const float ox = 22.0f * float(f);
    flag.Fill([&](P p) { return DBox(p, ox, 4, ox + 2.5f, 64, 0.8f); }, Rgb(235, 235, 230));
    // The cloth, red and yellow quarters, waving one way then the other.
    flag.FillWith(
        [&](P p) {
          const float u = p.x - ox - 2.5f;
          const float wave = std::sin(u / 18 * 3.14159f * 2 + float(f) * 3.14159f) * 1.6f;
          return DBox({p.x, p.y - wave}, ox + 2.5f, 4, ox + 21, 17, 0.5f);
        },
        [&](P p) {
          const bool a = p.x - ox < 12, b = p.y < 10.5f;
          return a == b ? Rgb(220, 30, 30) : Rgb(250, 210, 30);
        });
  }
  return flag.Save(dir + "/Flag.png");
}

bool Dugout(const std::string& dir) {
  const float w = L::kDugoutW, h = L::kDugoutH;
  Picture dug(L::kDugoutW, L::kDugoutH);
  // A bench of seats under a clear curved roof, open towards the pitch (+x).
  dug.Fill([&](P p) { return DBox(p, 4, 4, w - 4, h - 4, 10); }, Rgb(70, 74, 82));
  for (int s = 0; s < 9; ++s) {
    const float y = 18 + float(s) * 21.5f;
    dug.Fill([&](P p) { return DBox(p, 44, y, 70, y + 16, 3); }, Rgb(30, 80, 160));
    dug.Fill([&](P p) { return DBox(p, 44, y, 50, y + 16, 2); }, Rgb(20, 56, 120));
  }
  // The perspex roof: light, see-through, with its frame and a sheen.
  dug.Fill([&](P p) { return DBox(p, 2, 2, w - 20, h - 2, 12); }, Rgb(190, 215, 235, 0.35f));
  dug.Fill([&](P p) { return std::fabs(DBox(p, 2, 2, w - 20, h - 2, 12)) - 1.6f; }, Rgb(225, 228, 232));
  dug.Fill([&](P p) { return DSegment(p, {18, 14}, {18, h - 14}, 3); }, Rgb(255, 255, 255, 0.35f));
  return dug.Save(dir + "/Dugout.png");
}

struct Ad {
  const char* text;
  Col back, ink;
};

bool Boards(const std::string& dir, const std::string& font) {
  const Ad ads[9] = {
      {"VALE COLA", Rgb(196, 20, 30), Rgb(255, 255, 255)},
      {"KICKSTRIDE", Rgb(20, 20, 24), Rgb(250, 200, 30)},
      {"NORTHBANK", Rgb(16, 60, 140), Rgb(255, 255, 255)},
      {"BRASKO AIR", Rgb(240, 240, 240), Rgb(20, 70, 150)},
      {"OAKWELL ALE", Rgb(30, 100, 50), Rgb(245, 230, 180)},
      {"TRAMLINE", Rgb(250, 200, 20), Rgb(20, 20, 24)},
      {"PIXELSPORT", Rgb(110, 30, 140), Rgb(255, 255, 255)},
      {"GREENFIELD", Rgb(245, 245, 245), Rgb(40, 140, 60)},
      {"RIVERCAST", Rgb(0, 130, 160), Rgb(255, 255, 255)}};
  bool ok = true;
  for (int i = 0; i < 9; ++i) {
    Picture b(L::kBoardW, L::kBoardH);
    const float w = L::kBoardW, h = L::kBoardH;
    b.Fill([&](P p) { return DBox(p, 0, 8, w, h - 8); }, ads[i].back);
    b.Fill([&](P p) { return DBox(p, 0, h - 14, w, h - 8); }, Shade(ads[i].back, 0.7f));  // its lower edge
    b.Fill([&](P p) { return DBox(p, 0, 8, 3, h - 8); }, Rgb(40, 40, 40));                 // the gap to the next
    b.Text(font, ads[i].text, w / 2, h / 2 - 3, 30, ads[i].ink);
    ok &= b.Save(dir + "/Ads/AdBoard_" + std::to_string(i + 1) + ".png");
  }
  return ok;
}

}  // namespace

bool Props(const std::string& dir, const std::string& font) {
  bool ok = Goals(dir);
  ok &= Flag(dir);
  ok &= Dugout(dir);
  ok &= Boards(dir, font);
  return ok;
}

}  // namespace art
