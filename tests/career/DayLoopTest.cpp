// The career's day loop and match days, on a small world of its own: two nations, four clubs,
// a league and a cup at home, a league abroad and a world cup for the nations.
#include "CareerRulesFixture.h"
#include "career/ScreenGameMenu.h"
#include "core/KeptText.h"
#include "ui/Locale.h"

namespace kv::test {

struct IconUi : ScriptedCareerUi {
  std::vector<std::string> icons;
  void SetPlayIcon(const String& icon) override { icons.push_back(ToUtf8(icon)); }
  void ShowCompetition(int locale, int level, int compid) override {
    calls.push_back("competition " + std::to_string(locale) + " " + std::to_string(level) + " " +
                    std::to_string(compid));
  }
};

class DayLoopTest : public CareerRulesTest {
 protected:
  void SetUp() override {
    CareerRulesTest::SetUp();
    icons = std::make_shared<IconUi>();
    SetCareerUi(icons);
    ui = icons;
    clublist = std::make_shared<ObjectList<TClub>>();
    nationlist = std::make_shared<ObjectList<TNation>>();
    competitionlist = std::make_shared<ObjectList<TCompetition>>();
    home = NewNation(10, u"Valmoria", 60);
    away = NewNation(11, u"Brenn", 70);
    a = NewClub(1, 10, 50, u"Arvenna"), b = NewClub(2, 10, 55, u"Belloc");
    c = NewClub(3, 11, 60, u"Corran"), d = NewClub(4, 11, 45, u"Dunmore");
    league = NewComp(100, 0, 0, 0, 10, {1, 2});
    cup = NewComp(200, 0, 0, 1, 10, {1, 2});
    abroad = NewComp(300, 0, 0, 0, 11, {3, 4});
    worldcup = NewComp(400, 2, 1, 1, 0, {10, 11});
    p->myclub = a, p->clubid = 1;
    p->mynation = home, p->nationid = 10;
    p->contractexpires = 5000;
    options.difficulty = 2;
  }
  std::shared_ptr<TNation> NewNation(int id, const String& name, int strength) {
    auto n = std::make_shared<TNation>();
    n->id = id, n->strength = strength, n->labelname = n->labelshortname = name;
    nationlist->AddLast(n);
    return n;
  }
  std::shared_ptr<TClub> NewClub(int id, int nation, int strength, const String& name) {
    auto k = std::make_shared<TClub>();
    k->id = id, k->nationid = nation, k->strength = strength, k->labelname = k->labelshortname = name;
    k->leagueid = nation == 10 ? 100 : 300;
    clublist->AddLast(k);
    return k;
  }
  std::shared_ptr<TCompetition> NewComp(int id, int locale, int level, int comptype, int based, std::vector<int> teams) {
    auto k = TCompetition::New();
    k->id = id, k->locale = locale, k->level = level, k->comptype = comptype, k->based = based;
    k->name = k->labelname = k->tla = u"Comp" + IntToString(id);
    k->duration = 40;
    k->teampool.push_back(std::make_shared<TTeamPool>());
    for (int t : teams) k->teampool[0]->AddItem(t, IntToString(t), 50);
    return k;
  }
  // Table ids 1 and 2 of the competition's only group.
  std::shared_ptr<TFixture> Fixture(const std::shared_ptr<TCompetition>& k, int day, int homeid = 1, int awayid = 2,
                                    int matchtype = 1) {
    auto f = TFixture::CreateFixture(day, matchtype, 1, 1, matchtype == 4 ? 1 : matchtype == 5 ? 2 : 0, homeid,
                                     awayid, k->level, k->id);
    k->lfixturelist->AddLast(f);
    return f;
  }

