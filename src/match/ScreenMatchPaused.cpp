#include "match/ScreenMatchPaused.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_MatchPaused::CreateScreen() {
  TScreen::CreateScreen(u"matchpaused", nullptr, nullptr, nullptr);
}

}  // namespace kv
