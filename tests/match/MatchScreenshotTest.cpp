// Two sides painted in their kits, a keeper and the ball, queued on the draw list and drawn on
// the offscreen window; the frame is written to the build folder (screenshots/match_kits.png).
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <set>

#include "core/Paths.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "MatchTestSupport.h"

using namespace kv;

namespace {

Image PaintedSheet(TKitStrings ks, const char* sheet, const char* boots, int skin, int hair,
                   const char* gloves) {
  Kit kit = TKit::CreateKit(ks, FromUtf8(sheet));
  if (!kit->pixmap) return nullptr;
  Image img = MakeAnimImage(kit->GetPaintedPlayer(FromUtf8(boots), skin, hair, FromUtf8(gloves)),
                            64, 64, 0, 192, AUTOIMAGEFLAGS);
  SetImageHandle(img, 32, 60);
  return img;
}

// A player as the match queues him: the sprite at level 3 and its shadow at level 2.
void QueuePlayer(const Image& img, float x, float y, int frame, bool mirrored) {
  const float s = 0.5f, sx = mirrored ? -s : s;
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = 3, .alph = 1, .col = u"FFFFFF",
      .sclx = sx, .scly = s, .blend = 3});
  TDrawOb::AddDrawOb({.img = img, .x = x + 1, .y = y - 2, .frame = frame, .level = 2, .alph = 0.35f,
      .rot = 20, .col = u"000000", .sclx = sx, .scly = s * 0.8f, .blend = 3});
}

void QueueLine(float x1, float y1, float x2, float y2) {
  TDrawOb::AddDrawOb({.x = x1, .y = y1, .z = x2, .alph = 0.8f, .col = u"FFFFFF", .sclx = 1, .scly = 1,
      .blend = 3, .z2 = y2});
}

}  // namespace

TEST(MatchScreenshot, TwoKitsKeeperAndBallOnThePitch) {
  kvtest::UseEngineIni();
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  TPitch::SetUpGeometry();
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 640, 400, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  ResetDrawState();
  InstallGraphicsDrawTarget();

  TKitStrings home, away, keeper;
  home.style = u"STRIPES"; home.shirt1 = u"D01010"; home.shirt2 = u"FFFFFF";
  home.shorts = u"000000"; home.socks = u"D01010";
  away.style = u"HOOPS"; away.shirt1 = u"1030C0"; away.shirt2 = u"F0D020";
  away.shorts = u"FFFFFF"; away.socks = u"1030C0";
  keeper.shirt1 = u"20B040"; keeper.shirt2 = u"101010"; keeper.shorts = u"101010";
  keeper.socks = u"20B040";
  Image homeimg = PaintedSheet(home, "EngineMedia/Match/Player/Player.png", "FFFFFF", 1, 2, "404040");
  Image homeimg2 = PaintedSheet(home, "EngineMedia/Match/Player/Player.png", "FFFF00", 4, 1, "404040");
  Image awayimg = PaintedSheet(away, "EngineMedia/Match/Player/Player.png", "444444", 2, 3, "404040");
  Image awayimg2 = PaintedSheet(away, "EngineMedia/Match/Player/Player.png", "FF0000", 5, 1, "404040");
  Image keeperimg = PaintedSheet(keeper, "EngineMedia/Match/Player/Keeper.png", "444444", 3, 1, "FFFFFF");
  Image ball = LoadMyAnimImage(u"EngineMedia/Match/Ball/Ball.png", 20, 20, 0, 12, AUTOIMAGEFLAGS);
  Image shadow = LoadMyImage(u"EngineMedia/Match/Ball/Shadow.png", AUTOIMAGEFLAGS);
  ASSERT_TRUE(homeimg && homeimg2 && awayimg && awayimg2 && keeperimg && ball && shadow);
  SetImageHandle(ball, 10, 17);
  SetImageHandle(shadow, 10, 5);

  // The view: the +y penalty area at zoom 1.5.
  const float zoom = 1.5f, vx = zoom * -213, vy = zoom * (pitchglobals.penboxd - 60);
  SetClsColour(46, 128, 52);
  Cls();
  const float g = float(pitchglobals.goalline), b = float(pitchglobals.penboxd), bs = float(pitchglobals.penboxside);
  QueueLine(-bs, b, bs, b);
  QueueLine(-bs, b, -bs, g);
  QueueLine(bs, b, bs, g);
  QueueLine(-float(pitchglobals.sideline), g, float(pitchglobals.sideline), g);
  QueueLine(-float(pitchglobals.goalpost), g, -float(pitchglobals.goalpost), g + pitchglobals.netline);
  QueueLine(float(pitchglobals.goalpost), g, float(pitchglobals.goalpost), g + pitchglobals.netline);
  // Attackers (home) run down toward the goal, defenders (away) face up the pitch; frames by
  // facing: 0..63 right (mirrored for left), 64..127 up, 128..191 down.
  QueuePlayer(homeimg, -40, b - 20, 128 + 3, false);
  QueuePlayer(homeimg2, 30, b + 10, 128 + 6, false);
  QueuePlayer(homeimg, -90, b + 50, 4, false);
  QueuePlayer(homeimg2, 100, b + 30, 34, true);
  QueuePlayer(awayimg, -20, b + 40, 64 + 0, false);
  QueuePlayer(awayimg2, 50, b + 60, 64 + 5, false);
  QueuePlayer(awayimg, 0, b + 95, 8, true);
  QueuePlayer(awayimg2, -60, b + 80, 128 + 0, false);
  QueuePlayer(keeperimg, 5, g - 25, 64 + 48, false);
  // The ball in the air over the penalty spot, and its shadow on the grass.
  TDrawOb::AddDrawOb({.img = shadow, .x = 20, .y = float(pitchglobals.penspoty), .level = 2, .alph = 0.35f,
      .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
  TDrawOb::AddDrawOb({.img = ball, .x = 20, .y = float(pitchglobals.penspoty), .z = 12, .frame = 3, .level = 3, .alph = 1,
      .col = u"FFFFFF", .sclx = 0.6f, .scly = 0.6f, .blend = 3});
  TDrawOb::RenderAll(zoom, vx, vy);
  EXPECT_TRUE(drawqueue.list.empty());

  PixelBuffer shot = GrabPixmap(0, 0, 640, 400);
  ASSERT_TRUE(shot);
  std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / "match_kits.png").string())));

  // Both kits are on the screen, none of the sheets' base colours is.
  std::set<uint32_t> cols;
  for (int y = 0; y < shot->height; ++y)
    for (int x = 0; x < shot->width; ++x) cols.insert(shot->ReadPixel(x, y) & 0xFFFFFFu);
  for (uint32_t c : {0xD01010u, 0x1030C0u, 0xF0D020u, 0x20B040u}) EXPECT_EQ(cols.count(c), 1u) << std::hex << c;
  TKit::SetUp();
  for (int k = 1; k < TKit::kBaseColours; ++k)
    EXPECT_EQ(cols.count(uint32_t(kitstate.basecolint[k]) & 0xFFFFFFu), 0u) << "base colour " << k;

  TDrawOb::SetDrawTarget(nullptr);
  CloseRenderer();
  CloseWindow();
  ResetPaths();
  TKit::Reset();
  TPitch::Reset();
}
