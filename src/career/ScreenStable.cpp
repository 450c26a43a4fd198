#include "career/ScreenStable.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Stable::CreateScreen() { TScreen::CreateScreen(u"stable", nullptr, nullptr, nullptr); }

}  // namespace kv
