#include "career/ScreenShop.h"

#include "career/ScreenGameMenu.h"
#include "ui/Screen.h"

namespace kv {

void TScreen_Shop::CreateScreen() {
  TScreen_GameMenu::AddFrame(TScreen::CreateScreen(u"shop", nullptr, nullptr, nullptr));
}

}  // namespace kv
