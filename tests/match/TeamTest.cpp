// Sides: reproducible squads with names and looks, nationality, difficulty, the career slot, the
// steered player, set-piece takers, the wall, the computer manager and the random pick.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlayerTestSupport.h"
#include "core/Paths.h"
#include "match/Replay.h"
#include "match/StatsMatch.h"
#include "minigames/Training.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"

using namespace kv;

namespace {

class TeamTest : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  }

  static Team Build(int id, int rating, int tamsenslot = -1, int controller = 0,
                    std::shared_ptr<TFixture> fixture = nullptr) {
    return TTeam::CreateTeamSimple({.id = id, .name = u"Side", .tla = u"SID", .rating = rating,
                                    .controller = controller, .tacticid = 1,
                                    .tamsenslot = tamsenslot, .fixture = fixture});
  }

  // A home side (id 1) attacking -y and an away side (id 2) in the first half, every player on
  // his feet at a spot of his own.
  void BuildMatch(int hometamsenslot = -1) {
    matchglobals.matchhometeam = Build(1, 60, hometamsenslot, hometamsenslot == -1 ? 0 : 1);
    matchglobals.matchawayteam = Build(2, 60);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      for (const TPlayer::Ptr& p : t->squad) {
        p->currentanim = p->selectionno == 0 ? &animStandGK : &animStand;
        p->x = float(p->selectionno * 30 - 150);
        p->y = float(t == matchglobals.matchhometeam ? 100 + p->selectionno * 10 : -100 - p->selectionno * 10);
      }
    balllist.active = TBall::CreateBall(0, 0, 0);
  }
  TPlayer::Ptr Home(int slot) const { return matchglobals.matchhometeam->GetPlayerBySelectionNo(slot); }
};

struct Look {
  String name, initials;
  int skin, hair, gloves;
  float pace, shooting, flair;
  bool operator==(const Look&) const = default;
};

std::vector<Look> Looks(const Team& t) {
  std::vector<Look> out;
  for (const TPlayer::Ptr& p : t->squad)
    out.push_back({p->name, p->initials, p->skincol, p->haircol, p->glovecolint, p->pace,
                   p->shooting, p->flair});
  return out;
}

}  // namespace

TEST_F(TeamTest, SameIdSameSquadEveryTime) {
  // The generator goes on from where the builder left it, whatever the clock says.
  frameclock.currenttime = 5150;
  SeedRandom(4242);
  const int32_t before = RandomState();
  Team a = Build(12, 60);
  EXPECT_EQ(RandomState(), before);
  SeedRandom(777);
  Team b = Build(12, 60);
  ASSERT_EQ(a->squad.Count(), 11u);
  EXPECT_EQ(Looks(a), Looks(b));
  std::set<String> names;
  for (const Look& l : Looks(a)) {
    names.insert(l.name);
    EXPECT_EQ(l.initials.size(), 2u);
    EXPECT_EQ(l.initials[0], l.name[0]);
  }
  EXPECT_GT(names.size(), 5u);
  EXPECT_NE(Looks(Build(13, 60)), Looks(a));
  // Slots 0..10 in order, numbered after the players made before them.
  int slot = 0;
  for (const TPlayer::Ptr& p : a->squad) {
    EXPECT_EQ(p->selectionno, slot++);
    EXPECT_EQ(p->teamid, 12);
  }
  EXPECT_TRUE(Logged("CreateSquad:12"));
}

TEST_F(TeamTest, TeamTwelveIsTheSameOnEveryRun) {
  // Worked out from the generator's definition: seed 12; per slot skin, hair, gloves and seven
  // grades; then a first and a last name per player from the pool of nationality 62.
  auto nation = TNation::New();
  nation->id = 62;  // both skins 1: no extra hair draws
  currentprofile->myclub = TClub::New();
  currentprofile->myclub->nationid = 62;
  Team t = Build(12, 60);
  TPlayer::Ptr keeper = t->squad.First();
  EXPECT_EQ(keeper->skincol, 1);
  EXPECT_EQ(keeper->haircol, 7);
  EXPECT_EQ(keeper->glovecolint, 2);
  for (const char* line : {"mypace:13.6000004", "mydribbling:13.4000006", "mytackling:12.6000004",
                           "mypassing:14.0000000", "myheading:13.0000000",
                           "myshooting:12.1999998", "myflair:6.90000010",
                           "mygoalkeeping:10.0000000"})
    EXPECT_TRUE(Logged(line)) << line;
  const char16_t* names[] = {u"Gebert Zehling", u"Gebert Halling", u"Gemar Dornling"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t->squad.ValueAtIndex(size_t(i))->name, names[i]);
  EXPECT_EQ(keeper->initials, u"GZ");
}

