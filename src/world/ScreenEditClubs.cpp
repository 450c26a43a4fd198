// The club list and the club editor.
#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Input.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/EditorGadgets.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

// State kept between visits to the list. The switch button computes 1 - shownames, so the value
// has to stay 0 or 1.
TScreen_Clubs::TState TScreen_Clubs::state;
// The club being edited and the screen to go back to. SetUpScreen sets the club; UpdateClub, the
// two step buttons, RefreshKits and EditKit do nothing while it is null.
TScreen_EditClubs::TState TScreen_EditClubs::state;

namespace {

// Handles to the list's gadgets, filled by CreateScreen, which therefore has to run before
// SetUpScreen or a callback uses them. The three combos are the filter itself: no copy of the
// choice is kept in state, SetUpScreen reads it from them anew.
struct TClubListGadgets {
  ComboPtr locale, based, competition;
  ButtonPtr count, switchnames;
  TablePtr tbl;
} cl;

// Handles to the editor's gadgets. rival[0] to rival[2] stand for rivalid1 to rivalid3, and
// kits[0] to kits[3] for home, away, third and keeper, the order RefreshKits draws them in.
struct TClubGadgets {
  ButtonPtr id;
  InputBoxPtr name, shortname, tla, nickname, strength, stadiumname, capacity, longitude, latitude;
  ComboPtr nation, rival[3], league, continental, bteamof;
  std::vector<ButtonPtr> kits;
} ce;

void SetText(const GadgetPtr& g, const String& text) { g->SetText(text, String(), -1, -1); }

// Column widths of the club table: names shown, data shown. The longest club name of our world
// ("Arvenna Athletic Reserves") and stadium name are shown whole; the rival, league, continental
// and parent columns hold three-letter codes, so they give up the room, keeping their headings
// of every shipped language readable.
constexpr int kWidths[17][2] = {{30, 30},  {165, 165}, {110, 0}, {40, 0},  {130, 0}, {0, 30},
                                {90, 0},   {90, 0},    {90, 0},  {0, 35},  {0, 60},  {0, 90},
                                {0, 90},   {0, 120},   {0, 60},  {0, 40},  {0, 40}};

void AddClubRow(const TClub& c) { cl.tbl->AddItem(c.GetStringArray(), String(), String()); }

}  // namespace

// ---- Club list -----------------------------------------------------------------------------

void TScreen_Clubs::CreateScreen() {
  ScreenPtr scr = NewScreen(u"clubs", L("Clubs"), L("Menu"), ButtonQuit, true);
  cl.tbl = NewTable(u"tbl_clubs", 10, 80, 23);
  // The headings, kWidths and the strings a club returns from GetStringArray share one column
  // order, so a column that is added or moved has to change in all three places.
  const char* heads[17] = {"ID", "Name", "Short Name", "tla_Abbreviation", "Nick Name", "tla_Strength", "tla_Rival",
                           "tla_Rival", "tla_Rival", "tla_Nation", "League", "tla_ContinentalComp", "B Team Of",
                           "Stadium", "tla_Capacity", "tla_Longitude", "tla_Latitude"};
  for (int i = 0; i < 17; ++i) {
    String head = L(heads[i]);
    // The rival columns share one heading key and are told apart by a number: column 6 gets 1,
    // column 7 gets 2 and column 8 gets 3.
    if (i >= 6 && i <= 8) head += IntToString(i - 5);
    cl.tbl->AddColumn(kWidths[i][1], head, u"FFFFFF", String(), 0);
  }
  scr->AddGadget(cl.tbl);
  cl.count = NewLabelButton(u"btn_MemberCount", String(), 480, 50, 200, 22);
  scr->AddGadget(cl.count);
  cl.switchnames = NewButton(u"clubs_switchnames", L("Show Names"), 690, 50, 100, 22, ButtonSwitchNames);
  scr->AddGadget(cl.switchnames);
  scr->AddGadget(NewButton(u"clubs_edit", L("Edit"), 470, 570, 100, 22, ButtonEdit));
  scr->AddGadget(NewButton(u"clubs_delete", L("Delete"), 580, 570, 100, 22, ButtonDelete));
  scr->AddGadget(NewButton(u"clubs_new", L("New"), 690, 570, 100, 22, ButtonNew));
  // Combos last: their open lists fall over the table.
  cl.locale = NewCombo(u"cmb_loc", L("Locale"), 10, 50, 120, ComboLocale);
  // The order of these items is a code read elsewhere: 0 is no choice, 1 is nation and 2 is
  // continent. ComboLocale, ComboBased and SetUpScreen compare with these numbers, not with the
  // text.
  cl.locale->AddItem(L("Nation"), u"FFFFFF", u"000000", 0);
  cl.locale->AddItem(L("Continent"), u"FFFFFF", u"000000", 0);
  scr->AddGadget(cl.locale);
  cl.based = NewCombo(u"cmb_based", L("Based"), 140, 50, 120, ComboBased);
  scr->AddGadget(cl.based);
  cl.competition = NewCombo(u"cmb_competition", L("Competition"), 270, 50, 200, SetUpScreen);
  scr->AddGadget(cl.competition);
}

