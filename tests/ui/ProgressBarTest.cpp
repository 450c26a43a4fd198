// Progress bars: the shown value's steps toward a new value, the old value's fade, and the
// loading screen's frame with its kept value and its tip.
#include "ScreenTestSupport.h"

#include "ui/Label.h"
#include "career/Profile.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

namespace kv {
namespace {

using test::ScreenFixture;

class ProgressBars : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
  }
  static ProgressBarPtr Make(const String& text = String()) {
    return TProgressBar::CreateProgressBar({.name = u"bar", .text = text, .x = 100, .y = 100, .w = 212, .h = 30,
                                            .fontsize = 1, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                            .textcolour = u"FFFFFF", .alpha = 1, .framestyle = 1});
  }
};

TEST_F(ProgressBars, StartsAtOnePercentAndClampsInstantValues) {
  ProgressBarPtr b = Make();
  EXPECT_EQ(b->percent, 1);
  EXPECT_EQ(b->livepercent, 1);
  b->SetPercent(150, 1);
  EXPECT_EQ(b->percent, 100);
  EXPECT_EQ(b->livepercent, 100);
  b->SetPercent(-5, 1);
  EXPECT_EQ(b->livepercent, 0);
}

TEST_F(ProgressBars, StepsOfTheShownValue) {
  // 0 to 100: steps of 2 while the distance is 67 or more (0.03 in single precision), then 1.
  ProgressBarPtr b = Make();
  b->SetPercent(0, 1);
  b->SetPercent(100, 0);
  std::vector<float> seen;
  for (int i = 0; i < 19; ++i) {
    b->Update();
    seen.push_back(b->livepercent);
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[16], 34);  // from 32 the distance 68 still gives 2
  EXPECT_EQ(seen[17], 35);  // from 34 the distance 66 gives 1
  EXPECT_EQ(seen[18], 36);
  int calls = 19;
  while (b->livepercent < 100) {
    b->Update();
    ++calls;
  }
  EXPECT_EQ(calls, 17 + 66);
  EXPECT_EQ(b->livepercent, 100);
  // A target between whole numbers leaves the shown value on a whole number beside it.
  b->SetPercent(50.5f, 1);
  b->SetPercent(53.5f, 0);
  for (int i = 0; i < 10; ++i) b->Update();
  EXPECT_EQ(b->livepercent, 53.5f);
  b->SetPercent(50, 1);
  b->SetPercent(52.5f, 0);
  for (int i = 0; i < 10; ++i) b->Update();
  EXPECT_TRUE(b->livepercent == 52 || b->livepercent == 53) << b->livepercent;
}

TEST_F(ProgressBars, OldValueStaysBehindAndFadesOver400Calls) {
  ProgressBarPtr b = Make();
  b->SetPercent(50, 1);
  b->SetPercent(80, 0);
  EXPECT_EQ(b->oldpercent, 50);
  EXPECT_EQ(b->oldfillalpha, 1);
  for (int i = 0; i < 30; ++i) b->Update();
  EXPECT_EQ(b->livepercent, 80);  // one per call: trunc(30 x 0.03) is 0, raised to 1
  // 0.0025 per call in single precision: after 400 calls a trace is left, the 401st ends it.
  for (int i = 30; i < 400; ++i) b->Update();
  EXPECT_GT(b->oldfillalpha, 0);
  EXPECT_LT(b->oldfillalpha, 1e-5f);
  b->Update();
  EXPECT_LE(b->oldfillalpha, 0);
  const float faded = b->oldfillalpha;
  b->Update();
  EXPECT_EQ(b->oldfillalpha, faded);
  // Without fading the old value stays.
  b->SetOldPercent(20, 0);
  b->Update();
  EXPECT_EQ(b->oldfillalpha, 1);
}

