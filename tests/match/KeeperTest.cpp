// Goalkeepers on crafted scenes at both ends of the pitch: shots at him and beside him, crosses,
// the side he dives to, the ball played back by a team-mate, the shoot-out guess (and the
// captain's own pick) and where he stands.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "SceneTestSupport.h"
#include "core/Geometry.h"
#include "core/Trig.h"
#include "minigames/Training.h"
#include "platform/Input.h"

using namespace kv;

namespace {

class KeeperTest : public kvtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TBall::SetUpTunables();  // the flight he foresees
    kvtest::MakeTwoSides(12, -1);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    balllist.active = TBall::CreateBall(0, 0, 0);
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->currentanim = &animStand;
      p->x = p->oldx = -5000 - float(p->id) * 100;  // out of every scene unless placed
      p->y = p->oldy = 0;
    }
  }
  void TearDown() override {
    ResetInput();
    session.joystickcount = 0;
    TTraining::run.trainingtype = 0;
    SceneTest::TearDown();
  }

  // The keeper of `side` standing 30 pixels off his line at x, an opponent who shot from 20
  // yards out straight in front of the goal, and the ball `ahead` pixels off the goal line at
  // bx, flying at `speed` along (vx, vf) in the keeper's frame (vf > 0 away from his goal).
  struct Scene {
    TPlayer::Ptr keeper, shooter;
    float f = 0, g = 0;  // +1 or -1 into the pitch from his goal; his goal line's y
  };
  Scene Shot(int side, float kx, float bx, float ahead, float z, float zv, float vx, float vf,
             float speed) {
    Scene s;
    s.keeper = P(side, 0);
    s.shooter = P(3 - side, 9);
    s.f = float(s.keeper->GetShootingDirection());
    s.g = -s.f * float(pitchglobals.goalline);
    s.keeper->x = s.keeper->oldx = kx;
    s.keeper->y = s.keeper->oldy = s.g + s.f * 30;
    s.keeper->xvel = s.keeper->yvel = s.keeper->zvel = s.keeper->z = 0;
    s.keeper->currentanim = &animStandGK;
    s.keeper->direction = 0;
    s.shooter->x = s.shooter->oldx = 0;
    s.shooter->y = s.shooter->oldy = s.g + s.f * 200;
    s.shooter->kickx = s.shooter->posxwhenkicked = 0;
    s.shooter->kicky = s.shooter->posywhenkicked = int(s.g + s.f * 200);
    TBall& b = *balllist.active;
    b.x = bx, b.y = s.g + s.f * ahead, b.z = z;
    b.zvelocity = zv;
    b.velocity = speed;
    b.direction = float(ATan2Deg(s.f * vf, vx));
    WrapAngle(b.direction);
    b.curlamount = 0;
    b.controlledby.reset();
    b.lastkickedby = b.lasttouchedby = s.shooter;
    b.kicktime = -10000;
    b.backpass = 0;
    s.keeper->UpdateFundamentals();
    return s;
  }
};

