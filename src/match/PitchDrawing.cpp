// Drawing the pitch: grass, mowing, markings, goals, flags, dugouts, boards and managers, and
// the per-match crowd and manager sheets.
#include "match/PitchDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Engine.h"
#include "match/GroundCache.h"
#include "match/Kit.h"
#include "match/MatchMode.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "match/Replay.h"
#include "match/StadiumLayout.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "world/KitStrings.h"
#include "world/Team.h"

namespace kv {

TPitchImages pitchimages;
TGroundCache groundcache;

namespace L = stadiumlayout;

namespace {

const char16_t* const kStandFiles[kStandPieces] = {
    u"StadiumTop.png", u"StadiumBottom.png", u"StadiumSide.png", u"StadiumTunnel.png",
    u"StadiumCornerTop.png", u"StadiumCornerBottom.png", u"StadiumRoofTop.png",
    u"StadiumRoofBottom.png", u"StadiumTunnelBarrier.png",
    u"StadiumCornerTopGrass.png", u"StadiumCornerBottomGrass.png", u"StadiumTopGrass.png",
    u"StadiumBottomGrass.png", u"StadiumCornerTopGrass2.png", u"StadiumSideGrass.png",
    u"StadiumCornerBottomGrass2.png",
    u"StadiumTopG.png", u"StadiumBottomG.png", u"StadiumSideG.png", u"StadiumTunnelG.png",
    u"StadiumCornerTopG.png", u"StadiumCornerBottomG.png"};

// The neutral crowds: shirt, second shirt colour, shorts, socks.
const char16_t* const kCrowdKits[6][4] = {
    {u"000000", u"FFFFFF", u"0000C0", u"000000"}, {u"FFFFFF", u"000000", u"0000C0", u"000000"},
    {u"FF0000", u"0000FF", u"808000", u"000000"}, {u"00FF00", u"FFFFFF", u"8080FF", u"000000"},
    {u"0000FF", u"FFFF00", u"C00000", u"000000"}, {u"FFFF00", u"00FF00", u"8080FF", u"000000"}};

const String kPitchDir = u"EngineMedia/Match/Pitch/";

// The ground's pictures are decoded when first drawn: a headless match draws none of them, and
// a ground shows either its stands or its grass banks, never both.
Image Load(const String& name) { return LoadMyImageWhenDrawn(kPitchDir + name, -1); }

Image LoadAnim(const String& name, int w, int h, int frames) {
  return LoadMyAnimImageWhenDrawn(kPitchDir + name, w, h, 0, frames, -1);
}

// A marking piece is placed by the centre spot: its handle is the spot seen from the piece.
Image LoadMarking(const String& name, const L::Rect& r) {
  Image img = Load(name);
  if (img) SetImageHandle(img, float(-r.x0), float(-r.y0));
  return img;
}

// A painted crowd sheet: 30 frames of 64 x 128, handle at the centre.
Image CrowdSheet(const std::shared_ptr<TKit>& kit, int skin, int hair) {
  if (!kit || !kit->pixmap) return nullptr;
  Image img = kit->GetPaintedFanImage(skin, hair, 64, 128, 30, -1);
  if (img) SetImageHandle(img, 32, 64);
  return img;
}

// A kit of these colours on one of the pitch's sheets ("Fans.png", "Boss.png").
std::shared_ptr<TKit> KitOnSheet(TKitStrings ks, const String& sheet) {
  return TKit::CreateKit(ks, kPitchDir + sheet);
}

// The skin of a side's manager: from the nation of the club (clubs) or the nation itself.
int ManagerSkin(const TTeam& team, int level) {
  std::shared_ptr<TNation> nation;
  if (level == 1) {
    nation = TNation::SelectById(team.id);
  } else if (auto club = TClub::SelectById(team.id)) {
    nation = TNation::SelectById(club->nationid);
  }
  if (nation) return nation->primaryskin + 1;
  return team.skin1 > 0 ? team.skin1 : 2;
}

// The team's supporters: one look in the team's kit, one in a plain shirt of its two shirt
// colours with navy or maroon shorts (whichever stands apart from the shirt) and black socks.
void PaintSupporters(const TTeam& team, std::array<Image, 2>& out) {
  out = {};
  const std::shared_ptr<TKit>& fans = pitchimages.fans;
  const int skin1 = team.skin1 > 0 ? team.skin1 : 2, skin2 = team.skin2 > 0 ? team.skin2 : skin1;
  if (!fans || !team.kitplayer) return;
  auto kit = std::make_shared<TKit>(*team.kitplayer);
  kit->pixmap = fans->pixmap;
  out[0] = CrowdSheet(kit, skin1, 1);
  const String shirt = team.kitplayer->newcol[1], second = team.kitplayer->newcol[4];
  const bool bluish = shirt.size() == 6 && shirt.substr(4, 2) > shirt.substr(0, 2);
  TKitStrings plain;
  plain.style = u"PLAIN";
  plain.shirt1 = shirt;
  plain.shirt2 = second;
  plain.shorts = bluish ? u"800000" : u"000080";
  plain.socks = u"000000";
  out[1] = CrowdSheet(KitOnSheet(plain, u"Fans.png"), skin2, 3);
}

Image PaintManager(const TTeam& team, int level) {
  TKitStrings suit;
  suit.style = u"PLAIN";
  suit.shirt1 = u"404040";
  suit.shirt2 = u"000000";
  suit.shorts = u"404040";
  suit.socks = u"000000";
  auto kit = KitOnSheet(suit, u"Boss.png");
  if (!kit) return nullptr;
  const int skin = ManagerSkin(team, level);
  Image img = kit->GetPaintedFanImage(skin, 1 + team.id % 3, 64, 128, 9, -1);
  if (img) SetImageHandle(img, 30, 118);
  return img;
}

// Alternates 0 and 1: every 200 ms in a match, every 8 steps in a replay.
int CheerPhase() { return matchglobals.enginemode == kModeReplay ? (matchglobals.replaycursor / 8) % 2 : (frameclock.currenttime / 200) % 2; }

// Tiles a frame over the screen at s screen pixels per picture pixel, lined up with the screen
// point (ox, oy). Tiles are snapped to whole pixels so that no seam shows between them; opaque
// tiles overlap their neighbours by a pixel as well (scaling smooths their edges). The edges are
// worked out in double precision, where the lattice's points are exact: moved by whole pixels,
// every tile lands on the same pixels moved by as much.
void Tile(TDrawTarget& t, const Image& img, int frame, float s, float ox, float oy, int overlap) {
  if (!img) return;
  const double tw = double(ImageWidth(img)) * double(s), th = double(ImageHeight(img)) * double(s);
  if (tw < 1 || th < 1) return;
  const double x = double(ox), y = double(oy);
  if (!(std::fabs(x) < 1e7 && std::fabs(y) < 1e7)) return;
  // The first tile's edge at or before the screen's.
  double i0 = std::floor(-x / tw), j0 = std::floor(-y / th);
  while (x + i0 * tw > 0) i0 -= 1;
  while (y + j0 * th > 0) j0 -= 1;
  t.SetScale(1, 1);
  for (double j = j0; y + j * th < double(session.screenheight); j += 1) {
    const double top = std::floor(y + j * th), bottom = std::floor(y + (j + 1) * th);
    for (double i = i0; x + i * tw < double(session.screenwidth); i += 1) {
      const double left = std::floor(x + i * tw), right = std::floor(x + (i + 1) * tw);
      t.DrawImageRect(img, float(left), float(top), float(right - left + overlap), float(bottom - top + overlap), frame);
    }
  }
}

void ResetDrawing(TDrawTarget& t) {
  t.SetColour(255, 255, 255);
  t.SetAlpha(1);
  t.SetScale(1, 1);
  t.SetRotation(0);
  t.SetBlend(3);
}

void DrawGround(TDrawTarget& t, float zoom, float vx, float vy) {
  const TPitchImages& im = pitchimages;
  ResetDrawing(t);
  // Grass, and the snow settling over it.
  Tile(t, im.grass, pitchglobals.pitchtype, 0.5f * zoom, -vx, -vy, 1);
  if (weatherglobals.weathertype == 1 && weatherglobals.snowcover > 0) {
    t.SetAlpha(weatherglobals.snowcover);
    Tile(t, im.grass, 3, 0.5f * zoom, -vx, -vy, 0);
  }
  // Mowing and the maker's emblem: very faint light added to the grass.
  t.SetAlpha(0.05f);
  t.SetBlend(4);
  if (pitchglobals.mowtype <= 1) {
    t.SetScale(2 * zoom, 2 * zoom);
    t.DrawImage(pitchglobals.mowtype == 0 ? im.mow0 : im.mow1, -vx, -vy, 0);
  } else {
    Tile(t, im.mows, pitchglobals.mowtype - 2, zoom, -vx, -vy, 0);
  }
  t.SetScale(zoom, zoom);
  const float ex = float(pitchglobals.sideline) / 2, ey = float(pitchglobals.goalline) + 40;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) t.DrawImage(im.emblem, zoom * sx * ex - vx, zoom * sy * ey - vy, 0);
  // Markings: one quarter's pieces mirrored into the others; the +y half has its own goal-end
  // and centre pieces.
  ResetDrawing(t);
  for (float sx : {1.0f, -1.0f}) {
    t.SetScale(sx * zoom, zoom);
    for (const Image* img : {&im.pitch1, &im.pitch2, &im.pitch3, &im.pitch4, &im.pitch1b, &im.pitch2b})
      t.DrawImage(*img, -vx, -vy, 0);
    t.SetScale(sx * zoom, -zoom);
    t.DrawImage(im.pitch3, -vx, -vy, 0);
    t.DrawImage(im.pitch4, -vx, -vy, 0);
  }
  ResetDrawing(t);
}

// The grass, markings, stands and crowd straight onto the target, every picture's corner on a
// whole pixel: moved by whole pixels, the ground lands on the same pixels moved by as much.
void DrawGroundAndStands(TDrawTarget& t, float zoom, float vx, float vy) {
  t.SetPixelSnap(true);
  DrawGround(t, zoom, vx, vy);
  TPitch::DrawStadium(zoom, vx, vy);
  t.SetPixelSnap(false);
  ResetDrawing(t);
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Whether the ground is kept at this zoom: zooms of whole quarters (the zooms a player steps
// through), at which every place on the ground is worked out exactly. A zoom between them rounds
// places differently as the camera moves, and easing zooms change every frame anyway.
bool KeptZoom(float zoom) { return zoom > 0 && zoom <= 16 && std::floor(zoom * 4) == zoom * 4; }

// The camera the ground is drawn for at a kept zoom: floored to a whole pixel, so that the ground
// moves by whole pixels and the pieces made at whole pixels are its very pixels wherever the
// camera stands (the sprites keep their places between pixels). Between pixels the ground lands
// up to a pixel right of and below where the camera itself would put it.
float WholeCamera(float v) { return std::floor(v); }

// Whether this frame's ground may come from the kept pieces: drawn on the screen itself at the
// output's own resolution, at a kept zoom, with no origin and no viewport that cuts the output
// (the front end leaves one over the whole screen set, which cuts nothing).
bool GroundCacheUsable(const TDrawTarget& t, float zoom) {
  if (!groundcache.on || &t != &TGraphicsDrawTarget::Get() || !RendererIsOpen() || !KeptZoom(zoom)) return false;
  const int w = GraphicsWidth(), h = GraphicsHeight(), p = TGroundCache::kPiece;
  if (w < p || h < p || VirtualResolutionWidth() != float(w) || VirtualResolutionHeight() != float(h))
    return false;
  const TDrawState& pen = DrawState();
  const bool cuts = pen.viewportset && (pen.vpx > 0 || pen.vpy > 0 || pen.vpx + pen.vpw < w || pen.vpy + pen.vph < h);
  return !cuts && pen.ox == 0 && pen.oy == 0;
}

// Makes the pieces this frame needs and has not kept: the ground is drawn with the first
// missing piece in the output's top-left corner, every missing piece that shows whole then is
// kept, and so on until none is missing; the frame's own drawing covers the output afterwards.
// Only the box round the missing pieces that show is wanted of each drawing (DrawOnlyWithin):
// a camera moving on misses a row or a column of pieces, a fraction of the output.
void MakeGroundPieces(TDrawTarget& t, float zoom, int i0, int i1, int j0, int j1, int look) {
  TGroundCache& c = groundcache;
  const int p = TGroundCache::kPiece;
  const int across = GraphicsWidth() / p, down = GraphicsHeight() / p;
  auto missing = [&c, look](int i, int j) {
    return std::none_of(c.pieces.begin(), c.pieces.end(), [=](const TGroundCache::TPiece& piece) {
      return piece.i == i && piece.j == j && piece.look == look;
    });
  };
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      if (!missing(i, j)) continue;
      int a0 = across, b0 = down, a1 = -1, b1 = -1;
      for (int b = j; b < j + down && b <= j1; ++b)
        for (int a = i; a < i + across && a <= i1; ++a)
          if (missing(a, b)) {
            a0 = std::min(a0, a - i);
            a1 = std::max(a1, a - i);
            b0 = std::min(b0, b - j);
            b1 = std::max(b1, b - j);
          }
      DrawOnlyWithin(a0 * p, b0 * p, (a1 - a0 + 1) * p, (b1 - b0 + 1) * p);
      DrawGroundAndStands(t, zoom, float(i * p), float(j * p));
      DrawWholeOutput();
      for (int b = j; b < j + down && b <= j1; ++b)
        for (int a = i; a < i + across && a <= i1; ++a) {
          if (!missing(a, b)) continue;
          // Room first: the piece shown longest ago that this frame does not show goes, so the
          // cache never holds more than its most, not even while it makes a frame's pieces.
          if (c.pieces.size() >= TGroundCache::kMostPieces) {
            auto spare = c.pieces.end();
            for (auto it = c.pieces.begin(); it != c.pieces.end(); ++it) {
              const bool shown = it->look == look && it->i >= i0 && it->i <= i1 && it->j >= j0 && it->j <= j1;
              if (!shown && (spare == c.pieces.end() || it->lastused < spare->lastused)) spare = it;
            }
            if (spare == c.pieces.end()) return;
            c.pieces.erase(spare);
          }
          // In the window's own order, so that a frame's copy of it is a copy of its rows; no
          // mask, as nothing collides with the ground. Its pixels are in its texture only (a
          // whole screen's worth of pieces would otherwise be held twice): a piece whose texture
          // goes is dropped before it is drawn again (DrawGroundFromCache), so the blank picture
          // that stands in for its pixels is never shown.
          Image img = GrabOpaqueImage((a - i) * p, (b - j) * p, p, p);
          if (!img) return;
          c.pieces.push_back({a, b, look, img, c.frame});
          ++c.made;
          c.most = std::max(c.most, c.pieces.size());
        }
    }
}

// The ground copied from the pieces kept for this zoom, the camera (on a whole pixel) at their
// corner; false when this frame must draw it itself. The pieces are made once the ground has
// looked the same for two frames, so a zoom that eases in or snow that settles does not make
// pieces that no later frame shows.
bool DrawGroundFromCache(TDrawTarget& t, float zoom, float vx, float vy) {
  TGroundCache& c = groundcache;
  const TGroundCache::TKey key{zoom, pitchglobals.pitchtype, pitchglobals.mowtype, pitchglobals.stadiumsize, weatherglobals.weathertype,
                               weatherglobals.weathertype == 1 ? weatherglobals.snowcover : 0, GraphicsWidth(), GraphicsHeight()};
  const TGroundCache::TKey last = c.lastkey;
  c.lastkey = key;
  if (!(key == c.key)) {
    c.pieces.clear();
    c.key = TGroundCache::TKey();
    if (!(key == last)) return false;
    c.key = key;
  }
  ++c.frame;
  std::erase_if(c.pieces, [](const TGroundCache::TPiece& piece) {
    const TImageFrame& f = piece.image->frames[0];
    return f.makepixels && !FrameTextureHeld(f);
  });
  const int p = TGroundCache::kPiece;
  const float fx = std::floor(vx), fy = std::floor(vy);
  // Far off the pitch (or no number) the camera is left to the plain drawing.
  if (!(std::fabs(fx) < 1e6f && std::fabs(fy) < 1e6f)) return false;
  const int cx = int(fx), cy = int(fy), look = TPitch::CrowdLook();
  const int i0 = FloorDiv(cx, p), i1 = FloorDiv(cx + GraphicsWidth() - 1, p);
  const int j0 = FloorDiv(cy, p), j1 = FloorDiv(cy + GraphicsHeight() - 1, p);
  auto find = [&c, look](int i, int j) -> TGroundCache::TPiece* {
    for (TGroundCache::TPiece& piece : c.pieces)
      if (piece.i == i && piece.j == j && piece.look == look) return &piece;
    return nullptr;
  };
  MakeGroundPieces(t, zoom, i0, i1, j0, j1, look);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i)
      if (!find(i, j)) return false;
  ResetDrawing(t);
  t.SetBlend(SOLIDBLEND);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      TGroundCache::TPiece* piece = find(i, j);
      piece->lastused = c.frame;
      t.DrawImage(piece->image, float(i * p - cx), float(j * p - cy), 0);
    }
  ResetDrawing(t);
  std::erase_if(c.pieces, [&c](const TGroundCache::TPiece& piece) {
    return c.frame - piece.lastused > TGroundCache::kKeepFrames;
  });
  while (c.pieces.size() > TGroundCache::kMostPieces) {
    auto oldest = std::min_element(c.pieces.begin(), c.pieces.end(), [](const TGroundCache::TPiece& a, const TGroundCache::TPiece& b) {
      return a.lastused < b.lastused;
    });
    c.pieces.erase(oldest);
  }
  return true;
}

