// The ball: its list and handles, the kick of every type in every state, the after-touch and
// its relaxation, the step with and without a controller, the landing prediction and the
// passing lane.
#include <cmath>
#include <limits>
#include <vector>

#include "PlayerTestSupport.h"
#include "match/Ball.h"
#include "match/Joy.h"
#include "match/Weather.h"
#include "minigames/Training.h"

using namespace kv;

namespace {

class BallTest : public kvtest::PlayerTest {
 protected:
  // Two sides of three; home (id 10) attacks -y in the first half. Home slot 2 is the career
  // player.
  void SetUp() override {
    PlayerTest::SetUp();
    TBall::SetUpTunables();
    kvtest::MakeTwoSides(3, 2);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    ball = TBall::CreateBall(0, 0, 0);
    frameclock.currenttime = 10000;
  }
  void TearDown() override {
    weatherglobals.weathertype = 0;
    weatherglobals.snowcover = 0;
    PlayerTest::TearDown();
  }
  TPlayer::Ptr P(int side, int slot) const {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  // A home outfield kicker, not the career player, at (x, y) far from goal.
  TPlayer::Ptr Kicker(float x = 0, float y = 0) {
    TPlayer::Ptr k = P(1, 1);
    k->x = x;
    k->y = y;
    k->distancetogoal_opp = int(std::hypot(x, y + float(pitchglobals.goalline)));
    k->directiontogoal_opp = 270;
    return k;
  }
  TBallRef ball;
};

TEST_F(BallTest, NewBallsAndTheActiveBall) {
  EXPECT_EQ(ball->frame, 1);
  EXPECT_FLOAT_EQ(ball->alph, 1.0f);
  EXPECT_EQ(ball->colour, u"FFFFFF");
  EXPECT_EQ(ball->active, 1);
  const int firstid = ball->id;
  ball->lastkickedby = P(1, 1);
  ball->curlamount = 0.5f;

  weatherglobals.weathertype = 1;
  weatherglobals.snowcover = 0.6f;
  TBallRef second = TBall::CreateBall(5, 6, 7);
  EXPECT_EQ(second->colour, u"FF9900");  // orange on a snowy pitch
  EXPECT_EQ(second->id, firstid + 1);
  EXPECT_EQ(second->oldx, 5);
  EXPECT_EQ(second->oldz, 7);
  EXPECT_TRUE(balllist.active == second);
  EXPECT_TRUE(TBall::GetActiveBall() == second);
  EXPECT_EQ(ball->active, 0);
  EXPECT_FALSE(ball->lastkickedby);  // the old ball forgets its players
  EXPECT_EQ(ball->curlamount, 0);

  // Handles outlive any growth of the list.
  for (int i = 0; i < 600; ++i) TBall::CreateBall(i, 0, 0);
  EXPECT_EQ(ball->id, firstid);
  EXPECT_EQ(second->y, 6);
  EXPECT_EQ(int(balllist.list.size()), 602);
  EXPECT_EQ(TBall::GetActiveBall()->x, 599);

  TBall::ClearAll();
  EXPECT_FALSE(balllist.active);
  EXPECT_FALSE(ball);
  EXPECT_TRUE(balllist.list.empty());
}

TEST_F(BallTest, KickSpeedsClampsAndStateChangesOfEveryKick) {
  const float pp = balltunables.kickpow_pass, ps = balltunables.kickpow_shoot, pl = balltunables.kickpow_lob, ph = balltunables.kickpow_head;
  struct Case {
    const char* what;
    int state, type;
    float power;
    float v, zv;
    int after;
  };
  const Case cases[] = {
      {"pass", kStateInPlay, kKickPass, 10, 60 * pp, balltunables.kickheight_pass, kStateInPlay},
      {"power above 100 is 100", kStateInPlay, kKickShoot, 80, 100 * ps, balltunables.kickheight_shoot,
       kStateInPlay},
      {"corner 60 is 130", kStateCorner, kKickLob, 60, 130 * pl * 1.1f, balltunables.kickheight_lob,
       kStateInPlay},
      {"corner 40 stays 90", kStateCorner, kKickLob, 40, 90 * pl * 1.1f, balltunables.kickheight_lob,
       kStateInPlay},
      {"free kick 60 is 100", kStateFreeKick, kKickLob, 60, 100 * pl, balltunables.kickheight_lob,
       kStateInPlay},
      {"throw-in lob", kStateThrowIn, kKickLob, 20, 70 * pl * 0.85f, balltunables.kickheight_lob,
       kStateInPlay},
      {"throw-in shot", kStateThrowIn, kKickShoot, 20, 70 * ps * 0.85f, balltunables.kickheight_shoot,
       kStateInPlay},
      {"goal kick", kStateGoalKick, kKickLob, 50, 100 * pl * 1.2f, balltunables.kickheight_lob * 1.4f,
       kStateInPlay},
      {"penalty", kStatePenalty, kKickShoot, 30, 80 * ps, balltunables.kickheight_shoot * 1.4f / 50 * 30,
       kStateInPlay},
      {"kick-off", kStateCentre, kKickPass, 0, 50 * pp, balltunables.kickheight_pass, kStateInPlay},
      {"shoot-out", kStateShootOut, kKickShoot, 50, 100 * ps, balltunables.kickheight_shoot * 1.4f,
       kStateShootOutKick},
      {"after the shoot-out kick", kStateShootOutKick, kKickPass, 0, 50 * pp, balltunables.kickheight_pass,
       kStateShootOutKick},
      {"celebration", kStateGoal, kKickPass, 0, 50 * pp, balltunables.kickheight_pass, kStateGoal},
      {"tunnel", kStateTunnel, kKickPass, 0, 50 * pp, balltunables.kickheight_pass, kStateTunnel},
      {"match over", kStateMatchOver, kKickPass, 0, 50 * pp, balltunables.kickheight_pass, kStateMatchOver},
      {"head pass", kStateInPlay, kKickHeadPass, 20, 70 * ph, balltunables.kickheight_head * 0.2f,
       kStateInPlay},
      {"head shot", kStateInPlay, kKickHeadShoot, 20, 70 * ph, balltunables.kickheight_head * 0.75f,
       kStateInPlay},
      {"head lob", kStateInPlay, kKickHeadLob, 20, 70 * ph, balltunables.kickheight_head, kStateInPlay},
      {"unknown type keeps the speeds", kStateInPlay, 9, 20, 1.5f, -0.25f, kStateInPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->ResetPosition(0, 100, 0);
    ball->velocity = 1.5f;
    ball->zvelocity = -0.25f;
    ball->controlledby = P(2, 1);
    matchglobals.matchstate = TMatchStateKind(c.state);
    frameclock.currenttime += 1000;
    TPlayer::Ptr k = Kicker(0, 100);
    ball->Kick(k, 123, c.power, c.type, 0);
    EXPECT_NEAR(ball->velocity, c.v, 1e-4f);
    EXPECT_NEAR(ball->zvelocity, c.zv, 1e-4f);
    EXPECT_EQ(matchglobals.matchstate, c.after);
    EXPECT_EQ(ball->direction, 123);
    EXPECT_FALSE(ball->controlledby);
    EXPECT_EQ(ball->lastkickedby, k);
    EXPECT_EQ(ball->lasttouchedby, k);
    EXPECT_EQ(ball->teaminpossession, 10);
    EXPECT_EQ(ball->kicktime, frameclock.currenttime);
    EXPECT_EQ(ball->lastkicktype, c.type);
    EXPECT_EQ(ball->lastkickmatchstate, c.state);
    EXPECT_EQ(ball->backpass, c.type >= kKickHeadPass && c.type <= kKickHeadLob ? 0 : 1);
    EXPECT_EQ(ball->passtoid,
              c.state == kStateThrowIn && (c.type == kKickLob || c.type == kKickShoot) ? -1 : 0);
  }
  EXPECT_EQ(ballglobals.shootoutkicktime, frameclock.currenttime - 8000);  // stamped by the shoot-out kick
  EXPECT_TRUE(Logged("Kick:HEAD LOB: 20.0000000"));
}

TEST_F(BallTest, KicksNearGoalAreKeptDownAndTheBallStaysOnThePitch) {
  const float yards = TPitch::YardsToPixels(1);
  // A shot from inside 16 yards: a high ball is brought down and driven flat...
  TPlayer::Ptr k = Kicker(0, -float(pitchglobals.goalline) + 10 * yards);
  ball->ResetPosition(0, -pitchglobals.goalline + 100, 30);
  ball->Kick(k, 270, 50, kKickShoot, 0);
  EXPECT_FLOAT_EQ(ball->z, 0.3f * float(playertunables.playerheight));
  EXPECT_FLOAT_EQ(ball->zvelocity, balltunables.kickheight_pass);
  // ...and one off the grass keeps half its lift.
  matchglobals.matchstate = kStateInPlay;
  ball->ResetPosition(0, -pitchglobals.goalline + 100, 0);
  ball->Kick(k, 270, 50, kKickShoot, 0);
  EXPECT_FLOAT_EQ(ball->zvelocity, balltunables.kickheight_shoot * 0.5f);
  // A lob from inside 12 yards is half as high, and a sliding kicker's ball is no back-pass.
  matchglobals.matchstate = kStateInPlay;
  k->currentanim = &animSlide;
  ball->Kick(k, 270, 50, kKickLob, 0);
  EXPECT_FLOAT_EQ(ball->zvelocity, balltunables.kickheight_lob * 0.5f);
  EXPECT_EQ(ball->backpass, 0);
  EXPECT_EQ(ball->slidekick, 1);
  // A kick from off the pitch is brought back onto it.
  matchglobals.matchstate = kStateCorner;
  ball->ResetPosition(pitchglobals.sideline + 6, -pitchglobals.goalline - 2, 0);
  ball->Kick(Kicker(), 200, 10, kKickLob, 0);
  EXPECT_EQ(ball->x, float(pitchglobals.sideline - 3));
  EXPECT_EQ(ball->y, float(-pitchglobals.goalline + 3));
}

TEST_F(BallTest, AShotOnGoalIsCountedForItsSide) {
  TPlayer::Ptr k = Kicker(0, -300);
  ball->ResetPosition(0, -300, 0);
  ball->Kick(k, 270, 40, kKickShoot, 0);
  EXPECT_EQ(matchglobals.statshots[0], 1);
  EXPECT_EQ(matchglobals.statshots[1], 0);
  // Wide of the line it attacks: no shot.
  ball->ResetPosition(0, -300, 0);
  ball->Kick(k, 200, 40, kKickShoot, 0);
  EXPECT_EQ(matchglobals.statshots[0], 1);
}

TEST_F(BallTest, TheUserSKicksInADrillAreNeverWeak) {
  TPlayer::Ptr me = P(1, 2);
  ASSERT_TRUE(me->tamsen);
  currentprofile->energy = 0;
  me->happiness = 0;
  TTraining::run.trainingtype = 3;
  for (int i = 0; i < 40; ++i) {
    matchglobals.matchstate = kStateInPlay;
    ball->ResetPosition(0, 0, 0);
    ball->Kick(me, 90, 50, kKickShoot, 0);
    ASSERT_EQ(ball->lastkicktype, kKickShoot);
    ASSERT_EQ(ball->direction, 90);
  }
  // In a match, exhausted, some of them are: half power, a pass, knocked off line.
  TTraining::run.trainingtype = 0;
  int weak = 0;
  for (int i = 0; i < 40; ++i) {
    matchglobals.matchstate = kStateInPlay;
    ball->ResetPosition(0, 0, 0);
    ball->Kick(me, 90, 50, kKickShoot, 0);
    if (ball->lastkicktype == kKickPass) {
      // Tired: half power and 20 to 40 degrees off; unhappy: three quarters and 10 to 30.
      ++weak;
      const float off = std::fabs(ball->direction - 90);
      if (std::fabs(ball->velocity - 75 * balltunables.kickpow_pass) < 1e-4f)
        EXPECT_TRUE(off >= 20 && off <= 40) << ball->direction;
      else
        EXPECT_TRUE(std::fabs(ball->velocity - 87.5f * balltunables.kickpow_pass) < 1e-4f && off >= 10 &&
                    off <= 30)
            << ball->velocity << " " << ball->direction;
    }
  }
  EXPECT_GT(weak, 0);
  EXPECT_LT(weak, 40);
}

TEST_F(BallTest, AfterTouchBendsDipsAndLiftsTheBallInsideItsWindow) {
  TPlayer::Ptr k = Kicker();
  k->controller = 1;
  k->flair = 10;  // the full curlinc and curlmax
  k->joy = TJoy::CreateJoy();
  ball->Kick(k, 0, 30, kKickShoot, 0);
  const int kicked = frameclock.currenttime;

  // The stick across the flight: the curl grows by curlinc a step up to curlmax.
  k->joy->direction = 90;
  k->joy->force = 0.9f;
  frameclock.currenttime = kicked + 50;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->curlamount, 0);  // not in the first 50 ms
  frameclock.currenttime = kicked + 75;
  ball->CheckAfterTouch();
  EXPECT_FLOAT_EQ(ball->curlamount, balltunables.curlinc);
  for (int i = 0; i < 1000; ++i) ball->CheckAfterTouch();
  EXPECT_LE(ball->curlamount, balltunables.curlmax + balltunables.curlinc);
  EXPECT_GE(ball->curlamount, balltunables.curlmax);
  // The other way it bends back.
  k->joy->direction = 270;
  ball->CheckAfterTouch();
  EXPECT_LT(ball->curlamount, balltunables.curlmax);

  // Pushed on, the ball dips; pulled back, it climbs and carries.
  k->joy->direction = 0;
  float zv = ball->zvelocity, v = ball->velocity;
  ball->CheckAfterTouch();
  EXPECT_FLOAT_EQ(ball->zvelocity, zv - 2 * balltunables.curlinc);
  EXPECT_EQ(ball->velocity, v);
  k->joy->direction = 180;
  zv = ball->zvelocity;
  ball->CheckAfterTouch();
  EXPECT_FLOAT_EQ(ball->zvelocity, zv + 2 * balltunables.curlinc);
  EXPECT_FLOAT_EQ(ball->velocity, v + balltunables.curlinc);

  // A soft touch of the stick does nothing.
  k->joy->force = 0.4f;
  zv = ball->zvelocity;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->zvelocity, zv);

