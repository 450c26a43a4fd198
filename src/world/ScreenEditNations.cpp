// The continent and nation editors.
#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

// Edits continents and nations directly in the loaded objects. On both screens CreateScreen puts
// the gadgets into cg or ng, SetUpScreen picks the object, keeps it in state and fills the gadgets
// from it, and a change calls UpdateCont or UpdateNat, which copies the gadgets back. CreateScreen
// therefore has to come first, and the gadgets must be filled before an update reads them. The
// member list leads one level down, from a continent to a nation and from a nation to a club.
// Edits stay in memory until the menu's save writes them.
TScreen_EditContinents::TState TScreen_EditContinents::state;
TScreen_EditNations::TState TScreen_EditNations::state;

namespace {

struct TContinentGadgets {
  ButtonPtr id, members;
  InputBoxPtr name, tla, continentality, fedname, fedshortname, strength;
  TablePtr tbl;
} cg;

struct TNationGadgets {
  ButtonPtr id, members;
  ComboPtr nation, continent, rival[3], climate, skin1, skin2;
  InputBoxPtr name, shortname, tla, nationality, strength, stadiumname, capacity, longitude, latitude;
  TablePtr tbl;
  std::vector<ButtonPtr> kits;
} ng;

// Brings the typed number into the range lo to 100: with lo at 10, 250 becomes 100 and 5 becomes
// 10. lo must not be above 100, since std::clamp needs ordered limits.
int ClampStrength(const InputBoxPtr& in, int lo) { return std::clamp(TextToInt(in->GetText()), lo, 100); }

void SetText(const GadgetPtr& g, const String& text) { g->SetText(text, String(), -1, -1); }

// Builds the list both screens share and hands its heading and table back through the references,
// so they land in cg or ng. The heading starts empty, because SetUpScreen writes it with the count
// once the rows are known.
void AddMemberList(const ScreenPtr& scr, int y, int rows, ButtonPtr& heading, TablePtr& table,
                   GadgetCallback go) {
  heading = NewLabelButton(u"btn_members", String(), 485, y, 297, 22);
  scr->AddGadget(heading);
  table = NewTable(u"tbl_members", 485, y + 24, rows);
  table->AddColumn(58, L("ID"), u"FFFFFF", String(), 0);
  table->AddColumn(180, L("Name"), u"FFFFFF", String(), 0);
  table->AddColumn(58, L("Strength"), u"FFFFFF", String(), 2);
  scr->AddGadget(table);
  scr->AddGadget(NewButton(u"btn_gomember", L("Go"), 682, 562, 100, 22, std::move(go)));
}

}  // namespace

// ---- Continents ----------------------------------------------------------------------------

void TScreen_EditContinents::CreateScreen() {
  ScreenPtr scr = NewScreen(u"editcontinents", L("Continents"), L("Menu"), ButtonQuit, true);
  TDetails d = AddDetails(scr, 160, 175, 300);
  cg.id = AddIdButtons(d, ButtonPrevCont, ButtonNextCont);
  d.Label(L("Name"));
  cg.name = d.Input(u"inp_Name", 32, UpdateCont);
  d.Label(L("Abbreviation"));
  cg.tla = d.Input(u"inp_TLA", 32, UpdateCont);
  d.Label(L("Continentality"));
  cg.continentality = d.Input(u"inp_Continentality", 32, UpdateCont);
  d.Label(L("Federation Name"));
  cg.fedname = d.Input(u"inp_FedName", 32, UpdateCont);
  d.Label(L("Federation Short Name"));
  cg.fedshortname = d.Input(u"inp_FedShortName", 32, UpdateCont);
  d.Label(L("Strength"));
  cg.strength = d.Input(u"inp_Strength", 32, UpdateCont);
  AddMemberList(scr, 50, 23, cg.members, cg.tbl, GoMember);
}

// An id that finds nothing keeps the continent already in state, so the screen shows that one
// again. If there is none either, the gadgets are left untouched.
void TScreen_EditContinents::SetUpScreen(int id) {
  TScreen::SetActive(u"editcontinents", u"");
  if (auto c = TContinent::SelectById(id)) state.continent = c;
  if (!state.continent) return;
  const TContinent& c = *state.continent;
  SetText(cg.id, IntToString(c.id));
  SetText(cg.name, c.name);
  SetText(cg.tla, c.tla);
  SetText(cg.continentality, c.continentality);
  SetText(cg.fedname, c.federationname);
  SetText(cg.fedshortname, c.federationshortname);
  SetText(cg.strength, IntToString(c.strength));
  cg.tbl->ClearItems();
  if (nationlist)
    for (const auto& n : *nationlist)
      if (n->continent == c.id) cg.tbl->AddItem({IntToString(n->id), n->name, IntToString(n->strength)}, {}, {});
  // Counted from the table just filled, so the heading always agrees with the rows.
  SetText(cg.members, L("Nations") + u" (" + IntToString(cg.tbl->CountItems()) + u")");
}

