// Where the footballers stand: formation spots round the ball, kick-offs, walls, corners, the
// tunnel and the full-time walk, and the targets of chasing, covering, intercepting and
// dribbling.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "match/Formation.h"
#include "minigames/Training.h"
#include "app/Game.h"
#include "world/Competition.h"

using namespace kv;

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

class Positioning : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    TFormation::SetUp();
  }
  void TearDown() override {
    TTraining::run.challengestate = 0;
    PlayerTest::TearDown();
  }

  // Home (id 1) and away (id 2) in the first half: home attacks -y. Every player on his feet.
  void BuildMatch(int hometactic = 8, int awaytactic = 8) {
    TPlayer::ClearAll();
    TBall::ClearAll();
    matchglobals.matchhometeam = TTeam::CreateTeamSimple(
        {.id = 1, .name = u"Home", .tla = u"HOM", .rating = 60, .tacticid = hometactic});
    matchglobals.matchawayteam = TTeam::CreateTeamSimple(
        {.id = 2, .name = u"Away", .tla = u"AWY", .rating = 60, .tacticid = awaytactic});
    matchglobals.matchperiod = 1;
    for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      for (const TPlayer::Ptr& p : t->squad)
        p->currentanim = p->selectionno == 0 ? &animStandGK : &animStand;
  }
  // A restart of `state` for side `team` with the ball on (x, y) and the side's takers chosen.
  static void UpdateBoth() {
    matchglobals.matchhometeam->UpdatePlayerDestinations();
    matchglobals.matchawayteam->UpdatePlayerDestinations();
  }
};

}  // namespace

// ---- Formation spots ----------------------------------------------------------------------

TEST_F(Positioning, GoldenSpotsPerFormationAndBall) {
  struct Case {
    int tactic, slot;
    float bx, by;
    int dir, withball;
    float x, y;
  };
  // Recorded from the positioning with our Engine.ini of then (and checked by hand for a few): slots 2,
  // 6 and 10 of 3-4-3, 4-3-3, 4-4-2 A and 5-3-2 with the ball at the centre, deep on the left
  // and up on the right, for both ends, with and without the ball. Columns: tactic, slot, ball
  // x, y, direction, with the ball, spot x, y.
  const Case cases[] = {
#include "PositioningGolden.inc"
  };
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  matchglobals.matchstate = kStateInPlay;
  // The spots were recorded with the shape pulled toward halfway by 1.8; the test holds that
  // value, so that it checks the positioning and not our tuning of it.
  const float shift = formationtunables.formationyshift;
  formationtunables.formationyshift = 1.8f;
  for (const Case& c : cases) {
    Formation f = TFormation::Create(c.tactic);
    float x = 12345, y = 12345;
    f->GetPlayerXY(c.slot, c.bx, c.by, W, L, c.dir, c.withball, x, y, 1, 1);
    EXPECT_NEAR(x, c.x, 0.01) << c.tactic << " slot " << c.slot << " ball " << c.bx << "," << c.by
                              << " dir " << c.dir << " with " << c.withball;
    EXPECT_NEAR(y, c.y, 0.01) << c.tactic << " slot " << c.slot << " ball " << c.bx << "," << c.by
                              << " dir " << c.dir << " with " << c.withball;
  }
  formationtunables.formationyshift = shift;
}

TEST_F(Positioning, ShapeFollowsTheBallAndStaysOnThePitch) {
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  Formation f = TFormation::Create(8);  // 4-4-2 A: slots 1..4 defence, 5..8 midfield, 9..10 up
  for (int dir : {-1, 1})
    for (float bx : {-300.0f, 0.0f, 300.0f})
      for (float by : {-500.0f, 0.0f, 500.0f})
        for (int w : {0, 1}) {
          float def = 0, mid = 0, fwd = 0, unused = 0;
          for (int slot = 1; slot <= 10; ++slot) {
            float x, y;
            f->GetPlayerXY(slot, bx, by, W, L, dir, w, x, y, 1, 1);
            EXPECT_LE(std::fabs(x), float(pitchglobals.sideline)) << slot;
            EXPECT_LE(std::fabs(y), float(pitchglobals.goalline)) << slot;
            (slot <= 4 ? def : slot <= 8 ? mid : fwd) += y;
            (void)unused;
          }
          // Defenders behind the midfield, the midfield behind the forwards.
          def /= 4, mid /= 4, fwd /= 2;
          EXPECT_LT(def * float(dir), mid * float(dir)) << bx << "," << by;
          EXPECT_LT(mid * float(dir), fwd * float(dir)) << bx << "," << by;
        }
  // The block follows the ball across and along.
  float xl, yl, xr, yr;
  f->GetPlayerXY(6, -300, 0, W, L, 1, 0, xl, yl, 1, 1);
  f->GetPlayerXY(6, 300, 0, W, L, 1, 0, xr, yr, 1, 1);
  EXPECT_LT(xl, xr);
  f->GetPlayerXY(6, 0, -400, W, L, 1, 0, xl, yl, 1, 1);
  f->GetPlayerXY(6, 0, 400, W, L, 1, 0, xr, yr, 1, 1);
  EXPECT_LT(yl, yr);
}