  std::shared_ptr<IconUi> icons;
  std::shared_ptr<TNation> home, away;
  std::shared_ptr<TClub> a, b, c, d;
  std::shared_ptr<TCompetition> league, cup, abroad, worldcup;
};

TEST_F(DayLoopTest, PlayStopsOnTargetOrOnTheNextDayThatConcernsTheUser) {
  Fixture(league, 20);
  Fixture(abroad, 17);  // another nation's league: no concern of his
  Fixture(league, 40);
  struct Row {
    int today, target, stops;
  };
  // Ahead of target it stops on target; from target on it goes on to the next day a fixture
  // of his was played, or to the turn of the year.
  const Row rows[] = {{10, 15, 15}, {15, 15, 20}, {20, 20, 40}, {35, 40, 40}, {40, 40, 365}};
  for (const Row& r : rows) {
    p->date.sdate = r.today;
    p->Play(r.target);
    EXPECT_EQ(p->date.sdate, r.stops) << r.today << " " << r.target;
  }
  EXPECT_EQ(p->ConcernsUser(*league), 1);
  EXPECT_EQ(p->ConcernsUser(*abroad), 0);
  p->myclub = nullptr;
  EXPECT_EQ(p->ConcernsUser(*league), 0);
}

TEST_F(DayLoopTest, MondaysSettleTheWeekAndFameFadesAtASmallClub) {
  struct Row {
    bool club;
    int bank, fame, checks;
  };
  // Days 2..15 hold two Mondays (8 and 15): a wage of 700 less 250 rent each; fame 61 at a
  // club of strength 50 fades to 60.
  const Row rows[] = {{true, 900, 60, 14}, {false, 0, 61, 0}};
  for (const Row& r : rows) {
    p->myclub = r.club ? a : nullptr;
    p->clubid = r.club ? 1 : 0;
    p->bank = 0, p->contractwage = 700, p->relationfans = 10, p->relationfame = 61;
    p->date.sdate = 1;
    const size_t from = Log().size();
    p->Play(15);
    EXPECT_EQ(p->date.sdate, 15);
    EXPECT_EQ(p->bank, r.bank) << r.club;
    EXPECT_EQ(p->relationfame, r.fame) << r.club;
    int checks = 0;
    for (size_t at = Log().find("CheckTransferWindow", from); at != std::string::npos;
         at = Log().find("CheckTransferWindow", at + 1))
      ++checks;
    EXPECT_EQ(checks, r.checks) << r.club;
  }
}

TEST_F(DayLoopTest, NextFixtureAndOpponent) {
  auto club = Fixture(league, 20, 2, 1);  // Belloc at home to Arvenna
  auto national = Fixture(worldcup, 20);
  p->date.sdate = 5;
  EXPECT_EQ(p->GetNextFixture(0), club);  // a tie goes to the club
  national->sdate = 19;
  EXPECT_EQ(p->GetNextFixture(0), national);
  int homeflag = -1, intl = -1;
  EXPECT_EQ(p->GetNextOpponent(homeflag, intl), away);
  EXPECT_EQ(homeflag, 1);
  EXPECT_EQ(intl, 1);
  national->sdate = 21;
  EXPECT_EQ(p->GetNextOpponent(homeflag, intl), b);
  EXPECT_EQ(homeflag, 0);
  EXPECT_EQ(intl, 0);

  // On loan at Corran: Corran's matches, and his parent club's once the loan has run out.
  auto loanmatch = Fixture(abroad, 18);
  p->transferlisted = 4, p->onloanfrom = 1, p->myclub = c, p->clubid = 3, p->mynation = nullptr;
  p->loanexpires = 30;
  EXPECT_EQ(p->GetNextFixture(0), loanmatch);
  p->loanexpires = 4;
  EXPECT_EQ(p->GetNextFixture(0), club);
}

TEST_F(DayLoopTest, AMatchDayEndsWithTrophiesExitsAndHeadlines) {
  struct Row {
    const char* what;
    bool international, final;
    int matchtype, score1, score2, selected;
    std::string history;  // "" none; else the text and whether won
    std::string headline;
  };
  const std::string winners = T("Winners"), exitword = T("tournament_exit");
  auto cupwin = [&](const char* club, const char* comp) {
    String t = GetLocalisedText(u"CNEWS_CUPWINNER");
    ReplaceAll(t, u"$clubname", FromUtf8(club));
    ReplaceAll(t, u"$competition", FromUtf8(comp));
    return ToUtf8(t);
  };
  const Row rows[] = {
      {"first leg of a final", false, true, 4, 3, 0, 1, "", ""},
      {"lost tie before the final", false, false, 3, 0, 1, 1, "Comp200 " + exitword + " 0", ""},
      {"lost final", false, true, 3, 0, 1, 1, "Comp200 " + exitword + " 0", cupwin("Belloc", "Comp200")},
      {"won final", false, true, 3, 2, 1, 1, winners + " Comp200 1", cupwin("Arvenna", "Comp200")},
      {"world cup won without playing", true, true, 3, 1, 0, -1, "", cupwin("Valmoria", "Comp400")},
      {"world cup won in the side", true, true, 3, 1, 0, 1, winners + " Comp400 1", cupwin("Valmoria", "Comp400")},
  };
  for (const Row& r : rows) {
    p->history->Clear();
    p->webheadline.clear();
    cup->lpromotionplaces->Clear();
    // Before the final the winner goes on to the next round at home.
    if (!r.final) cup->lpromotionplaces->AddLast(std::make_shared<TPromotionPlace>());
    if (!r.final) cup->lpromotionplaces->Last()->promotiontoid = league->id, cup->lpromotionplaces->Last()->place = 1;
    auto k = r.international ? worldcup : cup;
    auto f = Fixture(k, 50 + int(&r - rows) * 10, 1, 2, r.matchtype);
    f->score1 = r.score1, f->score2 = r.score2, f->result = -1;
    p->date.sdate = f->sdate - 1;
    p->selectedformatch = TSelection(r.selected);
    p->banclub = 2, p->baninternational = 1;
    p->mylastfixture = f;
    TProfile::FixturePlayed();
    EXPECT_EQ(p->date.sdate, f->sdate) << r.what;
    EXPECT_EQ(f->result, 1) << r.what;
    std::string history;
    for (const auto& h : *p->history) history += ToUtf8(ShowKeptText(h->text)) + " " + std::to_string(h->winner);
    EXPECT_EQ(history, r.history) << r.what;
    EXPECT_EQ(ToUtf8(ShowKeptText(p->webheadline)), r.headline) << r.what;
    // One match of the ban of that kind is served.
    EXPECT_EQ(p->banclub, r.international ? 2 : 1) << r.what;
    EXPECT_EQ(p->baninternational, r.international ? 0 : 1) << r.what;
  }
}

// The history's line and the headline of a lost final are read in the language chosen when they
// are shown, not the one of the day they were written; so are the trophy's and the award's.
TEST_F(DayLoopTest, TheHistoryAndTheHeadlineReadInTheLanguageOfTheirReading) {
  auto f = Fixture(cup, 90, 1, 2, 3);
  f->score1 = 0, f->score2 = 1, f->result = -1;
  p->date.sdate = f->sdate - 1;
  p->selectedformatch = TSelection(1);
  p->mylastfixture = f;
  TProfile::FixturePlayed();
  ASSERT_EQ(p->history->Count(), 1u);
  const String exitline = p->history->Last()->text, headline = p->webheadline;
  for (const char16_t* code : {u"de", u"es", u"en"}) {
    TLocale::SetCurrentLanguage(code);
    String news = GetLocalisedText(u"CNEWS_CUPWINNER");
    ReplaceAll(news, u"$clubname", u"Belloc");
    ReplaceAll(news, u"$competition", u"Comp200");
    EXPECT_EQ(ToUtf8(ShowKeptText(exitline)), "Comp200 " + T("tournament_exit")) << ToUtf8(code);
    EXPECT_EQ(ShowKeptText(headline), news) << ToUtf8(code);
  }
}

TEST_F(DayLoopTest, OutOfAGroupStageAbroadUnlessTheClubPlaysOn) {
  auto knockout = NewComp(600, 1, 0, 1, 1, {2, 3});
  for (bool through : {false, true}) {
    // The group's winner goes on to the knockout round; Arvenna lose their last group match.
    auto group = NewComp(through ? 501 : 500, 1, 0, 0, 1, {1, 3});
    auto place = std::make_shared<TPromotionPlace>();
    place->place = 1, place->promotiontoid = knockout->id;
    group->lpromotionplaces->AddLast(place);
    if (through) {
      knockout->teampool[0]->AddItem(1, u"1", 50);
      Fixture(knockout, 420, 3, 1);
    }
    auto f = Fixture(group, through ? 310 : 300);
    f->score2 = 1, f->result = -1;
    f->UpdatePoints(nullptr, nullptr);
    p->history->Clear();
    p->date.sdate = f->sdate - 1;
    p->mylastfixture = f;
    TProfile::FixturePlayed();
    std::string history;
    for (const auto& h : *p->history) history += ToUtf8(ShowKeptText(h->text)) + " " + std::to_string(h->winner);
    EXPECT_EQ(history, through ? "" : "Comp500 " + T("tournament_exit") + " 0") << through;
  }
}

TEST_F(DayLoopTest, TheLastMatchOfTheLeagueNamesItsChampion) {
  auto f = Fixture(league, 200, 2, 1);
  // As the match's end leaves it: the result in the table, to be confirmed by the day loop.
  f->score1 = 3, f->result = -1;
  f->UpdatePoints(nullptr, nullptr);
  p->date.sdate = 199;
  p->mylastfixture = f;
  TProfile::FixturePlayed();
  String t = GetLocalisedText(u"CNEWS_LEAGUEWINNER");
  ReplaceAll(t, u"$clubname", u"Belloc");
  ReplaceAll(t, u"$competition", u"Comp100");
  EXPECT_EQ(ShowKeptText(p->webheadline), t);
}

TEST_F(DayLoopTest, ThePlayButtonMovesToTheNextStepWithSomethingToShow) {
  struct Row {
    int from;
    const char16_t *physio, *boss, *coach, *web, *news;
    int step;
    const char* icon;
  };
  const Row rows[] = {
      {5, u"", u"", u"", u"", u"", 3, "PlayRelations.png"},
      {5, u"", u"", u"", u"Web", u"", 2, "PlayWeb.png"},
      {5, u"Hurt", u"Boss", u"", u"", u"", 1, "PlayPhysio.png"},
      {5, u"", u"Boss", u"Coach", u"", u"", 1, "PlayBoss.png"},
      {5, u"", u"", u"Coach", u"", u"", 1, "PlayCoach.png"},
      {3, u"", u"", u"", u"", u"", 4, "PlayBall.png"},
      {4, u"", u"", u"", u"", u"News", 5, "PlayNewspaper.png"},
      {4, u"", u"", u"", u"", u"", 3, "PlayRelations.png"},
      {1, u"Hurt", u"", u"", u"Web", u"", 2, "PlayWeb.png"},
  };
  for (const Row& r : rows) {
    p->playbuttontype = r.from;
    p->physioreport = r.physio, p->bossreport = r.boss, p->coachreport = r.coach;
    p->webheadline = r.web, p->newsheadline = r.news;
    icons->icons.clear();
    p->NextPlayButton();
    EXPECT_EQ(p->playbuttontype, r.step) << r.from;
    EXPECT_EQ(icons->icons, std::vector<std::string>{r.icon}) << r.from;
  }
  // The next match of a cup shows the cup.
  Fixture(cup, 30);
  p->date.sdate = 10;
  p->playbuttontype = 4;
  icons->icons.clear();
  p->SetPlayButtonIcon();
  EXPECT_EQ(icons->icons, std::vector<std::string>{"PlayCup.png"});
}

TEST_F(DayLoopTest, TheGameMenusPlayButton) {
  // The steps that open a screen.
  const std::pair<int, const char*> screens[] = {{1, "screen ReportPhysio 1"}, {2, "screen WebPage 1"},
                                                 {5, "screen Newspaper 1"}};
  for (const auto& [step, call] : screens) {
    ui->calls.clear();
    p->playbuttontype = step;
    TScreen_GameMenu::ButtonPlay();
    EXPECT_EQ(ui->calls, std::vector<std::string>{call}) << step;
  }
  // A match day ahead: the world map.
  Fixture(league, 30);
  p->playbuttontype = 4;
  p->date.sdate = 10;
  ui->calls.clear();
  TScreen_GameMenu::ButtonPlay();
  EXPECT_EQ(ui->calls, std::vector<std::string>{"screen WorldMap 1"});
  EXPECT_EQ(p->date.sdate, 10);

  // His season is over while the world cup still plays: the calendar goes to its next match
  // and the viewer shows it; then on to the next season's first day and the season review.
  // (The weeks on the way pay his wage and bring the window's messages.)
  league->lfixturelist->Clear();
  Fixture(worldcup, 300);
  p->mynation = nullptr;
  p->contractwage = 1000;
  ui->calls.clear();
  TScreen_GameMenu::ButtonPlay();
  EXPECT_EQ(p->date.sdate, 300);
  ASSERT_FALSE(ui->calls.empty());
  EXPECT_EQ(ui->calls.back(), "competition 2 1 400");
  EXPECT_EQ(ui->calls.front(), "msg " + T("CMESSAGE_TRANSFERWINDOWOPEN"));
  ui->calls.clear();
  TScreen_GameMenu::ButtonPlay();
  EXPECT_EQ(p->date.sdate, 365);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"screen SeasonReview 1"});

  // A retired player only hears that his career is over.
  p->retired = 1;
  ui->calls.clear();
  TScreen_GameMenu::ButtonPlay();
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_RETIREMENT")});
  EXPECT_EQ(p->date.sdate, 365);
}