void TScreen_EditContinents::ButtonQuit() { TScreen_EditMenu::SetUpScreen(); }

// Stops at 1, as ButtonNextCont stops at 6: from continent 1, max(1, 0) gives 1 and the same
// continent is loaded again. An id in between that has no continent leaves the current one in
// place.
void TScreen_EditContinents::ButtonPrevCont() {
  if (state.continent) SetUpScreen(std::max(1, state.continent->id - 1));
}

void TScreen_EditContinents::ButtonNextCont() {
  if (state.continent) SetUpScreen(std::min(6, state.continent->id + 1));
}

// Copies the whole form whichever box changed, so a new field needs a line here and one in
// SetUpScreen; with only this one, an unfilled box would overwrite the stored value.
void TScreen_EditContinents::UpdateCont() {
  if (!state.continent) return;
  TContinent& c = *state.continent;
  c.name = cg.name->GetText();
  c.tla = cg.tla->GetText();
  c.continentality = cg.continentality->GetText();
  c.federationname = cg.fedname->GetText();
  c.federationshortname = cg.fedshortname->GetText();
  c.strength = ClampStrength(cg.strength, 10);
  // The box shows what was stored, not the number typed past the limits.
  SetText(cg.strength, IntToString(c.strength));
}

void TScreen_EditContinents::GoMember() {
  // No row chosen names no nation: nothing happens.
  if (auto n = TNation::SelectById(SelectedRowId(*cg.tbl))) TScreen_EditNations::SetUpScreen(n->id);
}

// ---- Nations -------------------------------------------------------------------------------

void TScreen_EditNations::CreateScreen() {
  ScreenPtr scr = NewScreen(u"nations", L("Nations"), L("Menu"), ButtonQuit, true);
  TDetails d = AddDetails(scr, 160, 175, 300);
  ng.id = AddIdButtons(d, ButtonPrevNat, ButtonNextNat);
  // The combos go on after the inputs, so that an open list is drawn over the rows below it.
  d.Label(L("Nation"));
  // Remembers the row of the Nation label. Its combo is made at the end of this method, when
  // d.rows has moved on, and is placed with this number.
  const int nationrow = d.rows;
  d.Label(L("Name"));
  ng.name = d.Input(u"inp_Name", 32, UpdateNat);
  d.Label(L("Short Name"));
  ng.shortname = d.Input(u"inp_ShortName", 32, UpdateNat);
  d.Label(L("Abbreviation"));
  ng.tla = d.Input(u"inp_TLA", 32, UpdateNat);
  d.Label(L("Nationality"));
  ng.nationality = d.Input(u"inp_Nationality", 32, UpdateNat);
  d.Label(L("Strength"));
  ng.strength = d.Input(u"inp_Strength", 32, UpdateNat);
  d.Label(L("Continent"));
  ng.continent = d.Combo(u"cmb_Level", L("Continent"), UpdateNat);
  for (int i = 0; i < 3; ++i) {
    static const char16_t* const kNames[3] = {u"cmb_Rival1", u"cmb_Rival2", u"cmb_Rival3"};
    d.Label(L("Rival") + u" " + IntToString(i + 1));
    ng.rival[i] = d.Combo(kNames[i], L("Rival") + u" " + IntToString(i + 1), UpdateNat);
  }
  d.Label(L("Climate"));
  // The continent, climate and two skin combos have the same gadget name, so they can't be told
  // apart by it. UpdateNat reaches them through the pointers in ng.
  ng.climate = d.Combo(u"cmb_Level", L("Climate"), UpdateNat);
  // The order is the stored value: the first item stands for climate 0 and the last for 3. Moving
  // one would change the meaning of the nations' data.
  for (const char* k : {"climate_Variable", "climate_Cold", "climate_Warm", "climate_Hot"})
    ng.climate->AddItem(L(k), u"FFFFFF", u"000000", 0);
  d.Label(L("Primary Skin"));
  ng.skin1 = d.Combo(u"cmb_Level", L("Primary Skin"), UpdateNat);
  d.Label(L("Secondary Skin"));
  ng.skin2 = d.Combo(u"cmb_Level", L("Secondary Skin"), UpdateNat);
  for (const char* k : {"skin_White", "skin_Light", "skin_Dark", "skin_Black", "skin_Asian"}) {
    ng.skin1->AddItem(L(k), u"FFFFFF", u"000000", 0);
    ng.skin2->AddItem(L(k), u"FFFFFF", u"000000", 0);
  }
  d.Label(L("Stadium Name"));
  ng.stadiumname = d.Input(u"inp_StadiumName", 32, UpdateNat);
  d.Label(L("Stadium Capacity"));
  ng.capacity = d.Input(u"inp_StadiumCapacity", 32, UpdateNat);
  d.Label(L("Stadium Longitude"));
  ng.longitude = d.Input(u"inp_StadiumLong", 32, UpdateNat);
  d.Label(L("Stadium Latitude"));
  ng.latitude = d.Input(u"inp_StadiumLat", 32, UpdateNat);
  ng.nation = NewCombo(u"cmb_Nation", L("Nation"), d.valuex, TDetails::RowY(nationrow) + 1, d.valuew, ComboNation);
  scr->AddGadget(ng.nation);
  AddKitButtons(scr, EditKit, ng.kits);
  AddMemberList(scr, 160, 18, ng.members, ng.tbl, GoMember);
}

