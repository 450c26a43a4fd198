// The gadget base and the four simple widgets: word wrap, text settings, colours, showing and
// hiding with descendants, hit testing, tooltips, moving, help pages, tickers and drawing.
#include "ScreenTestSupport.h"

#include "ui/Colour.h"
#include "ui/Button.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace kv {
namespace {

using test::ScreenFixture;

class Gadgets : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
  }
  static ButtonPtr Button(const String& text, int x, int y, int w, int h, int style = 1) {
    return TButton::CreateButton({.name = u"btn", .text = text, .x = x, .y = y, .w = w, .h = h, .alive = 1,
                                  .fontsize = 1, .colour = u"3366CC", .textcolour = u"FFFFFF", .alpha = 1,
                                  .style = style});
  }
  static LabelPtr Label(const String& text, int x, int y, int w, int h, int style, int border) {
    return TLabel::CreateLabel({.name = u"lbl", .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 1,
                                .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 1, .style = style,
                                .border = border, .alignment = 1, .forcetxtalpha = 1});
  }
  static int Width(const String& s) { return screensystem.fonts[1]->TextWidth(s); }
  static String Joined(const std::vector<String>& lines) {
    String all;
    for (const String& l : lines) all += l;
    return all;
  }
};

TEST_F(Gadgets, WordWrapKeepsEveryCharacterAndOnlyWrapsWhatItCan) {
  const int wide = Width(u"alpha beta") + 8;  // room for two short words
  const struct {
    const char16_t* text;
    int w;
    bool wraps;  // false: drawn on one line, unwrapped
  } cases[] = {
      {u"Play", 100, false},                                        // fits
      {u"Superextraordinarily long", Width(u"Super") + 8, false},  // the first word alone is too wide
      {u"alpha beta gamma delta", wide, true},
      {u"alpha beta gamma a", wide, true},                         // a last word of one character
      {u"alpha beta gamma ", wide, true},                          // a trailing space
      {u"a Superextraordinarilylongword end", Width(u"a Super") + 8, true},  // broken where the line is full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ButtonPtr b = Button(c.text, 0, 0, c.w, 60);
    EXPECT_EQ(b->txt, c.text);
    if (!c.wraps) {
      EXPECT_TRUE(b->txtlines.empty());
      continue;
    }
    ASSERT_GE(b->txtlines.size(), 2u);
    EXPECT_EQ(Joined(b->txtlines), c.text);
    for (const String& l : b->txtlines) EXPECT_FALSE(l.empty());
  }
  // Greedy: as many words as fit in w - 8, each line keeping its trailing space.
  ButtonPtr b = Button(u"ab ab ab ab", 0, 0, Width(u"ab ab") + 8, 60);
  EXPECT_EQ(b->txtlines, (std::vector<String>{u"ab ab ", u"ab ab"}));
  ButtonPtr broken = Button(u"a Superextraordinarilylongword end", 0, 0, Width(u"a Super") + 8, 60);
  ASSERT_GE(broken->txtlines.size(), 3u);
  EXPECT_EQ(broken->txtlines[0], u"a ");
  EXPECT_GT(Width(broken->txtlines[1]), broken->w - 28);
  EXPECT_LE(Width(Left(broken->txtlines[1], static_cast<int>(broken->txtlines[1].size()) - 1)), broken->w - 28);
}

TEST_F(Gadgets, SetTextKeepsOrReplacesColourAlignmentAndFont) {
  ButtonPtr b = Button(u"Play", 0, 0, 200, 40);
  b->SetText(u"Load", String(), -1, -1);
  EXPECT_EQ(b->txtcolour, u"FFFFFF");
  EXPECT_EQ(b->txtalignx, 1);
  EXPECT_EQ(b->fntSize, 1);
  EXPECT_EQ(b->txtw, Width(u"Load"));
  b->SetText(u"Load", u"00FF00", 0, 3);
  EXPECT_EQ(b->txtcolour, u"00FF00");
  EXPECT_EQ(b->txtalignx, 0);
  EXPECT_EQ(b->fntSize, 3);
  EXPECT_EQ(b->txtw, screensystem.fonts[3]->TextWidth(u"Load"));
  // Black bodies show dark grey; the text colour goes in as given.
  b->SetColour(u"000000", u"000000");
  EXPECT_EQ(b->colour, u"444444");
  EXPECT_EQ(b->txtcolour, u"000000");
  EXPECT_EQ(TGadget::GetActiveGadgetName(), u"");
}

