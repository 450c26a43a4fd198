// The kick button as football: the power bar and its auto-fire, taps, knocks and quick shots,
// penalties, crosses, the Advanced scheme's buttons, slides and jumps off the ball, headers
// too low to head, and the tackles a keeper holding the ball is safe from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BallPlayTestSupport.h"
#include "core/Geometry.h"
#include "core/Random.h"

using namespace kv;

namespace {

class PlayerKicksTest : public kvtest::BallPlayTest {
 protected:
  void SetUp() override {
    BallPlayTest::SetUp();
    me = P(1, 6);
    me->controller = 1;
    Place(me, 0, 0);
  }
  float Power(const TBall& b, float perpower) const { return b.velocity / perpower - 50; }
  TPlayer::Ptr me;
};

TEST_F(PlayerKicksTest, AHeldButtonFillsTheBarAndFiresByItselfAtFifty) {
  GiveBall(me);
  me->direction = 30;
  me->shooting = 1;  // the least error: 1 degree either way
  me->joy->kickbuttonhits = frameclock.currenttime;
  me->joy->kickbuttondown = 1;
  const int steps = int(std::ceil(50 / playertunables.powerbarspeed));
  for (int i = 1; i < steps; ++i) {
    Mark();
    me->CheckKick();
    ASSERT_EQ(Ball().controlledby, me) << i;
    EXPECT_FLOAT_EQ(me->kickpower, float(i) * playertunables.powerbarspeed);
    // The aim was fixed when the bar started, wherever he turns since.
    EXPECT_FLOAT_EQ(me->kickdirection, 30);
    me->direction = 90;
  }
  Mark();
  me->CheckKick();
  EXPECT_TRUE(Saw("HoldKick"));
  EXPECT_FALSE(Ball().controlledby);
  EXPECT_NEAR(Ball().direction, 30, 1.0f);
  // The bar is spent with the kick.
  EXPECT_EQ(me->kickpower, 0);
  EXPECT_EQ(me->kickdirection, -1);
}

TEST_F(PlayerKicksTest, AKickOffFiresAsSoonAsTheBarHoldsAnyPower) {
  matchglobals.matchstate = kStateCentre;
  GiveBall(me);
  Ball().setpiecetaker = me;
  me->joy->kickbuttonhits = frameclock.currenttime;
  me->joy->kickbuttondown = 1;
  Mark();
  me->CheckKick();
  // Two points of power are a tap, and a kick-off is always a pass.
  EXPECT_TRUE(Saw("TapKick"));
  EXPECT_EQ(Ball().lastkicktype, kKickPass);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
}

TEST_F(PlayerKicksTest, NobodyKicksUntilARestartHasBeenReadyForASecond) {
  matchglobals.matchstate = kStateFreeKick;
  GiveBall(me);
  Ball().setpiecetaker = me;
  struct Case {
    int ready;  // setpieceready
    bool kicks;
  };
  for (const Case& c : {Case{0, false}, Case{frameclock.currenttime - 999, false},
                        Case{frameclock.currenttime - 1000, true}}) {
    matchglobals.setpieceready = c.ready;
    Mark();
    me->joy->kickbuttonhits = frameclock.currenttime - 10;
    me->joy->kickbuttondown = 0;
    me->CheckKick();
    EXPECT_EQ(Saw("TapKick"), c.kicks) << c.ready;
  }
}

TEST_F(PlayerKicksTest, ATapWithNobodyToFindIsAKnockOrAQuickShot) {
  // Home attacks the goal at -y; the stick points across the pitch.
  struct Case {
    const char* what;
    int state;
    bool taker;
    float yards;  // from the goal he attacks
    float power;
    int type;
  };
  const Case cases[] = {
      {"in midfield: a knock", kStateInPlay, false, 31, 30, kKickPass},
      {"within 30 yards: a quick shot", kStateInPlay, false, 29, 40, kKickShoot},
      {"the taker of a free kick chips it", kStateFreeKick, true, 40, 40, kKickLob},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = TMatchStateKind(c.state);
    Place(me, 0, -float(pitchglobals.goalline) + Yards(c.yards));
    me->UpdateFundamentals();
    GiveBall(me);
    if (c.taker) Ball().setpiecetaker = me;
    me->teammateid = 0;
    me->joy->direction = 10;
    me->joy->kickbuttonhits = frameclock.currenttime - 10;
    Mark();
    me->CheckKick();
    EXPECT_TRUE(Saw("TapKick")) << c.what;
    EXPECT_TRUE(Saw("Shot")) << c.what;
    const float per = c.type == kKickPass ? balltunables.kickpow_pass
                      : c.type == kKickShoot ? balltunables.kickpow_shoot
                                             : balltunables.kickpow_lob;
    EXPECT_EQ(Ball().lastkicktype, c.type) << c.what;
    EXPECT_NEAR(Power(Ball(), per), c.type == kKickLob ? float(me->distancetogoal_opp) * 0.1f
                                                       : c.power,
                1e-3)
        << c.what;
    EXPECT_FLOAT_EQ(Ball().direction, 10) << c.what;
  }
}

TEST_F(PlayerKicksTest, APenaltyIsAlwaysAHeldKickWithoutAnError) {
  me->shooting = 15;  // a poor shot, whose aim would wander anywhere else
  for (int held : {0, 5}) {
    matchglobals.matchstate = kStatePenalty;
    Place(me, 0, -float(pitchglobals.penspoty));
    me->UpdateFundamentals();
    GiveBall(me);
    Ball().setpiecetaker = me;
    me->direction = 265;
    me->joy->kickbuttonhits = frameclock.currenttime;
    me->joy->kickbuttondown = held ? 1 : 0;
    for (int i = 0; i < held; ++i) me->CheckKick();
    me->joy->kickbuttondown = 0;
    Mark();
    me->CheckKick();
    EXPECT_TRUE(Saw("HoldKick")) << held;
    EXPECT_FLOAT_EQ(Ball().direction, 265) << held;
    EXPECT_EQ(Ball().lastkicktype, kKickShoot) << held;
  }
}

TEST_F(PlayerKicksTest, TheComputerCrossesToTheManNearestThePenaltySpot) {
  // A computer winger on the right, in the crossing zone of the goal at -y.
  const TPlayer::Ptr winger = P(1, 7), striker = P(1, 9), other = P(1, 8);
  winger->controller = 0;
  me->controller = 0;
  Place(winger, float(pitchglobals.penboxside) + 30, -float(pitchglobals.goalline) + 60);
  Place(striker, 20, -float(pitchglobals.penspoty) + Yards(5));
  Place(other, -100, -float(pitchglobals.goalline) + Yards(30));
  Place(me, -200, 0);
  struct Case {
    const char* what;
    TPlayer::Ptr mate;
    int usercontrolled;  // the mate is the user's player
    bool crosses;
  };
  const Case cases[] = {
      {"to the man nearest the spot", other, 0, true},
      {"not when his one option is the user's player", other, 1, false},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = kStateInPlay;
    c.mate->controller = c.usercontrolled;
    Perceive();
    GiveBall(winger);
    winger->teammateid = c.mate->id;
    Mark();
    winger->TapKick();
    EXPECT_EQ(Saw("Cross"), c.crosses) << c.what;
    if (c.crosses) {
      EXPECT_EQ(Ball().lastkicktype, kKickLob) << c.what;
      EXPECT_EQ(Ball().passtoid, striker->id) << c.what;
      // The striker stands within 12 yards of the spot: the ball goes to him.
      EXPECT_NEAR(Ball().direction, GetAngle(winger->x, winger->y, striker->x, striker->y), 0.01)
          << c.what;
    } else {
      EXPECT_TRUE(Saw("AI pass")) << c.what;
      EXPECT_EQ(Ball().passtoid, c.mate->id) << c.what;
    }
    c.mate->controller = 0;
  }
}

// How many integer draws took the generator from one state to the other (-1: not a few).
int DrawsBetween(int32_t from, int32_t to) {
  const int32_t now = RandomState();
  SetRandomState(from);
  int n = 0;
  while (RandomState() != to && n <= 8) {
    RandomInt(0, 1);
    ++n;
  }
  SetRandomState(now);
  return n <= 8 ? n : -1;
}

TEST_F(PlayerKicksTest, AHeldKickDrawsAnAimErrorOnlyWhereItGetsOne) {
  // A user's corner or throw-in is struck as aimed and spends no draw on an error: every draw
  // after it in the match stays where it was.
  const TPlayer::Ptr cpu = P(1, 7);
  cpu->controller = 0;
  me->shooting = cpu->shooting = 12;
  Place(cpu, 50, 0);
  struct Case {
    const char* what;
    TMatchStateKind state;
    bool user;
    int draws;  // the aim's error, and the corner's choice of lob or shot
    bool aimed;  // struck exactly where he aimed
  };
  const Case cases[] = {
      {"the user's free kick", kStateFreeKick, true, 1, false},
      {"the user's corner", kStateCorner, true, 1, true},
      {"the user's throw-in", kStateThrowIn, true, 0, true},
      {"the user's penalty", kStatePenalty, true, 0, true},
      {"the computer's corner", kStateCorner, false, 2, false},
      {"the computer's throw-in", kStateThrowIn, false, 1, false},
      {"the computer in play", kStateInPlay, false, 1, false},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 20; ++seed) {
      const TPlayer::Ptr k = c.user ? me : cpu;
      matchglobals.matchstate = c.state;
      GiveBall(k);
      k->kickpower = 30;
      k->kickdirection = 45;
      SeedRandom(seed);
      const int32_t before = RandomState();
      k->HoldKick();
      EXPECT_EQ(DrawsBetween(before, RandomState()), c.draws) << c.what << " seed " << seed;
      if (c.aimed) {
        EXPECT_FLOAT_EQ(Ball().direction, 45) << c.what;
      }
    }
  }
}