TEST_F(Positioning, CentralColumnsStandWiderAttackingDown) {
  // A tactic with men in columns 2, 3 and 4 of the midfield row only: slots 1..3.
  TFormation f;
  f.m_TacPos.fill(0);
  f.m_TacPos[16] = f.m_TacPos[17] = f.m_TacPos[18] = 1;
  formationtunables.formationxshift = formationtunables.withoutballformationxshift = 1e9f;  // follow the ball fully: x = ball - o
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  for (int dir : {1, -1}) {
    float xl, xc, xr, y;
    f.GetPlayerXY(1, 0, 0, W, L, dir, 1, xl, y, 1, 1);
    f.GetPlayerXY(2, 0, 0, W, L, dir, 1, xc, y, 1, 1);
    f.GetPlayerXY(3, 0, 0, W, L, dir, 1, xr, y, 1, 1);
    EXPECT_NEAR(xc, 0, 1);
    const float c = W / formationtunables.formationwidth + (dir == 1 ? L / 2 : L / 2) / 30;
    EXPECT_NEAR(std::fabs(xl), (dir == 1 ? 1.5f : 1.25f) * c, 1.01f) << dir;
    EXPECT_NEAR(std::fabs(xr), std::fabs(xl), 1.01f) << dir;
    // The side's left is +x attacking down the screen, -x attacking up.
    EXPECT_EQ(xl > 0, dir == 1);
  }
}

TEST_F(Positioning, ZeroDivisorsGiveRealSpots) {
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  Formation f = TFormation::Create(8);
  formationtunables.formationwidth = formationtunables.withoutballformationwidth = formationtunables.formationheight = 0;
  formationtunables.formationxshift = formationtunables.withoutballformationxshift = formationtunables.formationyshift = 0;
  for (int w : {0, 1})
    for (int slot = 1; slot <= 10; ++slot) {
      float x = 0, y = 0;
      f->GetPlayerXY(slot, 100, -200, W, L, 1, w, x, y, 0, 0);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << slot;
    }
  // A slot without a cell leaves the spot alone.
  float x = 7, y = 8;
  f->GetPlayerXY(11, 0, 0, W, L, 1, 1, x, y, 1, 1);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

// ---- Restarts -----------------------------------------------------------------------------

TEST_F(Positioning, KickOffSpotsInTheOwnHalf) {
  for (int tactics : {1, 6, 8, 11}) {
    BuildMatch(tactics, 12 - tactics);
    for (int period : {1, 2}) {
      matchglobals.matchperiod = period;
      for (const Team& kicking : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
        TBall& b = kvtest::Restart(kStateCentre, kicking, 0, 0);
        UpdateBoth();
        for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
          const int d = t->GetShootingDirection();
          for (const TPlayer::Ptr& p : t->squad)
            EXPECT_LE(p->desy * float(d), 0) << "period " << period << " tactic " << tactics
                                             << " slot " << p->selectionno;
        }
        // The taker half a yard from the spot, his partner three yards the other way.
        ASSERT_TRUE(b.setpiecetaker && b.setpiecebuddy);
        EXPECT_EQ(b.setpiecetaker->selectionno, 10);
        EXPECT_FLOAT_EQ(b.setpiecetaker->desx, Yards(0.5f));
        EXPECT_FLOAT_EQ(b.setpiecetaker->desy, 0);
        EXPECT_FLOAT_EQ(b.setpiecebuddy->desx, -Yards(3));
        // The other side keeps ten yards away.
        const Team& other = kicking == matchglobals.matchhometeam ? matchglobals.matchawayteam : matchglobals.matchhometeam;
        for (const TPlayer::Ptr& p : other->squad) {
          if (p->selectionno < 1) continue;
          EXPECT_GE(std::hypot(p->desx, p->desy), Yards(10)) << p->selectionno;
        }
      }
    }
  }
}

