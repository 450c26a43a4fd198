// The stands around the pitch and the crowd in them. Which ends, sides and corners have stands
// follows the stadium class; the small grounds have grass banks instead.
//
//   class   -y end   +y end   -x side (tunnel)   +x side   -y corners   +y corners
//   0       bank     bank     stand              bank      banks        the -x one a stand
//   1       bank     bank     stand              stand     banks        both stands
//   2       stand    stand    stand              stand     banks        both stands
//   3       stand    stand    stand              stand     stands       both stands
//
// Crowd sections: 1 the -y end, 2 the +y end, 3 the -x side, 4 the +x side, 5 and 6 the -y
// corners (-x, +x), 7 and 9 the +y corner at -x (lower and upper tier), 8 and 10 the one at +x.
#include <cmath>

#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/PitchDrawing.h"
#include "match/Replay.h"
#include "match/StadiumLayout.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"

namespace kv {

namespace L = stadiumlayout;

namespace {

// Crowd frames: three views of ten (front, back, side facing +x); within a view +1 and +2 cheer.
constexpr int kViewFront = 0, kViewBack = 10, kViewSide = 20;
// The still frames a seat keeps while nothing happens, picked by the seat.
constexpr int kStill[8] = {0, 5, 6, 7, 8, 9, 3, 4};

// One block of seats. A seat (c, r) stands at (x0 + c * ax + r * bx, y0 + c * ay + r * by): the
// first step runs along the row, the second one row back.
struct Block {
  float x0, y0;
  float ax, ay, bx, by;
  int cols, rowfirst, rowlast;
  int view;
  bool mirrored;
  bool tunnel;  // leaves the tunnel's mouth free
};

constexpr float kSeat = float(L::kSeatStep), kRow = float(L::kRowStep);
constexpr float kEndFront = float(L::kStandNear + L::kFirstRow);
constexpr float kSideFront = float(L::kSideNear + L::kFirstRow);
constexpr float kCornerCentre = float(L::kSideNear + L::kSideFar) / 2;

// An end block centred on x = cx, rows running away from the pitch towards sy.
Block EndBlock(float cx, float sy, int cols, int rowfirst, int rowlast) {
  const float half = float(cols - 1) / 2 * kSeat;
  return {cx - half, sy * kEndFront, kSeat, 0, 0, sy * kRow, cols, rowfirst, rowlast,
          sy < 0 ? kViewFront : kViewBack, false, false};
}

// A side block centred on y = cy, rows running away from the pitch towards sx.
Block SideBlock(float sx, float cy, bool tunnel) {
  const int cols = 30;
  const float half = float(cols - 1) / 2 * kSeat;
  return {sx * kSideFront, cy - half, 0, kSeat, sx * kRow, 0, cols, 0, L::kRows - 1, kViewSide,
          sx > 0, tunnel};
}

// The blocks of a section; returns how many were written.
int SectionBlocks(int section, Block* out) {
  switch (section) {
    case 1:
    case 2: {
      const float sy = section == 1 ? -1.0f : 1.0f;
      for (int b = 0; b < 4; ++b) out[b] = EndBlock(-360.0f + 240.0f * float(b), sy, 17, 0, L::kRows - 1);
      return 4;
    }
    case 3:
    case 4: {
      const float sx = section == 3 ? -1.0f : 1.0f;
      for (int b = 0; b < 3; ++b) out[b] = SideBlock(sx, -405.0f + 405.0f * float(b), section == 3 && b == 1);
      return 3;
    }
    case 5:
    case 6:
      out[0] = EndBlock((section == 5 ? -1 : 1) * kCornerCentre, -1, 14, 0, L::kRows - 1);
      return 1;
    case 7:
    case 8:
      out[0] = EndBlock((section == 7 ? -1 : 1) * kCornerCentre, 1, 14, 0, 5);
      return 1;
    case 9:
    case 10:
      out[0] = EndBlock((section == 9 ? -1 : 1) * kCornerCentre, 1, 14, 6, L::kRows - 1);
      return 1;
    default:
      return 0;
  }
}

struct Drawing {
  TDrawTarget* t;
  float zoom, vx, vy;

