// The competition list and the competition editor with its promotion places.
#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

// The competition in the editor and the screen to return to. The competition is held by pointer,
// not by id, so it stays the same object when UpdateComp changes its id.
TScreen_EditCompetition::TState TScreen_EditCompetition::state;

namespace {

// The list's gadgets, filled by CreateScreen. The unnamed namespace keeps cl and ce apart from the
// variables of the same names in the club screens.
struct TCompListGadgets {
  ComboPtr level, locale, based, type;
  TablePtr tbl;
} cl;

// The editor's gadgets. The id is an input box here, unlike the button in the club editor, because
// UpdateComp can change a competition's id.
struct TCompGadgets {
  InputBoxPtr id, name, tla, startweek, duration, groups, rounds, newplace, newcomp;
  ComboPtr level, locale, based, comptype, startyear, recurring, matchday1, matchday2, legs, region, status;
  ButtonPtr teams;
  TablePtr places, fromplaces;
} ce;

void SetText(const GadgetPtr& g, const String& text) { g->SetText(text, String(), -1, -1); }

// Adds rows with id 0, so a choice in such a combo can be told by its position alone. The order of
// the items is thus part of the stored data's meaning and can't be changed freely.
void AddItems(const ComboPtr& c, std::initializer_list<String> items) {
  for (const String& s : items) c->AddItem(s, u"FFFFFF", u"000000", 0);
}

String CompText(const TCompetition& c) { return IntToString(c.id) + u":" + c.tla + u":" + c.name; }

// Yes/No on a question with one value put in.
bool Ask(const char* key, const char16_t* field, const String& value) {
  return TScreen::DoMessage(Replace(L(key), field, value), 1, 1) == 1;
}

}  // namespace

// ---- Competition list ----------------------------------------------------------------------

void TScreen_Competitions::CreateScreen() {
  ScreenPtr scr = NewScreen(u"competitions", L("Competitions"), L("Menu"), ButtonQuit, true);
  cl.tbl = NewTable(u"tbl_comps", 10, 80, 23);
  // The display row holds the duration before the recurrence.
  const std::pair<const char*, int> cols[] = {
      {"ID", 40},          {"Name", 220},        {"tla_Abbreviation", 0}, {"tla_Based", 30},   {"tla_Level", 30},
      {"tla_Locale", 30},  {"tla_Type", 30},     {"tla_YearWeek", 60},    {"tla_Duration", 30},
      {"tla_Recurring", 30}, {"tla_Matchday1", 30}, {"tla_Matchday2", 30}, {"tla_Groups", 30},
      {"tla_Rounds", 30},  {"tla_Legs", 60},     {"tla_Region", 40},      {"tla_Status", 30}};
  // The columns are made in the order of cols, which has to match the strings that GetStringArray
  // returns for a row.
  for (const auto& [key, w] : cols) cl.tbl->AddColumn(w, L(key), u"FFFFFF", String(), 0);
  scr->AddGadget(cl.tbl);
  scr->AddGadget(NewButton(u"competitions_calendar", L("Calendar"), 690, 50, 100, 22, TScreen_Calendar::SetUpScreen));
  const std::tuple<const char16_t*, const char*, int, int, GadgetCallback> buttons[] = {
      {u"competitions_edit", "Edit", 120, 100, ButtonEdit},
      {u"competitions_delete", "Delete", 230, 100, ButtonDelete},
      {u"competitions_duplicate", "Duplicate", 340, 100, ButtonDuplicate},
      {u"competitions_new", "New", 450, 100, ButtonNew},
      {u"competitions_inflate", "Inflate IDs", 560, 110, ButtonInflateIds},
      {u"competitions_compress", "Compress IDs", 680, 110, ButtonCompressIds}};
  for (const auto& [name, key, x, w, hit] : buttons) scr->AddGadget(NewButton(name, L(key), x, 570, w, 22, hit));
  cl.level = NewCombo(u"cmb_lvl", L("Any Level"), 10, 50, 120, ComboLevel);
  // Item 1 is level 0 and item 2 is level 1; 0, with nothing chosen, stands for any level. The
  // locale combo starts without items, as ComboLevel fills it to suit the level.
  AddItems(cl.level, {L("Club"), L("International")});
  cl.locale = NewCombo(u"cmb_loc", L("Any Locale"), 140, 50, 120, ComboLocale);
  cl.based = NewCombo(u"cmb_Based", L("Based"), 270, 50, 120, SetUpScreen);
  cl.type = NewCombo(u"cmb_type", L("Any Comp Type"), 400, 50, 140, SetUpScreen);
  // The items follow the comptype numbers from 0, one position later: the knock-out type, comptype
  // 1, is item 2. SetUpScreen relies on that shift when it filters.
  AddItems(cl.type, {L("comptype_League"), L("comptype_KO"), L("comptype_BestPlaced"), L("comptype_Pool"),
                     L("comptype_LeagueCont"), L("comptype_RegionalSort")});
  // The combos are added last so that their open lists fall over the table.
  for (const auto& c : {cl.level, cl.locale, cl.based, cl.type}) scr->AddGadget(c);
}

