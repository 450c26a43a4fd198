#include "minigames/ScreenPairs.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Pairs::CreateScreen() { TScreen::CreateScreen(u"pairs", nullptr, nullptr, nullptr); }

}  // namespace kv