  // A pass to a team-mate has no after-touch: its curl only relaxes.
  k->joy->force = 0.9f;
  ball->passtoid = P(1, 2)->id;
  const float curl = ball->curlamount;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->zvelocity, zv);
  EXPECT_FLOAT_EQ(ball->curlamount, curl - balltunables.curlinc * 0.25f);
}

TEST_F(BallTest, OutsideTheWindowTheCurlRelaxes) {
  TPlayer::Ptr k = Kicker();
  k->flair = 10;
  ball->Kick(k, 0, 30, kKickShoot, 0);
  frameclock.currenttime += balltunables.aftertouchtime;  // the window has closed
  const float inc = balltunables.curlinc;
  ball->curlamount = 3 * inc;
  int steps = 0;
  while (ball->curlamount > inc && steps < 100) {
    const float before = ball->curlamount;
    ball->CheckAfterTouch();
    EXPECT_NEAR(before - ball->curlamount, inc * 0.25f, 1e-6f);
    ++steps;
  }
  EXPECT_GE(steps, 8);
  EXPECT_LE(steps, 9);
  EXPECT_GT(ball->curlamount, 0.75f * inc);
  const float rest = ball->curlamount;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->curlamount, rest);  // no further than inc
  ball->curlamount = -3 * inc;
  ball->CheckAfterTouch();
  EXPECT_NEAR(ball->curlamount, -2.75f * inc, 1e-6f);
  ball->curlamount = 0;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->curlamount, 0);

  // A header has neither after-touch nor relaxation, with or without a kicker.
  for (bool kicker : {true, false}) {
    ball->Kick(k, 0, 30, kKickHeadShoot, 0);
    if (!kicker) ball->lastkickedby.reset();
    ball->curlamount = 3 * inc;
    frameclock.currenttime += balltunables.aftertouchtime;
    ball->CheckAfterTouch();
    EXPECT_EQ(ball->curlamount, 3 * inc);
  }
}