TEST_F(ProgressBars, DrawnFillOldFillAndValueText) {
  ProgressBarPtr b = Make();
  b->SetPercent(50, 1);
  b->SetPercent(80, 0);
  for (int i = 0; i < 10; ++i) b->Update();  // shown 60, old 50 still bright
  b->oldfillalpha = 1;
  Cls();
  b->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  // The fill from x + 6 over 200 pixels: green up to 60 %, then the trough.
  const uint32_t fill = shot->ReadPixel(106 + 20, 108) & 0xFFFFFF;
  const uint32_t trough = shot->ReadPixel(106 + 150, 108) & 0xFFFFFF;
  EXPECT_GT(fill >> 8 & 255, 150u);
  EXPECT_LT(fill >> 16 & 255, 80u);
  EXPECT_NEAR(static_cast<int>(trough >> 16 & 255), static_cast<int>(trough >> 8 & 255), 8);
  EXPECT_EQ(b->txt, u"");  // the value is shown as text without becoming the bar's text
}

TEST_F(ProgressBars, IconFillClippedToTheTargetWithBoostsAtItsEnd) {
  // A white square icon: ten segments of 20 pixels over the 200 of the fill.
  PixelBuffer p = CreatePixmap(16, 16, PF_RGBA8888);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) p->WritePixel(i, j, 0xFFFFFFFFu);
  const Image square = MakeImage(p, AUTOIMAGEFLAGS);
  ProgressBarPtr b = TProgressBar::CreateProgressBar({.name = u"stars", .x = 100, .y = 100, .w = 212, .h = 30,
                                                      .fontsize = 1, .colour = u"FFFFFF", .fillcolour = u"0000FF",
                                                      .textcolour = u"FFFFFF", .alpha = 1, .framestyle = 1,
                                                      .fillicon = square});
  b->SetPercent(45, 0);  // the icons follow the target at once, not the shown value
  b->SetBoostIcon(square, 1);
  Cls();
  b->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  auto at = [&](int x) { return shot->ReadPixel(106 + x, 115) & 0xFFFFFF; };
  EXPECT_EQ(at(10), 0x0000FFu);   // the first icon, tinted
  EXPECT_EQ(at(65), 0x0000FFu);   // the fourth
  EXPECT_EQ(at(75), 0xFFFFFFu);   // the boost icon, white, over 70..90: it ends the fill
  EXPECT_EQ(at(85), 0xFFFFFFu);
  EXPECT_NE(at(95), 0xFFFFFFu);   // clipped: the trough beyond four and a half icons
  EXPECT_NE(at(95), 0x0000FFu);
  EXPECT_EQ(b->txt, u"");
}

TEST_F(ProgressBars, LoadingScreenKeepsItsValueAndShowsTips) {
  UseGameMedia();
  TScreen::SetUp();
  TLocale::SetUp();
  TScreen::DoProgressBar(150, u"Loading", u"00FF00", 0);
  PixelBuffer first = GrabPixmap(0, 0, 800, 600);
  TScreen::DoProgressBar(-1, u"Saving", u"FF0000", 0);
  PixelBuffer second = GrabPixmap(0, 0, 800, 600);
  // The bar at (100, 520) 600 wide, kept full; the fill colour changes.
  const uint32_t g = first->ReadPixel(650, 555) & 0xFFFFFF;
  const uint32_t r = second->ReadPixel(650, 555) & 0xFFFFFF;
  EXPECT_GT(g >> 8 & 255, 150u);
  EXPECT_GT(r >> 16 & 255, 150u);
  EXPECT_LT(r >> 8 & 255, 80u);

  TProfile::ResetCurrent();
  TScreen::DoProgressBar(40, u"Loading", u"00FF00", 1);
  EXPECT_EQ(currentprofile->tipcount, 1);
  TScreen::DoProgressBar(-1, u"Loading", u"00FF00", -1);
  EXPECT_EQ(currentprofile->tipcount, 1);
  SaveShot(GrabPixmap(0, 0, 800, 600), "LoadingScreen.png");
  TProfile::ResetCurrent();
}

}  // namespace
}  // namespace kv
