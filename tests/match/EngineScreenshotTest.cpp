// A match in progress drawn by the engine on the offscreen window: pitch, the scoreboard with
// both sides' codes in their colours, the radar with both sides; and the versus panel before
// the kick-off. The frames are written to build/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "EngineTestSupport.h"
#include "match/Ball.h"
#include "match/GroundCache.h"
#include "ui/MatchFont.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "ui/Colour.h"
#include "ui/Label.h"

using namespace kv;

namespace {

class EngineScreenshot : public kvtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartEngine(true)); }

  // Two sides built as the kits screen builds them, stood in their halves as at a kick-off
  // (the footballers' own set positions come with them later).
  void TwoSides() {
    fixture = TFixture::CreateFixture(10, 1, 1, 1, 0, 21, 22, 0, 0);
    PrepareRedsAndBlues(fixture);
    for (const auto& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
      const int dir = t->GetShootingDirection();
      for (const TPlayer::Ptr& p : t->squad) {
        if (p->selectionno == 0) {
          p->y = -float(dir) * (float(pitchglobals.goalline) - 25);
          continue;
        }
        const int row = t->formation->GetRowFromSelectionNo(p->selectionno);
        const int col = t->formation->GetColFromSelectionNo(p->selectionno);
        p->x = float(col - 3) * 95;
        p->y = -float(dir) * (float(pitchglobals.goalline) - 190 - float(row) * 80);
      }
    }
  }


  static int Count(const PixelBuffer& shot, int x0, int y0, int x1, int y1, uint32_t rgb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((shot->ReadPixel(x, y) & 0xFFFFFFu) == rgb) ++n;
    return n;
  }

  template <class F>
  static int CountWhere(const PixelBuffer& shot, int x0, int y0, int x1, int y1, F wanted) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = shot->ReadPixel(x, y);
        if (wanted(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255))) ++n;
      }
    return n;
  }

  std::shared_ptr<TFixture> fixture;
};

TEST_F(EngineScreenshot, AMatchInProgressShowsPitchScoreboardAndRadar) {
  options.radar = 2;
  options.playercam = 0;
  TwoSides();
  fixture->score1 = 2;
  fixture->score2 = 1;
  // In play, the ball just inside the away side's half.
  matchglobals.matchstate = kStateInPlay;
  TBallRef ball = TBall::CreateBall(60, -40, 0);
  TBall::SetActive(ball);
  matchglobals.matchminute = 37;
  TEngine::BeginLoop();
  for (int i = 0; i < 40; ++i) {
    AdvanceClock(options.matchspeed);
    TEngine::StepFrame();
  }
  // Drawn once more without presenting, to read the frame back.
  TEngine::Render(1);
  PixelBuffer shot = Shot("match_engine.png");
  // The scoreboard: each side's code box in its shirt colour (shaded, so by hue).
  EXPECT_GT(CountWhere(shot, 70, 10, 190, 36, [](int r, int g, int b) { return r > 80 && r > 2 * g && r > 2 * b; }),
            1000);
  EXPECT_GT(CountWhere(shot, 70, 36, 190, 62, [](int r, int g, int b) { return b > 80 && b > 2 * r && 2 * b > 3 * g; }),
            1000);
  // The radar at the left edge, centred on the screen's height: each side's dots mostly in its
  // own half (home defends +y in the first half; the nearest men run at the ball in the away
  // half), the ball's white dot among them.
  const int v = int(0.2f * float(pitchglobals.sideline)), u = int(0.2f * float(pitchglobals.goalline));
  const int homeown = Count(shot, 10, 300, 10 + 2 * v, 300 + u, 0xD01010);
  EXPECT_GT(homeown, 60);
  EXPECT_GT(Count(shot, 10, 300 - u, 10 + 2 * v, 300, 0x1030C0), 100);
  EXPECT_GT(homeown, 2 * Count(shot, 10, 300 - u, 10 + 2 * v, 300, 0xD01010));
  EXPECT_GT(Count(shot, 10, 300 - u, 10 + 2 * v, 300, 0xFFFFFF), 0);
  // The grass fills the rest, and the camera went to the ball.
  EXPECT_GT(CountWhere(shot, 400, 0, 800, 600, [](int r, int g, int b) { return g > r && g > b; }),
            200000);
  EXPECT_NEAR(matchglobals.viewx, 2 * 60 - 400, 20);
  EXPECT_NEAR(matchglobals.viewy, 2 * -40 - 300, 20);
}

