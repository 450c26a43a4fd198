/*
 * Creates the editor's screens under their names, passing null for the remaining arguments, and
 * brings the menu to the front.
 */
#include "world/ScreenEditor.h"

#include "shell/Screen.h"

namespace kv {

void TScreen_EditMenu::CreateScreen() {
  TScreen::CreateScreen(u"editmenu", nullptr, nullptr, nullptr);
}
// The screen pointer is not kept, so the name is the only link to the screen created above and
// both spellings must agree.
void TScreen_EditMenu::SetUpScreen() { TScreen::SetActive(u"editmenu", u""); }
void TScreen_EditContinents::CreateScreen() {
  TScreen::CreateScreen(u"editcontinents", nullptr, nullptr, nullptr);
}
// The name is "nations", without the "edit" that continents, clubs and kits carry, and SetActive
// needs this same spelling.
void TScreen_EditNations::CreateScreen() {
  TScreen::CreateScreen(u"nations", nullptr, nullptr, nullptr);
}
void TScreen_Clubs::CreateScreen() { TScreen::CreateScreen(u"clubs", nullptr, nullptr, nullptr); }
void TScreen_EditClubs::CreateScreen() {
  TScreen::CreateScreen(u"editclubs", nullptr, nullptr, nullptr);
}
void TScreen_EditKits::CreateScreen() {
  TScreen::CreateScreen(u"editkits", nullptr, nullptr, nullptr);
}
void TScreen_Competitions::CreateScreen() {
  TScreen::CreateScreen(u"competitions", nullptr, nullptr, nullptr);
}
void TScreen_EditCompetition::CreateScreen() {
  TScreen::CreateScreen(u"editcompetition", nullptr, nullptr, nullptr);
}
void TScreen_Promotions::CreateScreen() {
  TScreen::CreateScreen(u"promotions", nullptr, nullptr, nullptr);
}
void TScreen_ContinentalComps::CreateScreen() {
  TScreen::CreateScreen(u"continentalcomps", nullptr, nullptr, nullptr);
}
void TScreen_Calendar::CreateScreen() {
  TScreen::CreateScreen(u"calendar", nullptr, nullptr, nullptr);
}

}  // namespace kv
