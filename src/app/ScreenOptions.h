// The options screen: one row of buttons per option, the button of the current value coloured.
// Changes take effect at once; the tick keeps them (the options file is written), the back
// button reads the file again and so throws them away.
#pragma once
#include "core/String.h"
#include "ui/Combo.h"
#include "ui/InputBox.h"
#include "ui/Button.h"

namespace kv {

struct TScreen;

// The title bar (font size 4 asks for more than the four fonts: the largest serves) and the
// navigation bar with the back and tick buttons that the options and controls screens share.
void AddTitleAndBackTick(const std::shared_ptr<TScreen>& scr, const String& title, const String& titlecolour,
                         GadgetCallback back, GadgetCallback tick);

// The colour of the button that shows an option's current value.
extern const char16_t* const selectedcolour;

struct TScreen_Options {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    String returnscreen;  // the screen the options go back to
    int openscreen = 0, openwindow = 0, opencurrency = 0;  // the values when the screen was opened
    int resolutionmessageshown = 0;  // once per run
    ButtonPtr options_langim;
    ComboPtr cmb_resolution;
    InputBoxPtr inp_SaveName;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void RefreshButtons();
  // The save-name box: greyed and empty from the main menu or before the career has a club,
  // else the career's save name, usable.
  static void RefreshSaveName();

  static void ButtonLanguage();
  static void ButtonWindow();
  static void ComboRes();
  static void ButtonDifficulty();
  static void ButtonMusic();
  static void ButtonSFX();
  static void ButtonToolTips();
  static void ButtonDistance();
  static void ButtonCurrency();
  static void ButtonEditControls();
  static void ButtonMatchLength();
  static void ButtonMatchSpeed();
  static void ButtonRadar();
  static void ButtonCam();
  static void ButtonMatchFx();
  static void ButtonBossFx();
  static void ButtonHighlightBall();
  static void ButtonShowEnergy();
  static void ButtonFixKick();
  static void ButtonFreekicks();
  static void ButtonCorners();

  static void Update();  // Escape: back
  static void ButtonBack();
  static void ButtonTick();
  static void ResetScreen();

  static void Reset();  // tests
};

}  // namespace kv
