#include "career/ScreenShop.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Shop::CreateScreen() { TScreen::CreateScreen(u"shop", nullptr, nullptr, nullptr); }
void TScreen_BootShop::CreateScreen() {
  TScreen::CreateScreen(u"bootshop", nullptr, nullptr, nullptr);
}

}  // namespace kv
