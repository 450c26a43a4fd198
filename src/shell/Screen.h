// The screen system: one current screen, updated in fixed steps and drawn once per frame inside
// the 800 x 600 layout area, which sits centred in a larger window.
//
// What is here is what the front-end loop needs before the toolkit's gadgets exist: the current
// screen, the layout offset, the border around the layout area, and the step and frame entries.
// A frame without a current screen draws nothing but the border.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/String.h"
#include "shell/Media.h"

namespace kv {

struct TScreen;
using ScreenPtr = std::shared_ptr<TScreen>;

struct TScreen {
  String name;
  Image bg;
  std::function<void()> fDraw;
  std::function<void()> fUpdate;

  // Loads the shared media of the toolkit; the fonts only on the first call.
  static int SetUp();
  // Fonts by gadget font size 0..3 (10, 14, 22 and 32 pixels) from the interface font of the
  // language: "Inc/RUSSIAN.TTF" for "ru", else "Inc/TCCEB.TTF".
  static int SetUpFonts(const String& language);
  // Where the layout area starts inside the window, and the picture around it.
  static int UpdateOffset();
  // One logic step of the current screen.
  static int Update();
  // One frame: the current screen drawn with the fraction of a step left over.
  static int Render(float fraction);
  // The picture and darkening around the layout area in a larger window.
  static int RenderBorder();

  // Draws this screen: border, background, its own drawing.
  void Draw();
};

extern std::vector<ScreenPtr> screenlist;
extern ScreenPtr currentscreen;
extern RasterFont fonts[4];
extern Image defaultbg;
extern Image stadiumbg;
extern Sound sndClick;
extern Sound sndSelect;
extern float tween;
extern float offsetx;
extern float offsety;

// Screen system state back to before SetUp (tests).
void ResetScreens();

}  // namespace kv