TEST_F(DayLoopTest, TheSelectionForTheNextMatch) {
  struct Row {
    const char* what;
    bool international;
    std::vector<int> ratings;
    int apps, boss, week;
    float energy;
    int injury, banclub, expected;
  };
  const std::vector<int> r19 = {70, 70, 70, 70, 70}, r189 = {68, 69, 69, 69, 70}, r119 = {48, 49, 49, 49, 50};
  const Row rows[] = {
      {"rating 19 starts", false, r19, 5, 50, 9, 80, 0, 0, 1},
      {"rating 19 but tired: substitute", false, r19, 5, 50, 9, 25, 0, 0, 3},
      {"rating 18.9: substitute", false, r189, 5, 50, 9, 80, 0, 0, 2},
      {"rating 11.9 in week 8: substitute", false, r119, 5, 20, 8, 80, 0, 0, 2},
      {"rating 11.9 in week 9: not picked", false, r119, 5, 20, 9, 80, 0, 0, -1},
      {"a newcomer's form counts as 8", false, r119, 0, 20, 9, 80, 0, 0, 2},
      {"injured", false, r19, 5, 50, 9, 80, 2, 0, -5},
      {"banned", false, r19, 5, 50, 9, 80, 0, 1, -6},
      {"the boss is unhappy", false, r19, 5, 14, 9, 80, 0, 0, -4},
      {"too tired to travel", false, r19, 5, 50, 9, 19, 0, 0, -7},
      {"international, too few club matches", true, r19, 10, 50, 9, 80, 0, 0, -3},
      {"international, exhausted", true, r19, 25, 50, 9, 25, 0, 0, -7},
      {"international, no caps yet: substitute", true, r19, 25, 50, 9, 80, 0, 0, 2},
  };
  for (const Row& r : rows) {
    p->careerstats->Clear();
    auto s = TStats_Team::Create(3, 1, 1);
    s->form = r.ratings, s->appearances = r.apps;
    p->careerstats->AddLast(s);
    p->relationboss = r.boss, p->injury = r.injury, p->banclub = r.banclub;
    league->lfixturelist->Clear();
    worldcup->lfixturelist->Clear();
    Fixture(r.international ? worldcup : league, 330);
    p->date.sdate = Day(3, r.week, 1);
    p->selectedformatch = TSelection(99);  // a stale value the decision must replace
    p->UpdateSelectedForMatch(r.energy);
    EXPECT_EQ(p->selectedformatch, r.expected) << r.what;
  }
}

