// Restarts as the engine sets them up and draws them on the offscreen window: a throw-in, a
// corner on its way into the box and a penalty. The frames go to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTestSupport.h"
#include "core/Geometry.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Pitch.h"
#include "ui/ScreenMessage.h"
#include "match/player/Player.h"

using namespace kv;

namespace {

class SetPieceScreenshot : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartEngine(true));
    options.radar = 1;
    options.playercam = 0;
    options.highlightball = 1;
    fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    PrepareRedsAndBlues(fixture);
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchminute = 24;
    // On their feet, as the players are by the time of any restart.
    TPlayer::ResetAnimationsAll();
    TEngine::BeginLoop();
  }

  // The restart set up by the engine for the ball out at (bx, by), everybody put in place.
  static void Restart(int state, int side, float bx, float by) {
    TBall::CreateBall(int(bx), int(by), 0);
    TEngine::SetUpSetPiece(state, side, 0, 0);
    TEngine::ForcePositionResetAll();
    // The keepers mind their goals (their own positioning comes with the goalkeeping).
    for (const std::shared_ptr<TTeam>& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
      const TPlayer::Ptr k = t->GetPlayerBySelectionNo(0);
      const float y = -float(t->GetShootingDirection()) *
                      (float(pitchglobals.goalline) - TPitch::YardsToPixels(1));
      k->x = k->oldx = k->desx = 0;
      k->y = k->oldy = k->desy = y;
    }
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceClock(options.matchspeed);
      TEngine::StepFrame();
    }
  }

  static PixelBuffer Frame() {
    TEngine::Render(1);
    TScreenMessage::DrawAll();
    return GrabPixmap(0, 0, 800, 600);
  }

  // Pixels that change in a box round a pitch point when the ball is hidden: the ball (and its
  // shadow) really are drawn there.
  static int BallPixels(const PixelBuffer& with, float px, float py, int half) {
    TBall& b = *balllist.active;
    const int hide = b.hideball;
    b.hideball = 1;
    PixelBuffer without = Frame();
    b.hideball = hide;
    const int sx = int(matchglobals.viewzoom * px - matchglobals.viewx), sy = int(matchglobals.viewzoom * py - matchglobals.viewy);
    int n = 0;
    for (int y = std::max(0, sy - half); y < std::min(600, sy + half); ++y)
      for (int x = std::max(0, sx - half); x < std::min(800, sx + half); ++x)
        if (with->ReadPixel(x, y) != without->ReadPixel(x, y)) ++n;
    return n;
  }

  static void Save(const PixelBuffer& shot, const char* name) {
    std::filesystem::path dir = test::OutputDir() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / name).string())));
  }

  std::shared_ptr<TFixture> fixture;
};

}  // namespace

TEST_F(SetPieceScreenshot, AThrowInOnTheTouchLine) {
  Restart(kStateThrowIn, 1, float(pitchglobals.sideline) + 8, -180);
  ASSERT_EQ(matchglobals.matchstate, kStateThrowIn);
  Steps(30);
  TBall& b = *balllist.active;
  EXPECT_EQ(b.setpiecex, pitchglobals.sideline);
  ASSERT_TRUE(b.setpiecetaker);
  PixelBuffer shot = Frame();
  Save(shot, "setpiece_throwin.png");
  EXPECT_GT(BallPixels(shot, b.x, b.y - b.z, 16), 20);
}

TEST_F(SetPieceScreenshot, ACornerOnItsWayIntoTheBox) {
  // The away side attacks +y in the first half.
  Restart(kStateCorner, 2, -40, float(pitchglobals.goalline) + 10);
  ASSERT_EQ(matchglobals.matchstate, kStateCorner);
  TBall& b = *balllist.active;
  ASSERT_TRUE(b.setpiecetaker);
  // The taker on the ball: the camera turns to the box while he lines it up.
  const TPlayer::Ptr taker = b.setpiecetaker;
  b.controlledby = taker;
  Steps(30);
  // Placed by the flag, held on the corner of the pitch.
  EXPECT_EQ(b.setpiecex, -pitchglobals.sideline);
  EXPECT_EQ(b.x, float(-pitchglobals.sideline));
  EXPECT_NE(matchglobals.setpieceready, 0);
  // He swings it towards the far post.
  b.Kick(taker, GetAngle(b.x, b.y, 40, float(pitchglobals.penspoty)), 0, kKickLob, 0);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
  Steps(8);
  ASSERT_GT(b.z, 20);
  PixelBuffer shot = Frame();
  Save(shot, "setpiece_corner.png");
  EXPECT_GT(BallPixels(shot, b.x, b.y - b.z, 16), 20);
  // The yellow landing marker where it will come down.
  const int mx = int(matchglobals.viewzoom * b.metax - matchglobals.viewx), my = int(matchglobals.viewzoom * b.metay - matchglobals.viewy);
  ASSERT_TRUE(mx > 0 && mx < 800 && my > 0 && my < 600) << mx << " " << my;
  int yellow = 0;
  for (int y = std::max(0, my - 12); y < std::min(600, my + 12); ++y)
    for (int x = std::max(0, mx - 12); x < std::min(800, mx + 12); ++x) {
      const uint32_t c = shot->ReadPixel(x, y);
      const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), bl = int(c & 255);
      if (r > 150 && g > 150 && bl < 100) ++yellow;
    }
  EXPECT_GT(yellow, 5);
}

TEST_F(SetPieceScreenshot, APenaltyOnTheSpot) {
  // The home side attacks -y in the first half.
  Restart(kStatePenalty, 1, 0, 0);
  ASSERT_EQ(matchglobals.matchstate, kStatePenalty);
  // Up to the moment the taker may shoot.
  Steps(1);
  for (int i = 0; i < 200 && matchglobals.setpieceready == 0; ++i) Steps(1);
  ASSERT_EQ(matchglobals.matchstate, kStatePenalty);
  EXPECT_NE(matchglobals.setpieceready, 0);
  TBall& b = *balllist.active;
  EXPECT_EQ(b.controlledby, b.setpiecetaker);
  // The camera catches up with the spot at once: the taker is about to shoot.
  TEngine::UpdateOffset(1);
  TEngine::UpdateOffset(1);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, float(-pitchglobals.penspoty));
  PixelBuffer shot = Frame();
  Save(shot, "setpiece_penalty.png");
  EXPECT_GT(BallPixels(shot, b.x, b.y, 16), 20);
  ASSERT_TRUE(b.setpiecetaker);
  EXPECT_EQ(b.setpiecetaker->teamid, 21);
  EXPECT_EQ(matchglobals.statpenalties[0], 1);
}
