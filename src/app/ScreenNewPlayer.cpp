#include "app/ScreenNewPlayer.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_NewPlayer::CreateScreen() {
  TScreen::CreateScreen(u"newplayer", nullptr, nullptr, nullptr);
}
void TScreen_NewPlayer::SetUpScreen() { TScreen::SetActive(u"newplayer", u""); }
void TScreen_Difficulty::CreateScreen() {
  TScreen::CreateScreen(u"difficulty", nullptr, nullptr, nullptr);
}

}  // namespace kv
