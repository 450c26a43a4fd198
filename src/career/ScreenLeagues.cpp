#include "career/ScreenLeagues.h"

#include <algorithm>
#include <vector>

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Settings.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {

namespace {

enum class TFixturePage { First, Previous, Next, Last };

// The fixtures' paging buttons of both viewers: a cup pages through its rounds (each round a
// competition of its own, shown from its first matchday), a league through its matchdays.
// The matchday to show; selected becomes the cup round paged to.
int PageFixtures(std::shared_ptr<TCompetition>& selected, int round, TFixturePage page) {
  if (selected->comptype == 1) {
    switch (page) {
      case TFixturePage::First: selected = selected->GetCupFirstRound(); break;
      case TFixturePage::Previous: selected = selected->GetCupPreviousRound(); break;
      case TFixturePage::Next: selected = selected->GetCupNextRound(); break;
      case TFixturePage::Last: selected = selected->GetCupLastRound(); break;
    }
    return 1;
  }
  switch (page) {
    case TFixturePage::First: return 1;
    case TFixturePage::Previous: return round - 1;
    case TFixturePage::Next: return round + 1;
    case TFixturePage::Last: break;
  }
  return selected->GetNoofRounds() + 1;
}

}  // namespace

TScreen_Leagues::TState TScreen_Leagues::state;

TScreen_Continents::TState TScreen_Continents::state;

namespace {

constexpr const char16_t* kItem = u"BBBBBB";  // a combo item's colour
constexpr int kWorld = 7;                     // the continent combo's "World" item
constexpr int kRowHeight = 18;

String L(const char16_t* key) { return GetLocalisedText(key); }

// The level icons, kept for the run: loaded on the first build only.

void LoadLevelIcons() {
  if (TScreen_Leagues::state.imgWorld) return;
  TScreen_Leagues::state.imgWorld = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"World.png", -1);
  TScreen_Leagues::state.imgCountry = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Country.png", -1);
  TScreen_Leagues::state.imgClub = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Club.png", -1);
}

ButtonPtr Button(const String& name, const String& text, int x, int y, int w, int h, const Image& icon,
                 GadgetCallback hit) {
  return TButton::CreateButton({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .alive = 1, .fontsize = 1,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon, .hit = std::move(hit),
                                .alpha = 1.0f, .style = 1});
}

ComboPtr Combo(const String& name, const char16_t* caption, int x, int w, GadgetCallback ret) {
  return TCombo::CreateCombo({.name = name, .caption = L(caption), .x = x, .y = 10, .w = w, .h = 40, .alive = 1,
                              .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f,
                              .ret = std::move(ret)});
}

// A panel's title bar of 30 over a body; the tables of 20 rows fit the body.
PanelPtr Panel(const String& name, const String& caption, int x, int w) {
  return TPanel::CreatePanel({.name = name, .text = caption, .x = x, .y = 70, .w = w, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
      .bodyheight = 20 * kRowHeight + 40});
}

// The fixtures panel of both viewers: the five round buttons and the two fixture tables.
void BuildFixtures(TCompetitionViewerGadgets& g, GadgetCallback first, GadgetCallback left, GadgetCallback mid,
                   GadgetCallback right, GadgetCallback last) {
  g.panfixtures = Panel(u"panfixtures", L(u"Fixtures"), 410, 380);
  g.screen->AddGadget(g.panfixtures);
  g.btn_roundll = Button(u"btn_roundll", u"<<", 415, 75, 30, 20, Image(), std::move(first));
  g.btn_roundl = Button(u"btn_roundl", u"<", 445, 75, 30, 20, Image(), std::move(left));
  g.btn_round = Button(u"btn_round", String(), 475, 75, 250, 20, Image(), std::move(mid));
  g.btn_round->SetColour(u"888888", u"FFFFFF");
  g.btn_roundr = Button(u"btn_roundr", u">", 725, 75, 30, 20, Image(), std::move(right));
  g.btn_roundrr = Button(u"btn_roundrr", u">>", 755, 75, 30, 20, Image(), std::move(last));
  for (const ButtonPtr& b : {g.btn_roundll, g.btn_roundl, g.btn_round, g.btn_roundr, g.btn_roundrr})
    g.panfixtures->AddChild(b);

  TablePtr& club = g.tbl_fixturesclub;
  TablePtr& league = g.tbl_fixturesleague;
  club = TTable::CreateTable({.name = u"tbl_fixturesclub", .x = 410, .y = 100, .rows = 20, .rowheight = kRowHeight,
                              .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  // The week's short heading: the long word does not fit a column of two-digit weeks.
  // The score columns are wider than a bare score needs: a second leg shows the aggregate on
  // both sides and a marker of how the tie was decided. The room comes from the team columns
  // (the opponent 110 instead of 150, home and away 130 instead of 150), which still hold our
  // longest club names, so that both tables stay inside their 380-wide panel.
  club->AddColumn(38, L(u"tla_Week"), u"000000", u"FFFFFF", 1);
  club->AddColumn(90, L(u"Competition"), u"000000", u"FFFFFF", 1);
  club->AddColumn(110, L(u"Opponent"), u"000000", u"FFFFFF", 0);
  club->AddColumn(118, L(u"Result"), u"000000", u"FFFFFF", 1);
  club->AddColumn(20, String(), u"000000", u"EEEEEE", 1);
  league = TTable::CreateTable({.name = u"tbl_fixturesleague", .x = 410, .y = 100, .rows = 20, .rowheight = kRowHeight,
                                .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  league->AddColumn(130, L(u"Home Team"), u"000000", u"FFFFFF", 2);
  league->AddColumn(118, String(), u"000000", u"EEEEEE", 1);
  league->AddColumn(130, L(u"Away Team"), u"000000", u"FFFFFF", 0);
  g.panfixtures->AddChild(club);
  g.panfixtures->AddChild(league);
  club->Hide();
  league->Hide();
}

TablePtr BuildLeagueTable() {
  auto t = TTable::CreateTable({.name = u"tbl_table", .x = 10, .y = 100, .rows = 20, .rowheight = kRowHeight,
                                .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  t->AddColumn(30, L(u"tla_Position"), u"000000", u"FFFFFF", 1);
  t->AddColumn(111, L(u"Name"), u"000000", u"FFFFFF", 0);
  int n = 0;
  for (const char16_t* key : {u"tla_Played", u"tla_Won", u"tla_Drawn", u"tla_Lost", u"sla_GoalsFor",
                              u"sla_GoalsAgainst", u"tla_GoalDifference", u"tla_Points"})
    t->AddColumn(30, L(key), u"000000", n++ % 2 == 0 ? u"EEEEEE" : u"DDDDDD", 1);
  return t;
}

// The title panel across the top that holds the level button and the combos.
PanelPtr TitlePanel() {
  return TPanel::CreatePanel({.name = u"pan_title", .w = virtualwidth, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
}

// The viewers list the world's competitions and nations in an order of their own, from copies:
// looking never reorders the world itself, whose order is the one its days are played in and
// its save is written in.
std::vector<std::shared_ptr<TCompetition>> CompetitionsBy(int mode) {
  ObjectList<TCompetition> copy;
  if (competitionlist)
    for (const auto& c : *competitionlist) copy.AddLast(c);
  competitionglobals.competitionsortmode = mode;
  copy.Sort(true);
  std::vector<std::shared_ptr<TCompetition>> out;
  for (const auto& c : copy) out.push_back(c);
  return out;
}

// The sort modes the viewers leave behind them, as before they looked at copies.
void SortModes() {
  teamglobals.clubsortmode = 2;
  competitionglobals.competitionsortmode = 1;
  teamglobals.nationsortmode = 2;
}

void ComboColours(std::initializer_list<ComboPtr> combos) {
  for (const ComboPtr& c : combos) {
    if (!c) continue;
    c->SetColour(u"888888", u"FFFFFF");
    if (c->GetSelectedItem() > 0) c->SetColour(u"FFFFFF", u"FFFFFF");
  }
}

// A score with the short form of its extra-time, penalty or away-goals marker: the long words
// of the fixture texts do not fit the score columns beside an aggregate.
String ShortScore(String score) {
  for (auto [marker, shortform] : {std::pair{u"sla_extratime", u"tla_ExtraTime"},
                                   std::pair{u"sla_penalty", u"tla_Penalties"},
                                   std::pair{u"sla_awaygoals", u"tla_AwayGoals"}}) {
    const String text = L(marker);
    const size_t at = text.empty() ? String::npos : score.find(text);
    if (at != String::npos) score.replace(at, text.size(), u" " + L(shortform) + u" ");
  }
  for (size_t at = score.find(u"  "); at != String::npos; at = score.find(u"  ")) score.erase(at, 1);
  return Trim(score);
}

// A side's whole season, coloured by outcome; scrolled toward the next fixtures.
void ListTeamFixtures(TTable& t, TBase_Team& team, int locale) {
  t.ClearItems();
  const String won = L(u"sla_Won"), lost = L(u"sla_Lost"), drawn = L(u"sla_Drawn");
  int firstunplayed = -1, index = 0;
  for (auto row : team.GetStringArrayFixtureList(locale)) {
    // Home or away by its first letter, which is all the narrow last column has room for.
    if (row.size() > 4) row[4] = row[4].substr(0, 1);
    if (row.size() > 3) row[3] = ShortScore(row[3]);
    t.AddItem(row, String(), String());
    const String outcome = row.size() > 5 ? row[5] : String();
    if (outcome == won) t.SetRowColour(t.CountItems(), u"99FF99");
    else if (outcome == lost) t.SetRowColour(t.CountItems(), u"FF9999");
    else if (outcome == drawn) t.SetRowColour(t.CountItems(), u"9999FF");
    else if (firstunplayed < 0) firstunplayed = index;
    ++index;
  }
  // No row is chosen: the list is a season to read, the colours say how each match went.
  t.SelectItemByRow(0);
  if (firstunplayed >= 0) t.ShowItem(firstunplayed + 10);
}

// Highlights a side's row by three tries, its three letters last; true when found. A national
// table looks for the short name first, a continental one for the name first: a name may be
// another side's short name, and the first try wins.
enum class TNameFirst { Short, Long };
bool Highlight(TTable& t, const TBase_Team& team, TNameFirst first) {
  const String* shortname = &team.labelshortname;
  const String* name = &team.labelname;
  if (first == TNameFirst::Long) std::swap(shortname, name);
  for (const String* text : {shortname, name, &team.tla}) {
    t.SelectItemByText(*text, 1);
    if (t.GetSelectedItem() > 0) return true;
  }
  return false;
}

// The user's side at a level: his club (0) or his nation (1).
int UserSide(int level) {
  const TProfile& p = *currentprofile;
  return level == 1 ? p.nationid : p.clubid;
}

// The fixtures of one round into a fixture table, with a date row before each new match day or
// second leg, and the user's own fixture selected (today's, else his first unplayed, else his
// last played). groupno 0 takes every group.
void ListRoundFixtures(TTable& t, const TCompetition& c, int round, int groupno, bool wholeround) {
  int heading = 0;
  if (auto d = c.GetFixtureDate(round)) heading = d->sdate;
  const int me = UserSide(c.level), today = currentprofile->date.sdate;
  int todayrow = 0, unplayedrow = 0, playedrow = 0, prevleg = 0;
  bool first = true;
  for (const auto& f : *c.lfixturelist) {
    if (!wholeround && f->round != round) continue;
    if (groupno > 0 && f->groupno != groupno) continue;
    // A second leg starts a new block after a first leg; the list's first fixture follows no
    // other and sits under the column's heading, which already shows its date, so a date row
    // above it would only say the heading again.
    if ((!first && f->leg == 2 && prevleg < 2) || f->sdate > heading) {
      heading = f->sdate;
      TMyDate d;
      d.sdate = heading;
      t.AddItem({String(), d.GetString(u"WWWW"), String()}, String(), String());
    }
    first = false;
    prevleg = f->leg;
    auto fields = f->GetStringArrayForLeague();
    fields[1] = ShortScore(fields[1]);
    t.AddItem(fields, String(), String());
    const int row = t.CountItems();
    if (me != 0 && (f->GetHomeTeamId() == me || f->GetAwayTeamId() == me)) {
      if (f->sdate == today && todayrow == 0) todayrow = row;
      if (f->result == 0 && unplayedrow == 0) unplayedrow = row;
      if (f->result == 1) playedrow = row;
    }
  }
  t.SelectItemByRow(todayrow ? todayrow : unplayedrow ? unplayedrow : playedrow ? playedrow : 0);
}

// A competition's first pool ranked into a league table: positions from 1, the promotion places
// coloured.
void ListPool(TTable& t, const TCompetition& c, const TTeamPool& pool, int mode) {
  int position = 0;
  for (const auto& row : RankedRows(pool, mode)) t.AddItem(row->GetStringArray(++position, 0), String(), String());
  c.PaintPromotionPlaces(t);
}

// The round button's caption: a cup round's name, else the round's number; a name too long for
// the button in its font is set a size smaller.
void CaptionRound(TButton& b, const TCompetition& c, int round) {
  const String text = c.comptype == 1 ? c.name : L(u"Round") + u" " + IntToString(round);
  b.SetText(text, String(), -1, 1);
  if (b.FitText(0) != TGadget::TextFit::FullSize) b.SetText(text, String(), -1, 0);
}

// Both viewers open a round of fixtures alike: the round buttons shown, the club's season hidden,
// the round's table emptied with its date heading, the round kept within the competition's rounds
// and captioned. Returns the round shown.
int OpenRoundPage(const TCompetitionViewerGadgets& g, const TCompetition& c, int round) {
  for (const ButtonPtr& b : {g.btn_roundll, g.btn_roundl, g.btn_round, g.btn_roundr, g.btn_roundrr}) b->Show();
  g.tbl_fixturesclub->Hide();
  g.tbl_fixturesleague->Show();
  g.tbl_fixturesleague->ClearItems();
  g.panfixtures->SetText(String(), String(), -1, -1);
  round = std::clamp(round, 1, std::max(1, c.GetNoofRounds()));
  CaptionRound(*g.btn_round, c, round);
  g.tbl_fixturesleague->SetColumnHeading(1, String());
  return round;
}

}  // namespace

String TablePlaceText(const TCompetition& competition, int teamid) {
  if (competition.comptype == 1) return String();
  for (size_t i = competition.teampool.size(); i-- > 0;) {
    const TTeamPool& pool = *competition.teampool[i];
    if (!pool.GetItemByTeamId(teamid)) continue;
    int place = 0;
    for (const auto& row : RankedRows(pool, 4)) {
      ++place;
      if (row->teamid != teamid) continue;
      if (place <= 32) return GetLocalisedText(u"position_" + IntToString(place));
      return IntToString(place);
    }
    return u"None";
  }
  return String();
}

// ---- leagues --------------------------------------------------------------------------------

void TScreen_Leagues::CreateScreen() {
  state.gadgets.screen = TScreen::CreateScreen(u"leagues", nullptr, nullptr, nullptr);
  LoadLevelIcons();
  state.gadgets.pan_title = TitlePanel();
  state.gadgets.screen->AddGadget(state.gadgets.pan_title);
  if (TScreen_GameMenu::state.pan_nav) state.gadgets.screen->AddGadget(TScreen_GameMenu::state.pan_nav);
  state.gadgets.btn_level = Button(u"btn_level", L(u"Club"), 10, 10, 120, 40, TScreen_Leagues::state.imgClub, ButtonLevel);
  state.gadgets.pan_title->AddChild(state.gadgets.btn_level);

  BuildFixtures(state.gadgets, ButtonFixturesFirst, ButtonFixturesLeft, ButtonRound, ButtonFixturesRight,
                ButtonFixturesLast);
  state.gadgets.pan_table = Panel(u"pan_table", L(u"League"), 10, 390);
  state.gadgets.screen->AddGadget(state.gadgets.pan_table);
  state.gadgets.tbl_table = BuildLeagueTable();
  state.gadgets.pan_table->AddChild(state.gadgets.tbl_table);

  // The combos last, so that their lists open over the tables.
  state.gadgets.cmb_Continent = Combo(u"cmb_Continent", u"Continent", 140, 120, ComboContinent);
  state.cmb_Nation = Combo(u"cmb_Nation", u"Nation", 260, 120, ComboNation);
  state.cmb_League = Combo(u"cmb_League", u"League", 380, 220, ComboLeague);
  state.cmb_Club = Combo(u"cmb_Club", u"Club", 600, 190, ComboClub);
  for (const ComboPtr& c : {state.gadgets.cmb_Continent, state.cmb_Nation, state.cmb_League, state.cmb_Club}) state.gadgets.screen->AddGadget(c);

  // Boxes wider than the default: the texts are long in German and Spanish.
  state.gadgets.screen->lHelp.AddLast(THelpBox::Create(state.cmb_League, 0, 0, 320, 170, L(u"CHELP_LEAGUECOMBOS"), 1, 2));
  state.gadgets.screen->lHelp.AddLast(THelpBox::Create(state.gadgets.btn_round, 0, 0, 320, 170, L(u"CHELP_LEAGUEROUNDS"), 1, 2));
  state.gadgets.screen->lHelp.AddLast(THelpBox::Create(state.gadgets.btn_level, 0, 0, 320, 170, L(u"CHELP_LEAGUELEVEL"), 1, 2));
}

void TScreen_Leagues::SetUpScreen(int id) {
  TScreen::SetActive(u"leagues", String());
  state.requestedid = id;
  SortModes();
  TProfile& p = *currentprofile;
  // The user's club gives the continent, nation and league; a player without a club is shown
  // his own nation's first league.
  auto club = TClub::SelectById(p.clubid);
  auto nation = TNation::SelectById(club ? int(club->nationid) : p.nationid);
  const int leagueid = id != 0 ? id : club ? club->GetActualLeagueId() : 0;
  if (!state.gadgets.screen) {
    // Without the screen only its choice: the league the season review reads.
    state.selected = TCompetition::SelectById(leagueid);
    state.requestedid = 0;
    return;
  }
  if (state.gadgets.cmb_Continent->CountItems() == 0 && continentlist)
    for (const auto& c : *continentlist) state.gadgets.cmb_Continent->AddItem(c->name, kItem, u"FFFFFF", c->id);
  state.gadgets.cmb_Continent->SelectItemById(nation ? nation->continent : 0);
  ComboContinent();
  state.cmb_Nation->SelectItemById(nation ? nation->id : 0);
  ComboNation();
  if (leagueid != 0) state.cmb_League->SelectItemById(leagueid);
  else if (state.cmb_League->CountItems() > 0) state.cmb_League->SelectItem(1);
  ComboLeague();
  if (id == 0 && club) {
    state.cmb_Club->SelectItemById(club->id);
    ComboClub();
  }
  state.requestedid = 0;
  RefreshComboColours();
  if (p.helppages[2] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(2);
  }
}

void TScreen_Leagues::ComboContinent() {
  if (!state.gadgets.screen) return;
  state.cmb_Nation->ClearItems();
  state.gadgets.tbl_table->ClearItems();
  state.gadgets.tbl_fixturesclub->Hide();
  state.gadgets.tbl_fixturesleague->Hide();
  const int continent = state.gadgets.cmb_Continent->GetSelectedItemId();
  const auto nations = TNation::SelectListByContinent(continent);
  teamglobals.nationsortmode = 2;
  nations->Sort(true);
  if (continent != 0)
    for (const auto& n : *nations)
      if (n->HasLeagues()) state.cmb_Nation->AddItem(n->labelname, kItem, u"FFFFFF", n->id);
  ComboNation();
}

void TScreen_Leagues::ComboNation() {
  if (!state.gadgets.screen) return;
  state.cmb_League->ClearItems();
  state.gadgets.tbl_table->ClearItems();
  state.gadgets.tbl_fixturesclub->Hide();
  state.gadgets.tbl_fixturesleague->Hide();
  auto nation = TNation::SelectById(state.cmb_Nation->GetSelectedItemId());
  if (nation) {
    for (const auto& c : CompetitionsBy(1)) {
      if (c->locale != 0 || c->based != nation->id) continue;
      // The developer's view lists what the world holds, a competition without fixtures too.
      if (settings.debuglevel != 2 && c->lfixturelist->IsEmpty()) continue;
      bool listed = false;
      if (settings.debuglevel == 2) listed = c->comptype != 4 || c->AllFixturesPopulated();
      else if (c->comptype == 1) listed = c->IsThisCurrentCupRound() || c->id == state.requestedid;
      else if (c->comptype == 0 || c->comptype == 4) listed = c->AllFixturesPopulated() != 0;
      // The competition's name: its short label (three or four letters unless the settings
      // ask for full names) tells a player nothing in a list to choose from.
      if (listed) state.cmb_League->AddItem(c->name, kItem, u"FFFFFF", c->id);
    }
  }
  ComboLeague();
}

void TScreen_Leagues::ComboLeague() {
  if (!state.gadgets.screen) return;
  state.cmb_Club->ClearItems();
  state.selected = TCompetition::SelectById(state.cmb_League->GetSelectedItemId());
  if (state.selected) {
    ObjectList<TClub> clubs;
    for (const auto& pool : state.selected->teampool)
      for (const auto& row : *pool->list)
        if (auto club = TClub::SelectById(row->teamid)) clubs.AddLast(club);
    teamglobals.clubsortmode = 2;
    clubs.Sort(true);
    for (const auto& club : clubs) state.cmb_Club->AddItem(club->labelname, kItem, u"FFFFFF", club->id);
    SetUpLeagueTable();
    SetUpLeagueFixtures(1);
  }
  RefreshComboColours();
  ButtonRound();
}

void TScreen_Leagues::ComboClub() {
  WriteLog(u"ComboClub");
  if (!state.gadgets.screen) return;
  auto club = TClub::SelectById(state.cmb_Club->GetSelectedItemId());
  if (!club) {
    ComboLeague();
    return;
  }
  for (const ButtonPtr& b : {state.gadgets.btn_roundll, state.gadgets.btn_roundl, state.gadgets.btn_round, state.gadgets.btn_roundr, state.gadgets.btn_roundrr}) b->Hide();
  state.gadgets.panfixtures->SetText(club->labelshortname + u" " + L(u"Fixtures"), String(), -1, -1);
  state.gadgets.tbl_fixturesleague->Hide();
  state.gadgets.tbl_fixturesclub->Show();
  ListTeamFixtures(*state.gadgets.tbl_fixturesclub, *club, -1);
  RefreshComboColours();
  SetUpLeagueTable();
}

void TScreen_Leagues::SetUpLeagueTable() {
  if (!state.gadgets.screen) return;
  state.gadgets.tbl_table->ClearItems();
  if (!state.selected || state.selected->teampool.empty()) return;
  ListPool(*state.gadgets.tbl_table, *state.selected, *state.selected->teampool[0],
           state.selected->comptype == 2 || state.selected->comptype == 3 ? 16 : 4);
  // The user's club, or the club chosen in the combo when it is another; no row when neither
  // plays here.
  state.gadgets.tbl_table->SelectItemByRow(0);
  auto mine = TClub::SelectById(currentprofile->clubid);
  if (mine) Highlight(*state.gadgets.tbl_table, *mine, TNameFirst::Short);
  auto chosen = TClub::SelectById(state.cmb_Club->GetSelectedItemId());
  if (chosen && chosen != mine) Highlight(*state.gadgets.tbl_table, *chosen, TNameFirst::Short);
}

void TScreen_Leagues::SetUpLeagueFixtures(int r) {
  if (!state.gadgets.screen || !state.selected) return;
  state.round = OpenRoundPage(state.gadgets, *state.selected, r);
  const bool cup = state.selected->comptype == 1;
  if (cup) {
    state.gadgets.pan_table->Hide();
    state.gadgets.panfixtures->SetPosition(float(virtualwidth / 2 - int(state.gadgets.panfixtures->w) / 2), state.gadgets.panfixtures->y, 1);
  } else {
    state.gadgets.pan_table->Show();
    state.gadgets.panfixtures->SetPosition(float(virtualwidth - int(state.gadgets.panfixtures->w) - 10), state.gadgets.panfixtures->y, 1);
  }
  if (auto d = state.selected->GetFixtureDate(state.round)) state.gadgets.tbl_fixturesleague->SetColumnHeading(1, d->GetString(u"WWWW"));
  if (cup && !state.selected->AllFixturesPopulated()) return;
  ListRoundFixtures(*state.gadgets.tbl_fixturesleague, *state.selected, state.round, 0, cup);
}

void TScreen_Leagues::ButtonFixturesFirst() {
  if (state.selected) SetUpLeagueFixtures(PageFixtures(state.selected, state.round, TFixturePage::First));
}

void TScreen_Leagues::ButtonFixturesLeft() {
  if (state.selected) SetUpLeagueFixtures(PageFixtures(state.selected, state.round, TFixturePage::Previous));
}

void TScreen_Leagues::ButtonFixturesRight() {
  if (state.selected) SetUpLeagueFixtures(PageFixtures(state.selected, state.round, TFixturePage::Next));
}

void TScreen_Leagues::ButtonFixturesLast() {
  if (state.selected) SetUpLeagueFixtures(PageFixtures(state.selected, state.round, TFixturePage::Last));
}

void TScreen_Leagues::ButtonRound() {
  if (!state.selected || state.selected->comptype == 1) return;
  SetUpLeagueFixtures(state.requestedid != 0 ? state.selected->GetPrevRound() : state.selected->GetNextRound());
}

void TScreen_Leagues::ButtonLevel() { TScreen_Continents::SetUpScreen(0, 0, 0); }

void TScreen_Leagues::ButtonQuit() { TScreen_GameMenu::SetUpScreen(); }

void TScreen_Leagues::RefreshComboColours() { ComboColours({state.gadgets.cmb_Continent, state.cmb_Nation, state.cmb_League, state.cmb_Club}); }

void TScreen_Leagues::Reset() { state = TState(); }

// ---- continents -----------------------------------------------------------------------------

void TScreen_Continents::CreateScreen() {
  state.gadgets.screen = TScreen::CreateScreen(u"continents", nullptr, nullptr, nullptr);
  LoadLevelIcons();
  state.gadgets.pan_title = TitlePanel();
  state.gadgets.screen->AddGadget(state.gadgets.pan_title);
  if (TScreen_GameMenu::state.pan_nav) state.gadgets.screen->AddGadget(TScreen_GameMenu::state.pan_nav);
  state.gadgets.btn_level = Button(u"btn_level", L(u"Continent"), 10, 10, 120, 40, TScreen_Leagues::state.imgCountry, ButtonLevel);
  state.gadgets.pan_title->AddChild(state.gadgets.btn_level);

  BuildFixtures(state.gadgets, ButtonFixturesFirst, ButtonFixturesLeft, ButtonRound, ButtonFixturesRight,
                ButtonFixturesLast);
  state.gadgets.pan_table = Panel(u"pan_table", String(), 10, 390);
  state.gadgets.screen->AddGadget(state.gadgets.pan_table);
  state.btn_groupll = Button(u"btn_groupll", u"<<", 15, 75, 30, 20, Image(), ButtonGroupsFirst);
  state.btn_groupl = Button(u"btn_groupl", u"<", 45, 75, 30, 20, Image(), ButtonGroupsLeft);
  state.btn_group = Button(u"btn_group", String(), 75, 75, 260, 20, Image(), ButtonGroup);
  state.btn_group->SetColour(u"888888", u"FFFFFF");
  state.btn_groupr = Button(u"btn_groupr", u">", 335, 75, 30, 20, Image(), ButtonGroupsRight);
  state.btn_grouprr = Button(u"btn_grouprr", u">>", 365, 75, 30, 20, Image(), ButtonGroupsLast);
  for (const ButtonPtr& b : {state.btn_groupll, state.btn_groupl, state.btn_group, state.btn_groupr, state.btn_grouprr}) {
    state.gadgets.pan_table->AddChild(b);
    b->Hide();
  }
  state.gadgets.tbl_table = BuildLeagueTable();
  state.gadgets.pan_table->AddChild(state.gadgets.tbl_table);

  state.gadgets.cmb_Continent = Combo(u"cmb_Continent", u"Continent", 140, 140, ComboContinent);
  state.cmb_Competition = Combo(u"cmb_Competition", u"Competition", 280, 300, ComboCompetition);
  state.cmb_Team = Combo(u"cmb_Team", u"Team", 580, 210, ComboTeam);
  for (const ComboPtr& c : {state.gadgets.cmb_Continent, state.cmb_Competition, state.cmb_Team}) state.gadgets.screen->AddGadget(c);
}

void TScreen_Continents::SetUpScreen(int teamid, int lvl, int compid) {
  TScreen::SetActive(u"continents", String());
  state.requestedid = compid;
  SortModes();
  if (!state.gadgets.screen) {
    state.requestedid = 0;
    return;
  }
  SelectLevel(lvl);
  const TProfile& p = *currentprofile;
  std::shared_ptr<TCompetition> chosen = TCompetition::SelectById(compid);
  int continent = 0, side = 0;
  if (state.level == 0) {
    state.gadgets.btn_level->SetText(L(u"Continent"), String(), -1, -1);
    state.gadgets.btn_level->SetIcon(TScreen_Leagues::state.imgCountry);
    auto club = TClub::SelectById(teamid != 0 ? teamid : p.clubid);
    // A player without a club looks at the club competitions of his nation's continent.
    auto home = TNation::SelectById(club ? int(club->nationid) : p.nationid);
    const int clubcontinent = home ? home->continent : 0;
    if (club) side = club->id;
    const auto fixtures = club ? club->GetFixtureList(-1, 0) : nullptr;
    if (!chosen && fixtures)
      for (const auto& f : *fixtures) {
        auto c = TCompetition::SelectById(f->compid);
        if (c && c->locale == 1 && c->IsThisCurrentCupRound()) {
          chosen = c;
          break;
        }
      }
    if (!chosen) {
      std::vector<std::shared_ptr<TCompetition>> comps, ours;
      for (const auto& c : CompetitionsBy(1))
        if (c->level == 0 && c->locale == 1) {
          comps.push_back(c);
          if (c->based == clubcontinent) ours.push_back(c);
        }
      if (!ours.empty()) comps = ours;
      // The competition with the earliest match to play (the later one on equal days).
      int best = 0;
      for (const auto& c : comps)
        for (const auto& f : *c->lfixturelist)
          if (f->result == 0 && (best == 0 || f->sdate <= best)) {
            best = f->sdate;
            chosen = c;
            break;
          }
      // Every match played: the last competition in list order to have played at all.
      if (!chosen)
        for (const auto& c : comps)
          for (const auto& f : *c->lfixturelist)
            if (!chosen || f->sdate >= best) {
              best = f->sdate;
              chosen = c;
              break;
            }
    }
    if (chosen) continent = chosen->based;
  } else {
    WriteLog(u"International");
    state.gadgets.btn_level->SetText(L(u"International"), String(), -1, -1);
    state.gadgets.btn_level->SetIcon(TScreen_Leagues::state.imgWorld);
    auto nation = TNation::SelectById(teamid != 0 ? teamid : p.nationid);
    if (nation) side = nation->id;
    const auto fixtures = nation ? nation->GetFixtureList(-1, 0) : nullptr;
    if (!chosen && fixtures)
      for (const auto& f : *fixtures)
        if ((chosen = TCompetition::SelectById(f->compid))) break;
    if (nation) continent = nation->continent;
  }
  if (chosen) {
    state.gadgets.cmb_Continent->SelectItemById(continent);
    ComboContinent();
    state.selected = chosen;
    state.cmb_Competition->SelectItemById(chosen->id);
    ComboCompetition();
    if (compid == 0 && side != 0) {
      state.cmb_Team->SelectItemById(side);
      ComboTeam();
    }
  }
  state.requestedid = 0;
  RefreshComboColours();
}

void TScreen_Continents::SelectLevel(int lvl) {
  state.level = lvl;
  if (!state.gadgets.screen) return;
  state.gadgets.cmb_Continent->ClearItems();
  state.gadgets.tbl_table->ClearItems();
  state.gadgets.tbl_fixturesclub->Hide();
  state.gadgets.tbl_fixturesleague->Hide();
  if (continentlist)
    for (const auto& c : *continentlist) state.gadgets.cmb_Continent->AddItem(c->name, kItem, u"FFFFFF", c->id);
  if (state.level == 1) state.gadgets.cmb_Continent->AddItem(L(u"World"), kItem, u"FFFFFF", kWorld);
}

void TScreen_Continents::ComboContinent() {
  if (!state.gadgets.screen) return;
  state.cmb_Competition->ClearItems();
  state.gadgets.tbl_table->ClearItems();
  state.gadgets.tbl_fixturesclub->Hide();
  state.gadgets.tbl_fixturesleague->Hide();
  // Another continent starts with no competition chosen.
  state.selected.reset();
  const int continent = state.gadgets.cmb_Continent->GetSelectedItemId();
  const int year = currentprofile->date.GetYear();
  for (const auto& c : CompetitionsBy(26)) {
    if (c->level != state.level || c->startyear >= year + 6 || c->lfixturelist->IsEmpty()) continue;
    if (!((c->locale == 1 && c->based == continent) || c->locale == 2)) continue;
    bool listed = false;
    if (c->comptype == 1) listed = c->IsThisCurrentCupRound() || c->id == state.requestedid || c->AllFixturesPlayed();
    else if (c->comptype == 0 || c->comptype == 4) listed = c->AllFixturesPopulated() || c->AllFixturesPlayed();
    if (listed) state.cmb_Competition->AddItem(c->name, kItem, u"FFFFFF", c->id);  // by name, as the leagues'
  }
  ComboCompetition();
}

void TScreen_Continents::ComboCompetition() {
  if (!state.gadgets.screen) return;
  state.cmb_Team->ClearItems();
  state.round = 1;
  state.group = 0;
  if (state.cmb_Competition->GetSelectedItem() > 0) state.selected = TCompetition::SelectById(state.cmb_Competition->GetSelectedItemId());
  if (state.selected) {
    std::vector<std::shared_ptr<TBase_Team>> sides;
    if (state.level == 0) {
      ObjectList<TClub> clubs;
      for (const auto& pool : state.selected->teampool)
        for (const auto& row : *pool->list)
          if (auto c = TClub::SelectById(row->teamid)) clubs.AddLast(c);
      teamglobals.teamsortmode = teamglobals.clubsortmode = teamglobals.nationsortmode = 2;
      clubs.Sort(true);
      for (const auto& c : clubs) sides.push_back(c);
    } else {
      ObjectList<TNation> nations;
      for (const auto& pool : state.selected->teampool)
        for (const auto& row : *pool->list)
          if (auto n = TNation::SelectById(row->teamid)) nations.AddLast(n);
      teamglobals.teamsortmode = teamglobals.clubsortmode = teamglobals.nationsortmode = 2;
      nations.Sort(true);
      for (const auto& n : nations) sides.push_back(n);
    }
    for (const auto& s : sides) state.cmb_Team->AddItem(s->labelname, kItem, u"FFFFFF", s->id);
    SetUpLeagueTable();
    SetUpFixturesTable(1);
  }
  RefreshComboColours();
  ButtonGroup();
}

namespace {

std::shared_ptr<TBase_Team> ContinentsSide(int level, int id) {
  if (level == 0) return TClub::SelectById(id);
  return TNation::SelectById(id);
}

// The index of the first (or last) pool of c holding the side; -1 when none does.
int PoolOf(const TCompetition& c, int teamid, bool last) {
  int found = -1;
  for (size_t i = 0; i < c.teampool.size(); ++i)
    if (c.teampool[i]->GetItemByTeamId(teamid)) {
      found = int(i);
      if (!last) break;
    }
  return found;
}

}  // namespace

void TScreen_Continents::ComboTeam() {
  if (!state.gadgets.screen) return;
  RefreshComboColours();
  auto side = ContinentsSide(state.level, state.cmb_Team->GetSelectedItemId());
  if (!side) return;
  for (const ButtonPtr& b : {state.gadgets.btn_roundll, state.gadgets.btn_roundl, state.gadgets.btn_round, state.gadgets.btn_roundr, state.gadgets.btn_roundrr}) b->Hide();
  state.gadgets.panfixtures->SetText(side->labelshortname + u" " + L(u"Fixtures"), String(), -1, -1);
  state.gadgets.tbl_fixturesleague->Hide();
  state.gadgets.tbl_fixturesclub->Show();
  ListTeamFixtures(*state.gadgets.tbl_fixturesclub, *side, state.selected ? state.selected->locale : -1);
  state.group = 0;
  state.round = 1;
  if (!state.selected) return;
  const int pool = PoolOf(*state.selected, side->id, false);
  if (pool < 0) return;
  state.group = pool;
  SetUpLeagueTable();
}

void TScreen_Continents::SetUpLeagueTable() {
  if (!state.gadgets.screen) return;
  state.gadgets.tbl_table->ClearItems();
  for (const ButtonPtr& b : {state.btn_groupll, state.btn_groupl, state.btn_group, state.btn_groupr, state.btn_grouprr}) b->Hide();
  if (!state.selected) return;
  if (state.selected->comptype != 0 && state.selected->comptype != 4) {
    state.gadgets.pan_table->Hide();
    state.gadgets.panfixtures->SetPosition(float(virtualwidth / 2 - int(state.gadgets.panfixtures->w) / 2), state.gadgets.panfixtures->y, 1);
    return;
  }
  // A competition whose groups are still to be drawn has no table yet; its panel says whose it
  // is rather than keeping the caption of the table shown before (blank after a paged one).
  if (state.selected->teampool.empty()) {
    state.gadgets.pan_table->SetText(state.selected->name, String(), -1, -1);
    return;
  }
  state.gadgets.pan_table->Show();
  state.gadgets.panfixtures->SetPosition(float(virtualwidth - int(state.gadgets.panfixtures->w) - 10), state.gadgets.panfixtures->y, 1);
  const int pools = int(state.selected->teampool.size());
  state.group = std::clamp(state.group, 0, pools - 1);
  // One group is the competition's table; several are paged, their buttons over the caption.
  state.gadgets.pan_table->SetText(pools > 1 ? String() : L(u"League"), String(), -1, -1);
  if (pools > 1) {
    for (const ButtonPtr& b : {state.btn_groupll, state.btn_groupl, state.btn_group, state.btn_groupr, state.btn_grouprr}) b->Show();
    state.btn_group->SetText(L(u"Group") + u" " + IntToString(state.group + 1), String(), -1, -1);
  }
  const auto& pool = *state.selected->teampool[size_t(state.group)];
  int position = 0;
  for (const auto& row : RankedRows(pool, 4)) state.gadgets.tbl_table->AddItem(row->GetStringArray(++position, 0), String(), String());
  state.gadgets.tbl_table->SelectItemByRow(0);
  auto mine = ContinentsSide(state.level, UserSide(state.level));
  if (mine) Highlight(*state.gadgets.tbl_table, *mine, TNameFirst::Long);
  auto chosen = ContinentsSide(state.level, state.cmb_Team->GetSelectedItemId());
  if (chosen && chosen != mine) Highlight(*state.gadgets.tbl_table, *chosen, TNameFirst::Long);
  state.selected->PaintPromotionPlaces(*state.gadgets.tbl_table);
}

void TScreen_Continents::SetUpFixturesTable(int r) {
  WriteLog(u"SetUpFixturesTable");
  if (!state.gadgets.screen || !state.selected) return;
  state.round = OpenRoundPage(state.gadgets, *state.selected, r);
  if (auto d = state.selected->GetFixtureDate(state.round))
    state.gadgets.tbl_fixturesleague->SetColumnHeading(
        1, d->GetString(d->GetYear() == currentprofile->date.GetYear() ? u"WWWW" : u"YY-WW"));
  ListRoundFixtures(*state.gadgets.tbl_fixturesleague, *state.selected, state.round, state.group + 1, false);
}

void TScreen_Continents::ButtonFixturesFirst() {
  if (state.selected) SetUpFixturesTable(PageFixtures(state.selected, state.round, TFixturePage::First));
}

void TScreen_Continents::ButtonFixturesLeft() {
  if (state.selected) SetUpFixturesTable(PageFixtures(state.selected, state.round, TFixturePage::Previous));
}

void TScreen_Continents::ButtonFixturesRight() {
  if (state.selected) SetUpFixturesTable(PageFixtures(state.selected, state.round, TFixturePage::Next));
}

void TScreen_Continents::ButtonFixturesLast() {
  if (state.selected) SetUpFixturesTable(PageFixtures(state.selected, state.round, TFixturePage::Last));
}

void TScreen_Continents::ButtonRound() {
  if (!state.selected || state.selected->comptype == 1) return;
  SetUpFixturesTable(state.requestedid != 0 ? state.selected->GetPrevRound() : state.selected->GetNextRound());
}

namespace {

// The group paging: the group asked for, clamped by the table, with the shown round's fixtures.
void ShowGroup(int wanted) {
  using C = TScreen_Continents;
  if (!C::state.selected) return;
  C::state.group = wanted;
  if (C::state.cmb_Competition && C::state.cmb_Competition->GetSelectedItem() > 0)
    if (auto c = TCompetition::SelectById(C::state.cmb_Competition->GetSelectedItemId())) C::state.selected = c;
  C::SetUpLeagueTable();
  C::SetUpFixturesTable(C::state.round);
}

}  // namespace

void TScreen_Continents::ButtonGroupsFirst() { ShowGroup(0); }
void TScreen_Continents::ButtonGroupsLeft() { ShowGroup(state.group - 1); }
void TScreen_Continents::ButtonGroupsRight() { ShowGroup(state.group + 1); }
void TScreen_Continents::ButtonGroupsLast() { ShowGroup(99999); }

void TScreen_Continents::ButtonGroup() {
  if (!state.selected || state.selected->comptype == 1) return;
  if (!state.selected->teampool.empty()) {
    int side = state.cmb_Team ? state.cmb_Team->GetSelectedItemId() : 0;
    if (side == 0) side = UserSide(state.level);
    state.group = std::max(0, PoolOf(*state.selected, side, true));
  }
  SetUpLeagueTable();
  SetUpFixturesTable(state.requestedid != 0 ? state.selected->GetPrevRound() : state.selected->GetNextRound());
}

void TScreen_Continents::ButtonLevel() {
  if (state.level == 0) TScreen_Continents::SetUpScreen(0, 1, 0);
  else TScreen_Leagues::SetUpScreen(0);
}

void TScreen_Continents::ButtonQuit() { TScreen_GameMenu::SetUpScreen(); }

void TScreen_Continents::RefreshComboColours() { ComboColours({state.gadgets.cmb_Continent, state.cmb_Competition, state.cmb_Team}); }

void TScreen_Continents::Reset() { state = TState(); }

}  // namespace kv
