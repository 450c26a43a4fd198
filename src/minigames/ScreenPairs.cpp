#include "minigames/ScreenPairs.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_Pairs::CreateScreen() { TScreen::CreateScreen(u"pairs", nullptr, nullptr, nullptr); }

}  // namespace kv
