/*
 * Builds the finances screen and fills it from the current profile. CreateScreen lays out the
 * panels, tables, labels and lifestyle bar and keeps their handles in the shared state;
 * SetUpScreen then makes the screen active, clears the tables and writes them anew. ButtonSell
 * passes the chosen possession to the profile and runs SetUpScreen again, so the figures shown
 * follow the sale. CreateScreen has to come first: without a screen in the state, SetUpScreen
 * stops before it touches a table.
 */
#include "career/ScreenFinances.h"

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Panel.h"

namespace kv {

TScreen_Finances::TState TScreen_Finances::state;

namespace {

constexpr const char16_t* kSelected = u"00FF00";  // the front end's colour of a chosen value
constexpr int kRow = 16;                          // row height of the three tables (17 apart)

String L(const char16_t* key) { return GetLocalisedText(key); }

// The two money columns share what the first leaves of a fixed width of 365. The last takes the
// remainder, so the three add up to 365 even when the halving rounds: first = 205 gives 205, 80
// and 80.
TablePtr Table(const char16_t* name, int x, int y, int rows, int alive, const char16_t* in, const char16_t* out,
               int first) {
  TablePtr t = TTable::CreateTable({.name = name, .x = x, .y = y, .rows = rows, .rowheight = kRow, .alive = alive,
                                    .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  t->AddColumn(first, String(), u"000000", u"FFFFFF", 0);
  t->AddColumn((365 - first) / 2, L(in), u"000000", kSelected, 1);
  t->AddColumn(365 - first - (365 - first) / 2, L(out), u"000000", u"EEEEEE", 1);
  return t;
}

LabelPtr Line(const char16_t* name, int x, int y, int w) {
  return TLabel::CreateLabel({.name = name, .x = x, .y = y, .w = w, .h = 26, .fontsize = 1, .colour = u"888888",
                              .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1, .alignment = 1, .forcetxtalpha = 1});
}

}  // namespace

void TScreen_Finances::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"finances", nullptr, nullptr, nullptr);
  TScreen_GameMenu::AddFrame(state.screen);
  // Two columns of equal width, with margins of 10 and a gap of 10: the left ends at virtualwidth
  // / 2 - 5, the right starts at virtualwidth / 2 + 5.
  const int lw = virtualwidth / 2 - 15, rx = virtualwidth / 2 + 5;

  constexpr int pitch = kRow + 1;
  PanelPtr fin = TPanel::CreatePanel({.name = u"pan_Finances", .text = L(u"Finances"), .x = 10, .y = 70,
      .w = lw, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 8 * pitch + 42});
  state.screen->AddGadget(fin);
  // Seven rows for the seven lines SetUpScreen adds. The layout counts 8 * pitch because the
  // headings take a row too, so another line means raising the row count and each 8 * pitch.
  state.tbl_Finances = Table(u"tbl_Finances", 20, 106, 7, 0, u"finances_In", u"finances_Out", 205);
  fin->AddChild(state.tbl_Finances);
  state.lbl_Finances = Line(u"lbl_Finances", 20, 106 + 8 * pitch + 4, lw - 20);
  fin->AddChild(state.lbl_Finances);

  // The foot of the finances panel plus a gap of 5: 70 + 30 + 136 + 42 + 5 = 283. It repeats that
  // panel's y, h and bodyheight, so they must change together.
  const int sy = 70 + 30 + 8 * pitch + 42 + 5;
  PanelPtr spo = TPanel::CreatePanel({.name = u"pan_Sponsors", .text = L(u"Sponsors"), .x = 10, .y = sy,
      .w = lw, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = virtualheight - 65 - sy - 30});
  state.screen->AddGadget(spo);
  state.tbl_Sponsors = Table(u"tbl_Sponsors", 20, sy + 36, 9, 0, u"Amount", u"Expires", 175);
  spo->AddChild(state.tbl_Sponsors);
  state.lbl_Sponsors = Line(u"lbl_Sponsors", 20, sy + 36 + 10 * pitch + 4, lw - 20);
  spo->AddChild(state.lbl_Sponsors);

