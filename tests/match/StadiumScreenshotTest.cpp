// A match in progress in a small and a large ground, in rain and in snow: the pitch, the stands
// and crowd, the managers, dugouts and pitch-side figures, two sides at their formation spots
// and the weather over them, drawn on the offscreen window and written to the build folder
// (screenshots/stadium_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/Paths.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Engine.h"
#include "match/GroundCache.h"
#include "match/Kit.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/PitchDrawing.h"
#include "match/PitchMark.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "app/Game.h"
#include "MatchTestSupport.h"
#include "TestSupport.h"

using namespace kv;

namespace {

struct Spot {
  float x, y;
};

// 4-4-2 for the side defending the -y goal; the other side stands mirrored.
const Spot kFormation[11] = {{0, -515}, {-250, -380}, {-85, -400}, {85, -400}, {250, -380},
                             {-270, -190}, {-95, -215}, {95, -215}, {270, -190}, {-70, -40}, {60, -60}};

Image PaintedSheet(TKitStrings ks, const char16_t* sheet, int skin) {
  Kit kit = TKit::CreateKit(ks, sheet);
  if (!kit->pixmap) return nullptr;
  Image img = MakeAnimImage(kit->GetPaintedPlayer(u"444444", skin, 2, u"FFFFFF"), 64, 64, 0, 192, AUTOIMAGEFLAGS);
  SetImageHandle(img, 32, 60);
  return img;
}

class StadiumScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::UseEngineIni();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
    InstallGraphicsDrawTarget();
    SeedRandom(28);
    TEngine::ResetMatchGlobals();
    TPitch::SetUp();
    TPitchMark::SetUp();
    TWeather::SetUp();
    TPitch::LoadMedia();
    TPitchMark::LoadMedia();
    TWeather::LoadMedia();
    TPitchMark::ResetPitchMarks();
    TPitchMark::AddPitchMark(-120, 260, 35, 1, 0.5f);
    TPitchMark::AddPitchMark(150, -330, 200, 1, 0.5f);

