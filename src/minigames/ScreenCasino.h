// The casino's lobby: the three games to choose from and the seven stake chips that set the
// stake of blackjack and the slot machine (the same chip panel is shown on both game screens).
// Every stake is taken with TProfile::Bet and every prize paid with TProfile::UpdateBank, so a
// stake the bank cannot cover is refused with the bank's own message and changes nothing.
#pragma once
#include <array>

#include "platform/Audio.h"
#include "ui/Media.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
// The lobby's three games; the program's build reaches them through this header.
#include "minigames/ScreenBlackJack.h"
#include "minigames/ScreenRoulette.h"
#include "minigames/ScreenSlots.h"

namespace kv {

struct TScreen_Casino {
  static void CreateScreen();
  static void SetUpScreen();
  static void UpdateStakeCurrency();

  // The chips' amounts in dollars, btn_stake1 to btn_stake7.
  static constexpr std::array<int, 7> chipamounts{50, 100, 250, 500, 1000, 2500, 5000};
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    // The stake of blackjack and the slot machine: survives screen builds and careers, never saved.
    int stake = 50;
    // The lose sound of roulette and blackjack, and the failure sound of the other small games.
    Sound sndLose;
    std::array<Image, 7> chipimages;
    PanelPtr stakepanel;  // "pan_stake"
    Image imgBlackJack, imgRoulette, imgSlots;
    ScreenPtr screen;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // The callback of the seven chips.
  static void SetStake();
  // The chip picture of one of the seven amounts; none for any other amount.
  static Image GetChipImage(int amount);
  static void ButtonBlackJack();
  static void ButtonRoulette();
  static void ButtonSlots();
  // The title panel's options and save-and-quit buttons, disabled while a stake is in play.
  static void ShowTitleButtons();
  static void HideTitleButtons();
  // Back to before the first build, the stake included (tests).
  static void Reset();
};

}  // namespace kv