TEST_F(PlayerKicksTest, ACrossGoesToTheManNearTheSpotOrForTheComputerNearTheKicker) {
  // A winger in the crossing zone on the right of the goal at -y; one team-mate on the way to
  // the penalty spot, eight yards from him, still well outside twelve yards of the spot.
  const TPlayer::Ptr winger = P(1, 7), mate = P(1, 9);
  const float spotx = 0, spoty = -float(pitchglobals.penspoty);
  struct Case {
    const char* what;
    bool user;          // the user's tap under Advanced (no receiver), else the computer's
    float matex, matey;  // the team-mate
    bool atmate;        // aimed at the team-mate, else at the spot
  };
  const float wx = float(pitchglobals.penboxside) + 30, wy = -float(pitchglobals.goalline) + 60;
  const float nearx = wx - Yards(7.8f), neary = wy + Yards(1.8f);
  const Case cases[] = {
      {"the computer, mate near him", false, nearx, neary, true},
      {"the user, mate near him only", true, nearx, neary, false},
      {"the user, mate near the spot", true, 30, spoty + Yards(5), true},
      {"the computer, mate near the spot", false, 30, spoty + Yards(5), true},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = kStateInPlay;
    options.j_Scheme = c.user ? 1 : 0;
    winger->controller = c.user ? 1 : 0;
    me->controller = 0;
    Place(winger, wx, wy);
    Place(mate, c.matex, c.matey);
    ASSERT_LT(GetDistance(wx, wy, nearx, neary), Yards(10));
    ASSERT_GT(GetDistance(nearx, neary, spotx, spoty), Yards(12));
    Perceive();
    GiveBall(winger);
    winger->teammateid = c.user ? 0 : mate->id;
    winger->joy->activebutton = 2;
    Mark();
    winger->TapKick();
    EXPECT_TRUE(Saw("Cross")) << c.what;
    EXPECT_EQ(Ball().lastkicktype, kKickLob) << c.what;
    EXPECT_EQ(Ball().passtoid, mate->id) << c.what;
    const float want = c.atmate ? GetAngle(wx, wy, mate->x, mate->y) : GetAngle(wx, wy, spotx, spoty);
    EXPECT_NEAR(Ball().direction, want, 0.01) << c.what;
  }
}