// Turns the combo positions into field values and lists the competitions that pass all four
// filters. For level and type, position 0 means any; for locale and base, -1 does.
void TScreen_Competitions::SetUpScreen() {
  TScreen::SetActive(u"competitions", u"");
  TCompetition::SortListBy(1, 1);
  cl.tbl->ClearItems();
  const int L_ = cl.level->GetSelectedItem();
  const int item = cl.locale->GetSelectedItem();
  int C = -1;
  // The same locale item means different things per level. Club offers nation and continent, so
  // item 1 is locale 0; international offers continent and world, so item 1 is locale 1 and item 2
  // is locale 2. Without a level the locale stays open.
  if (L_ == 1 && item >= 1) C = item - 1;
  if (L_ == 2 && item >= 1) C = item;
  int B = -1;
  // A base is compared for nation and continent alone; for the world, locale 2, the based combo
  // has no say.
  if ((C == 0 || C == 1) && cl.based->GetSelectedItem() > 0) B = cl.based->GetSelectedItemId();
  const int T = cl.type->GetSelectedItem();
  for (const auto& c : *competitionlist)
    if ((L_ == 0 || c->level + 1 == L_) && (C == -1 || c->locale == C) && (B == -1 || c->based == B) &&
        (T == 0 || c->comptype + 1 == T))
      cl.tbl->AddItem(c->GetStringArray(), String(), String());
}

// Refills the locale combo for the level, selects its first item and goes on to ComboLocale, which
// refills the bases and draws the table. Each combo narrows the next, so the refills have to run
// in this order.
void TScreen_Competitions::ComboLevel() {
  cl.locale->ClearItems();
  if (cl.level->GetSelectedItem() == 1) AddItems(cl.locale, {L("Nation"), L("Continent")});
  if (cl.level->GetSelectedItem() == 2) AddItems(cl.locale, {L("Continent"), L("World")});
  cl.locale->SelectItem(1);
  ComboLocale();
}

// Fills the based combo with nations or continents. The pair decides, since continent is item 2
// for clubs and item 1 for internationals. Nations without leagues are left out; the world or an
// open level leaves the combo empty.
void TScreen_Competitions::ComboLocale() {
  cl.based->ClearItems();
  const int level = cl.level->GetSelectedItem(), locale = cl.locale->GetSelectedItem();
  if (level == 1 && locale == 1 && nationlist) {
    for (const auto& n : *nationlist)
      if (n->HasLeagues()) cl.based->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  } else if (((level == 1 && locale == 2) || (level == 2 && locale == 1)) && continentlist) {
    for (const auto& c : *continentlist) cl.based->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  }
  SetUpScreen();
}

void TScreen_Competitions::ButtonQuit() {
  TScreen_EditMenu::SetUpScreen();
  // The promotion places of all competitions are validated once, on leaving the list, and not
  // after each single edit.
  TCompetition::ValidatePromotionPlacesAll();
}

