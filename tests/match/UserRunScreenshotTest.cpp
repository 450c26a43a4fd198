// The user's footballer steered by held arrow keys through the real input path: he runs from
// one touch line to the other and back, turning, speeding up and stopping as the keys say, and
// every footballer stays sane each step. Frames of the run are written to the build folder
// (screenshots/user_run_<step>.png).
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "PlayerTestSupport.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "match/MatchRunCheck.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "app/Game.h"

using namespace kv;

namespace {

class UserRunScreenshot : public kvtest::PlayerTest {
 protected:
  void TearDown() override {
    ResetInput();
    kvtest::CloseScreen();
    PlayerTest::TearDown();
  }
};

void QueueLine(float x1, float y1, float x2, float y2) {
  TDrawOb::AddDrawOb({.x = x1, .y = y1, .z = x2, .alph = 0.8f, .col = u"FFFFFF", .sclx = 1, .scly = 1,
      .blend = 3, .z2 = y2});
}

}  // namespace

TEST_F(UserRunScreenshot, HeldKeysRunHimAcrossThePitchAndBack) {
  const int w = 640, h = 400;
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenPlayerScreen(w, h));
  ResetInput();
  kvtest::MakePaintedSides();
  matchglobals.matchperiod = 1;
  matchglobals.matchstate = kStateInPlay;
  currentprofile->energy = 100;
  // The ball far up the pitch with nobody on it: play goes on around him.
  balllist.active = TBall::CreateBall(0, -pitchglobals.goalline + 40, 0);
  // The others stand in a line across the halfway line, where they want to be.
  int n = 0;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    p->x = p->oldx = p->desx = float(-pitchglobals.sideline + 30 + (n % 11) * 65);
    p->y = p->oldy = p->desy = n < 11 ? -60.0f : 60.0f;
    p->currentanim = &animStand;
    ++n;
  }
  TPlayer::Ptr me = matchglobals.matchhometeam->GetPlayerBySelectionNo(4);
  ASSERT_TRUE(me->tamsen);
  me->controller = 1;
  me->x = me->oldx = me->desx = float(-pitchglobals.sideline + 20);
  me->y = me->oldy = me->desy = 0;

  // The script: right arrow held across the pitch, then left arrow back; a pause between.
  const int right = options.controlRight[0], left = options.controlLeft[0];
  struct Line {
    int step;
    TInputEvent::Kind kind;
    int code;
  };
  const Line script[] = {{1, TInputEvent::KeyDown, right},  {330, TInputEvent::KeyUp, right},
                         {360, TInputEvent::KeyDown, left}, {760, TInputEvent::KeyUp, left}};
  const int steps = 800, every = 80;
  std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  const float zoom = 1.5f;
  float farthest = me->x, slowest = 1e9f, fastest = 0;
  size_t next = 0;
  for (int step = 1; step <= steps; ++step) {
    while (next < std::size(script) && script[next].step == step) {
      kvtest::Key(script[next].kind, script[next].code);
      ++next;
    }
    frameclock.currenttime += timestep;
    TPlayer::UpdateAll();
    std::string error;
    ASSERT_TRUE(CheckMatchSane(step, error)) << error;

    // Where the run stands at the turns.
    if (step < 330) farthest = std::max(farthest, me->x);
    if (step == 20) slowest = me->speed;     // still walking
    if (step == 200) fastest = me->speed;    // at full run
    if (step == 200) {
      EXPECT_EQ(me->currentanim, &animRun);
      EXPECT_EQ(me->facing, 1);  // to the right
    }
    if (step == 500) {
      EXPECT_EQ(me->currentanim, &animRun);
      EXPECT_EQ(me->facing, 0);  // to the left, the sheet mirrored
    }

    SetClsColour(46, 128, 52);
    Cls();
    TPlayer::RenderAll(1);
    if (step % every == 0) {
      // The touch lines, and the view centred on him.
      const float s = float(pitchglobals.sideline), g = float(pitchglobals.goalline);
      QueueLine(-s, -g, -s, g);
      QueueLine(s, -g, s, g);
      TDrawOb::RenderAll(zoom, me->x * zoom - w / 2.0f, me->y * zoom - h / 2.0f);
      PixelBuffer shot = GrabPixmap(0, 0, w, h);
      ASSERT_TRUE(shot);
      EXPECT_TRUE(SavePixmapPNG(
          shot, FromUtf8((dir / ("user_run_" + std::to_string(step) + ".png")).string())));
    }
    TDrawOb::ClearAll();
  }
  // Across to the far touch line (the keys let him go up to its margin) and back again.
  EXPECT_GT(farthest, float(pitchglobals.sideline) - 40);
  EXPECT_LT(me->x, float(-pitchglobals.sideline) + 20);
  // Turning round takes him through a short arc, not up or down the pitch.
  EXPECT_LT(std::fabs(me->y), 40.0f);
  EXPECT_GT(fastest, slowest * 1.5f);
  // Let go: he stops and stands.
  EXPECT_LT(me->speed, 0.5f);
  EXPECT_EQ(me->currentanim, &animStand);
}