// Rebuilds the table from the current combo choices. It is the last step of the chain ComboLocale,
// ComboBased, SetUpScreen, and the competition combo calls it directly. The clubs are sorted
// before the rows go in, because the rows follow the order of clublist.
void TScreen_Clubs::SetUpScreen() {
  TScreen::SetActive(u"clubs", u"");
  TClub::SortListBy(1, 1);
  for (int i = 0; i < 17; ++i) cl.tbl->SetColumnWidth(i, kWidths[i][state.shownames == 1 ? 0 : 1]);
  SetText(cl.switchnames, L(state.shownames == 1 ? "Hide Names" : "Show Names"));
  cl.tbl->ClearItems();
  const int locale = cl.locale->GetSelectedItem();
  if (locale == 0) {
    if (clublist)
      for (const auto& c : *clublist) AddClubRow(*c);
  } else if (locale == 1) {
    // With no nation found, the filter below lets clubs of every nation through; with no
    // competition found, it lets clubs of every league through. The two conditions are
    // independent, so a nation alone lists its clubs whatever their league.
    auto nation = TNation::SelectById(cl.based->GetSelectedItemId());
    auto comp = TCompetition::SelectByBasedAndName(nation ? nation->id : 0, cl.competition->GetSelectedText());
    for (const auto& c : *clublist)
      if ((!nation || c->nationid == nation->id) && (!comp || c->leagueid == comp->id)) AddClubRow(*c);
    // A cup is no club's leagueid, so its clubs come from the places that feed it. Place 100 takes
    // the whole feeding league, 101 its clubs without a continental competition and 107 its clubs
    // with one. A league of 20 with 4 in continental competitions gives 20, 16 or 4 rows.
    if (comp)
      for (const auto& p : *comp->lplacesthatpromotetome) {
        if (p->place != 100 && p->place != 101 && p->place != 107) continue;
        // Held while walked: the list the look-up hands back may be made for this call alone.
        const auto clubs = TClub::SelectListByLeagueId(p->parentid);
        for (const auto& c : *clubs)
          if (p->place == 100 || (p->place == 101 && c->continentalcompid == 0) ||
              (p->place == 107 && c->continentalcompid > 0))
            AddClubRow(*c);
      }
  } else {
    auto continent = TContinent::SelectById(cl.based->GetSelectedItemId());
    const int cid = continent ? continent->id : 0;
    auto comp = TCompetition::SelectByBasedAndName(cid, cl.competition->GetSelectedText());
    // A chosen competition lists the clubs entered in it, whatever their nation. Without one, the
    // clubs are gathered nation by nation for the continent, so they come out grouped by nation
    // and not in the plain order of clublist.
    if (comp) {
      for (const auto& c : *clublist)
        if (c->continentalcompid == comp->id) AddClubRow(*c);
    } else if (nationlist) {
      for (const auto& n : *nationlist)
        if (n->continent == cid)
          for (const auto& c : *clublist)
            if (c->nationid == n->id) AddClubRow(*c);
    }
  }
  // Counts the rows just added, so this has to stay after the filters; the number is that of the
  // filtered list, not of all clubs.
  SetText(cl.count, L("Clubs") + u" (" + IntToString(cl.tbl->CountItems()) + u")");
}

// Refills the based combo for the new locale and passes on to ComboBased, since the competitions
// offered depend on it. The items carry the nation or continent id, which is what ComboBased and
// SetUpScreen look up.
void TScreen_Clubs::ComboLocale() {
  WriteLog(u"ComboLocale");
  cl.based->ClearItems();
  if (cl.locale->GetSelectedItem() == 1 && nationlist)
    for (const auto& n : *nationlist) cl.based->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  if (cl.locale->GetSelectedItem() == 2 && continentlist)
    for (const auto& c : *continentlist) cl.based->AddItem(c->name, u"FFFFFF", u"000000", c->id);
  cl.based->SelectItem(1);
  ComboBased();
}

