// Help pages: a screen's pages shown one after another over the darkened screen, then the screen
// and its focus back; End Tutorial stopping at once and switching the career's tutorials off.
#include "ScreenTestSupport.h"

#include "platform/System.h"
#include "ui/Button.h"
#include "ui/HelpBox.h"
#include "career/Profile.h"

namespace kv {
namespace {

using test::ScreenFixture;

class HelpPages : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    UseGameMedia();
    TScreen::SetUp();
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    UseScriptedDialogs(true);
    ClearDialogAnswers();
    home = TScreen::CreateScreen(u"mainmenu", nullptr, nullptr, nullptr);
    home->AddGadget(TButton::CreateButton({.name = u"btn_Help", .text = u"?", .x = 700, .y = 20, .w = 60, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .hit = TScreen::ButtonHelp, .alpha = 1, .style = 1}));
    // Pages added before the screen's own page is made still follow it.
    home->lHelp.AddLast(THelpBox::Create(nullptr, 100, 100, 300, 200, u"Second page", 0, 2));
    home->lHelp.AddLast(THelpBox::Create(nullptr, 300, 200, 300, 200, u"Third page", 0, 2));
    TScreen::SetActive(u"mainmenu", u"btn_Help");
    // Each page's OK notes which page it was before turning it.
    int n = 0;
    for (const HelpBoxPtr& p : home->HelpPages()) {
      p->btn_Ok->fHit = [this, n] {
        shown.push_back(n);
        TScreen::ButtonHelpOk();
      };
      ++n;
    }
  }
  void TearDown() override {
    UseDefaultDialogs();
    TProfile::ResetCurrent();
    ScreenFixture::TearDown();
  }
  static TInputEvent Key(int code) {
    TInputEvent e;
    e.code = code;
    return e;
  }
  ScreenPtr home;
  std::vector<int> shown;
};

TEST_F(HelpPages, PagesStepForwardThenTheScreenComesBack) {
  EXPECT_EQ(home->HelpPages().First()->lbl_Help1->txt, GetLocalisedText(u"help_mainmenu"));
  options.tooltips = 1;
  // The help button opens them, as the screens' help buttons do.
  QueueInputFrame({Key(VK_RETURN)});
  for (int i = 0; i < 3; ++i) QueueInputFrame({Key(VK_RETURN)});
  QueueInputFrame({});
  for (int i = 0; i < 6 && PendingInputFrames() > 0; ++i) {
    AdvanceInputFrame();
    TScreen::Update();
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(screensystem.currentscreen, home);
  EXPECT_EQ(TGadget::GetActiveGadgetName(), u"btn_Help");
  EXPECT_EQ(screensystem.screenlist.Count(), 1u);
  EXPECT_EQ(options.tooltips, 1);
}

TEST_F(HelpPages, EndTutorialOnTheFirstPageStopsAtOnce) {
  TProfile::ResetCurrent();
  QueueInputFrame({Key(VK_LEFT)});  // from OK to End Tutorial
  QueueInputFrame({Key(VK_RETURN)});
  TScreen::Tutorial();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(screensystem.messageresult, 2);
  for (int f : currentprofile->helppages) EXPECT_EQ(f, 1);
  EXPECT_EQ(screensystem.currentscreen, home);

  // Out of script each page turns on its own; an answer of 2 ends the tutorial.
  PushDialogAnswer(1);
  PushDialogAnswer(2);
  TScreen::Tutorial();
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(screensystem.messageresult, 2);
}

}  // namespace
}  // namespace kv
