/*
 * Drives the kit choice before a career match through one shared `state`. SetUpScreen stores the
 * two callbacks and the pairing from SetUpMatchKits, then RefreshKits turns that pairing into
 * kits, painted figures and controller labels; ButtonChangeKits moves the pairing on and runs the
 * same refresh. ButtonPlay builds the two match sides, swaps the held kits for the ones those
 * sides wear and starts the engine, while ButtonQuit drops the pictures and calls back. Gadgets
 * are looked up by name at each use, so CreateScreen has to run first for the results to be
 * visible.
 */
#include "career/ScreenKits.h"

#include <algorithm>

#include "career/MatchKits.h"
#include "career/Profile.h"
#include "career/ScreenFormation.h"
#include "career/ScreenMatchPrep.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/MatchSetup.h"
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

// Null when the screen was not built, is already gone, or has no gadget of that name, so callers
// test the result before using it.
GadgetPtr Gadget(const char16_t* name) {
  ScreenPtr s = TScreen_Kits::state.screen.lock();
  return s ? s->GetGadgetByName(name) : nullptr;
}

// A value of isuser other than 1 is labelled as the computer. otheruser matters only for a human
// side: it picks "Player 2" over the profile's own name.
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

// SetImage belongs to TButton, hence the cast; a missing gadget or one of another type is skipped
// silently.
void SetPreview(const char16_t* name, const Image& picture) {
  if (auto b = std::dynamic_pointer_cast<TButton>(Gadget(name))) b->SetImage(picture);
}

}  // namespace