TEST_F(TeamTest, LaterCareerYearsReplaceSomeNamesButNotTheFigures) {
  Team first = Build(12, 60);
  EXPECT_EQ(Log().find(" is replacing "), std::string::npos);
  currentprofile->date.sdate = 4 * 364 + 1;  // year 5
  Team fifth = Build(12, 60);
  EXPECT_NE(Log().find(" is replacing "), std::string::npos);
  int changed = 0;
  std::vector<Look> a = Looks(first), b = Looks(fifth);
  for (size_t i = 0; i < a.size(); ++i) {
    changed += a[i].name != b[i].name;
    EXPECT_EQ(a[i].skin, b[i].skin);
    EXPECT_EQ(a[i].pace, b[i].pace);
  }
  EXPECT_GT(changed, 0);
  // The same year again gives the same names.
  EXPECT_EQ(Looks(Build(12, 60)), b);
}

TEST_F(TeamTest, DifficultyThreeRaisesTheOpponentsRating) {
  struct Case {
    int difficulty, rating, expect;
  };
  const Case cases[] = {{2, 60, 60}, {3, 60, 65}, {3, 98, 100}, {3, 10, 30}};
  for (const Case& c : cases) {
    options.difficulty = c.difficulty;
    Team t = Build(5, c.rating);
    EXPECT_EQ(t->rating, c.expect) << c.difficulty << " " << c.rating;
    // Each squad build raises it again.
    if (c.difficulty == 3 && c.expect < 100) {
      t->CreateSquadSimple();
      EXPECT_EQ(t->rating, std::min(100, c.expect + 5));
    }
  }
}

TEST_F(TeamTest, TheCareerPlayerTakesHisSlot) {
  currentprofile->name = u"Tam Sen";
  Team t = Build(3, 50, 4, 1);
  EXPECT_EQ(t->controller, 1);
  EXPECT_EQ(t->tamsenselno, 4);
  int careers = 0;
  for (const TPlayer::Ptr& p : t->squad)
    if (p->tamsen) {
      ++careers;
      EXPECT_EQ(p->selectionno, 4);
      EXPECT_EQ(p->name, u"Tam Sen");
    }
  EXPECT_EQ(careers, 1);
  // Without a career slot the side is the computer's whatever it was asked.
  Team cpu = Build(3, 50, -1, 1);
  EXPECT_EQ(cpu->controller, 0);
  EXPECT_EQ(cpu->tamsenselno, -1);

  // The formation screen moves him: the man in the new slot takes his old one.
  TPlayer::Ptr other = t->GetPlayerBySelectionNo(7);
  t->UpdateTamsenPosition(7);
  EXPECT_EQ(t->tamsenselno, 7);
  EXPECT_EQ(other->selectionno, 4);
  EXPECT_EQ(TPlayer::GetHumanPlayer()->selectionno, 7);
}

TEST_F(TeamTest, SkinsFollowTheNationality) {
  auto nation = [](int id, int primary, int secondary) {
    auto n = TNation::New();
    n->id = id, n->primaryskin = primary, n->secondaryskin = secondary;
    return n;
  };
  nation(40, 0, 1);
  nation(41, 3, 4);
  auto club = TClub::New();
  club->id = 500, club->nationid = 41;
  currentprofile->myclub = TClub::New();
  currentprofile->myclub->id = 501, currentprofile->myclub->nationid = 40;
  auto clubs = std::make_shared<TFixture>();
  clubs->level = 0;
  auto nations = std::make_shared<TFixture>();
  nations->level = 1;

  struct Case {
    const char* what;
    int id;
    std::shared_ptr<TFixture> fixture;
    int skin1, skin2;
  };
  const Case cases[] = {
      {"a drill: the career club's nation", 500, nullptr, 1, 2},
      {"a club match: the club's nation", 500, clubs, 4, 5},
      {"a nations match: the nation itself", 41, nations, 4, 5},
      {"an unknown club: unchanged", 999, clubs, 0, 0},
  };
  for (const Case& c : cases) {
    Team t = Build(c.id, 50, -1, 0, c.fixture);
    EXPECT_EQ(t->skin1, c.skin1) << c.what;
    EXPECT_EQ(t->skin2, c.skin2) << c.what;
    for (const TPlayer::Ptr& p : t->squad)
      EXPECT_TRUE(p->skincol == c.skin1 || p->skincol == c.skin2) << c.what;
  }
}

