// What a finished match leaves in the career: scripted matches (events put straight into the
// career player's record on two built sides) and the profile, bans, reports, headlines and
// achievements each one must leave; and the manager's impressions and shouts during play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"
#include "career/StatsTeam.h"
#include "core/KeptText.h"
#include "core/Text.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "ui/Locale.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

using namespace kv;

namespace {

struct Events {
  TStatKind kind;
  int count;
};

class MatchEndTest : public kvtest::BallEventsTest {
 protected:
  void SetUp() override {
    BallEventsTest::SetUp();
    // A kept headline looks its words up as the game's table does, a missing one as "@key".
    SetTextLookup([](StringView key) { return GetLocalisedText(String(key)); });
    clublist = std::make_shared<ObjectList<TClub>>();
    nationlist = std::make_shared<ObjectList<TNation>>();
    competitionlist = std::make_shared<ObjectList<TCompetition>>();
    homeclub = Club(10, u"Harbourside Athletic");
    homeclub->strength = 20;
    awayclub = Club(20, u"Mossgate");
    league = TCompetition::New();
    league->id = 100;
    league->teampool.push_back(std::make_shared<TTeamPool>());
    league->teampool[0]->AddItem(10, u"10", 50);
    league->teampool[0]->AddItem(20, u"20", 50);
    matchglobals.matchfixture = TFixture::CreateFixture(1, 1, 1, 1, 0, 1, 2, 0, league->id);
    league->lfixturelist->AddLast(matchglobals.matchfixture);
    matchglobals.matchhometeam->name = u"Harbourside Athletic";
    matchglobals.matchawayteam->name = u"Mossgate";
    matchglobals.matchhometeam->rating = matchglobals.matchawayteam->rating = 50;
    TProfile& p = *currentprofile;
    p.clubid = 10;
    p.myclub = homeclub;
    for (int level : {0, 2, 3}) p.careerstats->AddLast(TStats_Team::Create(level, 10, 1));
    matchglobals.matchminute = 90;
    // Texts whose placeholders the reports fill.
    TLanguageTexts& en = localestate.languages[u"en"];
    en[u"CREPORT_COACHBAN1"] = u"Banned: $matchtype.";
    en[u"CREPORT_COACHBAN2"] = u"Banned: $matchtype.";
    en[u"CREPORT_COACHBANIMMINENT"] = u"One more and you miss $matchtype.";
    en[u"matchtype_club"] = u"$num club matches";
    en[u"matchtype_continental"] = u"$num continental matches";
    en[u"matchtype_international"] = u"$num international matches";
  }
  void TearDown() override {
    SetTextLookup(nullptr);
    TLocale::Reset();
    matchglobals.matchfixture.reset();
    clublist.reset();
    nationlist.reset();
    competitionlist.reset();
    BallEventsTest::TearDown();
  }
  static std::shared_ptr<TClub> Club(int id, const String& name) {
    auto c = std::make_shared<TClub>();
    c->id = id;
    c->labelname = c->labelshortname = c->name = name;
    clublist->AddLast(c);
    return c;
  }
  static void Put(const TPlayer::Ptr& pl, const std::vector<Events>& events) {
    for (const Events& e : events)
      for (int i = 0; i < e.count; ++i) pl->matchstats->AddStat(e.kind, 10 + i, 0, -300, 0, 0);
  }
  // A career as it stands before a match, and the match's records with the user's events.
  void NewMatch(const std::vector<Events>& events, int score1, int score2, bool debut = false) {
    TProfile& p = *currentprofile;
    p.coachrep_boss = p.coachrep_team = p.coachrep_fans = p.coachrep_sponsors = p.coachrep_fame = 0;
    p.relationboss = p.relationteam = p.relationfans = p.relationsponsors = 50;
    p.coachreport = p.webheadline = p.bossreport = p.physioreport = u"";
    p.banclub = p.bancontinent = 0;
    p.currentyellowsclub = p.currentyellowscontinent = 0;
    p.temp_aggression = 0;
    p.achievements.fill(0);
    for (const auto& s : *p.careerstats) {
      *s = *TStats_Team::Create(s->statlevel, 10, 1);
      if (!debut) s->appearances = 5;
    }
    league->locale = 0;
    homeclub->rivalid1 = 0;
    for (const auto& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      for (const TPlayer::Ptr& pl : t->squad) pl->matchstats = TStats_Match::Create();
    Put(Me(), events);
    matchglobals.matchfixture->score1 = score1;
    matchglobals.matchfixture->score2 = score2;
  }
  // A text as the player reads it: a kept headline in the language of now.
  static std::string S(const String& s) { return ToUtf8(ShowKeptText(s)); }
  static bool Has(int achievement) { return currentprofile->achievements[size_t(achievement - 1)] > 0; }

  std::shared_ptr<TClub> homeclub, awayclub;
  std::shared_ptr<TCompetition> league;
};

struct MatchCase {
  const char* what;
  std::vector<Events> events;
  int score1 = 0, score2 = 0;
  bool derby = false, debut = false;
  int locale = 0;         // 1: a continental competition
  int yellowsbefore = 0;  // the booking count of the match's kind before the match
  // What the career must show. The rating follows from the events (90 minutes, no formation:
  // 70, plus 30 for a clean sheet or less 5 a goal let in, less 22.5 for the minutes).
  int rating = 0, motm = 0;
  int boss = 0, team = 0, fans = 0, sponsors = 0;
  int ban = 0, yellowsafter = 0;
  const char* coach = "";        // the coach's report as it must stand
  const char* web = "";          // the start of the web headline ("" none)
  const char* bossreport = "";   // the start of the manager's report
  const char* remark = "";       // a remark the manager's report must carry
  std::vector<int> achievements = {};
  int aggression = 0;  // the aggression impression the match leaves (0 none)
};

}  // namespace

TEST_F(MatchEndTest, EachScriptedMatchLeavesItsConsequencesInTheCareer) {
  const MatchCase cases[] = {
      {.what = "six passes in a goalless draw: man of the match, but no fight shown",
       .events = {{kStatPass, 6}}, .rating = 95, .motm = 1,
       .boss = 3, .team = 1, .fans = 1, .sponsors = 3, .web = "@CNEWS_MATCHSTARMAN",
       .bossreport = "@CREPORT_BOSSMOTM", .achievements = {5}, .aggression = -5},
      {.what = "two goals in a home win",
       .events = {{kStatGoal, 2}, {kStatPass, 4}, {kStatBlock, 2}}, .score1 = 3, .score2 = 1,
       .rating = 98, .motm = 1, .boss = 3, .team = 3, .fans = 2, .sponsors = 3,
       .web = "@CNEWS_MATCHSTARMAN", .bossreport = "@CREPORT_BOSSMOTM", .achievements = {1, 18},
       .aggression = -2},
      {.what = "sent off in a home defeat",
       .events = {{kStatFoul, 2}, {kStatRed, 1}, {kStatPass, 3}}, .score1 = 0, .score2 = 2,
       .rating = 14, .boss = -15, .team = -12, .fans = -5, .sponsors = -14, .ban = 3,
       .coach = "@CREPORT_COACHRED Banned: 2 club matches.", .web = "@CNEWS_MATCHREDCARD",
       .bossreport = "@CREPORT_BOSSREDCARDBAD", .aggression = -1},
      {.what = "the fourth booking brings the warning",
       .events = {{kStatYellow, 1}, {kStatSlide, 3}, {kStatPass, 5}}, .score1 = 1, .score2 = 1,
       .yellowsbefore = 3, .rating = 64, .boss = -3, .team = -1, .fans = 2, .sponsors = -7,
       .yellowsafter = 4, .coach = "@CREPORT_COACHYELLOW One more and you miss 1 club matches.",
       .bossreport = "@CREPORT_BOSSPOOR"},
      {.what = "the fifth booking bans for one match",
       .events = {{kStatYellow, 1}, {kStatSlide, 3}, {kStatPass, 5}}, .score1 = 1, .score2 = 1,
       .yellowsbefore = 4, .rating = 64, .boss = -3, .team = -1, .fans = 2, .sponsors = -7,
       .ban = 2, .coach = "@CREPORT_COACHYELLOW Banned: 1 club matches.",
       .bossreport = "@CREPORT_BOSSPOOR"},
      {.what = "a yellow then a red: one ban, and the count starts again",
       .events = {{kStatYellow, 1}, {kStatRed, 1}, {kStatPass, 5}}, .score1 = 1, .score2 = 1,
       .yellowsbefore = 4, .rating = 27, .boss = -14, .team = -10, .fans = -5, .sponsors = -14,
       .ban = 3, .coach = "@CREPORT_COACHRED Banned: 2 club matches.",
       .web = "@CNEWS_MATCHREDCARD", .bossreport = "@CREPORT_BOSSREDCARDBAD", .aggression = -1},
      {.what = "a derby lost at home",
       .events = {{kStatPass, 10}, {kStatBlock, 1}, {kStatFoul, 1}}, .score1 = 0, .score2 = 1,
       .derby = true, .rating = 72, .boss = 1, .team = 5, .fans = -4, .sponsors = -2,
       .bossreport = "@CREPORT_BOSSOK", .remark = "@CREPORT_RIVALSWELOSTBAD",
       .achievements = {11}, .aggression = -1},
      {.what = "seven shots and no goal",
       .events = {{kStatShot, 7}, {kStatPass, 2}, {kStatBlock, 2}}, .score1 = 1, .score2 = 1,
       .rating = 65, .boss = 0, .team = -5, .fans = -4, .sponsors = 0,
       .web = "@CNEWS_MATCHSHOTS", .bossreport = "@CREPORT_BOSSPOOR", .aggression = -2},
      {.what = "a first match for the club",
       .events = {{kStatPass, 5}, {kStatSlide, 1}, {kStatFoul, 2}}, .score1 = 2, .score2 = 1,
       .debut = true, .rating = 52, .boss = -1, .team = 0, .fans = 0, .sponsors = -4,
       .web = "@CNEWS_DEBUT_POOR", .bossreport = "@CREPORT_BOSSPOOR",
       .achievements = {18}, .aggression = -1},
      {.what = "one yellow in a continental match: the warning comes at once",
       .events = {{kStatYellow, 1}, {kStatSlide, 3}, {kStatPass, 5}}, .score1 = 2, .score2 = 1,
       .locale = 1, .rating = 64, .boss = -3, .team = -1, .fans = 3, .sponsors = -7,
       .yellowsafter = 1,
       .coach = "@CREPORT_COACHYELLOW One more and you miss 1 continental matches.",
       .bossreport = "@CREPORT_BOSSPOOR", .achievements = {20}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewMatch(c.events, c.score1, c.score2, c.debut);
    league->locale = c.locale;
    homeclub->rivalid1 = c.derby ? 20 : 0;
    TProfile& p = *currentprofile;
    (c.locale == 1 ? p.currentyellowscontinent : p.currentyellowsclub) = c.yellowsbefore;
    const size_t loglength = Log().size();
    TPlayer::RecordPlayerStats();

    EXPECT_EQ(Me()->matchstats->rating, c.rating);
    EXPECT_EQ(Me()->matchstats->motm, c.motm);
    EXPECT_EQ(p.coachrep_boss, c.boss);
    EXPECT_EQ(p.coachrep_team, c.team);
    EXPECT_EQ(p.coachrep_fans, c.fans);
    EXPECT_EQ(p.coachrep_sponsors, c.sponsors);
    // A club of strength 20 makes no more than 2 of fame a time: the tally takes what was made.
    EXPECT_EQ(p.coachrep_fame, c.motm ? 2 : 0);
    EXPECT_EQ(p.relationboss, 50 + c.boss);
    EXPECT_EQ(p.relationteam, 50 + c.team);
    EXPECT_EQ(p.relationfans, 50 + c.fans);
    EXPECT_EQ(c.locale == 1 ? p.bancontinent : p.banclub, c.ban);
    EXPECT_EQ(c.locale == 1 ? p.currentyellowscontinent : p.currentyellowsclub, c.yellowsafter);
    EXPECT_EQ(S(p.coachreport), c.coach);
    EXPECT_EQ(S(p.webheadline).substr(0, std::string(c.web).size()), c.web);
    EXPECT_EQ(p.webheadline.empty(), !*c.web);
    EXPECT_EQ(S(p.bossreport).substr(0, std::string(c.bossreport).size()), c.bossreport);
    if (*c.remark) {
      EXPECT_NE(S(p.bossreport).find(c.remark), std::string::npos);
    }
    // The impressions are spent by the ratings' update at the end; the log keeps them.
    const std::string aggression = c.aggression ? "Aggression " + std::to_string(c.aggression) : "Aggression ";
    EXPECT_EQ(Log().find(aggression, loglength) != std::string::npos, c.aggression != 0);
    for (int a : {1, 2, 5, 6, 8, 11, 18, 19, 20})
      EXPECT_EQ(Has(a), std::count(c.achievements.begin(), c.achievements.end(), a) > 0) << a;
    EXPECT_EQ(S(p.newsheadline),
              "HARBOURSI " + std::to_string(c.score1) + " - " + std::to_string(c.score2) + " MOSSGATE");
    EXPECT_EQ(p.newsrating, c.rating);
    EXPECT_EQ(p.newsmotm, c.motm);
    // The season line took the match.
    EXPECT_EQ(p.GetCurrentStats(c.locale == 1 ? 2 : 0)->appearances, c.debut ? 1 : 6);
    EXPECT_EQ(p.GetCurrentStats(3)->appearances, c.debut ? 1 : 6);
  }
}

TEST_F(MatchEndTest, ManOfTheMatchGoesToTheBestRatingThenGoalsThenDistanceAndTheEarlierKeepsATie) {
  // A goalless draw: every footballer without events rates the same.
  NewMatch({}, 0, 0);
  const auto& all = *playerglobals.players;
  const TPlayer::Ptr first = all.First(), last = all.Last();
  TPlayer::RecordPlayerStats();
  EXPECT_EQ(first->matchstats->motm, 1);
  int awards = 0;
  for (const auto& pl : all) awards += pl->matchstats->motm;
  EXPECT_EQ(awards, 1);
  // Further running wins a tie of rating and goals.
  NewMatch({}, 0, 0);
  last->matchstats->distance = 500;
  TPlayer::RecordPlayerStats();
  EXPECT_EQ(first->matchstats->motm, 0);
  EXPECT_EQ(last->matchstats->motm, 1);
}

TEST_F(MatchEndTest, ACupMatchWithoutASeasonLineStopsAfterTheHeadline) {
  // The career has league lines only; the cup's is missing.
  NewMatch({{kStatGoal, 1}}, 1, 0);
  league->comptype = 1;
  const size_t loglength = Log().size();
  TPlayer::RecordPlayerStats();
  EXPECT_TRUE(Logged("No stats:1"));
  EXPECT_EQ(S(currentprofile->newsheadline), "HARBOURSI 1 - 0 MOSSGATE");
  EXPECT_EQ(currentprofile->GetCurrentStats(3)->appearances, 5);
  EXPECT_EQ(currentprofile->coachrep_boss, 0);
  EXPECT_EQ(Log().find("CheckAchievement", loglength), std::string::npos);
  EXPECT_TRUE(currentprofile->bossreport.empty());
  league->comptype = 0;
}

TEST_F(MatchEndTest, AFailedDopingTestBansForFiveMoreMatchesAndReplacesTheReports) {
  TProfile& p = *currentprofile;
  // Clean players are never caught; a player on something is, one time in fifty.
  int caught = 0;
  for (int seed = 1; seed <= 400 && !caught; ++seed) {
    NewMatch({{kStatPass, 4}}, 1, 1);
    p.drugs = 1;
    p.physioreport = u"Fit to play.";
    SeedRandom(seed);
    TPlayer::RecordPlayerStats();
    if (p.drugs == 99) caught = seed;
  }
  ASSERT_NE(caught, 0);
  EXPECT_EQ(p.banclub, 5);
  EXPECT_EQ(S(p.physioreport), "@CREPORT_PHYSIODRUGSTESTBAD");
  EXPECT_EQ(S(p.bossreport), "@CREPORT_BOSSDRUGSTESTBAD");
  EXPECT_EQ(S(p.coachreport), "Banned: 4 club matches.");
  EXPECT_EQ(S(p.webheadline), "@CNEWS_DRUGTESTFAIL");
  // The tallies only: the relationships themselves moved by the match alone.
  EXPECT_LE(p.coachrep_boss, -50);
  EXPECT_EQ(p.relationboss, 50 + p.coachrep_boss + 50);
  // Without the physio's word nobody tests him.
  for (int seed = 1; seed <= 200; ++seed) {
    NewMatch({{kStatPass, 4}}, 1, 1);
    p.drugs = 1;
    SeedRandom(seed);
    TPlayer::RecordPlayerStats();
    ASSERT_EQ(p.drugs, 1) << seed;
  }
}

TEST_F(MatchEndTest, TheManagerIsKindToNewcomersAndToMenHeLikesWhoPlayWell) {
  struct Case {
    int year, apps, relation, rating, positive;
  };
  const Case cases[] = {
      {1, 10, 50, 60, 1},  // the first year
      {2, 4, 50, 60, 1},   // new at the club
      {2, 10, 50, 60, 0},  // neither
      {1, 4, 49, 40, 0},   // both, but he dislikes him and he plays badly
      {1, 4, 49, 50, 1},   // one of the two only
      {2, 4, 50, 49, 0},
  };
  TProfile& p = *currentprofile;
  for (const Case& c : cases) {
    p.date.sdate = TMyDate::Create(1, 1, c.year)->sdate;
    p.careerstats->Clear();
    auto line = TStats_Team::Create(3, 10, c.year);
    line->appearances = c.apps;
    p.careerstats->AddLast(line);
    p.relationboss = c.relation;
    Me()->matchstats->rating = c.rating;
    EXPECT_EQ(Me()->BossPositive(), c.positive) << c.year << " " << c.apps << " " << c.relation << " " << c.rating;
  }
}

TEST_F(MatchEndTest, TheCareerPlayersEventsLeaveImpressionsAndDrawShouts) {
  struct Case {
    const char* what;
    TStatKind kind;
    float x, y;
    TMatchStateKind state;  // how the ball was last put into play
    int fouls;  // fouls of his before this one
    int skill, change, skill2, change2;
    const char* shout;  // the shout's key without its number; "" none
  };
  constexpr TMatchStateKind IP = kStateInPlay;
  const Case cases[] = {
      // what, kind, where, how the ball was last put into play, fouls before, the impressions, the shout
      {"a slide tackle", kStatSlide, 0, 0, IP, 0, 7, 1, 4, 1, "CBOSSSHOUT_GOODTACKLE"},
      {"a block tackle", kStatBlock, 0, 0, IP, 0, 7, 1, 4, 2, "CBOSSSHOUT_GOODTACKLE"},
      {"a second foul", kStatFoul, 0, 0, IP, 1, 7, 2, 0, 0, ""},
      {"a third foul", kStatFoul, 0, 0, IP, 2, 7, 2, 0, 0, "CBOSSSHOUT_CALMDOWN"},
      {"a yellow card", kStatYellow, 0, 0, IP, 0, 7, 3, 0, 0, "CBOSSSHOUT_CALMDOWN"},
      {"a red card", kStatRed, 0, 0, IP, 0, 7, 4, 0, 0, "CBOSSSHOUT_EXPLETIVE"},
      {"a penalty scored", kStatGoal, 10, -430, kStatePenalty, 0, 10, 7, 0, 0, "CBOSSSHOUT_GOODFINISH"},
      {"a free kick scored in the box", kStatGoal, 10, -430, kStateFreeKick, 0, 1, 7, 0, 0,
       "CBOSSSHOUT_GOODFREEKICK"},
      {"a corner turned in", kStatGoal, 50, -500, kStateCorner, 0, 2, 5, 0, 0, "CBOSSSHOUT_GOODCORNER"},
      {"a goal from open play in the box", kStatGoal, 10, 450, IP, 0, 9, 5, 0, 0, "CBOSSSHOUT_GOODFINISH"},
      {"a free kick scored from outside the box", kStatGoal, 10, -300, kStateFreeKick, 0, 8, 3, 0, 0,
       "CBOSSSHOUT_GOODLONGSHOT"},
      {"a pass", kStatPass, 0, 0, IP, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TProfile& p = *currentprofile;
    p.temp_freekicks = p.temp_corners = p.temp_positioning = p.temp_aggression = p.temp_longshots =
        p.temp_finishing = p.temp_penalties = 0;
    Me()->matchstats = TStats_Match::Create();
    for (int i = 0; i < c.fouls; ++i) Me()->matchstats->AddStat(kStatFoul, 1, 0, 0, 0, 0);
    TBossMessage::state.list->Clear();
    Ball().lastkickmatchstate = c.state;
    Me()->AddStat(c.kind, 0, 0, c.x, c.y);
    const int* field[] = {nullptr, &p.temp_freekicks, &p.temp_corners, &p.temp_crossing,
                          &p.temp_positioning, &p.temp_shortpassing, &p.temp_longpassing,
                          &p.temp_aggression, &p.temp_longshots, &p.temp_finishing, &p.temp_penalties};
    for (int skill = 1; skill <= 10; ++skill)
      EXPECT_EQ(*field[skill], skill == c.skill ? c.change : skill == c.skill2 ? c.change2 : 0) << skill;
    EXPECT_EQ(Me()->matchstats->CountStat(c.kind), c.kind == kStatFoul ? c.fouls + 1 : 1);
    if (!*c.shout) {
      EXPECT_TRUE(TBossMessage::state.list->IsEmpty());
      continue;
    }
    ASSERT_EQ(TBossMessage::state.list->Count(), 1u);
    // Kind or harsh (a newcomer hears it kindly), or for a good deed now and then his own words.
    std::string said = S(TBossMessage::state.list->First()->message);
    said.pop_back();
    std::string kind = c.shout;
    kind.replace(kind.find("SHOUT"), 5, "POS");
    EXPECT_TRUE(said == "@" + kind || (std::string(c.shout).find("GOOD") != std::string::npos &&
                                      said == "@CBOSS_GENERICGOOD"))
        << said;
  }
  // While he is shouting the manager takes no notice; a team-mate's deeds are not the user's.
  TBossMessage::Create(1, u"Wake up!", u"FFFFFF");
  currentprofile->temp_aggression = 0;
  Me()->AddStat(kStatYellow, 0, 0, 0, 0);
  Home(9)->AddStat(kStatRed, 0, 0, 0, 0);
  EXPECT_EQ(currentprofile->temp_aggression, 0);
  EXPECT_EQ(TBossMessage::state.list->Count(), 1u);
  EXPECT_EQ(Me()->matchstats->CountStat(kStatYellow), 1);
  // In a drill events are recorded only.
  TBossMessage::state.list->Clear();
  TTraining::run.trainingtype = 1;
  Me()->AddStat(kStatRed, 0, 0, 0, 0);
  EXPECT_EQ(currentprofile->temp_aggression, 0);
  EXPECT_TRUE(TBossMessage::state.list->IsEmpty());
  EXPECT_EQ(Me()->matchstats->reds, 1);
}

TEST_F(MatchEndTest, AShoutIsSpokenKindlyOrHarshlyAndAStarHearsNoComplaint) {
  TProfile& p = *currentprofile;
  struct Case {
    int relation;
    int rating;
    const char* key;
    const char* said;  // "" no bubble
  };
  // A second-year player long at the club: only the relation and the rating decide.
  p.date.sdate = TMyDate::Create(1, 1, 2)->sdate;
  auto line = TStats_Team::Create(3, 10, 2);
  line->appearances = 20;
  p.careerstats->AddLast(line);
  const Case cases[] = {
      {60, 60, "CBOSSSHOUT_CALMDOWN2", "@CBOSSNEG_CALMDOWN2"},
      {40, 60, "CBOSSSHOUT_OFFSIDE1", "@CBOSSNEG_OFFSIDE1"},
      {40, 96, "CBOSSSHOUT_BADCALL3", ""},
      {40, 95, "CBOSSSHOUT_BADCALL3", "@CBOSSNEG_BADCALL3"},
  };
  for (const Case& c : cases) {
    TBossMessage::state.list->Clear();
    p.relationboss = c.relation;
    Me()->matchstats->rating = c.rating;
    Me()->AddPlayerRating(7, 1, FromUtf8(c.key));
    if (!*c.said) {
      EXPECT_TRUE(TBossMessage::state.list->IsEmpty()) << c.key;
      continue;
    }
    ASSERT_EQ(TBossMessage::state.list->Count(), 1u);
    const std::string said = S(TBossMessage::state.list->First()->message);
    EXPECT_TRUE(said == c.said || said.rfind("@CBOSS_GENERICBAD", 0) == 0) << said;
    EXPECT_EQ(S(TBossMessage::state.list->First()->colour), "FFFFFF");
  }
  // A player he likes, in his first year, hears it kindly.
  p.date.sdate = 1;
  p.relationboss = 60;
  Me()->matchstats->rating = 60;
  TBossMessage::state.list->Clear();
  Me()->AddPlayerRating(7, 2, u"CBOSSSHOUT_CALMDOWN4");
  EXPECT_EQ(S(TBossMessage::state.list->First()->message), "@CBOSSPOS_CALMDOWN4");
}

TEST_F(MatchEndTest, AnInternationalMatchCountsForTheCountryAndItsOwnBookings) {
  // Two nations with the same ids as the sides, in a world cup.
  for (int id : {10, 20}) {
    auto n = std::make_shared<TNation>();
    n->id = id;
    n->labelname = n->labelshortname = n->name = id == 10 ? u"Valmoria" : u"Brenn";
    nationlist->AddLast(n);
  }
  auto cup = TCompetition::New();
  cup->id = 400;
  cup->level = 1;
  cup->locale = 2;
  cup->comptype = 1;
  cup->teampool.push_back(std::make_shared<TTeamPool>());
  cup->teampool[0]->AddItem(10, u"10", 50);
  cup->teampool[0]->AddItem(20, u"20", 50);
  NewMatch({{kStatYellow, 1}, {kStatPass, 5}}, 2, 1);
  matchglobals.matchfixture = TFixture::CreateFixture(1, 1, 1, 1, 0, 1, 2, 1, cup->id);
  cup->lfixturelist->AddLast(matchglobals.matchfixture);
  matchglobals.matchfixture->score1 = 2;
  matchglobals.matchfixture->score2 = 1;
  TProfile& p = *currentprofile;
  p.nationid = 10;
  TPlayer::RecordPlayerStats();
  // His first cap, a poor one: the country's line took it, the club's did not.
  EXPECT_EQ(S(p.webheadline), "@CNEWS_INTDEBUT_POOR");
  EXPECT_EQ(p.GetCurrentStats(4)->appearances, 1);
  EXPECT_EQ(p.GetCurrentStats(3)->appearances, 5);
  // One international booking is already a warning; the club's count is untouched.
  EXPECT_EQ(p.currentyellowsinternational, 1);
  EXPECT_EQ(p.currentyellowsclub, 0);
  EXPECT_EQ(p.baninternational, 0);
  EXPECT_EQ(S(p.coachreport), "@CREPORT_COACHYELLOW One more and you miss 1 international matches.");
  // A win for the country pleases the sponsors; a poor match, a foul (the card) without a
  // tackle and the card itself cost them: +3 - 2 - 2 - 5.
  EXPECT_EQ(p.coachrep_sponsors, -6);
  for (int a : {29, 21}) EXPECT_TRUE(Has(a)) << a;
  for (int a : {1, 18}) EXPECT_FALSE(Has(a)) << a;
  EXPECT_TRUE(p.thisweekscleanbonus == 0 && p.thisweeksgoalbonus == 0);
}
