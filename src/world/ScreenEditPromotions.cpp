// The promotions screen (clubs moved between two leagues of a nation) and the
// continental-competitions screen (the clubs entered in a continental competition).
#include "core/Log.h"
#include "core/Text.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

// Holds the nation being edited, which League reads to find both leagues. MoveClub and SetUpScreen
// do nothing to the tables until it is set.
TScreen_Promotions::TState TScreen_Promotions::state;
TScreen_ContinentalComps::TState TScreen_ContinentalComps::state;

namespace {

// Handles to the gadgets CreateScreen builds, kept here because the static callbacks take no
// arguments to bring them in. They are empty until CreateScreen has run, so it has to come before
// SetUpScreen.
struct TPromotionGadgets {
  ComboPtr nation, comp1, comp2;
  TablePtr tbl1, tbl2;
} pg;

struct TContinentalGadgets {
  ComboPtr continent, comp, selectclub;
  TablePtr places, qualifiers;
} kg;

// Finds the league by name within the chosen nation, because the items of the two league combos
// carry id 0 and only their text tells them apart. The result can be null, which the callers test.
std::shared_ptr<TCompetition> League(const ComboPtr& combo) {
  const int based = TScreen_Promotions::state.nation ? TScreen_Promotions::state.nation->id : 0;
  return TCompetition::SelectByBasedAndName(based, combo->GetSelectedText());
}

// Moves the club of the selected row of from into league to, and selects it in shown.
void MoveClub(const TablePtr& from, const ComboPtr& to, const TablePtr& shown) {
  // Rows count from 1, so 0 means that no row is selected.
  if (!TScreen_Promotions::state.nation || from->GetSelectedItem() == 0) return;
  // Column 1 is the zero-width id column, filled with the club's id in SetUpScreen.
  auto club = TClub::SelectById(TextToInt(from->GetSelectedText(1)));
  auto league = League(to);
  if (!club || !league) return;
  // Only the club's own leagueid changes. The tables are views of that field, so the rebuild on
  // the next line is what moves the row across.
  club->leagueid = league->id;
  TScreen_Promotions::SetUpScreen();
  // Has to follow SetUpScreen, which empties and refills both tables. With the moved club selected
  // on its new side, pressing the opposite button takes it straight back.
  shown->SelectItemByText(club->shortname, 0);
}

}  // namespace

// ---- Promotions ----------------------------------------------------------------------------

void TScreen_Promotions::CreateScreen() {
  ScreenPtr scr = NewScreen(u"promotions", L("Promotions"), L("Menu"), ButtonQuit, true);
  pg.tbl1 = NewTable(u"tbl_comp1", 150, 80, 25);
  pg.tbl2 = NewTable(u"tbl_comp2", 490, 80, 25);
  // Wider than the names of our longest leagues, so that they fit beside the combo arrows.
  for (const auto& t : {pg.tbl1, pg.tbl2}) {
    t->AddColumn(200, L("Teams"), u"FFFFFF", String(), 0);
    // Zero width keeps the id out of sight while MoveClub can still read it from the row.
    t->AddColumn(0, u"id", u"FFFFFF", String(), 0);
    scr->AddGadget(t);
  }
  scr->AddGadget(NewButton(u"btn_Promote", u">>", 360, 80, 120, 30, ButtonPromote, u"00FF00"));
  scr->AddGadget(NewButton(u"btn_Relegate", u"<<", 360, 120, 120, 30, ButtonRelegate, u"FF0000"));
  pg.nation = NewCombo(u"cmb_Nation", L("Nation"), 10, 50, 130, ComboNation);
  // Both league combos call SetUpScreen directly, since nothing but the tables depends on their
  // choice.
  pg.comp1 = NewCombo(u"cmb_Comp1", L("Competition") + u" 1", 150, 50, 200, SetUpScreen);
  pg.comp2 = NewCombo(u"cmb_Comp2", L("Competition") + u" 2", 490, 50, 200, SetUpScreen);
  for (const auto& c : {pg.nation, pg.comp1, pg.comp2}) scr->AddGadget(c);
}

