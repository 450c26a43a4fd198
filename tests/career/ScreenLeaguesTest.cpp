// The competition viewers and the season review drawn headless over our world: the user's
// league with its table and promotion colours, paging through levels, nations, rounds, cup
// rounds and groups, the viewers for a player without a club, and the review of a season played
// out in the test, then the next season or retirement. Buttons are pressed through the real
// input path; the pictures are kept with the other screenshots.
#include "ui/ScreenTestSupport.h"

#include "CareerRulesFixture.h"
#include "career/Profile.h"
#include "core/KeptText.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenSeasonReview.h"
#include "career/ScreenStats.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "ui/Colour.h"
#include "ui/Combo.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {
namespace {

// Our world's competitions the tests look at.
constexpr int kFirstDivision = 1, kSecondDivision = 2, kCupFirstRound = 3, kCupQuarters = 4, kCupSemis = 5,
              kCupFinal = 6, kClubChampionship = 17, kClubChampionshipSemis = 18, kClubChampionshipFinal = 19;
constexpr int kValmoria = 62, kKarnholt = 64;

class Viewers : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetAllScreens();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = test::ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TProfile::SetUp();
    TCompetition::SetUpCompetitionsAll();
    p = currentprofile.get();
    // A club of the first division, whose player has seen every tutorial.
    for (const auto& c : *clublist)
      if (c->leagueid == kFirstDivision) {
        club = c;
        break;
      }
    ASSERT_TRUE(club);
    p->clubid = club->id;
    p->myclub = club;
    p->nationid = kValmoria;
    p->mynation = TNation::SelectById(kValmoria);
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    ui = std::make_shared<test::ScriptedCareerUi>();
    SetCareerUi(ui);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    ResetAllScreens();
    ScreenFixture::TearDown();
  }
  static void ResetAllScreens() {
    TScreen_GameMenu::Reset();
    TScreen_Stats::Reset();
    TScreen_Leagues::Reset();
    TScreen_Continents::Reset();
    TScreen_SeasonReview::Reset();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // In the program's order: the game menu first, the leagues before the season review.
  static void Build() {
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Stats::CreateScreen();
    TScreen_Leagues::CreateScreen();
    TScreen_Continents::CreateScreen();
    TScreen_SeasonReview::CreateScreen();
  }
  void Shot(const char* name) {
    for (int i = 0; i < 4; ++i) Step();
    // A fresh frame, as the game's loop starts each one: nothing of the last picture shows
    // where this screen draws nothing.
    Cls();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name);
  }
  static std::string Screen() { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : "none"; }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::string Cell(const TablePtr& t, int row, int column) {
    auto r = t->items.ValueAtIndex(size_t(row - 1));
    return size_t(column) < r->fields.size() ? ToUtf8(r->fields[size_t(column)]) : "";
  }
  // The fixture rows of a fixture table: the date rows have an empty first column.
  static int FixtureRows(const TablePtr& t) {
    int n = 0;
    for (const auto& r : t->items) n += r->fields[0].empty() && r->fields[2].empty() ? 0 : 1;
    return n;
  }
  static std::vector<String> ComboIds(const ComboPtr& c) {
    std::vector<String> ids;
    for (const auto& b : c->buttons) ids.push_back(b->name);
    return ids;
  }
  static bool Lists(const ComboPtr& c, int id) {
    for (const auto& b : c->buttons)
      if (b->name == IntToString(id)) return true;
    return false;
  }
  // The whole first season played out, day by day, as the career plays it.
  void PlayTheSeason() { p->Play(TMyDate::Create(1, 1, 2)->sdate); }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<TClub> club;
  std::shared_ptr<test::ScriptedCareerUi> ui;
};