void QueueProps() {
  const TPitchImages& im = pitchimages;
  const float g = float(pitchglobals.goalline);
  auto queue = [](const Image& img, float x, float y, int frame, int level, float alpha, float scale) {
    TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = level, .alph = alpha,
        .col = u"FFFFFF", .sclx = scale, .scly = scale, .blend = 3});
  };
  // Goals.
  queue(im.goal1shadow, 0, -g, 0, 2, 0.3f, 0.5f);
  queue(im.goal1, 0, -g, 0, 3, 1, 0.5f);
  queue(im.goal1net, 0, -g - float(pitchglobals.netline) - 2, 0, 3, 1, 0.5f);
  const float g2 = g + float(pitchglobals.netline) + 4;
  queue(im.goal2shadow, 0, g2, 0, 2, 0.3f, 0.5f);
  queue(im.goal2, 0, g2, 0, 3, 1, 0.5f);
  // Corner flags flutter together.
  const int flap = matchglobals.enginemode == kModeReplay ? (matchglobals.replaycursor % 40 > 20 ? 1 : 0) : (frameclock.currenttime % 1000 > 500 ? 1 : 0);
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) queue(im.flag, sx * float(pitchglobals.sideline), sy * g, flap, 3, 1, 0.25f);
  // Dugouts belong to matches; the drills have no benches.
  if (!ActiveMode())
    for (float y : {-140.0f, 140.0f}) queue(im.dugout, float(-pitchglobals.sideline - 70), y, 0, 2, 1, 0.6f);
  // Advertising boards along both hoardings.
  for (int i = 0; i < 9; ++i) {
    const float x = float(-pitchglobals.sideline - 114 + 128 * i);
    queue(im.adboards[i], x, float(-pitchglobals.hoardingline), 0, 3, 1, 0.5f);
    queue(im.adboards[i], x, float(pitchglobals.hoardingline + 18), 0, 3, 1, 0.5f);
  }
}