TEST_F(KeeperTest, CatchesShotsAtHimAndDivesForThoseBesideHim) {
  struct Case {
    const char* what;
    float bx, ahead, z, zv, vx, vf, speed;
    const char* line;  // the last log line of his decision; "" none
    const AnimTable* anim;
    int side;     // +1 dives toward +x, -1 toward -x, 0 no dive
    float zvel;   // his take-off speed as a share of jumpvelocity
  };
  const Case cases[] = {
      {"at his chest", 0, 55, 30, 0, 0, -1, 6, "KeeperCatchHigh", &animCatchGK, 0, 0},
      {"over his head", 0, 55, 50, 0, 0, -1, 6, "KeeperJump", &animJumpGK, 0, 1},
      {"low, two yards right", 20, 50, 5, 0.5f, 0, -1, 6, "KeeperDive:0", &animDiveFallGK, 1, 0},
      {"waist high, two yards left", -20, 50, 30, 0, 0, -1, 6, "KeeperDive:1", &animDiveGK, -1,
       0.5f},
      {"high, two yards right", 20, 50, 50, 0, 0, -1, 6, "KeeperDive:2", &animDiveGK, 1, 1},
      // Hard at his chest: where it passes his line it would be caught, but one step on, where
      // he measures it, the ball is a yard past him.
      {"hard at his chest", 4, 55, 30, 0, 0, -1, 12, "KeeperDive:1", &animDiveGK, 1, 0.5f},
      // A cross along the box passing a yard off him is no shot to dive at, nor low enough
      // near enough to catch yet.
      {"a cross", 23, 47, 5, 0.5f, -0.866f, -0.5f, 6, "Catch", &animStandGK, 0, 0},
      {"still five yards out", 0, 80, 30, 0, 0, -1, 6, "", &animStandGK, 0, 0},
      // A ball on the ground is only foreseen a step ahead: this one passes him next step.
      {"rolling too slowly to dive", 20, 40.5f, 0, 0, 0, -1, 0.9f, "Catch", &animStandGK, 0, 0},
  };
  for (int side : {1, 2}) {
    for (const Case& c : cases) {
      ClearLog();
      Scene s = Shot(side, 0, c.bx, c.ahead, c.z, c.zv, c.vx, c.vf, c.speed);
      s.keeper->DoKeeperDiveAI();
      const std::string what = std::string(c.what) + " at side " + std::to_string(side);
      if (*c.line) {
        EXPECT_TRUE(Logged(c.line)) << what << "\n" << Log();
      } else {
        EXPECT_EQ(Log(), "") << what;
      }
      EXPECT_EQ(s.keeper->currentanim, c.anim) << what;
      EXPECT_FLOAT_EQ(s.keeper->zvel, c.zvel * playertunables.jumpvelocity) << what;
      if (c.side != 0) {
        EXPECT_TRUE(Logged("Dive")) << what;
        // Across the face of the goal, as fast as the ball is near.
        EXPECT_FLOAT_EQ(std::cos(s.keeper->direction * 3.14159265f / 180), float(c.side)) << what;
        EXPECT_NEAR(std::fabs(s.keeper->xvel), s.keeper->distancetoball / 30, 1e-4) << what;
      }
    }
  }
}

TEST_F(KeeperTest, HisForesightEndsWhateverTheBallsPhysics) {
  const float g0 = balltunables.gravity, f0 = balltunables.fricAir;
  struct Case {
    float gravity, fricair;
  };
  // Without gravity a rising ball never comes down, and without air friction it never slows:
  // the flight he foresees still ends, and a shot at him is still caught.
  for (const Case& c : {Case{0, 1}, Case{0, f0}, Case{g0, 1}, Case{0, 0}}) {
    balltunables.gravity = c.gravity;
    balltunables.fricAir = c.fricair;
    Scene s = Shot(2, 0, 0, 55, 30, 0.5f, 0, 1, 6);  // climbing away from his goal
    s.keeper->DoKeeperDiveAI();
    EXPECT_EQ(s.keeper->currentanim, &animStandGK) << c.gravity << " " << c.fricair;
    s = Shot(2, 0, 0, 55, 30, 0, 0, -1, 6);  // at his chest
    s.keeper->DoKeeperDiveAI();
    EXPECT_EQ(s.keeper->currentanim, c.fricair > 0 ? &animCatchGK : &animStandGK)
        << c.gravity << " " << c.fricair;
  }
  balltunables.gravity = g0;
  balltunables.fricAir = f0;
}

TEST_F(KeeperTest, NoSaveWhileHeCannotOrNeedNot) {
  Scene s = Shot(2, 0, 20, 50, 5, 0.5f, 0, -1, 6);
  struct Case {
    const char* what;
    void (*spoil)(Scene&);
  };
  const Case cases[] = {
      {"on the ground", [](Scene& s) { s.keeper->currentanim = &animDiveFallGK; }},
      {"ball in the net", [](Scene&) { balllist.active->ingoal = 1; }},
      {"his own kick just now",
       [](Scene& s) {
         balllist.active->lastkickedby = s.keeper;
         balllist.active->kicktime = frameclock.currenttime - 299;
       }},
      {"out of his box",
       [](Scene& s) {
         s.keeper->y = s.g + s.f * (float(pitchglobals.goalline - pitchglobals.penboxd) + 5);
       }},
      {"a throw-in", [](Scene&) { matchglobals.matchstate = kStateThrowIn; }},
  };
  for (const Case& c : cases) {
    s = Shot(2, 0, 20, 50, 5, 0.5f, 0, -1, 6);
    matchglobals.matchstate = kStateInPlay;
    balllist.active->ingoal = 0;
    c.spoil(s);
    const AnimTable* before = s.keeper->currentanim;
    ClearLog();
    s.keeper->DoKeeperDiveAI();
    EXPECT_EQ(Log(), "") << c.what;
    EXPECT_EQ(s.keeper->currentanim, before) << c.what;
  }
}