TEST_F(Viewers, TheLeaguesViewerOpensOnTheUsersLeagueAndPagesThroughNationsAndLevels) {
  TScreen_Leagues::SetUpScreen(0);
  using V = TScreen_Leagues;
  ASSERT_EQ(Screen(), "leagues");
  auto nation = TNation::SelectById(kValmoria);
  EXPECT_EQ(V::state.gadgets.cmb_Continent->GetSelectedItemId(), nation->continent);
  EXPECT_EQ(V::state.cmb_Nation->GetSelectedItemId(), kValmoria);
  EXPECT_EQ(V::state.cmb_League->GetSelectedItemId(), kFirstDivision);
  EXPECT_EQ(ToUtf8(V::state.cmb_League->GetSelectedText()), ToUtf8(TCompetition::SelectById(kFirstDivision)->name));
  EXPECT_EQ(V::state.cmb_Club->GetSelectedItemId(), club->id);
  // His club's whole season, from the first fixture; the round buttons give way to its name.
  EXPECT_EQ(V::state.gadgets.tbl_fixturesclub->hidden, 0);
  EXPECT_EQ(V::state.gadgets.tbl_fixturesleague->hidden, 1);
  EXPECT_EQ(V::state.gadgets.btn_round->hidden, 1);
  EXPECT_EQ(ToUtf8(V::state.gadgets.panfixtures->txt), ToUtf8(club->labelshortname) + " " + T(u"Fixtures"));
  EXPECT_EQ(V::state.gadgets.tbl_fixturesclub->CountItems(), int(club->GetStringArrayFixtureList(-1).size()));
  EXPECT_GT(V::state.gadgets.tbl_fixturesclub->CountItems(), 0);
  EXPECT_EQ(V::state.gadgets.tbl_fixturesclub->GetSelectedItem(), 0) << "a season to read: no fixture chosen";
  // His league's table, his club highlighted.
  auto league = TCompetition::SelectById(kFirstDivision);
  EXPECT_EQ(V::state.gadgets.tbl_table->CountItems(), int(league->GetTeamPool(1)->list->Count()));
  EXPECT_EQ(ToUtf8(V::state.gadgets.tbl_table->GetSelectedText(1)), ToUtf8(club->labelshortname));
  for (const ComboPtr& c : {V::state.gadgets.cmb_Continent, V::state.cmb_Nation, V::state.cmb_League, V::state.cmb_Club})
    EXPECT_EQ(ToUtf8(c->colour), "FFFFFF") << ToUtf8(c->name);
  Shot("LeaguesClub.png");

  // Another nation: its leagues listed, none chosen yet, so the club combo stays grey and every
  // paging button does nothing.
  V::state.cmb_Nation->SelectItemById(kKarnholt);
  V::ComboNation();
  EXPECT_TRUE(Lists(V::state.cmb_League, 7));
  EXPECT_TRUE(Lists(V::state.cmb_League, 8));
  EXPECT_FALSE(Lists(V::state.cmb_League, kFirstDivision));
  EXPECT_EQ(V::state.cmb_Club->CountItems(), 0);
  EXPECT_EQ(ToUtf8(V::state.cmb_Club->colour), "888888");
  EXPECT_EQ(V::state.gadgets.tbl_table->CountItems(), 0);
  EXPECT_FALSE(V::state.selected);
  V::ButtonFixturesRight();
  V::ButtonRound();
  EXPECT_FALSE(V::state.selected);
  // Its first league: the clubs in name order, and the next round to play.
  V::state.cmb_League->SelectItemById(7);
  V::ComboLeague();
  ASSERT_TRUE(V::state.selected);
  std::vector<std::string> names;
  for (const auto& b : V::state.cmb_Club->buttons) names.push_back(ToUtf8(b->txt));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << names.front();
  EXPECT_EQ(V::state.cmb_Club->CountItems(), int(V::state.selected->GetTeamPool(1)->list->Count()));
  EXPECT_EQ(V::state.round, std::max(1, V::state.selected->GetNextRound()));
  EXPECT_EQ(ToUtf8(V::state.gadgets.btn_round->txt), T(u"Round") + " " + std::to_string(V::state.round));
  EXPECT_EQ(V::state.gadgets.tbl_fixturesleague->hidden, 0);
  // Round by round: "<" and ">" step, ">>" goes to the last round and stops there.
  Click(u"btn_roundll");
  EXPECT_EQ(V::state.round, 1);
  Click(u"btn_roundl");
  EXPECT_EQ(V::state.round, 1);
  Click(u"btn_roundr");
  EXPECT_EQ(V::state.round, 2);
  Click(u"btn_roundrr");
  EXPECT_EQ(V::state.round, V::state.selected->GetNoofRounds());
  Click(u"btn_roundr");
  EXPECT_EQ(V::state.round, V::state.selected->GetNoofRounds());
  int want = 0;
  for (const auto& f : *V::state.selected->lfixturelist) want += f->round == V::state.round;
  EXPECT_EQ(FixtureRows(V::state.gadgets.tbl_fixturesleague), want);
  Shot("LeaguesRound.png");

  // The level cycle: continental club competitions, international ones (with the world), back.
  Click(u"btn_level");
  ASSERT_EQ(Screen(), "continents");
  EXPECT_EQ(TScreen_Continents::state.level, 0);
  EXPECT_EQ(ToUtf8(TScreen_Continents::state.gadgets.btn_level->txt), T(u"Continent"));
  Click(u"btn_level");
  ASSERT_EQ(Screen(), "continents");
  EXPECT_EQ(TScreen_Continents::state.level, 1);
  EXPECT_EQ(ToUtf8(TScreen_Continents::state.gadgets.btn_level->txt), T(u"International"));
  const auto& continents = TScreen_Continents::state.gadgets.cmb_Continent->buttons;
  EXPECT_EQ(ToUtf8(continents.Last()->name), "7");
  EXPECT_EQ(ToUtf8(continents.Last()->txt), T(u"World"));
  EXPECT_EQ(int(continents.Count()), int(continentlist->Count()) + 1);
  ASSERT_TRUE(TScreen_Continents::state.selected);
  EXPECT_EQ(TScreen_Continents::state.selected->level, 1);
  EXPECT_EQ(TScreen_Continents::state.cmb_Competition->GetSelectedText(), TScreen_Continents::state.selected->name);
  Shot("ContinentsInternational.png");
  Click(u"btn_level");
  EXPECT_EQ(Screen(), "leagues");
}

