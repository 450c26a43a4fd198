// One footballer's step on a small built match: walking, jogging and running, the receiver the
// human's stick picks, who the computer may pass to, the steered player's markers and the
// offside flag as drawn, the animation tables played once and held, and the goal celebrations
// with the career player's rewards.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "PlayerTestSupport.h"
#include "RecordingTarget.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/Particle.h"
#include "ui/ScreenMessage.h"
#include "minigames/Training.h"
#include "world/Competition.h"

using namespace kv;

// The allocation counter of the draw list tests (DrawObTest.cpp replaces operator new).
extern std::atomic<bool> countallocs;
extern std::atomic<long> allocs;

namespace {

class PlayerStepTest : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    kvtest::MakeTwoSides(12, 3);  // slots 0..10 on the pitch, 11 on the bench
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.matchhometeam->controller = 1;
    currentprofile->energy = 100;
    balllist.active = TBall::CreateBall(0, 300, 0);
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->currentanim = &animStand;
      // Far out of each other's way (and of the stick's lines) unless a test places them.
      p->x = -float(p->id) * 1000;
      p->y = float(p->id) * 1000;
    }
    me = P(1, 3);
    me->controller = 1;
    me->x = me->y = 0;
    TDrawOb::ClearAll();
    TDrawOb::SetDrawTarget(&rec);
  }
  void TearDown() override {
    TDrawOb::SetDrawTarget(nullptr);
    TDrawOb::ClearAll();
    TTraining::run.trainingtype = 0;
    TCameraMan::ClearAll();
    TParticle::ClearAll();
    TScreenMessage::ClearAll(1);
    PlayerTest::TearDown();
  }
  TPlayer::Ptr P(int side, int slot) const {
    return (side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  // The speed added by one step from standing still, the stick held at `dir`.
  float Push(const TPlayer::Ptr& p, float dir) {
    p->xvel = p->yvel = 0;
    p->joy->direction = dir;
    p->joy->force = 0.9f;
    p->UpdateMovement();
    return std::hypot(p->xvel, p->yvel) / playertunables.playerfriction;
  }
  float Yards(float y) const { return TPitch::YardsToPixels(y); }

  kvtest::RecordingTarget rec;
  TPlayer::Ptr me;
};

TEST_F(PlayerStepTest, WalkJogAndRunAfterRunningStraight) {
  const float s = me->pace;
  frameclock.currenttime = 1000;
  me->runtime = 1000;
  me->direction = 0;
  struct Case {
    int at;
    float speed;
  };
  for (const Case& c : {Case{1000, s * playertunables.walkingspeed}, Case{1500, s * playertunables.walkingspeed},
                        Case{1501, s * playertunables.joggingspeed}, Case{2500, s * playertunables.joggingspeed},
                        Case{2501, s}}) {
    frameclock.currenttime = c.at;
    me->direction = 0;
    EXPECT_NEAR(Push(me, 0), c.speed, 1e-5) << c.at;
  }
  // A turn of 35 degrees starts the run again at walking pace; 34 does not.
  frameclock.currenttime = 5000;
  me->direction = 0;
  EXPECT_NEAR(Push(me, 34), s, 1e-5);
  me->direction = 0;
  EXPECT_NEAR(Push(me, 35), s * playertunables.walkingspeed, 1e-5);
  EXPECT_EQ(me->runtime, 5000);

  // With the ball he runs at his dribbling speed and a turn of 20 degrees already slows him.
  balllist.active->controlledby = me;
  frameclock.currenttime = 7000;
  me->direction = 0;
  EXPECT_NEAR(Push(me, 19), me->dribbling, 1e-5);
  me->direction = 0;
  EXPECT_NEAR(Push(me, 20), me->dribbling * playertunables.walkingspeed, 1e-5);
}

TEST_F(PlayerStepTest, EnergyDifficultyAndDrinkSlowThePlayers) {
  frameclock.currenttime = 9000;
  me->runtime = 0;
  me->direction = 0;
  const float full = Push(me, 0);
  currentprofile->energy = 4;
  EXPECT_NEAR(Push(me, 0), full * 0.85f, 1e-5);
  // The career player's energy tells on his whole side and the opponents too.
  TPlayer::Ptr opp = P(2, 5);
  opp->runtime = 0;
  opp->controller = 0;
  opp->desx = opp->x + 1000;
  opp->desy = opp->y;
  opp->xvel = opp->yvel = 0;
  opp->UpdateMovement();
  // A computer side on normal difficulty runs at 92.5 percent.
  EXPECT_NEAR(std::hypot(opp->xvel, opp->yvel) / playertunables.playerfriction, opp->pace * 0.925f * 0.85f,
              1e-5);
  currentprofile->energy = 12;
  EXPECT_NEAR(Push(me, 0), full * 0.95f, 1e-5);
  // A booze fit halves his speed for 2.5 s.
  currentprofile->energy = 50;
  me->boozecount = 1;
  me->boozedup = frameclock.currenttime - 2499;
  EXPECT_NEAR(Push(me, 0), full * 0.5f, 1e-5);
  me->boozedup = frameclock.currenttime - 2500;
  EXPECT_NEAR(Push(me, 0), full, 1e-5);
  // A match without a career player (computer against computer) has no career legs to feel.
  currentprofile->energy = 4;
  me->tamsen = 0;
  EXPECT_NEAR(Push(me, 0), full, 1e-5);
}

TEST_F(PlayerStepTest, CareerPlayerSpendsEnergyByDistance) {
  me->tamsen = 1;
  currentprofile->energy = 50;
  frameclock.currenttime = 3000;
  me->runtime = 0;
  me->direction = 0;
  Push(me, 0);
  const float moved = std::hypot(me->x - me->oldx, me->y - me->oldy);
  EXPECT_GT(moved, 0);
  EXPECT_NEAR(currentprofile->energy, 50 - moved * playertunables.energydrain, 1e-4);
  EXPECT_FLOAT_EQ(me->matchstats->distance, float(int(moved)));
}

TEST_F(PlayerStepTest, KeeperCarryingTheBallOutOfHisBoxMakesItABackPass) {
  TPlayer::Ptr k = P(1, 0);
  k->currentanim = &animStandWithBallGK;
  balllist.active->controlledby = k;
  k->x = 0;
  k->y = float(pitchglobals.goalline - 40);  // home attacks -y in the first half: his box is at +y
  k->joy->force = 0;
  k->UpdateMovement();
  EXPECT_EQ(balllist.active->backpass, 0);
  k->y = 0;
  k->UpdateMovement();
  EXPECT_EQ(balllist.active->backpass, 1);
}

TEST_F(PlayerStepTest, HumanReceiverIsChosenByTheStick) {
  // Home attacks the goal at -y (straight up, 270 degrees).
  me->UpdateFundamentals();
  TPlayer::Ptr near = P(1, 5), far = P(1, 6), bench = P(1, 11);
  struct Case {
    const char* what;
    float stick;
    float nearangle;  // where the near team-mate stands, 20 yards away
    int expected;     // 0 none, 1 the near man
  };
  const Case cases[] = {
      {"at goal, mate 30 degrees off: a shot", 270, 300, 0},
      {"at goal, mate 10 degrees off and nearer than the goal", 270, 280, 1},
      {"across the pitch, mate 60 degrees off: best but dropped", 0, 60, 0},
      {"across the pitch, mate 40 degrees off", 0, 40, 1},
  };
  for (const Case& c : cases) {
    near->x = float(std::cos(c.nearangle * 3.14159265 / 180)) * Yards(20);
    near->y = float(std::sin(c.nearangle * 3.14159265 / 180)) * Yards(20);
    frameclock.currenttime += 200;
    me->joy->direction = c.stick;
    me->joy->force = 0.9f;
    me->UpdateTeamMateId_Human();
    EXPECT_EQ(me->teammateid, c.expected ? near->id : 0) << c.what;
  }
  // A substitute standing right on the line of the stick is never picked.
  bench->x = 0;
  bench->y = -Yards(5);
  near->x = 10000;
  frameclock.currenttime += 200;
  me->joy->direction = 270;
  me->UpdateTeamMateId_Human();
  EXPECT_EQ(me->teammateid, 0);
  // The choice holds for 100 ms whatever the stick does.
  near->x = 0;
  near->y = -Yards(10);
  frameclock.currenttime += 200;
  me->UpdateTeamMateId_Human();
  EXPECT_EQ(me->teammateid, near->id);
  near->x = 10000;
  frameclock.currenttime += 99;
  me->UpdateTeamMateId_Human();
  EXPECT_EQ(me->teammateid, near->id);
  (void)far;
}

TEST_F(PlayerStepTest, KeepersSubstitutesAndTheSentOffAreNoPassTargets) {
  // Everybody near the middle, the ball with a home player.
  for (const TPlayer::Ptr& p : *playerglobals.players) p->x = float(p->selectionno % 11) * 20 - 100;
  balllist.active->controlledby = P(1, 2);
  P(1, 7)->matchstats->reds = 1;
  TPlayer::UpdateAll();
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    if (p->selectionno == 0 || p->selectionno > 10 || p->matchstats->reds) {
      EXPECT_EQ(p->passpotential, 0) << p->id;
    }
  }
  // The computer's receiver is the best scored team-mate, never one of those.
  TPlayer::Ptr carrier = P(1, 2);
  carrier->controller = 0;
  carrier->UpdateTeamMateId_CPU();
  ASSERT_GT(carrier->teammateid, 0);
  TPlayer::Ptr mate = TPlayer::GetPlayerById(carrier->teammateid);
  EXPECT_EQ(mate->teamid, carrier->teamid);
  EXPECT_GE(mate->selectionno, 1);
  EXPECT_LE(mate->selectionno, 10);
  EXPECT_NE(mate, P(1, 7));
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) {
    if (p->selectionno <= 10 && !p->matchstats->reds) {
      EXPECT_LE(p->passpotential, mate->passpotential);
    }
  }

  // In the tackling drill the scores are drawn afresh within their ranges.
  TTraining::run.trainingtype = 4;
  TPlayer::UpdatePassPotentialAll();
  EXPECT_GE(carrier->passpotential, 1);
  EXPECT_LE(carrier->passpotential, 90);
  EXPECT_EQ(P(1, 0)->passpotential, 0);
}