// Each reading step, once read, clears what it showed (the coach's figures too), keeps what
// the other steps have to show and moves the button on to the next step with something in it.
TEST_F(DayLoopTest, AReadStepClearsWhatItShowedAndMovesOn) {
  struct Row {
    const char* what;
    int from;
    void (*read)(TProfile&);
    int step;
  };
  const Row rows[] = {
      {"reports", 1, [](TProfile& q) { q.ReportsRead(); }, 2},
      {"web page", 2, [](TProfile& q) { q.WebPageRead(); }, 3},
      {"newspaper", 5, [](TProfile& q) { q.NewspaperRead(); }, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    p->playbuttontype = r.from;
    p->physioreport = u"Hurt", p->bossreport = u"Boss", p->coachreport = u"Coach";
    p->coachrep_boss = p->coachrep_team = p->coachrep_fans = p->coachrep_sponsors = p->coachrep_fame = 2;
    p->webheadline = u"Web", p->newsheadline = u"News";
    p->newsmotm = p->newsrating = 1;
    r.read(*p);
    EXPECT_EQ(p->playbuttontype, r.step);
    const bool reports = r.from == 1, web = r.from == 2, news = r.from == 5;
    EXPECT_EQ(p->physioreport.empty() && p->bossreport.empty() && p->coachreport.empty(), reports);
    EXPECT_EQ(p->coachrep_boss + p->coachrep_team + p->coachrep_fans + p->coachrep_sponsors + p->coachrep_fame,
              reports ? 0 : 10);
    EXPECT_EQ(p->webheadline.empty(), web);
    EXPECT_EQ(p->newsheadline.empty(), news);
    EXPECT_EQ(p->newsmotm + p->newsrating, news ? 0 : 2);
  }
}

// The reports read without a screen walk the pages as the reports' screens lead on: the
// physio's page goes on to the manager's only when he has a report (a coach's note alone then
// waits for the next time); with no physio's report the manager's page opens at once, the coach's
// note read on its own keeps the figures for a manager's report. Reading the manager's report
// costs a player caught by the drugs test his friends.
TEST_F(DayLoopTest, ReportsReadWithoutAScreenWalkThePagesAsTheScreensDo) {
  struct Row {
    const char* what;
    const char16_t *physio, *boss, *coach;
    int drugs;
    bool coachkept, figureskept, friendslost;
  };
  const Row rows[] = {
      {"physio and coach", u"Hurt", u"", u"Coach", 0, true, true, false},
      {"coach alone", u"", u"", u"Coach", 0, false, true, false},
      {"physio and boss", u"Hurt", u"Boss", u"Coach", 0, false, false, false},
      {"boss after a failed test", u"", u"Boss", u"", 99, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    p->playbuttontype = 1;
    p->physioreport = r.physio, p->bossreport = r.boss, p->coachreport = r.coach;
    p->coachrep_boss = p->coachrep_fame = 2;
    p->drugs = r.drugs;
    p->relationfriends = 80;
    p->ReportsRead();
    EXPECT_TRUE(p->physioreport.empty());
    EXPECT_TRUE(p->bossreport.empty());
    EXPECT_EQ(!p->coachreport.empty(), r.coachkept);
    EXPECT_EQ(p->coachrep_boss == 2, r.figureskept);
    EXPECT_EQ(p->relationfriends < 80, r.friendslost);
    EXPECT_EQ(p->drugs, r.friendslost ? 0 : r.drugs);
  }
}

}  // namespace kv::test
