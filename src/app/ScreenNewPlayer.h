// The new-career screens of the front end. The new player: his name, nationality, the country
// whose league he wants to play in, position, side, skin and hair, a picture of him in a neutral
// kit, and the club trial that ends in his first contract offer. The difficulty: the choice that
// the start of a career shows over the game menu.
#pragma once
#include <functional>

#include "core/StateFields.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/InputBox.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_NewPlayer {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    InputBoxPtr inp_Name;
    ComboPtr cmb_Nation, cmb_ClubNation, cmb_Position, cmb_Side, cmb_Skin, cmb_Hair;
    ButtonPtr flag, btn_Kit;
    // The trial invitation is told once a run; a second attempt goes straight to the drills.
    int trialshown = 0;
    // Plays one drill of the trial and returns when it is over: the drills' set-up, unless a
    // test puts its own in.
    Hook<int(int)> playdrill;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // The trial's drills in the order they are played.
  static constexpr int kTrialDrills[7] = {1, 2, 4, 6, 9, 7, 3};
  // The sum of the seven skills that passes the trial.
  static constexpr int kTrialPass = 20;

  static void CreateScreen();
  static void SetUpScreen();
  static void ComboNation();
  static void ComboClubNation();
  static void ComboClubLeague();
  static void ComboPosition();
  static void ComboSide();
  static void ComboSkin();
  static void ComboHair();
  // The picture of the player in a grey kit with the chosen skin and hair.
  static void RefreshKit();
  // Checks the entries, then the club trial.
  static void ButtonPlay();
  static void DoClubTrial();
  // The player is dropped for a fresh one and the main menu shown.
  static void ButtonQuit();
  // Back to before the first build (tests).
  static void Reset();
};

struct TScreen_Difficulty {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    // The screen that was current when the choice opened, shown again once it is made.
    String returnscreen;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonEasy();
  static void ButtonNormal();
  static void ButtonHard();
  static void Reset();
};

}  // namespace kv
