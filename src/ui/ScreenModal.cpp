// The screen system's modal functions: the message box, the text prompt and the help pages,
// each running its own frame loop inside the caller, and the loading screen's frame.
#include <cstring>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/ScreenMessage.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/InputBox.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/OpenLink.h"
#include "ui/Options.h"
#include "ui/Panel.h"
#include "ui/PlayScript.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

namespace {
// The veil between a dialog's white text and the screen behind it: dark, so the text reads.
const char16_t* const kMessageVeil = u"555555";
}  // namespace

namespace {

TLoadingScreen& loading = screensystem.loading;

// The layout area as drawn so far, for a dialog's background.
Image GrabLayout() {
  return GrabImage(static_cast<int>(screensystem.offsetx), static_cast<int>(screensystem.offsety), virtualwidth, virtualheight);
}

// The frame loop of a dialog: one update per frame, the dialog drawn with the screen messages
// and the pointer, until answered() holds. A scripted session goes on inside the dialog, so its
// commands can look at it, click its buttons or answer it. A headless run cannot wait for a
// user: once the input (and the session) is used up, scripted() gives the answer, with queued
// false when none was given: then the dialog takes its safe answer (OK, No or Cancel). A session
// played in a real window answers its dialogs the same way while it runs; once it has ended, the
// player at the window answers them.
// A close request (the window closed, or a termination signal) ends the game from any dialog:
// the dialog takes its safe answer at once and leaves the request for the loop that ends the
// program.
template <class Answered, class Scripted>
void ModalLoop(const ScreenPtr& dialog, bool clear, Answered answered, Scripted scripted) {
  for (;;) {
    if (PeekCloseRequest()) {
      WriteLog(u"Dialog: the game is closing, safe answer taken");
      scripted(false, TDialogAnswer{});
      return;
    }
    frameclock.currenttime = MilliSecs() - frameclock.starttime;
    TScreen::Update();
    if (clear) Cls();
    dialog->Draw();
    TScreenMessage::DrawAll();
    TScreen::DrawMouse();
    StepPlayScript();
    Flip();
    if (answered()) return;
    if ((DialogsAreScripted() || PlayScriptRunning()) && PendingInputFrames() == 0) {
      TDialogAnswer answer;
      const bool queued = PopDialogAnswer(answer);
      if (queued || !PlayScriptRunning()) {
        WriteLog(queued ? u"Dialog: scripted answer" : u"Dialog: no scripted answer, safe answer taken");
        scripted(queued, answer);
        return;
      }
    }
    AdvanceInputFrame();
    PollSystem();
  }
}

// Back to the screen and the focus from before the dialog; the dialog's screen goes.
void EndDialog(const ScreenPtr& dialog, const ScreenPtr& previous, const GadgetPtr& focus) {
  FlushInput();
  screensystem.currentscreen = previous;
  dialog->Clear();
  screensystem.screenlist.Remove(dialog);
  screensystem.activegadget = focus;
}

void AddButtonBar(const ScreenPtr& s) {
  s->AddGadget(TPanel::CreatePanel({.name = u"pan_nav", .y = virtualheight - 60, .w = virtualwidth, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1}));
}

ButtonPtr BarButton(const String& name, int x, const Image& icon, GadgetCallback hit) {
  return TButton::CreateButton({.name = name, .x = x, .y = virtualheight - 50, .w = 120, .h = 40, .alive = 1,
                                .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon,
                                .hit = std::move(hit), .alpha = 1, .style = 1});
}

}  // namespace

// ---- Message box ----------------------------------------------------------------------------

void OpenLink(const String& url, const String& shown) {
  if (OpenURL(url)) return;
  WriteLog(u"Could not open the address: " + url);
  TScreen::DoMessage(Replace(GetLocalisedText(u"CMESSAGE_LINKNOTOPENED"), u"$address", shown.empty() ? url : shown), 0, 1);
}

int TScreen::DoMessage(const String& text, int type, int grab) {
  const ScreenPtr previous = screensystem.currentscreen;
  const GadgetPtr focus = screensystem.activegadget;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  Image background;
  if (grab == 1) {
    if (previous) previous->Draw();
    background = GrabLayout();
  }
  ScreenPtr s = CreateScreen(u"msgscreen", background, nullptr, nullptr);
  s->AddGadget(TButton::CreateButton({.name = u"msgscreen_message", .text = text, .w = virtualwidth,
                                      .h = virtualheight - 60, .fontsize = 3, .colour = kMessageVeil,
                                      .textcolour = u"FFFFFF", .alpha = 0.75f}));
  AddButtonBar(s);
  if (type == 0) {
    s->AddGadget(BarButton(u"msgscreen_ok", virtualwidth - 130, sharedmedia.imgTick, MessageDone));
    SetActive(u"msgscreen", u"msgscreen_ok");
  } else {
    s->AddGadget(BarButton(u"msgscreen_no", 10, sharedmedia.imgCross, MessageDone));
    s->AddGadget(BarButton(u"msgscreen_yes", virtualwidth - 130, sharedmedia.imgTick, MessageDone));
    SetActive(u"msgscreen", u"msgscreen_yes");
  }
  screensystem.messageresult = -1;
  ModalLoop(
      s, false, [] { return screensystem.messageresult > -1; },
      [type](bool queued, const TDialogAnswer& a) { screensystem.messageresult = type == 0 || (queued && a.value != 0) ? 1 : 0; });
  EndDialog(s, previous, focus);
  return screensystem.messageresult;
}

