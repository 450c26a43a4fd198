#include "career/ScreenHome.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Home::CreateScreen() { TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr); }
void TScreen_Stats::CreateScreen() { TScreen::CreateScreen(u"stats", nullptr, nullptr, nullptr); }
void TScreen_Finances::CreateScreen() {
  TScreen::CreateScreen(u"finances", nullptr, nullptr, nullptr);
}
void TScreen_Abilities::CreateScreen() {
  TScreen::CreateScreen(u"abilities", nullptr, nullptr, nullptr);
}
void TScreen_Relationships::CreateScreen() {
  TScreen::CreateScreen(u"relationships", nullptr, nullptr, nullptr);
}

}  // namespace kv