TEST_F(PlayerKicksTest, AJumpSpotIsGoodUnderTheHeaderSpotOrElseAtTheDiveSpot) {
  // A descending high ball carries both spots; either one within reach will do.
  const float h = float(playertunables.playerheight), r = float(playertunables.jumpspotradius);
  struct Case {
    const char* what;
    float jumpx;  // the header spot's x (0: none), at y 0
    float divex;  // the dive spot's x (0: none)
    float z;      // the ball's height, a yard or three off
    float ballx;
    int good;
  };
  const Case cases[] = {
      {"under the header spot, ball above him", 5, 5, 1.2f * h, Yards(3), 1},
      {"header spot out of reach, at the dive spot", 1.5f * r, 5, 0.7f * h, Yards(3), 1},
      {"at both spots, ball too low to jump for", 5, 5, 0.7f * h, Yards(3), 1},
      {"header spot out of reach, ball high over the dive spot", 1.5f * r, 5, 1.2f * h, Yards(3),
       1},
      {"the dive spot alone", 0, 5, 0.7f * h, Yards(3), 1},
      {"both out of reach", 1.5f * r, -1.5f * r, 1.2f * h, Yards(3), 0},
      {"ball below his waist", 5, 5, 0.4f * h, Yards(3), 0},
      {"ball too far off", 5, 5, 1.2f * h, 2.1f * r, 0},
  };
  for (const Case& c : cases) {
    Place(me, 0, 0);
    PutBall(c.ballx, 0, c.z);
    Ball().jumpx = c.jumpx, Ball().jumpy = 0;
    Ball().divex = c.divex, Ball().divey = 0;
    me->UpdateFundamentals();
    EXPECT_EQ(me->jumpspotgood, c.good) << c.what;
  }
}

