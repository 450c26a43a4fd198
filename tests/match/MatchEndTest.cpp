// What a finished match leaves in the career: scripted matches (events put straight into the
// career player's record on two built sides) and the profile, bans, reports, headlines and
// achievements each one must leave; and the manager's impressions and shouts during play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"
#include "career/StatsMatch.h"
#include "career/StatsTeam.h"
#include "match/Pitch.h"
#include "ui/Locale.h"
#include "world/Competition.h"
#include "world/Team.h"

using namespace kv;

namespace {

struct Events {
  int kind, count;
};

class MatchEndTest : public kvtest::BallEventsTest {
 protected:
  void SetUp() override {
    BallEventsTest::SetUp();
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
    matchfixture = TFixture::CreateFixture(1, 1, 1, 1, 0, 1, 2, 0, league->id);
    league->lfixturelist->AddLast(matchfixture);
    matchhometeam->name = u"Harbourside Athletic";
    matchawayteam->name = u"Mossgate";
    matchhometeam->rating = matchawayteam->rating = 50;
    TProfile& p = *currentprofile;
    p.clubid = 10;
    p.myclub = homeclub;
    for (int level : {0, 2, 3}) p.careerstats->AddLast(TStats_Team::Create(level, 10, 1));
    matchminute = 90;
    // Texts whose placeholders the reports fill.
    TLanguageTexts& en = languages[u"en"];
    en[u"CREPORT_COACHBAN1"] = u"Banned: $matchtype.";
    en[u"CREPORT_COACHBAN2"] = u"Banned: $matchtype.";
    en[u"CREPORT_COACHBANIMMINENT"] = u"One more and you miss $matchtype.";
    en[u"matchtype_club"] = u"$num club matches";
    en[u"matchtype_continental"] = u"$num continental matches";
  }
  void TearDown() override {
    TLocale::Reset();
    matchfixture.reset();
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
  static std::string S(const String& s) { return ToUtf8(s); }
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
    // A fresh career and a fresh record each time.
    TProfile& p = *currentprofile;
    p.coachrep_boss = p.coachrep_team = p.coachrep_fans = p.coachrep_sponsors = p.coachrep_fame = 0;
    p.relationboss = p.relationteam = p.relationfans = p.relationsponsors = 50;
    p.coachreport = p.webheadline = p.bossreport = u"";
    p.banclub = p.bancontinent = 0;
    p.currentyellowsclub = p.currentyellowscontinent = 0;
    (c.locale == 1 ? p.currentyellowscontinent : p.currentyellowsclub) = c.yellowsbefore;
    p.temp_aggression = 0;
    p.achievements.fill(0);
    for (const auto& s : *p.careerstats) {
      *s = *TStats_Team::Create(s->statlevel, 10, 1);
      if (!c.debut) s->appearances = 5;
    }
    league->locale = c.locale;
    homeclub->rivalid1 = c.derby ? 20 : 0;
    for (const auto& t : {matchhometeam, matchawayteam})
      for (const TPlayer::Ptr& pl : t->squad) pl->matchstats = TStats_Match::Create();
    Put(Me(), c.events);
    matchfixture->score1 = c.score1;
    matchfixture->score2 = c.score2;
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