// Refills the nation and rival lists from the sorted nation list and notes where id stands,
// counting from 1: the third nation gives position 3. The sort comes before the loop, as it sets
// the order of the items and so the positions. An unknown id leaves the nation in state as it is.
void TScreen_EditNations::SetUpScreen(int id) {
  TScreen::SetActive(u"nations", u"");
  ng.nation->ClearItems();
  for (auto& r : ng.rival) r->ClearItems();
  TNation::SortListBy(1, 1);
  int position = 0, n = 0;
  if (nationlist)
    for (const auto& nat : *nationlist) {
      ++n;
      ng.nation->AddItem(nat->name, u"FFFFFF", u"000000", nat->id);
      for (auto& r : ng.rival) r->AddItem(nat->name, u"FFFFFF", u"000000", nat->id);
      if (nat->id == id) {
        state.nation = nat;
        position = n;
      }
    }
  // The menu opens nation 1; where our ids start higher, the first nation stands in for it.
  if (!state.nation && nationlist && !nationlist->IsEmpty()) {
    state.nation = nationlist->First();
    position = 1;
  }
  if (!state.nation) return;
  const TNation& nat = *state.nation;
  const int rivals[3] = {nat.rivalid1, nat.rivalid2, nat.rivalid3};
  // A nation stores its rivals by id but the combo selects by place, so the id is first turned
  // into a position in that list.
  for (int i = 0; i < 3; ++i) ng.rival[i]->SelectItem(ItemPosition(*ng.rival[i], rivals[i]));
  ng.nation->SelectItem(position);
  SetText(ng.id, IntToString(nat.id));
  SetText(ng.name, nat.name);
  SetText(ng.shortname, nat.shortname);
  SetText(ng.tla, nat.tla);
  SetText(ng.nationality, nat.nationality);
  // Filled anew at each showing, because the continent editor can change the names in the
  // meantime.
  ng.continent->ClearItems();
  if (continentlist)
    for (const auto& c : *continentlist) ng.continent->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  // By the continent's id, not by its place in the list.
  ng.continent->SelectItemById(nat.continent);
  SetText(ng.strength, IntToString(nat.strength));
  SetText(ng.stadiumname, nat.stadiumname);
  SetText(ng.capacity, IntToString(nat.stadiumcapacity));
  SetText(ng.longitude, FloatToText(nat.stadiumlongitude, 3));
  SetText(ng.latitude, FloatToText(nat.stadiumlatitude, 3));
  // Items count from 1 and climates from 0, so a stored 2 selects item 3; UpdateNat takes the one
  // off again.
  ng.climate->SelectItem(nat.climate + 1);
  ng.skin1->SelectItem(nat.primaryskin);
  ng.skin2->SelectItem(nat.secondaryskin);
  ng.tbl->ClearItems();
  TClub::SortListBy(1, 1);
  if (clublist)
    for (const auto& c : *clublist)
      if (c->nationid == nat.id) ng.tbl->AddItem({IntToString(c->id), c->name, IntToString(c->strength)}, {}, {});
  SetText(ng.members, L("Clubs") + u" (" + IntToString(ng.tbl->CountItems()) + u")");
  RefreshKits();
}