// A manager's frame: looking up (0), across (3) or down (6) the pitch at what matters, and
// celebrating his side's goal.
int ManagerFrame(float hisy, int side) {
  const bool celebrating = matchglobals.matchstate == kStateGoal && matchglobals.scoringside == side;
  bool looking = false;
  float ty = 0;
  if (celebrating && matchglobals.goalscorer) {
    ty = matchglobals.goalscorer->y;
    looking = true;
  } else if (balllist.active) {
    ty = balllist.active->y;
    looking = true;
  }
  int base = 3;
  if (looking) {
    if (ty > hisy + 60) base = 6;
    else if (ty < hisy - 60) base = 0;
  }
  return celebrating ? base + 1 + CheerPhase() : base;
}

}  // namespace

const char16_t* StandPieceFile(int piece) {
  return piece >= 0 && piece < kStandPieces ? kStandFiles[piece] : u"";
}

void TPitch::SetGroundCache(bool on) {
  groundcache.on = on;
  groundcache.pieces.clear();
  groundcache.key = groundcache.lastkey = TGroundCache::TKey();
}

void TPitch::LoadPitchImages() {
  groundcache.pieces.clear();
  groundcache.key = TGroundCache::TKey();
  TPitchImages& im = pitchimages;
  im.grass = LoadAnim(u"Grass.png", 256, 256, 4);
  im.mows = LoadAnim(u"Mows.png", 128, 128, 4);
  im.mow0 = Load(u"Mow0.png");
  im.mow1 = Load(u"Mow1.png");
  for (Image* img : {&im.mow0, &im.mow1})
    if (*img) MidHandleImage(*img);
  im.pitch1 = LoadMarking(u"Pitch1.png", L::kMarkGoalArea);
  im.pitch2 = LoadMarking(u"Pitch2.png", L::kMarkCentre);
  im.pitch1b = LoadMarking(u"Pitch1b.png", L::kMarkGoalAreaB);
  im.pitch2b = LoadMarking(u"Pitch2b.png", L::kMarkCentreB);
  im.pitch3 = LoadMarking(u"Pitch3.png", L::kMarkCorner);
  im.pitch4 = LoadMarking(u"Pitch4.png", L::kMarkSide);
  im.emblem = Load(u"TMW.png");
  if (im.emblem) MidHandleImage(im.emblem);
}