    TKitStrings hk, ak, kk1, kk2;
    hk.style = u"STRIPES"; hk.shirt1 = u"D01010"; hk.shirt2 = u"FFFFFF"; hk.shorts = u"000000"; hk.socks = u"D01010";
    ak.style = u"HOOPS"; ak.shirt1 = u"1030C0"; ak.shirt2 = u"F0D020"; ak.shorts = u"FFFFFF"; ak.socks = u"1030C0";
    kk1.shirt1 = u"20B040"; kk1.shirt2 = u"101010"; kk1.shorts = u"101010"; kk1.socks = u"20B040";
    kk2.shirt1 = u"F08020"; kk2.shirt2 = u"101010"; kk2.shorts = u"101010"; kk2.socks = u"F08020";
    home = TTeam::New();
    home->id = 11; home->skin1 = 1; home->skin2 = 3;
    home->kitplayer = TKit::CreateKit(hk, u"EngineMedia/Match/Player/Player.png");
    away = TTeam::New();
    away->id = 12; away->skin1 = 2; away->skin2 = 4;
    away->kitplayer = TKit::CreateKit(ak, u"EngineMedia/Match/Player/Player.png");
    sheets[0] = PaintedSheet(hk, u"EngineMedia/Match/Player/Player.png", 1);
    sheets[1] = PaintedSheet(ak, u"EngineMedia/Match/Player/Player.png", 3);
    keepers[0] = PaintedSheet(kk1, u"EngineMedia/Match/Player/Keeper.png", 2);
    keepers[1] = PaintedSheet(kk2, u"EngineMedia/Match/Player/Keeper.png", 4);
    ball = LoadMyAnimImage(u"EngineMedia/Match/Ball/Ball.png", 20, 20, 0, 12, AUTOIMAGEFLAGS);
    shadow = LoadMyImage(u"EngineMedia/Match/Ball/Shadow.png", AUTOIMAGEFLAGS);
    ASSERT_TRUE(sheets[0] && sheets[1] && keepers[0] && keepers[1] && ball && shadow);
    SetImageHandle(ball, 10, 17);
    SetImageHandle(shadow, 10, 5);
    balllist.active = TBall::CreateBall(40, 180, 0);
    matchglobals.enginemode = 2;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchminute = 23;
  }

  void TearDown() override {
    pitchimages.teamfans = {};
    pitchimages.bosses = {};
    TDrawOb::ClearAll();
    TDrawOb::SetDrawTarget(nullptr);
    TCameraMan::ClearAll();
    TPhotographer::ClearAll();
    TWeather::Reset();
    TEngine::ResetMatchGlobals();
    TBall::ClearAll();
    CloseRenderer();
    CloseWindow();
    ResetPaths();
    TKit::Reset();
    TPitch::Reset();
  }

  void Ground(int capacity) {
    TPitch::SetStadiumSize(capacity, 0);
    TPitch::SetUpFans(home, away, 0);
    TPitch::Update();
  }

  // Weather of this kind from the kick-off, some steps into the match.
  void Weather(int type, int steps) {
    TWeather::SetWeatherTimes(-10, 90, type);
    for (int i = 0; i < steps; ++i) {
      frameclock.currenttime += 30;
      TWeather::Update(matchglobals.matchminute);
    }
  }

  void QueueSides() {
    for (int s = 0; s < 2; ++s) {
      const float sign = s == 0 ? 1.0f : -1.0f;
      for (int i = 0; i < 11; ++i) {
        const Spot& p = kFormation[i];
        const Image& img = i == 0 ? keepers[s] : sheets[s];
        // Home faces down the pitch, away up it; a few turned towards the ball.
        int frame = s == 0 ? 128 : 64;
        if (i == 9 || i == 6) frame = 3;
        const float x = sign * p.x + (s == 0 ? 0 : 25), y = sign * p.y + (s == 0 ? 0 : 40);
        TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = 3, .alph = 1,
            .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
        TDrawOb::AddDrawOb({.img = img, .x = x + 1, .y = y - 2, .frame = frame, .level = 2, .alph = 0.35f,
            .rot = 20, .col = u"000000", .sclx = 0.5f, .scly = 0.4f, .blend = 3});
      }
    }
    TDrawOb::AddDrawOb({.img = shadow, .x = balllist.active->x, .y = balllist.active->y, .level = 2, .alph = 0.35f,
        .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
    TDrawOb::AddDrawOb({.img = ball, .x = balllist.active->x, .y = balllist.active->y, .frame = 2, .level = 3,
        .alph = 1, .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
  }

  // One frame of the match view with the camera on pitch point (cx, cy), saved; returns the
  // colours on the screen. A grab or a save that fails, or a frame that is all but blank, fails
  // the test.
  std::set<uint32_t> Shoot(const char* name, float zoom, float cx, float cy) {
    const float vx = zoom * cx - float(session.screenwidth / 2), vy = zoom * cy - float(session.screenheight / 2);
    PixelBuffer shot = Frame(zoom, vx, vy);
    std::set<uint32_t> cols;
    EXPECT_TRUE(shot) << name;
    if (!shot) return cols;
    std::filesystem::path dir = kv::test::OutputDir() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / name).string()))) << name;
    for (int y = 0; y < shot->height; ++y)
      for (int x = 0; x < shot->width; ++x) cols.insert(shot->ReadPixel(x, y) & 0xFFFFFFu);
    // Grass, stands, crowd, kits and weather: a drawn ground has hundreds of colours.
    EXPECT_GT(cols.size(), 300u) << name;
    return cols;
  }

  // One frame of the match view through the camera's corner (vx, vy), as the screen shows it.
  PixelBuffer Frame(float zoom, float vx, float vy) {
    SetClsColour(0, 0, 0);
    Cls();
    TPitch::Render(zoom, vx, vy);
    TPitchMark::Render();
    QueueSides();
    TDrawOb::RenderAll(zoom, vx, vy);
    TWeather::Render(0);
    return GrabPixmap(0, 0, session.screenwidth, session.screenheight);
  }

  // How many pixels of two frames differ (all of them when either is missing).
  static int Differing(const PixelBuffer& a, const PixelBuffer& b) {
    if (!a || !b || a->width != b->width || a->height != b->height) return 1 << 30;
    int n = 0;
    for (int y = 0; y < a->height; ++y)
      for (int x = 0; x < a->width; ++x) n += (a->ReadPixel(x, y) & 0xFFFFFFu) != (b->ReadPixel(x, y) & 0xFFFFFFu);
    return n;
  }

  TTeam::Ptr home, away;
  Image sheets[2], keepers[2], ball, shadow;
};

}  // namespace

