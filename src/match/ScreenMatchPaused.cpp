/*
 * Builds the pause menu once and adapts it each time a match or drill is paused. CreateScreen
 * makes the panel and its buttons and keeps a weak reference to the screen in the shared state,
 * through which the helpers find gadgets by name. SetUpScreen then makes the screen active and
 * sets captions, tooltips and which buttons respond. The buttons that go back to the match drop
 * the background picture before handing control to the engine; the others open screens through
 * installed function pointers.
 */
#include "match/ScreenMatchPaused.h"

#include "core/Log.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/Button.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

namespace kv {

TScreen_MatchPaused::TState TScreen_MatchPaused::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

// Yields null both when the screen has gone with its build and when no such gadget is found, so
// callers must test the result.
GadgetPtr Gadget(const char16_t* name) {
  ScreenPtr s = TScreen_MatchPaused::state.screen.lock();
  return s ? s->GetGadgetByName(name) : nullptr;
}

void Enable(const char16_t* name, bool on) {
  if (GadgetPtr g = Gadget(name)) {
    g->SetAlph(on ? 1.0f : 0.5f);
    g->alive = on ? 1 : 0;
    // Half-faded white still reads as a button to press: a button that does nothing is greyed.
    g->SetColour(u"FFFFFF", on ? u"FFFFFF" : u"808080");
  }
}

// The user waits on the bench of either side.
bool OnTheBench() {
  return (matchglobals.matchhometeam && matchglobals.matchhometeam->tamsenselno == 11) || (matchglobals.matchawayteam && matchglobals.matchawayteam->tamsenselno == 11);
}

}  // namespace

void TScreen_MatchPaused::CreateScreen() {
  // The pause key that paused the match continues it from the menu too.
  ScreenPtr s = TScreen::CreateScreen(u"matchpaused", nullptr, nullptr, [] {
    if (BindingHit(options.controlPause)) ButtonContinue();
  });
  // Must be set before the tooltip at the end of this function, because Gadget finds the skip
  // button through this reference.
  TScreen_MatchPaused::state.screen = s;
  const int vw = virtualwidth;
  PanelPtr title = TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Paused"), .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  s->AddGadget(title);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  PanelPtr menu = TPanel::CreatePanel({.name = u"pan_paused", .x = vw / 2 - 150, .y = 160, .w = 300, .h = 310,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1});
  s->AddGadget(menu);
  struct Item {
    const char16_t* name;
    const char16_t* caption;
    void (*hit)();
  };
  // The names are lookup keys as well: SetUpScreen finds the replay, tactics and skiptime buttons
  // by them and passes "continue" to SetActive, so a rename has to be made in both places.
  const Item items[] = {{u"continue", u"Continue", ButtonContinue},
                        {u"replay", u"Replay", ButtonReplay},
                        {u"tactics", u"Formation", ButtonTactics},
                        {u"options", u"Options", ButtonOptions},
                        {u"skiptime", u"Skip Time", ButtonSkipTime}};
  // Positions count from the screen, not the panel. Five buttons 60 apart start at 170, 230, 290,
  // 350 and 410; the last ends at 460, leaving 10 pixels inside a panel that spans 160 to 470. A
  // sixth needs a taller panel.
  int y = 170;
  for (const Item& i : items) {
    menu->AddChild(TButton::CreateButton({.name = i.name, .text = L(i.caption), .x = vw / 2 - 140, .y = y, .w = 280,
                                          .h = 50, .alive = 1, .fontsize = 3, .colour = u"FFFFFF",
                                          .textcolour = u"FFFFFF", .hit = i.hit, .alpha = 1.0f, .style = 1}));
    y += 60;
  }
  if (GadgetPtr skip = Gadget(u"skiptime")) skip->CreateToolTip(L(u"btn_SkipTime"));
}

void TScreen_MatchPaused::LeaveToMatch() {
  if (ScreenPtr s = state.screen.lock()) s->bg = screensystem.defaultbg;
}

void TScreen_MatchPaused::SetUpScreen(const std::shared_ptr<TImage>& screenshot) {
  ScreenPtr s = TScreen::SetActive(u"matchpaused", u"continue");
  if (s && screenshot) s->bg = screenshot;
  GadgetPtr skip = Gadget(u"skiptime");
  // The gadgets outlive a single pause, so both branches set the same buttons and caption again;
  // otherwise a drill's greyed buttons and Quit caption would carry over into the next match.
  if (ActiveMode()) {
    Enable(u"replay", false);
    Enable(u"tactics", false);
    if (skip) {
      skip->SetText(L(u"Quit"), String(), -1, -1);
      skip->CreateToolTip(L(u"skiptime_EndTraining"));
    }
    return;
  }
  Enable(u"replay", true);
  // The formation is the career's, and the user's side's: a match without the screen, or one he
  // only watches, has none to show.
  Enable(u"tactics", FormationToShow());
  if (!skip) return;
  skip->SetText(L(u"Skip Time"), String(), -1, -1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  // The bench is tested first. Off the bench, a selectionno of 0 to 10 gives the substitution-off
  // hint, while -1 or no human player gives the end-of-match one.
  if (OnTheBench())
    skip->CreateToolTip(L(u"skiptime_SubstitutionOn"));
  else if (me && me->selectionno >= 0 && me->selectionno <= 10)
    skip->CreateToolTip(L(u"skiptime_SubstitutionOff"));
  else
    skip->CreateToolTip(L(u"skiptime_EndMatch"));
}

void TScreen_MatchPaused::ButtonContinue() {
  LeaveToMatch();
  TEngine::PauseEngine();
}

void TScreen_MatchPaused::ButtonReplay() {
  LeaveToMatch();
  // The engine is taken out of its pause before the replay starts.
  TEngine::PauseEngine();
  TEngine::StartReplay();
}

void TScreen_MatchPaused::ButtonTactics() {
  // Checked again here because FormationToShow also proves the function pointer is set before it
  // is called.
  if (FormationToShow()) state.showformation(0);
}

bool TScreen_MatchPaused::FormationToShow() {
  if (!state.showformation || ActiveMode()) return false;
  return (matchglobals.matchhometeam && matchglobals.matchhometeam->controller == 1) || (matchglobals.matchawayteam && matchglobals.matchawayteam->controller == 1);
}

void TScreen_MatchPaused::ButtonOptions() {
  if (state.showoptions) state.showoptions();
}

void TScreen_MatchPaused::ButtonSkipTime() {
  WriteLog(u"TScreen_MatchPaused.ButtonSkipTime");
  // The drill test comes first, so a drill asks about quitting whatever the teams' selection
  // numbers are.
  const char16_t* question = ActiveMode() ? u"CMESSAGE_QUIT"
                             : OnTheBench()              ? u"CMESSAGE_SKIPTIMESUB"
                                                         : u"CMESSAGE_SKIPTIMEEND";
  // A headless match has no pause menu and nobody to ask: the skip goes on at once.
  if (!TScreen_MatchPaused::state.screen.expired()) {
    WriteLog(question);
    // Any answer but 1 returns before anything has changed, leaving the menu and its picture up.
    if (TScreen::DoMessage(L(question), 1, 1) != 1) return;
  }
  LeaveToMatch();
  TEngine::SkipMatchTime();
}

// Also clears the installed showformation and showoptions, so they must be installed again before
// the Formation and Options buttons can open anything.
void TScreen_MatchPaused::Reset() { state = TState(); }

}  // namespace kv
