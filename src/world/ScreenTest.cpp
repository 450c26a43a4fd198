/*
 * Plays the season without a club and shows the outcome on two screens reached from a small menu:
 * one browses a competition's tables and rounds, the other lists the day's fixtures. A combo's
 * choice refills the combos that depend on it and ends in SetUpScreen, which rebuilds the tables
 * from the world's lists. The play buttons move the shared career date on and then rebuild in the
 * same way. The gadget handles live inside each screen's state, so CreateScreen must run before
 * SetUpScreen.
 */
#include "world/ScreenTest.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Input.h"
#include "ui/Panel.h"
#include "world/Calendar.h"
#include "world/CareerFacts.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

TScreen_TestTournaments::TState TScreen_TestTournaments::state;
TScreen_TestFixtures::TState TScreen_TestFixtures::state;

namespace {

// A reference into the static state. ResetTestScreens assigns to that object in place, so the
// reference stays valid, though its handles are empty afterwards.
TScreen_TestTournaments::TGadgets& tg = TScreen_TestTournaments::state.gadgets;

TScreen_TestFixtures::TGadgets& fg = TScreen_TestFixtures::state.gadgets;

void SetText(const GadgetPtr& g, const String& text) { g->SetText(text, String(), -1, -1); }

// The competitions in id order, leaving the list in the order the season plays them: a re-sort
// would change the order of the quick results' draws.
std::vector<std::shared_ptr<TCompetition>> CompetitionsById() {
  std::vector<std::shared_ptr<TCompetition>> v;
  if (competitionlist)
    for (const auto& c : *competitionlist) v.push_back(c);
  // Only this vector of pointers is reordered. The sort is stable, so competitions that share an
  // id keep their list order.
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return v;
}

String GameDate() { return CareerFacts().Date().GetString(u"YY-WW-DDD"); }

// The career's day loop, here without a club: the day's fixtures, and at the turn of the year
// the next season.
void Play(int target) { CareerFacts().Play(target); }

// Play once up to target, or with Left Control held on to the first day of the next year.
void PlayOnce(int target) {
  // The loop below relies on date being a live reference that moves as Play advances, while year
  // is a copy of the starting year. Begun in year 3, it ends with the first Play that brings year
  // 4, and target has no part in it.
  const TMyDate& date = CareerFacts().Date();
  const int year = date.GetYear();
  if (KeyDown(162)) {
    while (date.GetYear() <= year) Play(0);
  } else {
    Play(target);
  }
}

// The bottom panel with the date (pressing it plays) and Play.
void AddNavPanel(const ScreenPtr& scr, const char16_t* datename, const char16_t* playname, GadgetCallback play,
                 ButtonPtr& date) {
  // Builds the same panel for both screens under different button names. The date button is handed
  // back through the reference, because it is created without text and SetUpScreen writes the date
  // on it.
  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = 800, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1});
  scr->AddGadget(nav);
  date = TButton::CreateButton({.name = datename, .x = 590, .y = 550, .w = 100, .h = 40, .alive = 1, .fontsize = 1,
                                .colour = u"888888", .textcolour = u"FFFFFF", .hit = play, .alpha = 1, .style = 1});
  nav->AddChild(date);
  nav->AddChild(NewButton(playname, L("Play"), 690, 550, 100, 40, play, u"00FF00"));
}

}  // namespace

// ---- Test menu -----------------------------------------------------------------------------

void TScreen_TestMenu::CreateScreen() {
  ScreenPtr scr = TScreen::CreateScreen(u"testmenu", nullptr, nullptr, nullptr);
  scr->AddGadget(TButton::CreateButton({.name = u"pan_title", .text = L("AppTitle"), .w = 800, .h = 40, .fontsize = 2,
                                        .colour = u"444444", .textcolour = u"FFFFFF", .alpha = 0.9f}));
  scr->AddGadget(NewButton(u"quit", L("Back"), 690, 10, 100, 20, ButtonQuit));
  scr->AddGadget(NewButton(u"testmenu_fixtures", L("Fixtures"), 180, 240, 200, 40, TScreen_TestFixtures::SetUpScreen));
  scr->AddGadget(
      NewButton(u"testmenu_tournaments", L("Tournaments"), 420, 240, 200, 40, TScreen_TestTournaments::SetUpScreen));
}