TEST_F(KeeperTest, DivesTheWayHeMovesOrGuessesCloseToTheShooter) {
  for (int side : {1, 2}) {
    Scene s = Shot(side, 0, 0, 60, 5, 0, 0, -1, 6);
    const float f = s.f;
    TInterceptPoint ip;
    ip.intercept_AB = 0.9f;  // the ball would pass on the line's far end
    struct Case {
      float xvel;
      int cosine;  // +1 toward +x
    };
    // Moving sideways wins over where the ball passes; standing, the crossing point decides.
    for (const Case& c : {Case{1.5f, 1}, Case{-1.5f, -1}, Case{0, int(f)}}) {
      s.keeper->xvel = c.xvel;
      s.keeper->KeeperDive(ip, 0);
      EXPECT_NEAR(std::cos(s.keeper->direction * 3.14159265f / 180), float(c.cosine), 1e-6)
          << "side " << side << " xvel " << c.xvel;
    }
  }
  // Standing within five yards of where the shooter kicked it, he guesses.
  Scene s = Shot(2, 0, 0, 60, 5, 0, 0, -1, 6);
  s.shooter->posxwhenkicked = int(s.keeper->x + Yards(4));
  s.shooter->posywhenkicked = int(s.keeper->y);
  int right = 0;
  for (int i = 0; i < 40; ++i) {
    s.keeper->xvel = 0;
    TInterceptPoint ip;
    ip.intercept_AB = 0.9f;
    s.keeper->KeeperDive(ip, 0);
    if (std::cos(s.keeper->direction * 3.14159265f / 180) > 0) ++right;
  }
  EXPECT_GT(right, 5);
  EXPECT_LT(right, 35);
}

TEST_F(KeeperTest, BallPlayedBackByATeamMateIsNotForHisHands) {
  for (int side : {1, 2}) {
    // At his chest: he would catch it.
    Scene s = Shot(side, 0, 0, 55, 30, 0, 0, -1, 6);
    TPlayer::Ptr mate = P(side, 4);
    struct Case {
      const char* what;
      int backpass;
      TPlayer::Ptr kicker;
      float keepery;  // off his goal line
      int result;
    };
    const Case cases[] = {
        {"passed back by a team-mate", 1, mate, 30, 1},
        {"flagged but last played by an opponent", 1, s.shooter, 30, 0},
        {"a team-mate's ball without the flag", 0, mate, 30, 0},
        {"he has left his box", 0, s.shooter, float(pitchglobals.goalline - pitchglobals.penboxd) + 20, 1},
        // His own kick sets the flag too, and is no pass back to him.
        {"his own kick, flagged", 1, s.keeper, 30, 0},
    };
    for (const Case& c : cases) {
      s = Shot(side, 0, 0, 55, 30, 0, 0, -1, 6);
      balllist.active->backpass = c.backpass;
      balllist.active->lastkickedby = balllist.active->lasttouchedby = c.kicker;
      s.keeper->y = s.g + s.f * c.keepery;
      EXPECT_EQ(s.keeper->BackPass(), c.result) << c.what;
    }
    // The whole step of the computer keeper: no catch, he plays it like an outfield man.
    s = Shot(side, 0, 0, 55, 30, 0, 0, -1, 6);
    balllist.active->backpass = 1;
    balllist.active->lastkickedby = balllist.active->lasttouchedby = mate;
    ClearLog();
    s.keeper->UpdateJoyAI();
    EXPECT_FALSE(Logged("Catch")) << Log();
    EXPECT_EQ(s.keeper->currentanim, &animStandGK);
    balllist.active->backpass = 0;
    s.keeper->UpdateJoyAI();
    EXPECT_TRUE(Logged("KeeperCatchHigh")) << Log();
  }
  balllist.active = TBallRef();
  EXPECT_EQ(P(1, 0)->BackPass(), 0);
}