// The nearest opponent counts whole pixels: of two at the same whole distance the first in the
// list is kept, one a pixel further along a line is not, team-mates, the bench and the sent
// off never count.
TEST_F(PlayerStepTest, NearestOpponentByWholePixelsFirstOfEquals) {
  struct Case {
    const char* what;
    float ax, ay;  // away slot 4
    float bx, by;  // away slot 7, later in the list
    int nearest;   // slot, or -1 for none of the two
    int distance;
  };
  const Case cases[] = {
      {"the nearer", 0, 30, 0, 20, 7, 20},
      {"equal whole pixels, the first", 30.9f, 0, 0, 30.2f, 4, 30},
      {"a pixel further along x", 0, 30, 31, 0, 4, 30},
      {"just under a pixel further along the diagonal", 0, 30, 21.9f, 21.9f, 4, 30},
      {"nearer on the diagonal", 0, 30, 21, 21, 7, 29},
  };
  for (const Case& c : cases) {
    P(2, 4)->x = c.ax, P(2, 4)->y = c.ay;
    P(2, 7)->x = c.bx, P(2, 7)->y = c.by;
    me->UpdateOpponent();
    EXPECT_EQ(me->opponentid, P(2, c.nearest)->id) << c.what;
    EXPECT_EQ(me->distancetoopponent, float(c.distance)) << c.what;
  }
  // Nobody else counts, however near.
  P(2, 4)->x = P(2, 7)->x = 500, P(2, 4)->y = P(2, 7)->y = 0;
  P(1, 5)->x = 1, P(1, 5)->y = 0;     // a team-mate
  P(2, 11)->x = 2, P(2, 11)->y = 0;   // the bench
  P(2, 2)->x = 3, P(2, 2)->y = 0;
  P(2, 2)->matchstats->reds = 1;      // sent off, still walking
  me->UpdateOpponent();
  EXPECT_NE(me->opponentid, P(1, 5)->id);
  EXPECT_NE(me->opponentid, P(2, 11)->id);
  EXPECT_NE(me->opponentid, P(2, 2)->id);
}