void TScreen_Competitions::ButtonEdit() {
  if (auto c = TCompetition::SelectById(SelectedRowId(*cl.tbl))) TScreen_EditCompetition::SetUpScreen(c->id, u"");
}

void TScreen_Competitions::ButtonDelete() {
  auto c = TCompetition::SelectById(SelectedRowId(*cl.tbl));
  if (!c) return;
  if (Ask("CMESSAGE_DELETECOMPETITION", u"$comp", IntToString(c->id) + u":" + c->name)) c->Destroy();
  SetUpScreen();
}

void TScreen_Competitions::ButtonDuplicate() {
  const int id = SelectedRowId(*cl.tbl);
  // Checked first because without a selected row there is no source to copy, and NewCompetition is
  // called with 0 by the New button to start without one.
  if (!TCompetition::SelectById(id)) return;
  TScreen_EditCompetition::SetUpScreen(TCompetition::NewCompetition(id)->id, u"");
}

void TScreen_Competitions::ButtonNew() { TScreen_EditCompetition::SetUpScreen(TCompetition::NewCompetition(0)->id, u""); }

void TScreen_Competitions::ButtonInflateIds() {
  // Renumbering is open while debuglevel is other than 0; otherwise the button returns without a
  // message. ButtonCompressIds works the same way.
  if (settings.debuglevel == 0) return;
  if (TScreen::DoMessage(L("CMESSAGE_INFLATEIDS"), 1, 1) == 1) TCompetition::InflateIds();
  SetUpScreen();
}

void TScreen_Competitions::ButtonCompressIds() {
  if (settings.debuglevel == 0) return;
  if (TScreen::DoMessage(L("CMESSAGE_COMPRESSIDS"), 1, 1) == 1) TCompetition::CompressIds();
  SetUpScreen();
}

// ---- Competition editor --------------------------------------------------------------------