TEST_F(BallTest, TheComputerChoosesItsAfterTouchFromTheMinute) {
  TPlayer::Ptr keeper = P(1, 0);
  keeper->x = 0;
  keeper->y = float(pitchglobals.goalline) - 50;
  keeper->distancetogoal_opp = 1000;
  keeper->flair = 10;
  ball->ResetPosition(0, pitchglobals.goalline - 50, 0);
  ball->Kick(keeper, 270, 50, kKickLob, 0);
  frameclock.currenttime = ball->kicktime + 100;
  matchglobals.matchminute = 5;  // (5 mod 11 - 5) * 5 + 180: straight back, the ball climbs
  const float zv = ball->zvelocity;
  ball->CheckAfterTouch();
  EXPECT_FLOAT_EQ(ball->zvelocity, zv + 2 * balltunables.curlinc);

  // An outfield player inside 18 yards of goal leaves his kick alone.
  TPlayer::Ptr k = Kicker(0, -float(pitchglobals.goalline) + 100);
  k->flair = 10;
  ball->ResetPosition(0, -pitchglobals.goalline + 100, 0);
  ball->Kick(k, 270, 50, kKickShoot, 0);
  frameclock.currenttime = ball->kicktime + 100;
  const TBall before = *ball;
  ball->CheckAfterTouch();
  EXPECT_EQ(ball->zvelocity, before.zvelocity);
  EXPECT_EQ(ball->curlamount, before.curlamount);
}

