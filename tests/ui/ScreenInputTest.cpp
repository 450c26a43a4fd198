// The screen system's input on the virtual clock: key repeat, the pointer's timeout, focus moves
// by keys, joystick, pointer and Tab.
#include "ScreenTestSupport.h"

#include "ui/Button.h"
#include "ui/Label.h"

namespace kv {
namespace {

using test::ScreenFixture;

ButtonPtr Button(const char16_t* name, int x, int y, int w = 100, int h = 30) {
  return TButton::CreateButton({.name = name, .x = x, .y = y, .w = w, .h = h, .alive = 1, .fontsize = 1,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1, .style = 1});
}

class ScreenInput : public ScreenFixture {};

TEST_F(ScreenInput, AHeldDirectionRepeatsAfter300ThenEvery30Milliseconds) {
  At(1000);
  Apply(TInputEvent::KeyDown, VK_DOWN);
  EXPECT_EQ(TScreen::GetInput(), kNavDown);  // the press itself
  struct Poll {
    int t;
    int code;
  };
  const Poll polls[] = {{1025, 0}, {1300, 0}, {1301, kNavDown}, {1331, 0}, {1332, kNavDown},
                        {1350, 0}, {1362, 0}, {1363, kNavDown}};
  for (const Poll& p : polls) {
    SCOPED_TRACE(p.t);
    At(p.t);
    EXPECT_EQ(TScreen::GetInput(), p.code);
  }
  Apply(TInputEvent::KeyUp, VK_DOWN);
  At(1400);
  EXPECT_EQ(TScreen::GetInput(), 0);
  EXPECT_EQ(screensystem.lastrepeat, 0);
  // Two held directions: each press counts once, then the later direction repeats.
  Apply(TInputEvent::KeyDown, VK_UP);
  Apply(TInputEvent::KeyDown, VK_LEFT);
  At(2000);
  EXPECT_EQ(TScreen::GetInput(), kNavUp);
  EXPECT_EQ(TScreen::GetInput(), kNavLeft);
  At(2300);
  EXPECT_EQ(TScreen::GetInput(), 0);
  At(2301);
  EXPECT_EQ(TScreen::GetInput(), kNavLeft);
}

TEST_F(ScreenInput, TheKeysGiveTheirCodesInOrder) {
  const struct {
    int key;
    int code;
  } keys[] = {{VK_UP, kNavUp},     {VK_DOWN, kNavDown},   {VK_LEFT, kNavLeft}, {VK_RIGHT, kNavRight},
              {VK_RETURN, kNavEnter}, {VK_TAB, kNavTab}, {90, kNavEnter},      {88, kNavEnter},
              {67, kNavEnter},     {65, kNavNone}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    Apply(TInputEvent::KeyPress, k.key);
    EXPECT_EQ(TScreen::GetInput(), k.code);
  }
}

TEST_F(ScreenInput, ThePointerHidesAfterTwelveSecondsWithoutMovement) {
  UseGameMedia();
  TScreen::SetUp();
  ASSERT_TRUE(screensystem.imgCursor);
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  s->AddGadget(Button(u"far", 600, 500));
  At(1000);
  Apply(TInputEvent::MouseMove, 0, 300, 200);
  TScreen::GetInput();
  EXPECT_EQ(screensystem.mousetime, 1000);
  EXPECT_EQ(screensystem.mousex, 300);
  At(13000);
  TScreen::GetInput();
  EXPECT_EQ(screensystem.mousetime, 1000);
  At(13001);
  TScreen::GetInput();
  EXPECT_EQ(screensystem.mousetime, 0);

  // Shown again by a movement: frame 0 with no focus (white), frame 1 over a focus (green).
  auto pointerPixel = [&] {
    SetClsColour(0, 0, 0);
    Cls();
    TScreen::Render(0);
    PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
    return shot->ReadPixel(static_cast<int>(screensystem.mousex) + 3, static_cast<int>(screensystem.mousey) + 12) & 0xFFFFFF;
  };
  EXPECT_NE(pointerPixel(), 0xFFFFFFu);  // hidden: the background shows
  Apply(TInputEvent::MouseMove, 0, 320, 220);
  At(14000);
  TScreen::Update();
  EXPECT_EQ(screensystem.mousetime, 14000);
  EXPECT_FALSE(screensystem.activegadget);  // nothing under the pointer
  EXPECT_EQ(pointerPixel(), 0xFFFFFFu);
  screensystem.activegadget = s->gadgetlist.First();
  const uint32_t over = pointerPixel();
  EXPECT_GT(over >> 8 & 255, over >> 16 & 255);
  // Any key navigation hides it at once.
  Apply(TInputEvent::KeyPress, VK_UP);
  TScreen::GetInput();
  EXPECT_EQ(screensystem.mousetime, 0);
}

TEST_F(ScreenInput, ThePointerFocusesWhatItIsOverInLayoutCoordinates) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen(1024, 768));
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr b = Button(u"b", 100, 100);
  s->AddGadget(b);
  At(500);
  Apply(TInputEvent::MouseMove, 0, 112 + 100, 84 + 100);  // its top-left pixel
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, b);
  Apply(TInputEvent::MouseMove, 0, 112 + 200, 84 + 100);  // x + w is outside
  At(525);
  TScreen::Update();
  EXPECT_FALSE(screensystem.activegadget);
}