void TScreen_TestMenu::SetUpScreen() { TScreen::SetActive(u"testmenu", u""); }
void TScreen_TestMenu::ButtonQuit() { TScreen_EditMenu::SetUpScreen(); }

// ---- Tournaments ---------------------------------------------------------------------------

void TScreen_TestTournaments::CreateScreen() {
  ScreenPtr scr = NewScreen(u"tournaments", u"Tournaments", L("Menu"), ButtonQuit, false);
  AddNavPanel(scr, u"date", u"btn_play", ButtonPlay, tg.date);
  // The group buttons share one callback, as do the round buttons. FilterGroup and FilterRound
  // tell them apart by gadget name, so a name changed here must change there too.
  scr->AddGadget(NewButton(u"grpL", u"<", 600, 50, 28, 18, FilterGroup));
  tg.grp = NewButton(u"grp", L("Group"), 630, 50, 98, 18, FilterGroup, u"888888");
  scr->AddGadget(tg.grp);
  scr->AddGadget(NewButton(u"grpR", u">", 730, 50, 28, 18, FilterGroup));
  scr->AddGadget(NewButton(u"rndLL", u"<<", 570, 70, 28, 18, FilterRound));
  scr->AddGadget(NewButton(u"rndL", u"<", 600, 70, 28, 18, FilterRound));
  tg.rnd = NewButton(u"rnd", L("Round"), 630, 70, 98, 18, FilterRound, u"888888");
  scr->AddGadget(tg.rnd);
  scr->AddGadget(NewButton(u"rndR", u">", 730, 70, 28, 18, FilterRound));
  scr->AddGadget(NewButton(u"rndRR", u">>", 760, 70, 28, 18, FilterRound));
  tg.table = NewTable(u"tbl_table", 10, 100, 21);
  tg.table->AddColumn(28, L("tla_Position"), u"FFFFFF", String(), 2);
  tg.table->AddColumn(100, L("Name"), u"FFFFFF", String(), 0);
  // With position and name before them these make ten columns, and the cells from GetStringArray
  // must come in the same order.
  for (const char* k : {"tla_Played", "tla_Won", "tla_Drawn", "tla_Lost", "sla_GoalsFor", "sla_GoalsAgainst",
                        "tla_GoalDifference", "tla_Points"})
    tg.table->AddColumn(28, L(k), u"FFFFFF", String(), 2);
  scr->AddGadget(tg.table);
  tg.fixtures = NewTable(u"tbl_fixtures", 380, 100, 21);
  tg.fixtures->AddColumn(80, L("Date"), u"FFFFFF", String(), 0);
  tg.fixtures->AddColumn(100, L("Home Team"), u"FFFFFF", String(), 2);
  tg.fixtures->AddColumn(60, String(), u"FFFFFF", String(), 1);
  tg.fixtures->AddColumn(100, L("Away Team"), u"FFFFFF", String(), 0);
  tg.fixtures->AddColumn(60, L("Info"), u"FFFFFF", String(), 0);
  scr->AddGadget(tg.fixtures);
  tg.level = NewCombo(u"cmb_lvl", u"Level", 10, 50, 110, ComboLevel);
  // ComboLevel and ComboBased go by the position of these items and ComboLocale by the text
  // "Club", so neither order nor wording can change alone.
  tg.level->AddItem(u"Club", u"FFFFFF", u"000000", 0);
  tg.level->AddItem(u"International", u"FFFFFF", u"000000", 0);
  tg.locale = NewCombo(u"cmb_loc", u"Locale", 130, 50, 110, ComboLocale);
  tg.based = NewCombo(u"cmb_Based", u"Based", 250, 50, 110, ComboBased);
  tg.comps = NewCombo(u"cmb_comps", u"Competition", 370, 50, 180, ComboCompetition);
  for (const auto& c : {tg.level, tg.locale, tg.based, tg.comps}) scr->AddGadget(c);
}

