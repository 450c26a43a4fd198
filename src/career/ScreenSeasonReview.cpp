#include "career/ScreenSeasonReview.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_SeasonReview::CreateScreen() {
  TScreen::CreateScreen(u"seasonreview", nullptr, nullptr, nullptr);
}
void TScreen_Achievements::CreateScreen() {
  TScreen::CreateScreen(u"achievements", nullptr, nullptr, nullptr);
}

}  // namespace kv
