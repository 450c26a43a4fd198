// Footballers touching the ball: the taker's restart, the locks after a kick and a pass, what a
// touch on the ground does, the keepers' catch and parry, the scorer's pick-up, the diving
// keeper's hands by difficulty, and the sliding contact on our own painted sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BallPlayTestSupport.h"
#include "TestSupport.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "app/Game.h"

using namespace kv;

namespace {

class BallContactTest : public kvtest::BallPlayTest {};

TEST_F(BallContactTest, AtARestartOnlyTheTakerTouchesTheBall) {
  TBall& b = kvtest::Restart(kStateThrowIn, matchglobals.matchhometeam, -pitchglobals.sideline, 100);
  const TPlayer::Ptr taker = b.setpiecetaker;
  ASSERT_TRUE(taker);
  const TPlayer::Ptr mate = taker == P(1, 5) ? P(1, 6) : P(1, 5);
  for (const TPlayer::Ptr& p : {mate, P(2, 5)}) {
    // Right on the ball, even as it rolls through him.
    Place(p, b.x, b.y);
    p->UpdateFundamentals();
    p->CheckBallContact();
    EXPECT_FALSE(b.controlledby) << p->id;
  }
  // The taker collects it from up to twice the touch radius.
  Place(taker, b.x + 2 * playertunables.touchdist_ball + 0.5f, b.y);
  taker->UpdateFundamentals();
  taker->CheckBallContact();
  EXPECT_FALSE(b.controlledby);
  Place(taker, b.x + 2 * playertunables.touchdist_ball - 0.5f, b.y);
  taker->UpdateFundamentals();
  taker->CheckBallContact();
  EXPECT_EQ(b.controlledby, taker);
  EXPECT_TRUE(Logged("NewController:" + ToUtf8(taker->initials)));
}

TEST_F(BallContactTest, LocksAfterAKickAndAPass) {
  const TPlayer::Ptr kicker = P(1, 5), receiver = P(1, 7), other = P(2, 4);
  struct Case {
    const char* what;
    TMatchStateKind kickstate;  // the state the kick was taken in
    int passto;     // 0: no receiver, 1: the receiver
    int who;        // 0 the kicker, 1 the receiver, 2 another player
    int after;      // ms since the kick
    bool touches;
  };
  const Case cases[] = {
      {"kicker at once", kStateInPlay, 0, 0, 0, false},
      {"kicker 349 ms on", kStateInPlay, 0, 0, 349, false},
      {"kicker 350 ms on", kStateInPlay, 0, 0, 350, true},
      {"receiver of a pass at once", kStateInPlay, 1, 1, 0, true},
      {"another player 249 ms into a pass", kStateInPlay, 1, 2, 249, false},
      {"another player 250 ms into a pass", kStateInPlay, 1, 2, 250, true},
      // Only his own free kick he may touch again before the 350 ms, once the 250 ms in which
      // a kick is anybody's pass are over.
      {"free-kick taker 249 ms on", kStateFreeKick, 0, 0, 249, false},
      {"free-kick taker 250 ms on", kStateFreeKick, 0, 0, 250, true},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = kStateInPlay;
    Mark();
    PutBall(0, 0, 0);
    TBall& b = Ball();
    b.lastkickedby = b.lasttouchedby = kicker;
    b.lastkickmatchstate = c.kickstate;
    b.kicktime = frameclock.currenttime - c.after;
    b.passtoid = c.passto ? receiver->id : 0;
    for (const TPlayer::Ptr& p : {kicker, receiver, other}) Place(p, -5000, p->id * 100.0f);
    const TPlayer::Ptr p = c.who == 0 ? kicker : c.who == 1 ? receiver : other;
    Place(p, 5, 0);
    p->UpdateFundamentals();
    p->CheckBallContact();
    EXPECT_EQ(Saw("NewController:" + ToUtf8(p->initials)), c.touches) << c.what;
  }
  // The free-kick taker's second touch before anyone else's concedes a free kick.
  EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
}

TEST_F(BallContactTest, WhatATouchOnTheGroundDoes) {
  const TPlayer::Ptr me = P(1, 6), mate = P(1, 7), opp = P(2, 7);
  const float h = float(playertunables.playerheight);
  enum Outcome { kTrap, kDeflect, kLeft, kTackle, kFirstTime };
  struct Case {
    const char* what;
    float z, velocity;
    int dribbler;  // 0 loose, 1 a team-mate's, 2 an opponent's
    bool tapped;   // kick button pressed and released 100 ms ago
    Outcome outcome;
  };
  const Case cases[] = {
      {"a slow ground ball is trapped", 0, 2, 0, false, kTrap},
      {"waist high at 5.0 is trapped", 0.75f * h, 5.0f, 0, false, kTrap},
      {"waist high faster than 5.0 glances off", 0.75f * h, 5.1f, 0, false, kDeflect},
      {"exactly half height is trapped", 0.5f * h, 9, 0, false, kTrap},
      {"a team-mate's ball is left alone", 0, 2, 1, false, kLeft},
      {"an opponent's ball is tackled", 0, 2, 2, false, kTackle},
      {"a tap just before the touch plays it first time", 0, 2, 0, true, kFirstTime},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = kStateInPlay;
    Mark();
    PutBall(0, 0, c.z);
    TBall& b = Ball();
    b.velocity = c.velocity;
    for (const TPlayer::Ptr& p : {me, mate, opp}) {
      p->currentanim = &animStand;
      p->ResetKick();
    }
    Place(me, 8, 0);
    Place(mate, -2000, 0);
    Place(opp, -2000, 500);
    if (c.dribbler) {
      const TPlayer::Ptr d = c.dribbler == 1 ? mate : opp;
      Place(d, -6, 0);
      b.controlledby = b.lastkickedby = b.lasttouchedby = d;
      b.teaminpossession = d->teamid;
    }
    if (c.tapped) me->joy->kickbuttonhits = frameclock.currenttime - 100;
    Perceive();
    me->CheckBallContact();
    switch (c.outcome) {
      case kTrap: EXPECT_EQ(b.controlledby, me) << c.what; break;
      case kDeflect:
        EXPECT_FALSE(b.controlledby) << c.what;
        EXPECT_EQ(b.lasttouchedby, me) << c.what;
        EXPECT_EQ(b.passtoid, -1) << c.what;
        EXPECT_NEAR(b.velocity, c.velocity * 0.25f, 1e-5) << c.what;
        break;
      case kLeft:
        EXPECT_EQ(b.controlledby, mate) << c.what;
        EXPECT_EQ(me->matchstats->CountStat(kStatBlock), 0) << c.what;
        break;
      case kTackle:
        EXPECT_TRUE(Saw("BlockTackle")) << c.what;
        EXPECT_EQ(opp->currentanim, &animFall) << c.what;
        EXPECT_EQ(b.lastkickedby, me) << c.what;
        EXPECT_EQ(me->matchstats->CountStat(kStatBlock), 1) << c.what;
        break;
      case kFirstTime:
        EXPECT_TRUE(Saw("TapKick")) << c.what;
        EXPECT_EQ(b.lastkickedby, me) << c.what;
        EXPECT_FALSE(b.controlledby) << c.what;
        break;
    }
  }
}

TEST_F(BallContactTest, KeeperParriesOrCatchesByTheShotsSpeedAndDistance) {
  const TPlayer::Ptr k = P(1, 0), shooter = P(2, 9);
  // Home defends the goal at +y in the first half.
  const float gy = float(pitchglobals.goalline) - Yards(3);
  const float spp = playertunables.shotpowerparry;
  struct Case {
    const char* what;
    const AnimTable* pose;
    float velocity;
    float from;  // yards from the keeper that the shot was struck
    bool parried;
  };
  const Case cases[] = {
      {"faster than the parry speed", &animStandGK, spp + 0.1f, 40, true},
      {"at the parry speed from afar", &animStandGK, spp, 40, false},
      {"from close in, over half the speed", &animStandGK, 0.5f * spp + 0.1f, 10, true},
      {"from close in, at half the speed", &animStandGK, 0.5f * spp, 10, false},
      {"just outside the close range", &animStandGK, 0.5f * spp + 1, playertunables.shotdistanceparry + 1, false},
      {"a low catch gathers anything", &animCatchLowGK, spp * 2, 5, false},
  };
  for (const Case& c : cases) {
    Mark();
    PutBall(0, gy, 0);
    TBall& b = Ball();
    b.velocity = c.velocity;
    b.direction = 90;
    b.lastkickedby = b.lasttouchedby = shooter;
    b.shotcounted = 1;  // a shot the count of shots saw
    b.ontargetcounted = 0;
    shooter->posxwhenkicked = 0;
    shooter->posywhenkicked = int(gy - Yards(c.from));
    Place(k, 0, gy);
    k->currentanim = c.pose;
    k->imageframenumber = 0;
    k->UpdateFundamentals();
    k->CheckKeeperSave();
    EXPECT_TRUE(Saw("CheckKeeperSave")) << c.what;
    if (c.parried) {
      EXPECT_NE(Since().find("Parry: v="), std::string::npos) << c.what;
      EXPECT_FALSE(b.controlledby) << c.what;
      EXPECT_EQ(b.lasttouchedby, k) << c.what;
    } else {
      EXPECT_EQ(b.controlledby, k) << c.what;
    }
  }
  // A parry or a catch by the home keeper is an away shot on target.
  EXPECT_EQ(matchglobals.statontarget[1], int(sizeof(cases) / sizeof(cases[0])));
  EXPECT_EQ(matchglobals.statontarget[0], 0);
}

TEST_F(BallContactTest, OnlyTheCreditedScorerPicksTheBallUpAfterAGoal) {
  matchglobals.matchstate = kStateGoal;
  matchglobals.scoringteamid = matchglobals.matchhometeam->id;
  const TPlayer::Ptr scorer = P(1, 9), mate = P(1, 8), opp = P(2, 4);
  struct Case {
    const char* what;
    TPlayer::Ptr credited, who;
    float distance;
    bool celebrating;
    bool picks;
  };
  const Case cases[] = {
      {"the scorer within a yard", scorer, scorer, Yards(1) - 0.5f, false, true},
      {"the scorer a yard away", scorer, scorer, Yards(1) + 0.5f, false, false},
      {"a team-mate of the scorer", scorer, mate, 2, false, false},
      {"the scorer already celebrating", scorer, scorer, 2, true, false},
      {"an own goal's scorer", opp, opp, 2, false, false},
  };
  for (const Case& c : cases) {
    PutBall(0, 0, 0);
    matchglobals.goalscorer = c.credited;
    c.who->currentanim = c.celebrating ? &animCelebrate1 : &animStand;
    Place(c.who, c.distance, 0);
    c.who->UpdateFundamentals();
    c.who->CheckBallContact();
    EXPECT_EQ(Ball().controlledby == c.who, c.picks) << c.what;
    Place(c.who, -3000, 0);
  }
}

TEST_F(BallContactTest, ADivingKeepersHandsReachFurtherAndHigherOnHarderSettings) {
  const TPlayer::Ptr k = P(1, 0);
  // Frame 3 of the dive shows the low reach: 0.6 of the player height above him.
  ASSERT_EQ(animDiveGK[3], 61);
  const int low = int(0.6f * float(playertunables.playerheight));
  struct Case {
    int difficulty;
    float crossx;  // where the ball crosses the line of his hands
    float z;
    bool touches;
  };
  const Case cases[] = {
      {1, 14.5f, 0, true},  {1, 15.5f, 0, false}, {2, 15.5f, 0, true},
      {2, 16.5f, 0, false}, {3, 16.5f, 0, true},  {3, 17.5f, 0, false},
      // The other side of him is only 5 pixels long whatever the setting.
      {3, -4.5f, 0, true},  {3, -5.5f, 0, false},
      {1, 5, float(low) - 0.1f, true},     {1, 5, float(low), false},
      {2, 5, float(low + 1) - 0.1f, true}, {2, 5, float(low + 1), false},
      {3, 5, float(low + 3) - 0.1f, true}, {3, 5, float(low + 3), false},
  };
  const float ky = float(pitchglobals.goalline) - Yards(2);
  // His own goal is at +y: the hands are 6 pixels toward the pitch from him.
  const float line = ky - 6;
  for (const Case& c : cases) {
    options.difficulty = c.difficulty;
    Mark();
    PutBall(c.crossx, line - 5, c.z);
    TBall& b = Ball();
    b.oldx = c.crossx;
    b.oldy = line - 5;
    b.y = line + 5;
    b.velocity = 10;
    Place(k, 0, ky);
    k->xvel = 2;  // diving toward +x
    k->currentanim = &animDiveGK;
    k->frame = 3;
    k->UpdateFundamentals();
    k->CheckBallContact();
    EXPECT_EQ(Saw("CheckKeeperSave"), c.touches)
        << "difficulty " << c.difficulty << " x " << c.crossx << " z " << c.z;
  }
}

// The sliding contact on our generated, painted sprites: the ball is touched where the sprite's
// solid pixels are (his boots and the body behind them), not beyond his boots, and mirrored when
// he slides the other way.
class SlideContactTest : public kvtest::BallPlayTest {
 protected:
  void SetUp() override {
    BallPlayTest::SetUp();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 700, 120, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
    TBall::SetUp();
    TBall::LoadMedia();
    ASSERT_TRUE(ballmedia.imgBall);
    kit = kvtest::MakeKit("STRIPES", "D01010", "FFFFFF", "000000", "D01010",
                          "EngineMedia/Match/Player/Player.png");
    ASSERT_TRUE(kit);
  }
  void TearDown() override {
    kit.reset();
    BallPlayTest::TearDown();
  }
  std::shared_ptr<TKit> kit;
};

TEST_F(SlideContactTest, ASlideThatReachesTheBallTouchesItAndOneThatMissesDoesNot) {
  const TPlayer::Ptr me = P(1, 6), opp = P(2, 6);
  me->PaintPlayer(*kit);
  ASSERT_TRUE(me->imgPlayer);
  struct Case {
    const char* what;
    int facing;    // 1 sliding right, 0 left (the sheet mirrored)
    float ballx;   // from his position
    bool touches;
  };
  // Sliding, his boots are at his feet's spot and his body lies behind them.
  const Case cases[] = {
      {"at his boots, sliding right", 1, 0, true},
      {"a yard beyond his boots", 1, 12, false},
      {"under his body", 1, -12, true},
      {"well behind his head", 1, -30, false},
      {"at his boots, sliding left", 0, 0, true},
      {"a yard beyond his boots, sliding left", 0, -12, false},
      {"under his body, sliding left", 0, 12, true},
  };
  // Each case drawn twice life size in a cell of its own, for the eye
  // (screenshots/slide_contact.png): the slider, and the ball as the contact test scales it.
  SetClsColour(46, 128, 52);
  Cls();
  float cellx = 50;
  for (const Case& c : cases) {
    Mark();
    PutBall(c.ballx, 0, 0);
    Place(me, 0, 0);
    me->currentanim = &animSlide;
    me->frame = 2;
    me->facing = c.facing;
    me->direction = c.facing == 1 ? 0.0f : 180.0f;
    me->joy->direction = me->direction;
    me->imageframenumber = me->GetAnimFrame(1);
    me->speed = 2;
    me->spriterotation = 0;
    // A dribbler beside the ball, so that the slide is a tackle won.
    Place(opp, c.ballx, 6);
    Ball().controlledby = Ball().lastkickedby = Ball().lasttouchedby = opp;
    Ball().teaminpossession = opp->teamid;
    Perceive();
    const int won = me->matchstats->CountStat(kStatSlide);
    me->CheckBallContact();
    EXPECT_EQ(Saw("SlideBall"), c.touches) << c.what;
    if (c.touches) {
      EXPECT_EQ(Ball().lastkickedby, me) << c.what;
      EXPECT_EQ(Ball().slidekick, 1) << c.what;
      EXPECT_EQ(me->matchstats->CountStat(kStatSlide), won + 1) << c.what;
    } else {
      EXPECT_EQ(Ball().controlledby, opp) << c.what;
    }
    const float zoom = 2, ballscale = 1.5f * playertunables.spritescale;  // a dribbled ball on Normal
    SetScale((c.facing == 0 ? -playertunables.spritescale : playertunables.spritescale) * zoom, playertunables.spritescale * zoom);
    DrawImage(me->imgPlayer, cellx, 90, me->imageframenumber);
    SetScale(ballscale * zoom, ballscale * zoom);
    DrawImage(ballmedia.imgBall, cellx + c.ballx * zoom, 90 + 4 * zoom, 0);
    SetScale(1, 1);
    cellx += 100;
  }
  PixelBuffer shot = GrabPixmap(0, 0, 700, 120);
  ASSERT_TRUE(shot);
  const std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / "slide_contact.png").string())));
}

}  // namespace
