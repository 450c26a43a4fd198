// Star showers and the managers' speech bubbles: creation, decay, the bubble queue's timing and
// orientation, and a headless picture of both through the software renderer.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "MatchTestSupport.h"

#include <cmath>
#include <filesystem>

#include "core/Paths.h"
#include "core/Random.h"
#include "ui/MatchFont.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/SpeechBubble.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "app/Game.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {
namespace {

// Drives the star showers and the managers' bubbles through their static state on an 800 x 600
// software screen. Both lists outlive a test, so they are emptied before and after each one. Time
// comes from the virtual clock and moves only when a test sets it.
class MatchEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT inside a helper returns only from that helper; the macro makes SetUp stop as well,
    // so no media is loaded without a window.
    ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
    options.matchfx = 1;
    options.bossoff = 0;
    // The bubble positions hang on this value: a bubble's tip is expected 50 pixels outside the
    // sideline, at x = -340 - 50 = -390.
    pitchglobals.sideline = 340;
    InstallFileSystem();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    TParticle::SetUp();
    TParticle::LoadMedia();
    TParticle::ClearAll();
    TBossMessage::SetUp();
    TBossMessage::LoadMedia();
    TBossMessage::state.list->Clear();
    screensystem.fonts[2] = LoadRasterFont(u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 22, 4);
    LoadMatchFonts();
  }
  // Lists and font go while the renderer is still open, and the real clock replaces the virtual
  // one that OpenOverlayScreen switched on.
  void TearDown() override {
    TParticle::ClearAll();
    TBossMessage::state.list->Clear();
    screensystem.fonts[2].reset();
    datapath.clear();
    options.matchfx = 1;
    options.bossoff = 0;
    ResetDrawState();
    CloseRenderer();
    CloseWindow();
    UseRealClock();
  }
  // Sets the clock and the frame time to the same t, then draws, because the bubbles start, fade
  // and leave the list as frames are drawn. The default view puts pitch point (0, 0) at the middle
  // of the screen: 0 - (-400) = 400 and 0 - (-300) = 300.
  static void FrameAt(int t, float zoom = 1, float vx = -400, float vy = -300) {
    SetClock(t);
    frameclock.currenttime = t;
    TBossMessage::DrawAll(zoom, vx, vy);
  }
  // The index counts the bubbles still listed, so once the first has expired, Bubble(0) is the one
  // that was second.
  static std::shared_ptr<TBossMessage> Bubble(int i) { return TBossMessage::state.list->ValueAtIndex(i); }
};

TEST_F(MatchEffects, OurMediaLoad) {
  ASSERT_TRUE(TParticle::state.img);
  EXPECT_EQ(TParticle::state.img->handlex, TParticle::state.img->width / 2.0f);
  ASSERT_TRUE(TBossMessage::state.img);
  EXPECT_EQ(TBossMessage::state.img->handlex, 51);
  EXPECT_EQ(TBossMessage::state.img->handley, 127);
  ASSERT_TRUE(TParticle::state.sndSkill);
}

TEST_F(MatchEffects, ShowerMakesFlashStarsAndCaptionWithFourDrawsPerStar) {
  options.matchfx = 0;
  SeedRandom(7);
  TParticle::StarShower(10, 20, u"Goal!", u"00FF00");
  EXPECT_EQ(TParticle::Count(), 0);
  EXPECT_EQ(RandomState(), [] { SeedRandom(7); return RandomState(); }());  // no draw either

  options.matchfx = 1;
  SeedRandom(7);
  TParticle::StarShower(10, 20, u"Goal!", u"00FF00");
  // Saved before the generator is seeded again: the state after a shower must equal the state
  // after 120 plain draws, 30 stars of four draws each. Another draw per star would shift every
  // later random result of a seeded match.
  const int32_t after = RandomState();
  SeedRandom(7);
  for (int i = 0; i < 120; ++i) RandomReal(0, 1);
  EXPECT_EQ(after, RandomState());
  // One flash, 30 stars and one caption, in that order; the loop below relies on the stars being
  // at indices 1 to 30.
  ASSERT_EQ(TParticle::Count(), 32);
  auto flash = TParticle::state.list->First();
  EXPECT_EQ(flash->colour, u"FFFFFF");
  EXPECT_EQ(flash->scale, 0.6f);
  auto caption = TParticle::state.list->Last();
  EXPECT_EQ(caption->txt, u"Goal!");
  // Opacity starts far above 1, so the caption stays solid until the decay brings it below 1.
  EXPECT_EQ(caption->alph, 3.0f);
  for (int i = 1; i <= 30; ++i) {
    auto star = TParticle::state.list->ValueAtIndex(i);
    // The stars are yellow although the shower was given 00FF00.
    EXPECT_EQ(star->colour, u"FFFF00");
    EXPECT_NEAR(std::hypot(star->x - 10, star->y - 20), 5, 1e-3);  // on a ring of 5 pixels
    EXPECT_TRUE(star->scale >= 0.05f && star->scale <= 0.1f);
    EXPECT_TRUE(star->vel >= 1.5f && star->vel <= 2.5f);
  }
}

