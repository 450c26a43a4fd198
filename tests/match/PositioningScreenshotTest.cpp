// Both sides placed by the game's own positioning and drawn on the pitch: the walk out of the
// tunnel, the kick-off, a free kick with its wall and a corner (screenshots/positions_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlayerTestSupport.h"
#include "TestSupport.h"
#include "core/Geometry.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "app/Game.h"

using namespace kv;

namespace {

// Sets up two painted sides and stages a restart per test, then draws the scene and saves it as a
// PNG. A test first calls Restart for match state, ball and takers, then Settle, which puts the
// players on the destinations worked out from that state. Shoot comes last, since it draws
// whatever positions, facings and animations the players have by then. It also counts
// shirt-coloured pixels, so a picture without either side fails.
class PositionsScreenshot : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it stop SetUp
    // too, before anything is loaded without a screen.
    ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
    InstallGraphicsDrawTarget();
    // Formations come before the teams, which are created from a tacticid.
    TFormation::SetUp();
    TPitch::SetUp();
    TPitch::LoadMedia();
    const char* sheet = "EngineMedia/Match/Player/Player.png";
    const char* keepersheet = "EngineMedia/Match/Player/Keeper.png";
    using kvtest::MakeKit;
    matchglobals.matchhometeam = TTeam::CreateTeamSimple(
        {.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60,
         .kit = MakeKit("STRIPES", "D01010", "FFFFFF", "000000", "D01010", sheet),
         .keeperkit = MakeKit("", "20B040", "101010", "101010", "20B040", keepersheet),
         .tacticid = 8});
    matchglobals.matchawayteam = TTeam::CreateTeamSimple(
        {.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
         .kit = MakeKit("HOOPS", "1030C0", "F0D020", "FFFFFF", "1030C0", sheet),
         .keeperkit = MakeKit("", "F08000", "101010", "101010", "F08000", keepersheet),
         .tacticid = 6, .paintpart = 2});
    matchglobals.matchperiod = 1;
    matchglobals.enginemode = 2;
    // Puts both sides in their tunnel lines beyond the left touch line. WalkOut starts from these
    // places; the other tests overwrite them in Settle.
    TPlayer::SetTunnelPositionAll();
    for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      for (const TPlayer::Ptr& p : t->squad) {
        ASSERT_TRUE(p->imgPlayer);
        p->currentanim = p->selectionno == 0 ? &animStandGK : &animStand;
      }
    ballimg = LoadMyAnimImage(u"EngineMedia/Match/Ball/Ball.png", 20, 20, 0, 12, AUTOIMAGEFLAGS);
    ASSERT_TRUE(ballimg);
    // The handle is the point of the 20 x 20 cell that lands on the ball's x and y: centred
    // across, near the bottom.
    SetImageHandle(ballimg, 10, 17);
  }
  // Drawing is undone in reverse, queue first and window last, before the base class clears the
  // players and teams.
  void TearDown() override {
    TDrawOb::ClearAll();
    TDrawOb::SetDrawTarget(nullptr);
    CloseRenderer();
    CloseWindow();
    TKit::Reset();
    PlayerTest::TearDown();
  }

  // Facing is worked out after the placing because it is the angle from a player's new spot to the
  // ball, or to the centre spot when there is no ball.
  void Settle() {
    kvtest::PlaceBothSides();
    for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      for (const TPlayer::Ptr& p : t->squad)
        Face(*p, balllist.active ? balllist.active->x : 0, balllist.active ? balllist.active->y : 0);
  }
  static void Face(TPlayer& p, float tx, float ty) {
    p.facing = p.GetFacingDirection(GetAngle(p.x, p.y, tx, ty));
  }

  void Shoot(const char* name, float zoom, float cx, float cy) {
    // A pitch point p is drawn at zoom * p - v, so this offset brings (cx, cy) to mid-screen. At
    // zoom 0.55, cx -330 and a width of 800, vx is -581.5 and the point lands at -181.5 + 581.5 =
    // 400.
    const float vx = zoom * cx - float(session.screenwidth / 2), vy = zoom * cy - float(session.screenheight / 2);
    SetClsColour(0, 0, 0);
    Cls();
    TPitch::Render(zoom, vx, vy);
    kvtest::QueueSquad(matchglobals.matchhometeam);
    kvtest::QueueSquad(matchglobals.matchawayteam);
    if (balllist.active)
      TDrawOb::AddDrawOb({.img = ballimg, .x = balllist.active->x, .y = balllist.active->y, .frame = 2, .level = 3,
          .alph = 1, .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
    TDrawOb::RenderAll(zoom, vx, vy);
    PixelBuffer shot = GrabPixmap(0, 0, session.screenwidth, session.screenheight);
    ASSERT_TRUE(shot) << name;
    std::filesystem::path dir = test::OutputDir() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / name).string()))) << name;
    // Both sides are on the pitch in the picture: inside the lines (the crowd wears the same
    // colours outside them), pixels of the home shirts' red and the away shirts' blue.
    const int x0 = std::max(0, int(zoom * float(-pitchglobals.sideline) - vx)), x1 = std::min(shot->width, int(zoom * float(pitchglobals.sideline) - vx));
    // The pitch lines go through the same mapping as the drawing and are clipped to the picture,
    // so a close shot counts only the part of the pitch it shows.
    const int y0 = std::max(0, int(zoom * float(-pitchglobals.goalline) - vy)), y1 = std::min(shot->height, int(zoom * float(pitchglobals.goalline) - vy));
    int red = 0, blue = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = shot->ReadPixel(x, y);
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        // Home's D01010 is 208, 16, 16 and passes; its white stripes fail on green, as does the
        // away keeper's F08000 with 128. Away's 1030C0 is 16, 48, 192 and passes the blue test
        // below.
        red += r > 150 && g < 60 && b < 60 ? 1 : 0;
        blue += b > 150 && r < 60 && g < 100 ? 1 : 0;
      }
    EXPECT_GT(red, 50) << name;
    EXPECT_GT(blue, 50) << name;
  }

  Image ballimg;
};

}  // namespace