TEST_F(PlayerKicksTest, ASlideIsATackleWonOnlyWithAnOpponentClose) {
  struct Case {
    const char* what;
    float oppyards;  // the nearest opponent's distance; < 0 none on the pitch
    int won;
  };
  const Case cases[] = {
      {"an opponent two yards off", 2, 1},
      {"the nearest five yards off", 5, 0},
      {"no opponent on the pitch", -1, 0},
  };
  const TPlayer::Ptr opp = P(2, 6);
  for (const Case& c : cases) {
    Place(me, 0, 0);
    Place(opp, c.oppyards < 0 ? 0 : Yards(c.oppyards), 0);
    if (c.oppyards < 0)
      for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad) p->selectionno = 50;
    PutBall(4, 0, 0);
    me->currentanim = &animSlide;
    Perceive();
    const int won = me->matchstats->CountStat(kStatSlide);
    me->SlideBall();
    EXPECT_EQ(Ball().lastkickedby, me) << c.what;
    EXPECT_EQ(me->matchstats->CountStat(kStatSlide), won + c.won) << c.what;
  }
}

TEST_F(PlayerKicksTest, AdvancedButtonsShootPassAndKnock) {
  options.j_Scheme = 1;
  const TPlayer::Ptr mate = P(1, 8);
  me->passing = 1;
  me->shooting = 1;
  struct Case {
    const char* what;
    int button;
    bool withmate;
    int type;
    const char* line;
  };
  const Case cases[] = {
      {"shoot", 1, true, kKickShoot, "TapKickAdvanced"},
      {"pass to the mate", 2, true, kKickPass, "TapKickAdvanced"},
      {"lob to the mate", 3, true, kKickLob, "TapKickAdvanced"},
      {"pass with nobody there: a knock", 2, false, kKickPass, "Knock"},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = kStateInPlay;
    Place(me, 0, 0);
    Place(mate, 0, -Yards(20));
    Perceive();
    GiveBall(me);
    me->teammateid = c.withmate ? mate->id : 0;
    me->directiontoteammate = int(GetAngle(me->x, me->y, mate->metax, mate->metay));
    me->distancetoteammate = GetDistance(me->x, me->y, mate->metax, mate->metay);
    me->joy->activebutton = c.button;
    me->joy->direction = 200;
    me->joy->kickbuttonhits = frameclock.currenttime - 10;
    Mark();
    me->CheckKick();
    EXPECT_TRUE(Saw(c.line)) << c.what;
    EXPECT_EQ(Ball().lastkicktype, c.type) << c.what;
    if (c.button == 2 && c.withmate) {
      // Power by the distance, a point or so short; within a degree and a half of the line.
      const float want = me->distancetoteammate * playertunables.kickdistratio_pass;
      EXPECT_NEAR(Power(Ball(), balltunables.kickpow_pass), want - 1, 1e-3) << c.what;
      EXPECT_NEAR(GetAngleDifference(Ball().direction, 270, 1), 0, 1.01f) << c.what;
      EXPECT_EQ(Ball().passtoid, mate->id) << c.what;
    }
    if (!c.withmate) {
      EXPECT_FLOAT_EQ(Ball().direction, 200) << c.what;
    }
  }
}

TEST_F(PlayerKicksTest, OffTheBallATapSlidesAndAHeldButtonJumpsForAHighBall) {
  const float h = float(playertunables.playerheight);
  struct Case {
    const char* what;
    int scheme;
    int controller;
    int button;   // the button pressed (Advanced)
    bool tap;     // else held
    float z;
    int jumpspot;
    bool passedtohim;
    const AnimTable* pose;
  };
  const Case cases[] = {
      {"computer tap at a low ball: a slide", 0, 0, 1, true, 0, 0, false, &animSlide},
      {"a tap at a pass meant for him is no slide", 0, 0, 1, true, 0, 0, true, &animStand},
      {"held under a high ball: a jump", 0, 1, 1, false, h, 1, false, &animHeader},
      {"held at head height: a diving header", 0, 1, 1, false, 0.7f * h, 1, false, &animDive},
      {"held with no jump spot: nothing", 0, 1, 1, false, h, 0, false, &animStand},
      {"Advanced: the lob button slides", 1, 1, 3, true, 0, 0, false, &animSlide},
      {"Advanced: the pass button does not", 1, 1, 2, true, 0, 0, false, &animStand},
      {"Advanced: a tap at chest height dives", 1, 1, 1, true, 0.7f * h, 0, false, &animDive},
  };
  for (const Case& c : cases) {
    options.j_Scheme = c.scheme;
    me->controller = c.controller;
    me->currentanim = &animStand;
    me->z = me->zvel = 0;
    Place(me, 0, 0);
    PutBall(Yards(3), 0, c.z);
    Ball().passtoid = c.passedtohim ? me->id : 0;
    me->UpdateFundamentals();
    me->jumpspotgood = c.jumpspot;
    me->joy->activebutton = c.button;
    me->joy->kickbuttonhits = frameclock.currenttime - 10;
    me->joy->kickbuttondown = c.tap ? 0 : 1;
    me->CheckKick();
    EXPECT_EQ(me->currentanim, c.pose) << c.what;
    EXPECT_EQ(me->kickdirection, -1) << c.what;
  }
}

