// The kit editor of a nation or club, and the calendar view of a game year in real dates.
#include "core/Text.h"
#include "ui/Colour.h"
#include "world/Calendar.h"
#include "world/EditorGadgets.h"
#include "world/KitStrings.h"
#include "world/ScreenEditor.h"
#include "world/Team.h"

namespace kv {

using namespace editor;

// Edits the four kits of one team in place, and fills a 52-week table of dates. CreateScreen
// builds four columns of gadgets and keeps them in the static state; SetUpScreen stores the team
// and skins there. A changed combo or input finds its column through the active gadget, writes to
// the team's kit strings and calls RefreshKits, which redraws pictures, boxes and combo heads from
// those strings. CreateScreen has to run before SetUpScreen, because the refresh uses the gadget
// pointers unchecked. The calendar has its own state, with the name of the screen to return to.
TScreen_EditKits::TState TScreen_EditKits::state;
TScreen_Calendar::TState TScreen_Calendar::state;

namespace {

// Items count from 1 in this order and StyleItem returns those numbers, so an entry added or moved
// here has to be renumbered there.
constexpr const char16_t* kStyles[15] = {u"PLAIN",   u"STRIPES",  u"SLEEVES",   u"SLEEVE",   u"HOOPS",
                                         u"SINGLEHOOP", u"SPLIT", u"DIAGONALSPLIT", u"SEGMENTS", u"STRIPE_LR",
                                         u"STRIPE",  u"STRIPE_C", u"STRIPE_V",  u"CHEQUERED", u"TRIM"};

// The style item a stored style shows: its variants share one item; anything else none.
int StyleItem(const String& style) {
  // The numbers are places in kStyles: HOOPS is fifth, so 5. Mirrored variants share one, as
  // STRIPE_LR and STRIPE_RL both give 10.
  static const std::pair<const char16_t*, int> kMap[] = {
      {u"PLAIN", 1},      {u"STRIPES", 2},     {u"SLEEVES", 3},          {u"SLEEVE_L", 4},
      {u"SLEEVE_R", 4},   {u"HOOPS", 5},       {u"SINGLEHOOP", 6},       {u"SPLIT", 7},
      {u"DIAGONALSPLIT_LR", 8}, {u"DIAGONALSPLIT_RL", 8}, {u"SEGMENTS", 9}, {u"STRIPE_LR", 10},
      {u"STRIPE_RL", 10}, {u"STRIPE_L", 11},   {u"STRIPE_R", 11},        {u"STRIPE_C", 12},
      {u"STRIPE_V", 13},  {u"CHEQUERED", 14},  {u"TRIM", 15}};
  for (const auto& [name, item] : kMap)
    if (style == name) return item;
  // Item 0 selects nothing, and UpdateKitCmb ignores it, so a style missing from the map stays in
  // the kit until another is picked.
  return 0;
}

using TKitColumn = TScreen_EditKits::TKitColumn;

// Returns a reference to the team's own pointer, so a missing kit is created inside the team and
// later writes reach it. Needs state.team set and i from 0 to 3; neither is checked here.
KitStrings& Kit(int i) {
  TBase_Team& t = *TScreen_EditKits::state.team;
  KitStrings* k[4] = {&t.kitcolsHome, &t.kitcolsAway, &t.kitcolsThird, &t.kitcolsKeeper};
  if (!*k[i]) *k[i] = std::make_shared<TKitStrings>();
  return *k[i];
}

// Gives the address of the field, so callers can read or overwrite it. The order of c is shared
// with ColourHeading and the rows in CreateScreen.
String* Colour(TKitStrings& k, int c) {
  String* f[4] = {&k.shirt1, &k.shirt2, &k.shorts, &k.socks};
  return f[c];
}

String ColourHeading(int c) {
  return c == 0 ? L("Shirt") + u" 1" : c == 1 ? L("Shirt") + u" 2" : c == 2 ? L("Shorts") : L("Socks");
}

// The head of a colour combo in its colour; dark text on light colours, so it stays readable.
void PaintHead(const ComboPtr& combo, const String& colour) {
  const int32_t v = HexToInt(colour);
  // The weights add up to 1000, so the limit lies at 160 of 255. FFFF00 gives 225930 and gets
  // black text; FF0000 gives 76245 and gets white.
  const int light = ((v >> 16) & 255) * 299 + ((v >> 8) & 255) * 587 + (v & 255) * 114;
  combo->btn_head->SetColour(colour, light > 160000 ? u"000000" : u"FFFFFF");
}

}  // namespace

void TScreen_EditKits::CreateScreen() {
  ScreenPtr scr = NewScreen(u"editkits", L("Edit Kits"), L("Menu"), ButtonQuit, true);
  static const char* const kTitles[4] = {"Home Kit", "Away Kit", "Third Kit", "Keeper Kit"};
  static const char16_t* const kColourNames[4] = {u"cmb_Shirt1", u"cmb_Shirt2", u"cmb_Shorts", u"cmb_Socks"};
  static const char16_t* const kInputNames[4] = {u"inp_Shirt1", u"inp_Shirt2", u"inp_Shorts", u"inp_Socks"};
  for (int i = 0; i < 4; ++i) {
    // Columns start at 12, 209, 406 and 603, which leaves 12 between headings 185 wide. The combo
    // loop below repeats this sum, so change both together.
    const int x = 12 + 197 * i;
    const String n = IntToString(i);
    TKitColumn& k = TScreen_EditKits::state.kits[i];
    scr->AddGadget(NewLabelButton((u"editkits_kit" + n).c_str(), L(kTitles[i]), x, 50, 185, 22));
    scr->AddGadget(NewLabelButton((u"btn_KitType" + n).c_str(), L("Kit Type"), x, 76, 80, 22));
    for (int c = 0; c < 4; ++c) {
      k.input[c] = TInputBox::CreateInputBox({.name = String(kInputNames[c]) + n, .x = x + 85, .y = 102 + 26 * c,
                                              .w = 100, .h = 22, .alive = 1, .fontsize = 1, .colour = u"FFFFFF",
                                              .textcolour = u"000000", .limitchars = 6, .alpha = 1,
                                              .ret = UpdateKitInp});
      scr->AddGadget(k.input[c]);
    }
    k.picture = TButton::CreateButton({.name = u"btn_Kit" + n, .x = x + 32, .y = 214, .w = 120, .h = 168, .fontsize = 1,
                                       .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1, .style = 10});
    scr->AddGadget(k.picture);
  }
  // The combos after everything else: their lists open over the inputs and pictures below.
  for (int i = 0; i < 4; ++i) {
    const int x = 12 + 197 * i;
    const String n = IntToString(i);
    TKitColumn& k = TScreen_EditKits::state.kits[i];
    for (int c = 3; c >= 0; --c) {
      k.colour[c] = NewCombo((String(kColourNames[c]) + n).c_str(), ColourHeading(c), x, 102 + 26 * c, 80,
                             UpdateKitCmb);
      for (int p = 0; p <= 16; ++p) k.colour[c]->AddItem(String(), GetColourHex(p), u"FFFFFF", 0);
    }
    k.style = NewCombo((u"cmb_KitType" + n).c_str(), L("Kit Type"), x + 85, 76, 100, UpdateKitCmb);
    for (const char16_t* s : kStyles) k.style->AddItem(s, u"FFFFFF", u"000000", 0);
  }
  // Added from the bottom row up, the style combo last in its column: later gadgets are drawn over
  // earlier ones, so an open list covers the combos below it.
  for (int i = 3; i >= 0; --i) {
    for (int c = 3; c >= 0; --c) scr->AddGadget(TScreen_EditKits::state.kits[i].colour[c]);
    scr->AddGadget(TScreen_EditKits::state.kits[i].style);
  }
}

// The team goes into state before the refresh, since RefreshKits and Kit read it there. A null
// team opens the screen but fills nothing in. A club takes the skins of its nation; if that nation
// isn't found, the skins in state stay as they were.
void TScreen_EditKits::SetUpScreen(const std::shared_ptr<TBase_Team>& t, int kit) {
  TScreen::SetActive(u"editkits", u"");
  state.team = t;
  if (!state.team) return;
  if (auto n = std::dynamic_pointer_cast<TNation>(state.team)) {
    state.skin1 = n->primaryskin + 1;
    state.skin2 = n->secondaryskin + 1;
  } else if (auto c = std::dynamic_pointer_cast<TClub>(state.team)) {
    if (auto cn = TNation::SelectById(c->nationid)) {
      state.skin1 = cn->primaryskin + 1;
      state.skin2 = cn->secondaryskin + 1;
    }
  }
  TScreen::SetActiveGadget(u"cmb_Shirt1" + IntToString(kit));
  RefreshKits();
}

// Kit(i) creates what is missing, so merely opening this screen gives the team four kit objects.
// Home and away are drawn with the first skin, third and keeper with the second.
void TScreen_EditKits::RefreshKits() {
  if (!state.team) return;
  for (int i = 0; i < 4; ++i) {
    TKitStrings& k = *Kit(i);
    TScreen_EditKits::state.kits[i].picture->SetIcon(KitPicture(k, u"GameMedia/Images/Interface/Player.png", i < 2 ? state.skin1 : state.skin2, 120, 168));
  }
  for (int i = 0; i < 4; ++i) {
    TKitStrings& k = *Kit(i);
    TScreen_EditKits::state.kits[i].style->SelectItem(StyleItem(k.style));
    for (int c = 0; c < 4; ++c) {
      TScreen_EditKits::state.kits[i].input[c]->SetText(*Colour(k, c), String(), -1, -1);
      PaintHead(TScreen_EditKits::state.kits[i].colour[c], *Colour(k, c));
      TScreen_EditKits::state.kits[i].colour[c]->btn_head->SetText(ColourHeading(c), String(), -1, -1);
    }
  }
}

// Serves the style and colour combos alike and takes the active gadget as the one that changed. If
// none matches, nothing is stored and the refresh just redraws the strings.
void TScreen_EditKits::UpdateKitCmb() {
  if (!state.team) return;
  auto focused = std::dynamic_pointer_cast<TCombo>(screensystem.activegadget);
  for (int i = 0; i < 4; ++i) {
    // Only the kit whose combo changed: a variant such as SLEEVE_L in another kit stays.
    if (focused == TScreen_EditKits::state.kits[i].style && TScreen_EditKits::state.kits[i].style->GetSelectedItem() > 0)
      Kit(i)->style = TScreen_EditKits::state.kits[i].style->GetSelectedText();
    for (int c = 0; c < 4; ++c)
      if (focused == TScreen_EditKits::state.kits[i].colour[c] && focused->GetSelectedItem() > 0) {
        *Colour(*Kit(i), c) = focused->GetSelectedColour();
        PaintHead(focused, focused->GetSelectedColour());
      }
  }
  RefreshKits();
}

// Stores the text in capitals, so ff8800 typed in a box becomes FF8800 in the kit and in the box.
void TScreen_EditKits::UpdateKitInp() {
  if (!state.team) return;
  auto focused = std::dynamic_pointer_cast<TInputBox>(screensystem.activegadget);
  if (!focused) return;
  const String text = ToUpper(focused->GetText());
  focused->SetText(text, String(), -1, -1);
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c)
      if (focused == TScreen_EditKits::state.kits[i].input[c]) {
        *Colour(*Kit(i), c) = text;
        PaintHead(TScreen_EditKits::state.kits[i].colour[c], text);
      }
  RefreshKits();
}