void TScreen_TestTournaments::SetUpScreen() {
  TScreen::SetActive(u"tournaments", u"");
  SetText(tg.date, GameDate());
  tg.table->ClearItems();
  tg.fixtures->ClearItems();
  // Cleared before the early returns, so that Play does not run towards the last day of a round no
  // longer shown.
  state.lastday = 0;
  if (tg.comps->GetSelectedItem() == 0) return;
  state.comp = TCompetition::SelectById(tg.comps->GetSelectedItemId());
  // Both checks bring round and group into the competition's range before they are used to index
  // the pools and filter the fixtures.
  CheckRounds();
  CheckGroups();
  if (!state.comp) return;
  // Groups count from 1 and the pools from 0, so group 1 is teampool[0]. The bounds test covers a
  // competition that has fewer pools than groups, or none.
  if (!state.comp->teampool.empty() && state.group >= 1 && state.group <= static_cast<int>(state.comp->teampool.size())) {
    TTeamPool& pool = *state.comp->teampool[static_cast<size_t>(state.group - 1)];
    // Competition types 2 and 3 rank their pools by sort mode 16, the others by 4. The positions
    // are then numbered from 1 in the sorted order.
    pool.SortTableBy(state.comp->comptype == 2 || state.comp->comptype == 3 ? 16 : 4);
    int position = 0;
    for (const auto& row : *pool.list) tg.table->AddItem(row->GetStringArray(++position, 0), String(), String());
  }
  const int showgroup = state.comp->groups > 1 ? 1 : 0;
  // Group 0 arises when the competition has no groups, and it lets through all fixtures of the
  // round.
  for (const auto& f : *state.comp->lfixturelist)
    if (f->round == state.round && (state.group == 0 || f->groupno == state.group)) {
      tg.fixtures->AddItem(f->GetStringArray(showgroup), String(), String());
      // Ends as the day of the last matching fixture in list order, which ButtonPlay uses as its
      // target.
      state.lastday = f->sdate;
    }
}

void TScreen_TestTournaments::CheckGroups() {
  SetText(tg.grp, L("Group"));
  if (!state.comp) {
    state.group = 1;
    return;
  }
  // The upper limit is applied last, so a competition with 0 groups gives group 0 and not 1.
  // std::clamp would not do here, as its behaviour is undefined when the upper bound is below the
  // lower.
  state.group = std::min(std::max(state.group, 1), state.comp->groups);
  SetText(tg.grp, L("Group") + u" " + IntToString(state.group));
}

void TScreen_TestTournaments::CheckRounds() {
  if (!state.comp) {
    state.round = 1;
    return;
  }
  // Starting from 1 keeps the clamp's range valid when there are no fixtures yet.
  int last = 1;
  for (const auto& f : *state.comp->lfixturelist) last = std::max(last, f->round);
  state.round = std::clamp(state.round, 1, last);
  SetText(tg.rnd, L("Round") + u" " + IntToString(state.round));
}

// Steps without checking the range, since CheckGroups corrects it during the rebuild: going back
// from group 1 gives 0, which becomes 1 again if the competition has groups.
void TScreen_TestTournaments::FilterGroup() {
  const String name = TGadget::GetActiveGadgetName();
  if (name == u"grpL") --state.group;
  if (name == u"grp") state.group = 1;
  if (name == u"grpR") ++state.group;
  SetUpScreen();
}

void TScreen_TestTournaments::FilterRound() {
  const String name = TGadget::GetActiveGadgetName();
  if (name == u"rndLL" || name == u"rnd") state.round = 1;
  if (name == u"rndL") --state.round;
  if (name == u"rndR") ++state.round;
  // Any number beyond the end will do, because CheckRounds cuts it to the last round: with 38
  // rounds it becomes 38.
  if (name == u"rndRR") state.round = 99999;
  SetUpScreen();
}

