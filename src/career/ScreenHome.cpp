/*
 * Builds the home screen and fills it with the career's summary on each visit. CreateScreen lays
 * out the gadgets and keeps in the shared state those whose content changes; SetUpScreen activates
 * the screen and writes the profile's values into them. The game menu has to be built first,
 * because this screen carries its frame and its help pages point at the game menu's gadgets. The
 * buttons lead to other screens, some directly and some by name through CareerUi.
 */
#include "career/ScreenHome.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenFinances.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenStats.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Panel.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_Home::TState TScreen_Home::state;

namespace {


String L(const char16_t* key) { return GetLocalisedText(key); }

// A label with a background colour gets style 1 and one without gets style 10. Each call in
// CreateScreen passes a colour, so those labels are all style 1.
LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, const String& colour, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 2,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f,
                              .style = colour.empty() ? 10 : 1, .alignment = align, .forcetxtalpha = 1});
}

}  // namespace

void TScreen_Home::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  // One picture stands for the set: if it is present, a rebuild keeps them all. The loading has to
  // come before the gadgets below, which take the images as they are created.
  if (!TScreen_Home::state.imgRelationships) {
    TScreen_Home::state.imgRelationships = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Relationships.png", -1);
    TScreen_Home::state.imgBoot28 = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Boot28.png", -1);
    TScreen_Home::state.imgMoney = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Money.png", -1);
    TScreen_Home::state.imgStar = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Star.png", -1);
    TScreen_Home::state.imgShirt = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Shirt.png", -1);
    TScreen_Home::state.imgFinances = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Finances.png", -1);
    TScreen_Home::state.imgContract = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Contract.png", -1);
    state.imgStar52 = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Star52.png", -1);
  }
  // Besides drawing the frame, this puts the navigation buttons on the screen, which the lookup of
  // btn_training further down depends on.
  TScreen_GameMenu::AddFrame(state.screen);
  const int vw = virtualwidth, vh = virtualheight;

  // The title bar takes 30 from y 70 and the body 210 more, so the panel reaches down to 310. The
  // rows inside are placed in screen coordinates, not relative to the panel.
  PanelPtr profile = TPanel::CreatePanel({.name = u"pan_profile", .text = L(u"Profile"), .x = 10, .y = 70,
      .w = vw - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 210});
  state.screen->AddGadget(profile);
  // Although built with the caption "Club", this label is kept in the state because SetUpScreen
  // replaces the caption with the club's name and colour. The captions for rating, value and fame
  // never change and are not kept.
  state.lbl_TeamCurrent1 = Label(u"lbl_TeamCurrent1", L(u"Club"), 20, 110, 200, 36, u"FFFFFF", 0);
  state.lbl_TeamCurrent2 = Label(u"lbl_TeamCurrent2", String(), 230, 110, 340, 36, u"888888", 0);
  state.lbl_Rating2 = Label(u"lbl_Rating2", String(), 230, 152, 340, 36, u"888888", 0);
  state.lbl_Value2 = Label(u"lbl_Value2", String(), 230, 194, 340, 36, u"888888", 0);
  profile->AddChild(state.lbl_TeamCurrent1);
  profile->AddChild(state.lbl_TeamCurrent2);
  profile->AddChild(Label(u"lbl_Rating1", L(u"Rating"), 20, 152, 200, 36, u"FFFFFF", 0));
  profile->AddChild(state.lbl_Rating2);
  profile->AddChild(Label(u"lbl_Value1", L(u"Value"), 20, 194, 200, 36, u"FFFFFF", 0));
  profile->AddChild(state.lbl_Value2);
  profile->AddChild(Label(u"lbl_Fame", L(u"Fame"), 20, 240, 200, 50, u"FFFFFF", 0));
  state.prg_Fame = TProgressBar::CreateProgressBar({.name = u"prg_Fame", .x = 230, .y = 238, .w = 340, .h = 54, .fontsize = 2,
                                              .colour = u"FFFFFF", .fillcolour = u"FFFFFF", .textcolour = u"FFFFFF",
                                              .alpha = 0.8f, .framestyle = 3, .fillicon = state.imgStar52});
  profile->AddChild(state.prg_Fame);
  // Adds one button to the right edge of the profile panel. They are 54 high and stand 64 apart
  // (110, 174, 238), which leaves a gap of 10. The lambda captures by reference and is used only
  // while CreateScreen runs.
  auto button = [&](const char16_t* name, const char16_t* text, int y, const Image& icon, GadgetCallback hit) {
    profile->AddChild(TButton::CreateButton({.name = name, .text = L(text), .x = vw - 210, .y = y, .w = 190, .h = 54,
                                             .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                             .icon = icon, .hit = std::move(hit), .alpha = 1.0f, .style = 1}));
  };
  button(u"btn_Stats", u"My Stats", 110, TScreen_Home::state.imgShirt, TScreen_Stats::SetUpScreen);
  button(u"btn_Finances", u"My Finances", 174, TScreen_Home::state.imgFinances, TScreen_Finances::SetUpScreen);
  button(u"btn_Contract", u"My Contract", 238, TScreen_Home::state.imgContract, [] { CareerUi().ShowScreen(u"MyContract", 1); });

  // The two-by-two grid of bars: happiness and lifestyle on the left, skills and achievements
  // on the right.
  const int pw = (vw - 30) / 2;
  // Makes one cell of the grid, a panel holding a bar and a square button, and returns the bar so
  // that the caller can store it for SetUpScreen. With a virtual width of 800, pw is 385: in the
  // left cell the bar runs from 20 to 325, the button from 335 to 385, and the panel ends at 395.
  auto bar = [&](const char16_t* panel, const char16_t* caption, int x, int y, const char16_t* barname,
                 const char16_t* buttonname, const Image& icon, GadgetCallback hit, const char16_t* tooltip) {
    PanelPtr p = TPanel::CreatePanel({.name = panel, .text = L(caption), .x = x, .y = y, .w = pw, .h = 30,
        .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
        .bodyheight = 70});
    state.screen->AddGadget(p);
    ProgressBarPtr b = TProgressBar::CreateProgressBar({.name = barname, .x = x + 10, .y = y + 40, .w = pw - 80,
                                                        .h = 50, .fontsize = 2, .colour = u"FFFFFF",
                                                        .fillcolour = u"00FF00", .textcolour = u"FFFFFF", .alpha = 0.8f,
                                                        .framestyle = 3});
    p->AddChild(b);
    p->AddChild(TButton::CreateButton({.name = buttonname, .x = x + pw - 60, .y = y + 40, .w = 50, .h = 50, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon,
                                       .hit = std::move(hit), .alpha = 1.0f, .style = 1, .tooltip = L(tooltip)}));
    return b;
  };
  // The right column starts 10 past the end of the left one: at a width of 800 that is 405, with
  // the left ending at 395. The second row lies 110 lower, the panel's 30 and 70 plus a gap of 10.
  const int top = vh / 2 + 20, right = vw / 2 + 5;
  state.prg_Happiness = bar(u"pan_happiness", u"Happiness", 10, top, u"prg_Happiness", u"btn_Happiness", TScreen_Home::state.imgRelationships,
                      ButtonHappiness, u"tt_Happiness");
  state.prg_Skills = bar(u"pan_skills", u"Skills", right, top, u"prg_Skills", u"btn_Skills", TScreen_Home::state.imgBoot28,
                   TScreen_Abilities::SetUpScreen, u"tt_Training");
  state.prg_Lifestyle = bar(u"pan_Lifestyle", u"Lifestyle", 10, top + 110, u"prg_Lifestyle", u"btn_Lifestyle", TScreen_Home::state.imgMoney,
                      [] { CareerUi().ShowScreen(u"Shop", 1); }, u"tt_Shop");
  state.prg_Achievements = bar(u"pan_Achievements", u"Achievements", right, top + 110, u"prg_Achievements",
                         u"btn_Achievements", TScreen_Home::state.imgStar, TScreen_Achievements::SetUpScreen, u"tt_Achievements");

  // The help pages that introduce the game menu's panels.
  auto page = [&](const GadgetPtr& target, const char16_t* key, int side) {
    // Appends to the screen's help list, so the order of the calls below is the order of the pages
    // in it. The side is 1 for gadgets of the title panel at the top and 2 for those of the
    // navigation panel at the bottom.
    state.screen->lHelp.AddLast(THelpBox::Create(target, 0, 0, 0, 0, L(key), side, 2));
  };
  // These targets are read from the game menu's state at this moment. If the game menu is built
  // again it makes new gadgets, and this screen has to be rebuilt after it, or its pages and frame
  // would still refer to the old ones.
  page(TScreen_GameMenu::state.lbl_cash, u"CHELP_BANK", 1);
  page(TScreen_GameMenu::state.prg_energy, u"CHELP_ENERGY", 1);
  // The game menu keeps no field for the training button, so it is found by its gadget name;
  // renaming the button there has to be matched here.
  page(state.screen->GetGadgetByName(u"btn_training"), u"CHELP_MAINBUTTONS", 2);
  page(TScreen_GameMenu::state.btn_play, u"CHELP_PLAYBUTTON", 2);
  page(TScreen_GameMenu::state.options, u"CHELP_OPTIONSBUTTON", 1);
  page(TScreen_GameMenu::state.help, u"CHELP_HELPBUTTON", 1);
  page(TScreen_GameMenu::state.quit, u"CHELP_QUITBUTTON", 1);
}