TEST_F(Positioning, WallSlotsByDistanceOfTheFreeKick) {
  struct Case {
    float yards;  // from the defending side's goal centre, straight out
    std::vector<int> wall;
  };
  const Case cases[] = {{25, {10, 8, 7, 6, 5}},
                        {32, {10, 8, 7, 6}},
                        {38, {10, 8, 7}},
                        {45, {10, 8}},
                        {55, {10}},
                        {65, {}}};
  for (const Case& c : cases) {
    BuildMatch();
    // Away attacks +y; home defends the goal at +y.
    const int by = FloatToInt(float(pitchglobals.goalline) - Yards(c.yards));
    TBall& b = kvtest::Restart(kStateFreeKick, matchglobals.matchawayteam, 20, by);
    UpdateBoth();
    for (int slot = 1; slot <= 10; ++slot) {
      const TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(slot);
      int kind = 0;
      for (size_t i = 0; i < c.wall.size(); ++i)
        if (c.wall[i] == slot) kind = 5 - int(i);
      // Every defender keeps his ten yards.
      EXPECT_GE(GetDistance(p->desx, p->desy, 20, float(by)), Yards(10)) << slot;
      float wx, wy;
      matchglobals.matchhometeam->GetWallLocation(kind ? kind : 5, 20, float(by), wx, wy);
      const float toward = GetAngle(20, float(by), wx, wy);
      const float his = GetAngle(20, float(by), p->desx, p->desy);
      const bool inwall = std::fabs(GetAngleDifference(toward, his, 1)) < 0.5f &&
                          GetDistance(p->desx, p->desy, 20, float(by)) < Yards(13);
      EXPECT_EQ(inwall, kind != 0) << c.yards << " yards, slot " << slot;
    }
    (void)b;
  }
}

// Out of the box and ten yards off the spot: the box's edge alone is only six yards from the
// penalty spot, and a man standing there kept the kick waiting for ever.
TEST_F(Positioning, PenaltyKeepsEveryoneOutOfTheBoxAndOffTheSpot) {
  const float shift = formationtunables.formationyshift;
  for (const float yshift : {shift, 4.0f}) {
    formationtunables.formationyshift = yshift;
    for (const int tactic : {1, 5, 8}) {
      BuildMatch(tactic, tactic);
      // Away attacks +y: the penalty at the home side's goal.
      kvtest::Restart(kStatePenalty, matchglobals.matchawayteam, 0, pitchglobals.penspoty);
      UpdateBoth();
      for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
        for (const TPlayer::Ptr& p : t->squad) {
          if (p->selectionno == 0 || p->selectionno > 10 || p == balllist.active->setpiecetaker)
            continue;
          EXPECT_LE(p->desy, float(pitchglobals.penboxd)) << yshift << " tactic " << tactic;
          EXPECT_GE(GetDistance(p->desx, p->desy, 0, float(pitchglobals.penspoty)), Yards(10))
              << yshift << " tactic " << tactic << " slot " << p->selectionno;
        }
    }
  }
  formationtunables.formationyshift = shift;
}

// Ten yards from a free kick by the touch line or the goal line must not send a man where he
// cannot run (he may go nine yards past a touch line and five past a goal line): he would never
// reach his place and the kick would wait for ever. Nor may he then stand within eight yards.
TEST_F(Positioning, FreeKickByTheLinesSendsNobodyOutOfReach) {
  const float reachx = float(FloatToInt(float(pitchglobals.sideline) + Yards(9)));
  const float reachy = float(FloatToInt(float(pitchglobals.goalline) + Yards(5)));
  const float height = formationtunables.formationheight;
  int tried = 0;
  for (const float rows : {height, 7.0f}) {
    formationtunables.formationheight = rows;
    for (const int tactic : {1, 5, 8}) {
      BuildMatch(tactic, tactic);
      for (int bx = -pitchglobals.sideline; bx <= pitchglobals.sideline; bx += 12) {
        for (const int by : {-pitchglobals.goalline + 2, -300, -100, 100, 300, pitchglobals.goalline - 2}) {
          kvtest::Restart(kStateFreeKick, matchglobals.matchawayteam, bx, by);
          UpdateBoth();
          ++tried;
          for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
            for (const TPlayer::Ptr& p : t->squad) {
              if (p->selectionno == 0 || p->selectionno > 10 ||
                  p == balllist.active->setpiecetaker || p == balllist.active->setpiecebuddy)
                continue;
              const std::string at = std::to_string(rows) + " " + std::to_string(bx) + "," +
                                     std::to_string(by) + " slot " +
                                     std::to_string(p->selectionno);
              ASSERT_LE(std::fabs(p->desx), reachx) << at;
              ASSERT_LE(std::fabs(p->desy), reachy) << at;
              if (t == matchglobals.matchhometeam) {
                ASSERT_GE(GetDistance(p->desx, p->desy, float(bx), float(by)), Yards(8)) << at;
              }
            }
        }
      }
    }
  }
  formationtunables.formationheight = height;
  EXPECT_GT(tried, 0);
}

