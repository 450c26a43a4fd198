// The input box and the modal dialogs, driven headless by scripted input frames: the message
// box and the text prompt answered through the keyboard, the screen and focus given back, and a
// dialog that runs out of script taking its scripted answer instead of waiting for ever.
#include "ScreenTestSupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/System.h"
#include "platform/Window.h"
#include "ui/Button.h"
#include "ui/InputBox.h"
#include "ui/PlayScript.h"

namespace kv {
namespace {

using test::ScreenFixture;

TInputEvent Key(int code) {
  TInputEvent e;
  e.kind = TInputEvent::KeyPress;
  e.code = code;
  return e;
}

TInputEvent Char(int code) {
  TInputEvent e;
  e.kind = TInputEvent::Char;
  e.code = code;
  return e;
}

class Dialogs : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    UseGameMedia();
    TScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    sharedmedia.imgTick = LoadMyImage(u"GameMedia/Images/Icons/Tick.png", -1);
    sharedmedia.imgCross = LoadMyImage(u"GameMedia/Images/Icons/Cross.png", -1);
    ClearDialogAnswers();
    UseScriptedDialogs(true);
    // A screen with a focused button the dialogs must give back.
    home = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
    home->AddGadget(TButton::CreateButton({.name = u"btn_A", .text = u"A", .x = 100, .y = 100, .w = 200, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .alpha = 1, .style = 1}));
    home->AddGadget(TButton::CreateButton({.name = u"btn_B", .text = u"B", .x = 100, .y = 200, .w = 200, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .alpha = 1, .style = 1}));
    TScreen::SetActive(u"home", u"btn_B");
    focus = screensystem.activegadget;
  }
  void TearDown() override {
    UseDefaultDialogs();
    ClearDialogAnswers();
    ScreenFixture::TearDown();
  }
  void ExpectGivenBack() {
    EXPECT_EQ(screensystem.currentscreen, home);
    EXPECT_EQ(screensystem.activegadget, focus);
    EXPECT_EQ(screensystem.screenlist.Count(), 1u);
  }
  ScreenPtr home;
  GadgetPtr focus;
};

TEST_F(Dialogs, MessageBoxAnsweredByKeys) {
  // Yes starts focused; Left moves to No; Enter chooses it.
  QueueInputFrame({Key(VK_LEFT)});
  QueueInputFrame({Key(VK_RETURN)});
  EXPECT_EQ(TScreen::DoMessage(u"Sell the club?", 1, 1), 0);
  ExpectGivenBack();
  EXPECT_EQ(PendingDialogAnswers(), 0u);

  QueueInputFrame({Key(VK_RETURN)});
  EXPECT_EQ(TScreen::DoMessage(u"Sell the club?", 1, 0), 1);
  ExpectGivenBack();

  QueueInputFrame({Key(VK_RETURN)});
  EXPECT_EQ(TScreen::DoMessage(u"Saved.", 0, 0), 1);
  ExpectGivenBack();
}

TEST_F(Dialogs, MessageBoxOutOfScriptTakesTheScriptedAnswer) {
  PushDialogAnswer(0);
  EXPECT_EQ(TScreen::DoMessage(u"Delete?", 1, 0), 0);
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  // Nothing queued: the safe answer, No, rather than waiting for ever (or deleting).
  EXPECT_EQ(TScreen::DoMessage(u"Delete?", 1, 0), 0);
  // An OK box has only the one answer.
  EXPECT_EQ(TScreen::DoMessage(u"Saved.", 0, 0), 1);
  ExpectGivenBack();
}

// A player's dialogs (not scripted) wait for an answer, but not through a close request or a
// termination signal: each takes its safe answer at once, even with Yes queued, and the request
// stays for the loop that ends the game.
TEST_F(Dialogs, CloseRequestAnswersEveryDialogSafely) {
  UseScriptedDialogs(false);
  InstallCloseSignals();
  PushDialogAnswer(1, u"scripted");
  PostCloseRequest();
  EXPECT_EQ(TScreen::DoMessage(u"Delete?", 1, 1), 0);
  ExpectGivenBack();
  EXPECT_EQ(TScreen::DoMessage(u"Saved.", 0, 0), 1);
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 0), u"cancel");
  EXPECT_EQ(TScreen::DoHelp(0), 0);
  ExpectGivenBack();
  EXPECT_EQ(PendingDialogAnswers(), 1u);
  EXPECT_TRUE(AppTerminate());

  // A termination signal does the same.
  std::raise(SIGTERM);
  EXPECT_EQ(TScreen::DoMessage(u"Overwrite?", 1, 0), 0);
  ExpectGivenBack();
  EXPECT_TRUE(AppTerminate());
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  ClearDialogAnswers();
}