void TScreen::MessageDone() {
  const String name = TGadget::GetActiveGadgetName();
  if (name == u"msgscreen_ok" || name == u"msgscreen_yes") screensystem.messageresult = 1;
  if (name == u"msgscreen_no") screensystem.messageresult = 0;
}

// ---- Text prompt ----------------------------------------------------------------------------

String TScreen::DoMessageGetText(const String& text, int hideinput) {
  const ScreenPtr previous = screensystem.currentscreen;
  const GadgetPtr focus = screensystem.activegadget;
  ScreenPtr s = CreateScreen(u"msgscreen", nullptr, nullptr, nullptr);
  ButtonPtr message = TButton::CreateButton({.name = u"msgscreen_message", .text = text, .x = 10, .y = 10,
                                             .w = virtualwidth - 20, .h = virtualheight - 80, .fontsize = 3,
                                             .colour = kMessageVeil, .textcolour = u"FFFFFF", .alpha = 0.75f,
                                             .style = 1});
  s->AddGadget(message);
  const int lines = static_cast<int>(message->txtlines.size());
  s->AddGadget(TInputBox::CreateInputBox({.name = u"msgscreen_input", .x = 200, .y = virtualheight / 2 + 15 * lines,
                                          .w = 400, .h = 30, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                          .textcolour = u"000000", .alpha = 1, .ret = TextEntered,
                                          .hideinput = hideinput}));
  AddButtonBar(s);
  s->AddGadget(BarButton(u"msgscreen_cancel", 10, sharedmedia.imgCross, InputCancel));
  s->AddGadget(BarButton(u"msgscreen_ok", virtualwidth - 130, sharedmedia.imgTick, InputDone));
  SetActive(u"msgscreen", u"msgscreen_input");
  screensystem.inputresult.clear();
  ModalLoop(
      s, true, [] { return !screensystem.inputresult.empty(); },
      [](bool queued, const TDialogAnswer& a) {
        screensystem.inputresult = queued && a.value != 0 && !a.text.empty() ? a.text : String(u"cancel");
      });
  EndDialog(s, previous, focus);
  return screensystem.inputresult;
}

void TScreen::TextEntered() { SetActiveGadget(u"msgscreen_ok"); }

void TScreen::InputDone() {
  if (ScreenPtr s = screensystem.currentscreen)
    if (auto box = std::dynamic_pointer_cast<TInputBox>(s->GetGadgetByName(u"msgscreen_input")))
      screensystem.inputresult = box->GetText();
}

void TScreen::InputCancel() { screensystem.inputresult = u"cancel"; }

// ---- Help pages -----------------------------------------------------------------------------

int TScreen::DoHelp(int tutorial) {
  WriteLog(u"DoHelp");
  const int keeptooltips = options.tooltips;
  options.tooltips = 0;
  const ScreenPtr previous = screensystem.currentscreen;
  const GadgetPtr focus = screensystem.activegadget;
  if (!previous) {
    options.tooltips = keeptooltips;
    return 0;
  }
  previous->Draw();
  SetOrigin(0, 0);
  kv::SetColour(0, 0, 0);
  SetAlpha(0.25f);
  DrawRect(screensystem.offsetx, screensystem.offsety, virtualwidth, virtualheight);
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
  const Image background = GrabLayout();
  // A copy: a page's buttons may rebuild the screens while the pages run.
  std::vector<HelpBoxPtr> pages;
  for (const HelpBoxPtr& p : previous->HelpPages()) pages.push_back(p);
  for (const HelpBoxPtr& page : pages) {
    ScreenPtr s = CreateScreen(u"helpscreen", background, nullptr, nullptr);
    s->AddGadget(page->lbl_Help1);
    s->AddGadget(page->lbl_Help2);
    s->AddGadget(page->btn_Ok);
    if (tutorial == 1) s->AddGadget(page->btn_EndTutorial);
    screensystem.messageresult = 0;
    // No gadget has this name: the page's first alive gadget takes the focus.
    SetActive(u"helpscreen", u"btn_Help");
    ModalLoop(
        s, false, [] { return screensystem.messageresult != 0; },
        [](bool queued, const TDialogAnswer& a) { screensystem.messageresult = queued && a.value == 2 ? 2 : 1; });
    EndDialog(s, previous, focus);
    if (screensystem.messageresult == 2) break;
  }
  options.tooltips = keeptooltips;
  return 0;
}

