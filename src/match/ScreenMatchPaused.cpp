#include "match/ScreenMatchPaused.h"

#include "match/Engine.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

void TScreen_MatchPaused::CreateScreen() {
  // Until the pause screen's buttons land, the Pause binding continues the match, so a paused
  // match never stays stuck.
  TScreen::CreateScreen(u"matchpaused", nullptr, nullptr, [] {
    if (KeyHit(controlPause[0]) || (joystickcount > 0 && JoyHit(controlPause[1], j_Control == 2 ? 1 : 0)))
      TEngine::PauseEngine();
  });
}

void TScreen_MatchPaused::SetUpScreen(const std::shared_ptr<TImage>& screenshot) {
  (void)screenshot;
  TScreen::SetActive(u"matchpaused", u"");
}

void TScreen_MatchPaused::ButtonSkipTime() { TEngine::SkipMatchTime(); }

}  // namespace kv
