#include "career/ScreenSeasonReview.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "core/KeptText.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_SeasonReview::TState TScreen_SeasonReview::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

// The season the review looks back on: the one before the calendar's year.
int LastSeason() { return currentprofile->date.GetYear() - 1; }

}  // namespace

void TScreen_SeasonReview::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"seasonreview", nullptr, nullptr, nullptr);
  const int vw = virtualwidth, vh = virtualheight;
  state.pan_title = TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Season Review"), .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  state.screen->AddGadget(state.pan_title);
  // The navigation panel with this screen's Play in place of the game menu's: here Play ends the
  // season, and the game menu's would only open this review again. The date, the opponent and
  // the other buttons are the game menu's own objects, so they show what its panel shows.
  const PanelPtr& nav = TScreen_GameMenu::state.pan_nav;
  auto ownnav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  if (nav)
    for (const GadgetPtr& g : nav->children)
      if (g != TScreen_GameMenu::state.btn_play) ownnav->AddChild(g);
  state.btn_play = TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                    .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                    .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_PlayButton")});
  ownnav->AddChild(state.btn_play);
  state.screen->AddGadget(ownnav);
  // The leagues viewer's own table panel, at its place on the left.
  if (TScreen_Leagues::state.gadgets.pan_table) state.screen->AddGadget(TScreen_Leagues::state.gadgets.pan_table);

  state.pan_SeasonStats = TPanel::CreatePanel({.name = u"pan_SeasonStats", .text = L(u"Season Stats"), .x = 410,
      .y = 70, .w = 380, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
      .style = 1, .bodyheight = 160});
  state.screen->AddGadget(state.pan_SeasonStats);
  state.tbl_SeasonTable = TTable::CreateTable({.name = u"tbl_SeasonTable", .x = 410, .y = 100, .rows = 7, .rowheight = 18,
                                         .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f,
                                         .showheadings = 1});
  state.tbl_SeasonTable->AddColumn(138, String(), u"000000", u"FFFFFF", 0);
  state.tbl_SeasonTable->AddColumn(120, L(u"Club"), u"000000", u"EEEEEE", 1);
  state.tbl_SeasonTable->AddColumn(120, L(u"International"), u"000000", u"DDDDDD", 1);
  state.pan_SeasonStats->AddChild(state.tbl_SeasonTable);

  state.pan_SeasonTournaments = TPanel::CreatePanel({.name = u"pan_SeasonTournaments",
      .text = L(u"Tournaments and Awards"), .x = 410, .y = 280, .w = 380, .h = 30, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1, .bodyheight = 170});
  state.screen->AddGadget(state.pan_SeasonTournaments);
  state.tbl_SeasonTournaments =
      TTable::CreateTable({.name = u"tbl_SeasonTournaments", .x = 410, .y = 310, .rows = 7, .rowheight = 18, .alive = 1,
                           .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f});
  state.tbl_SeasonTournaments->AddColumn(380, L(u"Stats"), u"000000", u"FFFFFF", 0);
  state.pan_SeasonTournaments->AddChild(state.tbl_SeasonTournaments);
}

void TScreen_SeasonReview::SetUpScreen() {
  WriteLog(u"SetUpScreen:seasonreview");
  TProfile& p = *currentprofile;
  // The leagues viewer chooses the user's league and fills its table; the clubs that go up or
  // down are marked on it.
  TScreen_Leagues::SetUpScreen(0);
  auto league = p.myclub ? TScreen_Leagues::state.selected : nullptr;
  if (league && TScreen_Leagues::state.gadgets.tbl_table) league->PaintPromotedClubs(*TScreen_Leagues::state.gadgets.tbl_table);
  const String news = p.ReviewSeason(league);
  // The calendar has moved on to the new year: the navigation panel's date says so.
  CareerUi().RefreshNav();
  TScreen::SetActive(u"seasonreview", String());
  UpdateSeasonStats();
  UpdateSeasonTournaments();
  if (!news.empty()) CareerUi().ShowWebPage(news, u"seasonreview");
}

void TScreen_SeasonReview::UpdateSeasonStats() {
  if (!state.tbl_SeasonTable) return;
  const TProfile& p = *currentprofile;
  const int y = LastSeason();
  state.tbl_SeasonTable->ClearItems();
  auto value = [&](int kind, int level, int decimals) { return p.GetStringStat(kind, level, 0, y, decimals); };
  auto row = [&](const String& label, int kind, int decimals) {
    state.tbl_SeasonTable->AddItem({label, value(kind, 3, decimals), value(kind, 4, decimals)}, String(), String());
  };
  state.tbl_SeasonTable->AddItem({L(u"Appearances") + u" (" + L(u"tla_Substitute") + u")",
                            value(12, 3, 0) + u" (" + value(13, 3, 0) + u")",
                            value(12, 4, 0) + u" (" + value(13, 4, 0) + u")"},
                           String(), String());
  row(L(u"Goals"), 5, 0);
  row(L(u"Assists"), 4, 0);
  row(L(u"Passes"), 3, 0);
  row(L(u"Tackles"), 17, 0);
  row(L(u"Star Man"), 15, 0);
  row(L(u"Average Rating"), 18, 1);
}

void TScreen_SeasonReview::UpdateSeasonTournaments() {
  if (!state.tbl_SeasonTournaments) return;
  const int y = LastSeason();
  state.tbl_SeasonTournaments->ClearItems();
  for (const auto& h : *currentprofile->history)
    if (h->year == y) state.tbl_SeasonTournaments->AddItem({ShowKeptText(h->text)}, String(), String());
}

void TScreen_SeasonReview::ButtonPlay() {
  WriteLog(u"TScreen_SeasonReview.ButtonPlay");
  currentprofile->StartNewSeason();
}

void TScreen_SeasonReview::Reset() {
  state = TState();
}

}  // namespace kv