TEST_F(StadiumScreenshot, SmallGroundInTheRain) {
  Ground(3500);
  Weather(0, 400);
  const auto cols = Shoot("stadium_small_rain.png", 0.8f, -180, 320);
  EXPECT_GT(cols.size(), 1000u);
  Shoot("stadium_small_rain_far.png", 0.8f, 180, -380);
}

TEST_F(StadiumScreenshot, LargeGroundInTheRain) {
  Ground(42000);
  Weather(0, 400);
  Shoot("stadium_large_rain.png", 0.8f, -180, 320);
  Shoot("stadium_large_overview.png", 0.3f, 0, 0);
}

TEST_F(StadiumScreenshot, SmallGroundInTheSnow) {
  Ground(1200);
  Weather(1, 150);
  weatherglobals.snowcover = 0.55f;  // an hour of snow on the grass
  Shoot("stadium_small_snow.png", 0.8f, -180, 320);
}

TEST_F(StadiumScreenshot, LargeGroundInTheSnowAtAGoal) {
  Ground(42000);
  Weather(1, 150);
  matchglobals.matchstate = kStateGoal;
  matchglobals.scoringside = 1;
  frameclock.currenttime = 0;
  // Every photographer flashes on his own period: find a moment at which several do.
  for (int t = 1; t < 4000; ++t) {
    int n = 0;
    for (const auto& p : *TPhotographer::state.list) n += t % p->flashmod == 1 ? 1 : 0;
    if (n >= 4) {
      frameclock.currenttime = t;
      break;
    }
  }
  Shoot("stadium_large_snow_goal.png", 0.8f, 60, 480);
}