TEST_F(Viewers, LeagueTablesShowTheirPromotionAndRelegationPlaces) {
  const String blue = u"6666FF", red = u"FF0000", white = u"FFFFFF", cup = ShadeHex(u"6666FF", 64);
  struct Case {
    int league;
    std::vector<String> colours;  // row by row
  };
  // The first division sends two to the continent's league, one to its shield and two down; the
  // second sends two up.
  const Case cases[] = {{kFirstDivision, {blue, blue, cup, white, white, white, red, red}},
                        {kSecondDivision, {blue, blue, white, white, white, white, white, white}}};
  for (const Case& c : cases) {
    TScreen_Leagues::SetUpScreen(c.league);
    ASSERT_EQ(TScreen_Leagues::state.cmb_League->GetSelectedItemId(), c.league);
    const TablePtr& t = TScreen_Leagues::state.gadgets.tbl_table;
    ASSERT_EQ(t->CountItems(), int(c.colours.size())) << c.league;
    for (int row = 1; row <= t->CountItems(); ++row)
      EXPECT_EQ(ToUtf8(t->items.ValueAtIndex(size_t(row - 1))->bgcolour), ToUtf8(c.colours[size_t(row - 1)]))
          << "league " << c.league << " row " << row;
  }
  Shot("LeaguesPromotion.png");
}

TEST_F(Viewers, ACupRoundPagesAlongTheCupAndStaysListedWhenAskedFor) {
  using V = TScreen_Leagues;
  V::SetUpScreen(kCupFirstRound);
  ASSERT_TRUE(V::state.selected);
  EXPECT_EQ(V::state.selected->id, kCupFirstRound);
  // A knockout round: no table, the fixtures in the middle, the round's name on its button.
  EXPECT_EQ(V::state.gadgets.pan_table->hidden, 1);
  EXPECT_EQ(int(V::state.gadgets.panfixtures->x), 400 - 190);
  EXPECT_EQ(int(V::state.gadgets.btn_round->x), 400 - 190 + 65);
  struct Step {
    const char16_t* button;
    int round;
  };
  for (const Step& s : {Step{u"btn_roundr", kCupQuarters}, Step{u"btn_roundrr", kCupFinal},
                        Step{u"btn_roundl", kCupSemis}, Step{u"btn_roundll", kCupFirstRound},
                        Step{u"btn_roundl", kCupFirstRound}}) {
    Click(s.button);
    ASSERT_TRUE(V::state.selected);
    EXPECT_EQ(V::state.selected->id, s.round) << ToUtf8(s.button);
    EXPECT_EQ(V::state.gadgets.btn_round->txt, V::state.selected->name);
    // A drawn round lists every tie; one not drawn yet lists none.
    const int ties = V::state.selected->AllFixturesPopulated() ? int(V::state.selected->lfixturelist->Count()) : 0;
    EXPECT_EQ(FixtureRows(V::state.gadgets.tbl_fixturesleague), ties) << ToUtf8(V::state.selected->name);
    // The league combo keeps the round chosen in it.
    EXPECT_EQ(V::state.cmb_League->GetSelectedItemId(), kCupFirstRound);
  }
  ASSERT_TRUE(TCompetition::SelectById(kCupFirstRound)->AllFixturesPopulated());
  Shot("LeaguesCup.png");

  // Once the round is played it is no longer the current one: listed only when asked for.
  for (const auto& f : *TCompetition::SelectById(kCupFirstRound)->lfixturelist) f->result = 1;
  V::SetUpScreen(0);
  EXPECT_FALSE(Lists(V::state.cmb_League, kCupFirstRound));
  V::SetUpScreen(kCupFirstRound);
  EXPECT_TRUE(Lists(V::state.cmb_League, kCupFirstRound));
  EXPECT_EQ(V::state.cmb_League->GetSelectedItemId(), kCupFirstRound);
}

