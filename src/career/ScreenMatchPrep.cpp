#include "career/ScreenMatchPrep.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_MatchPrep::CreateScreen() {
  TScreen::CreateScreen(u"matchprep", nullptr, nullptr, nullptr);
}

}  // namespace kv
