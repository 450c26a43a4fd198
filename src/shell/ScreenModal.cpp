// The screen system's modal functions: the help pages' buttons and the loading bar.
#include "core/Log.h"
#include "shell/Screen.h"

namespace kv {

int messageresult = 0;

void TScreen::ButtonHelpOk() {
  WriteLog(u"ButtonHelpOk");
  messageresult = 1;
}

void TScreen::ButtonEndTutorial() {
  // The career's tutorial flag is reset here once the career profile has one.
  messageresult = 2;
}

// Stand-in until the loading screen is written: the screen builds call it between groups of
// screens; it shows nothing yet.
int TScreen::DoProgressBar(float, const String&, const String&, int) { return 0; }

}  // namespace kv