TEST_F(Viewers, AContinentalCompetitionPagesItsGroupsAndShowsItsKnockoutFixtures) {
  PlayTheSeason();
  using C = TScreen_Continents;
  C::SetUpScreen(0, 0, kClubChampionship);
  ASSERT_EQ(Screen(), "continents");
  ASSERT_TRUE(C::state.selected);
  ASSERT_EQ(C::state.selected->id, kClubChampionship);
  ASSERT_EQ(C::state.selected->teampool.size(), 2u);
  EXPECT_EQ(C::state.gadgets.pan_table->hidden, 0);
  EXPECT_EQ(C::state.btn_group->hidden, 0);
  // Group by group: the table holds that group's sides, the fixtures only that group's.
  struct Step {
    const char16_t* button;
    int group;
  };
  for (const Step& s : {Step{u"btn_groupll", 0}, Step{u"btn_groupr", 1}, Step{u"btn_grouprr", 1},
                        Step{u"btn_groupr", 1}, Step{u"btn_groupl", 0}, Step{u"btn_groupl", 0}}) {
    Click(s.button);
    EXPECT_EQ(C::state.group, s.group) << ToUtf8(s.button);
    EXPECT_EQ(ToUtf8(C::state.btn_group->txt), T(u"Group") + " " + std::to_string(s.group + 1));
    const auto& pool = *C::state.selected->teampool[size_t(s.group)]->list;
    ASSERT_EQ(C::state.gadgets.tbl_table->CountItems(), int(pool.Count()));
    for (int row = 1; row <= C::state.gadgets.tbl_table->CountItems(); ++row)
      EXPECT_TRUE(pool.FindFirst([&](const TTableData& d) { return ToUtf8(d.teamname) == Cell(C::state.gadgets.tbl_table, row, 1); }))
          << Cell(C::state.gadgets.tbl_table, row, 1);
    int want = 0;
    for (const auto& f : *C::state.selected->lfixturelist) want += f->round == C::state.round && f->groupno == s.group + 1;
    EXPECT_GT(want, 0);
    EXPECT_EQ(FixtureRows(C::state.gadgets.tbl_fixturesleague), want) << ToUtf8(s.button);
  }
  Shot("ContinentsGroups.png");
  // A competition whose groups are not drawn yet, shown after the paged one: its panel names it
  // instead of keeping the paged table's empty caption.
  {
    auto pools = std::move(C::state.selected->teampool);
    C::state.selected->teampool.clear();
    C::SetUpLeagueTable();
    EXPECT_EQ(ToUtf8(C::state.gadgets.pan_table->txt), ToUtf8(C::state.selected->name));
    EXPECT_EQ(C::state.btn_group->hidden, 1);
    EXPECT_EQ(C::state.gadgets.tbl_table->CountItems(), 0);
    C::state.selected->teampool = std::move(pools);
    C::SetUpLeagueTable();
  }

  // The knockout rounds after the groups: no table, every tie with its score.
  C::SetUpScreen(0, 0, kClubChampionshipSemis);
  ASSERT_TRUE(C::state.selected);
  EXPECT_EQ(C::state.selected->id, kClubChampionshipSemis);
  EXPECT_EQ(C::state.gadgets.pan_table->hidden, 1);
  EXPECT_EQ(int(C::state.gadgets.panfixtures->x), 400 - 190);
  EXPECT_EQ(C::state.gadgets.btn_round->txt, C::state.selected->name);
  EXPECT_EQ(FixtureRows(C::state.gadgets.tbl_fixturesleague), int(C::state.selected->lfixturelist->Count()));
  for (const auto& r : C::state.gadgets.tbl_fixturesleague->items)
    if (!r->fields[0].empty()) {
      EXPECT_NE(ToUtf8(r->fields[1]), T(u"sla_versus")) << "played";
    }
  Shot("ContinentsKnockout.png");
  Click(u"btn_roundr");
  EXPECT_EQ(C::state.selected->id, kClubChampionshipFinal);
  EXPECT_EQ(FixtureRows(C::state.gadgets.tbl_fixturesleague), 1);
}

TEST_F(Viewers, AClubsSeasonIsColouredByOutcomeAndScrollsToTheNextFixtures) {
  // Half a season played: the club's list starts at its top but shows the row nine below its
  // first unplayed fixture.
  auto fixtures = club->GetFixtureList(-1, 0);
  ASSERT_GT(fixtures->Count(), 12u);
  p->Play(fixtures->ValueAtIndex(11)->sdate);
  TScreen_Leagues::SetUpScreen(0);
  const TablePtr& t = TScreen_Leagues::state.gadgets.tbl_fixturesclub;
  const String won = GetLocalisedText(u"sla_Won"), lost = GetLocalisedText(u"sla_Lost"),
               drawn = GetLocalisedText(u"sla_Drawn");
  int firstunplayed = 0;
  for (int row = 1; row <= t->CountItems(); ++row) {
    const auto& r = t->items.ValueAtIndex(size_t(row - 1));
    const String outcome = r->fields.size() > 5 ? r->fields[5] : String();
    const char* want = outcome == won ? "99FF99" : outcome == lost ? "FF9999" : outcome == drawn ? "9999FF" : "";
    if (!*want && firstunplayed == 0) firstunplayed = row;
    if (*want) {
      EXPECT_EQ(ToUtf8(r->bgcolour), want) << row;
    }
  }
  ASSERT_GT(firstunplayed, 1);
  EXPECT_EQ(t->itemoffset, std::max(0, std::min(firstunplayed + 9, t->CountItems()) - t->numdisplayitems));
  EXPECT_EQ(t->GetSelectedItem(), 0);
  // A side's season on the continents' viewer: none of its rows chosen either.
  TScreen_Continents::SetUpScreen(0, 1, 0);
  ASSERT_EQ(TScreen_Continents::state.gadgets.tbl_fixturesclub->hidden, 0);
  EXPECT_GT(TScreen_Continents::state.gadgets.tbl_fixturesclub->CountItems(), 0);
  EXPECT_EQ(TScreen_Continents::state.gadgets.tbl_fixturesclub->GetSelectedItem(), 0);
}