TEST_F(BallTest, RollingFramesAndFading) {
  struct Case {
    float direction;
    int first, low, high;
  };
  for (const Case& c : {Case{90, 1, 0, 5}, Case{270, 1, 0, 5}, Case{0, 6, 6, 11},
                        Case{180, 6, 6, 11}}) {
    ball->frame = c.first;
    ball->direction = c.direction;
    ball->velocity = 2;
    for (int i = 0; i < 30; ++i) {
      frameclock.currenttime += 60;
      ball->UpdateAnimation();
      ASSERT_GE(ball->frame, c.low) << c.direction;
      ASSERT_LE(ball->frame, c.high) << c.direction;
    }
  }
  ball->velocity = 0.1f;
  const int f = ball->frame;
  frameclock.currenttime += 60;
  ball->UpdateAnimation();
  EXPECT_EQ(ball->frame, f);
  // Not every step: a frame lasts 50 ms.
  ball->velocity = 2;
  ball->UpdateAnimation();
  const int g = ball->frame;
  frameclock.currenttime += 25;
  ball->UpdateAnimation();
  EXPECT_EQ(ball->frame, g);

  // An old ball fades; the active one comes back in.
  TBallRef old = ball;
  TBall::CreateBall(0, 0, 0);
  old->UpdateAlpha();
  EXPECT_FLOAT_EQ(old->alph, 0.985f);
  balllist.active->alph = 0.5f;
  balllist.active->UpdateAlpha();
  EXPECT_FLOAT_EQ(balllist.active->alph, 0.525f);
  matchglobals.matchstate = kStateCentre;
  old->UpdateAlpha();
  EXPECT_EQ(old->alph, 0);
}

