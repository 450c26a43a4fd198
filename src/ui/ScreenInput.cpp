// The screen system's input: keyboard, joystick and mouse mapped to navigation codes with key
// repeat, and the focus moved between gadgets by direction, pointer and Tab.
#include <cmath>
#include <utility>

#include "core/Geometry.h"
#include "core/Log.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "ui/Table.h"
#include "ui/ScreenBuildHook.h"

namespace kv {

namespace {

constexpr int kPointerHideMs = 12000;
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatStepMs = 30;

bool ComboListOpen() {
  ScreenPtr screen = screensystem.currentscreen;
  if (!screen) return false;
  for (const GadgetPtr& g : screen->GetGadgetList())
    if (g->ListOpen()) return true;
  return false;
}

// The code of a keyboard or joystick navigation: the pointer hides and the repeat restarts.
int Navigate(int code) {
  screensystem.lastrepeat = frameclock.currenttime;
  screensystem.mousetime = 0;
  return code;
}

// -1 below -0.5, 1 above 0.5, else as it is.
float Snap(float v) { return v < -0.5f ? -1.0f : (v > 0.5f ? 1.0f : v); }

// The pointer in layout pixels, and when it last moved. A window whose pixels are not the
// drawing's (smaller than the layout, or a full screen that kept the display's size) shows it
// scaled, so the pointer is scaled too.
void UpdatePointer() {
  const int ww = WindowWidth(), wh = WindowHeight();
  if (ww > 0 && wh > 0 && (ww != session.screenwidth || wh != session.screenheight)) {
    screensystem.mousex = static_cast<float>(MouseX()) / static_cast<float>(ww) * static_cast<float>(session.screenwidth);
    screensystem.mousey = static_cast<float>(MouseY()) / static_cast<float>(wh) * static_cast<float>(session.screenheight);
  } else {
    screensystem.mousex = static_cast<float>(MouseX());
    screensystem.mousey = static_cast<float>(MouseY());
  }
  if (screensystem.mousex != screensystem.lastmousex || screensystem.mousey != screensystem.lastmousey) screensystem.mousetime = frameclock.currenttime;
  screensystem.lastmousex = screensystem.mousex;
  screensystem.lastmousey = screensystem.mousey;
  if (screensystem.mousetime + kPointerHideMs < frameclock.currenttime) screensystem.mousetime = 0;
}

// The direction held on the keys or the stick (kNavUp, kNavDown, kNavLeft, kNavRight), or 0.
int HeldDirection(bool joystick, bool analog, int port) {
  int d = 0;
  if (KeyDown(options.controlUp[0])) d = kNavUp;
  if (KeyDown(options.controlDown[0])) d = kNavDown;
  if (KeyDown(options.controlLeft[0])) d = kNavLeft;
  if (KeyDown(options.controlRight[0])) d = kNavRight;
  if (joystick) {
    float hx = 0, hy = 0;
    if (analog) {
      hx = Snap(JoyX(port));
      hy = Snap(JoyY(port));
    } else {
      if (JoyDown(options.controlUp[1], port)) hy = -1;
      if (JoyDown(options.controlDown[1], port)) hy = 1;
      if (JoyDown(options.controlLeft[1], port)) hx = -1;
      if (JoyDown(options.controlRight[1], port)) hx = 1;
    }
    if (hy < -0.5f) d = kNavUp;
    if (hy > 0.5f) d = kNavDown;
    if (hx < -0.5f) d = kNavLeft;
    if (hx > 0.5f) d = kNavRight;
  }
  if (KeyDown(VK_UP)) d = kNavUp;
  if (KeyDown(VK_DOWN)) d = kNavDown;
  if (KeyDown(VK_LEFT)) d = kNavLeft;
  if (KeyDown(VK_RIGHT)) d = kNavRight;
  return d;
}

}  // namespace

int TScreen::GetInput() {
  UpdatePointer();

  // A click beside a table in browse mode first takes the table's row, as a select does, and a
  // click that ends a box's typing ends it; either then goes on here to the gadget under the
  // pointer. Without this the first click on a button after choosing a row with the pointer, or
  // after typing a name, only ended the browsing or the typing.
  if (ScreenPtr s = std::exchange(screensystem.clickgoeson, nullptr); s && s == screensystem.currentscreen) {
    const GadgetPtr left = std::exchange(screensystem.clickleft, nullptr);
    screensystem.mousetime = frameclock.currenttime;
    s->MouseSelection();
    if (left && screensystem.activegadget == left) return 0;
    return kNavEnter;
  }
  screensystem.clickleft.reset();

  if (MouseHit(1)) {
    screensystem.mousetime = frameclock.currenttime;
    // The pointer's position counts before its button: a click that comes in the same step as
    // a move goes to the gadget under the pointer, not to the one it left. An open list (or a
    // table in browse mode) handles the click itself.
    if (ScreenPtr s = screensystem.currentscreen) {
      GadgetPtr focused = screensystem.activegadget;
      if (!ComboListOpen() && !(focused && focused->HoldsInput())) {
        s->MouseSelection();
      } else if (!ComboListOpen() && focused && focused->HoldsInput() && !focused->MouseOver() &&
                 dynamic_cast<TTable*>(focused.get())) {
        screensystem.clickgoeson = s;
      }
    }
    return kNavEnter;
  }

  // Joystick: a push of the stick moves once and must come back inside the dead zone before it
  // moves again; bound buttons move once per press.
  const int port = options.j_Control == 2 ? 1 : 0;
  const bool joystick = JoyCount() > port;
  const bool analog = options.controlLeft[1] == -1;
  float sx = 0, sy = 0;
  if (joystick) {
    if (analog) {
      if (screensystem.stickcentred == 1) {
        sx = JoyX(port);
        sy = JoyY(port);
        if (std::fabs(sy) > 0.5f || std::fabs(sx) > 0.5f) screensystem.stickcentred = 0;
      }
      if (std::fabs(JoyX(port)) < 0.5f && std::fabs(JoyY(port)) < 0.5f) screensystem.stickcentred = 1;
    } else {
      if (JoyHit(options.controlUp[1], port)) sy = -1;
      if (JoyHit(options.controlDown[1], port)) sy = 1;
      if (JoyHit(options.controlLeft[1], port)) sx = -1;
      if (JoyHit(options.controlRight[1], port)) sx = 1;
    }
    if (JoyHit(options.controlKick[1], port) || JoyHit(options.controlKick2[1], port) || JoyHit(options.controlKick3[1], port)) {
      screensystem.lastrepeat = frameclock.currenttime;
      screensystem.mousetime = 0;
      return kNavEnter;
    }
  }

  if (KeyHit(options.controlUp[0]) || sy < -0.5f) return Navigate(kNavUp);
  if (KeyHit(options.controlDown[0]) || sy > 0.5f) return Navigate(kNavDown);
  if (KeyHit(options.controlLeft[0]) || sx < -0.5f) return Navigate(kNavLeft);
  if (KeyHit(options.controlRight[0]) || sx > 0.5f) return Navigate(kNavRight);
  // With the pointer in an open item list the kick keys do not pick the focused gadget.
  if (!(screensystem.mousetime != 0 && ComboListOpen()) &&
      (KeyHit(options.controlKick[0]) || KeyHit(options.controlKick2[0]) || KeyHit(options.controlKick3[0])))
    return Navigate(kNavEnter);
  if (KeyHit(VK_UP)) return Navigate(kNavUp);
  if (KeyHit(VK_DOWN)) return Navigate(kNavDown);
  if (KeyHit(VK_LEFT)) return Navigate(kNavLeft);
  if (KeyHit(VK_RIGHT)) return Navigate(kNavRight);
  if (KeyHit(VK_RETURN)) return Navigate(kNavEnter);
  if (KeyHit(VK_TAB)) return Navigate(kNavTab);

  // Held directions repeat: first after 300 ms, then every 30 ms.
  const int d = HeldDirection(joystick, analog, port);
  if (d != 0 && frameclock.currenttime > screensystem.lastrepeat + kRepeatDelayMs) {
    screensystem.lastrepeat = frameclock.currenttime - (kRepeatDelayMs - kRepeatStepMs);
    screensystem.mousetime = 0;
    return d;
  }
  if (d == 0) screensystem.lastrepeat = 0;
  return kNavNone;
}

void TScreen::CheckInput() {
  const int code = GetInput();
  switch (code) {
    case kNavEnter: {
      // Held through the call: the callback may rebuild every screen.
      GadgetPtr g = screensystem.activegadget;
      if (g && g->fHit && g->alive == 1 && g->hidden == 0) {
        PlaySound(screensystem.sndClick, gamechannels.interfacechannel);
        // Whatever the press leads to may reach any screen: a build left waiting behind the
        // first screen ends first, unless the gadget keeps to its own.
        if (toolkithooks.finishscreenbuild && !g->ownscreenonly) toolkithooks.finishscreenbuild();
        GadgetCallback hit = g->fHit;
        hit();
      }
      break;
    }
    case kNavTab: TabToGadget(); break;
    case kNavUp:
    case kNavDown:
    case kNavLeft:
    case kNavRight: MoveSelection(code); break;
    default:
      if (screensystem.mousetime != 0) MouseSelection();
      break;
  }
}

void TScreen::MoveSelection(int direction) {
  if (!ChannelPlaying(gamechannels.interfacechannel)) PlaySound(screensystem.sndSelect, gamechannels.interfacechannel);
  GadgetPtr focused = screensystem.activegadget;
  if (!focused) {
    FindNewActiveGadget();
    return;
  }
  std::vector<GadgetPtr> candidates;
  for (const GadgetPtr& g : GetGadgetList())
    if (g->hidden == 0 && g->alive == 1 && g != focused) candidates.push_back(g);

  const float fx = focused->desx, fy = focused->desy;
  GadgetPtr best;
  float bestd = 0;
  auto consider = [&](const GadgetPtr& g, float d) {
    if (!best || d < bestd) {
      best = g;
      bestd = d;
    }
  };
  // First the gadgets in the same column or row, centre to centre.
  for (const GadgetPtr& g : candidates) {
    bool in = false;
    switch (direction) {
      case kNavUp: in = g->desy < fy && g->desx == fx; break;
      case kNavDown: in = g->desy > fy && g->desx == fx; break;
      case kNavLeft: in = g->desx < fx && g->desy == fy; break;
      case kNavRight: in = g->desx > fx && g->desy == fy; break;
    }
    if (in)
      consider(g, GetDistance(g->desx + g->w / 2, g->desy + g->h / 2, fx + focused->w / 2, fy + focused->h / 2));
  }
  // Then anything on that side, corner to corner.
  if (!best)
    for (const GadgetPtr& g : candidates) {
      bool in = false;
      switch (direction) {
        case kNavUp: in = g->y < fy; break;
        case kNavDown: in = g->y > fy; break;
        case kNavLeft: in = g->x < fx; break;
        case kNavRight: in = g->x > fx; break;
      }
      if (in) consider(g, GetDistance(g->desx, g->desy, fx, fy));
    }
  if (best) screensystem.activegadget = best;
}

void TScreen::MouseSelection() {
  for (const GadgetPtr& g : GetGadgetList())
    if (g->hidden == 0 && g->alive == 1 && g->MouseOver()) {
      screensystem.activegadget = g;
      return;
    }
  screensystem.activegadget.reset();
}

void TScreen::TabToGadget() {
  std::vector<GadgetPtr> stops;
  for (const GadgetPtr& g : GetGadgetList())
    if (g->alive == 1 && g->hidden == 0 && g->TabStop()) {
      WriteLog(g->name);
      stops.push_back(g);
    }
  if (stops.empty()) return;
  GadgetPtr next = stops.front();
  for (size_t i = 0; i + 1 < stops.size(); ++i)
    if (stops[i] == screensystem.activegadget) {
      next = stops[i + 1];
      break;
    }
  SetActiveGadget(next->name);
  if (GadgetPtr now = screensystem.activegadget) now->TabbedTo();
  screensystem.mousetime = 0;
  FlushInput();
}

}  // namespace kv