TEST_F(PlayerKicksTest, AUsersTapAwayFromTheBallCallsForItAndASecondTapStopsTheCall) {
  const TPlayer::Ptr mate = P(1, 8), opp = P(2, 8);
  Place(mate, 0, Yards(20));
  Place(opp, Yards(10), Yards(20));
  Place(me, 0, 0);
  struct Case {
    const char* what;
    TPlayer::Ptr holder;
    int ready;  // setpieceready
    bool calls;
  };
  const Case cases[] = {
      {"a team-mate's ball", mate, 1, true},
      {"an opponent's ball: no call", opp, 1, false},
      {"a restart not yet ready", mate, 0, true},
  };
  for (const Case& c : cases) {
    GiveBall(c.holder);
    matchglobals.setpieceready = c.ready;
    Perceive();
    me->calling = 0;
    me->joy->activebutton = 2;
    me->joy->kickbuttonhits = frameclock.currenttime - 50;
    me->CheckKick();
    EXPECT_EQ(me->calling == frameclock.currenttime, c.calls) << c.what;
    if (c.calls) {
      EXPECT_EQ(me->calltype, 2) << c.what;
      EXPECT_EQ(me->joy->kickbuttonhits, 0) << c.what;  // the press is spent on the call
      // The next tap calls the call off.
      frameclock.currenttime += 300;
      me->joy->kickbuttonhits = frameclock.currenttime - 50;
      me->CheckKick();
      EXPECT_EQ(me->calling, 0) << c.what;
    }
    EXPECT_EQ(me->currentanim, &animStand) << c.what;  // nobody slides 20 yards away
  }
}

TEST_F(PlayerKicksTest, ABallBelowSixTenthsOfHisHeightIsNotHeaded) {
  const float h = float(playertunables.playerheight);
  for (float share : {0.59f, 0.61f}) {
    Mark();
    Place(me, 0, 0);
    PutBall(5, 0, share * h);
    Ball().velocity = 3;
    me->currentanim = &animHeader;
    me->UpdateFundamentals();
    const int headers = me->matchstats->CountStat(kStatHeader);
    me->CheckBallContact();
    const bool headed = share > 0.6f;
    EXPECT_EQ(Saw("HeadBall"), headed) << share;
    EXPECT_EQ(me->matchstats->CountStat(kStatHeader), headers + (headed ? 1 : 0)) << share;
    EXPECT_EQ(Ball().passtoid == -1, !headed) << share;  // a deflection belongs to nobody
    EXPECT_EQ(Ball().lasttouchedby, me) << share;
  }
}

TEST_F(PlayerKicksTest, AKeeperHoldingTheBallCannotBeTackledStanding) {
  const TPlayer::Ptr keeper = P(2, 0);
  Place(keeper, 5, 0);
  keeper->currentanim = &animStandWithBallGK;
  GiveBall(keeper);
  Perceive();
  me->BlockTackle();
  EXPECT_EQ(Ball().controlledby, keeper);
  EXPECT_EQ(me->matchstats->CountStat(kStatBlock), 0);
  EXPECT_NE(keeper->currentanim, &animFall);
  // An outfield dribbler is taken off his feet.
  const TPlayer::Ptr dribbler = P(2, 5);
  Place(dribbler, 5, 0);
  keeper->currentanim = &animStandGK;
  GiveBall(dribbler);
  Perceive();
  me->BlockTackle();
  EXPECT_EQ(dribbler->currentanim, &animFall);
  EXPECT_EQ(Ball().lastkickedby, me);
  EXPECT_EQ(me->matchstats->CountStat(kStatBlock), 1);
}

}  // namespace