TEST_F(Positioning, CornerSpotsForBothSides) {
  BuildMatch();
  matchglobals.matchhometeam->ResetCornerFormation();
  matchglobals.matchawayteam->ResetCornerFormation();
  // Away attacks +y: a corner at the goal at +y.
  kvtest::Restart(kStateCorner, matchglobals.matchawayteam, pitchglobals.sideline + 6, pitchglobals.goalline - 3);
  UpdateBoth();
  int n = 1;
  for (const auto& spot : matchglobals.matchawayteam->cornerformation) {
    const TPlayer::Ptr p = matchglobals.matchawayteam->GetPlayerBySelectionNo(11 - n++);
    if (p == balllist.active->setpiecetaker || p == balllist.active->setpiecebuddy) continue;
    EXPECT_NEAR(p->desx, float(spot->X), 0.01);
    EXPECT_NEAR(p->desy, float(spot->Y), 0.01);
    EXPECT_GT(p->desy, float(pitchglobals.goalline) - Yards(19));
  }
  n = 1;
  for (const auto& spot : matchglobals.matchhometeam->cornerformation) {
    const TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(3 + n++);
    // The defenders' spots seen from their own end: in front of their goal at +y.
    EXPECT_NEAR(p->desy, float(-spot->Y), 0.01);
    EXPECT_GT(p->desy, 0);
  }
  // The taker behind the ball.
  EXPECT_LT(GetDistance(balllist.active->setpiecetaker->desx, balllist.active->setpiecetaker->desy,
                        float(balllist.active->setpiecex), float(balllist.active->setpiecey)),
            Yards(0.6f));
}

TEST_F(Positioning, KeeperWithTheBallSendsEveryoneToShapeRoundTheCentre) {
  BuildMatch();
  matchglobals.matchstate = kStateInPlay;
  TPlayer::Ptr keeper = matchglobals.matchhometeam->GetPlayerBySelectionNo(0);
  keeper->currentanim = &animStandWithBallGK;
  balllist.active = TBall::CreateBall(0, 500, 0);
  balllist.active->controlledby = keeper;
  balllist.active->teaminpossession = 1;
  ASSERT_TRUE(balllist.active->KeeperHolding());
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  for (int slot = 1; slot <= 10; ++slot) {
    const TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(slot);
    float x, y;
    matchglobals.matchhometeam->formation->GetPlayerXY(slot, 0, 0, W, L, -1, 0, x, y, 1, 1);
    EXPECT_FLOAT_EQ(p->desx, x) << slot;
    EXPECT_FLOAT_EQ(p->desy, y) << slot;
  }
}

TEST_F(Positioning, OneChasesOneCoversWithoutTheBall) {
  BuildMatch();
  matchglobals.matchstate = kStateInPlay;
  // An away forward runs at the home goal (+y) with the ball.
  TPlayer::Ptr carrier = matchglobals.matchawayteam->GetPlayerBySelectionNo(10);
  carrier->x = 50, carrier->y = 250, carrier->speed = 2;
  balllist.active = TBall::CreateBall(50, 252, 0);
  balllist.active->controlledby = carrier;
  balllist.active->teaminpossession = 2;
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) {
    p->x = float(p->selectionno * 40 - 200), p->y = 350;
    p->distancetoball = GetDistance(p->x, p->y, 50, 252);
    p->goalside = 1;
  }
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  // The squad is now in chase order: the nearest outfield man chases, the next covers.
  std::vector<TPlayer::Ptr> order;
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad)
    if (p->selectionno >= 1) order.push_back(p);
  auto probe = [&](const TPlayer::Ptr& like) {
    TPlayer::Ptr q = TPlayer::New();
    q->teamid = like->teamid, q->selectionno = like->selectionno, q->x = like->x, q->y = like->y;
    return q;
  };
  TPlayer::Ptr q = probe(order[0]);
  q->ChaseBall(50, 252, carrier);
  EXPECT_FLOAT_EQ(order[0]->desx, q->desx);
  EXPECT_FLOAT_EQ(order[0]->desy, q->desy);
  q = probe(order[1]);
  q->GetCoveringLocation(50, 252);
  EXPECT_FLOAT_EQ(order[1]->desx, q->desx);
  EXPECT_FLOAT_EQ(order[1]->desy, q->desy);
  EXPECT_LE(order[0]->distancetoball, order[1]->distancetoball);
}

// ---- Set positions ------------------------------------------------------------------------