TEST_F(TeamTest, AttackingEndByPeriod) {
  BuildMatch();
  struct Case {
    int period, home, away;
  };
  for (const Case& c : {Case{1, -1, 1}, Case{2, 1, -1}, Case{3, -1, 1}, Case{4, 1, -1},
                        Case{5, -1, -1}}) {
    matchglobals.matchperiod = c.period;
    EXPECT_EQ(matchglobals.matchhometeam->GetShootingDirection(), c.home) << c.period;
    EXPECT_EQ(matchglobals.matchawayteam->GetShootingDirection(), c.away) << c.period;
  }
}

TEST_F(TeamTest, NearestPlayerToASpot) {
  BuildMatch();
  const Team& t = matchglobals.matchhometeam;
  // Slot 0 stands at (-150, 100), slot 1 at (-120, 110).
  EXPECT_EQ(t->GetPlayerNearestToXY(-150, 100, 0, nullptr, 0), Home(1));
  EXPECT_EQ(t->GetPlayerNearestToXY(-150, 100, 1, nullptr, 0), Home(0));
  EXPECT_EQ(t->GetPlayerNearestToXY(-150, 100, 0, Home(1), 0), Home(2));
  // Not goal-side counts double: slot 2 at 50 pixels beats slot 1 at 31.6 doubled.
  Home(2)->x = -110, Home(2)->y = 130;
  Home(2)->goalside = 1;
  EXPECT_EQ(t->GetPlayerNearestToXY(-150, 100, 0, nullptr, 1), Home(2));
  // Players off their feet or sent off do not count.
  Home(1)->currentanim = &animSlide;
  Home(2)->matchstats->reds = 1;
  EXPECT_EQ(t->GetPlayerNearestToXY(-150, 100, 0, nullptr, 0), Home(3));
  // Ties go to the first.
  Home(4)->x = Home(3)->x + 0.4f;
  Home(4)->y = Home(3)->y;
  EXPECT_EQ(t->GetPlayerNearestToXY(Home(3)->x + 0.2f, Home(3)->y, 0, nullptr, 0), Home(3));
  for (const TPlayer::Ptr& p : t->squad) p->currentanim = &animFall;
  EXPECT_FALSE(t->GetPlayerNearestToXY(0, 0, 1, nullptr, 0));
}

TEST_F(TeamTest, SetPieceTakers) {
  BuildMatch();
  const Team& t = matchglobals.matchhometeam;
  TBall& b = *balllist.active;
  // Give each man a distinct shooting and passing value: slot 6 shoots best, slot 2 passes best.
  for (const TPlayer::Ptr& p : t->squad) p->shooting = p->passing = 15;
  Home(6)->shooting = 3;
  Home(2)->passing = 4;

  t->GetSetPieceTakers(kStateCentre, b);
  EXPECT_EQ(b.setpiecetaker, Home(10));
  EXPECT_EQ(b.setpiecebuddy, Home(9));
  EXPECT_EQ(t->squad.First(), Home(10));  // the squad stays sorted by slot, highest first
  Home(10)->matchstats->reds = 1;
  t->GetSetPieceTakers(kStateCentre, b);
  EXPECT_EQ(b.setpiecetaker, Home(9));
  EXPECT_EQ(b.setpiecebuddy, Home(8));
  Home(10)->matchstats->reds = 0;

  b.setpiecex = Home(5)->x, b.setpiecey = Home(5)->y;
  t->GetSetPieceTakers(kStateThrowIn, b);
  EXPECT_EQ(b.setpiecetaker, Home(5));
  EXPECT_TRUE(b.setpiecebuddy == Home(4) || b.setpiecebuddy == Home(6));

  t->GetSetPieceTakers(kStateGoalKick, b);
  EXPECT_EQ(b.setpiecetaker, Home(0));
  EXPECT_FALSE(b.setpiecebuddy);

  // A free kick in the side's own box (home attacks -y, so its box is at +y): the keeper.
  b.setpiecex = 0, b.setpiecey = float(pitchglobals.goalline - 60);
  t->GetSetPieceTakers(kStateFreeKick, b);
  EXPECT_EQ(b.setpiecetaker, Home(0));
  EXPECT_FALSE(b.setpiecebuddy);
  EXPECT_TRUE(Logged("GetSetPieceTakers"));

  // Far from the goal the nearest man takes it; his buddy only in odd minutes.
  b.setpiecex = Home(7)->x, b.setpiecey = Home(7)->y;
  matchglobals.matchminute = 10;
  t->GetSetPieceTakers(kStateFreeKick, b);
  EXPECT_EQ(b.setpiecetaker, Home(7));
  EXPECT_FALSE(b.setpiecebuddy);
  matchglobals.matchminute = 11;
  t->GetSetPieceTakers(kStateFreeKick, b);
  EXPECT_TRUE(b.setpiecebuddy);
  EXPECT_NE(b.setpiecebuddy, b.setpiecetaker);
  matchglobals.matchminute = 12;
  t->GetSetPieceTakers(kStateCorner, b);
  EXPECT_EQ(b.setpiecetaker, Home(7));
  EXPECT_FALSE(b.setpiecebuddy);

  // Penalties: the best shot.
  t->GetSetPieceTakers(kStatePenalty, b);
  EXPECT_EQ(b.setpiecetaker, Home(6));
}