TEST_F(Gadgets, HideAndShowReachEveryDescendant) {
  PanelPtr panel = TPanel::CreatePanel({.name = u"pan", .w = 300, .h = 200, .colour = u"666666",
      .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 1, .style = 1});
  ButtonPtr child = Button(u"", 10, 10, 100, 30);
  LabelPtr grandchild = Label(u"x", 20, 20, 50, 20, 10, 0);
  child->AddChild(grandchild);
  panel->AddChild(child);
  panel->Hide();
  EXPECT_EQ(panel->hidden + child->hidden + grandchild->hidden, 3);
  child->Show();
  EXPECT_EQ(panel->hidden, 1);
  EXPECT_EQ(child->hidden + grandchild->hidden, 0);
  panel->Hide();
  EXPECT_EQ(grandchild->hidden, 1);
  EXPECT_EQ(panel->GetChildren(), (std::vector<GadgetPtr>{child, grandchild}));
  panel->ClearChildren();
  EXPECT_TRUE(panel->children.IsEmpty());
  EXPECT_TRUE(child->children.IsEmpty());
}

TEST_F(Gadgets, MouseOverTakesTheLeftAndTopEdgesButNotTheRightAndBottom) {
  ButtonPtr b = Button(u"", 100, 100, 50, 20);
  b->Hide();  // hidden or not
  const struct {
    float x, y;
    int over;
  } points[] = {{100, 100, 1}, {149, 119, 1}, {150, 110, 0}, {120, 120, 0}, {99.5f, 110, 0}, {149.9f, 119.9f, 1}};
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    screensystem.mousex = p.x;
    screensystem.mousey = p.y;
    EXPECT_EQ(b->MouseOver(), p.over);
  }
}

TEST_F(Gadgets, TooltipsFadeInAndOpenAwayFromTheScreenEdges) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr right = TButton::CreateButton({.name = u"right", .x = 500, .y = 100, .w = 100, .h = 30, .alive = 1,
                                           .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1,
                                           .style = 1, .tooltip = u"Buy it"});
  s->AddGadget(right);
  LabelPtr tip = right->lbl_ToolTip;
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->name, u"tt_right");
  EXPECT_EQ(tip->w, screensystem.fonts[2]->TextWidth(u"Buy it") + 10);
  EXPECT_EQ(tip->h, screensystem.fonts[2]->TextHeight() + 10);
  EXPECT_TRUE(tip->txtlines.empty());
  EXPECT_EQ(tip->alph, 0);
  // The pointer over a gadget on the right half: the tip opens to the pointer's left, below it.
  screensystem.mousetime = 1;
  screensystem.mousex = 550;
  screensystem.mousey = 110;
  for (int i = 0; i < 10; ++i) right->UpdateToolTip();
  EXPECT_NEAR(tip->alph, 1, 1e-5);
  EXPECT_EQ(tip->x, 550 - 16 - tip->w);
  EXPECT_EQ(tip->y, 110 + 24);
  // Focused by keys in the upper half: centred under the gadget; in the lower half, above it.
  screensystem.mousetime = 0;
  screensystem.activegadget = right;
  right->UpdateToolTip();
  EXPECT_EQ(tip->x, static_cast<int>(550 - tip->w / 2));
  EXPECT_EQ(tip->y, 134);
  right->y = 400;
  right->UpdateToolTip();
  EXPECT_EQ(tip->y, static_cast<int>(400 - 4 - tip->h));
  // A focused gadget in a corner keeps its whole tip on the screen, at either side.
  for (const float gx : {static_cast<float>(session.screenwidth) - 40, -30.0f}) {
    right->x = gx;
    right->UpdateToolTip();
    EXPECT_GE(tip->x, 0) << gx;
    EXPECT_LE(tip->x + tip->w, session.screenwidth) << gx;
  }
  right->x = 500;
  // Neither: it fades out again, and the option switches tooltips off.
  screensystem.activegadget.reset();
  for (int i = 0; i < 5; ++i) right->UpdateToolTip();
  EXPECT_NEAR(tip->alph, 0.5f, 1e-5);
  options.tooltips = 0;
  right->UpdateToolTip();
  EXPECT_NEAR(tip->alph, 0.5f, 1e-5);
}