TEST_F(KeeperTest, ShootOutGuessAndTheCaptainsOwnPick) {
  matchglobals.matchperiod = 5;
  matchglobals.matchstate = kStateShootOutKick;
  TPlayer::Ptr k = P(2, 0), taker = P(1, 9);
  auto kick = [&] {
    k->x = k->oldx = 0;
    k->y = k->oldy = -float(pitchglobals.goalline - 5);
    k->z = k->zvel = k->xvel = k->yvel = 0;
    k->currentanim = &animStandGK;
    taker->posxwhenkicked = 0;
    taker->posywhenkicked = -pitchglobals.penspoty;
    balllist.active->x = 0, balllist.active->y = -float(pitchglobals.goalline) + Yards(4), balllist.active->z = 0;
    balllist.active->velocity = 8, balllist.active->direction = 270;
    balllist.active->lastkickedby = balllist.active->lasttouchedby = taker;
    balllist.active->ingoal = 0;
    k->UpdateFundamentals();
    ClearLog();
    k->DoKeeperDiveAI();
    if (k->currentanim == &animCatchGK) return std::string("stays up");
    if (k->currentanim == &animJumpGK) return std::string("jumps");
    const bool right = std::cos(k->direction * 3.14159265f / 180) > 0;
    for (const char* h : {"0", "1", "2"})
      if (Logged(std::string("KeeperDive:") + h))
        return std::string("dives ") + (right ? "right " : "left ") + h;
    return std::string("nothing");
  };
  std::map<std::string, int> seen;
  const int n = 600;
  for (int i = 0; i < n; ++i) ++seen[kick()];
  EXPECT_EQ(seen["nothing"], 0);
  EXPECT_NEAR(seen["stays up"], n / 6, 40);
  EXPECT_NEAR(seen["jumps"], n / 6, 40);
  for (const char* d : {"dives right ", "dives left "})
    for (const char* h : {"0", "1", "2"}) EXPECT_GT(seen[std::string(d) + h], 15) << d << h;

  // The user's side: only as captain do his keys pick the dive.
  matchglobals.matchawayteam->controller = 1;
  ApplyInputEvent({TInputEvent::KeyDown, options.controlLeft[0]});
  currentprofile->captain = 0;
  std::map<std::string, int> free;
  for (int i = 0; i < 120; ++i) ++free[kick()];
  EXPECT_GT(free["stays up"], 0);
  EXPECT_GT(free["dives right 0"] + free["dives right 1"] + free["dives right 2"], 0);
  currentprofile->captain = 1;
  for (int i = 0; i < 30; ++i) EXPECT_EQ(kick().substr(0, 11), "dives left ");
  ApplyInputEvent({TInputEvent::KeyUp, options.controlLeft[0]});
  ApplyInputEvent({TInputEvent::KeyDown, options.controlDown[0]});
  for (int i = 0; i < 30; ++i) EXPECT_EQ(kick(), "stays up");
  // Up and Right together: Right, the later rule, wins.
  ApplyInputEvent({TInputEvent::KeyDown, options.controlUp[0]});
  ApplyInputEvent({TInputEvent::KeyDown, options.controlRight[0]});
  for (int i = 0; i < 30; ++i) EXPECT_EQ(kick().substr(0, 12), "dives right ");
  // Once the ball is past him or his own touch, no second try.
  ApplyInputEvent({TInputEvent::KeyUp, options.controlRight[0]});
  ApplyInputEvent({TInputEvent::KeyUp, options.controlUp[0]});
  balllist.active->lasttouchedby = k;
  k->currentanim = &animStandGK;
  k->DoKeeperDiveAI();
  EXPECT_EQ(k->currentanim, &animStandGK);
}

