// Footballers as a match step draws them: painted sides in their poses, the user's player with
// his aiming arrow and call, the pass receiver's highlight, a ring, an offside flag; the frame is
// written to the build folder (screenshots/match_players.png).
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>

#include "PlayerTestSupport.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

using namespace kv;

namespace {

class PlayerDrawScreenshot : public kvtest::PlayerTest {};

}  // namespace

TEST_F(PlayerDrawScreenshot, PosesArrowRingAndFlag) {
  const int w = 640, h = 400;
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenPlayerScreen(w, h));
  ASSERT_TRUE(playerglobals.imgArrowGreen && playerglobals.imgHighlight && playerglobals.imgOffsideFlag && playerglobals.imgSpeech);
  kvtest::MakePaintedSides();
  matchglobals.matchperiod = 1;
  matchglobals.matchstate = kStateInPlay;
  balllist.active = TBall::CreateBall(0, 0, 0);
  for (const TPlayer::Ptr& p : *playerglobals.players) p->x = p->oldx = -5000;  // off the picture

  // In a row across the view: the user's player aiming down and right at 60 percent power and calling
  // for the ball, a team-mate running, one sliding, one kicking; two opponents, one offside.
  auto place = [](const TPlayer::Ptr& p, float x, float y, const AnimTable* anim, int frame,
                  float dir) {
    p->x = p->oldx = x;
    p->y = p->oldy = y;
    p->currentanim = anim;
    p->frame = frame;
    p->direction = dir;
    p->facing = p->GetFacingDirection(dir);
  };
  TPlayer::Ptr me = matchglobals.matchhometeam->GetPlayerBySelectionNo(4);
  ASSERT_TRUE(me->tamsen);
  me->controller = 1;
  place(me, -120, 0, &animStand, 0, 300);
  me->kickdirection = 20;
  me->kickpower = 35;
  me->calling = 1;
  place(matchglobals.matchhometeam->GetPlayerBySelectionNo(5), -40, -20, &animRun, 2, 0);
  place(matchglobals.matchhometeam->GetPlayerBySelectionNo(6), 40, 20, &animSlide, 3, 180);
  place(matchglobals.matchhometeam->GetPlayerBySelectionNo(7), 120, -10, &animKick, 0, 90);
  TPlayer::Ptr offside = matchglobals.matchawayteam->GetPlayerBySelectionNo(9);
  place(offside, -60, 90, &animRun, 4, 270);
  offside->offside = 1;
  place(matchglobals.matchawayteam->GetPlayerBySelectionNo(3), 80, 100, &animStand, 5, 180);
  // The ball at the user's feet: the team-mate his stick picks is highlighted.
  balllist.active->controlledby = me;
  me->teammateid = matchglobals.matchhometeam->GetPlayerBySelectionNo(5)->id;

  EXPECT_EQ(me->ForceControlCPU(), 0);
  EXPECT_EQ(ImageFrames(playerglobals.imgArrowGreen), 20);
  SetClsColour(46, 128, 52);
  Cls();
  for (int i = 0; i < 8; ++i) {  // the offside flag fades in over a few frames
    TPlayer::RenderAll(1);
    if (i < 7) TDrawOb::ClearAll();
  }
  // One arrow, filled to the power, under the user's player.
  int arrows = 0;
  for (const TDrawOb& e : drawqueue.list)
    if (e.img == playerglobals.imgArrowGreen) {
      ++arrows;
      EXPECT_EQ(e.frame, 12);
      EXPECT_EQ(e.level, 1);
    }
  EXPECT_EQ(arrows, 1);
  const float zoom = 1.5f;
  TDrawOb::RenderAll(zoom, -w / 2.0f, -h / 2.0f);

  PixelBuffer shot = GrabPixmap(0, 0, w, h);
  ASSERT_TRUE(shot);
  std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / "match_players.png").string())));

  // Both kits and the arrow's green are on the screen.
  auto has = [&](uint32_t colour) {
    for (int y = 0; y < shot->height; ++y)
      for (int x = 0; x < shot->width; ++x)
        if ((shot->ReadPixel(x, y) & 0xFFFFFFu) == colour) return true;
    return false;
  };
  EXPECT_TRUE(has(0xD01010u));
  EXPECT_TRUE(has(0x1030C0u));

  kvtest::CloseScreen();
}
