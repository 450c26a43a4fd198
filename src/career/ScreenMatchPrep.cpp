#include "career/ScreenMatchPrep.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_MatchPrep::CreateScreen() {
  TScreen::CreateScreen(u"matchprep", nullptr, nullptr, nullptr);
}
void TScreen_Kits::CreateScreen() { TScreen::CreateScreen(u"kits", nullptr, nullptr, nullptr); }
void TScreen_Formation::CreateScreen() {
  TScreen::CreateScreen(u"formation", nullptr, nullptr, nullptr);
}

}  // namespace kv
