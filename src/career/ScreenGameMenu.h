// The career's game menu, the hub of a career: the title panel across the top (name, bank,
// energy, options, help, save and quit) and the navigation panel across the bottom (date, next
// opponent, the five navigation buttons and the Play button). Both panels are built once per
// screen build and the same objects frame every career screen (AddFrame). Entering the game
// menu lands on the home screen with both panels refreshed.
#pragma once
#include <functional>
#include <map>

#include "core/StateFields.h"
#include "core/String.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_GameMenu {
  // The screen's gadgets and state: one object, so that Reset brings every field back. Every
  // use names it: `state.field` in the screen's own methods, `TScreen_GameMenu::state.field` elsewhere.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_title, pan_nav;
    ButtonPtr options, quit, help, btn_play;
    LabelPtr lbl_name, lbl_cash, lbl_year, lbl_week, lbl_nextopp2;
    ProgressBarPtr prg_energy;  // gadget name "prg_Achievements"
    // The icons of the game menu by file name, loaded on the first build and kept for the run.
    std::map<String, Image> icons;
    // The Play button's icon, kept across screen builds.
    String playicon = u"PlayBall.png";
    // The front-end screens the title panel opens, installed by the program (the career does
    // not reach them): the options, and the main menu after save and quit. Unset they do
    // nothing.
    Hook<void()> showoptions, showmainmenu;
    // The difficulty choice that the start of a career shows over the game menu, installed by
    // the program as well.
    Hook<void()> showdifficulty;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // The title and navigation panels added to a career screen, in that order: the one call every
  // career screen built after the game menu makes first.
  static void AddFrame(const ScreenPtr& s);
  // An icon of the game menu's set ("Casino.png", "World14.png" ...); empty before the first build.
  static Image Icon(const String& file);
  static void SetUpScreen();
  static void UpdateTitlePanel();
  static void UpdateNavPanel();
  // The Play button's picture, a file of the icon folder ("PlayBall.png" ...).
  static void SetPlayIcon(const String& file);
  // The Play button: the career's day step (TProfile::PressPlay) with the music; at debug level 2
  // with left Control held on the leagues viewer, the developer's jump to the picked week.
  static void ButtonPlay();
  static void ButtonCompetitions();
  static void ButtonRelationships();
  // Saves the career, drops it for a fresh profile and goes back to the main menu.
  static void ButtonQuit();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
