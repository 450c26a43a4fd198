#include "career/ScreenGameMenu.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_GameMenu::CreateScreen() {
  TScreen::CreateScreen(u"gamemenu", nullptr, nullptr, nullptr);
}
void TScreen_GameMenu::SetUpScreen() { TScreen::SetActive(u"gamemenu", u""); }
void TScreen_GameMenu::UpdateTitlePanel() {}
void TScreen_GameMenu::UpdateNavPanel() {}

}  // namespace kv
