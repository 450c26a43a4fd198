// Draws our own sprite sheets: the footballer sheets in every kit style, the keeper, the crowd,
// the manager and the ball, in the base colours that the game's kit painting replaces.
//
//   kv_sprites <output folder> [Engine.ini]
//
// The base colours are read from Engine.ini (the keys the painter reads) when it is given and
// has them, so the sheets always match the painter; otherwise the built-in values below, which
// are the ones our Engine.ini carries.
//
// Layouts:
// - Footballer sheets (EngineMedia/Match/Player/Player_<style>.png, Keeper.png): 192 frames of
//   64 x 64 in rows of 16, ground point (32, 60). Frames 0..63 face right (drawn mirrored for
//   left), 64..127 face up (away), 128..191 face down (toward the viewer); value v of an
//   animation table is frame v, v + 64 or v + 128. Every frame exists; values no table names
//   show the standing pose.
// - Interface player (GameMedia/Images/Interface/Player_<style>.png): one 120 x 168 picture.
// - Crowd (EngineMedia/Match/Pitch/Fans.png): 30 frames of 64 x 128 in rows of 10, ground point
//   (32, 112): frames 0..9 face the viewer, 10..19 face away, 20..29 face right; within a view
//   +0 still, +1 and +2 cheering (the two frames that alternate), +3 clapping, +4 arms folded,
//   +5..+9 small variations of the still pose.
// - Manager (EngineMedia/Match/Pitch/Boss.png): 9 frames of 64 x 128, feet at (30, 114), the
//   toes reaching the handle (30, 118):
//   0..2 looking up the pitch, 3..5 across it, 6..8 down it; +0 still, +1 and +2 celebrating.
// - Photographer, camera man and camera (EngineMedia/Match/Pitch/): see Pitchside.h.
// - Ball (EngineMedia/Match/Ball/): Ball.png 12 frames of 20 x 20 rolling, ground (10, 17);
//   Shadow.png 20 x 10; Marker.png and TenYards.png white rings that the game tints.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Figure.h"
#include "Pitchside.h"
#include "Poses.h"

using namespace sprites;

namespace {

const char* const kBaseKeys[26] = {
    "basemask",   "baseshirt1", "baseshirt2",  "baseshirt3",  "baseshirt4",  "baseshirt5",
    "baseshirt6", "baseshorts1", "baseshorts2", "baseshorts3", "basesocks1",  "basesocks2",
    "baseboots1", "baseboots2", "baseboots3",  "basehair1",   "basehair2",   "basehair3",
    "baseskin1",  "baseskin2",  "baseskin3",   "baseskin4",   "baseskin5",   "baseskin6",
    "basegloves1", "basegloves2"};

const char* const kBaseDefaults[26] = {
    "08846B", "FE0101", "DC0101", "BA0101", "0101FE", "0101DC", "0101BA", "FEFE01", "DCDC01",
    "BABA01", "01FEFE", "01BABA", "01FE01", "01DC01", "01BA01", "A05A14", "8C4B0F", "783C0A",
    "FFD2B4", "F5C8AA", "EBBEA0", "E1B496", "D7AA8C", "CDA082", "C880FE", "A064DC"};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}

// The painter's key rule: the first line that starts with the key (any case); the value is the
// rest after one separator character.
BasePalette ReadPalette(const std::string& ini) {
  std::vector<std::string> lines;
  if (!ini.empty()) {
    std::ifstream in(ini);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }
  BasePalette pal;
  for (int i = 0; i < 26; ++i) {
    std::string hex = kBaseDefaults[i];
    for (const auto& l : lines)
      if (Lower(l).rfind(kBaseKeys[i], 0) == 0) {
        std::string v = l.substr(std::min(l.size(), std::string(kBaseKeys[i]).size() + 1));
        if (v.size() >= 6) hex = v.substr(v.size() > 6 ? 3 : 0, 6);
        break;
      }
    pal[i] = ParseHex(hex);
  }
  return pal;
}

bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool Save(const Canvas& c, const std::string& dir, const std::string& name) {
  if (!MakeDirs(dir)) return false;
  if (!WritePNG(c, dir + "/" + name)) {
    std::fprintf(stderr, "kv_sprites: cannot write %s/%s\n", dir.c_str(), name.c_str());
    return false;
  }
  return true;
}

struct Style {
  const char* sheet;
  Shirt shirt;
};