// Once its labels have held still for two frames the scoreboard is blended as one picture: over
// grounds of every shade and colour it gives what the labels drawn layer by layer give, to three
// units of rounding, leaves the ground round it alone and the pen as the labels leave it; a goal
// or a new minute shows at once, drawn layer by layer until it too has held still.
TEST_F(EngineScreenshot, TheScoreboardAsOnePictureIsItsLabelsLayerByLayer) {
  TwoSides();
  TEngine::BeginLoop();
  matchglobals.matchstate = kStateInPlay;
  fixture->score1 = 1;
  fixture->score2 = 0;
  matchglobals.matchminute = 12;
  TEngineMedia& m = enginemedia;
  auto ground = [] {
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    for (int i = 0; i < 64; ++i) {
      SetColour((i * 67) % 256, (i * 151) % 256, (i * 29 + 80) % 256);
      DrawRect(float((i % 16) * 25), float((i / 16) * 20), 25, 20);
    }
    ResetDrawState();
    SetViewport(0, 0, 800, 600);  // as the game leaves it
  };
  struct TFrame {
    PixelBuffer pixels;
    TDrawState pen;
  };
  auto frame = [&] {
    ground();
    TEngine::DrawScores();
    return TFrame{GrabPixmap(0, 0, 800, 600), DrawState()};
  };
  auto layered = [&] {
    const Image picture = m.scorepicture;
    const bool tried = m.scorepicturetried;
    m.scorepicture = nullptr;  // as a pen that cannot place the picture draws it
    m.scorepicturetried = true;
    TFrame f = frame();
    m.scorepicture = picture;
    m.scorepicturetried = tried;
    return f;
  };
  auto compare = [&](const char* when) {
    const TFrame a = frame(), b = layered();
    ground();
    const PixelBuffer bare = GrabPixmap(0, 0, 800, 600);
    int worst = 0, outside = 0;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px) {
        const uint8_t *p = a.pixels->PixelPtr(px, py), *q = b.pixels->PixelPtr(px, py), *g = bare->PixelPtr(px, py);
        const bool in = px >= 8 && px < 262 && py >= 8 && py < 64;
        for (int c = 0; c < 3; ++c) {
          worst = std::max(worst, std::abs(p[c] - q[c]));
          if (!in && p[c] != g[c]) ++outside;
        }
      }
    EXPECT_LE(worst, 3) << when;
    EXPECT_EQ(outside, 0) << when;
    EXPECT_TRUE(a.pen == b.pen) << when;
  };
  frame();
  EXPECT_FALSE(m.scorepicture);  // the first frame of a look is drawn layer by layer
  frame();
  ASSERT_TRUE(m.scorepicture);
  const Image first = m.scorepicture;
  compare("held still");
  EXPECT_EQ(m.scorepicture, first);  // not made again while nothing changes
  fixture->score2 = 1;
  frame();
  EXPECT_FALSE(m.scorepicture);
  frame();
  ASSERT_TRUE(m.scorepicture);
  compare("after the goal");
  matchglobals.matchminute = 13;
  const TFrame minute = frame();
  const TFrame byhand = layered();
  for (int py = 8; py < 64; ++py)
    for (int px = 8; px < 262; ++px)
      ASSERT_EQ(minute.pixels->ReadPixel(px, py), byhand.pixels->ReadPixel(px, py)) << px << "," << py;
}

// A camera that stands still between two steps stands still in every frame drawn between them,
// wherever the frame falls: its ground comes from the kept pieces, never drawn afresh for a zoom
// or a corner a hair off its own.
TEST_F(EngineScreenshot, AStandingCameraKeepsItsGroundInEveryFrameBetweenSteps) {
  TwoSides();
  matchglobals.matchstate = kStateInPlay;
  TEngine::BeginLoop();
  TPitch::SetGroundCache(true);
  matchglobals.viewzoom = matchglobals.oldviewzoom = 1.75f;
  matchglobals.viewx = matchglobals.oldviewx = -377.3f;
  matchglobals.viewy = matchglobals.oldviewy = -211.7f;
  TEngine::Render(1);
  TEngine::Render(1);  // the pieces are made once the ground has held for two frames
  const int fresh = groundcache.fresh;
  for (int k = 0; k < 200; ++k) TEngine::Render(float(k) / 199);
  EXPECT_EQ(groundcache.fresh, fresh);
}

TEST_F(EngineScreenshot, BeforeTheKickOffTheVersusPanelNamesBothSides) {
  TwoSides();
  TEngine::BeginLoop();
  for (int i = 0; i < 45; ++i) {  // the panel fades in over 40 frames
    AdvanceClock(options.matchspeed);
    TEngine::StepFrame();
  }
  EXPECT_EQ(matchglobals.matchstate, kStateTunnel);
  EXPECT_FLOAT_EQ(matchglobals.statsalpha, 1.0f);
  TEngine::Render(1);
  PixelBuffer shot = Shot("match_versus.png");
  // The team names in white on the message band, above and below the centre.
  EXPECT_GT(Count(shot, 200, 180, 600, 230, 0xFFFFFF), 50);
  EXPECT_GT(Count(shot, 200, 380, 600, 430, 0xFFFFFF), 50);
}

