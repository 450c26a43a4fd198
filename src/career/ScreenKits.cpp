#include "career/ScreenKits.h"

#include <algorithm>

#include "career/Profile.h"
#include "career/ScreenFormation.h"
#include "career/ScreenMatchPrep.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/Team.h"
#include "platform/Graphics.h"
#include "ui/Button.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/KitStrings.h"
#include "world/Team.h"

namespace kv {

TScreen_Kits::TState TScreen_Kits::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

GadgetPtr Gadget(const char16_t* name) {
  ScreenPtr s = TScreen_Kits::state.screen.lock();
  return s ? s->GetGadgetByName(name) : nullptr;
}

// The kit strings each side wears in a combination: the home side's home kit in 0 and 1, its
// away kit in 2 and 3; the away side's home kit in 0 and 2, its away kit in 1 and 3.
TKitStrings& Wears(const TBase_Team& team, bool home, int combo) {
  const bool away = home ? combo >= 2 : combo % 2 == 1;
  const KitStrings& k = away && team.kitcolsAway ? team.kitcolsAway : team.kitcolsHome;
  return *k;
}

void SetController(const char16_t* name, int isuser, bool otheruser) {
  GadgetPtr g = Gadget(name);
  if (!g) return;
  if (isuser == 1) {
    g->SetText(otheruser ? L(u"Player 2") : currentprofile->GetOriginalName(), String(), -1, -1);
    g->SetColour(u"00FF00", u"FFFFFF");
  } else {
    g->SetText(L(u"CPU"), String(), -1, -1);
    g->SetColour(u"FFFFFF", u"FFFFFF");
  }
}

void SetPreview(const char16_t* name, const Image& picture) {
  if (auto b = std::dynamic_pointer_cast<TButton>(Gadget(name))) b->SetImage(picture);
}

}  // namespace