TEST_F(BallTest, HeldAtTheRestartSpotOrOverTheThrowerSHead) {
  matchglobals.matchstate = kStateFreeKick;
  ball->SetUpSetPieceBall(-500, 40, 10);
  EXPECT_EQ(ball->setpiecex, -pitchglobals.sideline);  // clamped onto the pitch
  EXPECT_EQ(ball->x, -500);               // until the next step
  ball->velocity = 5;
  ball->UpdateMovement();
  EXPECT_EQ(ball->x, -pitchglobals.sideline);
  EXPECT_EQ(ball->y, 40);
  EXPECT_EQ(ball->velocity, 0);
  EXPECT_TRUE(Logged("SetUpSetPieceBall:-500, 40   Team:10"));

  matchglobals.matchstate = kStateThrowIn;
  TPlayer::Ptr t = P(1, 1);
  t->x = -float(pitchglobals.sideline);
  t->y = 100;
  t->currentanim = &animThrowInHold;
  ball->controlledby = t;
  ball->UpdateMovement();
  EXPECT_EQ(ball->x, -pitchglobals.sideline - 2);
  EXPECT_EQ(ball->y, 99);
  EXPECT_EQ(ball->z, playertunables.playerheight - 5);
}

TEST_F(BallTest, AControlledBallRunsAheadOfItsPlayer) {
  TPlayer::Ptr c = P(1, 1);
  c->x = 100;
  c->y = 100;
  c->direction = 0;
  c->speed = 2;
  ball->ResetPosition(100, 100, 0);
  ball->controlledby = c;
  ball->passtoid = 7;
  for (int i = 0; i < 40; ++i) ball->UpdateMovement();
  EXPECT_NEAR(ball->x, 100 + (6 + 3 * 2) * 1.25f, 0.01f);
  EXPECT_NEAR(ball->y, 100, 0.01f);
  EXPECT_EQ(ball->passtoid, 0);
  EXPECT_EQ(ball->lastkickedby, c);
  EXPECT_EQ(ball->teaminpossession, 10);
  EXPECT_EQ(c->kickx, int(ball->oldx));
  ball->UpdateMetaBall();
  EXPECT_EQ(ball->metax, c->metax);

  // The scorer runs off with the ball circling in his hands; anyone else loses it.
  matchglobals.matchstate = kStateGoal;
  matchglobals.goalscorer = c;
  const float d = ball->direction;
  ball->UpdateMovement();
  EXPECT_EQ(ball->controlledby, c);
  EXPECT_EQ(ball->direction, d + 10);
  matchglobals.goalscorer = P(2, 1);
  ball->UpdateMovement();
  EXPECT_FALSE(ball->controlledby);
  // Only play and the scorer's celebration keep a controller.
  ball->controlledby = c;
  matchglobals.matchstate = kStateMatchOver;
  ball->UpdateMovement();
  EXPECT_FALSE(ball->controlledby);
}