// Offers the club competitions that fit the locale and base. Combo items count from 1 and the
// locale field from 0, hence locale - 1: item 2, continent, matches locale 1. A based id of 0
// accepts every base. The items get id 0, so SetUpScreen finds the choice again by base and name.
void TScreen_Clubs::ComboBased() {
  WriteLog(u"ComboBased");
  cl.competition->ClearItems();
  const int locale = cl.locale->GetSelectedItem();
  const int based = cl.based->GetSelectedItemId();
  if ((locale == 1 || locale == 2) && competitionlist)
    for (const auto& c : *competitionlist)
      if (c->level == 0 && c->locale == locale - 1 && (based == 0 || c->based == based))
        cl.competition->AddItem(c->name, u"FFFFFF", u"000000", 0);
  SetUpScreen();
}

void TScreen_Clubs::ButtonQuit() {
  TScreen_EditMenu::SetUpScreen();
  // Leaving with key 83 held down also runs the strength averaging for the clubs; a plain press of
  // the button leaves strengths alone.
  if (KeyDown(83)) TClub::AverageOutStrengthAll();
}

void TScreen_Clubs::ButtonEdit() {
  // An id of 0 is taken as no row selected, and the button then does nothing.
  if (const int id = SelectedRowId(*cl.tbl)) TScreen_EditClubs::SetUpScreen(id, String());
}

void TScreen_Clubs::ButtonDelete() {
  auto club = TClub::SelectById(SelectedRowId(*cl.tbl));
  if (!club) return;
  // The club is destroyed on answer 1 alone. The list is drawn again after either answer, which
  // also drops the deleted row and corrects the count.
  if (TScreen::DoMessage(Replace(L("CMESSAGE_DELETECLUB"), u"$club", club->name), 1, 1) == 1) club->Destroy();
  SetUpScreen();
}

// The club exists from this moment, before anything is typed; leaving the editor does not take it
// back.
void TScreen_Clubs::ButtonNew() {
  auto club = TClub::NewClub();
  TScreen_EditClubs::SetUpScreen(club->id, String());
}

void TScreen_Clubs::ButtonSwitchNames() {
  state.shownames = 1 - state.shownames;
  SetUpScreen();
}

// ---- Club editor ---------------------------------------------------------------------------

void TScreen_EditClubs::CreateScreen() {
  ScreenPtr scr = NewScreen(u"editclubs", L("Edit Club"), L("Menu"), ButtonQuit, true);
  // The details block hands out rows from top to bottom: Label starts a new row and Input fills
  // the row of the last label. The order of the calls is therefore the order on screen.
  TDetails d = AddDetails(scr, 160, 175, 300);
  ce.id = AddIdButtons(d, ButtonPrevClub, ButtonNextClub);
  d.Label(L("Name"));
  ce.name = d.Input(u"inp_Name", 32, UpdateClub);
  d.Label(L("Short Name"));
  ce.shortname = d.Input(u"inp_ShortName", 32, UpdateClub);
  d.Label(L("Abbreviation"));
  ce.tla = d.Input(u"inp_TLA", 32, UpdateClub);
  d.Label(L("Nick Name"));
  ce.nickname = d.Input(u"inp_NickName", 32, UpdateClub);
  d.Label(L("Strength"));
  ce.strength = d.Input(u"inp_Strength", 32, UpdateClub);
  // The combo rows are remembered and the combos made after the inputs below them, so that an
  // open list is drawn over those inputs.
  const int comborow = d.rows + 1;
  for (const char* k : {"Nation", "Rival", "Rival", "Rival", "League", "Continental Comp", "B Team Of"}) {
    String label = L(k);
    // The key is compared, not the translated label, so the numbering works in every language.
    // After the Nation label d.rows equals comborow, so the first rival gets 1 and the next two
    // get 2 and 3.
    if (String(FromUtf8(k)) == u"Rival") label += u" " + IntToString(d.rows - comborow + 1);
    d.Label(label);
  }
  d.Label(L("Stadium Name"));
  ce.stadiumname = d.Input(u"inp_StadiumName", 32, UpdateClub);
  d.Label(L("Stadium Capacity"));
  ce.capacity = d.Input(u"inp_StadiumCapacity", 32, UpdateClub);
  d.Label(L("Stadium Longitude"));
  ce.longitude = d.Input(u"inp_StadiumLong", 32, UpdateClub);
  d.Label(L("Stadium Latitude"));
  ce.latitude = d.Input(u"inp_StadiumLat", 32, UpdateClub);
  auto combo = [&](const char16_t* name, const String& caption, int row) {
    ComboPtr c = NewCombo(name, caption, d.valuex, TDetails::RowY(row) + 1, d.valuew, UpdateClub);
    scr->AddGadget(c);
    return c;
  };
  // Bottom up, so that each open list lies over the combos below it.
  ce.bteamof = combo(u"cmb_BTeamOf", L("B Team Of"), comborow + 6);
  ce.continental = combo(u"cmb_ContinentalComp", L("Continental Comp"), comborow + 5);
  ce.league = combo(u"cmb_League", L("League"), comborow + 4);
  ce.rival[2] = combo(u"cmb_Rival3", L("Rival") + u" 3", comborow + 3);
  ce.rival[1] = combo(u"cmb_Rival2", L("Rival") + u" 2", comborow + 2);
  ce.rival[0] = combo(u"cmb_Rival1", L("Rival") + u" 1", comborow + 1);
  ce.nation = combo(u"cmb_Nation", L("Nation"), comborow);
  AddKitButtons(scr, EditKit, ce.kits);
}