void TScreen_EditCompetition::CreateScreen() {
  ScreenPtr scr = NewScreen(u"editcompetition", L("Edit Competition"), L("Menu"), ButtonQuit, true);
  // Labels and inputs are placed row by row from here on, while the combos are made near the end
  // of the method. Filling a combo has to wait until then, as its handle is still empty.
  TDetails d = AddDetails(scr, 80, 95, 300);
  const int y0 = TDetails::RowY(0) + 1;
  scr->AddGadget(NewButton(u"btn_idl", u"<", 95, y0, 40, 22, ButtonPrevComp));
  ce.id = TInputBox::CreateInputBox({.name = u"inp_ID", .x = 140, .y = y0, .w = 210, .h = 22, .alive = 1, .fontsize = 1,
                                     .colour = u"FFFFFF", .textcolour = u"000000", .limitchars = 10, .alpha = 1,
                                     .ret = UpdateComp});
  scr->AddGadget(ce.id);
  scr->AddGadget(NewButton(u"btn_idr", u">", 355, y0, 40, 22, ButtonNextComp));
  d.Label(L("Name"));
  ce.name = d.Input(u"inp_Name", 32, UpdateComp);
  d.Label(L("Abbrev."));
  ce.tla = d.Input(u"inp_TLA", 10, UpdateComp);
  // Combo rows: made after every input, bottom up, so that open lists lie over what is below.
  struct Row {
    int row;
    ComboPtr* combo;
    const char16_t* name;
    const char16_t* caption;
  };
  std::vector<Row> combos;
  // Places the label now and notes the row it landed on, so the combo can be made later beside it.
  // The pointers lead to members of ce, which outlives this method, so they still hold when the
  // loop below writes through them.
  auto comborow = [&](const char* label, ComboPtr* combo, const char16_t* name, const char16_t* caption) {
    d.Label(L(label));
    combos.push_back({d.rows, combo, name, caption});
  };
  comborow("Level", &ce.level, u"cmb_Level", u"Level");
  comborow("Locale", &ce.locale, u"cmb_Locale", u"Locale");
  comborow("Based", &ce.based, u"cmb_Based", u"Based");
  comborow("Comp Type", &ce.comptype, u"cmb_CompType", u"Comp Type");
  comborow("Start Year", &ce.startyear, u"cmb_StartYear", u"Start Year");
  comborow("Recurring", &ce.recurring, u"cmb_Recurring", u"Recurring");
  d.Label(L("Start Week"));
  ce.startweek = d.Input(u"inp_StartWeek", 2, UpdateComp);
  d.Label(L("Duration"));
  ce.duration = d.Input(u"inp_Duration", 2, UpdateComp);
  comborow("Matchday 1", &ce.matchday1, u"cmb_Matchday1", u"Primary Matchday");
  comborow("Matchday 2", &ce.matchday2, u"cmb_Matchday2", u"Secondary Matchday");
  d.Label(L("Groups"));
  ce.groups = d.Input(u"inp_Groups", 2, UpdateComp);
  d.Label(L("Rounds"));
  ce.rounds = d.Input(u"inp_Rounds", 2, UpdateComp);
  comborow("Legs", &ce.legs, u"cmb_Legs", u"Legs");
  comborow("Regional", &ce.region, u"cmb_Region", u"Region");
  comborow("Status", &ce.status, u"cmb_Status", u"Status");
  d.Label(L("Teams"));
  ce.teams = NewLabelButton(u"btn_NoofTeams", u"0", d.valuex, TDetails::RowY(d.rows) + 1, d.valuew, 22);
  scr->AddGadget(ce.teams);
  // The promotion places.
  scr->AddGadget(NewLabelButton(u"lbl_NewPromPlace", L("New Promotion Place"), 410, 50, 376, 22));
  // These two boxes have no callback, unlike the detail inputs: typing in them stores nothing
  // until ButtonAddPlace reads them.
  ce.newplace = TInputBox::CreateInputBox({.name = u"inp_NewPromPlace", .x = 410, .y = 75, .w = 160, .h = 22,
                                           .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"000000",
                                           .alpha = 1});
  ce.newcomp = TInputBox::CreateInputBox({.name = u"inp_NewPromComp", .x = 571, .y = 75, .w = 215, .h = 22, .alive = 1,
                                          .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"000000", .alpha = 1});
  scr->AddGadget(ce.newplace);
  scr->AddGadget(ce.newcomp);
  scr->AddGadget(NewButton(u"btn_NewPromPlace", L("Add"), 410, 100, 100, 22, ButtonAddPlace, u"00FF00"));
  scr->AddGadget(NewButton(u"btn_DelPromPlace", L("Delete"), 515, 100, 100, 22, ButtonDeletePlace, u"FF0000"));
  ce.places = NewTable(u"tbl_promotionplaces", 410, 127, 10);
  ce.places->AddColumn(160, L("Promotion Places"), u"FFFFFF", String(), 0);
  ce.places->AddColumn(215, L("Promote To"), u"FFFFFF", String(), 0);
  scr->AddGadget(ce.places);
  // The mirror of the table above: places in other competitions that lead here. The columns are
  // swapped, with the source competition first.
  ce.fromplaces = NewTable(u"tbl_promotionfromplaces", 410, 400, 8);
  ce.fromplaces->AddColumn(215, L("Promotion From Comps"), u"FFFFFF", String(), 0);
  ce.fromplaces->AddColumn(160, L("Place"), u"FFFFFF", String(), 0);
  scr->AddGadget(ce.fromplaces);
  scr->AddGadget(NewButton(u"editcompetition_calendar", L("Calendar"), 10, 570, 100, 22, TScreen_Calendar::SetUpScreen));
  // Walks the noted rows backwards, so the lowest combo is added first and an open list lies over
  // the combos below it. The fills that follow need the handles set here.
  for (auto it = combos.rbegin(); it != combos.rend(); ++it) {
    *it->combo = NewCombo(it->name, it->caption, d.valuex, TDetails::RowY(it->row) + 1, d.valuew, UpdateComp);
    scr->AddGadget(*it->combo);
  }
  // Most of these lists start at value 0, so item n stands for value n - 1. SetUpScreen adds the 1
  // and UpdateComp takes it off; a new item belongs at the end, or the stored values shift.
  AddItems(ce.level, {TCompetition::GetStringLevel(0), TCompetition::GetStringLevel(1)});
  AddItems(ce.locale, {TCompetition::GetStringLocale(0), TCompetition::GetStringLocale(1),
                       TCompetition::GetStringLocale(2)});
  for (int t = 0; t <= 5; ++t) AddItems(ce.comptype, {TCompetition::GetStringCompType(t)});
  AddItems(ce.startyear, {L("Year") + u" 0"});
  for (int y = 1; y <= 4; ++y) AddItems(ce.startyear, {L("Year") + u" " + IntToString(y)});
  // The exception to that shift: item n means every n years, so recurring is stored and selected
  // without an offset.
  AddItems(ce.recurring, {L("Every Year"), u"2 " + L("Years"), u"3 " + L("Years"), u"4 " + L("Years")});
  for (const auto& md : {ce.matchday1, ce.matchday2}) {
    // Any comes first and is stored as 99. Monday is item 2 and stored as 1, Sunday is item 8 and
    // stored as 7.
    AddItems(md, {L("Any")});
    for (const char* k : {"date_Monday", "date_Tuesday", "date_Wednesday", "date_Thursday", "date_Friday",
                          "date_Saturday", "date_Sunday"})
      AddItems(md, {L(k)});
  }
  AddItems(ce.legs, {u"0", u"1", u"2"});
  AddItems(ce.region, {L("None")});
  for (int r = 1; r <= 4; ++r) AddItems(ce.region, {TCompetition::GetStringRegion(r)});
  for (int s = 0; s <= 6; ++s) AddItems(ce.status, {IntToString(s)});
}