void TScreen_Promotions::SetUpScreen() {
  TScreen::SetActive(u"promotions", u"");
  // Filled only while empty: this method runs again after every combo choice and club move, and
  // refilling would add the nations a second time.
  if (pg.nation->CountItems() == 0 && nationlist)
    for (const auto& n : *nationlist)
      if (n->HasLeagues()) pg.nation->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  if (!state.nation) return;
  pg.tbl1->ClearItems();
  pg.tbl2->ClearItems();
  // A league that is not found leaves its table empty. If both combos name the same league, its
  // clubs appear on both sides.
  auto l1 = League(pg.comp1), l2 = League(pg.comp2);
  // Sorted before the walk, so both tables list their clubs in the order this leaves.
  TClub::SortListBy(2, 1);
  for (const auto& c : *clublist) {
    const std::vector<String> row = {c->shortname, IntToString(c->id)};
    if (l1 && c->leagueid == l1->id) pg.tbl1->AddItem(row, {}, {});
    if (l2 && c->leagueid == l2->id) pg.tbl2->AddItem(row, {}, {});
  }
  // Counted after the fill, so a league of 20 clubs is headed "Teams (20)".
  pg.tbl1->SetColumnHeading(0, L("Teams") + u" (" + IntToString(pg.tbl1->CountItems()) + u")");
  pg.tbl2->SetColumnHeading(0, L("Teams") + u" (" + IntToString(pg.tbl2->CountItems()) + u")");
}

void TScreen_Promotions::ButtonQuit() { TScreen_EditMenu::SetUpScreen(); }

// Offers the nation's leagues in both combos, so that either side can show any of them, then
// rebuilds the tables.
void TScreen_Promotions::ComboNation() {
  state.nation = TNation::SelectById(pg.nation->GetSelectedItemId());
  pg.comp1->ClearItems();
  pg.comp2->ClearItems();
  // The field based holds a nation's id or a continent's id depending on locale, so the locale
  // test is needed as well: without it, choosing nation 3 would also bring in competitions of
  // continent 3. The comptype test keeps to leagues, the kind whose id a club's leagueid holds.
  if (state.nation && competitionlist)
    for (const auto& c : *competitionlist)
      if (c->level == 0 && c->locale == 0 && c->comptype == 0 && c->based == state.nation->id) {
        pg.comp1->AddItem(c->name, u"FFFFFF", u"000000", 0);
        pg.comp2->AddItem(c->name, u"FFFFFF", u"000000", 0);
      }
  SetUpScreen();
}

// The direction is purely left to right: the club goes to whichever league combo 2 shows, and
// nothing here compares the standing of the two leagues.
void TScreen_Promotions::ButtonPromote() { MoveClub(pg.tbl1, pg.comp2, pg.tbl2); }
void TScreen_Promotions::ButtonRelegate() { MoveClub(pg.tbl2, pg.comp1, pg.tbl1); }

// ---- Continental competitions --------------------------------------------------------------

void TScreen_ContinentalComps::CreateScreen() {
  ScreenPtr scr = NewScreen(u"continentalcomps", L("Continental Competitions"), L("Menu"), ButtonQuit, true);
  // Choosing a row runs RefreshClubCombo, so the clubs on offer follow the selected place.
  kg.places = NewTable(u"tbl_promotionfromplaces", 10, 90, 24, RefreshClubCombo);
  kg.places->AddColumn(30, L("ID"), u"FFFFFF", String(), 0);
  kg.places->AddColumn(198, L("Promotion From Comps"), u"FFFFFF", String(), 0);
  kg.places->AddColumn(158, L("Place"), u"FFFFFF", String(), 0);
  scr->AddGadget(kg.places);
  kg.qualifiers = NewTable(u"tbl_qualifiers", 540, 125, 22);
  kg.qualifiers->AddColumn(40, L("ID"), u"FFFFFF", String(), 0);
  kg.qualifiers->AddColumn(100, L("Teams"), u"FFFFFF", String(), 0);
  kg.qualifiers->AddColumn(100, L("Nation"), u"FFFFFF", String(), 0);
  scr->AddGadget(kg.qualifiers);
  scr->AddGadget(NewButton(u"btn_EditComp", L("Edit Comp"), 410, 50, 124, 30, ButtonEditComp));
  scr->AddGadget(NewButton(u"btn_EditPPComp", L("Edit Place"), 410, 90, 120, 30, ButtonEditPlaceComp));
  scr->AddGadget(NewButton(u"btn_EditClub", L("Edit Club"), 410, 130, 120, 30, ButtonEditClub));
  scr->AddGadget(NewButton(u"btn_GoToClubs", L("Go To Clubs"), 410, 170, 120, 30, ButtonGoToClubs));
  scr->AddGadget(NewButton(u"btn_RemoveClub", u"X", 750, 90, 30, 30, ButtonRemoveClub, u"FF0000"));
  auto combo = [&](const char16_t* name, const String& caption, int x, int y, int w, GadgetCallback ret) {
    ComboPtr c = TCombo::CreateCombo({.name = name, .caption = caption, .x = x, .y = y, .w = w, .h = 30, .alive = 1,
                                      .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"000000", .alpha = 1,
                                      .ret = std::move(ret), .style = 1});
    scr->AddGadget(c);
    return c;
  };
  kg.selectclub = combo(u"cmb_SelectClub", L("Select Club"), 540, 90, 200, ComboSelectClub);
  kg.comp = combo(u"cmb_Comp", L("Competition"), 150, 50, 250, ComboComp);
  kg.continent = combo(u"cmb_Continent", L("Continent"), 10, 50, 130, ComboContinent);
}

