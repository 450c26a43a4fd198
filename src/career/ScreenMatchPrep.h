// Before a match: the preparation.
//
// The match preparation works out the player's energy for the match (his energy less the
// journey's tiredness, plus the energy drinks), asks the career whether he is picked and shows
// why, shows his seven abilities with the day's boosts, and sells the kit bag: enhancers, booze,
// shin pads, boots (through the boot shop), painkillers and energy drinks. From here he plays
// (or, not picked, watches) the match, or skips it at its cost.
#pragma once
#include <array>

#include "career/Profile.h"
#include "core/String.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_MatchPrep {
  // The screen's gadgets and state: one object, so that Reset brings every field back; each use
  // names it (`state.btn_play`). The match energy is the career's, `careerglobals.matchenergy`.
  // The pictures of the screen, loaded on its first build and kept for the run.
  struct TPictures {
    Image star, drugs, booze, shinpads, boots, painkiller, nrg, eye;
    Image drugsboost, boozeboost, shinpadsboost, bootboost;
    bool operator==(const TPictures&) const = default;
  };
  struct TState {
    ScreenPtr screen;
    LabelPtr lbl_cash, lbl_Selection, lbl_Status;
    ProgressBarPtr prg_Energy, prg_Drugs, prg_Booze, prg_ShinPads, prg_Boots, prg_Injury, prg_NRG;
    ButtonPtr btn_Drugs, btn_Booze, btn_ShinPads, btn_Boots, btn_Injury, btn_NRG, btn_play;
    // In the screen's order: pace, flair, tackling, dribbling, passing, shooting, heading.
    std::array<ProgressBarPtr, 7> abilities;
    TPictures pics;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  // The energy the user takes into the match: the career's (TProfile::PrepareMatchEnergy).

  static void CreateScreen();
  // Enters the screen: the career prepares the match (energy and selection), the screen shows it.
  static void SetUpScreen();
  // Shows the preparation as the career's rules left it (after a purchase).
  static void Refresh();
  static void ButtonDrugs();
  static void ButtonBooze();
  static void ButtonShinPads();
  static void ButtonPainKillers();
  static void ButtonNRG();
  static void ButtonSkipMatch();
  static void ButtonPlay();
  // Toward the match (skip 0), or the match skipped at its cost (skip 1, TProfile::SkipMatch).
  static void NextFixture(int skip);
  // A bar of the screen set at once (the health rules refresh the drinks and the injury).
  static void SetBar(const String& gadget, float value);
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