TEST_F(PlayerStepTest, ArrowFrameFollowsTheKickPower) {
  playerglobals.imgArrowGreen = CreateImage(8, 8, 20);
  playerglobals.imgArrowYellow = CreateImage(8, 8, 20);
  playerglobals.imgHighlight = CreateImage(8, 8);
  struct Case {
    float power;
    int frame;
  };
  for (const Case& c : {Case{0, 0}, Case{15, 0}, Case{16.7f, 1}, Case{30, 9}, Case{46.35f, 19},
                        Case{80, 19}}) {
    me->kickpower = c.power;
    me->kickdirection = 45;
    me->Render(1);
    TDrawOb::RenderAll(1, 0, 0);
    auto arrows = rec.Of(playerglobals.imgArrowGreen);
    ASSERT_EQ(arrows.size(), 1u) << c.power;
    EXPECT_EQ(arrows[0].frame, c.frame) << c.power;
    EXPECT_EQ(arrows[0].rot, 45);
    rec.Clear();
  }
  // Booked: the yellow arrow; with the computer driving him (a kick-off) a yellow ring.
  me->matchstats->yellows = 1;
  me->kickdirection = -1;
  me->direction = 90;
  me->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  ASSERT_EQ(rec.Of(playerglobals.imgArrowYellow).size(), 1u);
  EXPECT_EQ(rec.Of(playerglobals.imgArrowYellow)[0].rot, 90);
  EXPECT_TRUE(rec.Of(playerglobals.imgArrowGreen).empty());
  rec.Clear();
  matchglobals.matchstate = kStateCentre;
  me->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_TRUE(rec.Of(playerglobals.imgArrowYellow).empty());
  EXPECT_EQ(rec.Of(playerglobals.imgHighlight).size(), 1u);
}

TEST_F(PlayerStepTest, OffsideFlagFadesInAndOut) {
  playerglobals.imgOffsideFlag = CreateImage(8, 8);
  TPlayer::Ptr p = P(1, 9);
  p->x = p->oldx = 100;
  p->offside = 1;
  balllist.active->controlledby = P(2, 4);
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    p->Render(1);
    TDrawOb::RenderAll(1, 0, 0);
    auto flags = rec.Of(playerglobals.imgOffsideFlag);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_GT(flags[0].alpha, last);
    last = flags[0].alpha;
    rec.Clear();
  }
  EXPECT_NEAR(last, 10 * 0.1f - 9 * 0.035f, 1e-4);
  // Onside again: nothing drawn, the flag's alpha falls 0.035 a frame to nothing.
  p->offside = 0;
  const float a = p->offsidealpha;
  p->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_TRUE(rec.Of(playerglobals.imgOffsideFlag).empty());
  EXPECT_NEAR(p->offsidealpha, a - 0.035f, 1e-5);
  for (int i = 0; i < 40; ++i) p->Render(1);
  EXPECT_LE(p->offsidealpha, 0);
  EXPECT_GT(p->offsidealpha, -0.035f);
  // A pass from his own side that found him onside shows no flag.
  p->offside = 1;
  balllist.active->controlledby.reset();
  balllist.active->teaminpossession = p->teamid;
  TDrawOb::ClearAll();
  p->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_TRUE(rec.Of(playerglobals.imgOffsideFlag).empty());
}