void TScreen_EditNations::ButtonQuit() { TScreen_EditMenu::SetUpScreen(); }

// Writes the whole form back whichever gadget changed. The label names are set from the name and
// short name, so a separate value in them doesn't survive an edit. The strength box is rewritten
// to show the clamped number.
void TScreen_EditNations::UpdateNat() {
  if (!state.nation) return;
  TNation& nat = *state.nation;
  nat.name = ng.name->GetText();
  nat.shortname = ng.shortname->GetText();
  nat.tla = ng.tla->GetText();
  nat.nationality = ng.nationality->GetText();
  nat.labelname = nat.name;
  nat.labelshortname = nat.shortname;
  nat.strength = ClampStrength(ng.strength, 10);
  SetText(ng.strength, IntToString(nat.strength));
  int* rivals[3] = {&nat.rivalid1, &nat.rivalid2, &nat.rivalid3};
  for (int i = 0; i < 3; ++i) {
    *rivals[i] = 0;
    // The rival is set to 0 first and gets an id only if that nation exists, so an empty choice
    // clears it.
    if (auto r = TNation::SelectById(ng.rival[i]->GetSelectedItemId())) {
      *rivals[i] = r->id;
      WriteLog(r->name);
    }
  }
  // A list closed without a choice leaves these at what the item number gives: 0 (climate -1
  // would be no climate at all, so it keeps 0 too).
  nat.continent = ng.continent->GetSelectedItemId();
  // Item 1 gives climate 0 and item 4 gives 3; without the limit, item 0 would give -1.
  nat.climate = std::max(0, ng.climate->GetSelectedItem() - 1);
  nat.primaryskin = ng.skin1->GetSelectedItem();
  nat.secondaryskin = ng.skin2->GetSelectedItem();
  nat.stadiumname = ng.stadiumname->GetText();
  nat.stadiumcapacity = TextToInt(ng.capacity->GetText());
  nat.stadiumlongitude = EditedFloat(*ng.longitude, nat.stadiumlongitude);
  nat.stadiumlatitude = EditedFloat(*ng.latitude, nat.stadiumlatitude);
  RefreshKits();
}

// UpdateNat runs first, because loading the neighbour refills the boxes and text not yet stored
// would be lost. ButtonNextNat does the same with a step of 1.
void TScreen_EditNations::ButtonPrevNat() {
  if (!state.nation) return;
  UpdateNat();
  StepById(nationlist, TNation::SortListBy, state.nation->id, -1, [](int id) { SetUpScreen(id); });
}

void TScreen_EditNations::ButtonNextNat() {
  if (!state.nation) return;
  UpdateNat();
  StepById(nationlist, TNation::SortListBy, state.nation->id, 1, [](int id) { SetUpScreen(id); });
}

// The id is read before SetUpScreen clears this very list. One that matches no nation brings back
// the nation in state.
void TScreen_EditNations::ComboNation() { SetUpScreen(ng.nation->GetSelectedItemId()); }

void TScreen_EditNations::GoMember() {
  if (auto c = TClub::SelectById(SelectedRowId(*ng.tbl))) TScreen_EditClubs::SetUpScreen(c->id, String());
}

// Shows small pictures of the kits the nation has. A missing kit is skipped and not created,
// unlike in the kit editor. Skins follow the same split and the same added 1 as there, so keep
// both in step or a kit would look different on the two screens.
void TScreen_EditNations::RefreshKits() {
  if (!state.nation) return;
  KitStrings* kits[4] = {&state.nation->kitcolsHome, &state.nation->kitcolsAway, &state.nation->kitcolsThird, &state.nation->kitcolsKeeper};
  for (int i = 0; i < 4; ++i) {
    const int skin = i < 2 ? state.nation->primaryskin + 1 : state.nation->secondaryskin + 1;
    if (*kits[i]) ng.kits[static_cast<size_t>(i)]->SetIcon(KitPicture(**kits[i], u"GameMedia/Images/Interface/Player.png", skin, 64, 84));
  }
}

// Takes the kit from the last character of the pressed button's name: a name ending in 3 gives 2,
// the third kit. Just that one digit is read, and the range check turns away endings such as 0 or
// 7, since Kit in the kit editor indexes an array of four without checking.
void TScreen_EditNations::EditKit() {
  const String name = TGadget::GetActiveGadgetName();
  const int kit = TextToInt(Right(name, 1)) - 1;
  if (state.nation && kit >= 0 && kit <= 3) TScreen_EditKits::SetUpScreen(state.nation, kit);
}

}  // namespace kv