TEST_F(TeamTest, CareerPlayerTakesPenaltiesWhenHisSkillBeatsTheClub) {
  BuildMatch(3);
  currentprofile->myclub = TClub::New();
  currentprofile->myclub->strength = 60;
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) p->shooting = 15;
  Home(6)->shooting = 3;
  for (int penalties : {50, 70}) {
    currentprofile->penalties = penalties;
    matchglobals.matchhometeam->GetSetPieceTakers(kStatePenalty, *balllist.active);
    EXPECT_EQ(balllist.active->setpiecetaker, penalties > 60 ? Home(3) : Home(6)) << penalties;
  }
  // In a drill the career player takes everything.
  TTraining::run.trainingtype = 2;
  matchglobals.matchhometeam->GetSetPieceTakers(kStateGoalKick, *balllist.active);
  EXPECT_EQ(balllist.active->setpiecetaker, Home(3));
}

TEST_F(TeamTest, ShootOutTakersGoRoundAndAlwaysEnd) {
  BuildMatch();
  matchglobals.matchperiod = 5;
  struct Case {
    bool home;
    int kicks, slot;
  };
  // The count already holds the kick being taken: home kicks 1, 3, 5 ..., away 2, 4, 6 ...
  const Case cases[] = {
      {true, 1, 10}, {false, 2, 10}, {true, 3, 9}, {false, 4, 9}, {true, 5, 8}, {false, 6, 8},
      {true, 25, 8},  // the 13th kicker: round the ten outfield men once, then the third
      {false, 1, 10}, // a count the away side cannot have yet still finds its first kicker
  };
  for (const Case& c : cases) {
    const Team& t = c.home ? matchglobals.matchhometeam : matchglobals.matchawayteam;
    matchglobals.shootoutkicks = c.kicks;
    t->GetSetPieceTakers(kStateShootOut, *balllist.active);
    ASSERT_TRUE(balllist.active->setpiecetaker) << c.kicks;
    EXPECT_EQ(balllist.active->setpiecetaker->selectionno, c.slot) << c.home << " " << c.kicks;
    EXPECT_EQ(balllist.active->setpiecetaker->teamid, t->id);
  }
  // Sent-off men are skipped; with nobody left the choice ends empty.
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) p->matchstats->reds = 1;
  matchglobals.shootoutkicks = 6;
  matchglobals.matchhometeam->GetSetPieceTakers(kStateShootOut, *balllist.active);
  EXPECT_FALSE(balllist.active->setpiecetaker);
}

TEST_F(TeamTest, WallStandsTenYardsTowardsTheOwnGoal) {
  BuildMatch();
  // Home attacks -y, so its own goal is at +y.
  const float bx = 0, by = 200;
  float wx = 0, wy = 0;
  matchglobals.matchhometeam->GetWallLocation(5, bx, by, wx, wy);
  const float len = TPitch::YardsToPixels(10.2f);
  EXPECT_NEAR(wx, 0, 1e-3);
  EXPECT_NEAR(wy, by + len, 1e-3);
  // Kinds 1 and 2 stand either side, the same distance from the ball.
  float x1, y1, x2, y2;
  matchglobals.matchhometeam->GetWallLocation(1, bx, by, x1, y1);
  matchglobals.matchhometeam->GetWallLocation(2, bx, by, x2, y2);
  EXPECT_NEAR(std::hypot(x1 - bx, y1 - by), len, 1e-3);
  EXPECT_NEAR(x1, -x2, 1e-3);
  EXPECT_NEAR(y1, y2, 1e-3);
  EXPECT_GT(std::fabs(x1), 10);
}