  // A piece whose picture has its top-left at the pitch point (x, y); mirrored pieces are
  // drawn from their mirror image's left edge leftwards.
  void Piece(int piece, float x, float y, bool mirrored) const {
    const Image& img = pitchimages.stand[piece];
    if (!img) return;
    t->SetColour(255, 255, 255);
    t->SetAlpha(1);
    t->SetRotation(0);
    t->SetBlend(3);
    t->SetScale(mirrored ? -zoom : zoom, zoom);
    t->DrawImage(img, zoom * (mirrored ? -x : x) - vx, zoom * y - vy, 0);
  }
  // A stand with its overlay.
  void Stand(int piece, int overlay, float x, float y, bool mirrored) const {
    Piece(piece, x, y, mirrored);
    if (overlay >= 0) Piece(overlay, x, y, mirrored);
  }
  void Fans(int section, bool cheering) const {
    TPitch::DrawFans(section, zoom, vx, vy, cheering ? 1 : 0);
  }
};

// Alternates 0 and 1: every 200 ms in a match, every 8 steps in a replay.
int CheerPhase() { return matchglobals.enginemode == kModeReplay ? (matchglobals.replaycursor / 8) % 2 : (frameclock.currenttime / 200) % 2; }

bool Cheering(int section) {
  if (matchglobals.matchstate == kStateGoal) return matchglobals.scoringside == TPitch::SectionSide(section);
  return matchglobals.matchstate == kStateCentre && matchglobals.matchminute == 0;
}

}  // namespace

bool TPitch::SectionShown(int section) {
  switch (section) {
    case 1:
    case 2: return pitchglobals.stadiumsize >= 2;
    case 3:
    case 7:
    case 9: return true;
    case 4:
    case 8:
    case 10: return pitchglobals.stadiumsize >= 1;
    case 5:
    case 6: return pitchglobals.stadiumsize >= 3;
    default: return false;
  }
}

int TPitch::SectionSide(int section) {
  // The away supporters get the upper tiers of the +y corners; at a neutral ground half the
  // stadium is theirs.
  if (pitchglobals.neutralvenue) return section % 2 == 0 ? 2 : 1;
  return section == 9 || section == 10 ? 2 : 1;
}

int TPitch::CrowdLook() {
  int sections = 0;
  for (int section = 1; section <= 10; ++section)
    if (SectionShown(section) && Cheering(section)) sections |= 1 << section;
  return sections ? sections | CheerPhase() : 0;
}

void TPitch::DrawStadium(float zoom, float vx, float vy) {
  TDrawTarget* target = TDrawOb::GetDrawTarget();
  if (!target) return;
  const Drawing d{target, zoom, vx, vy};
  const float endx = float(-L::kEndHalf), near = float(L::kStandNear), far = float(L::kStandFar);
  const float sidenear = float(L::kSideNear), sidefar = float(L::kSideFar);

  // The -y end and its corners (furthest up the screen first).
  for (bool mirrored : {false, true}) {
    if (pitchglobals.stadiumsize >= 3) {
      d.Piece(kStandRoofBottom, -sidefar, -far, mirrored);
      d.Stand(kStandCornerTop, kOverlayCornerTop, -sidefar, -far, mirrored);
      d.Fans(mirrored ? 6 : 5, Cheering(mirrored ? 6 : 5));
      d.Piece(kStandRoofTop, -sidefar, -far, mirrored);
    } else {
      d.Piece(pitchglobals.stadiumsize == 2 ? kBankCornerTop2 : kBankCornerTop, -sidefar, -far, mirrored);
    }
  }
  if (pitchglobals.stadiumsize >= 2) {
    d.Stand(kStandTop, kOverlayTop, endx, -far, false);
    d.Fans(1, Cheering(1));
  } else {
    d.Piece(kBankTop, endx, -far, false);
  }
  // The sides: the tunnel stand always, the far side from class 1.
  d.Stand(kStandTunnel, kOverlayTunnel, -sidefar, -near, false);
  d.Fans(3, Cheering(3));
  d.Piece(kStandTunnelBarrier, -sidenear, -float(L::kTunnelHalf) - 12, false);
  if (pitchglobals.stadiumsize >= 1) {
    d.Stand(kStandSide, kOverlaySide, sidenear, -near, false);
    d.Fans(4, Cheering(4));
  } else {
    d.Piece(kBankSide, sidenear, -near, false);
  }
  // The +y end and its corners.
  if (pitchglobals.stadiumsize >= 2) {
    d.Stand(kStandBottom, kOverlayBottom, endx, near, false);
    d.Fans(2, Cheering(2));
  } else {
    d.Piece(kBankBottom, endx, near, false);
  }
  d.Stand(kStandCornerBottom, kOverlayCornerBottom, -sidefar, near, false);
  d.Fans(7, Cheering(7));
  d.Fans(9, Cheering(9));
  if (pitchglobals.stadiumsize >= 1) {
    d.Stand(kStandCornerBottom, kOverlayCornerBottom, -sidefar, near, true);
    d.Fans(8, Cheering(8));
    d.Fans(10, Cheering(10));
  } else {
    d.Piece(kBankCornerBottom, -sidefar, near, true);
  }
  target->SetScale(1, 1);
}

void TPitch::DrawFans(int section, float zoom, float vx, float vy, int flag) {
  TDrawTarget* t = TDrawOb::GetDrawTarget();
  if (!t) return;
  Block blocks[4];
  const int n = SectionBlocks(section, blocks);
  const int side = SectionSide(section);
  const auto& looks = pitchimages.teamfans[side - 1];
  const int phase = CheerPhase();
  const float margin = 128;
  t->SetColour(255, 255, 255);
  t->SetAlpha(1);
  t->SetRotation(0);
  t->SetBlend(3);
  if (!t->MakesPixels()) {
    // The last block's scale, as the loop would have left it.
    if (n > 0) t->SetScale(blocks[n - 1].mirrored ? -0.25f * zoom : 0.25f * zoom, 0.25f * zoom);
    return;
  }
  for (int b = 0; b < n; ++b) {
    const Block& k = blocks[b];
    t->SetScale(k.mirrored ? -0.25f * zoom : 0.25f * zoom, 0.25f * zoom);
    // Rows further from the pitch first where they are further up the screen.
    const bool backfirst = k.by < 0 || k.bx != 0;
    for (int rr = k.rowfirst; rr <= k.rowlast; ++rr) {
      const int r = backfirst ? k.rowlast - (rr - k.rowfirst) : rr;
      for (int c = 0; c < k.cols; ++c) {
        const int i = (c + 23 * b + 7 * section) % 100, j = (r + 11 * section) % 100;
        float x = k.x0 + float(c) * k.ax + float(r) * k.bx;
        float y = k.y0 + float(c) * k.ay + float(r) * k.by;
        if (k.tunnel && r < 6 && std::fabs(y) < float(L::kTunnelHalf) + 6) continue;
        const float across = float(pitchglobals.seatmap[1][i][j]), along = float(pitchglobals.seatmap[2][i][j]);
        if (k.ax != 0) {
          x += across;
          y += along;
        } else {
          y += across;
          x += along;
        }
        const float sx = zoom * x - vx, sy = zoom * y - vy;
        if (sx < -margin || sx > float(session.screenwidth) + margin || sy < -margin ||
            sy > float(session.screenheight) + margin)
          continue;
        const int sheet = pitchglobals.seatmap[0][i][j];
        const Image& img = sheet == 6 ? looks[0] : sheet == 7 ? looks[1] : pitchimages.crowd[sheet % 6];
        if (!img) continue;
        const int frame = k.view + (flag ? 1 + (phase + i + j) % 2 : kStill[(i * 7 + j * 3) % 8]);
        t->DrawImage(img, sx, sy, frame);
      }
    }
  }
}

}  // namespace kv
