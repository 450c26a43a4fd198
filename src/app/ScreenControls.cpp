/*
 * Lays out a fixed set of gadgets once, then redraws them from the global `options` each time
 * something changes. CreateScreen has to run first: it fills `state` with the panels and device
 * icons, but leaves the binding buttons blank and both scheme panels unhidden. SetUpScreen then
 * activates the screen and calls RefreshButtons, which does the rest. The scheme and device
 * buttons write straight into `options` and refresh again, so edits are live before they are
 * saved. Leaving by the tick saves them, while leaving by the back button or Escape reloads the
 * options instead.
 */
#include "app/ScreenControls.h"

#include <string_view>

#include "core/Text.h"
#include "platform/Input.h"
#include "ui/Button.h"
#include "app/Game.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "app/ScreenOptions.h"

namespace kv {

TScreen_Controls::TState TScreen_Controls::state;

namespace {

String L(const char* key) { return GetLocalisedText(std::string_view(key)); }

// One row of the bindings panel. The two gadget names are more than labels: RefreshButtons finds
// the row's gadgets again through them, so they must be unique on the screen.
struct Binding {
  const char16_t* label;
  const char16_t* button;
  const char* text;
  // Points at the action's codes rather than holding a copy, so each refresh sees the present
  // binding. Entry 0 is the keyboard's code and entry 1 the joystick's; both joysticks share entry
  // 1.
  int* codes;
  GadgetCallback hit;
};

// The order here is the order of the rows on screen, both when they are created and when
// RefreshButtons moves them. A new action needs only a line here, as long as the panel has room:
// nine rows from y 150 in steps of 40 put the last at 470, ending at 500 in a panel that ends at
// 530.
const Binding kBindings[] = {
    {u"lbl_up", u"btn_up", "Up", options.controlUp, TOptions::NewButtonUp},
    {u"lbl_down", u"btn_down", "Down", options.controlDown, TOptions::NewButtonDown},
    {u"lbl_left", u"btn_left", "Left", options.controlLeft, TOptions::NewButtonLeft},
    {u"lbl_right", u"btn_right", "Right", options.controlRight, TOptions::NewButtonRight},
    {u"lbl_kick", u"btn_kick", "Kick", options.controlKick, TOptions::NewButtonKick},
    {u"lbl_kick2", u"btn_kick2", "Kick", options.controlKick2, TOptions::NewButtonKick2},
    {u"lbl_kick3", u"btn_kick3", "Kick", options.controlKick3, TOptions::NewButtonKick3},
    {u"lbl_pause", u"btn_pause", "Pause", options.controlPause, TOptions::NewButtonPause},
    {u"lbl_replay", u"btn_replay", "Replay", options.controlReplay, TOptions::NewButtonReplay},
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test: it
// holds for lbl_kick, lbl_kick2 and lbl_kick3.
bool IsKick(const Binding& b) { return String(b.label).rfind(u"lbl_kick", 0) == 0; }

// A description panel's label: bordered, centred, its text alpha forced; font 1, so that two
// lines of every shipped language fit a row at their full size.
void Describe(const PanelPtr& pan, const String& name, const String& text, int x, int y, int w, int h,
              const String& colour) {
  pan->AddChild(TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 1,
                                     .colour = colour, .textcolour = u"FFFFFF", .alpha = 1, .style = 1, .border = 1,
                                     .alignment = 1, .forcetxtalpha = 1}));
}

// The scheme panel: a description, then per action its name and what it does, then the tips.
PanelPtr SchemePanel(const ScreenPtr& scr, const char16_t* name, const char* title, const char* prefix,
                     const char* description, std::initializer_list<std::pair<const char*, const char*>> actions,
                     std::initializer_list<const char*> tips) {
  PanelPtr pan = TPanel::CreatePanel({.name = name, .text = L(title), .x = 310, .y = 140, .w = 480, .h = 32,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
      .bodyheight = 358});
  scr->AddGadget(pan);
  int n = 1, y = 180;
  // Numbers the labels in the order of the calls. The simple panel's description is simple1, its
  // four actions take simple2 to simple9 in pairs, and its three tips are simple10 to simple12.
  auto next = [&] { return FromUtf8(std::string(prefix) + std::to_string(n++)); };
  Describe(pan, next(), L(description), 320, y, 460, 37, u"AAAAAA");
  y += 41;
  for (const auto& [action, desc] : actions) {
    Describe(pan, next(), ToUpper(L(action)), 320, y, 100, 37, selectedcolour);
    Describe(pan, next(), L(desc), 424, y, 356, 37, u"EEEEEE");
    y += 41;
  }
  for (const char* tip : tips) {
    // A lone tip gets a taller box, as no row follows it. In the advanced panel it starts at 180 +
    // 6 * 41 = 426 and ends at 482, inside the body.
    Describe(pan, next(), L(tip), 320, y, 460, tips.size() == 1 ? 56 : 37, u"AAAAAA");
    y += 41;
  }
  return pan;
}

}  // namespace

