/*
 * Builds the title and navigation panels that frame the career's screens and fills them from the
 * current profile. CreateScreen makes both panels and stores them in the shared state; AddFrame
 * then hangs the same objects on whatever screen is passed to it, so one text update shows
 * wherever they hang. CreateScreen therefore has to run before another screen asks for the frame
 * or for an icon. The update methods overwrite the labels from the profile, and the button
 * handlers lead on to other screens, to the profile's day step or to the hooks installed by the
 * program.
 */
#include "career/ScreenGameMenu.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenHome.h"
#include "career/ScreenLeagues.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Screen.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_GameMenu::TState TScreen_GameMenu::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, int size, const String& colour,
               const String& textcolour, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = size,
                              .colour = colour, .textcolour = textcolour, .alpha = 1.0f, .style = 10,
                              .alignment = align, .forcetxtalpha = 1});
}

// The tooltip argument is a text key, localised here, so callers pass "tt_Help" and not the
// finished text.
ButtonPtr IconButton(const String& name, int x, int y, int w, int h, const Image& icon, GadgetCallback hit,
                     const String& tooltip) {
  return TButton::CreateButton({.name = name, .x = x, .y = y, .w = w, .h = h, .alive = 1, .fontsize = 2,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon, .hit = std::move(hit),
                                .alpha = 1.0f, .style = 1, .tooltip = GetLocalisedText(tooltip)});
}

}  // namespace

// Looks the file up with find rather than operator[], so asking for an unknown name gives an empty
// image and leaves no empty entry behind in the map.
Image TScreen_GameMenu::Icon(const String& file) {
  auto it = state.icons.find(file);
  return it == state.icons.end() ? Image() : it->second;
}