TEST_F(Dialogs, TextPromptTypedThenConfirmedOrCancelled) {
  // Enter starts typing, the text, Enter moves to OK, Enter returns the text.
  QueueInputFrame({Key(VK_RETURN)});
  QueueInputFrame({Char('s'), Char('a'), Char('v'), Char('e'), Char('1')});
  QueueInputFrame({Key(VK_RETURN)});
  QueueInputFrame({Key(VK_RETURN)});
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 0), u"save1");
  ExpectGivenBack();

  // Left from the box reaches Cancel.
  QueueInputFrame({Key(VK_LEFT)});
  QueueInputFrame({Key(VK_RETURN)});
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 0), u"cancel");
  ExpectGivenBack();

  // OK with an empty box does nothing; out of script the scripted text decides.
  QueueInputFrame({Key(VK_TAB)});
  QueueInputFrame({Key(VK_TAB)});
  QueueInputFrame({Key(VK_RETURN)});
  PushDialogAnswer(1, u"scripted");
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 1), u"scripted");
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 1), u"cancel");
  ExpectGivenBack();
}

// A name typed and then one click on the tick: the click ends the typing and presses the tick.
TEST_F(Dialogs, TextPromptTypedThenTickedWithOneClick) {
  auto mouse = [](TInputEvent::Kind kind, int x, int y) {
    TInputEvent e;
    e.kind = kind;
    e.code = kind == TInputEvent::MouseMove ? 0 : 1;
    e.x = x;
    e.y = y;
    return e;
  };
  QueueInputFrame({Key(VK_RETURN)});
  QueueInputFrame({Char('s'), Char('a'), Char('v'), Char('e'), Char('1')});
  const int tx = int(screensystem.offsetx) + virtualwidth - 130 + 60, ty = int(screensystem.offsety) + virtualheight - 50 + 20;
  QueueInputFrame({mouse(TInputEvent::MouseMove, tx, ty), mouse(TInputEvent::MouseDown, tx, ty)});
  QueueInputFrame({mouse(TInputEvent::MouseUp, tx, ty)});
  // Out of frames the dialog would take its safe answer: the one click has to be enough.
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 0), u"save1");
  ExpectGivenBack();
}

// A session played in a real window (dialogs not scripted by the video driver) still answers
// the save name's prompt with its "answer text" line; the player's own window would wait.
TEST_F(Dialogs, ASessionInARealWindowAnswersItsTextPrompt) {
  UseScriptedDialogs(false);
  const std::string path = (std::filesystem::path(testing::TempDir()) / "answer-in-a-window.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "answer text Road\nwait 5\n";
  }
  ASSERT_TRUE(LoadPlayScript(path));
  EXPECT_EQ(TScreen::DoMessageGetText(u"Name of the save:", 0), u"Road");
  ExpectGivenBack();
  // The session's end asks the game to close, as it does after every script.
  for (int i = 0; i < 20 && PlayScriptRunning(); ++i) StepPlayScript();
  EXPECT_FALSE(PlayScriptRunning());
  EXPECT_TRUE(AppTerminate());
}

TEST_F(Dialogs, DialogOpenedInsideAStepOfTheScreen) {
  // The screen's own step opens the box, as screens' callbacks do; the step then carries on.
  int answer = -1;
  QueueInputFrame({Key(VK_LEFT)});
  QueueInputFrame({Key(VK_RETURN)});
  home->fUpdate = [&] {
    home->fUpdate = nullptr;
    answer = TScreen::DoMessage(u"Retire now?", 1, 1);
  };
  TScreen::Update();
  EXPECT_EQ(answer, 0);
  ExpectGivenBack();
}

class InputBoxes : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    screen = TScreen::CreateScreen(u"names", nullptr, nullptr, nullptr);
  }
  InputBoxPtr Box(int limit, int w = 300, int hide = 0) {
    InputBoxPtr b = TInputBox::CreateInputBox({.name = u"inp_Name", .x = 100, .y = 100, .w = w, .h = 30, .alive = 1,
                                               .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"000000",
                                               .limitchars = limit, .alpha = 1, .ret = [this] { ++returns; },
                                               .hideinput = hide});
    screen->AddGadget(b);
    TScreen::SetActiveGadget(u"inp_Name");
    b->gettinginput = 1;
    return b;
  }
  static void Type(const std::u16string& s) {
    for (char16_t c : s) Apply(TInputEvent::Char, c);
  }
  ScreenPtr screen;
  int returns = 0;
};

