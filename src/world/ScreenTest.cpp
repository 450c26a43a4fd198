#include "world/ScreenTest.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_TestMenu::CreateScreen() {
  TScreen::CreateScreen(u"testmenu", nullptr, nullptr, nullptr);
}
void TScreen_TestFixtures::CreateScreen() {
  TScreen::CreateScreen(u"fixtures", nullptr, nullptr, nullptr);
}
void TScreen_TestTournaments::CreateScreen() {
  TScreen::CreateScreen(u"tournaments", nullptr, nullptr, nullptr);
}

}  // namespace kv
