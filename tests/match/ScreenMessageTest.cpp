// The screen message queue on the virtual clock: one message at a time with 250 ms between
// them, fades, clearing and skipping, and a headless screenshot of a banner and an alert.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "MatchTestSupport.h"

#include <filesystem>

#include "core/Log.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "ui/Colour.h"
#include "app/Game.h"
#include "ui/Screen.h"

namespace kv {
namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class ScreenMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
    ResetScreenMessages();
    font = LoadBitmapFont(FromUtf8(std::string(KV_BINARY_DIR) + "/game/EngineMedia/Fonts/MatchFontM.fmf"));
    ASSERT_TRUE(font);
    screensystem.fonts[2] = LoadRasterFont(FromUtf8(kDejaVu), 22, 4);
    ASSERT_TRUE(screensystem.fonts[2]);
  }
  void TearDown() override {
    ResetScreenMessages();
    screensystem.fonts[2].reset();
    sharedmedia.imgMessageBg.reset();
    sharedmedia.imgMessageLine.reset();
    ResetDrawState();
    CloseRenderer();
    CloseWindow();
    UseRealClock();
  }
  // One frame at time t, as the loops draw them.
  static void FrameAt(int t) {
    SetClock(t);
    frameclock.currenttime = t;
    TScreenMessage::DrawAll();
  }
  static std::shared_ptr<TScreenMessage> At(int i) { return screenmessages.list->ValueAtIndex(i); }
  BitmapFont font;
};

TEST_F(ScreenMessages, NothingBeforeTheFirstMessage) {
  EXPECT_EQ(TScreenMessage::Count(), 0);
  auto log = OpenMemoryLog();
  TScreenMessage::DrawAll();
  TScreenMessage::ClearAll(1);
  TScreenMessage::RemoveFirst();
  EXPECT_TRUE(log->Data().empty());  // not even the clear-all line
  EXPECT_FALSE(screenmessages.list);
  CloseLog();
}

TEST_F(ScreenMessages, QueuedBannersPlayOneAfterAnother) {
  TScreenMessage::Create(0, 0, u"Corner", 2000, font, nullptr, 1, u"FFFF00");
  TScreenMessage::Create(0, 0, u"Free Kick", 1000, font, nullptr, 1, u"FFFFFF");
  EXPECT_EQ(At(0)->x, 400);  // the default place on an 800 x 600 screen
  EXPECT_EQ(At(0)->y, 480);
  FrameAt(0);
  EXPECT_EQ(At(0)->starttime, 0);
  EXPECT_EQ(At(0)->finishtime, 2000);
  EXPECT_EQ(At(1)->starttime, 2250);
  EXPECT_EQ(At(1)->finishtime, 3250);
  struct Step {
    int t;
    int count;
    float alfa0;  // the showing message's opacity, -1 not checked
  };
  const Step steps[] = {
      {100, 2, 0.5f},  // the first tenth fades in: 100 / 20 / 10
      {1000, 2, 1.0f}, {1950, 2, 0.25f}, {2000, 2, 0.0f},
      {2025, 1, -1},   // gone at the first frame after its end
      {2300, 1, 0.5f},  // the second: t = 10, so half way through its 100 ms fade
      {3250, 1, 0.0f}, {3275, 0, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.t);
    FrameAt(s.t);
    ASSERT_EQ(TScreenMessage::Count(), s.count);
    if (s.alfa0 >= 0) {
      EXPECT_NEAR(At(0)->alfa, s.alfa0, 1e-5);
    }
  }
  // The second message was not touched before its start.
  TScreenMessage::Create(0, 0, u"Goal!", 1000, font, nullptr, 1, u"FFFFFF");
  TScreenMessage::Create(0, 0, u"Goal!", 1000, font, nullptr, 1, u"FFFFFF");
  FrameAt(3300);
  EXPECT_EQ(At(1)->alfa, 1.0f);
}