void TScreen_Controls::CreateScreen() {
  ScreenPtr scr = TScreen::CreateScreen(u"controls", nullptr, nullptr, Update);
  // Lets a changed binding redraw this screen without the toolkit knowing the screen's type.
  // RefreshButtons may be called this way at a time when the screen is not in the list, and then
  // returns early.
  toolkithooks.bindingschanged = RefreshButtons;
  // The icons are loaded before the gadgets because btn_joy takes imgKeys when it is created.
  state.imgKeys = LoadMyImage(u"GameMedia/Images/Interface/Keys.png", -1);
  state.imgJoy1 = LoadMyImage(u"GameMedia/Images/Interface/Joystick.png", -1);
  state.imgJoy2 = LoadMyImage(u"GameMedia/Images/Interface/Joystick2.png", -1);
  AddTitleAndBackTick(scr, L("Edit Controls"), u"EEEEEE", ButtonBack, ButtonTick);

  PanelPtr pan = TPanel::CreatePanel({.name = u"pan_Controls", .x = 10, .y = 70, .w = 290, .h = 460,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1});
  scr->AddGadget(pan);
  pan->AddChild(TButton::CreateButton({.name = u"lbl_scheme", .text = L("Controls"), .x = 20, .y = 80, .w = 130,
                                       .h = 60, .fontsize = 2, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1,
                                       .style = 1}));
  pan->AddChild(TButton::CreateButton({.name = u"btn_joy", .x = 160, .y = 80, .w = 130, .h = 60, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = state.imgKeys,
                                       .hit = ButtonControls, .alpha = 1, .style = 1}));
  int y = 150;
  for (const Binding& b : kBindings) {
    pan->AddChild(TButton::CreateButton({.name = b.label, .text = L(b.text), .x = 20, .y = y, .w = 130, .h = 30,
                                         .fontsize = 2,
                                         .colour = IsKick(b) ? String(selectedcolour) : String(u"888888"),
                                         .textcolour = u"FFFFFF", .alpha = 1, .style = 1}));
    pan->AddChild(TButton::CreateButton({.name = b.button, .x = 160, .y = y, .w = 130, .h = 30, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = b.hit,
                                         .alpha = 1, .style = 1}));
    y += 40;
  }
  scr->AddGadget(TButton::CreateButton({.name = u"btn_scheme1", .text = L("Simple"), .x = 310, .y = 70, .w = 240,
                                        .h = 60, .alive = 1, .fontsize = 3, .colour = u"FFFFFF",
                                        .textcolour = u"FFFFFF", .hit = ButtonSimple, .alpha = 1, .style = 4}));
  scr->AddGadget(TButton::CreateButton({.name = u"btn_scheme2", .text = L("Advanced"), .x = 550, .y = 70, .w = 240,
                                        .h = 60, .alive = 1, .fontsize = 3, .colour = u"FFFFFF",
                                        .textcolour = u"FFFFFF", .hit = ButtonAdvanced, .alpha = 1, .style = 5}));
  // Both scheme panels lie on the same rectangle and are kept in `state`, so that RefreshButtons
  // can show one and hide the other.
  state.pan_Simple = SchemePanel(scr, u"pan_Simple", "Simple Controls", "simple", "simple_Description",
                           {{"controls_Shoot", "simple_ShootDesc"},
                            {"controls_Pass", "simple_PassDesc"},
                            {"controls_SlideTackle", "simple_SlideDesc"},
                            {"controls_Call", "simple_CallDesc"}},
                           {"simple_ShootTip", "simple_PassTip", "simple_CallTip"});
  state.pan_Advanced = SchemePanel(scr, u"pan_Advanced", "Advanced Controls", "advanced", "advanced_Description",
                             {{"controls_Shoot", "advanced_ShootDesc"},
                              {"controls_Pass", "advanced_PassDesc"},
                              {"controls_Lob", "advanced_LobDesc"},
                              {"controls_SlideTackle", "advanced_SlideDesc"},
                              {"controls_Call", "advanced_CallDesc"}},
                             {"advanced_Tip"});
}

// The refresh is needed on every visit, since the options may have changed since the screen was
// built or last shown.
void TScreen_Controls::SetUpScreen() {
  TScreen::SetActive(u"controls", u"tick");
  RefreshButtons();
}

void TScreen_Controls::ButtonSimple() {
  options.j_Scheme = 0;
  RefreshButtons();
}

void TScreen_Controls::ButtonAdvanced() {
  options.j_Scheme = 1;
  RefreshButtons();
}

// Steps through the devices: 0 keyboard, 1 first joystick, 2 second joystick, then 0 again. The
// joysticks are counted anew at each press, so one plugged in meanwhile is found. With one
// joystick the cycle is 0, 1, 0; with none, the press shows a message and the value returns to 0.
void TScreen_Controls::ButtonControls() {
  session.joystickcount = JoyCount();
  if (options.j_Control == 0) {
    options.j_Control = 1;
    if (session.joystickcount < 1) {
      TScreen::DoMessage(GetLocalisedText(u"settings_JOYNOTFOUND"), 0, 1);
      options.j_Control = 0;
    }
  } else if (options.j_Control == 1) {
    options.j_Control = session.joystickcount >= 2 ? 2 : 0;
  } else {
    options.j_Control = 0;
  }
  RefreshButtons();
}

