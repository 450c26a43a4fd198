/*
 * Shows the player's skills and ratings and starts training drills from them. CreateScreen builds
 * the gadgets once from two constant tables, and SetUpScreen then fills them from the current
 * profile on each visit. The dimming that SetUpScreen gives a training button is also the state
 * that ButtonTraining reads, so the two must agree on when training is allowed. After a drill
 * ButtonTraining calls SetUpScreen again, which brings the bars, numbers and dimming up to date.
 */
#include "career/ScreenAbilities.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Text.h"
#include "minigames/Training.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Panel.h"

namespace kv {

TScreen_Abilities::TState TScreen_Abilities::state;

namespace {


// Ties one skill of the profile to its gadgets and its drill. The name is a stem that CreateScreen
// puts after the gadget prefixes, and ButtonTraining rebuilds "btn_" plus the stem to find the
// row, so a changed stem has to stay unique.
struct SkillRow {
  const char16_t* name;     // "Pace": lbl_Pace, prg_Pace, lbl_PaceNum, btn_Pace
  const char16_t* caption;  // its text key
  // The number handed to the drill. It does not follow the row order: the second row has drill 3
  // and the fourth has drill 2.
  int drill;
  int TProfile::*skill;
  bool pacecapped;  // pace and dribbling fade with age
};
// Row i here belongs to state.rows[i], because building and filling both walk the table by index.
// The count of 7 is repeated in those loops and in the array of the state.
constexpr SkillRow kSkills[7] = {
    {u"Pace", u"Pace", 1, &TProfile::pace, true},
    {u"Flair", u"Flair", 3, &TProfile::flair, false},
    {u"Tackling", u"Tackling", 4, &TProfile::tackling, false},
    {u"Dribbling", u"Dribbling", 2, &TProfile::dribbling, true},
    {u"Passing", u"Passing", 6, &TProfile::passing, false},
    {u"Shooting", u"Shooting", 9, &TProfile::shooting, false},
    {u"Heading", u"Heading", 7, &TProfile::heading, false},
};

// Unlike a SkillRow's name, the name here is the complete gadget name, prefix included.
struct RatingRow {
  const char16_t* name;
  const char16_t* caption;
  int TProfile::*rating;
};
constexpr RatingRow kRatings[10] = {
    {u"prg_Positioning", u"Positioning", &TProfile::positioning},
    {u"prg_ShortPassing", u"Short Passing", &TProfile::shortpassing},
    {u"prg_LongPassing", u"Long Passing", &TProfile::longpassing},
    {u"prg_Finishing", u"Finishing", &TProfile::finishing},
    {u"prg_LongShots", u"Long Shots", &TProfile::longshots},
    {u"prg_Crossing", u"Crossing", &TProfile::crossing},
    {u"prg_FreeKicks", u"Free Kicks", &TProfile::freekicks},
    {u"prg_Corners", u"Corners", &TProfile::corners},
    {u"prg_Penalties", u"Penalties", &TProfile::penalties},
    {u"prg_Aggression", u"Aggression", &TProfile::aggression},
};

LabelPtr Caption(const String& name, const String& text, int x, int y, int w, int h) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 2,
                              .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                              .forcetxtalpha = 1});
}

}  // namespace