// Loads a competition into the gadgets. An id that isn't found keeps the current competition, and
// an empty returnto keeps the return screen, so redraws and steps don't lose the way back.
void TScreen_EditCompetition::SetUpScreen(int id, const String& returnto) {
  TScreen::SetActive(u"editcompetition", u"");
  if (!returnto.empty()) state.returnscreen = returnto;
  if (auto c = TCompetition::SelectById(id)) state.comp = c;
  if (!state.comp) return;
  const TCompetition& c = *state.comp;
  SetText(ce.id, IntToString(c.id));
  SetText(ce.name, c.name);
  SetText(ce.tla, c.tla);
  ce.level->SelectItem(c.level + 1);
  ce.locale->SelectItem(c.locale + 1);
  ce.based->ClearItems();
  // The bases offered follow the locale: nations for 0, continents for the rest. The combo is
  // refilled on each load because UpdateComp may just have changed the locale.
  if (c.locale != 0) {
    if (continentlist)
      for (const auto& k : *continentlist) ce.based->AddItem(k->name, u"FFFFFF", u"000000", k->id);
  } else if (nationlist) {
    TNation::SortListBy(1, 1);
    for (const auto& n : *nationlist) ce.based->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  }
  // By id: item n is not the continent or nation n once ids have gaps.
  ce.based->SelectItemById(c.based);
  ce.comptype->SelectItem(c.comptype + 1);
  ce.startyear->SelectItem(c.startyear + 1);
  ce.recurring->SelectItem(c.recurring);
  SetText(ce.startweek, IntToString(c.startweek));
  SetText(ce.duration, IntToString(c.duration));
  // Undoes the coding in UpdateComp: 99 selects Any, item 1, and Wednesday, stored as 3, selects
  // item 4.
  ce.matchday1->SelectItem(c.primarymatchday == 99 ? 1 : c.primarymatchday + 1);
  ce.matchday2->SelectItem(c.secondarymatchday == 99 ? 1 : c.secondarymatchday + 1);
  SetText(ce.groups, IntToString(c.groups));
  SetText(ce.rounds, IntToString(c.rounds));
  ce.legs->SelectItem(c.legs + 1);
  ce.region->SelectItem(c.townregion + 1);
  ce.status->SelectItem(c.compstatus + 1);
  // The team count depends on the kind. A knock-out round works it out from the places that feed
  // it, another club competition counts the clubs whose leagueid it is, and an international
  // league on a continent that nothing feeds counts that continent's nations. The rest show 0.
  int teams = 0;
  if (c.comptype == 1) {
    teams = c.GetNoofTeamsInRound();
  } else if (c.level == 0) {
    if (clublist)
      for (const auto& club : *clublist) teams += club->leagueid == c.id;
  } else if (c.level == 1 && c.based > 0 && c.comptype == 0 && c.lplacesthatpromotetome->IsEmpty()) {
    teams = static_cast<int>(TNation::SelectListByContinent(c.based)->Count());
  }
  SetText(ce.teams, IntToString(teams));
  ce.places->ClearItems();
  for (const auto& p : *c.lpromotionplaces)
    if (auto to = TCompetition::SelectById(p->promotiontoid)) ce.places->AddItem({p->GetStringPlace(), CompText(*to)}, {}, {});
  ce.fromplaces->ClearItems();
  for (const auto& p : *c.lplacesthatpromotetome)
    if (auto from = TCompetition::SelectById(p->parentid))
      ce.fromplaces->AddItem({CompText(*from), p->GetStringPlace()}, {}, {});
  // The place is cleared and the target left standing, so several places leading to the same
  // competition can be added in a row.
  SetText(ce.newplace, String());
}