TEST_F(PlayerStepTest, CareerPlayersStatusAndEnergyBar) {
  enginemedia.imgEnergyBack = CreateImage(8, 8);
  enginemedia.imgEnergyBackRed = CreateImage(8, 8);
  enginemedia.imgEnergy = CreateImage(8, 8);
  enginemedia.imgBoozeFace = CreateImage(8, 8);
  me->tamsen = 1;
  matchglobals.matchstate = kStateThrowIn;  // play stands: the bar fades in
  currentprofile->energy = 25;
  for (int i = 0; i < 10; ++i) me->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  ASSERT_EQ(rec.Of(enginemedia.imgEnergyBackRed).size(), 10u);
  EXPECT_NEAR(rec.Of(enginemedia.imgEnergyBackRed).back().alpha, 0.2f, 1e-5);
  EXPECT_NEAR(rec.Of(enginemedia.imgEnergy).back().sx, (25.0f - 100) / 200, 1e-6);
  rec.Clear();
  // A booze fit's face blinks and hides the bar.
  me->boozecount = 1;
  me->boozedup = frameclock.currenttime = 10000;
  me->Render(1);
  frameclock.currenttime = 10400;  // 400 mod 500: blinked off
  me->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_EQ(rec.Of(enginemedia.imgBoozeFace).size(), 1u);
  EXPECT_TRUE(rec.Of(enginemedia.imgEnergyBackRed).empty());
  EXPECT_EQ(me->energybaralpha, 0);
  rec.Clear();
  // In a drill the bar never shows.
  me->boozecount = 0;
  TTraining::run.trainingtype = 1;
  for (int i = 0; i < 10; ++i) me->Render(1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_TRUE(rec.Of(enginemedia.imgEnergyBackRed).empty());
}

// Where nothing can be seen a footballer queues nothing, but what his drawing moves on still
// moves: the drawn frame, the caption, the offside flag's fade and the energy bar.
TEST_F(PlayerStepTest, UnseenDrawingQueuesNothingAndKeepsItsState) {
  playerglobals.imgOffsideFlag = CreateImage(8, 8);
  enginemedia.imgEnergyBack = CreateImage(8, 8);
  enginemedia.imgEnergy = CreateImage(8, 8);
  TPlayer::Ptr p = P(1, 9);
  p->x = p->oldx = 100;
  p->offside = 1;
  balllist.active->controlledby = P(2, 4);
  me->tamsen = 1;
  matchglobals.matchstate = kStateInPlay;
  options.showenergy = 1;
  for (bool pixels : {true, false}) {
    rec.pixels = pixels;
    p->offsidealpha = 0;
    me->energybaralpha = 0;
    p->obtext.clear();
    for (int i = 0; i < 3; ++i) {
      p->Render(1);
      me->Render(1);
    }
    EXPECT_EQ(drawqueue.list.empty(), !pixels);
    EXPECT_NEAR(p->offsidealpha, 3 * (0.1f - 0.035f), 1e-5) << pixels;
    EXPECT_NEAR(me->energybaralpha, 0.06f, 1e-5) << pixels;
    String caption = u"F:" + IntToString(p->facing) + u" Im:" + IntToString(p->imageframenumber);
    EXPECT_EQ(p->obtext, caption) << pixels;
    TDrawOb::RenderAll(1, 0, 0);
    EXPECT_EQ(rec.Of(playerglobals.imgOffsideFlag).size(), pixels ? 3u : 0u);
    rec.Clear();
  }
  options.showenergy = 0;
}

// Plays a table through until it ends or n steps have passed.
void Play(TPlayer& p, int steps) {
  for (int i = 0; i < steps; ++i) {
    frameclock.currenttime += playertunables.framelength + 1;
    p.UpdateAnimation();
  }
}

TEST_F(PlayerStepTest, OneShotTablesPlayOnceAndHoldInTheAir) {
  TPlayer::Ptr p = P(1, 6);
  p->speed = 0;
  // Kick: too soft for the swing at 19, the swing at 20, then back to standing.
  p->DoAnimKick(19);
  EXPECT_EQ(p->currentanim, &animStand);
  p->DoAnimKick(20);
  EXPECT_EQ(p->currentanim, &animKick);
  Play(*p, 1);
  EXPECT_EQ(p->currentanim, &animKick);
  EXPECT_EQ(p->GetAnimFrame(0) % 64, 34);
  Play(*p, 1);  // the end marker: shown held, then he stands
  EXPECT_EQ(p->GetAnimFrame(0), -1);
  EXPECT_EQ(p->GetAnimFrame(1) % 64, 34);
  Play(*p, 1);
  EXPECT_EQ(p->currentanim, &animStand);

  // Header: still in the air at the end, he keeps showing frame 19 until he lands.
  p->DoAnimJump();
  EXPECT_FLOAT_EQ(p->zvel, playertunables.jumpvelocity);
  p->z = 30;
  for (int i = 0; i < 12; ++i) {
    Play(*p, 1);
    EXPECT_EQ(p->currentanim, &animHeader);
  }
  EXPECT_EQ(p->GetAnimFrame(1) % 64, 19);
  p->z = 0;
  Play(*p, 1);
  EXPECT_EQ(p->currentanim, &animStand);

  // Every one-shot table ends at its marker and is then left for the standing pose.
  for (const AnimTable* t : {&animKick, &animHeader, &animSlide, &animDive, &animFall, &animJumpGK,
                             &animDiveGK, &animCatchGK, &animCatchLowGK}) {
    p->currentanim = t;
    p->frame = 0;
    p->z = 0;
    p->slide_start = -100000;
    const int len = int(t->size());
    Play(*p, len - 1);
    EXPECT_EQ(p->currentanim, t) << TPlayer::GetStringAnim(t).size();
    EXPECT_EQ(p->GetAnimFrame(0), -1);
    Play(*p, 1);
    EXPECT_EQ(p->currentanim, &animStand);
  }
  // Looping tables wrap.
  p->currentanim = &animCelebrate2;
  p->frame = 0;
  Play(*p, int(animCelebrate2.size()));
  EXPECT_EQ(p->currentanim, &animCelebrate2);
  EXPECT_EQ(p->frame, 0);
}

TEST_F(PlayerStepTest, SlideHoldsItsPoseForTheSlideTime) {
  TPlayer::Ptr p = P(1, 6);
  p->xvel = 1;
  p->DoAnimSlide();
  EXPECT_EQ(p->currentanim, &animSlide);
  EXPECT_FLOAT_EQ(p->xvel, p->tackling);
  const int start = p->slide_start;
  frameclock.currenttime = start + p->slide_delay - 1;
  p->frame = int(animSlide.size()) - 1;
  p->UpdateAnimation();
  EXPECT_EQ(p->currentanim, &animSlide);
  frameclock.currenttime = start + p->slide_delay;
  p->UpdateAnimation();
  EXPECT_EQ(p->currentanim, &animStand);
  // Nobody slides into a keeper with the ball in his hands.
  P(2, 0)->currentanim = &animStandWithBallGK;
  balllist.active->controlledby = P(2, 0);
  p->DoAnimSlide();
  EXPECT_EQ(p->currentanim, &animStand);
}

TEST_F(PlayerStepTest, KeeperPosesFollowTheBall) {
  TPlayer::Ptr k = P(1, 0);
  k->currentanim = &animCatchLowGK;
  balllist.active->controlledby = k;
  k->z = 1;  // not settled: the catch carries on, now with the ball
  k->UpdateAnimation();
  EXPECT_EQ(k->currentanim, &animCatchLowWithBallGK);
  k->imageframenumber = 63;
  EXPECT_EQ(k->KeeperDiving(), 0);
  EXPECT_EQ(k->KeeperJumping(), 0);
  balllist.active->controlledby.reset();
  k->UpdateAnimation();
  EXPECT_EQ(k->currentanim, &animCatchLowGK);
  k->z = 0;
  k->speed = 0;
  k->currentanim = &animStand;
  k->UpdateAnimation();
  EXPECT_EQ(k->currentanim, &animStandGK);
}

class CelebrationTest : public PlayerStepTest {
 protected:
  void SetUp() override {
    PlayerStepTest::SetUp();
    TParticle::SetUp();
    matchglobals.matchfixture = std::make_shared<TFixture>();
    matchglobals.matchfixture->matchtype = 1;
    me->tamsen = 1;
    matchglobals.matchstate = kStateGoal;
    matchglobals.goalscorer = me;
    matchglobals.scoringteamid = me->teamid;
    matchglobals.goaltime = 1000;
    frameclock.currenttime = 5000;
    matchglobals.matchminute = 30;  // mod 3 = 0: by his half
  }
};

TEST_F(CelebrationTest, ScorerCelebratesUnlessTheGoalComesTooLate) {
  struct Case {
    int mine, theirs, minute;
    bool celebrates;
  };
  for (const Case& c : {Case{1, 0, 30, true}, Case{1, 3, 30, false}, Case{1, 2, 70, true},
                        Case{1, 2, 71, false}, Case{2, 2, 90, true}}) {
    matchglobals.matchfixture->score1 = c.mine;
    matchglobals.matchfixture->score2 = c.theirs;
    matchglobals.matchminute = c.minute;
    me->currentanim = &animStand;
    me->desx = me->x;
    me->desy = me->y;
    me->DoCelebrations();
    EXPECT_EQ(me->PlayerCelebrating(), c.celebrates ? 1 : 0) << c.theirs << " " << c.minute;
  }
  // The pose by the minute: 30 (mod 3 = 0) at y >= 0 is kind 3, 31 kind 0, 32 kind 1.
  matchglobals.matchfixture->score2 = 0;
  struct Pose {
    int minute;
    const AnimTable* anim;
    int facing;
  };
  for (const Pose& q : {Pose{30, &animCelebrate2, 3}, Pose{31, &animCelebrate3, 0},
                        Pose{32, &animCelebrate4, 1}}) {
    matchglobals.matchminute = q.minute;
    me->currentanim = &animStand;
    me->DoCelebrations();
    EXPECT_EQ(me->currentanim, q.anim);
    me->ValidateAnimDirection();
    EXPECT_EQ(me->facing, q.facing);
  }
  // Too soon after the goal, nobody moves yet; the other side hangs its heads at once.
  frameclock.currenttime = matchglobals.goaltime + 1500;
  me->currentanim = &animStand;
  me->DoCelebrations();
  EXPECT_EQ(me->currentanim, &animStand);
  TPlayer::Ptr loser = P(2, 4);
  loser->facing = 2;
  loser->DoCelebrations();
  EXPECT_EQ(loser->currentanim, &animScratchHead);
}

TEST_F(CelebrationTest, RewardsGoToTheUsersScorerOnlyAndOncePerGoal) {
  TCameraMan::SetUp();
  TCameraMan::Create(me->x + Yards(5), me->y);
  const int fame = currentprofile->relationfame;
  // A team-mate scoring by the camera earns the user nothing.
  TPlayer::Ptr mate = P(1, 5);
  mate->x = me->x;
  mate->y = me->y;
  matchglobals.goalscorer = mate;
  mate->DoAnimCelebrate(2);
  EXPECT_EQ(currentprofile->relationfame, fame);
  EXPECT_FALSE(Logged("CheckAchievement:37"));

  // His own goal by the camera, with the manager near as well: fame only.
  matchglobals.goalscorer = me;
  currentprofile->position = 5;
  me->x = float(pitchglobals.bossline) + Yards(5);
  me->y = float(pitchglobals.homebossy);
  TCameraMan::state.list->First()->x = me->x + Yards(3);
  TCameraMan::state.list->First()->y = me->y;
  me->DoAnimCelebrate(2);
  EXPECT_EQ(me->bonus, 1);
  EXPECT_EQ(currentprofile->relationfame, fame + 1);
  EXPECT_EQ(currentprofile->coachrep_fame, 1);
  EXPECT_TRUE(Logged("CheckAchievement:37"));
  EXPECT_FALSE(Logged("CheckAchievement:38"));
  // Once per goal.
  me->DoAnimCelebrate(3);
  EXPECT_EQ(currentprofile->relationfame, fame + 1);

  // Next goal, no camera: the manager.
  TCameraMan::ClearAll();
  me->bonus = 0;
  const int boss = currentprofile->relationboss;
  me->DoAnimCelebrate(2);
  EXPECT_EQ(currentprofile->relationboss, boss + 2);
  EXPECT_EQ(currentprofile->coachrep_boss, 2);
  EXPECT_TRUE(Logged("CheckAchievement:38"));

  // Then in the corner by his own fans (home fans always fill that corner).
  me->bonus = 0;
  me->x = float(-pitchglobals.sideline) - 20;
  me->y = float(-pitchglobals.goalline) - 20;
  me->DoAnimCelebrate(2);
  EXPECT_EQ(currentprofile->coachrep_fans, 2);
  EXPECT_TRUE(Logged("CheckAchievement:36"));
  // The away side has no fans there.
  TPlayer::Ptr away = P(2, 9);
  away->tamsen = 1;
  me->tamsen = 0;
  matchglobals.goalscorer = away;
  away->x = me->x;
  away->y = me->y;
  const int fans = currentprofile->relationfans;
  away->DoAnimCelebrate(2);
  EXPECT_EQ(currentprofile->relationfans, fans);
}

TEST_F(CelebrationTest, BringingTheBallBackToTheCentreRewardsTheTeam) {
  currentprofile->position = 3;
  me->x = 5;
  me->y = 5;
  balllist.active->controlledby = me;
  me->joy->force = 0;
  const int team = currentprofile->relationteam;
  me->UpdateMovement();
  EXPECT_EQ(me->bonus, 1);
  EXPECT_EQ(currentprofile->relationteam, team + 4);
  EXPECT_EQ(currentprofile->coachrep_team, 4);
  EXPECT_TRUE(Logged("CheckAchievement:39"));
  me->UpdateMovement();
  EXPECT_EQ(currentprofile->coachrep_team, 4);
  // A computer footballer never earns it.
  me->bonus = 0;
  me->tamsen = 0;
  me->UpdateMovement();
  EXPECT_EQ(me->bonus, 0);
}

// The career's position is the line of the formation he plays in (1 defence, 2 defensive
// midfield, 3 midfield, 4 attacking midfield, 5 attack; 0 before he chose): the deeper his
// line, the rarer his goals and the bigger every reward for one.
TEST_F(CelebrationTest, EachRewardGrowsTheDeeperHisLine) {
  auto club = std::make_shared<TClub>();
  club->strength = 100;  // a big club: fame is not capped below the reward
  currentprofile->myclub = club;
  TCameraMan::SetUp();
  struct Case {
    int position, team, fame, boss, fans;
  };
  for (const Case& c : {Case{0, 5, 4, 5, 5}, Case{1, 5, 4, 5, 5}, Case{2, 5, 4, 5, 5},
                        Case{3, 4, 3, 4, 4}, Case{4, 3, 2, 3, 3}, Case{5, 2, 1, 2, 2}}) {
    TProfile& pr = *currentprofile;
    pr.position = c.position;
    pr.relationteam = pr.relationfame = pr.relationboss = pr.relationfans = 50;
    pr.coachrep_team = pr.coachrep_fame = pr.coachrep_boss = pr.coachrep_fans = 0;
    // Back at the centre spot with the ball.
    me->bonus = 0;
    me->x = me->y = 5;
    balllist.active->controlledby = me;
    me->joy->force = 0;
    me->UpdateMovement();
    balllist.active->controlledby.reset();
    // Before a camera.
    me->bonus = 0;
    me->x = me->y = 0;
    TCameraMan::Create(me->x + Yards(3), me->y);
    me->DoAnimCelebrate(2);
    TCameraMan::ClearAll();
    // With the manager.
    me->bonus = 0;
    me->x = float(pitchglobals.bossline) + Yards(5);
    me->y = float(pitchglobals.homebossy);
    me->DoAnimCelebrate(2);
    // In the corner of the home fans.
    me->bonus = 0;
    me->x = float(-pitchglobals.sideline) - 20;
    me->y = float(-pitchglobals.goalline) - 20;
    me->DoAnimCelebrate(2);
    EXPECT_EQ(pr.coachrep_team, c.team) << c.position;
    EXPECT_EQ(pr.relationteam, 50 + c.team) << c.position;
    EXPECT_EQ(pr.coachrep_fame, c.fame) << c.position;
    EXPECT_EQ(pr.coachrep_boss, c.boss) << c.position;
    EXPECT_EQ(pr.coachrep_fans, c.fans) << c.position;
  }
}

TEST_F(CelebrationTest, TheNetIsAWallDuringTheCelebration) {
  me->x = 0;
  me->y = float(pitchglobals.goalline + pitchglobals.netline) - 2;
  me->yvel = 5;
  me->xvel = 0;
  me->joy->force = 0;
  balllist.active->controlledby.reset();
  me->UpdateMovement();
  EXPECT_LT(me->y, float(pitchglobals.goalline + pitchglobals.netline));
  EXPECT_LT(me->yvel, 0);
}

}  // namespace

