// Combos: ids and the head's text, opening and closing through scripted keys, letters, the page
// of a long list that scrolls below the window's edge.
#include "ScreenTestSupport.h"

#include "ui/Combo.h"

namespace kv {
namespace {

using test::ScreenFixture;

class Combos : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    UseGameMedia();
    TScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    screen = TScreen::CreateScreen(u"player", nullptr, nullptr, nullptr);
  }
  ComboPtr Make(int y, const std::vector<String>& items) {
    ComboPtr c = TCombo::CreateCombo({.name = u"cmb_Nation", .caption = u"Nation", .x = 100, .y = y, .w = 200, .h = 30,
                                      .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                      .alpha = 1, .ret = [this] { ++returns; }, .style = 1});
    int id = 10;
    for (const String& s : items) {
      c->AddItem(s, u"2244" + IntToString(id), u"FFFFFF", id);
      ++id;
    }
    screen->AddGadget(c);
    TScreen::SetActiveGadget(u"cmb_Nation");
    return c;
  }
  static void Press(int key) {
    Apply(TInputEvent::KeyPress, key);
    TScreen::Update();
  }
  ScreenPtr screen;
  int returns = 0;
};

TEST_F(Combos, IdsAndTheHead) {
  ComboPtr c = Make(100, {u"Aland", u"Borduria", u"Genovia"});
  c->AddItem(u"Zubrowka", u"FFFFFF", u"FFFFFF", 0);  // id 0: named by its position
  EXPECT_EQ(c->GetSelectedColour(), u"000000");
  EXPECT_EQ(c->GetSelectedText(), u"");
  c->SelectItemById(12);
  EXPECT_EQ(c->GetSelectedItem(), 3);
  EXPECT_EQ(c->btn_head->txt, u"Genovia");
  EXPECT_EQ(c->GetSelectedColour(), u"224412");
  c->SelectItem(4);
  EXPECT_EQ(c->GetSelectedItemId(), 4);
  c->SelectItemById(0);
  EXPECT_EQ(c->btn_head->txt, u"Nation");
  EXPECT_EQ(c->GetSelectedItemId(), 0);
  // Out of range: nothing chosen, the head as it was.
  c->SelectItem(9);
  EXPECT_EQ(c->GetSelectedItem(), 0);
  EXPECT_EQ(c->btn_head->txt, u"Nation");
  // Only the last item has its bottom corners cut.
  EXPECT_EQ(c->buttons.ValueAtIndex(2)->bstyle, 0);
  EXPECT_EQ(c->buttons.ValueAtIndex(3)->bstyle, 3);
}

TEST_F(Combos, UpOnTheFirstItemClosesWithNothingChosen) {
  ComboPtr c = Make(100, {u"Aland", u"Borduria"});
  c->SelectItem(2);
  Press(VK_RETURN);
  ASSERT_EQ(c->activated, 1);
  EXPECT_EQ(c->btn_head->txt, u"Nation");  // open: the caption
  EXPECT_EQ(c->btn_head->bstyle, 2);       // the open look
  EXPECT_EQ(screensystem.activegadget, c->buttons.ValueAtIndex(1));
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(c->activated, 0);
  EXPECT_EQ(c->GetSelectedItem(), 0);
  EXPECT_EQ(c->btn_head->txt, u"Nation");
  EXPECT_EQ(c->btn_head->bstyle, 1);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(screensystem.activegadget, c);
  EXPECT_EQ(c->buttons.ValueAtIndex(0)->hidden, 1);
}

TEST_F(Combos, ChooseWithKeysAndLetters) {
  ComboPtr c = Make(100, {u"Aland", u"borduria", u"Genovia", u"Grand Fenwick"});
  Press(VK_RETURN);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(c->activated, 0);
  EXPECT_EQ(c->GetSelectedItemId(), 11);
  EXPECT_EQ(c->GetSelectedText(), u"borduria");
  EXPECT_EQ(returns, 1);
  // Letters in either case; one no item starts with gives item 1; Escape keeps the choice.
  Press(VK_RETURN);
  Apply(TInputEvent::Char, 'g');
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 3);
  Apply(TInputEvent::Char, 'B');
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 2);
  Apply(TInputEvent::Char, 'q');
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 1);
  EXPECT_EQ(c->activated, 1);
  Apply(TInputEvent::Char, 27);
  TScreen::Update();
  EXPECT_EQ(c->activated, 0);
  EXPECT_EQ(c->GetSelectedText(), u"Aland");
  EXPECT_EQ(returns, 2);
}

TEST_F(Combos, PointerWalksTheChoiceAndAClickTakesTheItemUnderIt) {
  ComboPtr c = Make(100, {u"Aland", u"Borduria", u"Genovia", u"Grand Fenwick"});
  Press(VK_RETURN);
  // Item 4's row: 100 + 4 x 30.
  At(1000);
  Apply(TInputEvent::MouseMove, 0, 150, 225);
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 2);  // at once: the pointer is more than one item on
  At(1010);
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 3);
  At(1020);
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 3);  // the next item only after 80 ms
  At(1100);
  TScreen::Update();
  EXPECT_EQ(c->GetSelectedItem(), 4);
  // A click on item 2 takes it; a click on the head would take nothing.
  Apply(TInputEvent::MouseMove, 0, 150, 165);
  Apply(TInputEvent::MouseDown, 1);
  At(1200);
  TScreen::Update();
  Apply(TInputEvent::MouseUp, 1);
  EXPECT_EQ(c->activated, 0);
  EXPECT_EQ(c->GetSelectedText(), u"Borduria");
  Press(VK_RETURN);
  Apply(TInputEvent::MouseMove, 0, 150, 110);
  Apply(TInputEvent::MouseDown, 1);
  At(1300);
  TScreen::Update();
  EXPECT_EQ(c->activated, 0);
  EXPECT_EQ(c->GetSelectedItem(), 0);
  EXPECT_EQ(c->btn_head->txt, u"Nation");
  EXPECT_EQ(returns, 2);
}

TEST_F(Combos, LongListScrollsToKeepTheChoiceAboveTheLastTwoRows) {
  std::vector<String> items;
  for (int i = 1; i <= 20; ++i) items.push_back(u"Item " + IntToString(i));
  ComboPtr c = Make(400, items);
  // Rows start at 430, 460, ... 580 above the edge at 600: six.
  EXPECT_EQ(c->GetNoofDisplayItems(), 6);
  Press(VK_RETURN);
  for (int i = 0; i < 4; ++i) Press(VK_DOWN);
  EXPECT_EQ(c->GetSelectedItem(), 5);
  EXPECT_EQ(c->itemoffset, 1);
  Press(VK_RIGHT);  // a page: six more
  EXPECT_EQ(c->GetSelectedItem(), 11);
  EXPECT_EQ(c->itemoffset, 7);
  Press(VK_UP);
  EXPECT_EQ(c->itemoffset, 7);
  for (int i = 0; i < 3; ++i) Press(VK_UP);
  EXPECT_EQ(c->GetSelectedItem(), 7);
  EXPECT_EQ(c->itemoffset, 6);
  // Drawn: the up arrow on the first visible row, the list on top of the head's screen.
  Cls();
  TScreen::Render(0);
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  SaveShot(shot, "ComboOpen.png");
  const uint32_t arrow = shot->ReadPixel(100 + 12, 430 + 8) & 0xFFFFFF;
  EXPECT_EQ(arrow, 0xFFFFFFu);
}

}  // namespace
}  // namespace kv
