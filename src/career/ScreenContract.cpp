#include "career/ScreenContract.h"

#include "career/ScreenGameMenu.h"
#include "ui/Screen.h"

namespace kv {

void TScreen_ContractOffer::CreateScreen() {
  TScreen::CreateScreen(u"contractoffer", nullptr, nullptr, nullptr);
}
void TScreen_MyContract::CreateScreen() {
  TScreen_GameMenu::AddFrame(TScreen::CreateScreen(u"mycontract", nullptr, nullptr, nullptr));
}
void TScreen_Negotiate::CreateScreen() {
  TScreen::CreateScreen(u"negotiate", nullptr, nullptr, nullptr);
}

}  // namespace kv