TEST_F(PositionsScreenshot, WalkOut) {
  // Out of the tunnel towards the kick-off, everyone the same way on: straight out along his
  // line until clear of the stand, then across to his spot; so the two lines come out in turn.
  std::vector<std::pair<float, float>> from;
  // Read before Settle, which overwrites x and y. The later loop pairs these by index, so both
  // loops must walk the squads in the same order.
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& p : t->squad) from.emplace_back(p->x, p->y);
  kvtest::Restart(kStateCentre, matchglobals.matchhometeam, 0, 0);
  Settle();
  // The turning point is 40 pixels outside the left touch line, and everyone has covered 520
  // pixels of his own path.
  const float clear = float(-pitchglobals.sideline - 40), walked = 520;
  size_t i = 0;
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& p : t->squad) {
      const auto [fx, fy] = from[i++];
      const float out = clear - fx;
      if (walked <= out) {
        p->x = fx + walked, p->y = fy;
      } else {
        // What is left of the walk after the turning point is spent on the straight line to his
        // spot. With rest 100 and len 400, f is 0.25, a quarter of the way. A spot no further than
        // rest gives f = 1, so nobody overshoots and a zero len is never divided by.
        const float rest = walked - out, len = GetDistance(clear, fy, p->desx, p->desy);
        const float f = len > rest ? rest / len : 1;
        p->x = clear + (p->desx - clear) * f;
        p->y = fy + (p->desy - fy) * f;
      }
      p->currentanim = &animRun;
      // Settle turned him toward the ball; from his new place he looks where he is going.
      Face(*p, p->desx, p->desy);
      EXPECT_LE(p->x, p->desx + 0.01f);
    }
  Shoot("positions_walkout.png", 0.55f, -330, 0);
}

TEST_F(PositionsScreenshot, KickOff) {
  kvtest::Restart(kStateCentre, matchglobals.matchawayteam, 0, 0);
  Settle();
  // Multiplying by the shooting direction makes a player's own half negative for both sides: home
  // attacks -y, so its y of 100 gives -100. Zero is allowed because the taker stands level with
  // the spot.
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& p : t->squad)
      EXPECT_LE(p->y * float(t->GetShootingDirection()), 0) << p->selectionno;
  Shoot("positions_kickoff.png", 0.5f, 0, 0);
}

TEST_F(PositionsScreenshot, FreeKickWithItsWall) {
  // The away side (attacking +y) has a free kick 24 yards out, a little left of centre.
  kvtest::Restart(kStateFreeKick, matchglobals.matchawayteam, -40, pitchglobals.goalline - 240);
  Settle();
  // Defenders keep at least ten yards off, so those within 13 are taken as the wall. Five form it
  // at this range, and others may stand that near, hence "at least".
  int inwall = 0;
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad)
    if (GetDistance(p->x, p->y, -40, float(pitchglobals.goalline - 240)) < TPitch::YardsToPixels(13)) ++inwall;
  EXPECT_GE(inwall, 5);
  Shoot("positions_freekick.png", 0.8f, -20, float(pitchglobals.goalline) - 190);
}

TEST_F(PositionsScreenshot, Corner) {
  // The corner places must be filled before Settle, because the players' destinations at a corner
  // are read from them.
  matchglobals.matchhometeam->ResetCornerFormation();
  matchglobals.matchawayteam->ResetCornerFormation();
  // Home attacks -y: a corner from its left at the goal at -y.
  kvtest::Restart(kStateCorner, matchglobals.matchhometeam, -pitchglobals.sideline - 6, -pitchglobals.goalline + 3);
  Settle();
  Shoot("positions_corner.png", 0.7f, -120, float(-pitchglobals.goalline) + 200);
}