TEST_F(KeeperTest, WhereHeStands) {
  TPlayer::Ptr k = P(2, 0);  // his goal at -y in the first half
  const float g = -float(pitchglobals.goalline);
  TPlayer::Ptr them = P(1, 9);
  struct Case {
    const char* what;
    int state;
    float bx, by;
    int holding;  // ms since he caught it, -1 not holding
    float wantx, wanty;
  };
  const float r6 = Yards(6);
  const Case cases[] = {
      {"shoot-out, the other side kicks", kStateShootOut, 0, -float(pitchglobals.penspoty), -1, 0,
       -float(pitchglobals.goalline - 5)},
      {"a corner", kStateCorner, 200, 500, -1, 0, g},
      {"ball in front of goal", kStateInPlay, 0, 0, -1, 0, g + r6},
      {"ball out to his right", kStateInPlay, 300, g, -1, r6, g},
      {"ball off the pitch", kStateInPlay, float(pitchglobals.sideline + 20), 0, -1, 0, g},
      {"just caught it", kStateInPlay, 0, 0, 500, 33, g + 40},
  };
  for (const Case& c : cases) {
    matchglobals.matchstate = TMatchStateKind(c.state);
    balllist.active->x = c.bx, balllist.active->y = c.by, balllist.active->z = 0;
    balllist.active->controlledby.reset();
    balllist.active->teaminpossession = them->teamid;
    k->x = 33, k->y = g + 40;
    k->currentanim = &animStandGK;
    if (c.holding >= 0) {
      k->currentanim = &animStandWithBallGK;
      balllist.active->controlledby = k;
      k->keepercatchtime = frameclock.currenttime - c.holding;
    }
    k->UpdateFundamentals();
    k->UpdateKeeperPosition();
    EXPECT_NEAR(k->desx, c.wantx, 0.01) << c.what;
    EXPECT_NEAR(k->desy, c.wanty, 0.01) << c.what;
  }
  // His own side kicking in the shoot-out: he waits at the corner of the box.
  matchglobals.matchstate = kStateShootOut;
  balllist.active->controlledby.reset();
  balllist.active->teaminpossession = k->teamid;
  k->UpdateKeeperPosition();
  EXPECT_EQ(k->desx, -float(pitchglobals.penboxside));

  // Holding it for longer: near his penalty spot, a yard nearer or 1.5 further by the minute.
  matchglobals.matchstate = kStateInPlay;
  k->currentanim = &animStandWithBallGK;
  balllist.active->controlledby = k;
  k->keepercatchtime = frameclock.currenttime - 800;
  for (int minute : {0, 1, 2}) {
    matchglobals.matchminute = minute;
    k->UpdateKeeperPosition();
    const float spot = minute == 2 ? float(int(float(pitchglobals.penspoty) - Yards(1)))
                                   : float(int(float(pitchglobals.penspoty) + Yards(1.5f)));
    EXPECT_EQ(k->desx, 0) << minute;
    EXPECT_EQ(k->desy, -spot) << minute;
  }

  // A forward clean through: from afar he comes out half way, close in he goes for the ball.
  balllist.active->controlledby = them;
  k->currentanim = &animStandGK;
  for (const TPlayer::Ptr& p : *playerglobals.players) p->UpdateFundamentals();
  them->x = 100, them->y = g + Yards(25);
  them->direction = 0;  // running across, not at goal
  them->UpdateFundamentals();
  balllist.active->x = them->x + 5, balllist.active->y = them->y;
  k->x = 0, k->y = g + 20;
  k->UpdateFundamentals();
  ASSERT_EQ(them->CleanThrough(), 1);
  k->UpdateKeeperPosition();
  const double a = ATan2Deg(balllist.active->y - g, balllist.active->x);
  EXPECT_NEAR(k->desx, float(CosDeg(a)) * 0.5f * float(them->distancetogoal_opp), 0.01);
  EXPECT_NEAR(k->desy, g + float(SinDeg(a)) * 0.5f * float(them->distancetogoal_opp), 0.01);
  them->y = g + Yards(11);
  them->x = 30;
  them->UpdateFundamentals();
  balllist.active->x = them->x, balllist.active->y = them->y + 3, balllist.active->velocity = 0;
  k->UpdateFundamentals();
  k->UpdateKeeperPosition();
  EXPECT_NEAR(k->desx, balllist.active->x, 0.01);
  EXPECT_NEAR(k->desy, balllist.active->y, 0.01);
  // With a defender goal-side of him the keeper keeps to his arc.
  TPlayer::Ptr back = P(2, 2);
  back->x = 30, back->y = g + Yards(4);
  back->UpdateFundamentals();
  k->UpdateKeeperPosition();
  EXPECT_NEAR(GetDistance(k->desx, k->desy, 0, g), r6, 0.01);

  // A dropping ball in his box that he can reach: he comes for it.
  balllist.active->controlledby.reset();
  back->x = -5000;
  balllist.active->x = 50, balllist.active->y = g + Yards(12), balllist.active->z = 120;
  balllist.active->velocity = 5, balllist.active->jumpx = 60, balllist.active->jumpy = g + Yards(9);
  k->UpdateFundamentals();
  k->UpdateKeeperPosition();
  EXPECT_NEAR(k->desx, 60, 0.01);
  EXPECT_NEAR(k->desy, g + Yards(9), 0.01);
}

}  // namespace