// Brings every gadget in line with `options` and can be called at any time, as it skips whatever
// is not there. The order matters: the loop over the bindings gives all nine buttons a text and an
// icon, and the scheme part at the end clears those of the kicks not in use.
void TScreen_Controls::RefreshButtons() {
  if (state.pan_Simple && state.pan_Advanced) {
    if (options.j_Scheme == 0) {
      state.pan_Simple->Show();
      state.pan_Advanced->Hide();
    } else {
      state.pan_Simple->Hide();
      state.pan_Advanced->Show();
    }
  }
  ScreenPtr scr;
  for (const ScreenPtr& s : screensystem.screenlist)
    if (s->name == u"controls") scr = s;
  if (!scr) return;
  // Gives null both for an unknown name and for a gadget that is not a button, so callers test the
  // result.
  auto button = [&](const char16_t* name) { return std::dynamic_pointer_cast<TButton>(scr->GetGadgetByName(name)); };
  if (ButtonPtr joy = button(u"btn_joy")) joy->SetIcon(options.j_Control == 0 ? state.imgKeys : options.j_Control == 1 ? state.imgJoy1 : state.imgJoy2);
  if (ButtonPtr s1 = button(u"btn_scheme1"))
    s1->SetColour(options.j_Scheme == 0 ? String(selectedcolour) : String(u"FFFFFF"), u"FFFFFF");
  if (ButtonPtr s2 = button(u"btn_scheme2"))
    s2->SetColour(options.j_Scheme == 1 ? String(selectedcolour) : String(u"FFFFFF"), u"FFFFFF");
  for (const Binding& b : kBindings) {
    ButtonPtr btn = button(b.button);
    if (!btn) continue;
    const int code = b.codes[options.j_Control == 0 ? 0 : 1];
    btn->txt = TOptions::GetButtonLabel(code);
    btn->SetIcon(TOptions::GetButtonIcon(code, 0));
  }
  ButtonPtr lbl1 = button(u"lbl_kick"), lbl2 = button(u"lbl_kick2"), lbl3 = button(u"lbl_kick3");
  ButtonPtr k2 = button(u"btn_kick2"), k3 = button(u"btn_kick3");
  if (!lbl1 || !lbl2 || !lbl3 || !k2 || !k3) return;
  // The simple scheme has no second and third kick: their rows are left out and the rows below
  // move up into their place, so the panel shows no empty rows.
  const int unused = options.j_Scheme == 1 ? 0 : 1;
  // Must come before the rows are placed, because the loop below reads the label's `hidden` to
  // decide whether a row takes up space.
  for (const ButtonPtr& g : {lbl2, lbl3, k2, k3}) g->hidden = unused;
  int rowy = 150;
  for (const Binding& b : kBindings) {
    ButtonPtr lbl = button(b.label), btn = button(b.button);
    if (!lbl || !btn) continue;
    for (const ButtonPtr& g : {lbl, btn}) g->SetPosition(g->x, static_cast<float>(rowy), 1);
    // A hidden row gets a position but does not advance it. In the simple scheme Kick stays at
    // 310, both hidden rows land on 350, and Pause takes 350 too, with Replay at 390; in the
    // advanced scheme those two are at 430 and 470.
    if (lbl->hidden == 0) rowy += 40;
  }
  // Each branch sets all that the other one changes, since the same gadgets are reused when the
  // scheme is switched back and forth.
  if (options.j_Scheme == 1) {
    for (const ButtonPtr& k : {k2, k3}) {
      k->alive = 1;
      k->SetAlph(1);
    }
    lbl1->txt = L("controls_Shoot");
    lbl2->txt = L("controls_Pass");
    lbl3->txt = L("controls_Lob");
    lbl2->SetAlph(1);
    lbl3->SetAlph(1);
  } else {
    // One kick button does everything in the simple scheme.
    for (const ButtonPtr& k : {k2, k3}) {
      k->alive = 0;
      k->SetAlph(0.5f);
      k->txt.clear();
      k->SetIcon(nullptr);
    }
    lbl1->txt = L("controls_Kick");
    lbl2->txt.clear();
    lbl3->txt.clear();
    lbl2->SetAlph(0.5f);
    lbl3->SetAlph(0.5f);
  }
}

void TScreen_Controls::Update() {
  // Escape leaves as the back button does.
  if (KeyHit(VK_ESCAPE)) ButtonBack();
}

void TScreen_Controls::ButtonBack() {
  // The edits were made in `options` itself, so loading the stored options is what discards them.
  TOptions::LoadOptions();
  TScreen::SetActive(u"options", u"");
}

void TScreen_Controls::ButtonTick() {
  // The result of saving is not looked at here: the options screen follows either way.
  TOptions::SaveOptionsOrSay();
  TScreen::SetActive(u"options", u"");
}

// Drops this struct's hold on the panels and images. The screen list and the `bindingschanged`
// hook are left as they are; with the panels null, RefreshButtons passes over the part that shows
// and hides them.
void TScreen_Controls::Reset() { state = TState(); }

}  // namespace kv