TEST_F(TeamTest, CornerTargetsLieInTheAttackedBox) {
  BuildMatch();
  for (int i = 0; i < 10; ++i) {
    matchglobals.matchhometeam->ResetCornerFormation();
    const size_t n = matchglobals.matchhometeam->cornerformation.Count();
    EXPECT_TRUE(n == 4 || n == 5);
    for (const auto& v : matchglobals.matchhometeam->cornerformation) {
      EXPECT_LE(std::fabs(v->X), TPitch::YardsToPixels(12) + 1e-3);
      EXPECT_LE(v->Y, -(pitchglobals.goalline - TPitch::YardsToPixels(18)) + 1e-3);  // toward -y
      EXPECT_GE(v->Y, -(pitchglobals.goalline - TPitch::YardsToPixels(8)) - 1e-3);
    }
  }
}

TEST_F(TeamTest, SteeredPlayer) {
  // With the career player outfield only he is steered.
  BuildMatch(3);
  matchglobals.matchhometeam->UpdateLocalPlayer();
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) EXPECT_EQ(p->controller, p->tamsen);
  Home(3)->matchstats->reds = 1;
  matchglobals.matchhometeam->UpdateLocalPlayer();
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) EXPECT_EQ(p->controller, 0);

  // Without one, the steering follows the ball: its controller, the set-piece taker, then the
  // nearest man to a loose ball (at most every 500 ms).
  BuildMatch();
  matchglobals.matchhometeam->controller = 1;
  TBall& b = *balllist.active;
  b.controlledby = Home(6);
  frameclock.currenttime = 1000;
  matchglobals.matchhometeam->UpdateLocalPlayer();
  EXPECT_EQ(Home(6)->controller, 1);
  b.controlledby = matchglobals.matchawayteam->squad.First();
  b.x = Home(2)->x, b.y = Home(2)->y;
  frameclock.currenttime = 1300;
  matchglobals.matchhometeam->UpdateLocalPlayer();
  EXPECT_EQ(Home(6)->controller, 1);  // too soon after the last change
  frameclock.currenttime = 1600;
  matchglobals.matchhometeam->UpdateLocalPlayer();
  EXPECT_EQ(Home(2)->controller, 1);
  EXPECT_EQ(Home(6)->controller, 0);
  matchglobals.matchstate = kStateCorner;
  b.setpiecetaker = Home(9);
  matchglobals.matchhometeam->UpdateLocalPlayer();
  EXPECT_EQ(Home(9)->controller, 1);
  // A computer side steers nobody.
  matchglobals.matchawayteam->UpdateLocalPlayer();
  for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad) EXPECT_EQ(p->controller, 0);
}

TEST_F(TeamTest, ComputerManagerTakesTheCareerPlayerOff) {
  struct Case {
    const char* what;
    int minute, rating, boss, yellows, fouls, subbedon;
    float energy;
    int score1, score2;
    bool off;
  };
  const Case cases[] = {
      {"too early", 50, 10, 95, 0, 0, -1, 100, 0, 0, false},
      {"came on as a sub", 60, 10, 95, 0, 0, 20, 100, 0, 0, false},
      {"poor rating", 60, 44, 95, 0, 0, -1, 100, 0, 0, true},
      {"good enough for a happy boss", 60, 46, 95, 0, 0, -1, 100, 0, 0, false},
      {"not for an unhappy one", 60, 46, 50, 0, 0, -1, 100, 0, 0, true},
      {"boss below 30 wants 60", 60, 59, 20, 0, 0, -1, 100, 0, 0, true},
      {"trailing asks ten more", 60, 50, 95, 0, 0, -1, 100, 0, 1, true},
      {"leading does not", 60, 50, 95, 0, 0, -1, 100, 1, 0, false},
      {"booked with many fouls", 60, 80, 95, 1, 5, -1, 100, 0, 0, true},
      {"booked with few fouls", 60, 80, 95, 1, 3, -1, 100, 0, 0, false},
      {"exhausted", 60, 80, 95, 0, 0, -1, 5, 0, 0, true},
  };
  for (const Case& c : cases) {
    TPlayer::ClearAll();
    BuildMatch(3);
    matchglobals.matchfixture = std::make_shared<TFixture>();
    matchglobals.matchfixture->score1 = c.score1, matchglobals.matchfixture->score2 = c.score2;
    matchglobals.matchminute = c.minute;
    currentprofile->relationboss = c.boss;
    currentprofile->energy = c.energy;
    TStats_Match& s = *Home(3)->matchstats;
    s.rating = c.rating;
    s.subbedontime = c.subbedon;
    for (int i = 0; i < c.yellows; ++i) s.AddStat(kStatYellow, 10, 0, 0, 0, 0);
    for (int i = 0; i < c.fouls; ++i) s.AddStat(kStatFoul, 10, 0, 0, 0, 0);
    matchglobals.matchhometeam->CheckComManagement();
    EXPECT_EQ(s.subbedofftime == c.minute, c.off) << c.what;
  }
  EXPECT_TRUE(Logged("CheckComManagement"));
}