TEST_F(InputBoxes, LimitBackspaceAndEndingKeys) {
  InputBoxPtr b = Box(3);
  Type(u"abcd");
  TScreen::Update();
  EXPECT_EQ(b->GetText(), u"abc");
  EXPECT_EQ(b->gettinginput, 1);
  Type(u"\b\b\b\b");
  TScreen::Update();
  EXPECT_EQ(b->GetText(), u"");
  // Escape keeps the text and still calls back.
  Type(u"xy\x1b");
  TScreen::Update();
  EXPECT_EQ(b->GetText(), u"xy");
  EXPECT_EQ(b->gettinginput, 0);
  EXPECT_EQ(returns, 1);
  // A click ends typing too.
  b->gettinginput = 1;
  Apply(TInputEvent::MouseDown, 1);
  TScreen::Update();
  EXPECT_EQ(b->gettinginput, 0);
  EXPECT_EQ(returns, 2);
}

// The click that ends the typing goes on to what it was aimed at: a button beside the box is
// pressed by that one click; a click on the box itself only ends the typing.
TEST_F(InputBoxes, TheClickThatEndsTypingPressesWhatItHit) {
  struct Case {
    const char* what;
    int x, y;  // where the click lands
    int pressed, typing;
  };
  const Case cases[] = {{"on the button beside it", 450, 115, 1, 0}, {"on the box itself", 200, 115, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScreen::ClearAll();
    screen = TScreen::CreateScreen(u"names", nullptr, nullptr, nullptr);
    TScreen::SetActive(u"names", u"");
    int pressed = 0;
    screen->AddGadget(TButton::CreateButton({.name = u"btn_Next", .text = u"Next", .x = 420, .y = 100, .w = 100,
                                             .h = 30, .alive = 1, .fontsize = 1, .colour = u"FFFFFF",
                                             .textcolour = u"FFFFFF", .hit = [&] { ++pressed; }, .alpha = 1,
                                             .style = 1}));
    returns = 0;
    InputBoxPtr b = Box(0);
    Type(u"Sam");
    Step();
    Apply(TInputEvent::MouseMove, 0, int(screensystem.offsetx) + c.x, int(screensystem.offsety) + c.y);
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
    Step();
    EXPECT_EQ(b->GetText(), u"Sam");
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(b->gettinginput, c.typing);
  }
}

TEST_F(InputBoxes, WithoutLimitTheWidthStopsTyping) {
  InputBoxPtr b = Box(0, 100);
  Type(std::u16string(40, u'W'));
  TScreen::Update();
  const int tw = screensystem.fonts[2]->TextWidth(b->GetText());
  const int shorter = screensystem.fonts[2]->TextWidth(b->GetText().substr(1));
  EXPECT_GE(tw, 60);
  EXPECT_LT(shorter, 60);
}

TEST_F(InputBoxes, PasteKeepsToTheLimit) {
  SetClipboardText(u"Alexander the Great");
  InputBoxPtr b = Box(6);
  Type(u"zz");
  Apply(TInputEvent::KeyDown, VK_LCONTROL);
  Apply(TInputEvent::KeyDown, 'V');
  TScreen::Update();
  if (GetClipboardText().empty()) GTEST_SKIP() << "no clipboard in this session";
  EXPECT_EQ(b->GetText(), u"Alexan");
}

TEST_F(InputBoxes, HiddenInputDrawsStarsAndTheCaretFollowsThem) {
  InputBoxPtr b = Box(0, 300, 1);
  Type(u"pass");
  TScreen::Update();
  At(100);  // the caret's visible half-second
  Cls();
  b->Draw();
  PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  SetImageFont(screensystem.fonts[2]);
  const int tw = TextWidth(u"****");
  const int cx = 100 + 150, cy = 100 + 15;
  // The caret: black, 4 pixels wide, just right of the four stars.
  EXPECT_EQ(shot->ReadPixel(cx + tw / 2 + 5, cy) & 0xFFFFFF, 0u);
  EXPECT_NE(shot->ReadPixel(cx + tw / 2 + 12, cy) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace kv