void TScreen_GameMenu::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"gamemenu", nullptr, nullptr, nullptr);
  // Options.png stands for the whole set: once it is in the map, a rebuild skips the loop and
  // keeps the pictures already there. A new icon has to join this list, or Icon returns an empty
  // image for it.
  if (!Icon(u"Options.png")) {
    for (const char16_t* f : {u"Options.png", u"Home.png", u"Boot22.png", u"Relationships.png", u"Money.png",
                              u"Casino.png", u"Trophy.png", u"PlayBall.png", u"PlayRelations.png", u"PlayNewspaper.png",
                              u"PlayCup.png", u"PlayWeb.png", u"PlayPhysio.png", u"PlayBoss.png", u"PlayCoach.png",
                              u"World14.png"})
      state.icons[f] = LoadMyImageWhenDrawn(sharedmedia.iconpath + f, -1);
  }
  const int vw = virtualwidth, vh = virtualheight;

  state.pan_title = TPanel::CreatePanel({.name = u"pan_title", .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  state.pan_title->AddChild(Label(u"lbl_title", u"ROD5", 10, 10, 100, 40, 3, u"888888", u"FFFFFF", 1));
  state.lbl_name = Label(u"lbl_name", String(), 120, 10, 300, 40, 2, u"888888", u"FFFFFF", 0);
  state.pan_title->AddChild(state.lbl_name);
  state.pan_title->AddChild(Label(u"lbl_bank", L(u"Bank"), 430, 10, 100, 20, 1, String(), u"FFFFFF", 0));
  state.lbl_cash = Label(u"lbl_cash", String(), 430, 30, 100, 20, 1, u"888888", u"FFFFFF", 0);
  state.pan_title->AddChild(state.lbl_cash);
  state.pan_title->AddChild(Label(u"lbl_energy", L(u"Energy"), 540, 10, 100, 20, 1, String(), u"FFFFFF", 0));
  state.prg_energy = TProgressBar::CreateProgressBar({.name = u"prg_Achievements", .x = 540, .y = 30, .w = 100, .h = 20,
                                                .fontsize = 1, .colour = u"888888", .fillcolour = u"00FF00",
                                                .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  state.pan_title->AddChild(state.prg_energy);
  state.help = IconButton(u"help", vw - 100, 10, 40, 40, sharedmedia.imgHelp, TScreen::ButtonHelp, u"tt_Help");
  // The hook is read when the button is pressed, not when it is built, so the program may install
  // showoptions after this screen exists.
  state.options = IconButton(u"options", vw - 150, 10, 40, 40, Icon(u"Options.png"), [] {
    if (state.showoptions) state.showoptions();
  }, u"tt_Options");
  state.quit = IconButton(u"quit", vw - 50, 10, 40, 40, sharedmedia.imgCross, ButtonQuit, u"tt_SaveQuit");
  state.pan_title->AddChild(state.help);
  state.pan_title->AddChild(state.options);
  state.pan_title->AddChild(state.quit);

  const int y = vh - 50;
  state.pan_nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  state.lbl_year = Label(u"lbl_year", String(), 10, y, 100, 20, 1, String(), u"FFFFFF", 0);
  state.lbl_week = Label(u"lbl_week", String(), 10, vh - 30, 100, 20, 1, u"888888", u"FFFFFF", 0);
  state.pan_nav->AddChild(state.lbl_year);
  state.pan_nav->AddChild(state.lbl_week);
  // The navigation buttons are 60 wide and stand 61 apart: 120, 181, 242, 303, 364. Another one
  // would start at 425 and has to stay clear of the opponent labels, which begin at vw - 365.
  state.pan_nav->AddChild(IconButton(u"btn_home", 120, y, 60, 40, Icon(u"Home.png"), TScreen_Home::SetUpScreen, u"tt_Home"));
  state.pan_nav->AddChild(
      IconButton(u"btn_competitions", 181, y, 60, 40, Icon(u"Trophy.png"), ButtonCompetitions, u"tt_Competitions"));
  state.pan_nav->AddChild(
      IconButton(u"btn_training", 242, y, 60, 40, Icon(u"Boot22.png"), TScreen_Abilities::SetUpScreen, u"tt_Training"));
  state.pan_nav->AddChild(IconButton(u"btn_relationships", 303, y, 60, 40, Icon(u"Relationships.png"), ButtonRelationships,
                               u"tt_Happiness"));
  state.pan_nav->AddChild(IconButton(u"btn_shop", 364, y, 60, 40, Icon(u"Money.png"), [] {
    CareerUi().ShowScreen(u"Shop", 1);
  }, u"tt_Shop"));
  state.pan_nav->AddChild(Label(u"lbl_nextopp1", L(u"Next Opponent"), vw - 365, y, 225, 20, 1, String(), u"FFFFFF", 0));
  state.lbl_nextopp2 = Label(u"lbl_nextopp2", L(u"fixture_Bye"), vw - 365, vh - 30, 225, 20, 1, u"888888", u"FFFFFF", 0);
  state.pan_nav->AddChild(state.lbl_nextopp2);
  // Takes the remembered file name, so a rebuild shows the picture last chosen through
  // SetPlayIcon. If that name is not in the icon map, the next line falls back to the ball.
  state.btn_play = IconButton(u"btn_play", vw - 130, y, 120, 40, Icon(state.playicon), ButtonPlay, u"tt_PlayButton");
  if (!state.btn_play->icon) state.btn_play->SetIcon(Icon(u"PlayBall.png"));
  state.pan_nav->AddChild(state.btn_play);

  // Comes last because AddFrame does nothing until both panels exist.
  AddFrame(state.screen);
}

// A null screen, or a call before the panels are built, is ignored: the screen then simply has no
// frame. Adding the frame later takes another call.
void TScreen_GameMenu::AddFrame(const ScreenPtr& s) {
  if (!s || !state.pan_title || !state.pan_nav) return;
  s->AddGadget(state.pan_title);
  s->AddGadget(state.pan_nav);
}

// The game menu is active only in passing, since the home screen's SetUpScreen activates "home" at
// the end. The panels are refreshed before that, so home appears with current figures in its
// frame.
void TScreen_GameMenu::SetUpScreen() {
  TScreen::SetActive(u"gamemenu", u"");
  UpdateTitlePanel();
  UpdateNavPanel();
  TScreen_Home::SetUpScreen();
}

// Does nothing before the first build. Whoever changes the name, the bank or the energy has to
// call this again, as the labels hold copies of the text.
void TScreen_GameMenu::UpdateTitlePanel() {
  WriteLog(u"UpdateTitlePanel");
  if (!state.pan_title) return;
  const TProfile& p = *currentprofile;
  state.lbl_name->SetText(p.GetOriginalName(), String(), -1, -1);
  state.lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);
  state.prg_energy->SetPercent(p.energy, 1);
  state.prg_energy->SetText(IntToString(FloatToInt(p.energy)) + u"%", String(), -1, -1);
  // The order of the tests matters, for the later one overrides the earlier. Energy 60 stays
  // green, 50 turns orange, and 15 is first set to orange and then to red; with the tests swapped,
  // 15 would end up orange.
  String fill = u"00FF00";
  if (p.energy <= 50) fill = u"FF9900";
  if (p.energy <= 20) fill = u"FF0000";
  state.prg_energy->fillcolour = fill;
}

// Works by overwriting: the label starts as a bye, is replaced when an opponent is known, and is
// replaced again for a neutral venue or a fixture in a later year. The last text set is the one
// shown, so the order of these steps is part of the result.
void TScreen_GameMenu::UpdateNavPanel() {
  if (!state.pan_nav) return;
  TProfile& p = *currentprofile;
  state.lbl_year->SetText(p.date.GetString(u"YYYY"), String(), -1, -1);
  state.lbl_week->SetText(p.date.GetString(u"WWWW"), String(), -1, -1);
  state.lbl_nextopp2->SetText(L(u"fixture_Bye"), String(), -1, -1);
  // The club ban below turns this label red, and the label outlives the call, so the grey has to
  // be restored first or the red would stay for the next fixture.
  state.lbl_nextopp2->SetColour(u"888888", u"FFFFFF");
  const auto f = p.GetNextFixture(0);
  int home = 0, international = 0;
  const auto opp = p.GetNextOpponent(home, international);
  const auto c = f ? TCompetition::SelectById(f->compid) : nullptr;
  // Fixture, opponent and competition are all needed; if one is missing, the bye text set above
  // stands.
  if (f && opp && c) {
    // Cuts a localised word to three capitals and pads a shorter one with blanks, so "Injury"
    // gives "INJ" and a two-letter word gets one blank after it.
    auto three = [](const char16_t* key) {
      String t = Left(ToUpper(GetLocalisedText(key)), 3);
      while (t.size() < 3) t += u' ';
      return t;
    };
    String line = u"(" + L(home ? u"sla_Home" : u"sla_Away") + u") " + opp->labelname;
    // One suffix at most, the first that fits. A ban counts only for its own kind of match, and an
    // injury shows only if no such ban applies: with an international next, baninternational 2 and
    // injury 3, the line ends in "BAN (2)" in English and the injury is not mentioned.
    if (international && p.baninternational != 0) {
      line += u" - " + three(u"Banned") + u" (" + IntToString(p.baninternational) + u")";
    } else if (p.bancontinent != 0 && c->locale == 1) {
      line += u" - " + three(u"Banned") + u" (" + IntToString(p.bancontinent) + u")";
    } else if (p.banclub != 0 && c->locale == 0) {
      line += u" - " + three(u"Banned") + u" (" + IntToString(p.banclub) + u")";
      state.lbl_nextopp2->SetColour(u"FF0000", u"FFFFFF");
    } else if (p.injury != 0) {
      line += u" - " + three(u"Injury") + u" (" + IntToString(p.injury) + u")";
    }
    state.lbl_nextopp2->SetText(line, String(), -1, -1);
    // A neutral venue: no home or away mark and no suffix.
    if (c->IsCupFinal() || (c->level == 1 && (c->locale == 2 || c->compstatus == 1)))
      state.lbl_nextopp2->SetText(opp->labelname, String(), -1, -1);
  }
  // Stands outside the block above because it needs the fixture alone. With the career in 2025 and
  // the fixture dated 2026, the opponent, or the bye, gives way to the "to be confirmed" text.
  if (f) {
    TMyDate fday;
    fday.sdate = f->sdate;
    if (fday.GetYear() > p.date.GetYear()) state.lbl_nextopp2->SetText(L(u"tla_ToBeConfirmed"), String(), -1, -1);
  }
}

// The name is stored before the button is touched, so a call made before the first build still
// counts: CreateScreen picks it up. The fallback to the ball is made only there, so here the file
// should be one of the loaded icons.
void TScreen_GameMenu::SetPlayIcon(const String& file) {
  state.playicon = file;
  if (state.btn_play) state.btn_play->SetIcon(Icon(file));
}

// Opens the competition viewer on the next fixture's competition, or on 0, 0, 0 without one. The
// arguments follow from level and locale: level 0 with locale 0 also gives 0, 0, 0; level 0 with
// locale 2 gives 2, 0 and the id; level 1 with locale 0 gives 1, 1 and the id, as locale 0 is
// raised to 1 there.
void TScreen_GameMenu::ButtonCompetitions() {
  PlayMusic(2);
  TProfile& p = *currentprofile;
  const auto f = p.GetNextFixture(p.date.GetYear());
  const auto c = f ? TCompetition::SelectById(f->compid) : nullptr;
  if (!f || !c) {
    CareerUi().ShowCompetition(0, 0, 0);
    return;
  }
  // A club fixture of a world competition opens the continental viewer on it too.
  if (c->level == 0 && c->locale == 0) CareerUi().ShowCompetition(0, 0, 0);
  else if (c->level == 0) CareerUi().ShowCompetition(c->locale, 0, c->id);
  else CareerUi().ShowCompetition(c->locale == 0 ? 1 : c->locale, 1, c->id);
}

void TScreen_GameMenu::ButtonRelationships() { CareerUi().ShowScreen(u"Relationships", 1); }

void TScreen_GameMenu::ButtonQuit() {
  // A career that could not be saved is not left: it would be lost. The player stays in it, told
  // so, and may quit again once there is room or save under another name in the options.
  if (!currentprofile->SaveGame(String(), u"CMESSAGE_QUITNOTSAVED")) return;
  // Runs only after the save has succeeded, because it drops the career held in memory. The main
  // menu comes after it and so already finds the fresh profile.
  TProfile::ResetCurrent();
  if (state.showmainmenu) state.showmainmenu();
}

// A new TState also empties the icon map, puts the Play icon back to the ball and clears the
// hooks, so the program has to install the hooks again before the options or the main menu can be
// reached from here.
void TScreen_GameMenu::Reset() {
  state = TState();
}

void TScreen_GameMenu::ButtonPlay() {
  WriteLog(u"Play");
  TProfile& p = *currentprofile;
  // The developer's jump: with left Control held on the leagues viewer, the calendar runs to the
  // week of the club fixture picked there.
  if (settings.debuglevel == 2 && KeyDown(VK_LCONTROL) && screensystem.currentscreen && screensystem.currentscreen->name == u"leagues") {
    // The table is missing until the leagues viewer has been built; the week then stays an empty
    // string.
    const TablePtr& club = TScreen_Leagues::state.gadgets.tbl_fixturesclub;
    const String week = club ? club->GetSelectedText(0) : String();
    WriteLog(u"week:" + week);
    p.PlayToWeek(TextToInt(week));
    // Sets the viewer up again, since the calendar has moved beneath it. The return then keeps the
    // same press from also playing a normal day step.
    TScreen_Leagues::SetUpScreen(0);
    return;
  }
  PlayMusic(2);
  p.PressPlay();
}

}  // namespace kv