// Rebuilds the screen from state: the places that feed the chosen competition, then the clubs
// entered in it, then the clubs on offer. Without both a continent and a competition it stops once
// the places table is emptied.
void TScreen_ContinentalComps::SetUpScreen() {
  TScreen::SetActive(u"continentalcomps", u"");
  if (kg.continent->CountItems() == 0 && continentlist)
    for (const auto& c : *continentlist) kg.continent->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  kg.places->ClearItems();
  if (!state.continent || !state.comp) return;
  // The sort mode is a shared global and has to be set before Sort, which is given only a flag.
  // The earlier value is not put back.
  competitionglobals.promotionplacesortmode = 19;
  state.comp->lplacesthatpromotetome->Sort(true);
  for (const auto& p : *state.comp->lplacesthatpromotetome) {
    auto owner = TCompetition::SelectById(p->parentid);
    // A place whose parent competition cannot be found has nothing to show and gets no row.
    if (!owner) continue;
    String label = owner->tla + u":" + owner->name;
    if (owner->locale == 0) {
      auto n = TNation::SelectById(owner->based);
      String six = n ? Left(n->name, 6) : String();
      // Pads short names so that the colons line up: "Peru" becomes "Peru  :" and "England" is cut
      // to "Englan:". A missing nation gives six spaces.
      six.resize(6, u' ');
      label = six + u":" + owner->name;
    }
    // The first cell is the id of the owning competition, not of the place, and the row handlers
    // look it up as such.
    kg.places->AddItem({IntToString(owner->id), label, p->GetStringPlace()}, {}, {});
  }
  // This number is the competition's teams in the round, not the rows listed, unlike the headings
  // of the other tables.
  kg.places->SetColumnHeading(2, L("Place") + u" (" + IntToString(state.comp->GetNoofTeamsInRound()) + u")");
  RefreshQualifiers();
  RefreshClubCombo();
}

void TScreen_ContinentalComps::ButtonQuit() { TScreen_EditMenu::SetUpScreen(); }

void TScreen_ContinentalComps::ComboContinent() {
  state.continent = TContinent::SelectById(kg.continent->GetSelectedItemId());
  kg.comp->ClearItems();
  if (state.continent) {
    TCompetition::SortListBy(26, 1);
    for (const auto& c : *competitionlist)
      if (c->level == 0 && c->locale == 1 && c->based == state.continent->id)
        kg.comp->AddItem(IntToString(c->id) + u" " + c->name, u"FFFFFF", u"000000", c->id);
  }
  // Takes the competition from the refilled combo, so that one from the previous continent does
  // not stay in state.
  ComboComp();
}

void TScreen_ContinentalComps::ComboComp() {
  if (!state.continent) return;
  state.comp = kg.comp->GetSelectedItem() > 0 ? TCompetition::SelectById(kg.comp->GetSelectedItemId()) : nullptr;
  SetUpScreen();
}