// Starts the chain of refills: level sets the locales, locale the bases, base the competitions.
// Each handler calls the next, so a change at the top reaches the tables.
void TScreen_TestTournaments::ComboLevel() {
  WriteLog(u"ComboLevel");
  tg.locale->ClearItems();
  if (tg.level->GetSelectedItem() == 1) {
    tg.locale->AddItem(u"Nation", u"FFFFFF", u"000000", 0);
    tg.locale->AddItem(u"Continent", u"FFFFFF", u"000000", 0);
  } else if (tg.level->GetSelectedItem() == 2) {
    tg.locale->AddItem(u"Continent", u"FFFFFF", u"000000", 0);
    tg.locale->AddItem(u"World", u"FFFFFF", u"000000", 0);
  }
  ComboLocale();
}

// Compares texts, not positions, because "Continent" is the second item for clubs but the first
// for internationals. "World" leaves the based combo empty.
void TScreen_TestTournaments::ComboLocale() {
  WriteLog(u"ComboLocale");
  tg.based->ClearItems();
  const String level = tg.level->GetSelectedText(), locale = tg.locale->GetSelectedText();
  if (level == u"Club" && locale == u"Nation" && nationlist) {
    for (const auto& n : *nationlist)
      if (n->HasLeagues()) tg.based->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  } else if (locale == u"Continent" && continentlist) {
    for (const auto& c : *continentlist) tg.based->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  }
  ComboBased();
}

void TScreen_TestTournaments::ComboBased() {
  WriteLog(u"ComboBased");
  tg.comps->ClearItems();
  const int L_ = tg.level->GetSelectedItem(), item = tg.locale->GetSelectedItem();
  // Turns the item's position into a competition's locale. For clubs Nation and Continent (1, 2)
  // become 0 and 1; for internationals Continent and World (1, 2) stay 1 and 2. With nothing
  // chosen it is -1.
  const int C = item == 0 ? -1 : L_ == 1 ? item - 1 : L_ == 2 ? item : -1;
  // Only national and continental competitions have a base to choose. For World it is -1, so those
  // are listed when their based is -1.
  const int B = (C == 0 || C == 1) && tg.based->GetSelectedItem() > 0 ? tg.based->GetSelectedItemId() : -1;
  for (const auto& c : CompetitionsById())
      if (c->level + 1 == L_ && c->locale == C && c->based == B)
        tg.comps->AddItem(c->labelname, u"FFFFFF", u"000000", c->id);
  ComboCompetition();
}

void TScreen_TestTournaments::ComboCompetition() {
  WriteLog(u"ComboCompetition");
  // The round starts over but the group carries on and is only limited: group 8 becomes 4 in a
  // competition of four groups.
  state.round = 1;
  SetUpScreen();
}

void TScreen_TestTournaments::ButtonQuit() { TScreen_TestMenu::SetUpScreen(); }

void TScreen_TestTournaments::ButtonPlay() {
  // Uses the day left by the last SetUpScreen, so one press plays towards the end of the round on
  // view. It is 0 when no fixtures are shown.
  PlayOnce(state.lastday);
  SetUpScreen();
}

// ---- Fixtures ------------------------------------------------------------------------------

void TScreen_TestFixtures::CreateScreen() {
  ScreenPtr scr = NewScreen(u"fixtures", L("Fixtures"), L("Back"), ButtonQuit, false);
  AddNavPanel(scr, u"fixtures_date", u"fixtures_play", ButtonPlay, fg.date);
  fg.fixtures = NewTable(u"tbl_fixtures", 10, 80, 22);
  fg.fixtures->AddColumn(280, L("Competition"), u"FFFFFF", String(), 0);
  fg.fixtures->AddColumn(140, L("Home Team"), u"FFFFFF", String(), 2);
  fg.fixtures->AddColumn(90, L("Result"), u"FFFFFF", String(), 1);
  fg.fixtures->AddColumn(140, L("Away Team"), u"FFFFFF", String(), 0);
  fg.fixtures->AddColumn(90, L("Info"), u"FFFFFF", String(), 0);
  scr->AddGadget(fg.fixtures);
  fg.continent = NewCombo(u"cmb_Continent", L("Continent"), 10, 50, 120, ComboContinent);
  fg.nation = NewCombo(u"cmb_Nation", L("Nation"), 140, 50, 160, SetUpScreen);
  scr->AddGadget(fg.continent);
  scr->AddGadget(fg.nation);
}