void TScreen_EditKits::ButtonQuit() {
  if (auto n = std::dynamic_pointer_cast<TNation>(state.team)) {
    TScreen_EditNations::SetUpScreen(n->id);
  } else if (auto c = std::dynamic_pointer_cast<TClub>(state.team)) {
    TScreen_EditClubs::SetUpScreen(c->id, String());
  } else {
    TScreen_EditMenu::SetUpScreen();
  }
}

// ---- Calendar ------------------------------------------------------------------------------

void TScreen_Calendar::CreateScreen() {
  ScreenPtr scr = NewScreen(u"calendar", L("Calendar"), L("Back"), ButtonQuit, true);
  TScreen_Calendar::state.calendar = TTable::CreateTable({.name = u"tbl_Calendar", .x = 10, .y = 70, .rows = 11, .alive = 1, .fontsize = 1,
                                  .highlight = u"FFFF00", .alpha = 1, .showheadings = 1});
  TScreen_Calendar::state.calendar->AddColumn(66, L("Week"), u"FFFFFF", String(), 0);
  for (const char* k : {"date_Monday", "date_Tuesday", "date_Wednesday", "date_Thursday", "date_Friday",
                        "date_Saturday", "date_Sunday"})
    TScreen_Calendar::state.calendar->AddColumn(100, Left(L(k), 3), u"FFFFFF", String(), 0);
  scr->AddGadget(TScreen_Calendar::state.calendar);
}

void TScreen_Calendar::SetUpScreen() {
  // Has to be read before SetActive changes the screen, or Back would lead to the calendar itself.
  state.previousscreen = screensystem.currentscreen ? screensystem.currentscreen->name : String();
  TScreen::SetActive(u"calendar", u"");
  TScreen_Calendar::state.calendar->ClearItems();
  auto date = TDate::Create(8, 7, 2001);
  // The date runs on from row to row, 364 days in all. Stepping the Julian number by one needs no
  // special case at month ends.
  for (int week = 1; week <= 52; ++week) {
    std::vector<String> row = {IntToString(week)};
    for (int d = 0; d < 7; ++d) {
      row.push_back(date->GetString(5, 0));
      date->SetJulian(date->GetJulian() + 1);
    }
    TScreen_Calendar::state.calendar->AddItem(row, String(), String());
  }
}

void TScreen_Calendar::ButtonQuit() { TScreen::SetActive(state.previousscreen, u""); }

}  // namespace kv
