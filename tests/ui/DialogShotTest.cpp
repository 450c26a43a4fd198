// A headless screenshot of a Yes/No message box over a screen with a league table and a combo,
// in a 1024 x 768 window: the screen as last drawn behind the box, the text area and the bar.
#include "ScreenTestSupport.h"

#include "platform/System.h"
#include "ui/Combo.h"
#include "ui/Table.h"

namespace kv {
namespace {

using test::ScreenFixture;

class DialogShot : public ScreenFixture {};

TEST_F(DialogShot, MessageBoxOverATableAndACombo) {
  UseGameMedia();
  TScreen::SetUp();
  ASSERT_NO_FATAL_FAILURE(OpenScreen(1024, 768));
  sharedmedia.imgTick = LoadMyImage(u"GameMedia/Images/Icons/Tick.png", -1);
  sharedmedia.imgCross = LoadMyImage(u"GameMedia/Images/Icons/Cross.png", -1);
  UseScriptedDialogs(true);
  ScreenPtr s = TScreen::CreateScreen(u"leagues", nullptr, nullptr, nullptr);
  TablePtr t = TTable::CreateTable({.name = u"tbl_League", .x = 40, .y = 90, .rows = 8, .alive = 1, .fontsize = 1,
                                    .highlight = u"2266CC", .alpha = 1, .showheadings = 1});
  t->AddColumn(40, u"Pos", u"FFFFFF", u"335577", 1);
  t->AddColumn(220, u"Club", u"FFFFFF", u"335577", 0);
  t->AddColumn(60, u"Pts", u"FFFFFF", u"335577", 2);
  const char16_t* clubs[] = {u"Harbour City", u"Northvale", u"Kestrel Town", u"Millbrook", u"Ashford United",
                             u"Red Quarry", u"Lowfield", u"Saltmarsh", u"Eastgate", u"Port Ellis"};
  for (int i = 0; i < 10; ++i)
    t->AddItem({IntToString(i + 1), clubs[i], IntToString(30 - 3 * i)}, u"", i < 2 ? u"225522" : u"");
  t->SelectItemByRow(3);
  s->AddGadget(t);
  ComboPtr c = TCombo::CreateCombo({.name = u"cmb_League", .caption = u"League", .x = 480, .y = 90, .w = 260, .h = 36,
                                    .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1,
                                    .style = 1});
  for (const char16_t* l : {u"Premier Division", u"First Division", u"Second Division"}) c->AddItem(l, u"3355AA", u"FFFFFF", 0);
  c->SelectItem(1);
  s->AddGadget(c);
  TScreen::SetActive(u"leagues", u"cmb_League");
  TScreen::Render(0);

  TInputEvent left;
  left.code = VK_LEFT;
  QueueInputFrame({left});
  // Nobody answers: the safe answer, No.
  EXPECT_EQ(TScreen::DoMessage(u"Leave the league screen without saving the changes?", 1, 1), 0);
  // The last frame presented is the box with No focused.
  PixelBuffer shot = GrabPixmap(0, 0, 1024, 768);
  SaveShot(shot, "DialogOverTableAndCombo.png");
  // The button bar across the bottom of the layout area, and the screen behind the text area.
  const uint32_t bar = shot->ReadPixel(112 + 400, 84 + 600 - 5) & 0xFFFFFF;
  EXPECT_GT(bar & 255, 90u);
  EXPECT_EQ(screensystem.currentscreen, s);
  EXPECT_EQ(TGadget::GetActiveGadgetName(), u"cmb_League");
  UseDefaultDialogs();
}

}  // namespace
}  // namespace kv