// Loads a club into the gadgets. An unknown id leaves the screen and the edited club as they were.
// An empty returnto keeps the earlier return screen, which is why the redraw in UpdateClub and the
// step buttons pass an empty string.
void TScreen_EditClubs::SetUpScreen(int id, const String& returnto) {
  auto c = TClub::SelectById(id);
  if (!c) return;
  state.club = c;
  TScreen::SetActive(u"editclubs", u"");
  if (!returnto.empty()) state.returnscreen = returnto;
  for (auto* combo : {&ce.nation, &ce.rival[0], &ce.rival[1], &ce.rival[2], &ce.league, &ce.continental,
                      &ce.bteamof})
    (*combo)->ClearItems();
  TNation::SortListBy(1, 1);
  for (const auto& n : *nationlist) ce.nation->AddItem(n->name, u"FFFFFF", u"000000", n->id);
  ce.nation->SelectItem(ItemPosition(*ce.nation, c->nationid));
  TClub::SortListBy(2, 1);
  // Rivals and the parent club are picked from the same nation, and the club itself is left out so
  // that it can't be its own rival or parent. The items carry club ids, by which ItemPosition
  // finds the stored choice.
  for (const auto& other : *clublist) {
    if (other == c || other->nationid != c->nationid) continue;
    for (auto& r : ce.rival) r->AddItem(other->name, u"FFFFFF", u"000000", other->id);
    ce.bteamof->AddItem(other->name, u"FFFFFF", u"000000", other->id);
  }
  const int rivals[3] = {c->rivalid1, c->rivalid2, c->rivalid3};
  for (int i = 0; i < 3; ++i) ce.rival[i]->SelectItem(ItemPosition(*ce.rival[i], rivals[i]));
  ce.bteamof->SelectItem(ItemPosition(*ce.bteamof, c->bteamofid));
  TCompetition::SortListBy(1, 1);
  auto nation = TNation::SelectById(c->nationid);
  // League and continental items are added with id 0, so their position can't be looked up by id
  // later. It is noted as the item count right after the matching item goes in: the third league
  // added gives 3. It stays 0 when nothing matches.
  int league = 0, continental = 0;
  for (const auto& comp : *competitionlist) {
    if (comp->level != 0) continue;
    if (comp->locale == 0 && comp->comptype == 0 && comp->based == c->nationid) {
      ce.league->AddItem(comp->name, u"FFFFFF", u"000000", 0);
      if (comp->id == c->leagueid) league = ce.league->CountItems();
    }
    if (comp->locale == 1 && nation && comp->based == nation->continent) {
      ce.continental->AddItem(comp->name, u"FFFFFF", u"000000", 0);
      if (comp->id == c->continentalcompid) continental = ce.continental->CountItems();
    }
  }
  ce.league->SelectItem(league);
  ce.continental->SelectItem(continental);
  SetText(ce.id, IntToString(c->id));
  SetText(ce.name, c->name);
  SetText(ce.shortname, c->shortname);
  SetText(ce.tla, c->tla);
  SetText(ce.nickname, c->nickname);
  SetText(ce.strength, IntToString(c->strength));
  SetText(ce.stadiumname, c->stadiumname);
  SetText(ce.capacity, IntToString(c->stadiumcapacity));
  SetText(ce.longitude, FloatToText(c->stadiumlongitude, 3));
  SetText(ce.latitude, FloatToText(c->stadiumlatitude, 3));
  RefreshKits();
}

