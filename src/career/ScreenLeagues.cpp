#include "career/ScreenLeagues.h"

#include "career/ScreenGameMenu.h"
#include "ui/Screen.h"

namespace kv {

void TScreen_Leagues::CreateScreen() {
  TScreen_GameMenu::AddFrame(TScreen::CreateScreen(u"leagues", nullptr, nullptr, nullptr));
}
void TScreen_Continents::CreateScreen() {
  TScreen_GameMenu::AddFrame(TScreen::CreateScreen(u"continents", nullptr, nullptr, nullptr));
}

}  // namespace kv