const Style kStyles[] = {
    {"Player_Plain.png", Shirt::Plain},         {"Player_Trim.png", Shirt::Trim},
    {"Player_Stripes.png", Shirt::Stripes},     {"Player_StripeR.png", Shirt::StripeR},
    {"Player_StripeLR.png", Shirt::StripeLR},   {"Player_StripeC.png", Shirt::StripeC},
    {"Player_V.png", Shirt::V},                 {"Player_Sleeves.png", Shirt::Sleeves},
    {"Player_SleeveR.png", Shirt::SleeveR},     {"Player_Hoops.png", Shirt::Hoops},
    {"Player_Hoop.png", Shirt::Hoop},           {"Player_Split.png", Shirt::Split},
    {"Player_DiagonalSplit.png", Shirt::DiagonalSplit},
    {"Player_Segments.png", Shirt::Segments},   {"Player_Chequered.png", Shirt::Chequered}};

constexpr float kViewYaw[3] = {0, -90, 90};  // right, away, toward the viewer

// Poses that lie along the body get moved back so they fit the frame.
Pose Fitted(Pose p, int v) {
  if (v == 14 || v == 30) p.rootfwd = -9;
  if (v == 12) p.rootfwd = -10;
  if (v == 10) p.rootfwd = -6;
  if (v == 60) p.rootside = -8;
  if (v == 61) p.rootside = -10;
  if (v == 59) p.rootside = -4;
  return p;
}

Canvas PlayerSheet(const Look& look, const BasePalette& pal) {
  Canvas sheet(16 * 64, 12 * 64);
  for (int view = 0; view < 3; ++view)
    for (int v = 0; v < 64; ++v) {
      Canvas f(64, 64);
      int pv = PlayerPoseNamed(v) ? v : 0;
      DrawFigure(f, 32, 60, 1.0f, kViewYaw[view], Fitted(PlayerPose(pv), pv), look, pal);
      f.Outline(OutlineInk());
      int frame = v + 64 * view;
      sheet.Blit(f, (frame % 16) * 64, (frame / 16) * 64);
    }
  return sheet;
}

Canvas InterfacePlayer(const Look& look, const BasePalette& pal) {
  Canvas c(120, 168);
  Pose p = PlayerPose(0);
  DrawFigure(c, 60, 150, 2.8f, 90, p, look, pal);
  c.Outline(OutlineInk());
  return c;
}

Canvas FanSheet(const BasePalette& pal) {
  Canvas sheet(10 * 64, 3 * 128);
  const float yaw[3] = {90, -90, 0};
  Look look{Shirt::Trim, Outfit::Fan};
  for (int view = 0; view < 3; ++view)
    for (int k = 0; k < 10; ++k) {
      Canvas f(64, 128);
      DrawFigure(f, 32, 112, 1.95f, yaw[view], FanPose(k), look, pal);
      f.Outline(OutlineInk());
      sheet.Blit(f, k * 64, view * 128);
    }
  return sheet;
}

Canvas BossSheet(const BasePalette& pal) {
  Canvas sheet(9 * 64, 128);
  const float yaw[3] = {-55, 0, 55};
  Look look{Shirt::StripeC, Outfit::Boss};  // jacket with a tie down the middle
  for (int k = 0; k < 9; ++k) {
    Canvas f(64, 128);
    DrawFigure(f, 30, 114, 1.95f, yaw[k / 3], BossPose(k), look, pal);
    f.Outline(OutlineInk());
    sheet.Blit(f, k * 64, 0);
  }
  return sheet;
}

Canvas BallSheet() {
  Canvas sheet(12 * 20, 20);
  for (int k = 0; k < 12; ++k) {
    Canvas f(20, 20);
    DrawBall(f, 10, 12.5f, 4.5f, k / 12.0f, {250, 250, 250}, {20, 20, 20});
    f.Outline({40, 40, 40});
    sheet.Blit(f, k * 20, 0);
  }
  return sheet;
}

Canvas Shadow() {
  Canvas c(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      float dx = (x + 0.5f - 10) / 6.0f, dy = (y + 0.5f - 5) / 3.0f;
      float d = dx * dx + dy * dy;
      if (d < 1) c.Set(x, y, {0, 0, 0}, uint8_t(255 * (1 - d * 0.6f)));
    }
  return c;
}

Canvas Ring(int size, float thickness) {
  Canvas c(size, size);
  float r = size * 0.5f - 1.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
      float a = 1.0f - std::fabs(d - (r - thickness * 0.5f)) / (thickness * 0.5f);
      if (a > 0) c.Set(x, y, {255, 255, 255}, uint8_t(std::fmin(1.0f, a * 1.5f) * 255));
    }
  return c;
}

