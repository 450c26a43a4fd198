/*
 * Fills the statistics screen from the current profile's season records, ban counters and history
 * list. SetUpScreen refills the history and the club list, then calls ComboClub, which rebuilds
 * both year lists for the chosen club and ends in UpdateStatTable; picking a year goes straight to
 * UpdateStatTable. The player's club figures and his history are two panels on the same spot,
 * swapped by two buttons, while the international panel stays beside them. All gadgets live in one
 * static state, so CreateScreen has to run before the other methods have anything to fill.
 */
#include "career/ScreenStats.h"

#include <algorithm>
#include <functional>

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/KeptText.h"
#include "core/Text.h"
#include "match/Pitch.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Team.h"

namespace kv {

TScreen_Stats::TState TScreen_Stats::state;

namespace {

constexpr const char16_t* kSelected = u"00FF00";  // the front end's colour of a chosen value
// Negative, so that Chosen turns it into 0, which ComboClub reads as every club.
constexpr int kAny = -1;                          // the id of the "All Clubs" and "All Time" items

String L(const char16_t* key) { return GetLocalisedText(key); }

// The chosen id of a combo; 0 (any) for none or the "all" item.
int Chosen(const ComboPtr& c) {
  // A missing combo counts as no choice. A club with id 7 gives 7, while the item with id kAny
  // (-1) gives 0, so callers need to test for one value only.
  const int id = c ? c->GetSelectedItemId() : 0;
  return id > 0 ? id : 0;
}

String YearHeading(int year) { return year > 0 ? L(u"Year") + u" " + IntToString(year) : L(u"All Time"); }

}  // namespace

// Builds the layout alone: no table row or combo item is added here. SetUpScreen and the update
// methods fill the gadgets on each visit, so they can be rebuilt without losing any figures.
void TScreen_Stats::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"stats", nullptr, nullptr, nullptr);
  // The two icons survive a rebuild of the screen. The trophy stands for both in this test, so
  // they have to be loaded together.
  if (!TScreen_Stats::state.imgTrophy14) {
    TScreen_Stats::state.imgTrophy14 = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Trophy14.png", -1);
    TScreen_Stats::state.imgShirt14 = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Shirt14.png", -1);
  }
  TScreen_GameMenu::AddFrame(state.screen);

  state.pan_stats = TPanel::CreatePanel({.name = u"pan_stats", .text = L(u"My Stats"), .x = 10, .y = 70, .w = 542,
      .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
      .bodyheight = 400});
  state.screen->AddGadget(state.pan_stats);
  state.cmb_Clubs = TCombo::CreateCombo({.name = u"cmb_Clubs", .caption = L(u"All Clubs"), .x = 20, .y = 106, .w = 200,
                                   .h = 28, .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                   .alpha = 1.0f, .ret = ComboClub});
  state.cmb_Years = TCombo::CreateCombo({.name = u"cmb_Years", .caption = L(u"All Time"), .x = 226, .y = 106, .w = 150,
                                   .h = 28, .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                   .alpha = 1.0f, .ret = UpdateStatTable});
  state.btn_History = TButton::CreateButton({.name = u"btn_History", .text = L(u"My History"), .x = 382, .y = 106, .w = 160,
                                       .h = 28, .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                       .icon = TScreen_Stats::state.imgTrophy14, .hit = ButtonMyHistory, .alpha = 1.0f, .style = 1});
  // The columns, 138 and four times 96, add up to 522 and end at x 542, level with the right edge
  // of the history button. The 20 rows match the twenty that UpdateStatTable adds; a further
  // statistic needs more rows here and in tbl_StatsInt.
  state.tbl_Stats = TTable::CreateTable({.name = u"tbl_Stats", .x = 20, .y = 140, .rows = 20, .rowheight = 16, .alive = 1,
                                   .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  // The row labels' column is wider than the 122 pixels first planned: the longest German and
  // Spanish labels need about 130.
  state.tbl_Stats->AddColumn(138, L(u"Club Stats"), u"FFFFFF", u"000000", 0);
  state.tbl_Stats->AddColumn(96, L(u"League"), u"000000", u"FFFFFF", 1);
  state.tbl_Stats->AddColumn(96, L(u"Cup"), u"000000", u"EEEEEE", 1);
  state.tbl_Stats->AddColumn(96, L(u"Continent"), u"000000", u"FFFFFF", 1);
  state.tbl_Stats->AddColumn(96, L(u"Season"), u"000000", kSelected, 1);
  state.pan_stats->AddChild(state.tbl_Stats);
  state.pan_stats->AddChild(state.btn_History);
  // The combos last, so that their lists open over the table.
  state.pan_stats->AddChild(state.cmb_Years);
  state.pan_stats->AddChild(state.cmb_Clubs);

  // Has the same position and size as pan_stats, so the two must not be shown together. It starts
  // hidden, and each method that shows one of them hides the other.
  state.pan_History = TPanel::CreatePanel({.name = u"pan_History", .text = L(u"My History"), .x = 10, .y = 70,
      .w = 542, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 400});
  state.screen->AddGadget(state.pan_History);
  state.tbl_History = TTable::CreateTable({.name = u"tbl_History", .x = 15, .y = 140, .rows = 20, .rowheight = 16, .alive = 1,
                                     .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  state.tbl_History->AddColumn(120, L(u"Team"), u"000000", u"FFFFFF", 0);
  state.tbl_History->AddColumn(60, L(u"Year"), u"000000", u"EEEEEE", 1);
  // 352, not 361: at 361 the three columns (541 from x 15) would run 4 pixels past the panel's
  // right edge (x 552), towards the international panel.
  state.tbl_History->AddColumn(352, L(u"Tournament"), u"000000", u"FFFFFF", 0);
  state.pan_History->AddChild(state.tbl_History);
  state.pan_History->AddChild(TButton::CreateButton({.name = u"btn_Stats", .text = L(u"My Stats"), .x = 382, .y = 106,
                                               .w = 160, .h = 28, .alive = 1, .fontsize = 1, .colour = u"FFFFFF",
                                               .textcolour = u"FFFFFF", .icon = TScreen_Stats::state.imgShirt14, .hit = ButtonMyStats,
                                               .alpha = 1.0f, .style = 1}));
  state.pan_History->Hide();

  state.pan_statsint = TPanel::CreatePanel({.name = u"pan_statsint", .text = L(u"International Stats"), .x = 562,
      .y = 70, .w = 228, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 400});
  state.screen->AddGadget(state.pan_statsint);
  state.cmb_YearsInt = TCombo::CreateCombo({.name = u"cmb_YearsInt", .caption = L(u"All Time"), .x = 572, .y = 106, .w = 208,
                                      .h = 28, .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                      .alpha = 1.0f, .ret = UpdateStatTable});
  // The columns of 138 and 70 add up to 208, the width of the year combo above the table.
  state.tbl_StatsInt = TTable::CreateTable({.name = u"tbl_StatsInt", .x = 572, .y = 140, .rows = 20, .rowheight = 16,
                                      .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f,
                                      .showheadings = 1});
  state.tbl_StatsInt->AddColumn(138, L(u"International Stats"), u"FFFFFF", u"000000", 0);
  state.tbl_StatsInt->AddColumn(70, L(u"tla_International"), u"000000", kSelected, 1);
  state.pan_statsint->AddChild(state.tbl_StatsInt);
  state.pan_statsint->AddChild(state.cmb_YearsInt);

  state.screen->lHelp.AddLast(THelpBox::Create(state.cmb_Years, 0, 0, 0, 0, L(u"CHELP_STATFILTERS"), 1, 2));
}

void TScreen_Stats::SetUpScreen() {
  TScreen::SetActive(u"stats", u"");
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  state.pan_History->Hide();
  state.pan_stats->Show();
  // The button appears from the second year on. Its state is set after the panel is shown, as in
  // ButtonMyStats, so that the year rule has the last word.
  if (p.date.GetYear() >= 2) state.btn_History->Show();
  else state.btn_History->Hide();
  UpdateHistoryTable();

  state.cmb_Clubs->ClearItems();
  state.cmb_Clubs->AddItem(L(u"All Clubs"), u"BBBBBB", u"FFFFFF", kAny);
  // Clubs already handled. A player with several seasons at one club has several records for it,
  // but the club may appear only once in the list, at the place of its first record.
  std::vector<int> seen;
  for (const auto& s : *p.careerstats) {
    // Level 3 is the whole-season column of the table, so the records kept per competition for the
    // same season are passed over.
    if (s->statlevel != 3 || std::find(seen.begin(), seen.end(), s->teamid) != seen.end()) continue;
    seen.push_back(s->teamid);
    // A club that can't be found gets no item, but its id stays in seen and isn't looked up again.
    if (auto club = TClub::SelectById(s->teamid)) state.cmb_Clubs->AddItem(club->labelname, u"BBBBBB", u"FFFFFF", club->id);
  }
  state.cmb_Clubs->SelectItemById(p.clubid);
  // The year lists depend on the chosen club, so they are rebuilt after the selection; this call
  // also fills both tables.
  ComboClub();
  if (p.helppages[4] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(4);
  }
}

void TScreen_Stats::ComboClub() {
  if (!state.screen) return;
  const int club = Chosen(state.cmb_Clubs);
  state.cmb_Years->ClearItems();
  state.cmb_YearsInt->ClearItems();
  state.cmb_Years->AddItem(L(u"All Time"), u"BBBBBB", u"FFFFFF", kAny);
  state.cmb_YearsInt->AddItem(L(u"All Time"), u"BBBBBB", u"FFFFFF", kAny);
  // The highest year listed so far, which removes duplicates without a search: records of years 1,
  // 2, 2, 3 give three items. It relies on the records standing in rising order of year, as a
  // lower year met after a higher one is skipped.
  int last = 0;
  for (const auto& s : *currentprofile->careerstats) {
    if (s->statlevel != 3 || (club != 0 && s->teamid != club) || s->year <= last) continue;
    last = s->year;
    const String text = L(u"Year") + u" " + IntToString(last);
    state.cmb_Years->AddItem(text, u"BBBBBB", u"FFFFFF", last);
    state.cmb_YearsInt->AddItem(text, u"BBBBBB", u"FFFFFF", last);
  }
  // A single club opens on its latest season. For all clubs, and for the international list, no
  // particular season is asked for.
  state.cmb_Years->SelectItemById(club != 0 ? last : 0);
  state.cmb_YearsInt->SelectItemById(0);
  UpdateStatTable();
}

void TScreen_Stats::UpdateStatTable() {
  if (!state.screen) return;
  const TProfile& p = *currentprofile;
  state.tbl_Stats->ClearItems();
  state.tbl_StatsInt->ClearItems();
  const int club = Chosen(state.cmb_Clubs), year = Chosen(state.cmb_Years), intyear = Chosen(state.cmb_YearsInt);
  // Columns: league, cup, continent, season, international.
  auto levelclub = [&](int level) { return level == 4 ? 0 : club; };
  // Level 4, the international column, has its own year filter and ignores the club filter; the
  // other four levels share the club and the year chosen on the left.
  auto levelyear = [&](int level) { return level == 4 ? intyear : year; };
  auto row = [&](const String& label, const std::function<String(int level)>& value) {
    // One call adds a line to both tables, so the same statistic stands at the same height in
    // each.
    state.tbl_Stats->AddItem({label, value(0), value(1), value(2), value(3)}, String(), String());
    state.tbl_StatsInt->AddItem({label, value(4)}, String(), String());
  };
  auto kind = [&](int k) {
    // k is copied because it is a parameter of kind and is gone once kind returns. The rest is
    // held by reference to this method's locals, so these functions must not be kept beyond the
    // call; row uses them at once.
    return [&, k](int level) { return p.GetStringStat(k, level, levelclub(level), levelyear(level), 0); };
  };
  // A ratio of two counts; "0" when the divisor is none. The counts themselves, not their texts
  // with thousands separators, are divided.
  auto ratio = [&](int top, int bottom) {
    return [&, top, bottom](int level) -> String {
      const float b = p.GetStat(bottom, level, levelclub(level), levelyear(level));
      // Guards the division: without appearances, goals per game shows 0. With 9 goals in 12
      // appearances the result is 0.75.
      if (int(b) == 0) return u"0";
      return FloatToText(p.GetStat(top, level, levelclub(level), levelyear(level)) / b, 2);
    };
  };
  row(L(u"Appearances") + u" (" + L(u"tla_Substitute") + u")",
      [&](int level) { return kind(12)(level) + u" (" + kind(13)(level) + u")"; });
  row(L(u"Goals"), kind(5));
  row(L(u"Goals per Game"), ratio(5, 12));
  row(L(u"Hat Tricks"), kind(14));
  row(L(u"Shots"), kind(2));
  row(L(u"Shots per Goal"), ratio(2, 5));
  row(L(u"Passes"), kind(3));
  row(L(u"Passes per Game"), ratio(3, 12));
  row(L(u"Assists"), kind(4));
  row(L(u"Headers"), kind(6));
  row(L(u"Tackles"), kind(17));
  row(L(u"Tackles per Game"), ratio(17, 12));
  row(L(u"Fouls"), kind(11));
  row(L(u"Yellow Cards"), kind(9));
  row(L(u"Red Cards"), kind(10));
  // The bans are the profile's present counters, so the chosen club and year don't affect this
  // row. League and cup share one ban, and the season column has none of its own.
  row(L(u"Current Suspension"), [&](int level) -> String {
    switch (level) {
      case 0:
      case 1: return IntToString(p.banclub);
      case 2: return IntToString(p.bancontinent);
      case 3: return u"-";
      default: return IntToString(p.baninternational);
    }
  });
  if (options.distance == 1) {
    row(L(u"Distance") + u" (" + L(u"tla_Metres") + u")", [&](int level) {
      // The record is in yards; the conversion is cut to whole metres before the thousands
      // separators go in. Either branch adds one row, so the number of rows doesn't depend on the
      // option.
      return FormatThousands(int(TPitch::YardsToMetres(p.GetStat(kCareerDistance, level, levelclub(level), levelyear(level)))));
    });
  } else {
    row(L(u"Distance") + u" (" + L(u"tla_Yards") + u")", kind(1));
  }
  row(L(u"Star Man"), kind(15));
  row(L(u"Form"), kind(16));
  row(L(u"Average Rating"),
      [&](int level) { return p.GetStringStat(kCareerAverageRating, level, levelclub(level), levelyear(level), 1); });
  // The season and international columns carry their own year filter as heading, replacing the
  // text given in CreateScreen.
  state.tbl_Stats->SetColumnHeading(4, YearHeading(year));
  state.tbl_StatsInt->SetColumnHeading(1, YearHeading(intyear));
}

void TScreen_Stats::UpdateHistoryTable() {
  if (!state.screen) return;
  state.tbl_History->ClearItems();
  for (const auto& h : *currentprofile->history) {
    String side;
    // A nation takes precedence over a club. An entry with neither, or whose side can't be found,
    // is still listed with an empty first column.
    if (h->nationid > 0) {
      if (auto n = TNation::SelectById(h->nationid)) side = n->labelname;
    } else if (h->clubid >= 1) {
      if (auto c = TClub::SelectById(h->clubid)) side = c->labelname;
    }
    state.tbl_History->AddItem({side, IntToString(h->year), ShowKeptText(h->text)}, String(), String());
  }
}

void TScreen_Stats::ButtonMyHistory() {
  if (!state.screen) return;
  state.pan_History->Show();
  state.pan_stats->Hide();
  // The button just pressed is on the panel now hidden, so the active gadget moves to its
  // counterpart on the panel shown.
  TScreen::SetActiveGadget(u"btn_Stats");
}

void TScreen_Stats::ButtonMyStats() {
  if (!state.screen) return;
  state.pan_stats->Show();
  state.pan_History->Hide();
  if (currentprofile->date.GetYear() < 2) state.btn_History->Hide();
  TScreen::SetActiveGadget(u"btn_History");
}

// Drops the gadgets and both icons. Until the next CreateScreen the null screen makes the other
// methods return early, and that build loads the icons again.
void TScreen_Stats::Reset() { state = TState(); }

}  // namespace kv