void TPitch::LoadStadiumImages() {
  groundcache.pieces.clear();
  groundcache.key = TGroundCache::TKey();
  TPitchImages& im = pitchimages;
  im.goal1 = Load(u"Goal1.png");
  im.goal1shadow = Load(u"Goal1_Shadow.png");
  for (Image* img : {&im.goal1, &im.goal1shadow})
    if (*img) SetImageHandle(*img, L::kGoal1HandleX, L::kGoal1HandleY);
  im.goal1net = Load(u"Goal1_Net.png");
  if (im.goal1net) SetImageHandle(im.goal1net, L::kNet1HandleX, L::kNet1HandleY);
  im.goal2 = Load(u"Goal2.png");
  im.goal2shadow = Load(u"Goal2_Shadow.png");
  for (Image* img : {&im.goal2, &im.goal2shadow})
    if (*img) SetImageHandle(*img, L::kGoal2HandleX, L::kGoal2HandleY);
  im.flag = LoadAnim(u"Flag.png", 22, 64, 2);
  if (im.flag) SetImageHandle(im.flag, 1, 63);
  // The dugout's handle is the middle of its open front, so the shelter stands back from the
  // manager's line.
  im.dugout = Load(u"Dugout.png");
  if (im.dugout) SetImageHandle(im.dugout, L::kDugoutW - 8, L::kDugoutH / 2.0f);
  for (int i = 0; i < 9; ++i) {
    im.adboards[i] = Load(u"Ads/AdBoard_" + FromUtf8(std::to_string(i + 1)) + u".png");
    if (im.adboards[i]) SetImageHandle(im.adboards[i], 0, 31);
  }
  for (int p = 0; p < kStandPieces; ++p) im.stand[p] = Load(kStandFiles[p]);
  // Every crowd is painted on one sheet, read once: the sides' own kits take the first
  // crowd's, so all share the file's record and its pixels.
  im.fans = {};
  for (int c = 0; c < 6; ++c) {
    TKitStrings ks;
    ks.style = u"PLAIN";
    ks.shirt1 = kCrowdKits[c][0];
    ks.shirt2 = kCrowdKits[c][1];
    ks.shorts = kCrowdKits[c][2];
    ks.socks = kCrowdKits[c][3];
    auto kit = KitOnSheet(ks, u"Fans.png");
    if (kit && kit->pixmap && !im.fans) im.fans = kit;
    im.crowd[c] = CrowdSheet(kit, 1 + c % 5, 1 + c % 4);
  }
}