TEST_F(BallTest, AShootOutKickHeadingAwayFromGoalIsOver) {
  matchglobals.matchstate = kStateShootOutKick;
  ballglobals.shootoutkicktime = frameclock.currenttime;
  ball->velocity = 3;
  ball->direction = 270;  // toward the goal at -y
  ball->UpdateMovement();
  EXPECT_EQ(ballglobals.shootoutkicktime, frameclock.currenttime);
  ball->direction = 80;  // rebounding out
  ball->UpdateMovement();
  EXPECT_EQ(ballglobals.shootoutkicktime, 0);
  EXPECT_FLOAT_EQ(ball->GetHeightScale(20), 1.2f);
}

TEST_F(BallTest, AKeeperCannotCarryTheBallOverHisLine) {
  TPlayer::Ptr keeper = P(1, 0);
  keeper->currentanim = &animWalkWithBallGK;
  keeper->x = 0;
  keeper->y = float(pitchglobals.goalline) + 5;
  keeper->direction = 90;
  keeper->speed = 1;
  ASSERT_TRUE(keeper->KeeperHoldingBall());
  ball->ResetPosition(0, pitchglobals.goalline - 8, 0);
  ball->controlledby = keeper;
  for (int i = 0; i < 30; ++i) {
    ball->UpdateMovement();
    ASSERT_LE(ball->y, float(pitchglobals.goalline - 5));
  }
  EXPECT_EQ(ball->y, float(pitchglobals.goalline - 5));
  EXPECT_EQ(ball->z, 0);
  // Nor over the other one.
  keeper->y = -float(pitchglobals.goalline) - 5;
  keeper->direction = 270;
  ball->ResetPosition(0, -pitchglobals.goalline + 8, 0);
  for (int i = 0; i < 30; ++i) ball->UpdateMovement();
  EXPECT_EQ(ball->y, float(-pitchglobals.goalline + 5));
  // An outfield player is not held back.
  keeper->selectionno = 1;
  ball->ResetPosition(0, -pitchglobals.goalline + 8, 0);
  for (int i = 0; i < 30; ++i) ball->UpdateMovement();
  EXPECT_LT(ball->y, float(-pitchglobals.goalline + 5));
}