// The names given to the gadgets here are the keys that Gadget and SetActive use later. A name
// changed in one place only raises no error: the lookup gives null and that gadget simply stops
// being updated.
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
  // Children are placed in screen coordinates, not relative to the panel: the bar starts at vh -
  // 60 and its 40-high buttons at vh - 50, which leaves 10 above and below.
  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  s->AddGadget(nav);
  nav->AddChild(TButton::CreateButton({.name = u"btn_Back", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowL,
                                       .hit = ButtonQuit, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Back")}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_change", .text = L(u"Change Kits"), .x = 300, .y = vh - 50,
                                       .w = 200, .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                       .textcolour = u"FFFFFF", .icon = sharedmedia.imgRefresh, .hit = ButtonChangeKits,
                                       .alpha = 1.0f, .style = 1}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                       .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_GoToMatch")}));
}

// Either callback may be stored as null as far as this screen goes: ButtonQuit tests its own, and
// matchend is only handed on.
void TScreen_Kits::SetUpScreen(const std::shared_ptr<TFixture>& f, void (*quit)(), void (*matchend)()) {
  WriteLog(u"SetUpScreen:kits");
  if (GadgetPtr back = Gadget(u"btn_Back")) back->Show();
  state.onquit = quit;
  state.onmatchend = matchend;
  // The sides, his side, the figures' skins and the first pairing that does not clash are the
  // match day's rule; the screen shows them.
  state.kits = SetUpMatchKits(f);
  // A missing side gets an empty name, so the previous match's name does not stay on the label.
  if (GadgetPtr g = Gadget(u"team1")) g->SetText(state.kits.home ? state.kits.home->labelname : String(), String(), -1, -1);
  if (GadgetPtr g = Gadget(u"team2")) g->SetText(state.kits.away ? state.kits.away->labelname : String(), String(), -1, -1);
  // Has to follow the assignment of state.kits, which it reads for the kits, skins, hair and
  // controllers.
  RefreshKits();
  TScreen::SetActive(u"kits", u"btn_play");
}

TMatchKits TScreen_Kits::Kits() { return state.kits; }

// The kv:: is needed: inside the class the plain name finds this method, which would then call
// itself without end.
int TScreen_Kits::KitsClash(const TKitStrings& home, const TKitStrings& away) { return kv::KitsClash(home, away); }

void TScreen_Kits::ButtonChangeKits() {
  state.kits.combo = NextKitCombo(state.kits.combo);
  // The figures are painted afresh in the new kits, with new hair.
  if (state.kits.home && state.kits.away) DrawPreviewHair(state.kits);
  RefreshKits();
}

int TScreen_Kits::NextKitCombo(int combo) { return kv::NextKitCombo(Kits(), combo); }

// sheet serves the outfield kits only. The keepers have a fixed sheet and their own colours, so
// the pairing does not affect them.
void TScreen_Kits::CreateKits(const String& sheet) {
  // One missing side is enough to clear all four kits.
  if (!state.kits.home || !state.kits.away) {
    // No figures for a fixture with a side missing, rather than the last match's.
    state.homekit = state.awaykit = state.homekeeperkit = state.awaykeeperkit = nullptr;
    return;
  }
  state.homekit = TKit::CreateKit(KitWorn(*state.kits.home, true, state.kits.combo), sheet);
  state.awaykit = TKit::CreateKit(KitWorn(*state.kits.away, false, state.kits.combo), sheet);
  // Both sides must have keeper colours by now, as the pointers are followed directly.
  state.homekeeperkit = TKit::CreateKit(*state.kits.home->kitcolsKeeper, u"EngineMedia/Match/Player/Keeper.png");
  state.awaykeeperkit = TKit::CreateKit(*state.kits.away->kitcolsKeeper, u"EngineMedia/Match/Player/Keeper.png");
}

// The order matters: the figures are painted from the kits just created, then put on the buttons.
// A null kit gives a null picture, which empties its button.
void TScreen_Kits::RefreshKits() {
  CreateKits(datapath + u"GameMedia/Images/Interface/Player.png");
  auto figure = [](const std::shared_ptr<TKit>& kit, int skin, int hair) -> Image {
    return kit ? MakeImage(kit->GetPaintedPlayer(u"444444", skin, hair, u"444444"), AUTOIMAGEFLAGS) : nullptr;
  };
  state.homepreview = figure(state.homekit, state.kits.homeskin, state.kits.homehair);
  state.awaypreview = figure(state.awaykit, state.kits.awayskin, state.kits.awayhair);
  SetPreview(u"kits_kit1", state.homepreview);
  SetPreview(u"kits_kit2", state.awaypreview);
  SetController(u"controller1", state.kits.homeisuser, false);
  // With both sides human, the home label shows the profile's name and this one "Player 2"; with
  // home 0 and away 1, this one shows the profile's name.
  SetController(u"controller2", state.kits.awayisuser, state.kits.homeisuser == 1);
}

int TScreen_Kits::UserSlot() { return MatchSlot(Kits()); }

// When BuildMatchSides reports failure, the kits held for the preview stay as they are.
void TScreen_Kits::BuildSides(std::shared_ptr<TTeam>& home, std::shared_ptr<TTeam>& away) {
  if (!BuildMatchSides(Kits(), home, away)) return;
  // The screen holds the kits the sides wear on the pitch from now on.
  state.homekit = home->kitplayer;
  state.awaykit = away->kitplayer;
  state.homekeeperkit = home->kitkeeper;
  state.awaykeeperkit = away->kitkeeper;
}

void TScreen_Kits::ButtonPlay() {
  WriteLog(u"TScreen_Kits.ButtonPlay");
  // Without a fixture and both sides the button does nothing, and the screen stays as it is.
  if (!state.kits.fixture || !state.kits.home || !state.kits.away) return;
  // The loading screen stays up while the sides are painted and the stadium is prepared.
  TScreen::DoProgressBar(1, L(u"Retrieve Team"), u"00FF00", 1);
  std::shared_ptr<TTeam> home, away;
  BuildSides(home, away);
  TScreen::DoProgressBar(50, L(u"Retrieve Team"), u"00FF00", -1);
  // Held here: the end callback may enter this screen again for the next match.
  const std::shared_ptr<TFixture> f = state.kits.fixture;
  TEngine::SetUpMatch(KickOffSetup(f, home, away, state.onmatchend));
  // The match's objects go with the match: the team sheet lets go of its side too.
  TScreen_Formation::state.shownteam.reset();
  state.homepreview = nullptr;
  state.awaypreview = nullptr;
}

// The callback runs last, so nothing it sets up is undone by the clearing above it.
void TScreen_Kits::ButtonQuit() {
  state.homepreview = nullptr;
  state.awaypreview = nullptr;
  SetPreview(u"kits_kit1", nullptr);
  SetPreview(u"kits_kit2", nullptr);
  if (state.onquit) state.onquit();
}

// The band runs from y 180 to 460, and the 4-high lines at 178 and 458 straddle its two edges. The
// figures' y of 320 is its middle.
void TScreen_Kits::Draw() {
  if (sharedmedia.imgMessageBg) DrawImageRect(sharedmedia.imgMessageBg, 0, 180, float(virtualwidth), 280);
  if (sharedmedia.imgMessageLine) {
    DrawImageRect(sharedmedia.imgMessageLine, 0, 178, float(virtualwidth), 4);
    DrawImageRect(sharedmedia.imgMessageLine, 0, 458, float(virtualwidth), 4);
  }
}

// Drops the callbacks and the screen reference too, so Gadget returns null until CreateScreen runs
// again.
void TScreen_Kits::Reset() { state = TState(); }

}  // namespace kv