namespace {

// Two computer sides chasing a ball that circles the pitch: every footballer runs, turns and
// stops by the same rules each step. Returns a digest of every position after `steps` steps.
uint64_t RunSides(int steps, float& worstx, float& worsty, bool& finite) {
  worstx = worsty = 0;
  finite = true;
  uint64_t digest = 1469598103934665603ull;
  for (int step = 0; step < steps; ++step) {
    frameclock.currenttime += 25;
    const double t = step * 0.003;  // about a walking pace for the ball
    balllist.active->x = float(std::cos(t) * pitchglobals.sideline * 0.8);
    balllist.active->y = float(std::sin(t * 1.3) * pitchglobals.goalline * 0.8);
    balllist.active->metax = balllist.active->x;
    balllist.active->metay = balllist.active->y;
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      // Each man keeps his own offset from the ball, his side a little behind it.
      const float side = p->teamid == 10 ? 1.0f : -1.0f;
      p->desx = balllist.active->x + float((p->selectionno % 5) - 2) * 60;
      p->desy = balllist.active->y + side * float(p->selectionno / 5) * 50;
    }
    TPlayer::UpdateAll();
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->direction))
        finite = false;
      worstx = std::max(worstx, std::fabs(p->x));
      worsty = std::max(worsty, std::fabs(p->y));
      for (float v : {p->x, p->y}) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        digest = (digest ^ bits) * 1099511628211ull;
      }
    }
  }
  return digest;
}

}  // namespace