// Callback of the detail inputs and combos: reads all of them back into the competition, puts
// values into range and loads the screen again, so corrected values show at once.
void TScreen_EditCompetition::UpdateComp() {
  if (!state.comp) return;
  TCompetition& c = *state.comp;
  const int newid = std::max(1, TextToInt(ce.id->GetText()));
  // With debuglevel other than 0 a typed id is refused and the box put back. Otherwise ChangeId
  // decides; if it declines, the id stays and the load at the end shows the old number again. The
  // list is sorted anew after a change.
  if (newid != c.id) {
    if (settings.debuglevel != 0) {
      SetText(ce.id, IntToString(c.id));
    } else if (c.ChangeId(newid)) {
      TScreen::DoMessage(Replace(L("CMESSAGE_NEWCOMPIDSET"), u"$id", IntToString(newid)), 0, 1);
      TCompetition::SortListBy(1, 1);
    }
  }
  c.name = ce.name->GetText();
  c.tla = ce.tla->GetText();
  // The max keeps a combo without a selection, position 0, from storing -1; it stores 0 instead.
  // International, item 2, gives level 1.
  c.level = std::max(0, ce.level->GetSelectedItem() - 1);
  c.locale = std::max(0, ce.locale->GetSelectedItem() - 1);
  const int based = ce.based->GetSelectedItemId();
  // The id is checked against continents or nations according to the locale stored two lines up,
  // so that has to come first. An id that isn't found leaves the old base in place.
  if (c.locale != 0 ? static_cast<bool>(TContinent::SelectById(based)) : static_cast<bool>(TNation::SelectById(based)))
    c.based = based;
  c.comptype = std::max(0, ce.comptype->GetSelectedItem() - 1);
  c.startyear = std::max(0, ce.startyear->GetSelectedItem() - 1);
  c.recurring = std::max(1, ce.recurring->GetSelectedItem());
  // The start week is held within 0 to 52 and the duration within 0 to 104, so a typed 60 is
  // stored as 52 for the first and kept for the second.
  c.startweek = std::clamp(TextToInt(ce.startweek->GetText()), 0, 52);
  c.duration = std::clamp(TextToInt(ce.duration->GetText()), 0, 104);
  const int md1 = ce.matchday1->GetSelectedItem(), md2 = ce.matchday2->GetSelectedItem();
  c.primarymatchday = md1 <= 1 ? 99 : md1 - 1;
  c.secondarymatchday = md2 <= 1 ? 99 : md2 - 1;
  c.legs = std::max(0, ce.legs->GetSelectedItem() - 1);
  c.townregion = std::max(0, ce.region->GetSelectedItem() - 1);
  c.compstatus = std::max(0, ce.status->GetSelectedItem() - 1);
  // Empty names are filled from the id before labelname is taken from them, so the label isn't
  // empty either. Id 7 gives Competition 7 and COMP7. The id must be settled by then, as it is
  // part of the text.
  if (c.name.empty()) c.name = u"Competition " + IntToString(c.id);
  if (c.tla.empty()) c.tla = u"COMP" + IntToString(c.id);
  c.labelname = settings.fullnames == 1 ? c.name : c.tla;
  c.groups = std::clamp(TextToInt(ce.groups->GetText()), 0, 20);
  // The team count of a knock-out round is halved once per round when this is above 1: 64 teams
  // and 3 rounds leave 8. A value of 0 or 1 halves nothing.
  c.rounds = std::clamp(TextToInt(ce.rounds->GetText()), 0, 20);
  SetUpScreen(c.id, String());
}