TEST_F(BallTest, APassEndsWhenTheBallMovesAwayFromItsReceiver) {
  TPlayer::Ptr to = P(1, 2);
  to->x = 0;
  to->y = -100;
  TPlayer::Ptr k = Kicker(0, 0);
  ball->Kick(k, 270, 0, kKickPass, to->id);
  EXPECT_FLOAT_EQ(ball->disttoreciever, 100);
  ball->UpdateMovement();
  EXPECT_EQ(ball->passtoid, to->id);
  EXPECT_LT(ball->disttoreciever, 100);
  ball->direction = 90;  // turned away
  ball->UpdateMovement();
  EXPECT_EQ(ball->passtoid, 0);
}

TEST_F(BallTest, ThePredictionFindsTheLandingAndAlwaysEnds) {
  // A lofted ball: the prediction after the first step is where it comes down.
  ball->Kick(Kicker(0, 300), 270, 50, kKickLob, 0);
  ball->UpdateMovement();
  ball->UpdateMetaBall();
  const float mx = ball->metax, my = ball->metay;
  EXPECT_NE(ball->jumpy, 0);  // it passes over the players' heads on the way down
  int steps = 0;
  while (ball->z > 0 && steps++ < 1000) ball->UpdateMovement();
  EXPECT_NEAR(ball->x, mx, 1.0f);
  EXPECT_NEAR(ball->y, my, 1.0f);

  // Tunables that never stop the ball, or a speed that is no number, end all the same.
  balltunables.fricGrass = 1;
  ball->ResetPosition(0, 0, 0);
  ball->direction = 0;
  ball->velocity = 10;
  ball->UpdateMetaBall();
  EXPECT_NEAR(ball->metax, 10.0f * TBall::kMaxPredictionSteps, 1.0f);
  // In the air without gravity or drag only the cap ends it, after exactly its steps.
  balltunables.gravity = 0;
  balltunables.fricAir = 1;
  ball->z = 5;
  ball->zvelocity = 0;
  ball->UpdateMetaBall();
  EXPECT_NEAR(ball->metax, 10.0f * TBall::kMaxPredictionSteps, 1.0f);
  EXPECT_NEAR(ball->metay, 0.0f, 1.0f);
  // A speed that is no number ends in the air and on the ground, and the prediction leaves the
  // ball itself as it was.
  for (const float z : {5.0f, 0.0f}) {
    SCOPED_TRACE(z);
    ball->z = z;
    ball->velocity = std::numeric_limits<float>::quiet_NaN();
    ball->UpdateMetaBall();
    EXPECT_EQ(ball->x, 0.0f);
    EXPECT_EQ(ball->y, 0.0f);
    EXPECT_EQ(ball->z, z);
    EXPECT_EQ(ball->direction, 0.0f);
    EXPECT_TRUE(std::isnan(ball->velocity));
  }
}