// Callback of the editor's inputs and combos: whichever one changed, all fields are read back into
// the club and the screen is loaded again. The gadgets must already show this club, or another
// club's values would be written into it.
void TScreen_EditClubs::UpdateClub() {
  if (!state.club) return;
  TClub& c = *state.club;
  c.name = ce.name->GetText();
  c.shortname = ce.shortname->GetText();
  c.tla = ce.tla->GetText();
  c.nickname = ce.nickname->GetText();
  // The lists show the edited names at once, as a fresh load would.
  c.labelname = settings.fullnames == 1 ? c.name : c.tla;
  c.labelshortname = settings.fullnames == 1 ? c.shortname : c.tla;
  // Strength is held within 1 to 100: 250 becomes 100 and 0 becomes 1. The reload at the end shows
  // the corrected number.
  c.strength = std::clamp(TextToInt(ce.strength->GetText()), 1, 100);
  auto nation = TNation::SelectById(ce.nation->GetSelectedItemId());
  c.nationid = nation ? nation->id : 0;
  // The two arrays run in parallel, so relation i takes its value from combo i. A relation is
  // stored as 0 unless an item is selected and its club still exists.
  int* relations[4] = {&c.rivalid1, &c.rivalid2, &c.rivalid3, &c.bteamofid};
  const ComboPtr combos[4] = {ce.rival[0], ce.rival[1], ce.rival[2], ce.bteamof};
  for (int i = 0; i < 4; ++i) {
    auto other = TClub::SelectById(combos[i]->GetSelectedItemId());
    *relations[i] = other && combos[i]->GetSelectedItem() > 0 ? other->id : 0;
  }
  // Both are cleared first, so a failed look-up means no competition instead of the old one. The
  // look-ups use the nation stored just above: after a change of nation, a league name that isn't
  // found there leaves 0.
  c.leagueid = 0;
  c.continentalcompid = 0;
  if (auto l = TCompetition::SelectByBasedAndName(c.nationid, ce.league->GetSelectedText())) c.leagueid = l->id;
  if (auto k = TCompetition::SelectByBasedAndName(nation ? nation->continent : 0, ce.continental->GetSelectedText()))
    c.continentalcompid = k->id;
  c.stadiumname = ce.stadiumname->GetText();
  c.stadiumcapacity = TextToInt(ce.capacity->GetText());
  // The boxes show three decimals, which can be fewer than the stored value has, so EditedFloat is
  // given the stored value along with the text.
  c.stadiumlongitude = EditedFloat(*ce.longitude, c.stadiumlongitude);
  c.stadiumlatitude = EditedFloat(*ce.latitude, c.stadiumlatitude);
  // Loading again after the write refills the rival, parent, league and continental lists, which
  // depend on a nation that may just have changed.
  SetUpScreen(c.id, String());
}

void TScreen_EditClubs::ButtonPrevClub() {
  if (!state.club) return;
  // Writes the gadgets back before moving on, because the step loads another club over them.
  UpdateClub();
  StepById(clublist, TClub::SortListBy, state.club->id, -1, [](int id) { SetUpScreen(id, String()); });
}

void TScreen_EditClubs::ButtonNextClub() {
  if (!state.club) return;
  UpdateClub();
  StepById(clublist, TClub::SortListBy, state.club->id, 1, [](int id) { SetUpScreen(id, String()); });
}

void TScreen_EditClubs::ButtonQuit() {
  if (state.returnscreen == u"continentalcomps")
    TScreen_ContinentalComps::SetUpScreen();
  else
    TScreen_Clubs::SetUpScreen();
}

void TScreen_EditClubs::RefreshKits() {
  if (!state.club) return;
  auto nation = TNation::SelectById(state.club->nationid);
  KitStrings* kits[4] = {&state.club->kitcolsHome, &state.club->kitcolsAway, &state.club->kitcolsThird, &state.club->kitcolsKeeper};
  for (int i = 0; i < 4; ++i) {
    // Home and away use the nation's primary skin, third and keeper the secondary one. Skins are
    // passed on counted from 1, so a primaryskin of 2 is drawn as 3, and 0 is left for a club
    // without a known nation.
    const int skin = !nation ? 0 : i < 2 ? nation->primaryskin + 1 : nation->secondaryskin + 1;
    if (*kits[i])
      ce.kits[static_cast<size_t>(i)]->SetIcon(
          KitPicture(**kits[i], u"GameMedia/Images/Interface/Player.png", skin, 64, 84));
  }
}

void TScreen_EditClubs::EditKit() {
  // The kit buttons share this callback and are told apart by the last character of the gadget
  // name: a name ending in 3 gives kit 2. A result outside 0 to 3 is ignored.
  const int kit = TextToInt(Right(TGadget::GetActiveGadgetName(), 1)) - 1;
  if (state.club && kit >= 0 && kit <= 3) TScreen_EditKits::SetUpScreen(state.club, kit);
}

}  // namespace kv