// ---- Training props and the drill counters' icons -------------------------------------------
// Cones.png: 3 frames of 48 x 48, handle (24, 32): 0 a cone knocked flat, 1 an orange cone, 2 a
// tackling cone (blue and white). Dummies.png: 3 frames of 32 x 82, handle (16, 81): 0 standing,
// 1 hit (leaning back), 2 the same as 0. Poles.png: 3 frames of 16 x 80, handle (7, 79), white
// so that the game tints them: 0 upright, 1 and 2 wobbling either way. Zone.png: a white ring
// with a faint fill, tinted by the game. BallIcon, GoalIcon, StopWatch: 32 x 32 icons.

// A solid cone standing on (cx, base): a wide foot, a tapering body with a white band.
void DrawCone(Canvas& c, int cx, int base, RGB body, RGB band, bool flat) {
  if (flat) {
    // Lying on its side: a short wide wedge seen from above.
    for (int y = base - 8; y <= base; ++y)
      for (int x = cx - 16; x <= cx + 16; ++x) {
        const float t = float(x - (cx - 16)) / 32.0f;  // 0 at the tip, 1 at the foot
        const float half = 1.5f + t * 6.0f;
        if (std::fabs(float(y - (base - 4))) <= half) c.Set(x, y, t > 0.45f && t < 0.65f ? band : body);
      }
    return;
  }
  for (int x = cx - 12; x <= cx + 12; ++x)
    for (int y = base - 3; y <= base; ++y) c.Set(x, y, {body.r, uint8_t(body.g * 0.8f), uint8_t(body.b * 0.8f)});
  const int top = base - 24;
  for (int y = top; y < base - 3; ++y) {
    const float t = float(y - top) / float(base - 3 - top);
    const int half = int(1.5f + t * 7.5f);
    const bool white = t > 0.35f && t < 0.6f;
    for (int x = cx - half; x <= cx + half; ++x) {
      RGB col = white ? band : body;
      if (x > cx + half / 3) col = {uint8_t(col.r * 0.8f), uint8_t(col.g * 0.8f), uint8_t(col.b * 0.8f)};
      c.Set(x, y, col);
    }
  }
}

Canvas ConeSheet() {
  Canvas sheet(3 * 48, 48);
  const RGB orange{250, 120, 20}, white{245, 245, 245}, blue{30, 80, 220};
  for (int f = 0; f < 3; ++f) {
    Canvas c(48, 48);
    DrawCone(c, 24, 32, f == 2 ? blue : orange, white, f == 0);
    c.Outline({40, 30, 20});
    sheet.Blit(c, f * 48, 0);
  }
  return sheet;
}

// A training dummy: a dark red padded figure on a post with a spring foot.
Canvas DummySheet() {
  Canvas sheet(3 * 32, 82);
  for (int f = 0; f < 3; ++f) {
    Canvas c(32, 82);
    const float lean = f == 1 ? 0.08f : 0.0f;  // leaning back once hit, inside its cell
    for (int y = 4; y <= 81; ++y) {
      const int dx = int(float(81 - y) * lean);
      if (y > 74) {
        for (int x = 8; x <= 24; ++x) c.Set(x, y, {60, 60, 60});
        continue;
      }
      int half = y < 16 ? 5 : y < 60 ? 9 : 3;
      if (y < 8) half = 3;
      RGB col = y < 16 ? RGB{230, 190, 160} : y < 60 ? RGB{170, 30, 40} : RGB{90, 90, 90};
      if (f == 1) col = {uint8_t(col.r * 0.75f), uint8_t(col.g * 0.75f), uint8_t(col.b * 0.75f)};
      for (int x = 16 - half; x <= 16 + half; ++x) {
        const bool side = x > 16 + half / 2;
        c.Set(x + dx, y, side ? RGB{uint8_t(col.r * 0.8f), uint8_t(col.g * 0.8f), uint8_t(col.b * 0.8f)} : col);
      }
    }
    c.Outline({30, 20, 20});
    sheet.Blit(c, f * 32, 0);
  }
  return sheet;
}

// A slalom pole in light grey and white stripes, so the game's tint shows its colour.
Canvas PoleSheet() {
  Canvas sheet(3 * 16, 80);
  const float leans[3] = {0.0f, -0.06f, 0.06f};
  for (int f = 0; f < 3; ++f) {
    Canvas c(16, 80);
    for (int y = 2; y <= 79; ++y) {
      const int dx = int(std::lround(float(79 - y) * leans[f]));
      const bool stripe = (y / 8) % 2 == 0;
      for (int x = 5; x <= 9; ++x) {
        const uint8_t v = stripe ? 255 : 200;
        c.Set(7 + (x - 7) + dx, y, x == 9 ? RGB{uint8_t(v * 0.8f), uint8_t(v * 0.8f), uint8_t(v * 0.8f)} : RGB{v, v, v});
      }
    }
    for (int x = 3; x <= 11; ++x) c.Set(x, 79, {120, 120, 120});
    c.Outline({50, 50, 50});
    sheet.Blit(c, f * 16, 0);
  }
  return sheet;
}