// A long tip by the pointer stays whole on the screen wherever the pointer is on a wide button:
// beside the pointer, pulled back inside the edges it would run past.
TEST_F(Gadgets, ATooltipByThePointerStaysOnTheScreen) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  const String tip = u"Den Rest des Spiels schnell ausspielen, bis zum Schlusspfiff";
  struct Case {
    float gx, gy, gw, px, py;
  };
  const float sw = float(session.screenwidth), sh = float(session.screenheight);
  for (const Case& c : {Case{260, 410, 280, 530, 430}, Case{260, 410, 280, 270, 430}, Case{20, 10, 760, 770, 20},
                        Case{20, 10, 760, 30, 20}, Case{600, sh - 40, 190, sw - 15, sh - 12},
                        Case{10, sh - 40, 380, 380, sh - 12}}) {
    ButtonPtr b = TButton::CreateButton({.name = u"wide", .x = int(c.gx), .y = int(c.gy), .w = int(c.gw), .h = 30,
                                         .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                         .alpha = 1, .style = 1, .tooltip = tip});
    s->AddGadget(b);
    screensystem.mousetime = 1;
    screensystem.mousex = c.px;
    screensystem.mousey = c.py;
    ASSERT_EQ(b->MouseOver(), 1);
    for (int i = 0; i < 10; ++i) b->UpdateToolTip();
    const LabelPtr& t = b->lbl_ToolTip;
    const std::string at = std::to_string(int(c.px)) + "," + std::to_string(int(c.py));
    EXPECT_GE(t->x, 0) << at;
    EXPECT_LE(t->x + t->w, sw) << at;
    EXPECT_GE(t->y, 0) << at;
    EXPECT_LE(t->y + t->h, sh) << at;
    s->RemoveGadget(b);
  }
}

TEST_F(Gadgets, HelpPagesStayInsideTheLayoutWithTheirArrowOnTheTarget) {
  ButtonPtr target = Button(u"", 700, 300, 80, 30);
  HelpBoxPtr right = THelpBox::Create(target, 0, 0, 0, 0, u"Help", 3, 1);
  // Default size, placed right of the target, then pulled back left; the arrow moves right.
  EXPECT_EQ(right->lbl_Help1->w, 215);
  EXPECT_EQ(right->lbl_Help1->h + right->lbl_Help2->h, 150);
  EXPECT_EQ(right->lbl_Help1->x, 790 - 215);
  EXPECT_EQ(right->lbl_Help1->pointer, 3);
  EXPECT_EQ(right->lbl_Help1->pointerxoff, 700 + 80 + 12 + 215 - 790);
  EXPECT_EQ(right->lbl_Help1->y, static_cast<int>(315 - 75));
  // Above a target near the top: the arrow goes on the bottom bar and the box stays 10 inside.
  ButtonPtr top = Button(u"", 0, 20, 60, 30);
  HelpBoxPtr above = THelpBox::Create(top, 0, 0, 300, 200, u"Help", 2, 1);
  EXPECT_EQ(above->lbl_Help1->x, 10);
  EXPECT_EQ(above->lbl_Help2->pointerxoff, 30 - 150 - 10);
  EXPECT_EQ(above->lbl_Help1->y, 10);
  EXPECT_EQ(above->lbl_Help1->pointer, 0);
  EXPECT_EQ(above->lbl_Help2->pointer, 2);
  HelpBoxPtr low = THelpBox::Create(nullptr, 100, 500, 300, 200, u"Help", 0, 1);
  EXPECT_EQ(low->lbl_Help1->y, 390);
  // The bar's two buttons.
  EXPECT_EQ(low->btn_Ok->x, 100 + 300 - 85);
  EXPECT_EQ(low->btn_Ok->y, 390 + 160 + 6);
  EXPECT_EQ(low->btn_EndTutorial->x, 106);
  screensystem.messageresult = 0;
  low->btn_Ok->fHit();
  EXPECT_EQ(screensystem.messageresult, 1);
  low->btn_EndTutorial->fHit();
  EXPECT_EQ(screensystem.messageresult, 2);
}