void TScreen_TestFixtures::SetUpScreen() {
  TScreen::SetActive(u"fixtures", u"");
  SetText(fg.date, GameDate());
  // Filled once, because this runs again after every choice and play.
  if (fg.continent->CountItems() == 0 && continentlist)
    for (const auto& c : *continentlist) fg.continent->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  fg.fixtures->ClearItems();
  const int today = CareerFacts().Date().sdate;
  for (const auto& c : CompetitionsById()) {
    if (!CheckShowFixtures(*c)) continue;
    const int showgroup = c->groups > 1 ? 1 : 0;
    for (const auto& f : *c->lfixturelist)
      if (f->sdate == today) {
        std::vector<String> row = f->GetStringArray(showgroup);
        // The first column here is the competition, so its name replaces the first cell of the
        // fixture's row.
        row[0] = c->name;
        fg.fixtures->AddItem(row, String(), String());
      }
  }
}

// Returns 1 if the competition's fixtures pass the continent and nation filters, where 0 means no
// choice. Level 1 always passes, national club competitions obey both filters and continental ones
// only the continent. Any other kind is left out.
int TScreen_TestFixtures::CheckShowFixtures(const TCompetition& c) {
  // The screens may not be built (a headless season): then nothing is chosen.
  const int A = fg.continent && fg.continent->GetSelectedItem() > 0 ? fg.continent->GetSelectedItemId() : 0;
  const int N = fg.nation && fg.nation->GetSelectedItem() > 0 ? fg.nation->GetSelectedItemId() : 0;
  WriteLog(u"continentid:" + IntToString(A));
  WriteLog(u"nationid:" + IntToString(N));
  if (c.level == 1) return 1;
  if (c.level == 0 && c.locale == 0) {
    if (A == 0) return 1;
    // With only a continent chosen, the competition is judged by its nation's continent: for
    // continent 2, one based in nation 14 shows if nation 14 lies in continent 2. An unknown
    // nation hides it.
    if (N == 0) {
      auto n = TNation::SelectById(c.based);
      return n && n->continent == A ? 1 : 0;
    }
    return c.based == N ? 1 : 0;
  }
  if (c.level == 0 && c.locale == 1) return A == 0 || c.based == A ? 1 : 0;
  return 0;
}

void TScreen_TestFixtures::ButtonQuit() { TScreen_TestMenu::SetUpScreen(); }

void TScreen_TestFixtures::ButtonPlay() {
  PlayOnce(0);
  SetUpScreen();
}

void TScreen_TestFixtures::ComboContinent() {
  // Emptied first, so that no nation of the previous continent remains on offer. Without a
  // continent the combo stays empty.
  fg.nation->ClearItems();
  auto continent = TContinent::SelectById(fg.continent->GetSelectedItemId());
  if (continent && fg.continent->GetSelectedItem() > 0) {
    // Held while walked: the look-up makes a list for this call alone.
    const auto nations = TNation::SelectListByContinent(continent->id);
    for (const auto& n : *nations)
      if (n->HasLeagues()) fg.nation->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  }
  SetUpScreen();
}

// Also drops the gadget handles, so the screens must be created again before they are set up.
// CheckShowFixtures alone copes without them.
void ResetTestScreens() {
  TScreen_TestTournaments::state = {};
  TScreen_TestFixtures::state = {};
}

}  // namespace kv