// The engine's text: anchored on the screen centre for (0, 0), centred by the integer half of
// its width, and the drawing style back at white, 1, 1, 0, alpha blend afterwards.
// A text is left out only where none of it would show: across each edge of the output, what shows
// of a text standing partly over it is what shows of the same text moved wholly into view (its
// border and shadow, which reach past its measured box, included), and the style ends the same.
TEST_F(EngineScreenshot, ATextAcrossTheOutputsEdgeShowsWhatShowsOfItInView) {
  ASSERT_TRUE(matchfonts.bmfntMatchM && matchfonts.bmfntMatchM->FontLoaded());
  const String text = u"J.B.";
  const float scale = 1;  // at its own size: a stretch cut by the edge samples its texels apart
  const int w = int(float(matchfonts.bmfntMatchM->GetTxtWidth(text)) * scale);
  const int h = int(float(matchfonts.bmfntMatchM->GetFontHeight()) * scale);
  auto frame = [&](float x, float y) {
    SetClsColour(0, 0, 0);
    Cls();
    TEngine::DrawMyText(text, x, y, 0, 0, scale, 1, u"FFFF00", 0);
    return GrabPixmap(0, 0, 800, 600);
  };
  struct Edge {
    const char* name;
    int dx, dy;  // the way into view
  };
  int lit = 0;
  for (const Edge e : {Edge{"left", 1, 0}, Edge{"top", 0, 1}, Edge{"right", -1, 0}, Edge{"bottom", 0, -1}}) {
    SCOPED_TRACE(e.name);
    const int reach = e.dx != 0 ? w : h;
    for (int over = -60; over <= reach; over += 3) {
      // over: how far the measured box reaches into the output (less than nothing: short of it).
      const float x = e.dx > 0 ? float(over - w) : e.dx < 0 ? float(800 - over) : 300;
      const float y = e.dy > 0 ? float(over - h) : e.dy < 0 ? float(600 - over) : 300;
      const PixelBuffer edge = frame(x, y), inview = frame(x + float(e.dx * 300), y + float(e.dy * 300));
      for (int py = 0; py < 600; ++py)
        for (int px = 0; px < 800; ++px) {
          const int qx = px + e.dx * 300, qy = py + e.dy * 300;
          if (qx < 0 || qy < 0 || qx >= 800 || qy >= 600) continue;
          const uint32_t a = edge->ReadPixel(px, py) & 0xFFFFFFu, b = inview->ReadPixel(qx, qy) & 0xFFFFFFu;
          ASSERT_EQ(a, b) << "over " << over << " at " << px << "," << py;
          lit += a != 0;
        }
    }
  }
  EXPECT_GT(lit, 0);
  const TDrawState& s = DrawState();
  EXPECT_EQ(s.r + s.g + s.b, 3 * 255);
  EXPECT_EQ(s.sx, 1.0f);
  EXPECT_EQ(s.blend, ALPHABLEND);
}

TEST_F(EngineScreenshot, DrawMyTextCentresOnIntegerHalvesAndResetsTheStyle) {
  ASSERT_TRUE(matchfonts.bmfntMatchM && matchfonts.bmfntMatchM->FontLoaded());
  String text;
  for (const char16_t* t : {u"A", u"AB", u"ABC", u"Kick", u"Goal!", u"MATCH"})
    if (matchfonts.bmfntMatchM->GetTxtWidth(t) % 2 == 1) {
      text = t;
      break;
    }
  ASSERT_FALSE(text.empty()) << "no text of odd width";
  const int w = matchfonts.bmfntMatchM->GetTxtWidth(text), h = matchfonts.bmfntMatchM->GetFontHeight();
  auto frame = [&](float x, float y, int ha, int va) {
    SetClsColour(0, 0, 0);
    Cls();
    TEngine::DrawMyText(text, x, y, ha, va, 1, 1, u"FFFF00", 0);
    return GrabPixmap(0, 0, 800, 600);
  };
  const PixelBuffer centred = frame(0, 0, 1, 1);
  const PixelBuffer placed = frame(float(400 - w / 2), float(300 - h / 2), 0, 0);
  ASSERT_TRUE(centred && placed);
  EXPECT_TRUE(std::equal(centred->pixels.begin(), centred->pixels.end(), placed->pixels.begin()));
  const PixelBuffer right = frame(500, 200, 2, 2);
  const PixelBuffer left = frame(float(500 - w), float(200 - h), 0, 0);
  EXPECT_TRUE(std::equal(right->pixels.begin(), right->pixels.end(), left->pixels.begin()));
  EXPECT_GT(Count(centred, 0, 0, 800, 600, 0xFFFF00), 0);
  const TDrawState& s = DrawState();
  EXPECT_EQ(s.r + s.g + s.b, 3 * 255);
  EXPECT_EQ(s.alpha, 1.0f);
  EXPECT_EQ(s.sx, 1.0f);
  EXPECT_EQ(s.rotation, 0.0f);
  EXPECT_EQ(s.blend, ALPHABLEND);
  // Where nothing can be seen the text is neither measured nor drawn; the style ends the same.
  const TDrawState drawn = DrawState();
  OpenNullRenderer(800, 600);
  SetDrawStyle(u"123456", 2, 0.3f, 45, SHADEBLEND);
  TEngine::DrawMyText(text, 500, 200, 2, 2, 1.5f, 0.5f, u"FFFF00", 1);
  EXPECT_TRUE(DrawState() == drawn);
}

}  // namespace
