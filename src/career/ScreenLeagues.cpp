#include "career/ScreenLeagues.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Leagues::CreateScreen() {
  TScreen::CreateScreen(u"leagues", nullptr, nullptr, nullptr);
}
void TScreen_Continents::CreateScreen() {
  TScreen::CreateScreen(u"continents", nullptr, nullptr, nullptr);
}
void TScreen_WorldMap::CreateScreen() {
  TScreen::CreateScreen(u"worldmap", nullptr, nullptr, nullptr);
}

}  // namespace kv