TEST_F(BallTest, APassingLaneIsBlockedByAPlayerOrWhereHeIsGoing) {
  TPlayer::Ptr to = P(1, 2);
  to->x = 0;
  to->y = -300;
  ball->ResetPosition(0, 0, 0);
  for (const auto& p : *playerglobals.players) {
    if (p == to) continue;
    p->x = p->metax = 300;  // out of the way
    p->y = p->metay = 300;
  }
  EXPECT_EQ(ball->CanSeePlayer(to), 1);
  TPlayer::Ptr q = P(2, 1);
  q->x = 5;
  q->y = -150;
  EXPECT_EQ(ball->CanSeePlayer(to), 0);
  q->y = -15;  // within two yards of the ball: he is beaten already
  EXPECT_EQ(ball->CanSeePlayer(to), 1);
  // The lane's half width, and half that for where a man is going.
  const float r = TPitch::YardsToPixels(balltunables.passcheckradius);
  q->x = 200;
  q->y = -150;
  q->metax = 0.4f * r;  // heading into the lane
  q->metay = -150;
  EXPECT_EQ(ball->CanSeePlayer(to), 0);
  q->metax = 0.75f * r;  // beyond half the lane's width
  EXPECT_EQ(ball->CanSeePlayer(to), 1);
  ball->controlledby = to;
  q->metax = 0;
  EXPECT_EQ(ball->CanSeePlayer(to), 1);
}

// The man who blocked a lane last is asked first the next time, but the answer is always
// whether anybody stands in it now: each man in turn, wherever the walk starts, and after the
// list has shrunk under the slot it would start at.
TEST_F(BallTest, APassingLaneIsBlockedByWhoeverStandsInItNow) {
  TPlayer::Ptr to = P(1, 2);
  to->x = to->metax = 0;
  to->y = to->metay = -300;
  ball->ResetPosition(0, 0, 0);
  const auto stand = [](TPlayer& p, bool inlane) {
    p.x = p.metax = inlane ? 5.0f : 300.0f;
    p.y = p.metay = inlane ? -150.0f : 300.0f;
  };
  std::vector<TPlayer::Ptr> others;
  for (const auto& p : *playerglobals.players)
    if (p != to) {
      stand(*p, false);
      others.push_back(p);
    }
  ASSERT_GE(others.size(), 3u);
  EXPECT_EQ(ball->CanSeePlayer(*to), 1);
  for (int round = 0; round < 2; ++round)
    for (const auto& q : others) {
      SCOPED_TRACE(q->id);
      stand(*q, true);
      EXPECT_EQ(ball->CanSeePlayer(*to), 0);
      stand(*q, false);
      EXPECT_EQ(ball->CanSeePlayer(*to), 1);
    }
  // The last man blocks; then a man before him leaves the list, and his slot with it.
  const TPlayer::Ptr last = others.back();
  stand(*last, true);
  EXPECT_EQ(ball->CanSeePlayer(*to), 0);
  ASSERT_TRUE(playerglobals.players->RemoveObject(others.front().get()));
  EXPECT_EQ(ball->CanSeePlayer(*to), 0);
  stand(*last, false);
  stand(*others[1], true);
  EXPECT_EQ(ball->CanSeePlayer(*to), 0);
  stand(*others[1], false);
  EXPECT_EQ(ball->CanSeePlayer(*to), 1);
}

TEST_F(BallTest, KickTypeNames) {
  const char* names[] = {"NONE", "PASS", "SHOOT", "LOB", "HEAD PASS", "HEAD SHOOT", "HEAD LOB",
                         "NONE"};
  for (int t = 0; t <= 7; ++t) EXPECT_EQ(TBall::GetStringKickType(t), FromUtf8(names[t]));
}

}  // namespace