TEST_F(Gadgets, TickersWrapAndButtonsGlide) {
  LabelPtr news = TLabel::CreateLabel({.name = u"lbl_News", .text = u"Transfer news", .x = 100, .y = 50, .w = 200,
                                       .h = 30, .fontsize = 1, .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 1,
                                       .style = 1, .forcetxtalpha = 1, .tickerspeed = -40});
  EXPECT_EQ(news->scrollx, 300);
  float last = 0;
  int steps = 0;
  do {
    last = news->scrollx;
    news->Update();
  } while (news->scrollx != 300 && ++steps < 100);
  // It came back in at the right edge only once the text had left the left edge completely.
  EXPECT_EQ(news->scrollx, 300);
  EXPECT_GE(last, 100 - news->txtw);
  EXPECT_LT(last - 40, 100 - news->txtw);

  ButtonPtr b = Button(u"Go", 100, 100, 80, 30);
  ButtonPtr child = Button(u"", 110, 110, 20, 20);
  b->AddChild(child);
  b->SetPosition(200, 100.7f, 0);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(b->desx, 200);
  EXPECT_EQ(child->desx, 210);
  b->Update();
  EXPECT_FLOAT_EQ(b->x, 110);
  b->Update();
  EXPECT_FLOAT_EQ(b->x, 119);
  b->SetPosition(50, 60, 1);
  EXPECT_EQ(b->x, 50);
  EXPECT_EQ(child->x, 110 - 119 + 50);  // moved by the truncated distance
}

TEST_F(Gadgets, LabelFramesFollowStyleAndBorder) {
  LabelPtr plain = Label(u"x", 0, 0, 100, 40, 10, 1);
  plain->pointer = 1;
  EXPECT_FALSE(plain->image);
  EXPECT_FALSE(plain->imgborder);
  const struct {
    int style, border, bw, bh;
  } frames[] = {{1, 1, 98, 38}, {2, 1, 98, 39}, {3, 1, 98, 39}, {4, 1, 99, 38}, {5, 1, 99, 38}, {1, 0, 100, 40}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.style * 10 + f.border);
    LabelPtr l = Label(u"x", 0, 0, 100, 40, f.style, f.border);
    ASSERT_TRUE(l->image);
    EXPECT_EQ(ImageWidth(l->image), f.bw);
    EXPECT_EQ(ImageHeight(l->image), f.bh);
    EXPECT_EQ(l->imgborder != nullptr, f.border == 1);
  }
}

TEST_F(Gadgets, FocusedButtonsArePulledIntoTheWindowAndPanelBodiesTakeTheAlpha) {
  ButtonPtr focused = Button(u"", 100, 590, 100, 30);
  ButtonPtr other = Button(u"", 300, 590, 100, 30);
  focused->colour = other->colour = u"FF0000";
  PanelPtr panel = TPanel::CreatePanel({.name = u"pan", .x = 500, .y = 100, .w = 200, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 0.5f, .style = 1,
      .bodyheight = 100});
  ASSERT_TRUE(panel->bodyimage);
  screensystem.activegadget = focused;
  SetClsColour(0, 0, 0);
  Cls();
  focused->Draw();
  other->Draw();
  panel->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  auto red = [&](int x, int y) { return static_cast<int>(shot->ReadPixel(x, y) >> 16 & 255); };
  // Faces are drawn at kFaceBrightness at the top, a little darker further down.
  EXPECT_GT(red(150, 575), kFaceBrightness - 20);
  EXPECT_EQ(red(350, 575), 0);
  EXPECT_GT(red(350, 595), kFaceBrightness - 20);
  // The title bar opaque, the body (a lighter grey) at half alpha.
  EXPECT_GT(red(600, 104), kFaceBrightness - 10);
  EXPECT_NEAR(red(600, 134), kBodyBrightness / 2, 6);
}