TEST_F(PlayerStepTest, TwoComputerSidesRunSensiblyAndRepeat) {
  me->controller = 0;
  matchglobals.matchhometeam->controller = 0;
  auto place = [] {
    SeedRandom(99);
    frameclock.currenttime = 0;
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->x = p->oldx = float(p->selectionno * 40 - 220);
      p->y = p->oldy = float(p->teamid == 10 ? 200 : -200);
      p->xvel = p->yvel = p->zvel = p->z = 0;
      p->currentanim = &animStand;
      p->frame = 0;
      p->runtime = 0;
      p->direction = 0;
      // The men at the ball trap, kick and slide: a second run starts from fresh feet too.
      p->ResetKick();
      p->joy->Clear();
      p->lastframetime = p->slide_start = p->keepercatchtime = 0;
    }
    balllist.active->ResetControllers();
    balllist.active->teaminpossession = 0;
  };
  float wx = 0, wy = 0;
  bool finite = false;
  place();
  const uint64_t first = RunSides(2000, wx, wy, finite);
  EXPECT_TRUE(finite);
  // Nobody on the pitch leaves it by more than the margin the bounds allow.
  EXPECT_LE(wx, float(pitchglobals.sideline) + Yards(9));
  EXPECT_LE(wy, float(pitchglobals.goalline) + Yards(5));
  // They got going: everybody ends near his spot by the ball.
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    EXPECT_LT(GetDistance(p->x, p->y, p->desx, p->desy), Yards(15)) << p->id;
  }
  place();
  EXPECT_EQ(RunSides(2000, wx, wy, finite), first);
}

