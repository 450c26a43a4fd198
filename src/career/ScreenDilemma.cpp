#include "career/ScreenDilemma.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_Dilemma::CreateScreen() {
  TScreen::CreateScreen(u"dilemma", nullptr, nullptr, nullptr);
}
void TScreen_Interview::CreateScreen() {
  TScreen::CreateScreen(u"interview", nullptr, nullptr, nullptr);
}

}  // namespace kv