// Where nothing drawn can be seen the banners are neither measured nor drawn, but they keep
// their times and fades and leave the pen as a drawn frame does.
TEST_F(ScreenMessages, WhereNothingIsSeenBannersRunTheSameAndLeaveThePenAsDrawn) {
  struct Seen {
    int count;
    float alfa0;
    TDrawState pen;
  };
  auto run = [this] {
    ResetScreenMessages();
    SetClock(0);
    frameclock.currenttime = 0;
    TScreenMessage::Create(0, 0, u"Corner", 2000, font, nullptr, 1, u"FFFF00");
    TScreenMessage::Create(0, 0, u"Free Kick", 1000, font, nullptr, 1, u"ABC");
    std::vector<Seen> seen;
    for (int t : {0, 100, 1000, 1950, 2025, 2300, 3250, 3275}) {
      SetDrawStyle(u"123456", 2, 0.3f, 45, SHADEBLEND);
      FrameAt(t);
      const int n = TScreenMessage::Count();
      seen.push_back({n, n > 0 ? At(0)->alfa : -1, DrawState()});
    }
    return seen;
  };
  const std::vector<Seen> drawn = run();
  OpenNullRenderer(800, 600);
  const std::vector<Seen> unseen = run();
  ASSERT_EQ(unseen.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unseen[i].count, drawn[i].count);
    EXPECT_EQ(unseen[i].alfa0, drawn[i].alfa0);
    EXPECT_TRUE(unseen[i].pen == drawn[i].pen);
  }
}

TEST_F(ScreenMessages, ShortMessagesFadeOverTenMilliseconds) {
  TScreenMessage::Create(10, 10, u"Hi", 99, font, nullptr, 1, u"FFFFFF");
  FrameAt(5);
  EXPECT_NEAR(At(0)->alfa, 0.5f, 1e-5);
  FrameAt(50);
  EXPECT_EQ(At(0)->alfa, 1.0f);
  FrameAt(95);
  EXPECT_NEAR(At(0)->alfa, 0.4f, 1e-5);
}

TEST_F(ScreenMessages, MessagesStartOnTheFreshClockAndEndOnTheFrameClock) {
  SetClock(40);  // the frame began at 0 but the clock has moved on since
  TScreenMessage::Create(0, 0, u"Throw In", 1000, font, nullptr, 1, u"FFFFFF");
  EXPECT_EQ(At(0)->starttime, 40);
  EXPECT_EQ(At(0)->finishtime, 1000);
}

TEST_F(ScreenMessages, ClearAllExpiresBannersAndKeepsAlerts) {
  auto log = OpenMemoryLog();
  TScreenMessage::Create(0, 0, u"Penalty!", 3000, font, nullptr, 1, u"FFFFFF");
  TScreenMessage::CreateAlert({.x = 100, .y = 100, .text = u"Rating up", .duration = 2000,
      .colour = u"00AA00", .txtcolour = u"FFFFFF", .fontsize = 2, .alignment = 1, .style = 1});
  TScreenMessage::Create(0, 0, u"Goal!", 3000, font, nullptr, 1, u"FFFFFF");
  FrameAt(500);
  TScreenMessage::ClearAll(0);
  FrameAt(525);
  // Both banners went at this draw, also the one queued behind the alert.
  ASSERT_EQ(TScreenMessage::Count(), 1);
  ASSERT_TRUE(At(0)->lbl);
  EXPECT_EQ(At(0)->starttime, 3250);
  EXPECT_EQ(At(0)->lbl->name, u"alert");
  TScreenMessage::ClearAll(1);
  EXPECT_EQ(TScreenMessage::Count(), 0);
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("CreateAlert:Rating up"), std::string::npos);
  EXPECT_NE(text.find("TScreenMessage.ClearAll"), std::string::npos);
  CloseLog();
}

TEST_F(ScreenMessages, RemoveFirstStartsTheNextAtOnceAndTheRestBackToBack) {
  TScreenMessage::Create(0, 0, u"One", 2000, font, nullptr, 1, u"FFFFFF");
  TScreenMessage::Create(0, 0, u"Two", 1000, font, nullptr, 1, u"FFFFFF");
  TScreenMessage::Create(0, 0, u"Three", 500, font, nullptr, 1, u"FFFFFF");
  FrameAt(0);
  FrameAt(300);
  TScreenMessage::RemoveFirst();
  FrameAt(300);
  ASSERT_EQ(TScreenMessage::Count(), 2);
  EXPECT_EQ(At(0)->message, u"Two");
  EXPECT_EQ(At(0)->starttime, 300);
  EXPECT_EQ(At(0)->finishtime, 1300);
  EXPECT_EQ(At(1)->starttime, 1300);  // no gap after a skip
  EXPECT_EQ(At(1)->finishtime, 1800);
}

