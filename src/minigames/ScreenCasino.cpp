#include "minigames/ScreenCasino.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Casino::CreateScreen() { TScreen::CreateScreen(u"casino", nullptr, nullptr, nullptr); }
void TScreen_Casino::UpdateStakeCurrency() {}
void TScreen_BlackJack::CreateScreen() {
  TScreen::CreateScreen(u"blackjack", nullptr, nullptr, nullptr);
}
void TScreen_Roulette::CreateScreen() {
  TScreen::CreateScreen(u"roulette", nullptr, nullptr, nullptr);
}
void TScreen_Slots::CreateScreen() { TScreen::CreateScreen(u"slots", nullptr, nullptr, nullptr); }

}  // namespace kv