TEST_F(Gadgets, WrappedTextTooTallForItsGadgetShrinksToFit) {
  ButtonPtr b = TButton::CreateButton({.name = u"btn", .text = u"one two three four five six seven eight", .x = 100,
                                       .y = 100, .w = 70, .h = 40, .alive = 1, .fontsize = 1, .colour = u"FFFFFF",
                                       .textcolour = u"FFFFFF", .alpha = 1, .style = 10});
  ASSERT_GE(b->txtlines.size(), 4u);
  SetClsColour(0, 0, 0);
  Cls();
  b->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  int inside = 0, outside = 0;
  for (int y = 60; y < 180; ++y)
    for (int x = 60; x < 210; ++x) {
      if ((shot->ReadPixel(x, y) & 255) < 128) continue;
      (y >= 98 && y < 142 ? inside : outside)++;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
  // A style-10 button draws only its text: no frame pixels at its corners.
  EXPECT_EQ(shot->ReadPixel(101, 101) & 0xFFFFFF, 0u);
}

// Text a little too wide for its button is narrowed onto one line inside the button: a single long
// word (which would otherwise run over both edges) and two words (which would otherwise wrap into
// two tiny lines), with and without an icon beside them.
TEST_F(Gadgets, TextTooWideForItsButtonIsNarrowedOntoOneLine) {
  Image icon = CreateImage(20, 20, 1, AUTOIMAGEFLAGS);
  const struct {
    const char16_t* text;
    int w;
    bool withicon;
  } cases[] = {{u"Sometimesometimes", 80, false}, {u"Manager Shouts!", 110, false}, {u"Load Career Now", 120, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ButtonPtr b = TButton::CreateButton({.name = u"btn", .text = c.text, .x = 100, .y = 100, .w = c.w, .h = 28,
                                         .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                         .icon = c.withicon ? icon : nullptr, .alpha = 1, .style = 10});
    ASSERT_GT(screensystem.fonts[2]->TextWidth(c.text), c.w);
    SetClsColour(0, 0, 0);
    Cls();
    b->Draw();
    PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
    int inside = 0, outside = 0, top = 600, bottom = 0;
    for (int y = 60; y < 170; ++y)
      for (int x = 20; x < 300; ++x) {
        if ((shot->ReadPixel(x, y) & 255) < 128) continue;
        if (x >= 100 && x < 100 + c.w) {
          ++inside;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        } else {
          ++outside;
        }
      }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // One line of the 22-pixel font, not two shrunken ones.
    EXPECT_GT(bottom - top, 5);
    EXPECT_LT(bottom - top, 26);
  }
}

// Where nothing drawn can be seen a label's text is not laid out or drawn, but the pen must end
// as drawing it ends, whatever the pen was before and whatever the label looks like.
TEST_F(Gadgets, ALabelLeavesThePenAsItsDrawingDoesAlsoWhereNothingIsSeen) {
  Image icon = CreateImage(20, 20, 1, AUTOIMAGEFLAGS);
  const struct {
    const char16_t* text;
    int w, style, border, fontsize, pointer;
    bool withicon;
    const char16_t* colour;
  } cases[] = {
      {u"12", 60, 1, 1, 1, 0, false, u"FF0000"},                       // a score: framed
      {u"90", 60, 1, 0, 3, 0, false, u"ABC"},                          // a colour too short to set
      {u"Agg 3 - 3", 200, 10, 0, 2, 0, false, u"FFFF00"},               // text only
      {u"Sometimesometimes", 80, 1, 1, 2, 2, false, u"00FF00"},         // narrowed, with a pointer
      {u"one two three four five six", 70, 1, 1, 0, 0, false, u"FFFFFF"},  // wrapped
      {u"Load Career Now", 120, 1, 0, 2, 0, true, u"0000FF"},           // beside an icon
  };
  auto scribble = [] {
    SetDrawStyle(u"123456", 2, 0.3f, 45, SHADEBLEND);
    SetImageFont(screensystem.fonts[3]);
  };
  std::vector<LabelPtr> labels;
  std::vector<TDrawState> drawn;
  for (const auto& c : cases) {
    LabelPtr l = TLabel::CreateLabel({.name = u"lbl", .text = c.text, .x = 100, .y = 100, .w = c.w, .h = 28,
                                      .fontsize = c.fontsize, .colour = c.colour, .textcolour = u"FFFFFF",
                                      .alpha = 0.5f, .style = c.style, .border = c.border, .alignment = 1,
                                      .icon = c.withicon ? icon : nullptr, .pointer = c.pointer});
    scribble();
    l->Draw();
    labels.push_back(l);
    drawn.push_back(DrawState());
  }
  OpenNullRenderer(800, 600);
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(ToUtf8(cases[i].text));
    scribble();
    labels[i]->Draw();
    EXPECT_TRUE(DrawState() == drawn[i]);
  }
}

}  // namespace
}  // namespace kv