// A table row is found by three names in turn, the first that matches winning: when the user's
// club's short name is another club's name, the national table takes that other club's row
// (short name first), a continental table his own (name first).
TEST_F(Viewers, EachViewerLooksForTheUsersSideByItsOwnOrderOfNames) {
  PlayTheSeason();
  using C = TScreen_Continents;
  C::SetUpScreen(0, 0, kClubChampionship);
  ASSERT_TRUE(C::state.selected);
  struct Case {
    const char* viewer;
    const std::vector<std::shared_ptr<TTableData>> rows;
    bool own;  // his own row is chosen, else the other club's
  };
  auto rows = [](const TTeamPool& pool) {
    std::vector<std::shared_ptr<TTableData>> v;
    for (const auto& r : *pool.list) v.push_back(r);
    return v;
  };
  const Case cases[] = {{"leagues", rows(*TCompetition::SelectById(kFirstDivision)->GetTeamPool(1)), false},
                        {"continents", rows(*C::state.selected->teampool[0]), true}};
  for (const Case& c : cases) {
    ASSERT_GE(c.rows.size(), 2u) << c.viewer;
    auto mine = TClub::SelectById(c.rows[0]->teamid), other = TClub::SelectById(c.rows[1]->teamid);
    ASSERT_TRUE(mine && other) << c.viewer;
    const String shortname = mine->labelshortname;
    mine->labelshortname = other->labelname;
    p->clubid = mine->id;
    p->myclub = mine;
    TablePtr t;
    if (std::string(c.viewer) == "leagues") {
      TScreen_Leagues::SetUpScreen(kFirstDivision);
      t = TScreen_Leagues::state.gadgets.tbl_table;
    } else {
      C::SetUpScreen(0, 0, kClubChampionship);
      C::state.group = 0;
      C::SetUpLeagueTable();
      t = C::state.gadgets.tbl_table;
    }
    ASSERT_GT(t->GetSelectedItem(), 0) << c.viewer;
    EXPECT_EQ(ToUtf8(t->GetSelectedText(1)), ToUtf8(c.own ? mine->labelname : other->labelname)) << c.viewer;
    mine->labelshortname = shortname;
  }
}

// The developer's view of a nation lists its competitions whatever their state, one without any
// fixture too; the player's view leaves that one out.
TEST_F(Viewers, TheDevelopersViewListsACompetitionWithoutFixtures) {
  TCompetition::SelectById(kCupFinal)->lfixturelist->Clear();
  for (int level : {0, 2}) {
    settings.debuglevel = level;
    TScreen_Leagues::SetUpScreen(0);
    EXPECT_EQ(Lists(TScreen_Leagues::state.cmb_League, kCupFinal), level == 2) << "debug " << level;
    // Chosen, it shows an empty round and pages nowhere.
    if (level == 2) {
      TScreen_Leagues::state.cmb_League->SelectItemById(kCupFinal);
      TScreen_Leagues::ComboLeague();
      ASSERT_TRUE(TScreen_Leagues::state.selected);
      EXPECT_EQ(TScreen_Leagues::state.gadgets.tbl_fixturesleague->CountItems(), 0);
      Click(u"btn_roundr");
      Click(u"btn_roundll");
    }
  }
  settings.debuglevel = 0;
}

// The developer's jump: at debug level 2, left Control held while Play is clicked on the leagues
// viewer runs the calendar to day 1 of the week of the club fixture under the pointer, and the
// viewer shows again.
TEST_F(Viewers, TheDevelopersJumpRunsTheCalendarToThePickedFixturesWeek) {
  settings.debuglevel = 2;
  TScreen_Leagues::SetUpScreen(0);
  ASSERT_EQ(Screen(), "leagues");
  const TablePtr& t = TScreen_Leagues::state.gadgets.tbl_fixturesclub;
  // A fixture row (not a date row) of a later week, away from the scrolling ends.
  int row = 0, week = 0;
  for (int i = 2; i < t->GetNoofDisplayItems() && !row; ++i) {
    const int w = TextToInt(String(FromUtf8(Cell(t, i + t->itemoffset, 0))));
    if (w > p->date.GetWeek() + 1) row = i, week = w;
  }
  ASSERT_GT(row, 0);
  int top = int(t->y) + t->ih;
  if (t->showheadings != 1) top -= t->ih + 1;
  // Clicked, as a player clicks a row: the table takes the focus and the row under the pointer.
  const int mx = int(screensystem.offsetx + t->x + t->w / 2), my = int(screensystem.offsety + top + (row - 1) * (t->ih + 1) + t->ih / 2);
  Apply(TInputEvent::MouseMove, 0, mx, my);
  Apply(TInputEvent::MouseDown, 1);
  Step();
  Apply(TInputEvent::MouseUp, 1);
  Step();
  Apply(TInputEvent::MouseMove, 0, mx + 1, my);
  Step();
  ASSERT_EQ(t->GetSelectedItem(), row + t->itemoffset);
  const int year = p->date.GetYear();
  Apply(TInputEvent::KeyDown, VK_LCONTROL);
  Click(u"btn_play");
  Apply(TInputEvent::KeyUp, VK_LCONTROL);
  EXPECT_EQ(p->date.GetWeek(), week);
  EXPECT_EQ(p->date.GetDay(), 1);
  EXPECT_EQ(p->date.GetYear(), year);
  EXPECT_EQ(Screen(), "leagues");
  settings.debuglevel = 0;
}