TEST_F(Positioning, TunnelWalkOutPhases) {
  BuildMatch();
  TPlayer::SetTunnelPositionAll();
  // Placed: two lines beyond the left touch line, in slot order, either side of y = 10.
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
    const int d = t->GetShootingDirection();
    for (const TPlayer::Ptr& p : t->squad) {
      EXPECT_EQ(p->x, float(FloatToInt(float(-pitchglobals.sideline) - Yards(40) - Yards(float(p->selectionno)))));
      EXPECT_EQ(p->y, float(FloatToInt(10 + float(d) * Yards(-1.5f))));
      EXPECT_EQ(p->desx, p->x);
    }
  }
  // The kick-off: from the tunnel to the spots in the own half.
  TBall& b = kvtest::Restart(kStateCentre, matchglobals.matchhometeam, 0, 0);
  UpdateBoth();
  for (const TPlayer::Ptr& p : matchglobals.matchhometeam->squad) {
    if (p->selectionno == 0) continue;  // the keeper's place is his own
    EXPECT_GT(p->desx, float(-pitchglobals.sideline)) << p->selectionno;
    EXPECT_GE(p->desy, 0) << p->selectionno;
  }
  (void)b;
  // Back in: a player on the pitch first heads for the point 10 yards beyond the touch line,
  // level with his line, then along the line to his place.
  matchglobals.matchstate = kStateTunnel;
  TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(4);
  p->x = 100, p->y = -200;
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  const float liney = float(FloatToInt(10 - Yards(-1.5f)));  // home attacks -y
  EXPECT_EQ(p->desx, float(FloatToInt(float(-pitchglobals.sideline) - Yards(10))));
  EXPECT_EQ(p->desy, liney);
  p->x = float(-pitchglobals.sideline) - Yards(11);
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  EXPECT_EQ(p->desx, float(FloatToInt(float(-pitchglobals.sideline) - Yards(44))));
  EXPECT_EQ(p->desy, liney);
  // Substitutes all share the line's end.
  TPlayer::Ptr sub = TPlayer::CreatePlayerSimple(14, 1, 60, 0, 1, 1);
  sub->GetTunnelPosition(1);
  EXPECT_EQ(sub->x, float(FloatToInt(float(-pitchglobals.sideline) - Yards(52))));
  EXPECT_EQ(sub->PlayerReady(), 1);
  sub->x = 0;
  EXPECT_EQ(sub->PlayerReady(), 0);
}

TEST_F(Positioning, HuddleOnlyInExtraTimeOfTies) {
  BuildMatch();
  TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(3);
  p->x = 0, p->y = 0;
  int hx, hy;
  p->GetHuddlePosition(hx, hy);
  EXPECT_EQ(hx, FloatToInt(float(-pitchglobals.sideline) + Yards(7.5f)));
  EXPECT_EQ(hy, FloatToInt(Yards(7.5f)));  // home attacks -y: its own half is +y
  struct Case {
    int matchtype, period;
    bool huddle;
  };
  for (const Case& c : {Case{3, 3, true}, Case{5, 4, true}, Case{1, 3, false},
                        Case{3, 2, false}, Case{2, 3, false}}) {
    matchglobals.matchfixture = std::make_shared<TFixture>();
    matchglobals.matchfixture->matchtype = c.matchtype;
    matchglobals.matchperiod = c.period;
    p->GetHuddlePosition(hx, hy);
    p->GetTunnelPosition(0);
    const bool near = GetDistance(p->desx, p->desy, float(hx), float(hy)) <= 31;
    EXPECT_EQ(near, c.huddle) << c.matchtype << " " << c.period;
  }
}