TEST_F(PlayerStepTest, WhenTheComputerTakesTheUsersPlayerOver) {
  me->UpdateFundamentals();
  EXPECT_EQ(me->ForceControlCPU(), 0);
  // Restarts the computer walks everybody through.
  for (int state : {kStateTunnel, kStateCentre, kStatePenalty, kStateShootOut,
                    kStateShootOutKick, kStateMatchOver}) {
    matchglobals.matchstate = TMatchStateKind(state);
    EXPECT_EQ(me->ForceControlCPU(), 1) << state;
  }
  // A goal kick: deep in the box he is moved out, and kept moving for half a second more.
  matchglobals.matchstate = kStateGoalKick;
  frameclock.currenttime = 10000;
  me->y = float(pitchglobals.goalline - 40);
  EXPECT_EQ(me->ForceControlCPU(), 1);
  me->y = 0;
  frameclock.currenttime = 10499;
  EXPECT_EQ(me->ForceControlCPU(), 1);
  frameclock.currenttime = 10500;
  EXPECT_EQ(me->ForceControlCPU(), 0);
  // Only the scorer runs free in the celebration.
  matchglobals.matchstate = kStateGoal;
  matchglobals.goalscorer = P(1, 4);
  EXPECT_EQ(me->ForceControlCPU(), 1);
  matchglobals.goalscorer = me;
  EXPECT_EQ(me->ForceControlCPU(), 0);

  // In play: a keeper with the ball in his hands keeps him 20 yards off, plus 500 ms.
  matchglobals.matchstate = kStateInPlay;
  TPlayer::Ptr k = P(2, 0);
  k->currentanim = &animStandWithBallGK;
  balllist.active->controlledby = k;
  balllist.active->x = me->x;
  balllist.active->y = me->y + Yards(19);
  me->UpdateFundamentals();
  EXPECT_EQ(me->ForceControlCPU(), 1);
  balllist.active->y = me->y + Yards(21);
  me->UpdateFundamentals();
  frameclock.currenttime += 499;
  EXPECT_EQ(me->ForceControlCPU(), 1);
  frameclock.currenttime += 1;
  EXPECT_EQ(me->ForceControlCPU(), 0);

  // A held kick button while an opponent dribbles: after 100 ms he goes for the ball.
  k->currentanim = &animStand;
  balllist.active->controlledby = P(2, 5);
  me->joy->kickbuttondown = 1;
  me->joy->kickbuttonhits = frameclock.currenttime - 100;
  EXPECT_EQ(me->ForceControlCPU(), 0);
  me->joy->kickbuttonhits = frameclock.currenttime - 101;
  EXPECT_EQ(me->ForceControlCPU(), 1);
  // Off his feet, nothing takes him over.
  me->currentanim = &animSlide;
  EXPECT_EQ(me->ForceControlCPU(), 0);
}