void TScreen_Kits::CreateScreen() {
  ScreenPtr s = TScreen::CreateScreen(u"kits", nullptr, Draw, nullptr);
  TScreen_Kits::state.screen = s;
  const int vw = virtualwidth, vh = virtualheight;
  s->AddGadget(TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Choose Kits"), .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1}));
  auto label = [&](const char16_t* name, int x, int y, int h, int size) {
    s->AddGadget(TLabel::CreateLabel({.name = name, .x = x, .y = y, .w = 300, .h = h, .fontsize = size,
                                      .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                      .alignment = 1, .forcetxtalpha = 1}));
  };
  label(u"team1", 80, 80, 40, 3);
  label(u"team2", 420, 80, 40, 3);
  label(u"controller1", 80, 120, 30, 2);
  label(u"controller2", 420, 120, 30, 2);
  // The figures are pictures only: nothing to press.
  s->AddGadget(TButton::CreateButton({.name = u"kits_kit1", .x = 220, .y = 320, .fontsize = 2, .colour = u"FFFFFF",
                                      .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1}));
  s->AddGadget(TButton::CreateButton({.name = u"kits_kit2", .x = 580, .y = 320, .fontsize = 2, .colour = u"FFFFFF",
                                      .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1}));
  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  s->AddGadget(nav);
  nav->AddChild(TButton::CreateButton({.name = u"btn_Back", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgArrowL,
                                       .hit = ButtonQuit, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Back")}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_change", .text = L(u"Change Kits"), .x = 300, .y = vh - 50,
                                       .w = 200, .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                       .textcolour = u"FFFFFF", .icon = imgRefresh, .hit = ButtonChangeKits,
                                       .alpha = 1.0f, .style = 1}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgTick,
                                       .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_GoToMatch")}));
}

void TScreen_Kits::SetUpScreen(const std::shared_ptr<TFixture>& f, void (*quit)(), void (*matchend)()) {
  WriteLog(u"SetUpScreen:kits");
  if (GadgetPtr back = Gadget(u"btn_Back")) back->Show();
  fixture = f;
  onquit = quit;
  onmatchend = matchend;
  homeisuser = awayisuser = 0;
  const TProfile& p = *currentprofile;
  // A fixture is the clubs' (level 0) or the national teams'; any other level a hand-edited
  // world may give is taken for national teams, as the world's readers take every competition
  // that is not the clubs', so that the screen always has its two sides to show.
  if (f->level == 0) {
    hometeam = TClub::SelectById(f->GetHomeTeamId());
    awayteam = TClub::SelectById(f->GetAwayTeamId());
    if (hometeam && hometeam->id == p.clubid) homeisuser = 1;
    if (awayteam && awayteam->id == p.clubid) awayisuser = 1;
  } else {
    hometeam = TNation::SelectById(f->GetHomeTeamId());
    awayteam = TNation::SelectById(f->GetAwayTeamId());
    if (hometeam && hometeam->id == p.nationid) homeisuser = 1;
    if (awayteam && awayteam->id == p.nationid) awayisuser = 1;
  }
  if (GadgetPtr g = Gadget(u"team1")) g->SetText(hometeam ? hometeam->labelname : String(), String(), -1, -1);
  if (GadgetPtr g = Gadget(u"team2")) g->SetText(awayteam ? awayteam->labelname : String(), String(), -1, -1);
  kitcombo = 0;
  homeskin = RandomInt(1, 5);
  awayskin = RandomInt(1, 5);
  RefreshKits();
  TScreen::SetActive(u"kits", u"btn_play");
  // A clash of the two home kits is settled by changing, to the first pairing that does not
  // clash.
  if (hometeam && awayteam && KitsClash(*hometeam->kitcolsHome, *awayteam->kitcolsHome)) ButtonChangeKits();
}

int TScreen_Kits::KitsClash(const TKitStrings& home, const TKitStrings& away) {
  const String& style = home.style;
  const bool twotone = style == u"STRIPES" || style == u"SPLIT" || style == u"DIAGONALSPLIT" ||
                       style == u"SEGMENTS" || style == u"CHEQUERED";
  if (twotone) return home.shirt1 == away.shirt1 && home.shirt2 == away.shirt2 ? 1 : 0;
  return home.shirt1 == away.shirt1 ? 1 : 0;
}

void TScreen_Kits::ButtonChangeKits() {
  kitcombo = NextKitCombo(kitcombo);
  RefreshKits();
}

int TScreen_Kits::NextKitCombo(int combo) {
  auto next = [](int c) { return c >= 3 ? 0 : c + 1; };
  if (!hometeam || !awayteam) return next(combo);
  // Both sides in the same shirts is no choice to offer: the cycle passes over it. Two clubs
  // whose every pairing clashes still get the next one.
  for (int c = next(combo); c != combo; c = next(c))
    if (!KitsClash(Wears(*hometeam, true, c), Wears(*awayteam, false, c))) return c;
  return next(combo);
}

void TScreen_Kits::CreateKits(const String& sheet) {
  if (!hometeam || !awayteam) return;
  homekit = TKit::CreateKit(Wears(*hometeam, true, kitcombo), sheet);
  awaykit = TKit::CreateKit(Wears(*awayteam, false, kitcombo), sheet);
  homekeeperkit = TKit::CreateKit(*hometeam->kitcolsKeeper, u"EngineMedia/Match/Player/Keeper.png");
  awaykeeperkit = TKit::CreateKit(*awayteam->kitcolsKeeper, u"EngineMedia/Match/Player/Keeper.png");
}

void TScreen_Kits::RefreshKits() {
  CreateKits(datapath + u"GameMedia/Images/Interface/Player.png");
  homepreview = homekit ? MakeImage(homekit->GetPaintedPlayer(u"444444", homeskin, -1, u"444444"), AUTOIMAGEFLAGS)
                        : nullptr;
  awaypreview = awaykit ? MakeImage(awaykit->GetPaintedPlayer(u"444444", awayskin, -1, u"444444"), AUTOIMAGEFLAGS)
                        : nullptr;
  SetPreview(u"kits_kit1", homepreview);
  SetPreview(u"kits_kit2", awaypreview);
  SetController(u"controller1", homeisuser, false);
  SetController(u"controller2", awayisuser, homeisuser == 1);
}

int TScreen_Kits::UserSlot() {
  const TProfile& p = *currentprofile;
  switch (p.selectedformatch) {
    case kSelectedFirstTeam: return fixture && fixture->level == 1 ? p.internationalselno : p.tamsenselno;
    case kSelectedSubstitute:
    case kSelectedSubTired: return 11;
    default: return -1;
  }
}

void TScreen_Kits::BuildSides(std::shared_ptr<TTeam>& home, std::shared_ptr<TTeam>& away) {
  TProfile& p = *currentprofile;
  p.KickOff();
  const int slot = UserSlot();
  CreateKits(u"EngineMedia/Match/Player/Player.png");
  p.ManagersPickFormations(*hometeam, *awayteam, fixture->level);
  home = TTeam::CreateTeamSimple({.id = hometeam->id, .name = hometeam->labelshortname, .tla = hometeam->tla,
                                  .rating = hometeam->strength, .controller = homeisuser, .kit = homekit,
                                  .keeperkit = homekeeperkit, .tacticid = hometeam->formation,
                                  .tamsenslot = slot, .paintpart = 1, .fixture = fixture});
  away = TTeam::CreateTeamSimple({.id = awayteam->id, .name = awayteam->labelshortname, .tla = awayteam->tla,
                                  .rating = awayteam->strength, .controller = awayisuser, .kit = awaykit,
                                  .keeperkit = awaykeeperkit, .tacticid = awayteam->formation,
                                  .tamsenslot = slot, .paintpart = 2, .fixture = fixture});
}

void TScreen_Kits::ButtonPlay() {
  WriteLog(u"TScreen_Kits.ButtonPlay");
  if (!fixture || !hometeam || !awayteam) return;
  // The loading screen stays up while the sides are painted and the stadium is prepared.
  TScreen::DoProgressBar(1, L(u"Retrieve Team"), u"00FF00", 1);
  std::shared_ptr<TTeam> home, away;
  BuildSides(home, away);
  TScreen::DoProgressBar(50, L(u"Retrieve Team"), u"00FF00", -1);
  // Held here: the end callback may enter this screen again for the next match.
  const std::shared_ptr<TFixture> f = fixture;
  TEngine::SetUpMatch(f, home, away, onmatchend);
  // The match's objects go with the match: the team sheet lets go of its side too.
  TScreen_Formation::state.shownteam.reset();
  homepreview = nullptr;
  awaypreview = nullptr;
}

void TScreen_Kits::ButtonQuit() {
  homepreview = nullptr;
  awaypreview = nullptr;
  SetPreview(u"kits_kit1", nullptr);
  SetPreview(u"kits_kit2", nullptr);
  if (onquit) onquit();
}

void TScreen_Kits::Draw() {
  if (imgMessageBg) DrawImageRect(imgMessageBg, 0, 180, float(virtualwidth), 280);
  if (imgMessageLine) {
    DrawImageRect(imgMessageLine, 0, 178, float(virtualwidth), 4);
    DrawImageRect(imgMessageLine, 0, 458, float(virtualwidth), 4);
  }
}

void TScreen_Kits::Reset() { state = TState(); }

}  // namespace kv
