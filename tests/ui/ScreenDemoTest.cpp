// A demo screen drawn headless in a 1024 x 768 window, as a player would see it: the stadium
// around the layout area, our background, a panel with a title bar, framed buttons (one with an
// icon), a label with its arrow, the pulsing focus frame and a tooltip; then the pointer.
#include "ScreenTestSupport.h"

#include "ui/Colour.h"
#include "ui/Button.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

namespace kv {
namespace {

using test::ScreenFixture;

class ScreenDemo : public ScreenFixture {};

TEST_F(ScreenDemo, FramedButtonsTheFocusFrameAndATooltip) {
  UseGameMedia();
  TScreen::SetUp();
  ASSERT_NO_FATAL_FAILURE(OpenScreen(1024, 768));
  ASSERT_TRUE(screensystem.defaultbg);
  ASSERT_TRUE(screensystem.stadiumbg);
  const Image tick = LoadMyImage(u"GameMedia/Images/Icons/Tick.png", -1);
  ASSERT_TRUE(tick);
  ScreenPtr s = TScreen::CreateScreen(u"demo", nullptr, nullptr, nullptr);
  PanelPtr panel = TPanel::CreatePanel({.name = u"pan_Menu", .text = u"Main Menu", .x = 250, .y = 60,
      .w = 300, .h = 40, .colour = u"2255AA", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 420});
  s->AddGadget(panel);
  const char16_t* items[] = {u"New Career", u"Load Career", u"Replays", u"Options"};
  for (int i = 0; i < 4; ++i) {
    ButtonPtr b = TButton::CreateButton({.name = String(u"btn_") + items[i], .text = items[i], .x = 300,
                                         .y = 130 + i * 60, .w = 200, .h = 44, .alive = 1, .fontsize = 2,
                                         .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = i == 0 ? tick : nullptr,
                                         .alpha = 1, .style = 1,
                                         .tooltip = i == 1 ? String(u"Carry on with a saved career") : String()});
    panel->AddChild(b);
  }
  LabelPtr hint = TLabel::CreateLabel({.name = u"lbl_Hint", .text = u"Version 1.15", .x = 20, .y = 540, .w = 160,
                                       .h = 36, .fontsize = 1, .colour = u"444444", .textcolour = u"FFFFFF",
                                       .alpha = 0.9f, .style = 1, .border = 1, .alignment = 1, .forcetxtalpha = 1,
                                       .pointer = 4});
  s->AddGadget(hint);
  ButtonPtr quit = TButton::CreateButton({.name = u"btn_Quit", .text = u"Quit", .x = 620, .y = 540, .w = 160, .h = 44,
                                          .alive = 1, .fontsize = 2, .colour = u"CC3333", .textcolour = u"FFFFFF",
                                          .alpha = 1, .style = 1});
  s->AddGadget(quit);

  // Keyboard focus on Load Career; its tooltip fades in over ten steps.
  TScreen::SetActiveGadget(u"btn_Load Career");
  ASSERT_EQ(screensystem.activegadget->name, u"btn_Load Career");
  for (int i = 0; i < 10; ++i) {
    At(25 * (i + 1));
    TScreen::Update();
  }
  TScreen::Render(0);
  PixelBuffer shot = GrabPixmap(0, 0, 1024, 768);
  SaveShot(shot, "ScreenDemo.png");

  // Layout coordinates of the 800 x 600 area in the window.
  auto rgb = [&](int x, int y) { return shot->ReadPixel(x + 112, y + 84) & 0xFFFFFF; };
  auto green = [&](uint32_t c) {
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return g == 255 && r == b;
  };
  // The focus frame: 4 pixels of pulsing green, 2 pixels off each side of the focused button.
  ButtonPtr load = std::static_pointer_cast<TButton>(screensystem.activegadget);
  const int bx = static_cast<int>(load->x), by = static_cast<int>(load->y);
  EXPECT_TRUE(green(rgb(bx + 100, by - 4)));
  EXPECT_TRUE(green(rgb(bx - 4, by + 20)));
  EXPECT_TRUE(green(rgb(bx + 200 + 3, by + 20)));
  EXPECT_TRUE(green(rgb(bx + 100, by + 44 + 3)));
  EXPECT_FALSE(green(rgb(bx + 100, by + 20)));
  // Unfocused buttons are framed in their grey gradient, without the green.
  // (The Options button, two below: the tooltip hangs over the next one.)
  EXPECT_FALSE(green(rgb(bx + 100, by + 120 - 4)));
  const uint32_t face = rgb(bx + 100, by + 120 + 5);
  EXPECT_GT(face & 255, static_cast<uint32_t>(kFaceBrightness - 20));
  // The tooltip: centred under the focused button (it is in the upper half), fully faded in.
  LabelPtr tip = load->lbl_ToolTip;
  ASSERT_TRUE(tip);
  EXPECT_NEAR(tip->alph, 1, 1e-5);
  EXPECT_EQ(tip->y, by + 44 + 4);
  const uint32_t tipbody = rgb(static_cast<int>(tip->x + 4), static_cast<int>(tip->y + tip->h / 2));
  // Grey over the blue panel, and wide enough for its text on one line.
  EXPECT_NEAR(static_cast<int>(tipbody >> 16 & 255), static_cast<int>(tipbody & 255), 8);
  EXPECT_TRUE(tip->txtlines.empty());
  // The quit button is tinted red.
  const uint32_t q = rgb(700, 550);
  EXPECT_GT(q >> 16 & 255, 100u);
  EXPECT_LT(q & 255, 80u);

  // The pointer over Options: its own frame, no focus frame while the pointer is used.
  Apply(TInputEvent::MouseMove, 0, 112 + 420, 84 + 330);
  At(300);
  TScreen::Update();
  EXPECT_EQ(TGadget::GetActiveGadgetName(), u"btn_Options");
  TScreen::Render(0);
  PixelBuffer pointer = GrabPixmap(0, 0, 1024, 768);
  SaveShot(pointer, "ScreenDemoPointer.png");
  const uint32_t arrow = pointer->ReadPixel(112 + 420 + 3, 84 + 330 + 12) & 0xFFFFFF;
  EXPECT_GT(arrow >> 8 & 255, arrow >> 16 & 255);  // the pale green frame over a focused gadget
  const ButtonPtr options = std::static_pointer_cast<TButton>(screensystem.activegadget);
  EXPECT_FALSE(green(pointer->ReadPixel(112 + 400, 84 + static_cast<int>(options->y) - 4) & 0xFFFFFF));
}

// The two backgrounds of the front end are whole-window pictures: decoded when first drawn, and
// then held by their textures alone (not by the image nor by the kept pictures), so that a match
// played from the menu does not carry them.
TEST_F(ScreenDemo, TheMenuBackgroundsHoldTheirPixelsOnlyInTheirTextures) {
  UseGameMedia();
  TScreen::SetUp();
  ASSERT_NO_FATAL_FAILURE(OpenScreen(800, 600));
  const Image menu = TScreen::MenuBackground();
  const size_t kept = GetPictureCacheStats().bytes;
  for (const Image& bg : {screensystem.defaultbg, menu}) {
    ASSERT_TRUE(bg);
    EXPECT_EQ(ImageWidth(bg), 800);
    EXPECT_FALSE(bg->frames[0].pixmap) << "decoded before it was drawn";
  }
  ScreenPtr s = TScreen::CreateScreen(u"demo", nullptr, nullptr, nullptr);
  TScreen::Render(0);
  DrawImage(menu, 0, 0);
  for (const Image& bg : {screensystem.defaultbg, menu}) EXPECT_FALSE(bg->frames[0].pixmap) << "pixels held once drawn";
  EXPECT_EQ(GetPictureCacheStats().bytes, kept) << "a background went to the kept pictures";
  // Read again, they are the file's pixels.
  const SharedPixels file = DecodePixmapFile(GamePath(u"GameMedia/Images/Backgrounds/MyBg.png"));
  ASSERT_TRUE(file);
  const PixelBuffer& again = menu->frames[0].Pixels();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ReadPixel(400, 300) & 0xFFFFFFu, file->ReadPixel(400, 300) & 0xFFFFFFu);
}

// A match lets the loading screen's textures go (it shows none of them); the next loading screen
// makes them again, the background decoded again from its file, and looks the same.
TEST_F(ScreenDemo, TheLoadingScreenLetGoIsDrawnAgainAlike) {
  UseGameMedia();
  TScreen::SetUp();
  ASSERT_NO_FATAL_FAILURE(OpenScreen(800, 600));
  TScreen::DoProgressBar(40, u"Loading", u"00FF00", 0);
  const PixelBuffer before = GrabPixmap(0, 0, 800, 600);
  const TLoadingScreen& loading = screensystem.loading;
  ASSERT_TRUE(loading.background && loading.bar);
  ASSERT_TRUE(loading.background->frames[0].texture);
  ASSERT_TRUE(loading.bar->image->frames[0].texture);
  TScreen::LetLoadingScreenGo();
  for (const Image& img : {loading.background, loading.bar->image, loading.bar->fillimage})
    EXPECT_FALSE(img->frames[0].texture);
  EXPECT_FALSE(loading.background->frames[0].pixmap);
  // A frame of something else, then the loading screen again.
  SetColour(10, 20, 30);
  DrawRect(0, 0, 800, 600);
  Flip(0);
  TScreen::DoProgressBar(40, u"Loading", u"00FF00", 0);
  const PixelBuffer after = GrabPixmap(0, 0, 800, 600);
  SaveShot(after, "LoadingScreenAgain.png");
  EXPECT_TRUE(before->pixels == after->pixels) << "the loading screen changed once let go";
  EXPECT_TRUE(loading.background->frames[0].texture);
}

}  // namespace
}  // namespace kv
