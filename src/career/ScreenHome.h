// The home screen: under the game menu's title and navigation panels it sums up the career (the
// club and its league place, last season's average rating, the market value, fame) and shows
// four bars (happiness, skills, lifestyle, achievements), each with a button to the screen where
// the player changes it. It also carries the help pages that introduce the game menu's panels.
#pragma once
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_Home {
  // The screen's gadgets and pictures: one object, so that Reset brings every one back.
  struct TState {
    ScreenPtr screen;
    LabelPtr lbl_TeamCurrent1, lbl_TeamCurrent2, lbl_Rating2, lbl_Value2;
    ProgressBarPtr prg_Fame, prg_Happiness, prg_Skills, prg_Lifestyle, prg_Achievements;
    // The bars' and buttons' icons, loaded by the first build.
    Image imgStar52, imgRelationships, imgBoot28, imgMoney, imgStar, imgShirt, imgFinances,
        imgContract;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonHappiness();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
