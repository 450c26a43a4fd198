/*
 * Builds the data editor's main menu, opens the other editing screens from it and writes the
 * master tables. SaveMasterFiles is the common path: Save, Test Data and Quit use it to write, and
 * MasterFilesEdited runs the same calls in compare mode to learn whether anything changed. Whether
 * the Save button is visible doubles as a flag: once test data is set up it is hidden, and Quit
 * then no longer offers to save.
 */
#include <memory>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/System.h"
#include "ui/GameGlobals.h"
#include "ui/Panel.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/ScreenTest.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {

using namespace editor;

TScreen_EditMenu::TState TScreen_EditMenu::state;

void TScreen_EditMenu::CreateScreen() {
  ScreenPtr scr = NewScreen(u"editmenu", L("Data Editor"), L("Quit"), ButtonQuit, false);
  // Two columns of buttons 200 wide with 40 between them, centred: at a virtual width of 800 they
  // start at 180 and 420. The panel reaches 10 beyond them on both sides.
  const int left = virtualwidth / 2 - 220, right = virtualwidth / 2 + 20;
  // Behind all five rows, Save For Mobile's among them.
  scr->AddGadget(TPanel::CreatePanel({.name = u"backpanel", .x = left - 10, .y = 180, .w = 460, .h = 260,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1}));
  struct Entry {
    const char16_t* name;
    String text;
    int column, row;
    GadgetCallback hit;
    const char16_t* colour;
  };
  const Entry entries[] = {
      {u"editmenu_continents", L("Continents"), 0, 0, ButtonContinents, u"FFFFFF"},
      {u"editmenu_nations", L("Nations"), 1, 0, ButtonNations, u"FFFFFF"},
      {u"editmenu_clubs", L("Clubs"), 0, 1, TScreen_Clubs::SetUpScreen, u"FFFFFF"},
      {u"editmenu_competitions", L("Competitions"), 1, 1, TScreen_Competitions::SetUpScreen, u"FFFFFF"},
      {u"editmenu_promotions", L("Promotions"), 0, 2, TScreen_Promotions::SetUpScreen, u"FFFFFF"},
      {u"editmenu_continentalcomps", L("Continental Comps"), 1, 2, TScreen_ContinentalComps::SetUpScreen,
       u"FFFFFF"},
      {u"editmenu_testdata", L("Test Data"), 0, 3, ButtonTestData, u"FF8800"},
      {u"editmenu_save", L("Save"), 1, 3, ButtonSave, u"FF0000"},
      {u"editmenu_savemobile", u"Save For Mobile", 1, 4, ButtonSaveMobile, u"FF0000"},
  };
  for (const Entry& e : entries) {
    ButtonPtr b = NewButton(e.name, e.text, e.column == 0 ? left : right, 190 + 50 * e.row, 200, 40, e.hit,
                            e.colour);
    scr->AddGadget(b);
    if (String(e.name) == u"editmenu_save") state.savebutton = b;
    if (String(e.name) == u"editmenu_savemobile") state.savemobilebutton = b;
  }
}

void TScreen_EditMenu::SetUpScreen() { TScreen::SetActive(u"editmenu", u"editmenu_continents"); }

void TScreen_EditMenu::ButtonContinents() { TScreen_EditContinents::SetUpScreen(1); }
void TScreen_EditMenu::ButtonNations() { TScreen_EditNations::SetUpScreen(1); }

void TScreen_EditMenu::SaveMasterFiles(int mobile) {
  TContinent::SaveMaster(0, mobile);
  TNation::SaveMaster(0, mobile);
  TClub::SaveMaster(0, mobile);
  TCompetition::SaveMaster(0, mobile);
  TPromotionPlace::SaveMaster(0, mobile);
}

namespace {

// Looks the button up through the screen list. Without the menu screen or the button the answer is
// false, the same as for a hidden button.
bool SaveShown() {
  ScreenPtr menu;
  for (const auto& s : screensystem.screenlist)
    if (s->name == u"editmenu") menu = s;
  GadgetPtr save = menu ? menu->GetGadgetByName(u"editmenu_save") : nullptr;
  return save && save->hidden == 0;
}

}  // namespace

// With Save hidden, the competitions are already set up and the test menu opens at once. Otherwise
// saving is offered first, so that the tables are written before SetUpCompetitionsAll runs.
// Declining the second question stops here, but a save already made stands.
void TScreen_EditMenu::ButtonTestData() {
  if (!SaveShown()) {
    TScreen_TestMenu::SetUpScreen();
    return;
  }
  if (TScreen::DoMessage(L("CMESSAGE_TESTDATASAVE"), 1, 1) == 1) SaveMasterFiles(0);
  if (TScreen::DoMessage(L("CMESSAGE_TESTDATACONTINUE"), 1, 1) != 1) return;
  TCompetition::SetUpCompetitionsAll();
  TScreen_TestFixtures::state.testseason = 1;
  TScreen_TestMenu::SetUpScreen();
  if (state.savebutton) state.savebutton->Hide();
}

void TScreen_EditMenu::ButtonSave() {
  if (TScreen::DoMessage(L("CMESSAGE_SAVEMASTERFILES"), 1, 1) == 1) SaveMasterFiles(0);
}

void TScreen_EditMenu::ButtonSaveMobile() { SaveMasterFiles(1); }

// Uses the tables of a normal save, so the comparison covers what Save would write. The compare
// switch must be off again before ButtonQuit goes on to write.
bool TScreen_EditMenu::MasterFilesEdited() {
  CompareTablesOnly(true);
  SaveMasterFiles(0);
  CompareTablesOnly(false);
  return TablesDiffered();
}

void TScreen_EditMenu::ButtonQuit() {
  // Only a world that differs from the master tables is offered for writing.
  if (SaveShown() && MasterFilesEdited() && TScreen::DoMessage(L("CMESSAGE_SAVEMASTERFILES"), 1, 1) == 1)
    SaveMasterFiles(0);
  if (TScreen::DoMessage(u"Quit?", 1, 1) == 1) EndProgram(0);
}

// Fresh states let go of the objects and gadgets the old ones held. The kit and calendar screens
// keep their gadgets there, so their CreateScreen has to run again before use.
void ResetEditorScreens() {
  TScreen_EditMenu::state = {};
  TScreen_EditContinents::state = {};
  TScreen_EditNations::state = {};
  TScreen_Clubs::state = {};
  TScreen_EditClubs::state = {};
  TScreen_EditKits::state = {};
  TScreen_Calendar::state = {};
  TScreen_EditCompetition::state = {};
  TScreen_Promotions::state = {};
  TScreen_ContinentalComps::state = {};
  ResetTestScreens();
}

}  // namespace kv