void TScreen::ButtonHelp() { DoHelp(0); }

void TScreen::Tutorial() { DoHelp(1); }

void TScreen::ButtonHelpOk() {
  WriteLog(u"ButtonHelpOk");
  screensystem.messageresult = 1;
}

void TScreen::ButtonEndTutorial() {
  if (toolkithooks.careertips.endtutorial) toolkithooks.careertips.endtutorial();
  screensystem.messageresult = 2;
}

// ---- Loading screen -------------------------------------------------------------------------

Image TScreen::MenuBackground() {
  if (!loading.background) loading.background = LoadMyImageWhenDrawn(u"GameMedia/Images/Backgrounds/MyBg.png", -1);
  return loading.background;
}

void TScreen::DoProgressBar(float percent, const String& text, const String& fillcolour, int tipmode) {
  if (!loading.bar) {
    loading.bar = TProgressBar::CreateProgressBar({.name = u"loadingbar", .text = ToUpper(text),
                                                   .x = session.screenwidth / 2 - 300, .y = session.screenheight - 100, .w = 600,
                                                   .h = 70, .fontsize = 3, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                                   .textcolour = u"FFFFFF", .alpha = 1, .framestyle = 1});
    loading.tippanel = TPanel::CreatePanel({.name = u"pan_Tip", .x = 200, .y = 250, .w = 400, .h = 30,
        .colour = u"666666", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.5f, .style = 1,
        .bodyheight = 170});
  }
  PanelPtr panel = loading.tippanel;
  panel->SetText(GetLocalisedText(u"help_Tip"), String(), -1, -1);
  if (!loading.tiplabel) {
    loading.tiplabel = TLabel::CreateLabel({.name = u"lbl_Tip", .x = 200, .y = 280, .w = 400, .h = 170, .fontsize = 3,
                                            .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 0.6f, .style = 3,
                                            .border = 1, .alignment = 1, .forcetxtalpha = 1});
    panel->AddChild(loading.tiplabel);
  }
  LabelPtr label = loading.tiplabel;
  panel->SetPosition(static_cast<float>(static_cast<int>(screensystem.offsetx + 200)),
                     static_cast<float>(static_cast<int>(screensystem.offsety + 290)), 1);
  if (tipmode == 1) {
    panel->Show();
    label->SetText(toolkithooks.careertips.newtip ? toolkithooks.careertips.newtip() : String(), String(), -1, -1);
  } else if (tipmode == -1) {
    panel->Show();
    label->SetText(toolkithooks.careertips.currenttip ? toolkithooks.careertips.currenttip() : String(), String(), -1, -1);
  } else if (tipmode == 0) {
    panel->Hide();
  }
  if (label->txt.empty()) panel->Hide();
  if (percent > -1) {
    loading.percent = percent;
    ClampFloat(loading.percent, 0, 100);
  }
  ProgressBarPtr bar = loading.bar;
  bar->SetPosition(static_cast<float>(session.screenwidth / 2 - 300), static_cast<float>(session.screenheight / 2 + 220), 1);
  bar->SetPercent(loading.percent, 1);
  bar->SetText(ToUpper(text), String(), -1, -1);
  bar->SetColour(u"FFFFFF", fillcolour);
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  SetOrigin(0, 0);
  RenderBorder();
  // The background is loaded when first drawn: without a renderer (a headless match) nothing
  // shows it, and its decoding was a good part of such a match's set-up.
  if (std::strcmp(RendererName(), "null") != 0) {
    if (Image background = MenuBackground()) DrawImageRect(background, screensystem.offsetx, screensystem.offsety, virtualwidth, virtualheight);
  }
  bar->Draw();
  panel->Draw();
  label->Draw();
  SetOrigin(0, 0);
  Flip(1);
  kv::SetColour(255, 255, 255);
  FlushInput();
}

void TScreen::LetLoadingScreenGo() {
  // The background's pixels went when its texture was made; it is decoded again if drawn again.
  ReleaseImageTextures(loading.background);
  LetLoadingBarGo();
  // The copy of the last repeated frame is a loading screen's or a menu's.
  ReleaseKeptFrame();
}

void TScreen::LetLoadingBarGo() {
  if (loading.bar) {
    ReleaseImageTextures(loading.bar->image);
    ReleaseImageTextures(loading.bar->fillimage);
  }
  if (loading.tippanel) {
    ReleaseImageTextures(loading.tippanel->image);
    ReleaseImageTextures(loading.tippanel->bodyimage);
  }
  if (loading.tiplabel) {
    ReleaseImageTextures(loading.tiplabel->image);
    ReleaseImageTextures(loading.tiplabel->imgborder);
  }
}

}  // namespace kv