void TPitch::SetUpFans(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                       int level) {
  TPitchImages& im = pitchimages;
  groundcache.pieces.clear();
  groundcache.key = TGroundCache::TKey();
  im.teamfans = {};
  im.bosses = {};
  const std::shared_ptr<TTeam> sides[2] = {home, away};
  for (int s = 0; s < 2; ++s) {
    if (!sides[s]) continue;
    PaintSupporters(*sides[s], im.teamfans[s]);
    im.bosses[s] = PaintManager(*sides[s], level);
  }
  // The seat map: about 9 seats in 20 in the first look, 8 in the second, 3 neutral. The order
  // of the draws is part of the game's repeatable randomness.
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) {
      int sheet = 6;
      if (RandomInt(1, 5) <= 2) sheet = 7;
      else if (RandomInt(1, 4) == 1) sheet = RandomInt(0, 5);
      pitchglobals.seatmap[0][i][j] = int8_t(sheet);
      pitchglobals.seatmap[1][i][j] = int8_t(RandomInt(-2, 2));
      pitchglobals.seatmap[2][i][j] = int8_t(RandomInt(-1, 1));
    }
  TPhotographer::SetUpPositions();
  TCameraMan::SetUpPositions();
}

void TPitch::Render(float zoom, float vx, float vy) {
  TDrawTarget* t = TDrawOb::GetDrawTarget();
  if (t && !t->MakesPixels()) {
    // Nothing here but pictures: the ground, the stands and the figures round the pitch, whose
    // queued sprites the draw list would only throw away. The pen ends as the drawing leaves it.
    ResetDrawing(*t);
    return;
  }
  if (t) {
    const bool kept = KeptZoom(zoom);
    const float gx = kept ? WholeCamera(vx) : vx, gy = kept ? WholeCamera(vy) : vy;
    if (GroundCacheUsable(*t, zoom) && DrawGroundFromCache(*t, zoom, gx, gy)) {
      ++groundcache.shown;
    } else {
      DrawGroundAndStands(*t, zoom, gx, gy);
      ++groundcache.fresh;
    }
  }
  QueueProps();
  DrawBosses();
  TCameraMan::RenderAll();
  TPhotographer::RenderAll();
}

void TPitch::DrawBosses() {
  const float bx = float(pitchglobals.bossline);
  for (int side = 1; side <= 2; ++side) {
    const Image& img = pitchimages.bosses[side - 1];
    const float y = float(side == 1 ? pitchglobals.homebossy : pitchglobals.awaybossy);
    const int frame = ManagerFrame(y, side);
    TDrawOb::AddDrawOb({.img = img, .x = bx, .y = y, .frame = frame, .level = 3, .alph = 1, .col = u"FFFFFF",
        .sclx = 0.25f, .scly = 0.25f, .blend = 3});
    TDrawOb::AddDrawOb({.img = img, .x = bx + 1, .y = y - 2, .frame = frame, .level = 2, .alph = 0.35f,
        .rot = 20, .col = u"000000", .sclx = 0.25f, .scly = 0.2f, .blend = 3});
  }
}

}  // namespace kv