TEST_F(Positioning, FullTimeWalksAndTheLapOfHonour) {
  BuildMatch();
  matchglobals.matchfixture = std::make_shared<TFixture>();
  matchglobals.matchstate = kStateMatchOver;
  matchglobals.goaltime = 1000;
  TPlayer::Ptr home = matchglobals.matchhometeam->GetPlayerBySelectionNo(2);
  TPlayer::Ptr away = matchglobals.matchawayteam->GetPlayerBySelectionNo(2);
  home->x = away->x = 0;
  auto tunnelx = float(FloatToInt(float(-pitchglobals.sideline) - Yards(10)));
  // A league match, and a cup draw: straight off.
  for (int matchtype : {1, 3}) {
    matchglobals.matchfixture->matchtype = matchtype;
    matchglobals.matchfixture->score1 = matchtype == 1 ? 2 : 1;
    matchglobals.matchfixture->score2 = 1;
    frameclock.currenttime = 2000;
    home->GetMatchOverPosition();
    EXPECT_EQ(home->desx, tunnelx) << matchtype;
  }
  // A cup tie won by the home side at home.
  matchglobals.matchfixture->matchtype = 3;
  matchglobals.matchfixture->score1 = 2;
  pitchglobals.neutralvenue = 0;
  const float xr = float(FloatToInt(float(pitchglobals.sideline) + Yards(1)));
  const float s = Yards(2);
  frameclock.currenttime = matchglobals.goaltime + 1000;
  away->desx = 55;
  away->GetMatchOverPosition();
  EXPECT_EQ(away->desx, 55);  // the losers stand a moment
  home->GetMatchOverPosition();
  EXPECT_EQ(home->desx, -xr);
  EXPECT_EQ(home->desy, float(-pitchglobals.penspoty) + s);
  EXPECT_EQ(home->currentanim, &animStand);
  frameclock.currenttime = matchglobals.goaltime + 8000;
  home->GetMatchOverPosition();
  EXPECT_EQ(home->desx, xr);
  away->GetMatchOverPosition();
  EXPECT_EQ(away->desx, tunnelx);
  frameclock.currenttime = matchglobals.goaltime + 16000;
  home->GetMatchOverPosition();
  EXPECT_EQ(home->desx, xr - s);
  EXPECT_EQ(home->desy, float(pitchglobals.penboxd));
  frameclock.currenttime = matchglobals.goaltime + 24000;
  home->GetMatchOverPosition();
  EXPECT_EQ(home->desx, -xr);
  EXPECT_EQ(home->desy, float(pitchglobals.penspoty) + s);
  frameclock.currenttime = matchglobals.goaltime + 30001;
  home->GetMatchOverPosition();
  EXPECT_EQ(home->desx, tunnelx);
}

TEST_F(Positioning, ShootOutPlaces) {
  BuildMatch();
  matchglobals.matchperiod = 5;
  TBall& b = kvtest::Restart(kStateShootOut, matchglobals.matchhometeam, 0, -pitchglobals.penspoty);
  ASSERT_TRUE(b.setpiecetaker);
  b.setpiecetaker->joy->direction = 270;
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  matchglobals.matchawayteam->UpdatePlayerDestinations();
  EXPECT_NEAR(b.setpiecetaker->desx, 0, 1e-3);
  EXPECT_NEAR(b.setpiecetaker->desy, float(-pitchglobals.penspoty) + Yards(0.5f), 1e-3);
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& p : t->squad) {
      if (p->selectionno == 0 || p == b.setpiecetaker) continue;
      EXPECT_EQ(p->desy, float(FloatToInt(-Yards(10))));
      const float across = float(FloatToInt(Yards(5) + Yards(float(p->selectionno))));
      EXPECT_EQ(p->desx, t == matchglobals.matchhometeam ? -across : across);
    }
}

// ---- Targets ------------------------------------------------------------------------------

TEST_F(Positioning, InterceptionOnCraftedVelocities) {
  TPlayer::Ptr p = TPlayer::New();
  p->teamid = 1;
  struct Case {
    const char* what;
    float px, py, pvx, pvy;     // the player
    float bx, by, dir, speed;   // the ball
    float jumpx, jumpy;
    float tx, ty;               // expected target
  };
  const Case cases[] = {
      {"slow ball: straight at it", 0, 0, 0, 0, 100, 0, 0, 1.9f, 0, 0, 100, 0},
      {"dropping ball: its jump point", 0, 0, 0, 0, 100, 0, 0, 5, 140, 30, 140, 30},
      // Ball 100 away rolling across at 5, player still: 100 / 5 * 0.95 = 19 steps, 95 on.
      {"crossing ball", 0, 0, 0, 0, 100, 0, 90, 5, 0, 0, 100, 95},
      // Player running with the same velocity as the ball: never closes, so the ball itself.
      {"equal velocities", 0, 0, 0, 5, 100, 0, 90, 5, 0, 0, 100, 0},
      // Ball coming at him at 10 while he backs off at 8: 100 / 2 * 0.95 steps would meet it
      // far behind him, so the ball itself.
      {"meeting point behind", 0, 0, 0, -8, 0, 100, 270, 10, 0, 0, 0, 100},
      // Ball rolling away: meets it further on.
      {"ball rolling away", 0, 0, 4, 0, 100, 0, 0, 5, 0, 0, 100 + 5 * (100.0f / 1 * 0.95f), 0},
  };
  for (const Case& c : cases) {
    TBall::ClearAll();
    TBallRef b = TBall::CreateBall(int(c.bx), int(c.by), 0);
    b->direction = c.dir, b->velocity = c.speed, b->jumpx = c.jumpx, b->jumpy = c.jumpy;
    p->x = c.px, p->y = c.py, p->xvel = c.pvx, p->yvel = c.pvy;
    p->InterceptBall(b);
    EXPECT_TRUE(std::isfinite(p->desx) && std::isfinite(p->desy)) << c.what;
    EXPECT_NEAR(p->desx, c.tx, 0.01) << c.what;
    EXPECT_NEAR(p->desy, c.ty, 0.01) << c.what;
  }
}