TEST_F(MatchEffects, ShowerDecays) {
  TParticle::StarShower(0, 0, u"Tackle", u"FF0099");
  auto star = TParticle::state.list->ValueAtIndex(1);
  auto caption = TParticle::state.list->Last();
  // Taken before the first step, since the step changes both distance and speed.
  const float d0 = std::hypot(star->x, star->y), v0 = star->vel;
  TParticle::UpdateParticlesAll();
  // The star moves by its full old speed and is slowed afterwards; slowing first would give d0 +
  // 0.96 * v0.
  EXPECT_NEAR(std::hypot(star->x, star->y), d0 + v0, 1e-3);  // flies straight out
  EXPECT_FLOAT_EQ(star->vel, v0 * 0.96f);
  EXPECT_FLOAT_EQ(caption->scale, 0.3f * 1.015f);
  EXPECT_EQ(caption->x, 0);  // the caption stands still
  // Counts the updates done so far. Each lone update between the loops is made up for by the
  // ++steps that opens the next loop.
  int steps = 1;
  for (; steps < 23; ++steps) TParticle::UpdateParticlesAll();
  EXPECT_GE(caption->alph, 1.0f);  // opaque for its first 23 steps
  TParticle::UpdateParticlesAll();
  // The caption fades by 0.955 a step from 3: 3 x 0.955^23 is about 1.04, and one step more gives
  // about 0.99.
  EXPECT_LT(caption->alph, 1.0f);
  for (++steps; steps < 84; ++steps) TParticle::UpdateParticlesAll();
  EXPECT_EQ(TParticle::Count(), 32);  // 0.5 x 0.955^84 is still above 0.01
  TParticle::UpdateParticlesAll();
  // 0.5 x 0.955^85 is about 0.00998, under the 0.01 limit at which a particle is removed.
  EXPECT_EQ(TParticle::Count(), 1);  // only the caption after 85 steps
  for (++steps; steps < 123; ++steps) TParticle::UpdateParticlesAll();
  EXPECT_EQ(TParticle::Count(), 1);
  TParticle::UpdateParticlesAll();
  // The caption meets the same limit later because it starts at 3: about 0.0104 after 123 steps
  // and 0.0099 after 124.
  EXPECT_EQ(TParticle::Count(), 0);
  TParticle::StarShower(0, 0, u"+", u"0000FF");
  TParticle::ClearAll();
  EXPECT_EQ(TParticle::Count(), 0);
}

TEST_F(MatchEffects, BubblesFollowOneAnotherWithHalfASecondBetween) {
  options.bossoff = 1;
  TBossMessage::Create(1, u"Offside!", u"FFFFFF");
  EXPECT_EQ(TBossMessage::state.list->Count(), 0u);
  options.bossoff = 0;
  TBossMessage::Create(1, u"Get forward!", u"FFFFFF");
  TBossMessage::Create(0, u"Close him down!", u"FFDDDD");
  TBossMessage::Create(1, u"Well done!", u"FFFFFF");
  EXPECT_EQ(Bubble(0)->x, -340 - 50);
  EXPECT_EQ(Bubble(0)->y, 120);
  EXPECT_EQ(Bubble(1)->y, -160);
  FrameAt(0);
  // Each bubble lives 1750 ms and the next starts 500 ms after it ends: 1750 + 500 = 2250, 4000 +
  // 500 = 4500.
  const int times[3][2] = {{0, 1750}, {2250, 4000}, {4500, 6250}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Bubble(i)->starttime, times[i][0]);
    EXPECT_EQ(Bubble(i)->finishtime, times[i][1]);
  }
  // A quarter fades in (t = 17: 425 ms), a quarter fades out.
  FrameAt(170);
  // Opacity grows by 1/25 for every 17 ms, so 170 ms gives 10 / 25 = 0.4.
  EXPECT_NEAR(Bubble(0)->alfa, 170.0f / 17 / 25, 1e-5);
  FrameAt(1000);
  EXPECT_EQ(Bubble(0)->alfa, 1.0f);
  FrameAt(1750);
  // A bubble is still listed at its exact finish time and is gone in the frame 25 ms later.
  EXPECT_EQ(TBossMessage::state.list->Count(), 3u);
  FrameAt(1775);
  EXPECT_EQ(TBossMessage::state.list->Count(), 2u);
  FrameAt(4025);
  EXPECT_EQ(TBossMessage::state.list->Count(), 1u);
  FrameAt(6250);
  EXPECT_EQ(TBossMessage::state.list->Count(), 1u);
  FrameAt(6275);
  EXPECT_EQ(TBossMessage::state.list->Count(), 0u);
}