TEST_F(ScreenMessages, AlertSizesToTextAndIconAndOnlyFades) {
  PixelBuffer pm = CreatePixmap(30, 40, PF_RGBA8888);
  pm->ClearPixels(0xFFFFFFFF);
  Image icon = MakeImage(pm, 0);
  TScreenMessage::CreateAlert({.x = 50, .y = 60, .text = u"Achievement", .duration = 1000,
      .colour = u"3366CC", .txtcolour = u"FFFFFF", .icon = icon, .fontsize = 2, .alignment = 1, .style = 1});
  auto lbl = At(0)->lbl;
  ASSERT_TRUE(lbl);
  EXPECT_EQ(lbl->w, screensystem.fonts[2]->TextWidth(u"Achievement") + 20 + 30 + 20);
  EXPECT_EQ(lbl->h, std::max(screensystem.fonts[2]->TextHeight(), 40) + 20);
  EXPECT_EQ(At(0)->alfa, 0);
  FrameAt(50);
  EXPECT_NEAR(lbl->alph, 0.5f, 1e-5);
  EXPECT_EQ(lbl->x, 50);  // no slide
}

void SaveShot(const PixelBuffer& p, const char* name) {
  const std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(SavePixmapPNG(p, FromUtf8((dir / name).string())));
}

// Yellow text pixels (faces, also half faded) in a box.
int YellowInRow(const PixelBuffer& p, int y0, int y1, int x0, int x1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = p->ReadPixel(x, y);
      const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
      if (r > b + 60 && g > b + 60) ++n;
    }
  return n;
}

TEST_F(ScreenMessages, BannerAndAlertOverAScreen) {
  // The band pictures as the interface has them: a dark translucent gradient and a light edge.
  PixelBuffer bg = CreatePixmap(4, 32, PF_RGBA8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 4; ++x) bg->WritePixel(x, y, 0xE0000000u | (uint32_t)(20 + y) << 8 | (uint32_t)(30 + y * 2));
  sharedmedia.imgMessageBg = MakeImage(bg, FILTEREDIMAGE);
  PixelBuffer line = CreatePixmap(4, 4, PF_RGBA8888);
  line->ClearPixels(0xFFE0E8F0);
  sharedmedia.imgMessageLine = MakeImage(line, FILTEREDIMAGE);

  auto screen = [] {
    // A pitch-green screen with mowing stripes and a white line, standing in for any screen.
    SetClsColour(30, 110, 40);
    Cls();
    SetColour(40, 128, 50);
    for (int x = 0; x < 800; x += 100) DrawRect((float)x, 0, 50, 600);
    SetColour(240, 240, 240);
    DrawRect(0, 298, 800, 4);
    SetColour(255, 255, 255);
  };
  PixelBuffer icon = CreatePixmap(32, 32, PF_RGBA8888);
  icon->ClearPixels(0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 15 * 15) icon->WritePixel(x, y, 0xFFFFC020);
  TScreenMessage::Create(0, 0, u"GOAL!", 2000, font, nullptr, 1, u"FFFF00");
  TScreenMessage::CreateAlert({.x = 20, .y = 20, .text = u"Finishing +2", .duration = 5000,
      .colour = u"2266AA", .txtcolour = u"FFFFFF", .icon = MakeImage(icon, 2), .fontsize = 2, .alignment = 1,
      .style = 1});

  // Half way into the fade the banner is still half a screen to the left.
  screen();
  FrameAt(100);
  PixelBuffer sliding = GrabPixmap(0, 0, 800, 600);
  EXPECT_EQ(YellowInRow(sliding, 460, 500, 400, 800), 0);
  EXPECT_GT(YellowInRow(sliding, 460, 500, 0, 400), 0);

  screen();
  FrameAt(1000);
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  SaveShot(shot, "ScreenMessageBanner.png");
  EXPECT_GT(YellowInRow(shot, 455, 505, 330, 470), 100);  // centred on (400, 480)
  EXPECT_EQ(YellowInRow(shot, 0, 420, 0, 800), 0);
  // The alert only starts after the banner (plus the gap).
  EXPECT_EQ(TScreenMessage::Count(), 2);
  screen();
  FrameAt(3500);
  PixelBuffer alert = GrabPixmap(0, 0, 800, 600);
  SaveShot(alert, "ScreenMessageAlert.png");
  EXPECT_EQ(YellowInRow(alert, 455, 505, 0, 800), 0);
  const uint32_t frame = alert->ReadPixel(30, 30);
  EXPECT_GT(frame & 255, (frame >> 16) & 255);  // blue-tinted frame over the green

  // Drawing left the state as the next screen expects it.
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
}

}  // namespace
}  // namespace kv