TEST_F(Positioning, ChasingAndCoveringStayGoalSide) {
  BuildMatch();
  TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(5);  // home defends the goal at +y
  TPlayer::Ptr carrier = matchglobals.matchawayteam->GetPlayerBySelectionNo(9);
  carrier->speed = 2;
  // The user's own player and a standing carrier: the point itself.
  p->tamsen = 1;
  p->ChaseBall(100, 200, carrier);
  EXPECT_NEAR(p->desx, 100, 1e-3);
  EXPECT_NEAR(p->desy, 200, 1e-3);
  p->tamsen = 0;
  // Far off the line to goal: 1.08 short of the point, toward the own goal.
  p->x = 300, p->y = -300;
  p->ChaseBall(0, 200, carrier);
  EXPECT_NEAR(p->desx, 0, 1e-3);
  EXPECT_NEAR(p->desy, float(pitchglobals.goalline) - (float(pitchglobals.goalline) - 200) / 1.08f, 0.01);
  // Already on the line between the point and goal: the point itself.
  p->x = 0, p->y = 400;
  p->ChaseBall(0, 200, carrier);
  EXPECT_NEAR(p->desy, 200, 1e-3);
  // Covering: between 20.9 and 28.5 yards out he stands 19 yards from goal.
  for (float yards : {21.0f, 25.0f, 28.0f}) {
    p->GetCoveringLocation(0, float(pitchglobals.goalline) - Yards(yards));
    EXPECT_NEAR(float(pitchglobals.goalline) - p->desy, Yards(19), 0.01) << yards;
  }
  p->GetCoveringLocation(0, float(pitchglobals.goalline) - Yards(60));
  EXPECT_NEAR(float(pitchglobals.goalline) - p->desy, Yards(40), 0.01);
}

TEST_F(Positioning, DribblingRepulsionAndTenYards) {
  EXPECT_EQ(TPlayer::pow(3, 1), 9);
  EXPECT_EQ(TPlayer::pow(3, 0), 3);
  EXPECT_EQ(TPlayer::pow(2, 2), 8);
  BuildMatch();
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& q : t->squad) q->x = float(-pitchglobals.sideline) - 500;  // out of the way
  TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(9);  // attacks -y
  p->x = 150, p->y = 0;
  p->distancetogoal_opp = FloatToInt(Yards(55));
  matchglobals.matchminute = 3;  // odd: toward the goal's centre
  p->DoDribbling();
  const float oddx = p->desx;
  EXPECT_LT(p->desy, float(-pitchglobals.goalline) + 30);
  matchglobals.matchminute = 4;  // even: straight up the pitch (the touch lines push both alike)
  p->DoDribbling();
  EXPECT_NEAR(p->desx - oddx, 150, 1e-3);
  EXPECT_LT(p->desy, float(-pitchglobals.goalline) + 30);
  // A defender just ahead pushes the target away from him.
  TPlayer::Ptr def = matchglobals.matchawayteam->GetPlayerBySelectionNo(3);
  def->x = 170, def->y = -40;
  const float before = p->desx;
  p->DoDribbling();
  EXPECT_LT(p->desx, before - 1);
  // Repulsion with a zero radius stays finite.
  playertunables.playerradius = 0;
  float dx = 0, dy = 0;
  p->DoRepulsion(p->x, p->y, dx, dy, 100);
  p->DoRepulsion(p->x + 10, p->y, dx, dy, 100);
  EXPECT_TRUE(std::isfinite(dx) && std::isfinite(dy));
  EXPECT_LT(dx, 0);
  playertunables.playerradius = 12;
  // Ten yards clear of a point; a target far enough away stays.
  p->desx = 30, p->desy = 0;
  p->MoveYardsClear(10, 0, 0);
  EXPECT_NEAR(p->desx, 30 + 2 * (12 + Yards(10) - 30), 1e-3);
  EXPECT_NEAR(p->desy, 0, 1e-3);
  p->desx = 200, p->desy = 50;
  p->MoveYardsClear(10, 0, 0);
  EXPECT_EQ(p->desx, 200);
  EXPECT_EQ(p->desy, 50);
}