TEST_F(MatchEffects, BubbleNearTheTopHangsBelowItsTipForItsWholeLife) {
  TBossMessage::Create(1, u"Mark up!", u"FFFFFF");
  TBossMessage::Create(1, u"Mark up!", u"FFFFFF");
  FrameAt(100, 1, -400, 40);  // the tip 80 pixels from the top
  EXPECT_EQ(Bubble(0)->flipit, 1);
  FrameAt(900, 1, -400, -300);  // the camera moves away; the bubble stays mirrored
  EXPECT_EQ(Bubble(0)->flipit, 1);
  // -1 means undecided. The side is chosen when a bubble is first drawn, and the second one does
  // not start before 2250 ms.
  EXPECT_EQ(Bubble(1)->flipit, -1);  // not drawn yet
  FrameAt(2400, 1, -400, -300);
  // The first bubble has expired, so this is the second. It was first drawn with its tip at 120 +
  // 300 = 420, far from the top, and hangs the normal way.
  EXPECT_EQ(Bubble(0)->flipit, 0);
}

TEST_F(MatchEffects, ShowerAndBubbleDrawHeadless) {
  // Managers' bubbles show at least 50 pixels in from the left; the shower sits mid-screen.
  // Seeded: where the stars fly must not hang on the draws of tests run before this one.
  SeedRandom(7);
  SetClsColour(30, 110, 40);
  TParticle::StarShower(0, 0, u"Goal!", u"00FF00");
  for (int i = 0; i < 12; ++i) TParticle::UpdateParticlesAll();
  TBossMessage::Create(1, u"Keep it up!", u"FFFFFF");
  // Queued behind the first bubble until 2250 ms, so it does not show in the picture taken at 1000
  // ms.
  TBossMessage::Create(0, u"Push up!", u"FFFFFF");
  Cls();
  // Starts the first bubble's life at 0; at 1000 ms it is past its 425 ms fade-in and fully
  // opaque.
  FrameAt(0);
  frameclock.currenttime = 1000;
  SetClock(1000);
  TParticle::RenderParticlesAll(1.5f, -400, -300);
  TBossMessage::DrawAll(1, -400, -300);
  // Drawing must hand back normal blending and a scale of 1, or whatever is drawn next would
  // inherit the effects' settings.
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 1);
  PixelBuffer p = GrabPixmap(0, 0, 800, 600);
  const std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(SavePixmapPNG(p, FromUtf8((dir / "MatchEffects.png").string())));
  // The bubble: white body right of its tip at (50, 420), bubble centre 88 pixels up.
  const uint32_t body = p->ReadPixel(50 + 76 + 60, 420 - 88 - 20);
  // The low byte is blue, which is 40 in the cleared background, so a high value can't come from
  // bare grass.
  EXPECT_GT(body & 255, 200u);
  // The stars: bright yellow around the shower's centre.
  int yellow = 0;
  for (int y = 240; y < 360; ++y)
    for (int x = 340; x < 460; ++x) {
      const uint32_t c = p->ReadPixel(x, y);
      // High red and green with low blue: this leaves out the white of flash and bubbles as well
      // as the green background.
      if ((c >> 16 & 255) > 180 && (c >> 8 & 255) > 180 && (c & 255) < 150) ++yellow;
    }
  EXPECT_GT(yellow, 50);
}

}  // namespace
}  // namespace kv