TEST_F(Viewers, TheViewersWorkForAPlayerWithoutAClub) {
  p->clubid = 0;
  p->myclub.reset();
  // The leagues of his own nation, the first one chosen; no club to follow.
  TScreen_Leagues::SetUpScreen(0);
  ASSERT_EQ(Screen(), "leagues");
  EXPECT_EQ(TScreen_Leagues::state.cmb_Nation->GetSelectedItemId(), kValmoria);
  ASSERT_TRUE(TScreen_Leagues::state.selected);
  EXPECT_EQ(TScreen_Leagues::state.selected->based, kValmoria);
  EXPECT_GT(TScreen_Leagues::state.gadgets.tbl_table->CountItems(), 0);
  EXPECT_EQ(TScreen_Leagues::state.cmb_Club->GetSelectedItem(), 0);
  EXPECT_EQ(TScreen_Leagues::state.gadgets.tbl_table->GetSelectedItem(), 0) << "no row is his";
  EXPECT_EQ(TScreen_Leagues::state.gadgets.tbl_fixturesleague->hidden, 0);
  Shot("LeaguesNoClub.png");
  // The club competitions of his nation's continent, and the international ones.
  TScreen_Continents::SetUpScreen(0, 0, 0);
  ASSERT_TRUE(TScreen_Continents::state.selected);
  EXPECT_EQ(TScreen_Continents::state.selected->based, TNation::SelectById(kValmoria)->continent);
  EXPECT_EQ(TScreen_Continents::state.cmb_Team->GetSelectedItem(), 0);
  TScreen_Continents::SetUpScreen(0, 1, 0);
  ASSERT_TRUE(TScreen_Continents::state.selected);
  EXPECT_EQ(TScreen_Continents::state.cmb_Team->GetSelectedItemId(), kValmoria);
  // And the season's end: the review without a league of his.
  p->date.sdate = TMyDate::Create(1, 1, 2)->sdate;
  TScreen_SeasonReview::SetUpScreen();
  EXPECT_EQ(Screen(), "seasonreview");
  EXPECT_EQ(TScreen_SeasonReview::state.tbl_SeasonTable->CountItems(), 7);
  EXPECT_EQ(TScreen_SeasonReview::state.tbl_SeasonTournaments->CountItems(), 0);
}

