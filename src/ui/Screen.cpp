// The screen system: the screens of a build, the current screen and the focus, and the frame.
#include "ui/Screen.h"

#include "core/Log.h"
#include "core/Text.h"
#include "ui/ScreenMessage.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/ScreenBuildHook.h"

namespace kv {

TScreenSystem screensystem;
// Made before any unit's dynamic initialisation (it holds only plain pointers): the parts that
// install their hooks at start-up may run first.
constinit TToolkitHooks toolkithooks;
void ResetToolkitHooks() { toolkithooks = TToolkitHooks(); }

// ---- Set-up and the screens of a build --------------------------------------------------------

void TScreen::SetUpFonts(const String& language) {
  const String file = language == u"ru" ? u"Inc/RUSSIAN.TTF" : u"Inc/TCCEB.TTF";
  const int sizes[4] = {10, 14, 22, 32};
  for (int i = 0; i < 4; ++i) screensystem.fonts[i] = LoadMyFont(file, sizes[i], 4);
  SetImageFont(screensystem.fonts[1]);
}

void TScreen::SetUp() {
  // fonts[0] stands for the whole group: after an earlier SetUpFonts this would skip the
  // background, the pointer and the sounds too.
  if (!screensystem.fonts[0]) {
    SetUpFonts(u"en");
    screensystem.defaultbg = LoadMyImageWhenDrawn(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    screensystem.imgCursor = LoadMyAnimImage(u"GameMedia/Images/Interface/Cursor.png", 22, 33, 0, 2, -1);
    if (screensystem.imgCursor) SetImageHandle(screensystem.imgCursor, 8, 0);
    screensystem.sndClick = LoadMySound(u"GameMedia/Sounds/Click.ogg", 0);
    screensystem.sndSelect = LoadMySound(u"GameMedia/Sounds/Select.ogg", 0);
  }
  TGadget::SetUp();
}

ScreenPtr TScreen::CreateScreen(const String& name, const Image& bg, std::function<void()> fDraw,
                                std::function<void()> fUpdate) {
  WriteLog(u"Create Screen:" + name);
  auto screen = std::make_shared<TScreen>();
  // Listed and named before SetActive below, which looks the name up in screenlist; not finding
  // it, SetActive would run the finishscreenbuild hook in the middle of a build.
  screensystem.screenlist.AddLast(screen);
  screen->name = name;
  screen->bg = bg ? bg : screensystem.defaultbg;
  screen->fDraw = std::move(fDraw);
  screen->fUpdate = std::move(fUpdate);
  // The first screen of a build is current at once, before anything sets it up.
  if (!screensystem.currentscreen) SetActive(name, String());
  const String key = u"help_" + ToLower(name);
  screen->helptext = GetLocalisedText(TLocale::HasText(key) ? key : String(u"help_nohelp"));
  return screen;
}

ObjectList<THelpBox>& TScreen::HelpPages() {
  // A flag rather than a test for an empty list: pages may already have been added, and AddFirst
  // still puts this one in front of them.
  if (!helpmade) {
    helpmade = true;
    lHelp.AddFirst(THelpBox::Create(nullptr, virtualwidth / 2 - 240, virtualheight / 2 - 130, 480, 260, helptext, 0, 3));
  }
  return lHelp;
}

void TScreen::ClearAll() {
  screensystem.currentscreen.reset();
  for (const ScreenPtr& s : screensystem.screenlist) s->Clear();
  screensystem.screenlist.Clear();
}

void TScreen::AddGadget(const GadgetPtr& gadget) { gadgetlist.AddLast(gadget); }

void TScreen::Clear() {
  screensystem.activegadget.reset();
  bg.reset();
  ClearGadgetList();
}

void TScreen::ClearGadgetList() {
  for (const GadgetPtr& g : gadgetlist)
    if (!g->children.IsEmpty()) g->ClearChildren();
  gadgetlist.Clear();
}

void TScreen::RemoveGadget(GadgetPtr gadget) {
  // FindNewActiveGadget leaves the focus as it is when it finds nothing, so without this the
  // removed gadget could keep it. When it does find one, the focus moves there, even if a
  // different gadget was removed.
  if (gadget && gadget == screensystem.activegadget) screensystem.activegadget.reset();
  gadgetlist.Remove(gadget);
  FindNewActiveGadget();
}

// The copy keeps its gadgets alive, so a loop over it runs to its end even when a callback empties
// gadgetlist; a gadget removed meanwhile still gets its turn.
std::vector<GadgetPtr> TScreen::GetGadgetList() const {
  std::vector<GadgetPtr> all;
  for (const GadgetPtr& g : gadgetlist) {
    all.push_back(g);
    for (const GadgetPtr& c : g->children) all.push_back(c);
  }
  return all;
}

GadgetPtr TScreen::GetGadgetByName(const String& name) const {
  for (const GadgetPtr& g : GetGadgetList())
    if (g->name == name) return g;
  return nullptr;
}

void TScreen::UpdateOffset() {
  WriteLog(u"UpdateOffset");
  // 1024 x 768 around an 800 x 600 layout gives 112 and 84. A smaller window would give a negative
  // offset, which the two tests below turn into 0.
  screensystem.offsetx = static_cast<float>((session.screenwidth - virtualwidth) / 2);
  screensystem.offsety = static_cast<float>((session.screenheight - virtualheight) / 2);
  if (session.screenwidth <= 800) screensystem.offsetx = 0;
  if (session.screenheight <= 600) screensystem.offsety = 0;
  WriteLog(u"offsetX:" + FloatToString(screensystem.offsetx));
  WriteLog(u"offsetY:" + FloatToString(screensystem.offsety));
  if (session.screenwidth > 800) {
    if (session.screenheight == 600) {
      // The height of the loaded picture serves to tell which of the two it is, so repeated calls
      // load again only when the window changes between 600 high and another height.
      if (!screensystem.stadiumbg || ImageHeight(screensystem.stadiumbg) > 600) {
        screensystem.stadiumbg = LoadMyImage(u"GameMedia/Images/Backgrounds/StadiumBG2.jpg", -1);
        if (screensystem.stadiumbg) SetImageHandle(screensystem.stadiumbg, 240, 0);
      }
    } else if (!screensystem.stadiumbg || ImageHeight(screensystem.stadiumbg) == 600) {
      screensystem.stadiumbg = LoadMyImage(u"GameMedia/Images/Backgrounds/StadiumBG.jpg", -1);
      if (screensystem.stadiumbg) SetImageHandle(screensystem.stadiumbg, 505, 503);
    }
  }
}

// Unlike the free ResetScreens below, this keeps the fonts, shared pictures and sounds loaded.
// With no buildallscreens hook it leaves no screens at all.
void TScreen::ResetScreens() {
  WriteLog(u"ResetScreens");
  ClearAll();
  if (toolkithooks.buildallscreens) toolkithooks.buildallscreens();
}

// ---- Current screen and focus -----------------------------------------------------------------

ScreenPtr TScreen::SetActive(const String& name, const String& gadgetname) {
  WriteLog(u"SetActive:" + name);
  const String wanted = ToLower(name);
  bool found = false;
  for (const ScreenPtr& s : screensystem.screenlist)
    if (ToLower(s->name) == wanted) screensystem.currentscreen = s, found = true;
  if (!found && toolkithooks.finishscreenbuild) {
    // A screen of the build still to come: build the rest now, and look again.
    toolkithooks.finishscreenbuild();
    for (const ScreenPtr& s : screensystem.screenlist)
      if (ToLower(s->name) == wanted) screensystem.currentscreen = s;
  }
  // With no name given, the focused gadget's name is looked up on the current screen, so the focus
  // passes to its namesake there or, failing that, to the first live gadget. An empty, dead or
  // hidden focus is left untouched.
  if (!gadgetname.empty()) {
    SetActiveGadget(gadgetname);
  } else if (GadgetPtr focused = screensystem.activegadget; focused && focused->alive == 1 && focused->hidden == 0) {
    SetActiveGadget(focused->name);
  }
  return screensystem.currentscreen;
}

void TScreen::SetActiveGadget(const String& name) {
  ScreenPtr screen = screensystem.currentscreen;
  if (!screen) return;
  const String wanted = ToLower(name);
  // A name match is enough, even for a hidden or dead gadget; only the fallback at the end looks
  // at those flags.
  for (const GadgetPtr& g : screen->gadgetlist) {
    if (ToLower(g->name) == wanted) {
      screensystem.activegadget = g;
      return;
    }
    for (const GadgetPtr& c : g->children)
      if (ToLower(c->name) == wanted) {
        screensystem.activegadget = c;
        return;
      }
  }
  FindNewActiveGadget();
}

void TScreen::FindNewActiveGadget() {
  ScreenPtr screen = screensystem.currentscreen;
  if (!screen) return;
  for (const GadgetPtr& g : screen->gadgetlist) {
    // A hidden gadget takes its children out of the search, while a dead one that shows only
    // passes the turn to them.
    if (g->hidden == 1) continue;
    if (g->alive == 1) {
      screensystem.activegadget = g;
      return;
    }
    for (const GadgetPtr& c : g->children)
      if (c->alive == 1) {
        screensystem.activegadget = c;
        return;
      }
  }
}

// ---- Drawing ----------------------------------------------------------------------------------

void TScreen::Render(float fraction) {
  screensystem.tween = fraction;
  if (ScreenPtr screen = screensystem.currentscreen) {
    screen->Draw();
  } else {
    // Nothing to show yet: a clear frame.
    SetOrigin(0, 0);
    Cls();
    RenderBorder();
  }
  DrawMouse();
}

void TScreen::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  SetOrigin(0, 0);
  RenderBorder();
  if (bg) DrawImageRect(bg, screensystem.offsetx, screensystem.offsety, virtualwidth, virtualheight);
  // The border and the background above are placed in window pixels; from here on gadgets draw in
  // layout coordinates. SetViewport ignores the origin, so it is given the offsets itself.
  SetOrigin(screensystem.offsetx, screensystem.offsety);
  if (fDraw) {
    SetViewport(static_cast<int>(screensystem.offsetx), static_cast<int>(screensystem.offsety), virtualwidth, virtualheight);
    auto draw = fDraw;  // the callback may replace this screen's
    draw();
    SetViewport(0, 0, session.screenwidth, session.screenheight);
  }
  const std::vector<GadgetPtr> all = GetGadgetList();
  for (const GadgetPtr& g : all) g->Draw();
  // Open item lists lie on top of every gadget.
  for (const GadgetPtr& g : all)
    if (g->ListOpen()) g->DrawItems();
  // Later drawing covers earlier: the highlight goes over open lists, tooltips over that, and
  // messages last, from the window's corner again.
  if (GadgetPtr focused = screensystem.activegadget) focused->DrawHighlight();
  if (options.tooltips == 1)
    for (const GadgetPtr& g : all)
      if (g->lbl_ToolTip && g->hidden == 0) g->lbl_ToolTip->Draw();
  SetOrigin(0, 0);
  TScreenMessage::DrawAll();
}

void TScreen::RenderBorder() {
  if (screensystem.offsetx <= 0 && screensystem.offsety <= 0) return;
  if (screensystem.stadiumbg) DrawImage(screensystem.stadiumbg, screensystem.offsetx, screensystem.offsety);
  SetColour(0, 0, 0);
  SetAlpha(0.5f);
  const float sw = static_cast<float>(session.screenwidth);
  // The top and bottom bars span the window and the side bars only the height between, so no
  // corner is darkened twice. At 1024 x 768 they are 84 high and 112 wide.
  DrawRect(0, 0, sw, screensystem.offsety);
  DrawRect(0, screensystem.offsety + 600, sw, screensystem.offsety);
  DrawRect(0, screensystem.offsety, screensystem.offsetx, 600);
  DrawRect(screensystem.offsetx + 800, screensystem.offsety, screensystem.offsetx, 600);
  SetColour(255, 255, 255);
  SetAlpha(1);
}

void TScreen::DrawMouse() {
  if (screensystem.mousetime == 0) return;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  DrawImage(screensystem.imgCursor, screensystem.mousex, screensystem.mousey, screensystem.activegadget ? 1 : 0);
}

// ---- One logic step ---------------------------------------------------------------------------

void TScreen::Update() {
  // Held for the whole step: a callback may clear every screen while it runs.
  ScreenPtr screen = screensystem.currentscreen;
  if (!screen) return;
  for (const GadgetPtr& g : screen->GetGadgetList())
    if (g->ListOpen()) {
      // An open list has the step to itself: input, the other gadgets, the progress pass and
      // fUpdate all wait until it closes.
      g->Update();
      return;
    }
  GadgetPtr focused = screensystem.activegadget;
  if (focused && focused->HoldsInput()) {
    // Navigation and the ordinary gadget updates stop while one gadget holds the input, but the
    // progress pass and fUpdate below go on.
    focused->UpdateHeld();
  } else {
    screen->CheckInput();
    if (ScreenPtr now = screensystem.currentscreen)
      for (const GadgetPtr& g : now->GetGadgetList()) {
        g->Update();
        g->UpdateChildren();
        g->UpdateToolTip();
      }
  }
  // Read again, as a callback in the loop above may have changed the screen or left none.
  ScreenPtr now = screensystem.currentscreen;
  if (!now) return;
  for (const GadgetPtr& g : now->GetGadgetList()) g->UpdateProgress();
  if (now->fUpdate) {
    // A copy runs, since a callback that replaces fUpdate would otherwise destroy the function it
    // is in.
    auto update = now->fUpdate;
    update();
  }
}

// The fonts go with the rest, so the next SetUp loads everything again; toolkithooks keeps its
// hooks.
void ResetScreens() {
  screensystem = TScreenSystem{};
  ResetGadgets();
}

}  // namespace kv
