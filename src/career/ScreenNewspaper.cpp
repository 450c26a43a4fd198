#include "career/ScreenNewspaper.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Newspaper::CreateScreen() {
  TScreen::CreateScreen(u"newspaper", nullptr, nullptr, nullptr);
}
void TScreen_WebPage::CreateScreen() {
  TScreen::CreateScreen(u"webpage", nullptr, nullptr, nullptr);
}

}  // namespace kv