Canvas ZoneImage() {
  const int size = 96;
  Canvas c(size, size);
  const float r = size * 0.5f - 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
      if (d > r) continue;
      c.Set(x, y, {255, 255, 255}, d > r - 5 ? 255 : 70);
    }
  return c;
}

Canvas BallIcon() {
  Canvas c(32, 32);
  DrawBall(c, 16, 16.5f, 13.0f, 0.1f, {250, 250, 250}, {20, 20, 20});
  c.Outline({20, 20, 20});
  return c;
}

// A goal seen from the front: white posts and bar over a grey net.
Canvas GoalIcon() {
  Canvas c(32, 32);
  for (int y = 8; y <= 28; ++y)
    for (int x = 3; x <= 28; ++x) {
      const bool frame = x <= 5 || x >= 26 || y <= 10;
      const bool net = (x + y) % 4 == 0 || (x - y + 64) % 4 == 0;
      if (frame) c.Set(x, y, {250, 250, 250});
      else if (net) c.Set(x, y, {170, 170, 170}, 200);
    }
  c.Outline({30, 30, 30});
  return c;
}

// A stopwatch: a white dial with a red hand and the winder on top.
Canvas StopWatchIcon() {
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 18.0f);
      if (d <= 12.5f) c.Set(x, y, d > 10.5f ? RGB{200, 200, 210} : RGB{250, 250, 250});
    }
  for (int y = 1; y <= 5; ++y)
    for (int x = 14; x <= 17; ++x) c.Set(x, y, {200, 200, 210});
  for (int y = 9; y <= 18; ++y) c.Set(16, y, {220, 30, 30});
  for (int x = 16; x <= 22; ++x) c.Set(x, 18, {40, 40, 40});
  c.Outline({30, 30, 30});
  return c;
}

bool TrainingProps(const std::string& out) {
  const std::string pitch = out + "/EngineMedia/Match/Pitch";
  const std::string other = out + "/EngineMedia/Match/Other";
  bool ok = Save(ConeSheet(), pitch, "Cones.png");
  ok &= Save(DummySheet(), pitch, "Dummies.png");
  ok &= Save(PoleSheet(), pitch, "Poles.png");
  ok &= Save(ZoneImage(), pitch, "Zone.png");
  ok &= Save(BallIcon(), other, "BallIcon.png");
  ok &= Save(GoalIcon(), other, "GoalIcon.png");
  ok &= Save(StopWatchIcon(), other, "StopWatch.png");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kv_sprites <output folder> [Engine.ini]\n");
    return 2;
  }
  const std::string out = argv[1];
  const BasePalette pal = ReadPalette(argc > 2 ? argv[2] : "");
  const std::string player = out + "/EngineMedia/Match/Player";
  const std::string iface = out + "/GameMedia/Images/Interface";
  const std::string pitch = out + "/EngineMedia/Match/Pitch";
  const std::string ball = out + "/EngineMedia/Match/Ball";
  bool ok = true;
  for (const Style& s : kStyles) {
    Look look{s.shirt, Outfit::Player};
    Canvas sheet = PlayerSheet(look, pal);
    ok &= Save(sheet, player, s.sheet);
    ok &= Save(InterfacePlayer(look, pal), iface, s.sheet);
    if (s.shirt == Shirt::Plain) {
      // The path the game hands to the painter before the style's sheet is put in.
      ok &= Save(sheet, player, "Player.png");
      ok &= Save(InterfacePlayer(look, pal), iface, "Player.png");
    }
  }
  ok &= Save(PlayerSheet({Shirt::Trim, Outfit::Keeper}, pal), player, "Keeper.png");
  ok &= Save(FanSheet(pal), pitch, "Fans.png");
  ok &= Save(BossSheet(pal), pitch, "Boss.png");
  ok &= Save(PhotographerSheet(pal), pitch, "Photographer.png");
  ok &= Save(CameraManSheet(pal), pitch, "CameraMan.png");
  ok &= Save(CameraSheet(), pitch, "Camera.png");
  ok &= Save(BallSheet(), ball, "Ball.png");
  ok &= Save(Shadow(), ball, "Shadow.png");
  ok &= Save(Ring(16, 3), ball, "Marker.png");
  ok &= Save(Ring(480, 8), ball, "TenYards.png");
  ok &= TrainingProps(out);
  return ok ? 0 : 1;
}
