/*
 * Keeps the current screen and draws it in a layout area centred in the window. UpdateOffset turns
 * the window size into offsetx and offsety, which RenderBorder and Draw then read, so it has to
 * run again after the size changes. Update runs the screen's step callback, and Render stores the
 * step fraction in tween before drawing.
 */
#include "shell/Screen.h"

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "shell/Game.h"

namespace kv {

std::vector<ScreenPtr> screenlist;
ScreenPtr currentscreen;
RasterFont fonts[4];
Image defaultbg;
Image imgCursor;
Image stadiumbg;
Sound sndClick;
Sound sndSelect;
float tween = 0;
float offsetx = 0;
float offsety = 0;

int TScreen::SetUpFonts(const String& language) {
  const String file = language == u"ru" ? u"Inc/RUSSIAN.TTF" : u"Inc/TCCEB.TTF";
  const int sizes[4] = {10, 14, 22, 32};
  for (int i = 0; i < 4; ++i) fonts[i] = LoadMyFont(file, sizes[i], 4);
  SetImageFont(fonts[1]);
  return 0;
}

int TScreen::SetUp() {
  // The first font stands for the whole set: while it is empty everything here is loaded, and
  // ResetScreens empties it so that the next call loads again.
  if (!fonts[0]) {
    SetUpFonts(u"en");
    defaultbg = LoadMyImage(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    imgCursor = LoadMyAnimImage(u"GameMedia/Images/Interface/Cursor.png", 22, 33, 0, 2, -1);
    if (imgCursor) SetImageHandle(imgCursor, 8, 0);
    sndClick = LoadMySound(u"GameMedia/Sounds/Click.ogg", 0);
    sndSelect = LoadMySound(u"GameMedia/Sounds/Select.ogg", 0);
  }
  return 0;
}

int TScreen::UpdateOffset() {
  WriteLog(u"UpdateOffset");
  // Half the spare space goes on each side: 1024 x 768 gives 112 and 84.
  offsetx = static_cast<float>((screenwidth - virtualwidth) / 2);
  offsety = static_cast<float>((screenheight - virtualheight) / 2);
  // A window smaller than the layout would give a negative offset; the layout then starts at the
  // edge.
  if (screenwidth <= 800) offsetx = 0;
  if (screenheight <= 600) offsety = 0;
  WriteLog(u"offsetX:" + FloatToString(offsetx));
  WriteLog(u"offsetY:" + FloatToString(offsety));
  if (screenwidth > 800) {
    if (screenheight == 600) {
      // The height of the loaded picture tells which of the two is in memory, so a file is read
      // only when the window changes between 600 high and another height.
      if (!stadiumbg || ImageHeight(stadiumbg) > 600) {
        stadiumbg = LoadMyImage(u"GameMedia/Images/Backgrounds/StadiumBG2.jpg", -1);
        if (stadiumbg) SetImageHandle(stadiumbg, 240, 0);
      }
    } else if (!stadiumbg || ImageHeight(stadiumbg) == 600) {
      stadiumbg = LoadMyImage(u"GameMedia/Images/Backgrounds/StadiumBG.jpg", -1);
      if (stadiumbg) SetImageHandle(stadiumbg, 505, 503);
    }
  }
  return 0;
}

int TScreen::RenderBorder() {
  if (offsetx <= 0 && offsety <= 0) return 0;
  if (stadiumbg) DrawImage(stadiumbg, offsetx, offsety);
  SetColour(0, 0, 0);
  SetAlpha(0.5f);
  const float sw = static_cast<float>(screenwidth);
  // The side bars cover only the 600 rows between the top and bottom bars, so no corner is
  // darkened twice. At 1024 x 768 the top bar is 1024 x 84 and the left one 112 x 600.
  DrawRect(0, 0, sw, offsety);
  DrawRect(0, offsety + 600, sw, offsety);
  DrawRect(0, offsety, offsetx, 600);
  DrawRect(offsetx + 800, offsety, offsetx, 600);
  SetColour(255, 255, 255);
  SetAlpha(1);
  return 0;
}

void TScreen::Draw() {
  SetColour(255, 255, 255);
  SetScale(1, 1);
  SetAlpha(1);
  SetRotation(0);
  SetBlend(ALPHABLEND);
  SetOrigin(0, 0);
  RenderBorder();
  // The origin is still 0, 0 here, so the offset is passed in; fDraw runs after the origin has
  // moved and can count from the layout's own corner.
  if (bg) DrawImageRect(bg, offsetx, offsety, virtualwidth, virtualheight);
  SetOrigin(offsetx, offsety);
  if (fDraw) {
    SetViewport(static_cast<int>(offsetx), static_cast<int>(offsety), virtualwidth, virtualheight);
    fDraw();
    SetViewport(0, 0, screenwidth, screenheight);
  }
  SetOrigin(0, 0);
}

int TScreen::Update() {
  if (!currentscreen) return 0;
  // Hold the screen: a callback may replace the current one while it runs.
  ScreenPtr screen = currentscreen;
  if (screen->fUpdate) screen->fUpdate();
  return 0;
}

int TScreen::Render(float fraction) {
  tween = fraction;
  if (ScreenPtr screen = currentscreen) {
    screen->Draw();
  } else {
    // Nothing to show yet: a clear frame.
    SetOrigin(0, 0);
    Cls();
    RenderBorder();
  }
  return 0;
}

void ResetScreens() {
  screenlist.clear();
  currentscreen.reset();
  for (RasterFont& f : fonts) f.reset();
  defaultbg.reset();
  imgCursor.reset();
  stadiumbg.reset();
  sndClick.reset();
  sndSelect.reset();
  tween = 0;
  offsetx = offsety = 0;
}

}  // namespace kv
