#include "career/ScreenSeasonReview.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_SeasonReview::CreateScreen() {
  TScreen::CreateScreen(u"seasonreview", nullptr, nullptr, nullptr);
}

}  // namespace kv