// Refills every value on each visit, as nothing here follows the profile by itself.
void TScreen_Home::SetUpScreen() {
  TScreen::SetActive(u"home", u"");
  PlayMusic(2);
  TProfile& p = *currentprofile;
  // Stands before the test for a built screen, so the achievement is checked even when there are
  // no gadgets to fill.
  p.CheckAchievement(80);
  if (!state.screen) return;
  // Without a club the name, place, rating and value labels are left as they are; fame and the
  // four bars below are filled either way.
  if (p.myclub) {
    std::shared_ptr<TClub> club = p.myclub;
    // For a player on loan the lending club is shown instead, and its league and rating with it.
    // If that id finds no club, the one he plays for stays.
    if (p.onloanfrom != 0)
      if (auto from = TClub::SelectById(p.onloanfrom)) club = from;
    state.lbl_TeamCurrent1->SetColour(club->GetPrimaryColour(), u"FFFFFF");
    state.lbl_TeamCurrent1->SetText(club->labelname, String(), -1, -1);
    // The place label is written only when the club's league is found; otherwise it keeps its
    // earlier text.
    if (auto league = TCompetition::SelectById(int(club->leagueid)))
      state.lbl_TeamCurrent2->SetText(TablePlaceText(*league, club->id) + u" " + league->name, String(), -1, -1);
    // Asks for the year before the current one, so in 2025 the rating shown is that of 2024, and
    // only for the club chosen above.
    state.lbl_Rating2->SetText(p.GetStringStat(kCareerAverageRating, 3, club->id, p.date.GetYear() - 1, 1), String(), -1, -1);
    state.lbl_Value2->SetText(FormatMoney(p.GetValue(), 1), String(), -1, -1);
  }
  state.prg_Fame->SetPercent(p.GetFame(), 1);
  state.prg_Happiness->SetPercent(float(p.GetHappiness()), 1);
  state.prg_Skills->SetPercent(float(p.GetSkillRating()), 1);
  state.prg_Lifestyle->SetPercent(float(p.GetLifestyle()), 1);
  state.prg_Achievements->SetPercent(float(p.GetAchievements()), 1);
  // The fame bar is left out on purpose of this loop's effect: it is filled with star pictures and
  // keeps the white it was built with.
  for (const auto& b : {state.prg_Happiness, state.prg_Skills, state.prg_Lifestyle, state.prg_Achievements}) b->fillcolour = u"00FF00";
}

void TScreen_Home::ButtonHappiness() { CareerUi().ShowScreen(u"Relationships", 1); }

// Clears the pictures too, so the next CreateScreen loads them again. Until then SetUpScreen still
// activates "home" but stops before it touches a gadget.
void TScreen_Home::Reset() { state = TState(); }

}  // namespace kv