// Lists the clubs whose continentalcompid is the chosen competition. A club has one such field, so
// it can be entered in only one competition at a time.
void TScreen_ContinentalComps::RefreshQualifiers() {
  if (!state.comp) return;
  kg.qualifiers->ClearItems();
  TClub::SortListBy(21, 1);
  for (const auto& c : *clublist)
    if (c->continentalcompid == state.comp->id) {
      auto n = TNation::SelectById(c->nationid);
      kg.qualifiers->AddItem({IntToString(c->id), c->name, n ? n->name : String()}, {}, {});
    }
  kg.qualifiers->SetColumnHeading(1, L("Teams") + u" (" + IntToString(kg.qualifiers->CountItems()) + u")");
}

void TScreen_ContinentalComps::ButtonEditComp() {
  if (state.comp) TScreen_EditCompetition::SetUpScreen(state.comp->id, u"continentalcomps");
}

void TScreen_ContinentalComps::ButtonEditPlaceComp() {
  // An id of 0 stands for no selected row. What opens is the competition that owns the place.
  const int id = SelectedRowId(*kg.places);
  WriteLog(u"ButtonEditPlaceComp:" + IntToString(id));
  if (id != 0) TScreen_EditCompetition::SetUpScreen(id, u"continentalcomps");
}

void TScreen_ContinentalComps::ButtonEditClub() {
  const int id = SelectedRowId(*kg.qualifiers);
  WriteLog(u"ButtonEditClub:" + IntToString(id));
  if (id != 0) TScreen_EditClubs::SetUpScreen(id, u"continentalcomps");
}

void TScreen_ContinentalComps::ButtonGoToClubs() {
  auto owner = TCompetition::SelectById(SelectedRowId(*kg.places));
  // Only a competition based in a nation goes on, because its based is used below to pick the
  // nation in the club list.
  if (!owner || owner->locale != 0) return;
  // Comes first so that currentscreen is the club list when its combos are looked up by name. If
  // either is missing or is not a combo, the user simply stays on that screen.
  TScreen_Clubs::SetUpScreen();
  ScreenPtr clubs = screensystem.currentscreen;
  auto loc = std::dynamic_pointer_cast<TCombo>(clubs->GetGadgetByName(u"cmb_loc"));
  auto based = std::dynamic_pointer_cast<TCombo>(clubs->GetGadgetByName(u"cmb_based"));
  if (!loc || !based) return;
  // Replays what a user would do, outer choice first: the locale and its handler, then the based
  // entry and its handler.
  loc->SelectItem(1);
  TScreen_Clubs::ComboLocale();
  based->SelectItemById(owner->based);
  TScreen_Clubs::ComboBased();
}

void TScreen_ContinentalComps::RefreshClubCombo() {
  WriteLog(u"RefreshClubCombo");
  // Emptied before the owner is looked up, so with no place selected there are no clubs to pick.
  kg.selectclub->ClearItems();
  auto owner = TCompetition::SelectById(SelectedRowId(*kg.places));
  if (!owner) return;
  auto n = TNation::SelectById(owner->based);
  kg.selectclub->txt = n ? n->name : L("Select Club");
  kg.selectclub->btn_head->SetText(kg.selectclub->txt, String(), -1, -1);
  for (const auto& c : *clublist) {
    // A league offers its own clubs: for league 7, those with leagueid 7. Types 1 and 4 offer
    // every club of the nation, whatever its league. Other types offer none.
    const bool add = owner->comptype == 0 ? c->leagueid == owner->id
                     : (owner->comptype == 1 || owner->comptype == 4) ? c->nationid == owner->based
                                                                       : false;
    if (add) kg.selectclub->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  }
}

void TScreen_ContinentalComps::ComboSelectClub() {
  const int id = kg.selectclub->GetSelectedItemId();
  WriteLog(u"ComboClub:" + IntToString(id));
  auto club = kg.selectclub->GetSelectedItem() > 0 ? TClub::SelectById(id) : nullptr;
  // Overwrites any earlier entry: a club in competition 5 that is picked for competition 9 leaves
  // 5.
  if (club && state.comp) club->continentalcompid = state.comp->id;
  RefreshQualifiers();
}

void TScreen_ContinentalComps::ButtonRemoveClub() {
  if (kg.qualifiers->GetSelectedItem() == 0) return;
  // 0 marks a club entered in no continental competition.
  if (auto club = TClub::SelectById(SelectedRowId(*kg.qualifiers))) club->continentalcompid = 0;
  RefreshQualifiers();
}

}  // namespace kv