void TScreen_Abilities::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"abilities", nullptr, nullptr, nullptr);
  // One test covers both icons, since they are loaded together. They must be there before the rows
  // below are built, because the bars and buttons take them as they are created.
  if (!TScreen_Abilities::state.imgTraining) {
    TScreen_Abilities::state.imgTraining = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Training.png", -1);
    TScreen_Abilities::state.imgStar52 = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Star52.png", -1);
  }
  TScreen_GameMenu::AddFrame(state.screen);

  PanelPtr skills = TPanel::CreatePanel({.name = u"pan_abilities", .text = GetLocalisedText(u"Abilities"),
      .x = 10, .y = 70, .w = 560, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 420});
  state.screen->AddGadget(skills);
  for (size_t i = 0; i < 7; ++i) {
    const SkillRow& s = kSkills[i];
    // Rows are 51 apart and 41 high, so the first starts at 110 and the seventh at 110 + 6 * 51 =
    // 416.
    const int y = 110 + int(i) * 51;
    const String n = s.name;
    skills->AddChild(Caption(u"lbl_" + n, GetLocalisedText(s.caption), 20, y, 120, 41));
    Row& r = state.rows[i];
    r.bar = TProgressBar::CreateProgressBar({.name = u"prg_" + n, .x = 145, .y = y, .w = 300, .h = 41, .fontsize = 2,
                                             .colour = u"FFFFFF", .fillcolour = u"FFFFFF", .textcolour = u"FFFFFF",
                                             .alpha = 0.8f, .framestyle = 3, .fillicon = TScreen_Abilities::state.imgStar52});
    r.number = TLabel::CreateLabel({.name = u"lbl_" + n + u"Num", .text = u"0", .x = 450, .y = y, .w = 50, .h = 41,
                                    .fontsize = 2, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                    .style = 1, .alignment = 1, .forcetxtalpha = 1});
    r.button = TButton::CreateButton({.name = u"btn_" + n, .x = 505, .y = y, .w = 50, .h = 41, .alive = 1,
                                      .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = TScreen_Abilities::state.imgTraining,
                                      .hit = ButtonTraining, .alpha = 1.0f, .style = 1,
                                      .tooltip = GetLocalisedText(u"tt_" + n + u"Training")});
    skills->AddChild(r.bar);
    skills->AddChild(r.number);
    skills->AddChild(r.button);
  }
  // The overall skill bar takes the place of an eighth row, at 110 + 357 = 467. It has no number
  // or button, so it is built outside the loop.
  const int y8 = 110 + 7 * 51;
  skills->AddChild(Caption(u"lbl_Skills", GetLocalisedText(u"Skills"), 20, y8, 120, 41));
  state.prg_Skills = TProgressBar::CreateProgressBar({.name = u"prg_Skills", .x = 145, .y = y8, .w = 300, .h = 41,
                                                .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                                .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  skills->AddChild(state.prg_Skills);

  PanelPtr ratings = TPanel::CreatePanel({.name = u"pan_Levels", .text = GetLocalisedText(u"Ratings"),
      .x = 580, .y = 70, .w = 210, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 420});
  state.screen->AddGadget(ratings);
  for (size_t i = 0; i < 10; ++i) {
    state.levels[i] = TProgressBar::CreateProgressBar({.name = kRatings[i].name,
                                                 .text = GetLocalisedText(kRatings[i].caption), .x = 590,
                                                 .y = 108 + int(i) * 41, .w = 190, .h = 38, .fontsize = 1,
                                                 .colour = u"FFFFFF", .fillcolour = u"00FF00", .textcolour = u"FFFFFF",
                                                 .alpha = 0.8f, .framestyle = 3});
    ratings->AddChild(state.levels[i]);
  }

  // The help boxes find their targets by gadget name, so this has to follow the building of both
  // panels.
  state.screen->lHelp.AddLast(THelpBox::Create(state.screen->GetGadgetByName(u"btn_Dribbling"), 0, 0, 0, 0,
                                         GetLocalisedText(u"CHELP_TRAININGBUTTONS"), 2, 2));
  state.screen->lHelp.AddLast(THelpBox::Create(state.screen->GetGadgetByName(u"prg_Finishing"), 0, 0, 0, 0,
                                         GetLocalisedText(u"CHELP_PLAYERRATINGS"), 2, 2));
}

void TScreen_Abilities::SetUpScreen() {
  TScreen::SetActive(u"abilities", u"");
  PlayMusic(2);
  TScreen::SetActiveGadget(String());
  // Activation and music go ahead even when the screen has not been built; just the filling of the
  // gadgets is skipped.
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  // Both conditions apply to all seven buttons alike. The limit of 20 energy is repeated in
  // ButtonTraining, which uses it to choose its message, so change the two together.
  const bool cantrain = p.injury == 0 && p.energy >= 20;
  const int pacecap = p.GetPaceCap();
  for (size_t i = 0; i < 7; ++i) {
    const SkillRow& s = kSkills[i];
    const int value = p.*s.skill;
    Row& r = state.rows[i];
    r.bar->SetPercent(float(value), 1);
    // Skills are stored in tenths of what the player reads: a value of 73 fills the bar to 73
    // percent and is written as 7.3.
    r.number->SetText(FloatToText(float(value) / 10.0f, 1), String(), -1, -1);
    // Pace and dribbling stop at the cap the profile gives, the others at 100. With a cap of 85, a
    // pace of 85 dims its button while a passing of 85 does not.
    const bool capped = value >= (s.pacecapped ? pacecap : 100);
    // Only the alpha changes, and the button stays alive, so a press on a dimmed one still reaches
    // ButtonTraining and gets its explanation.
    r.button->SetAlph(cantrain && !capped ? 1.0f : 0.5f);
  }
  state.prg_Skills->SetPercent(float(p.GetSkillRating()), 1);
  for (size_t i = 0; i < 10; ++i) {
    const int value = p.*kRatings[i].rating;
    state.levels[i]->SetPercent(float(value), 1);
    state.levels[i]->SetText(GetLocalisedText(kRatings[i].caption) + u" " + IntToString(value), String(), -1, -1);
  }
  // The tutorial opens on the first visit only, as the flag is marked straight after. It comes
  // last, when the gadgets already show their values.
  if (p.helppages[16] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(16);
  }
}

void TScreen_Abilities::ButtonTraining() {
  const GadgetPtr pressed = screensystem.activegadget;
  if (!pressed) return;
  const TProfile& p = *currentprofile;
  // Full alpha is the permission to train: SetUpScreen left it at 1.0 for a fit, rested player
  // below the ceiling of that skill. Nothing is checked again here.
  if (pressed->alph >= 1.0f) {
    for (const SkillRow& s : kSkills)
      if (pressed->name == u"btn_" + String(s.name)) {
        if (state.playdrill) state.playdrill(s.drill);
        else TTraining::SetUpTraining(s.drill);
        // The skills, the energy and the dimming are read afresh from the profile once the drill
        // is over.
        SetUpScreen();
        return;
      }
    return;
  }
  // The ceiling is the answer left when neither other reason holds. Injury is tested before
  // tiredness, so an injured player with 10 energy is told of the injury.
  const char16_t* key = u"CMESSAGE_NOTRAININGMAX";
  if (p.injury > 0) key = u"CMESSAGE_NOTRAININGINJURY";
  else if (p.energy < 20) key = u"CMESSAGE_NOTRAININGTIRED";
  CareerUi().Message(GetLocalisedText(key), 0);
}

void TScreen_Abilities::Reset() {
  // The icons go too, so the next CreateScreen loads them again, and a drill hook put in by a test
  // is dropped.
  state = TState();
}

}  // namespace kv
