// Tables: selection, scrolling and searching, browse mode through scripted keys and the
// pointer, and the selected row's fill as drawn.
#include "ScreenTestSupport.h"

#include "ui/Button.h"
#include "ui/Table.h"

namespace kv {
namespace {

using test::ScreenFixture;

class Tables : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    screen = TScreen::CreateScreen(u"league", nullptr, nullptr, nullptr);
  }
  // rows rows of "Club n" and n, visible rows shown.
  TablePtr Make(int rows, int visible, int headings = 1) {
    TablePtr t = TTable::CreateTable({.name = u"tbl_League", .x = 100, .y = 50, .rows = visible, .rowheight = 20,
                                      .alive = 1, .fontsize = 1, .highlight = u"00AA00", .alpha = 1,
                                      .showheadings = headings, .ret = [this] { ++chosen; }});
    t->AddColumn(200, u"Club", u"FFFFFF", u"", 0);
    t->AddColumn(50, u"Pts", u"FFFFFF", u"", 2);
    for (int i = 1; i <= rows; ++i) t->AddItem({u"Club " + IntToString(i), IntToString(i)}, u"", u"");
    screen->AddGadget(t);
    TScreen::SetActiveGadget(u"tbl_League");
    return t;
  }
  static void Press(int key) {
    Apply(TInputEvent::KeyPress, key);
    TScreen::Update();
  }
  ScreenPtr screen;
  int chosen = 0;
};

TEST_F(Tables, SelectionOffsetsAndCounts) {
  TablePtr t = Make(30, 10);
  EXPECT_EQ(t->w, 251);
  EXPECT_EQ(t->h, 11 * 21);
  EXPECT_EQ(t->GetSelectedItem(), 1);  // the first row added is selected
  t->SelectItemByRow(25);
  EXPECT_EQ(t->itemoffset, 15);     // rows 16..25 shown
  EXPECT_EQ(t->selecteditem, 10);   // row 25 at the bottom
  EXPECT_EQ(t->GetSelectedItem(), 25);
  EXPECT_EQ(t->GetSelectedText(0), u"Club 25");
  EXPECT_EQ(t->GetSelectedText(2), u"");  // beyond the row's fields
  t->SelectItemByRow(99);
  EXPECT_EQ(t->GetSelectedItem(), 30);
  t->ShowItem(5);
  EXPECT_EQ(t->itemoffset, 0);
  EXPECT_EQ(t->selecteditem, 10);
  t->HideColumnHeadings();
  EXPECT_EQ(t->h, 10 * 21);
  t->ClearItems();
  EXPECT_EQ(t->GetSelectedItem(), 0);
  EXPECT_EQ(t->GetNoofDisplayItems(), 0);
}

TEST_F(Tables, SearchByText) {
  TablePtr t = Make(12, 5);
  t->SetItemText(7, 1, u"Club 3");  // a second row holding "Club 3"
  t->SelectItemByText(u"Club 3", 0);
  EXPECT_EQ(t->GetSelectedItem(), 7);  // the later match wins
  EXPECT_EQ(t->itemoffset, 2);
  // Nothing found: no row at all, whatever the offset was.
  t->SelectItemByText(u"Nowhere", 0);
  EXPECT_EQ(t->GetSelectedItem(), 0);
  EXPECT_EQ(t->GetSelectedText(0), u"");
}

TEST_F(Tables, BrowseWithKeysThenChoose) {
  TablePtr t = Make(30, 10);
  Press(VK_RETURN);
  ASSERT_EQ(t->activated, 1);
  struct Step {
    int key;
    bool control;
    int selected, offset;
  };
  const Step steps[] = {
      {VK_UP, false, 1, 0},      // the top stays the top
      {VK_DOWN, false, 2, 0},
      {VK_RIGHT, false, 10, 2},  // a page down: 10 scrolls
      {VK_RIGHT, true, 10, 20},  // Control: the last row
      {VK_DOWN, false, 10, 20},  // the offset never passes rows - visible
      {VK_LEFT, false, 1, 19},   // a page up: nine rows up the page, one scroll
      {VK_LEFT, true, 1, 0},     // Control: the first row
  };
  for (const Step& s : steps) {
    if (s.control) Apply(TInputEvent::KeyDown, VK_LCONTROL);
    Press(s.key);
    if (s.control) Apply(TInputEvent::KeyUp, VK_LCONTROL);
    EXPECT_EQ(t->selecteditem, s.selected) << s.key;
    EXPECT_EQ(t->itemoffset, s.offset) << s.key;
  }
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(t->activated, 0);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(t->GetSelectedItem(), 2);
}

// A row chosen with the pointer, then one click on a button beside the table: the click takes
// the row, as a select does, and still presses the button (the Load Career list and its Load).
TEST_F(Tables, AClickBesideABrowsingTableTakesTheRowAndPressesWhatItHit) {
  TablePtr t = Make(30, 10);
  int pressed = 0;
  ButtonPtr load = TButton::CreateButton({.name = u"btn_Load", .text = u"Load", .x = 400, .y = 300, .w = 100, .h = 30,
                                          .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                          .hit = [&] { ++pressed; }, .alpha = 1, .style = 1});
  screen->AddGadget(load);
  auto click = [&](int x, int y, int t0) {
    Apply(TInputEvent::MouseMove, 0, x, y);
    Apply(TInputEvent::MouseDown, 1);
    At(t0);
    TScreen::Update();
    Apply(TInputEvent::MouseUp, 1);
  };
  const int row3 = 50 + 20 + 2 * 21 + 5;
  click(150, row3, 1000);  // the table takes the focus and browses
  ASSERT_EQ(t->activated, 1);
  At(1050);
  TScreen::Update();  // the pointer rests on row 3
  EXPECT_EQ(t->selecteditem, 3);
  click(450, 315, 1100);  // the Load button
  EXPECT_EQ(t->activated, 0);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(t->GetSelectedItem(), 3);
  At(1125);
  TScreen::Update();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(screensystem.activegadget, load);
  // A click on one of its own rows still only chooses that row, and the table keeps the focus.
  click(150, row3, 1200);
  ASSERT_EQ(t->activated, 1);
  click(150, row3 + 21, 1300);
  At(1325);
  TScreen::Update();
  EXPECT_EQ(t->activated, 0);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(screensystem.activegadget, t);
}