void TScreen_EditCompetition::ButtonAddPlace() {
  if (!state.comp) return;
  const int place = TextToInt(ce.newplace->GetText());
  // Places up to 99 are plain ones; 100 to 108 are codes that the walk in PromotionWalk.cpp counts
  // in their own ways.
  if (place < 1 || place > 108) {
    TScreen::DoMessage(L("CMESSAGE_INVALIDPLACE"), 0, 1);
    return;
  }
  const String t = ce.newcomp->GetText();
  // The target is tried as an id, then as a name within this competition's own base, then as an
  // abbreviation. The first hit wins, so a competition with another base has to be given by id or
  // abbreviation.
  auto target = TCompetition::SelectById(TextToInt(t));
  if (!target) target = TCompetition::SelectByBasedAndName(state.comp->based, t);
  if (!target) target = TCompetition::SelectByTLA(t);
  if (!target) {
    TScreen::DoMessage(L("CMESSAGE_INVALIDCOMPETITION"), 0, 1);
    return;
  }
  TPromotionPlace::NewPromotionPlace(state.comp->id, place, target->id);
  // The new place is sorted in before the reload, because the table lists the places in the order
  // they are held.
  state.comp->SortPromotionPlaces();
  SetUpScreen(state.comp->id, String());
}

void TScreen_EditCompetition::ButtonDeletePlace() {
  if (!state.comp) return;
  const int row = ce.places->GetSelectedItem();
  int n = 0;
  for (const auto& p : *state.comp->lpromotionplaces) {
    if (++n != row) continue;
    // A place is held by both ends: among the source's lpromotionplaces and the target's
    // lplacesthatpromotetome. The target's entry is matched by parent, place and target, since the
    // two lists have different orders and lengths.
    if (auto to = TCompetition::SelectById(p->promotiontoid))
      for (const auto& q : *to->lplacesthatpromotetome)
        if (q->parentid == p->parentid && q->place == p->place && q->promotiontoid == p->promotiontoid)
          to->lplacesthatpromotetome->RemoveObject(q.get());
    state.comp->lpromotionplaces->RemoveObject(p.get());
    break;
  }
  SetUpScreen(state.comp->id, String());
}

void TScreen_EditCompetition::ButtonPrevComp() {
  if (!state.comp) return;
  // Stores the edits first. The id passed to StepById is read after that, as UpdateComp may have
  // changed it.
  UpdateComp();
  StepById(competitionlist, TCompetition::SortListBy, state.comp->id, -1, [](int id) { SetUpScreen(id, String()); });
}

void TScreen_EditCompetition::ButtonNextComp() {
  if (!state.comp) return;
  UpdateComp();
  StepById(competitionlist, TCompetition::SortListBy, state.comp->id, 1, [](int id) { SetUpScreen(id, String()); });
}

void TScreen_EditCompetition::ButtonQuit() {
  // Has to come before the next screen is set up: UpdateComp ends by loading the editor again and
  // would otherwise bring it back to the front.
  UpdateComp();
  if (state.returnscreen == u"continentalcomps")
    TScreen_ContinentalComps::SetUpScreen();
  else
    TScreen_Competitions::SetUpScreen();
}

}  // namespace kv