// The ground copied from the pieces kept for a zoom is the ground drawn afresh, pixel for pixel:
// frames that make their pieces, frames that copy pieces made by earlier ones as the camera pans
// across their edges, at the zooms a match and a replay use, behind a cheering crowd in both its
// frames, with the camera on a whole pixel and between pixels (the ground is drawn for the
// camera floored to a whole pixel), and under the viewport over the whole screen that the
// front end leaves set. A zoom between quarters, or a viewport that cuts the screen, draws the
// ground afresh.
TEST_F(StadiumScreenshot, TheKeptGroundIsTheGroundDrawnAfresh) {
  enum View { kNone, kWholeScreen, kPartOfTheScreen };
  struct Case {
    const char* name;
    int capacity;
    float zoom;
    bool cheering;
    View view;
    bool kept;  // frames copy pieces, the camera on a whole pixel or between pixels
  };
  const Case cases[] = {
      {"small ground, normal zoom", 3500, 1.0f, false, kNone, true},
      {"large ground, the match's zoom in the window", 42000, 1.75f, false, kWholeScreen, true},
      {"large ground, zoomed out", 42000, 0.75f, false, kNone, true},
      {"large ground, the crowd cheering a goal", 42000, 1.25f, true, kWholeScreen, true},
      {"large ground, the replay's zoom in the window", 42000, 2.0f, false, kWholeScreen, true},
      {"small ground, zoomed in twice", 3500, 2.0f, true, kNone, true},
      {"large ground, a viewport that cuts the screen", 42000, 1.75f, false, kPartOfTheScreen, false},
      {"large ground, a zoom between quarters", 42000, 0.8f, false, kWholeScreen, false},
  };
  // A pan from the -y end's corner stand past the centre to the +x side, crossing pieces'
  // edges on both axes, then back over pieces already kept; on each place the camera stands on
  // its whole pixel and then between pixels.
  const float pan[][2] = {{-700, -1500}, {-700, -1500}, {-683, -1420}, {-290, -1000}, {-31, -287},
                          {0, 0},       {255, 257},   {256, 256},    {-683, -1420}};
  const float between[][2] = {{0, 0}, {0.5f, 0.25f}, {0.01f, 0.99f}, {0.7f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetDrawState();
    if (c.view == kWholeScreen) SetViewport(0, 0, session.screenwidth, session.screenheight);
    if (c.view == kPartOfTheScreen) SetViewport(0, 20, session.screenwidth, session.screenheight - 40);
    Ground(c.capacity);
    matchglobals.matchstate = c.cheering ? kStateGoal : kStateInPlay;
    matchglobals.scoringside = 1;
    int wholeshown = 0, betweenshown = 0;
    for (const auto& at : pan)
      for (const auto& off : between)
        for (int phase = 0; phase < (c.cheering ? 2 : 1); ++phase) {
          frameclock.currenttime = phase * 200;
          const float vx = std::floor(at[0] * c.zoom) + off[0], vy = std::floor(at[1] * c.zoom) + off[1];
          const int shown = groundcache.shown;
          const PixelBuffer cached = Frame(c.zoom, vx, vy);
          (off[0] == 0 && off[1] == 0 ? wholeshown : betweenshown) += groundcache.shown - shown;
          // Off for one frame only: the pieces stay for the next.
          groundcache.on = false;
          const PixelBuffer fresh = Frame(c.zoom, vx, vy);
          groundcache.on = true;
          EXPECT_EQ(Differing(cached, fresh), 0) << "camera " << vx << ", " << vy << " phase " << phase;
        }
    EXPECT_EQ(wholeshown > 0, c.kept);
    EXPECT_EQ(betweenshown > 0, c.kept);
    // Coming back to a place whose pieces are kept makes none.
    const int made = groundcache.made;
    Frame(c.zoom, std::floor(-683 * c.zoom), std::floor(-1420 * c.zoom));
    EXPECT_EQ(groundcache.made, made);
  }
  ResetDrawState();
}

// The ground drawn while only a part of the screen is wanted, as the kept pieces are made, is
// the ground drawn whole within that part, though the grass tiles, stands and crowd that lie
// outside it are left out: parts of a piece, a column and a row of pieces, and strips of a few
// pixels whose edges cut through stands, roofs and seats, over an end's corner stand, the tunnel
// side and the far side, at zooms of whole quarters and between them.
TEST_F(StadiumScreenshot, TheGroundDrawnForAPartIsThatPartOfTheWholeGround) {
  Ground(42000);
  groundcache.on = false;
  struct Part {
    int x, y, w, h;
  };
  // The ground alone on black, only the part wanted when one is given.
  auto ground = [](float zoom, float vx, float vy, const Part* part) {
    SetClsColour(0, 0, 0);
    Cls();
    if (part) DrawOnlyWithin(part->x, part->y, part->w, part->h);
    TPitch::Render(zoom, vx, vy);
    DrawWholeOutput();
    TDrawOb::ClearAll();
    return GrabPixmap(0, 0, session.screenwidth, session.screenheight);
  };
  struct View {
    const char* name;
    float zoom, x, y;  // the camera's corner on the unzoomed pitch
  };
  const View views[] = {
      {"the -y end's corner stand", 1.0f, -700, -1500}, {"the tunnel side", 1.75f, -760, -300},
      {"the far side and its +y corner", 1.25f, 300, 250}, {"an end, between quarters", 0.8f, -400, -1350},
  };
  const Part parts[] = {{256, 256, 256, 256}, {512, 0, 256, 512}, {0, 256, 768, 256},
                            {397, 0, 3, 600},     {0, 301, 800, 2},   {131, 77, 1, 1}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    const float vx = std::floor(v.x * v.zoom), vy = std::floor(v.y * v.zoom);
    const PixelBuffer whole = ground(v.zoom, vx, vy, nullptr);
    ASSERT_TRUE(whole);
    for (const Part& part : parts) {
      const PixelBuffer within = ground(v.zoom, vx, vy, &part);
      ASSERT_TRUE(within);
      int differ = 0;
      for (int y = part.y; y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x)
          differ += (within->ReadPixel(x, y) & 0xFFFFFFu) != (whole->ReadPixel(x, y) & 0xFFFFFFu);
      EXPECT_EQ(differ, 0) << "part " << part.x << ", " << part.y << ", " << part.w << " x " << part.h;
    }
  }
  groundcache.on = true;
}

// A camera that comes back to a place it left seconds ago finds the place's pieces kept and
// shows the ground drawn afresh there; pieces left unshown for much longer are made again. However
// far the camera roams, no more pieces are kept than the cache holds, and what it shows stays
// the ground drawn afresh.
TEST_F(StadiumScreenshot, APlaceTheCameraLeftSecondsAgoIsDrawnFromItsPieces) {
  Ground(42000);
  const float zoom = 1.0f;
  const float herex = -683, herey = -1420, therex = 420, therey = 900;
  // A frame of the ground alone, the draw list emptied as a frame empties it.
  auto ground = [zoom](float vx, float vy) {
    SetClsColour(0, 0, 0);
    Cls();
    TPitch::Render(zoom, vx, vy);
    TDrawOb::RenderAll(zoom, vx, vy);
  };
  struct Case {
    const char* name;
    int away;  // frames
    bool remade;
  };
  const Case cases[] = {
      {"back after five seconds", 150, false},
      {"back after nearly twenty seconds", 590, false},
      {"back after half a minute", 900, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPitch::SetGroundCache(true);
    ground(herex, herey);
    ground(herex, herey);
    // Elsewhere, the camera drifting a little.
    for (int i = 0; i < c.away; ++i) ground(therex + float(i % 7), therey - float(i % 5));
    const int made = groundcache.made;
    const PixelBuffer cached = Frame(zoom, herex, herey);
    EXPECT_EQ(groundcache.made > made, c.remade);
    groundcache.on = false;
    const PixelBuffer fresh = Frame(zoom, herex, herey);
    groundcache.on = true;
    EXPECT_EQ(Differing(cached, fresh), 0);
  }
  // A sweep over the whole ground and back, which needs more pieces than are kept.
  const int before = groundcache.made;
  size_t most = 0;
  for (int i = 0; i <= 80; ++i) {
    const int k = i <= 40 ? i : 80 - i;
    ground(float(-900 + 45 * k), float(-1700 + 85 * k));
    most = std::max(most, groundcache.pieces.size());
  }
  EXPECT_LE(most, TGroundCache::kMostPieces);
  // Not even while a frame makes its pieces.
  EXPECT_LE(groundcache.most, TGroundCache::kMostPieces);
  EXPECT_GT(groundcache.made - before, int(TGroundCache::kMostPieces));
  const PixelBuffer cached = Frame(zoom, -900, -1700);
  groundcache.on = false;
  const PixelBuffer fresh = Frame(zoom, -900, -1700);
  groundcache.on = true;
  EXPECT_EQ(Differing(cached, fresh), 0);
}

// A kept piece holds its pixels only in its texture; one whose texture went (released, or a
// renderer made afresh) is made again before it is shown, never drawn from pixels it let go.
TEST_F(StadiumScreenshot, APieceWithoutItsTextureIsMadeAgain) {
  Ground(42000);
  const float zoom = 1.0f, vx = -300, vy = -700;
  Frame(zoom, vx, vy);
  Frame(zoom, vx, vy);
  ASSERT_FALSE(groundcache.pieces.empty());
  for (const TGroundCache::TPiece& piece : groundcache.pieces) EXPECT_FALSE(piece.image->frames[0].pixmap);
  ReleaseImageTextures(groundcache.pieces.front().image);
  const int made = groundcache.made;
  const PixelBuffer cached = Frame(zoom, vx, vy);
  EXPECT_GT(groundcache.made, made);
  groundcache.on = false;
  const PixelBuffer fresh = Frame(zoom, vx, vy);
  groundcache.on = true;
  EXPECT_EQ(Differing(cached, fresh), 0);
}
