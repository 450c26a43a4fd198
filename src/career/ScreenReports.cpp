#include "career/ScreenReports.h"

#include "ui/Screen.h"

namespace kv {

void TScreen_ReportPhysio::CreateScreen() {
  TScreen::CreateScreen(u"reportphysio", nullptr, nullptr, nullptr);
}
void TScreen_ReportBoss::CreateScreen() {
  TScreen::CreateScreen(u"reportboss", nullptr, nullptr, nullptr);
}

}  // namespace kv