TEST_F(TeamTest, LosingByCountsTheFirstLeg) {
  BuildMatch();
  matchglobals.matchfixture = std::make_shared<TFixture>();
  matchglobals.matchfixture->score1 = 1, matchglobals.matchfixture->score2 = 3;
  EXPECT_EQ(matchglobals.matchhometeam->GetLosingBy(), 2);
  EXPECT_EQ(matchglobals.matchawayteam->GetLosingBy(), -2);
  matchglobals.matchfixture.reset();
  EXPECT_EQ(matchglobals.matchhometeam->GetLosingBy(), 0);
}

TEST_F(TeamTest, RandomPlayerHonoursTheGroupsAndAlwaysEnds) {
  BuildMatch(3);
  for (int i = 0; i < 50; ++i) {
    TPlayer::Ptr p = matchglobals.matchhometeam->SelectRandomPlayer(0, 0, 0, 1);
    ASSERT_TRUE(p);
    EXPECT_GE(p->selectionno, 9);
    EXPECT_FALSE(p->tamsen);
  }
  // The forwards are gone: another outfield man is drawn instead.
  Home(9)->matchstats->reds = 1;
  Home(10)->matchstats->subbedofftime = 30;
  for (int i = 0; i < 20; ++i) {
    TPlayer::Ptr p = matchglobals.matchhometeam->SelectRandomPlayer(0, 0, 0, 1);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->selectionno >= 1 && p->selectionno <= 8 && !p->tamsen);
  }
  // Nobody qualifies, or no group is allowed: the pick ends empty.
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) p->matchstats->reds = 1;
  EXPECT_FALSE(matchglobals.matchhometeam->SelectRandomPlayer(1, 1, 1, 1));
  EXPECT_FALSE(matchglobals.matchawayteam->SelectRandomPlayer(0, 0, 0, 0));
}

TEST_F(TeamTest, ReplaySideGathersItsFiguresAndFrames) {
  TReplay replay;
  auto frame = [&](int id, int club, int t) {
    auto f = std::make_shared<TReplayFrame>();
    f->id = id, f->clubid = club, f->frametime = t, f->selno = id % 11;
    replay.playerframes.AddLast(f);
  };
  for (int t = 0; t < 3; ++t) {
    frame(1, 7, t);
    frame(2, 7, t);
    frame(3, 8, t);
  }
  Team side = TTeam::CreateReplayTeam(replay, 7, u"Seven", u"SEV", nullptr, nullptr, 1);
  EXPECT_EQ(side->rating, 100);
  ASSERT_EQ(side->squad.Count(), 2u);
  for (const TPlayer::Ptr& p : side->squad) {
    EXPECT_EQ(p->teamid, 7);
    EXPECT_EQ(p->replayframes->Count(), 3u);
  }
}

// The kick-off's loading screen while the squads are painted keeps showing the tip the player
// is reading (it does not hide it, nor move on to the next one).
TEST_F(TeamTest, PaintingTheSquadShowsTheCurrentTip) {
  ResetScreens();
  currentprofile->tipcount = 3;
  Team t = TTeam::New();
  t->id = 10;
  for (int slot = 0; slot < 3; ++slot) t->squad.AddLast(TPlayer::CreatePlayerSimple(slot, t->id, 50, 0, 1, 2));
  matchglobals.matchminute = 0;
  t->PaintSquad(1);
  const TLoadingScreen& loading = screensystem.loading;
  ASSERT_TRUE(loading.tippanel && loading.tiplabel);
  EXPECT_EQ(loading.tippanel->hidden, 0);
  EXPECT_EQ(loading.tiplabel->txt, GetLocalisedText(u"CTIP_3"));
  EXPECT_EQ(currentprofile->tipcount, 3);
  EXPECT_EQ(loading.percent, 51);  // the first side fills its half
  ResetScreens();
}