TEST_F(CelebrationTest, FullTimeOfACupTie) {
  matchglobals.matchstate = kStateMatchOver;
  matchglobals.matchfixture->matchtype = 3;
  matchglobals.matchfixture->score1 = 2;
  matchglobals.matchfixture->score2 = 1;
  TPlayer::Ptr winner = P(1, 5), loser = P(2, 5), far = P(2, 6), line = P(2, 7);
  for (const TPlayer::Ptr& p : {winner, loser, far, line}) {
    p->x = p->desx = 0;
    p->y = p->desy = 100;
    p->facing = 1;
  }
  far->desy = 100 + Yards(6);      // still walking to his spot
  line->y = line->desy = 40;       // standing in the line-up by the halfway line
  for (const TPlayer::Ptr& p : {winner, loser, far, line}) p->DoCelebrations();
  EXPECT_EQ(winner->currentanim, &animCelebrate5);
  EXPECT_EQ(loser->currentanim, &animHoldHead);
  EXPECT_EQ(far->currentanim, &animStand);
  EXPECT_EQ(line->currentanim, &animStand);
  // A draw: nobody.
  matchglobals.matchfixture->score2 = 2;
  loser->currentanim = &animStand;
  loser->DoCelebrations();
  EXPECT_EQ(loser->currentanim, &animStand);
  // Level after extra time: the shoot-out names the winners.
  matchglobals.matchfixture->penscore1 = 3;
  matchglobals.matchfixture->penscore2 = 4;
  for (const TPlayer::Ptr& p : {winner, loser}) {
    p->currentanim = &animStand;
    p->DoCelebrations();
  }
  EXPECT_EQ(loser->currentanim, &animCelebrate5);
  EXPECT_EQ(winner->currentanim, &animHoldHead);
}

TEST_F(CelebrationTest, TheCelebrationIsPhotographedOnceHalfwayThroughThePose) {
  struct Screen {
    ~Screen() {
      careerglobals.imgCelebrationPhoto.reset();
      ResetDrawState();
      CloseRenderer();
      CloseWindow();
      UseRealClock();
    }
  } screen;
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
  careerglobals.imgCelebrationPhoto.reset();
  // Nothing on the screen over him.
  TScreenMessage::ClearAll(1);
  TParticle::ClearAll();
  me->currentanim = &animCelebrate2;
  me->z = 1;  // keeps the pose through the animation step
  me->frame = int(animCelebrate2.size()) / 2 - 2;
  me->lastframetime = frameclock.currenttime = 100000;
  // The camera on him, in the middle of the screen.
  matchglobals.viewzoom = 1;
  matchglobals.viewx = me->x - 400;
  matchglobals.viewy = me->y - 10 - 300;
  auto photo = [] { TEngine::TakeCelebrationPhoto(matchglobals.viewzoom, matchglobals.viewx, matchglobals.viewy); };
  me->Update();
  photo();
  EXPECT_FALSE(careerglobals.imgCelebrationPhoto);
  // Halfway: the step asks, and the photo comes from the frame drawn next, not from whatever the
  // screen held when the step ran (a frame already shown may be gone: plain colour on the page).
  me->frame = int(animCelebrate2.size()) / 2;
  SetClsColour(200, 0, 0);
  Cls();
  me->Update();
  EXPECT_FALSE(careerglobals.imgCelebrationPhoto);
  SetClsColour(0, 0, 200);
  Cls();
  photo();
  ASSERT_TRUE(careerglobals.imgCelebrationPhoto);
  EXPECT_EQ(ImageWidth(careerglobals.imgCelebrationPhoto), 160);
  EXPECT_EQ(ImageHeight(careerglobals.imgCelebrationPhoto), 110);
  {
    const PixelBuffer px = LockImage(careerglobals.imgCelebrationPhoto);
    ASSERT_TRUE(px);
    const uint32_t c = px->ReadPixel(80, 55);
    EXPECT_EQ((c >> 16) & 0xFF, 0u) << std::hex << c;
    EXPECT_EQ(c & 0xFF, 200u) << std::hex << c;
  }
  // Once taken, no other.
  careerglobals.imgCelebrationPhoto.reset();
  photo();
  EXPECT_FALSE(careerglobals.imgCelebrationPhoto);
  SetClsColour(0, 0, 0);
  // A team-mate's celebration is not photographed.
  TPlayer::Ptr mate = P(1, 5);
  mate->currentanim = &animCelebrate2;
  mate->z = 1;
  mate->frame = int(animCelebrate2.size()) / 2;
  mate->Update();
  photo();
  EXPECT_FALSE(careerglobals.imgCelebrationPhoto);
}

TEST_F(PlayerStepTest, AStepAndAFrameAllocateNothing) {
  playerglobals.imgArrowGreen = CreateImage(8, 8, 20);
  playerglobals.imgHighlight = CreateImage(8, 8);
  playerglobals.imgOffsideFlag = CreateImage(8, 8);
  // The career player's own statistics keep a growing list of his runs, so he sits this out.
  me->tamsen = 0;
  P(1, 8)->offside = 1;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    p->x = float(p->selectionno * 30 - 150);
    p->y = float(p->teamid == 10 ? 100 : -100);
    p->desx = 0;
    p->desy = 0;
  }
  auto step = [this] {
    frameclock.currenttime += 25;
    me->joy->direction = 30;
    me->joy->force = 0.9f;
    TPlayer::UpdateAll();
    TPlayer::RenderAll(0.5f);
    TDrawOb::RenderAll(1, 0, 0);
    rec.Clear();
  };
  for (int i = 0; i < 20; ++i) step();  // the draw list and the recorder reach their sizes
  allocs = 0;
  countallocs = true;
  for (int i = 0; i < 50; ++i) step();
  countallocs = false;
  EXPECT_EQ(allocs, 0);
}
