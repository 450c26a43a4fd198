// The screen system: every screen of the current build, the one current screen, the focused
// gadget, the interface fonts, the mapping of keys, joystick and mouse to six navigation codes,
// the focus moves between gadgets, and the step and frame of the current screen inside the
// 800 x 600 layout area, which sits centred in a larger window.
//
// Screens and gadgets are shared objects. Everything that runs a callback holds what it works on
// for the length of the call, so a callback may clear and rebuild every screen (after a change
// of language) while it runs.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/Gadget.h"
#include "ui/Media.h"
#include "ui/ToolkitHooks.h"

namespace kv {

struct TScreen;
struct THelpBox;
using ScreenPtr = std::shared_ptr<TScreen>;
using HelpBoxPtr = std::shared_ptr<THelpBox>;

// Navigation codes of TScreen::GetInput.
enum : int { kNavNone = 0, kNavUp, kNavDown, kNavLeft, kNavRight, kNavEnter, kNavTab };

struct TScreen {
  String name;  // matched without regard to case by SetActive
  ObjectList<TGadget> gadgetlist;  // top-level gadgets in drawing and focus order
  Image bg;
  std::function<void()> fDraw;    // after the background, clipped to the layout area
  std::function<void()> fUpdate;  // at the end of every logic step while current
  ObjectList<THelpBox> lHelp;     // the screen's help pages; HelpPages adds the first
  String helptext;                // the first page's text
  bool helpmade = false;          // the first page is in lHelp

  // Loads the fonts (first call only), the default background, the pointer and the two
  // interface sounds; then the gadgets' own set-up.
  static void SetUp();
  // Fonts by gadget font size 0..3 (10, 14, 22 and 32 pixels) from the interface font of the
  // language: "Inc/RUSSIAN.TTF" for "ru", else "Inc/TCCEB.TTF".
  static void SetUpFonts(const String& language);
  // A new screen at the end of screenlist; the first one after ClearAll becomes current. An
  // empty bg gives defaultbg.
  static ScreenPtr CreateScreen(const String& name, const Image& bg, std::function<void()> fDraw,
                                std::function<void()> fUpdate);
  // No current screen, every screen cleared, screenlist emptied.
  static void ClearAll();

  // The screen's help pages, the first one (from helptext) made when they are first asked for:
  // few screens' help is ever opened, and a page holds large pictures.
  ObjectList<THelpBox>& HelpPages();

  void AddGadget(const GadgetPtr& gadget);
  void Clear();
  void ClearGadgetList();
  // By value: the caller may pass activegadget itself, which this clears.
  void RemoveGadget(GadgetPtr gadget);
  // Every top-level gadget followed directly by its children (one level), freshly built.
  std::vector<GadgetPtr> GetGadgetList() const;

  // Where the layout area starts inside the window, and the picture around it.
  static void UpdateOffset();
  // Clears every screen and builds them all again.
  static void ResetScreens();
  // Makes the screen of that name (any case) current and focuses gadgetname; "" keeps a
  // focused gadget of the same name or lets the toolkit pick one. Unknown names change nothing.
  static ScreenPtr SetActive(const String& name, const String& gadgetname);
  static void SetActiveGadget(const String& name);
  static void FindNewActiveGadget();

  // One frame: the current screen drawn with the fraction of a step left over, then the pointer.
  static void Render(float fraction);
  void Draw();
  // The picture and darkening around the layout area in a larger window.
  static void RenderBorder();
  static void DrawMouse();

  // One logic step of the current screen.
  static void Update();
  void CheckInput();
  // One poll of keyboard, joystick and mouse: a navigation code (kNav...).
  static int GetInput();
  void MoveSelection(int direction);
  void MouseSelection();
  void TabToGadget();
  // Exact, case-sensitive, children included; empty when none.
  GadgetPtr GetGadgetByName(const String& name) const;