  PanelPtr life = TPanel::CreatePanel({.name = u"pan_Lifestyle", .text = L(u"Lifestyle"), .x = rx, .y = 70,
      .w = lw, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = virtualheight - 65 - 100});
  state.screen->AddGadget(life);
  // The only one of the three tables made alive, since ButtonSell reads the row chosen in it.
  state.tbl_Lifestyle = Table(u"tbl_Lifestyle", rx + 10, 106, 19, 1, u"finances_Own", u"finances_Cost", 185);
  life->AddChild(state.tbl_Lifestyle);
  // The panel's body ends 65 above the foot of the screen; 46 more leaves the bar and the button,
  // both 36 high, a margin of 10 below.
  const int by = virtualheight - 65 - 46;
  state.prg_Lifestyle = TProgressBar::CreateProgressBar({.name = u"prg_Lifestyle", .x = rx + 10, .y = by, .w = lw - 150,
                                                   .h = 36, .fontsize = 1, .colour = u"888888", .fillcolour = u"00FF00",
                                                   .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  life->AddChild(state.prg_Lifestyle);
  life->AddChild(TButton::CreateButton({.name = u"btn_sell", .text = L(u"finances_Sell"), .x = rx + lw - 130, .y = by,
                                        .w = 120, .h = 36, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                        .textcolour = u"FFFFFF", .hit = ButtonSell, .alpha = 1.0f, .style = 1}));
}

void TScreen_Finances::SetUpScreen() {
  TScreen::SetActive(u"finances", u"");
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  int wage = p.contractwage;
  // Past the contract's last day the statement counts half the wage, rounded down: 1001 becomes
  // 500. Only this local copy is halved; the profile keeps its contractwage.
  if (p.date.sdate > p.contractexpires) wage /= 2;
  const int bonuses = p.lastweeksgoalbonus + p.lastweeksassistbonus + p.lastweekscleanbonus;
  const int sponsorship = p.GetSponsorshipAmount();
  const int shirts = p.GetLastWeeksShirtSales();
  const int rent = p.GetRentCosts(), propertycosts = p.GetPropertyCosts(), vehicles = p.GetVehicleCosts();
  auto money = [](int amount) { return FormatMoney(amount, 0); };

  state.tbl_Finances->ClearItems();
  state.tbl_Finances->AddItem({L(u"Wage"), money(wage), u"-"}, String(), String());
  state.tbl_Finances->AddItem({L(u"contract_Bonuses"), money(bonuses), u"-"}, String(), String());
  state.tbl_Finances->AddItem({L(u"Sponsorship"), money(sponsorship), u"-"}, String(), String());
  state.tbl_Finances->AddItem({L(u"Shirt Sales") + u" (" + IntToString(p.lastweeksshirtsales) + u")", money(shirts), u"-"},
                        String(), String());
  // Rent, when there is any, takes the place of the property costs, so the statement keeps its
  // seven rows either way.
  if (rent > 0)
    state.tbl_Finances->AddItem({L(u"Property Costs") + u" (" + L(u"Rent") + u")", u"-", money(rent)}, String(), String());
  else
    state.tbl_Finances->AddItem({L(u"Property Costs"), u"-", money(propertycosts)}, String(), String());
  state.tbl_Finances->AddItem({L(u"Vehicle Costs"), u"-", money(vehicles)}, String(), String());
  // Wrapping as the game's 32-bit sums do.
  const int income = int(uint32_t(wage) + uint32_t(sponsorship) + uint32_t(bonuses) + uint32_t(shirts));
  const int outgoings = int(uint32_t(rent) + uint32_t(propertycosts) + uint32_t(vehicles));
  state.tbl_Finances->AddItem({L(u"Total"), money(income), money(outgoings)}, String(), String());
  // The same wrapping sum gives a plain negative balance when more goes out than comes in: 3000
  // against 4500 shows -1500.
  state.lbl_Finances->SetText(L(u"finances_WeeklyBalance") + u" = " + money(int(uint32_t(income) - uint32_t(outgoings))),
                        String(), -1, -1);

  state.tbl_Sponsors->ClearItems();
  for (int i = 1; i <= 9; ++i) state.tbl_Sponsors->AddItem(p.GetStringArraySponsor(i), String(), String());
  state.lbl_Sponsors->SetText(L(u"Total Per Year") + u" = " + money(p.GetTotalSponsorship()), String(), -1, -1);

  state.tbl_Lifestyle->ClearItems();
  // The profile's arrays count from 0 but its text methods from 1, hence n - 1 in the test and n
  // in the call. The same holds for the two loops below.
  for (int n = 1; n <= 10; ++n)
    if (p.items[size_t(n - 1)] > 0) state.tbl_Lifestyle->AddItem(p.GetStringArrayItemsOwned(n), String(), String());
  for (int n = 1; n <= 10; ++n)
    if (p.vehicles[size_t(n - 1)] > 0) state.tbl_Lifestyle->AddItem(p.GetStringArrayVehiclesOwned(n), String(), String());
  for (int n = 1; n <= 10; ++n)
    if (p.property[size_t(n - 1)] > 0) state.tbl_Lifestyle->AddItem(p.GetStringArrayPropertyOwned(n), String(), String());
  // The rows have just been replaced, so the selection that ButtonSell reads is set afresh.
  state.tbl_Lifestyle->SelectItemByRow(0);
  state.prg_Lifestyle->SetPercent(float(p.GetLifestyle()), 1);
  if (p.helppages[5] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(5);
  }
}

// The possession is identified by the text in the first column of the chosen row, so that column
// must keep the name SellItemByName looks for. With no table built the name is empty.
void TScreen_Finances::ButtonSell() {
  const String name = state.tbl_Lifestyle ? state.tbl_Lifestyle->GetSelectedText(0) : String();
  currentprofile->SellItemByName(name);
  SetUpScreen();
}

// Also empties the screen handle, so SetUpScreen fills nothing until CreateScreen has run again.
void TScreen_Finances::Reset() {
  state = TState();
}

}  // namespace kv