TEST_F(Tables, FittingTableNeverScrolls) {
  TablePtr t = Make(4, 10);
  Press(VK_RETURN);
  Apply(TInputEvent::KeyDown, VK_LCONTROL);
  Press(VK_RIGHT);
  Apply(TInputEvent::KeyUp, VK_LCONTROL);
  EXPECT_EQ(t->selecteditem, 4);
  EXPECT_EQ(t->itemoffset, 0);
  Press(VK_DOWN);
  EXPECT_EQ(t->GetSelectedItem(), 4);
}

TEST_F(Tables, PointerOnTheLastRowScrollsEvery80ms) {
  TablePtr t = Make(30, 10);
  Press(VK_RETURN);
  // Row 10's band: y + ih (the headings) + 9 rows of 21.
  const int rowy = 50 + 20 + 9 * 21 + 5;
  At(1000);
  Apply(TInputEvent::MouseMove, 0, 150, rowy);
  TScreen::Update();
  EXPECT_EQ(t->selecteditem, 10);
  EXPECT_EQ(t->itemoffset, 1);
  At(1050);  // too soon
  TScreen::Update();
  EXPECT_EQ(t->itemoffset, 1);
  At(1081);
  TScreen::Update();
  EXPECT_EQ(t->itemoffset, 2);
  // A row in the middle only selects.
  Apply(TInputEvent::MouseMove, 0, 150, 50 + 20 + 4 * 21 + 5);
  At(2000);
  TScreen::Update();
  EXPECT_EQ(t->selecteditem, 5);
  EXPECT_EQ(t->itemoffset, 2);
}

TEST_F(Tables, SelectedRowFilledAndAHiddenColumnKeepsItsField) {
  TablePtr t = TTable::CreateTable({.name = u"tbl_Squad", .x = 100, .y = 50, .rows = 5, .rowheight = 20, .alive = 1,
                                    .fontsize = 1, .highlight = u"00AA00", .alpha = 1, .showheadings = 1});
  t->AddColumn(0, u"Id", u"FFFFFF", u"", 0);
  t->AddColumn(200, u"Name", u"FFFFFF", u"", 0);
  t->AddItem({u"7", u"Abel"}, u"", u"");
  t->AddItem({u"9", u"Bruno"}, u"", u"0000AA");
  screen->AddGadget(t);
  t->SelectItemByRow(1);
  EXPECT_EQ(t->GetSelectedText(0), u"7");
  Cls();
  TScreen::Render(0);
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  // Row 1 (below the headings) is filled green from the table's left edge; the hidden column
  // takes no room. Row 2 shows its own blue.
  const uint32_t row1 = shot->ReadPixel(195, 50 + 21 + 10) & 0xFFFFFF;
  const uint32_t row2 = shot->ReadPixel(195, 50 + 42 + 10) & 0xFFFFFF;
  EXPECT_GT(row1 >> 8 & 255, 150u);
  EXPECT_LT(row1 >> 16 & 255, 80u);
  EXPECT_GT(row2 & 255, 150u);
  EXPECT_LT(row2 >> 8 & 255, 80u);
  // A failed search leaves no row filled.
  t->SelectItemByText(u"Nobody", 1);
  Cls();
  TScreen::Render(0);
  shot = GrabPixmap(0, 0, 800, 600);
  const uint32_t after = shot->ReadPixel(195, 50 + 21 + 10) & 0xFFFFFF;
  EXPECT_LT(after >> 8 & 255, 150u);
}

// A faint table (alpha 0.3) still writes its rows' texts at full strength over the shading;
// the headings keep the table's alpha.
TEST_F(Tables, RowTextsAreOpaqueWhateverTheTableAlpha) {
  TablePtr t = TTable::CreateTable({.name = u"tbl_Faint", .x = 100, .y = 50, .rows = 3, .rowheight = 20, .fontsize = 1,
                                    .highlight = u"00AA00", .alpha = 0.3f, .showheadings = 1});
  t->AddColumn(200, u"CLUB", u"FFFFFF", u"", 0);
  t->AddItem({u"CLUB"}, u"", u"");
  SetClsColour(0, 0, 0);
  Cls();
  t->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  SaveShot(shot, "TableFaint.png");
  auto brightest = [&](int top) {
    int best = 0;
    for (int y = top; y < top + 20; ++y)
      for (int x = 100; x < 160; ++x) best = std::max(best, static_cast<int>(shot->ReadPixel(x, y) >> 16 & 255));
    return best;
  };
  EXPECT_GE(brightest(50 + 21), 250);  // the row
  EXPECT_LT(brightest(50), 120);       // the heading
}

}  // namespace
}  // namespace kv