TEST_F(Positioning, ScorerCelebratesAndTeamMatesRunToHim) {
  BuildMatch();
  matchglobals.matchstate = kStateGoal;
  balllist.active = TBall::CreateBall(0, -560, 0);
  // Home attacks -y; its forward has scored.
  TPlayer::Ptr scorer = matchglobals.matchhometeam->GetPlayerBySelectionNo(9);
  scorer->x = 100, scorer->y = -450;
  matchglobals.goalscorer = scorer;
  TPlayer::Ptr near = matchglobals.matchhometeam->GetPlayerBySelectionNo(7);
  near->x = 60, near->y = -300;
  TPlayer::Ptr far = matchglobals.matchhometeam->GetPlayerBySelectionNo(2);
  far->x = -200, far->y = 200;
  far->desx = 11, far->desy = 12;
  struct Case {
    int minute;
    float x, y;
  };
  for (const Case& c : {Case{3, float(pitchglobals.sideline) * 0.5f, float(-pitchglobals.goalline)},
                        Case{4, float(-pitchglobals.sideline), -450}, Case{5, float(pitchglobals.sideline) * 0.6f, -450}}) {
    matchglobals.matchminute = c.minute;
    matchglobals.matchhometeam->UpdatePlayerDestinations();
    EXPECT_FLOAT_EQ(scorer->desx, c.x) << c.minute;
    EXPECT_FLOAT_EQ(scorer->desy, c.y) << c.minute;
    EXPECT_NEAR(GetDistance(near->desx, near->desy, 100, -450), Yards(2), 1e-3);
  }
  // Trailing by two: the scorer fetches the loose ball instead.
  matchglobals.matchfixture = std::make_shared<TFixture>();
  matchglobals.matchfixture->score1 = 1, matchglobals.matchfixture->score2 = 3;
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  EXPECT_FLOAT_EQ(scorer->desx, 0);
  EXPECT_FLOAT_EQ(scorer->desy, -560);
}

TEST_F(Positioning, TeamMatesMakeRoomForTheCarrier) {
  BuildMatch();
  matchglobals.matchstate = kStateInPlay;
  matchglobals.matchminute = 2;
  // A home midfielder on the ball in midfield; a team-mate whose spot lies on top of him.
  TPlayer::Ptr carrier = matchglobals.matchhometeam->GetPlayerBySelectionNo(6);
  carrier->x = 0, carrier->y = 0;
  carrier->distancetogoal_opp = FloatToInt(float(pitchglobals.goalline));
  balllist.active = TBall::CreateBall(0, 0, 0);
  balllist.active->controlledby = carrier;
  balllist.active->teaminpossession = 1;
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    for (const TPlayer::Ptr& p : t->squad)
      if (p != carrier) p->x = float(-pitchglobals.sideline) + 5, p->y = float(p->selectionno * 40 - 200);
  matchglobals.matchhometeam->UpdatePlayerDestinations();
  // Straight up the pitch (an even minute) for the carrier.
  EXPECT_LT(carrier->desy, float(-pitchglobals.goalline) + 30);
  const float W = 2.0f * float(pitchglobals.sideline), L = 2.0f * float(pitchglobals.goalline);
  float fx, fy;
  matchglobals.matchhometeam->formation->GetPlayerXY(6, 0, -Yards(15), W, L, -1, 1, fx, fy, 1, 1);
  int moved = 0;
  for (int slot = 1; slot <= 10; ++slot) {
    if (slot == 6) continue;
    const TPlayer::Ptr p = matchglobals.matchhometeam->GetPlayerBySelectionNo(slot);
    float x, y;
    matchglobals.matchhometeam->formation->GetPlayerXY(slot, 0, 0, W, L, -1, 1, x, y, 1, 1);
    if (GetDistance(x, y, 0, 0) < Yards(15)) {
      // His own spot was on the carrier: he takes the carrier's spot further forward.
      ++moved;
      EXPECT_FLOAT_EQ(p->desx, fx) << slot;
      EXPECT_FLOAT_EQ(p->desy, fy) << slot;
    } else {
      EXPECT_FLOAT_EQ(p->desx, x) << slot;
      EXPECT_FLOAT_EQ(p->desy, y) << slot;
    }
  }
  EXPECT_GE(moved, 1);
}

TEST_F(Positioning, ARestartWaitsForTheSubstituteToLeave) {
  BuildMatch();
  kvtest::Restart(kStateThrowIn, matchglobals.matchhometeam, pitchglobals.sideline, 100);
  kvtest::PlaceBothSides();
  TPlayer::Ptr sub = TPlayer::CreatePlayerSimple(12, 1, 60, 0, 1, 1);
  sub->x = 0, sub->y = 0;
  sub->desx = sub->x, sub->desy = sub->y;
  EXPECT_EQ(TPlayer::AllPlayersReady(), 0);
  sub->GetTunnelPosition(1);
  EXPECT_EQ(TPlayer::AllPlayersReady(), 1);
}