  // ---- Modal functions ----------------------------------------------------------------------
  // They run their own frame loop inside the caller until the user answers, then give back the
  // screen and the focus that were current. In a headless run with scripted dialogs, once the
  // input script is used up a queued dialog answer decides (else OK/Yes, "cancel", next page).
  // A message box: type 0 OK, 1 No and Yes; grab 1 shows the current screen behind it.
  // 1 for OK or Yes, 0 for No.
  static int DoMessage(const String& text, int type, int grab);
  static void MessageDone();
  // A prompt with an input box (hideinput 1 shows "*"), Cancel and OK: the text typed, or
  // "cancel" for Cancel.
  static String DoMessageGetText(const String& text, int hideinput);
  static void TextEntered();
  static void InputDone();
  static void InputCancel();
  // One frame of the loading screen with a progress bar at percent (-1 keeps the last); tipmode
  // 1 a new tip, -1 the current tip, 0 no tip, anything else leaves the tip as it was.
  static void DoProgressBar(float percent, const String& text, const String& fillcolour, int tipmode);
  // The picture behind the main menu and the loading screen: one copy serves both.
  static Image MenuBackground();
  // Lets the textures of the loading screen and the menu background go, and the copy the window
  // keeps of the last frame: what a match, which shows none of them, need not hold. They are made
  // again from their pictures when next drawn.
  static void LetLoadingScreenGo();
  // The same but for the background, which the menus draw: start-up's bar is not shown again
  // until a match loads (the screens built on the first press are built without it).
  static void LetLoadingBarGo();
  // The current screen's help pages one after another; tutorial 1 adds End Tutorial.
  static int DoHelp(int tutorial);
  static void ButtonHelp();
  static void Tutorial();
  // The help pages' buttons: the next page, and the end of a tutorial.
  static void ButtonHelpOk();
  static void ButtonEndTutorial();
};

struct TProgressBar;
struct TPanel;

// What the loading screen keeps between its frames.
struct TLoadingScreen {
  std::shared_ptr<TProgressBar> bar;
  Image background;
  std::shared_ptr<TPanel> tippanel;
  LabelPtr tiplabel;
  float percent = 0;
  bool operator==(const TLoadingScreen&) const = default;
};

// ---- The screen system's state: one instance, `screensystem`; ResetScreens makes it fresh ----
struct TScreenSystem {
  ObjectList<TScreen> screenlist;  // every screen of the current build, in creation order
  ScreenPtr currentscreen;
  GadgetPtr activegadget;  // may belong to another screen after a change of screen
  RasterFont fonts[4];
  Image defaultbg;
  Image imgCursor;  // 2 frames: the plain pointer, the pointer over a focused gadget
  Sound sndClick;   // a gadget is activated
  Sound sndSelect;  // the focus moves
  float tween = 0;  // the last render fraction
  float offsetx = 0;
  float offsety = 0;
  Image stadiumbg;
  // The pointer and the navigation input.
  float mousex = 0, mousey = 0;
  float lastmousex = 0, lastmousey = 0;
  int mousetime = 0;  // currenttime of the last pointer movement or click; 0 while hidden
  int stickcentred = 1;
  int lastrepeat = 0;  // currenttime of the last navigation code; 0 while no direction is held
  // A click that ended a table's browsing or a box's typing is not lost: at the next reading of
  // the input it goes on to the gadget under the pointer of the screen it was made on (a screen
  // changed meanwhile drops it). A click on the box whose typing it ended goes no further.
  ScreenPtr clickgoeson;
  GadgetPtr clickleft;
  // The answer of a running message box or help page.
  int messageresult = 0;
  // The answer of a running text-entry box; empty while it waits.
  String inputresult;
  TLoadingScreen loading;
  bool operator==(const TScreenSystem&) const = default;
};
extern TScreenSystem screensystem;

// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `screensystem`.

// The program's build of every screen and the career's tips are `toolkithooks.buildallscreens`
// and `toolkithooks.careertips` (ui/ToolkitHooks.h).

// Screen system state back to before SetUp: a fresh `screensystem`, and the gadget toolkit's
// shared pictures and pulse (tests).
void ResetScreens();

}  // namespace kv