TEST_F(Viewers, TheSeasonReviewShowsTheSeasonThenBuildsTheNextOrRetires) {
  // The game's own binding: Play leads on to the real screens.
  ResetCareerUi();
  PlayTheSeason();
  auto record = TStats_Team::Create(3, club->id, 1);
  p->careerstats->AddLast(record);
  record->appearances = 12;
  record->goals = 5;
  p->history->AddLast(THistory::Create(1, club->id, 0, u"Cup winners", kCupFinal, 1));
  TScreen_SeasonReview::SetUpScreen();
  ASSERT_EQ(Screen(), "seasonreview");
  using R = TScreen_SeasonReview;
  // The season's figures, club and country side by side.
  ASSERT_EQ(R::state.tbl_SeasonTable->CountItems(), 7);
  EXPECT_EQ(Cell(R::state.tbl_SeasonTable, 1, 0), T(u"Appearances") + " (" + T(u"tla_Substitute") + ")");
  EXPECT_EQ(Cell(R::state.tbl_SeasonTable, 1, 1), "12 (0)");
  EXPECT_EQ(Cell(R::state.tbl_SeasonTable, 2, 1), "5");
  EXPECT_EQ(Cell(R::state.tbl_SeasonTable, 7, 0), T(u"Average Rating"));
  // The season's history: the cup, then the final league place the review added.
  ASSERT_GE(R::state.tbl_SeasonTournaments->CountItems(), 2);
  EXPECT_EQ(Cell(R::state.tbl_SeasonTournaments, 1, 0), "Cup winners");
  auto league = TCompetition::SelectById(kFirstDivision);
  auto pool = league->GetTeamPool(1);
  EXPECT_EQ(Cell(R::state.tbl_SeasonTournaments, 2, 0),
            ToUtf8(pool->GetStringTeamPosition(club->id) + u" " + league->labelname));
  // The league's final table beside them, the clubs that move marked: up blue, down red.
  EXPECT_EQ(R::state.screen->GetGadgetByName(u"tbl_table"), TScreen_Leagues::state.gadgets.tbl_table);
  const TablePtr& t = TScreen_Leagues::state.gadgets.tbl_table;
  ASSERT_EQ(t->CountItems(), int(pool->list->Count()));
  int moved = 0;
  for (int row = 1; row <= t->CountItems(); ++row) {
    auto moving = TClub::SelectById(pool->list->ValueAtIndex(size_t(row - 1))->teamid);
    ASSERT_TRUE(moving);
    const std::string colour = ToUtf8(t->items.ValueAtIndex(size_t(row - 1))->bgcolour);
    if (moving->leagueid == kFirstDivision) {
      EXPECT_EQ(colour, "FFFFFF") << row;
    } else {
      EXPECT_EQ(colour, row * 2 < t->CountItems() ? "6666FF" : "FF0000") << row;
      ++moved;
    }
  }
  EXPECT_GT(moved, 0) << "two go down at the end of the first season";
  Shot("SeasonReview.png");

  // Play: the second season is built and opens on the leagues viewer.
  Click(u"btn_play");
  EXPECT_EQ(Screen(), "leagues");
  EXPECT_EQ(p->retired, 0);
  auto next = p->GetNextFixture(2);
  ASSERT_TRUE(next) << "the new season's fixtures";

  // After the twentieth season: retirement, and the whole career's statistics.
  p->date.sdate = TMyDate::Create(1, 1, 21)->sdate;
  TScreen_SeasonReview::SetUpScreen();
  ASSERT_EQ(Screen(), "seasonreview");
  Click(u"btn_play");
  EXPECT_EQ(p->retired, 1);
  EXPECT_EQ(Screen(), "stats");
  EXPECT_EQ(TScreen_Stats::state.cmb_Clubs->GetSelectedItem(), 1) << "all clubs";
  EXPECT_EQ(TScreen_Stats::state.cmb_Years->GetSelectedItemId(), 0) << "all time";
}

// The season's awards and records, each with its history entry and achievement; only the last
// award's news is shown.
TEST_F(Viewers, TheSeasonReviewGivesTheSeasonsAwardsAndRecords) {
  std::shared_ptr<TClub> second;
  for (const auto& c : *clublist)
    if (c->leagueid == kSecondDivision) {
      second = c;
      break;
    }
  ASSERT_TRUE(second);
  const String nation = TNation::SelectById(kValmoria)->labelname;
  const std::string young = ToUtf8(nation) + " " + T(u"Young Player Of The Year"),
                    league = ToUtf8(nation) + " " + T(u"League Player Of The Year"), world = T(u"World Player Of The Year");
  struct Case {
    const char* what;
    int division, year, rating, apps;
    bool champion, continentalwin;
    std::vector<int> achievements;
    std::vector<std::string> awards;  // after the league place
  };
  const Case cases[] = {
      {"a young player's fine season", kFirstDivision, 6, 82, 16, false, false, {26}, {young}},
      {"an average of exactly 8.0", kFirstDivision, 6, 80, 16, false, false, {}, {}},
      {"exactly 15 appearances", kFirstDivision, 6, 82, 15, false, false, {}, {}},
      {"too old to be young", kFirstDivision, 7, 82, 16, false, false, {}, {}},
      {"the second division", kSecondDivision, 6, 82, 16, false, false, {}, {}},
      {"the second division's champion", kSecondDivision, 6, 82, 16, true, false, {78}, {}},
      {"champion, cup won, 8.4", kFirstDivision, 6, 84, 16, true, true, {26, 27, 77}, {young, league}},
      {"champion, cup won, 8.6", kFirstDivision, 6, 86, 16, true, true, {26, 27, 28, 77}, {young, league, world}},
      {"8.6 without a trophy", kFirstDivision, 6, 86, 16, false, false, {26}, {young}},
  };
  for (const Case& c : cases) {
    auto mine = c.division == kFirstDivision ? club : second;
    p->clubid = mine->id;
    p->myclub = mine;
    const int y = c.year - 1;
    p->date.sdate = TMyDate::Create(1, 1, c.year)->sdate;
    p->history->Clear();
    p->careerstats->Clear();
    p->achievements.fill(0);
    auto record = TStats_Team::Create(3, mine->id, y);
    record->appearances = c.apps;
    record->form.assign(size_t(c.apps), c.rating);
    p->careerstats->AddLast(record);
    auto continental = TStats_Team::Create(2, mine->id, y);
    continental->form = {75};
    p->careerstats->AddLast(continental);
    if (c.continentalwin) p->history->AddLast(THistory::Create(y, mine->id, 0, u"Champions", kClubChampionshipFinal, 1));
    // First place, or last, by points.
    auto pool = TCompetition::SelectById(c.division)->GetTeamPool(1);
    for (const auto& row : *pool->list) row->points = (row->teamid == mine->id) == c.champion ? 99 : 0;
    ui->calls.clear();
    TScreen_SeasonReview::SetUpScreen();
    ASSERT_EQ(Screen(), "seasonreview") << c.what;
    std::vector<int> unlocked;
    for (int id = 1; id <= 100; ++id)
      if (p->achievements[size_t(id - 1)] != 0) unlocked.push_back(id);
    EXPECT_EQ(unlocked, c.achievements) << c.what;
    std::vector<std::string> awards;
    for (const auto& h : *p->history)
      if (h->year == y && h->compid == c.division &&
          ShowKeptText(h->text).find(TCompetition::SelectById(c.division)->labelname) == String::npos)
        awards.push_back(ToUtf8(ShowKeptText(h->text)));
    EXPECT_EQ(awards, c.awards) << c.what;
    EXPECT_EQ(TScreen_SeasonReview::state.tbl_SeasonTournaments->CountItems(), int(p->history->Count())) << c.what;
    int webs = 0;
    for (const auto& call : ui->calls) webs += call.rfind("web ", 0) == 0;
    EXPECT_EQ(webs, c.awards.empty() ? 0 : 1) << c.what;
  }
  Shot("SeasonReviewAwards.png");

  // The records of a season over all club matches: one above each mark unlocks its achievement.
  struct Record {
    int TStats_Team::*field;
    int mark, achievement;
  };
  for (const Record& r : {Record{&TStats_Team::goals, 20, 94}, Record{&TStats_Team::tackles, 150, 95},
                          Record{&TStats_Team::passes, 300, 96}, Record{&TStats_Team::assists, 20, 97},
                          Record{&TStats_Team::manofthematch, 20, 98}}) {
    for (int extra : {0, 1}) {
      p->careerstats->Clear();
      p->achievements.fill(0);
      auto record = TStats_Team::Create(3, p->clubid, 5);
      (*record).*(r.field) = r.mark + extra;
      p->careerstats->AddLast(record);
      TScreen_SeasonReview::SetUpScreen();
      EXPECT_EQ(p->achievements[size_t(r.achievement - 1)] != 0, extra == 1) << r.achievement << " at " << r.mark + extra;
    }
  }
}