// Buttons on a grid: the same row or column first, centre to centre; else anything on that
// side, corner to corner.
TEST_F(ScreenInput, MoveSelectionPrefersTheSameRowThenTheNearestOnThatSide) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr a = Button(u"a", 100, 100), nearRow = Button(u"nearrow", 300, 100), farRow = Button(u"farrow", 500, 100),
            below = Button(u"below", 120, 300),
            diag = Button(u"diag", 200, 160), dead = Button(u"dead", 100, 50);
  dead->alive = 0;
  for (const ButtonPtr& b : {a, farRow, nearRow, below, diag, dead}) s->AddGadget(b);

  const struct {
    const char16_t* from;
    int dir;
    const char16_t* to;
  } moves[] = {
      {u"a", kNavRight, u"nearrow"},  // same row, nearer of two
      {u"nearrow", kNavRight, u"farrow"},
      {u"farrow", kNavRight, u"farrow"},  // nothing further: the focus stays
      {u"a", kNavDown, u"diag"},  // no one below in its column: the nearest corner below
      {u"a", kNavUp, u"a"},  // the only gadget above is not alive
      {u"below", kNavRight, u"diag"},  // nearer by corners than the row above
      {u"diag", kNavLeft, u"a"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(ToUtf8(String(m.from)) + " " + std::to_string(m.dir));
    TScreen::SetActiveGadget(m.from);
    s->MoveSelection(m.dir);
    EXPECT_EQ(screensystem.activegadget->name, m.to);
  }
  // With no focus, a move only finds the first focusable gadget.
  screensystem.activegadget.reset();
  s->MoveSelection(kNavDown);
  EXPECT_EQ(screensystem.activegadget, a);
}

TEST_F(ScreenInput, TheJoystickMovesTheFocusOncePerPush) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr top = Button(u"top", 100, 100), mid = Button(u"mid", 100, 200), low = Button(u"low", 100, 300);
  for (const ButtonPtr& b : {top, mid, low}) s->AddGadget(b);
  screensystem.activegadget = top;
  Apply(TInputEvent::JoyConnect);
  auto stick = [](float x, float y) {
    TInputEvent e;
    e.kind = TInputEvent::JoyAxes;
    e.fx = x;
    e.fy = y;
    ApplyInputEvent(e);
  };
  // The analog stick (the default left binding): one move per push until it comes back.
  stick(0, 0.9f);
  At(25);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, mid);
  At(50);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, mid);
  stick(0, 0);
  At(75);
  TScreen::Update();
  stick(0, 0.9f);
  At(100);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, low);
  // Still held: it repeats like a held key.
  At(401);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, low);  // nothing further down
  stick(0, -0.9f);
  At(800);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, mid);

  // Buttons bound as directions, and a kick button activating the focus.
  stick(0, 0);
  options.controlLeft[1] = 4;
  options.controlUp[1] = 5;
  options.controlDown[1] = 6;
  int hits = 0;
  mid->fHit = [&] { ++hits; };
  Apply(TInputEvent::JoyDown, 5);
  At(1000);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, top);
  Apply(TInputEvent::JoyUp, 5);
  Apply(TInputEvent::JoyDown, 6);
  At(1025);
  TScreen::Update();
  EXPECT_EQ(screensystem.activegadget, mid);
  Apply(TInputEvent::JoyUp, 6);
  Apply(TInputEvent::JoyDown, options.controlKick[1]);
  At(1050);
  TScreen::Update();
  EXPECT_EQ(hits, 1);
}

TEST_F(ScreenInput, TabCyclesThroughAliveVisibleButtonsOnly) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr one = Button(u"one", 0, 0), two = Button(u"two", 0, 50), hidden = Button(u"hidden", 0, 100),
            three = Button(u"three", 0, 150);
  hidden->Hide();
  s->AddGadget(one);
  s->AddGadget(TLabel::CreateLabel({.name = u"lbl", .text = u"text", .y = 200, .w = 100, .h = 30, .fontsize = 1,
                                    .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 1, .style = 10,
                                    .alignment = 1, .forcetxtalpha = 1}));
  for (const ButtonPtr& b : {two, hidden, three}) s->AddGadget(b);
  s->gadgetlist.ValueAtIndex(1)->alive = 1;  // a label is never a tab stop
  screensystem.activegadget = s->gadgetlist.ValueAtIndex(1);
  std::vector<String> seen;
  for (int i = 0; i < 4; ++i) {
    Apply(TInputEvent::KeyPress, VK_TAB);
    TScreen::Update();
    seen.push_back(screensystem.activegadget->name);
  }
  EXPECT_EQ(seen, (std::vector<String>{u"one", u"two", u"three", u"one"}));
}


// A drop-down list as the screen sees one: its item list open, counting its steps.
struct OpenList : TButton {
  int steps = 0;
  bool ListOpen() const override { return true; }
  void Update() override { ++steps; }
};

TEST_F(ScreenInput, AnOpenListTakesTheWholeStepAndTheKickKeyWhileThePointerIsUsed) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  int hits = 0, screensteps = 0;
  s->fUpdate = [&] { ++screensteps; };
  ButtonPtr b = Button(u"b", 0, 0);
  b->fHit = [&] { ++hits; };
  auto list = std::make_shared<OpenList>();
  s->AddGadget(b);
  s->AddGadget(list);
  screensystem.activegadget = b;
  Apply(TInputEvent::KeyPress, options.controlKick[0]);
  TScreen::Update();
  EXPECT_EQ(list->steps, 1);
  EXPECT_EQ(screensteps, 0);
  EXPECT_EQ(hits, 0);
  // The poll itself: the kick key picks the focus only while the pointer is not in use.
  screensystem.mousetime = 1;
  frameclock.currenttime = 1;
  EXPECT_EQ(TScreen::GetInput(), kNavNone);
  screensystem.mousetime = 0;
  Apply(TInputEvent::KeyPress, options.controlKick3[0]);
  EXPECT_EQ(TScreen::GetInput(), kNavEnter);
}

}  // namespace
}  // namespace kv
