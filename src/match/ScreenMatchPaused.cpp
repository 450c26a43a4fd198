#include "match/ScreenMatchPaused.h"

#include "match/Engine.h"
#include "shell/Screen.h"

namespace kv {

void TScreen_MatchPaused::CreateScreen() {
  TScreen::CreateScreen(u"matchpaused", nullptr, nullptr, nullptr);
}

void TScreen_MatchPaused::SetUpScreen(const std::shared_ptr<TImage>& screenshot) {
  (void)screenshot;
  TScreen::SetActive(u"matchpaused", u"");
}

void TScreen_MatchPaused::ButtonSkipTime() { TEngine::SkipMatchTime(); }

}  // namespace kv