// Every text of the viewers and the review, in every shipped language, is there and fits.
TEST_F(Viewers, EveryTextIsThereAndFitsInEveryLanguage) {
  PlayTheSeason();
  // Cup ties decided in every way the scores tell: after extra time, on penalties, on away goals
  // (the longest texts of a score column).
  auto decide = [](const std::shared_ptr<TFixture>& f) {
    f->resulttype = f->leg == 2 ? 4 : 2 + f->sdate % 2;
    f->penscore1 = 5, f->penscore2 = 4;
  };
  const auto ours = club->GetFixtureList(-1, 0);
  for (const auto& f : *ours)
    if (auto c = TCompetition::SelectById(f->compid); c && c->comptype == 1 && f->result == 1) decide(f);
  for (const auto& f : *TCompetition::SelectById(kClubChampionshipSemis)->lfixturelist) decide(f);
  std::vector<std::string> faults;
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g || g->hidden) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" does not fit " + std::to_string(int(g->w)));
    if (const auto t = std::dynamic_pointer_cast<TTable>(g)) {
      SetImageFont(GadgetFont(t->fntSize));
      std::vector<std::shared_ptr<TColumn>> columns;
      for (const auto& c : t->columns) columns.push_back(c);
      auto cell = [&](const String& text, const TColumn& c) {
        if (text.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(text));
        if (TextWidth(text) > c.w) faults.push_back(name + " \"" + ToUtf8(text) + "\" over column " + std::to_string(c.w));
      };
      for (const auto& c : columns) cell(c->heading, *c);
      for (const auto& r : t->items)
        for (size_t i = 0; i < r->fields.size() && i < columns.size(); ++i) cell(r->fields[i], *columns[i]);
    }
  };
  for (const char16_t* code : {u"en", u"de", u"es"}) {
    TLocale::SetCurrentLanguage(code);
    Build();
    for (int view = 0; view < 5; ++view) {
      if (view == 0) TScreen_Leagues::SetUpScreen(0);
      if (view == 1) TScreen_Continents::SetUpScreen(0, 0, kClubChampionship);
      if (view == 2) TScreen_Continents::SetUpScreen(0, 0, kClubChampionshipSemis);
      if (view == 3) TScreen_Continents::SetUpScreen(0, 1, 0);
      if (view == 4) TScreen_SeasonReview::SetUpScreen();
      const std::string where = ToUtf8(code) + " " + Screen() + ": ";
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) {
        check(where, g);
        if (const auto c = std::dynamic_pointer_cast<TCombo>(g)) {
          check(where, c->btn_head);
          for (const ButtonPtr& item : c->buttons) check(where, item);
        }
      }
      for (const auto& page : screensystem.currentscreen->HelpPages())
        if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
    }
  }
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
