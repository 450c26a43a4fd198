// The drills' props: which ball or player knocks a cone over, hits a dummy or a pole, or splits a
// line, what each does to the ball, and how lines wake one after another and zones fade away.
#include <gtest/gtest.h>

#include <cmath>

#include "match/PlayerTestSupport.h"
#include "match/Ball.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"

using namespace kv;
using kvtest::MakeTwoSides;

namespace {

class Props : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    TTrainingObject::ClearAll();
  }
  void TearDown() override {
    TTrainingObject::ClearAll();
    TBall::ClearAll();
    PlayerTest::TearDown();
  }
  static float Y(float yards) { return TPitch::YardsToPixels(yards); }

  // A rolling ball at (x, y) and height z, heading along +x at 10 pixels a step.
  static TBall& Ball(float x, float y, float z) {
    TBall& b = *TBall::CreateBall(int(x), int(y), 0);
    b.x = b.oldx = x;
    b.y = b.oldy = y;
    b.z = z;
    b.velocity = 10;
    b.direction = 0;
    return b;
  }
  template <class T>
  static T& Last() {
    return *static_cast<T*>(TTraining::run.props.back().get());
  }
};

TEST_F(Props, ALowBallKnocksAConeAwayFromItselfAndALooseOneBouncesBack) {
  struct Case {
    const char* what;
    float dx, height;  // the ball beside the cone, in yards
    bool held;
    int alive, fallen;
    float velocity;
  };
  const Case cases[] = {
      {"rolling on its right", 0.5f, 0, false, 0, -135, 6},
      {"rolling on its left", -0.5f, 0, false, 0, 135, 6},
      {"at a player's feet", 0.5f, 0, true, 0, -135, 10},
      {"passing a yard away", 1.0f, 0, false, 1, 0, 10},
      {"flying over", 0.3f, 1.5f, false, 1, 0, 10},
  };
  MakeTwoSides(2, -1);
  for (const Case& c : cases) {
    TTrainingObject::ClearAll();
    TBall::ClearAll();
    TCone::Create(100, 100, 1);
    TCone& cone = Last<TCone>();
    TBall& b = Ball(100 + Y(c.dx), 100, Y(c.height));
    if (c.held) b.controlledby = matchglobals.matchhometeam->squad.First();
    TTrainingObject::UpdateAll();
    EXPECT_EQ(cone.alive, c.alive) << c.what;
    EXPECT_EQ(cone.fallen, c.fallen) << c.what;
    EXPECT_EQ(cone.frame, c.alive ? 1 : 0) << c.what;
    EXPECT_FLOAT_EQ(b.velocity, c.velocity) << c.what;
    if (c.velocity != 10) {
      EXPECT_GE(b.direction, 160) << c.what;
      EXPECT_LE(b.direction, 200) << c.what;
    } else {
      EXPECT_EQ(b.direction, 0) << c.what;
    }
    // Down once, down for good: the same ball again changes nothing.
    const float v = b.velocity;
    TTrainingObject::UpdateAll();
    EXPECT_FLOAT_EQ(b.velocity, v) << c.what;
  }
}

TEST_F(Props, OnlyATacklingConeFallsToASlidingTackle) {
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenPlayerScreen(320, 240));
  kvtest::MakePaintedSides();
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  ASSERT_TRUE(me && me->imgPlayer);
  me->x = me->oldx = 200;
  me->y = me->oldy = 200;
  struct Case {
    int frame;
    bool slide;
    int alive;
  };
  for (const Case c : {Case{1, true, 1}, Case{2, false, 1}, Case{2, true, 0}}) {
    TTrainingObject::ClearAll();
    TCone::Create(200 - int(Y(0.3f)), 200, c.frame);
    if (c.slide) {
      me->DoAnimSlide();
    } else {
      TPlayer::ResetAnimationsAll();
    }
    ASSERT_EQ(me->PlayerSliding() != 0, c.slide);
    TTrainingObject::UpdateAll();
    EXPECT_EQ(Last<TCone>().alive, c.alive) << "frame " << c.frame << " slide " << c.slide;
    if (!c.alive) {
      EXPECT_EQ(Last<TCone>().fallen, -135);  // he came from its right
    }
  }
  kvtest::CloseScreen();
}

TEST_F(Props, PolesTurnRedWhenTouchedAndWobbleForSixtySteps) {
  struct Case {
    const char* what;
    float balldx, ballz;    // yards; a negative dx: no ball
    float playerdx;         // yards; a negative dx: the player far away
    bool hit;
  };
  const Case cases[] = {
      {"a low ball brushes it", 0.5f, 0, -1, true},
      {"a ball flies over", 0.5f, 110, -1, false},
      {"a ball goes by", 0.7f, 0, -1, false},
      {"the player runs into it", -1, 0, 0.6f, true},
      {"the player runs by", -1, 0, 0.9f, false},
  };
  MakeTwoSides(2, 1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  ASSERT_TRUE(me);
  for (const Case& c : cases) {
    TTrainingObject::ClearAll();
    TBall::ClearAll();
    TPole::Create(0, 0, u"FFFF00");
    TPole& pole = Last<TPole>();
    if (c.balldx >= 0) {
      TBall& b = Ball(Y(c.balldx), 0, c.ballz * (c.ballz > 10 ? 1.0f : Y(1)));
      b.velocity = 0;
    }
    me->x = me->oldx = c.playerdx >= 0 ? Y(c.playerdx) : 500;
    me->y = me->oldy = 0;
    TTrainingObject::UpdateAll();
    EXPECT_EQ(pole.colour, c.hit ? u"FF0000" : u"FFFF00") << c.what;
    EXPECT_EQ(pole.alive, c.hit ? 0 : 1) << c.what;
    if (!c.hit) continue;
    // Frames 0, 1, 0, 2 in steps of five, for sixty steps, then still.
    std::vector<int> frames;
    for (int step = 0; step < 70 && pole.wobbling > 0; ++step) {
      frames.push_back(pole.frame);
      me->x = me->oldx = 500;  // away again, or a second touch would not count anyway
      TBall::ClearAll();
      pole.Update();
    }
    EXPECT_EQ(frames.size() + 1, 60u) << c.what;  // with the step of the hit
    EXPECT_EQ(pole.wobbling, 0);
    EXPECT_EQ(pole.frame, 0);
    ASSERT_GE(frames.size(), 20u);
    EXPECT_EQ(frames[5], 1);
    EXPECT_EQ(frames[10], 0);
    EXPECT_EQ(frames[15], 2);
    // A red pole is never hit again and keeps its colour.
    me->x = me->oldx = 0;
    pole.Update();
    EXPECT_EQ(pole.wobbling, 0) << c.what;
    EXPECT_EQ(pole.colour, u"FF0000");
  }
}

TEST_F(Props, LinesSplitByTheirColoursRulesAndWakeInTurn) {
  struct Case {
    const char* what;
    const char16_t* colour;
    bool byball;   // the ball crosses it, else the player
    int kicktype;  // the ball's last kick
    bool split;
  };
  const Case cases[] = {
      {"green by the player", u"00FF00", false, 0, true},
      {"green by the ball", u"00FF00", true, 1, true},
      {"blue by the ball", u"0000FF", true, 1, true},
      {"blue by the player", u"0000FF", false, 0, false},
      {"cyan by a kicked ball", u"00FFFF", true, 2, false},
      {"cyan by a headed ball", u"00FFFF", true, 4, true},
      {"red by the ball", u"FF0000", true, 1, false},
      {"red by the player", u"FF0000", false, 0, false},
  };
  MakeTwoSides(2, 1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  ASSERT_TRUE(me);
  for (const Case& c : cases) {
    TTrainingObject::ClearAll();
    TBall::ClearAll();
    auto line = TTrainingLine::Create(0, -50, 0, 50, c.colour);
    // Whatever crosses goes from x -10 to +10 across the line; the other stands well away.
    me->oldx = c.byball ? 300 : -10;
    me->x = c.byball ? 300 : 10;
    me->y = me->oldy = 0;
    TBall& b = Ball(c.byball ? -10 : 300, 0, 0);
    b.x = c.byball ? 10 : 300;
    b.lastkicktype = c.kicktype;
    TTrainingObject::UpdateAll();
    EXPECT_EQ(line->alive, c.split ? 0 : 1) << c.what;
    EXPECT_EQ(TTraining::run.props.size(), c.split ? 0u : 1u) << c.what;
  }
}

TEST_F(Props, OnlyTheLiveGreenLineCountsAndEachSplitWakesTheNext) {
  MakeTwoSides(2, 1);
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  auto first = TTrainingLine::Create(0, -50, 0, 50, u"00FF00");
  auto second = TTrainingLine::Create(100, -50, 100, 50, u"00FF00");
  auto third = TTrainingLine::Create(200, -50, 200, 50, u"00FF00");
  TTrainingLine::ActivateNextLine();
  EXPECT_EQ(first->alive + second->alive * 10 + third->alive * 100, 1);
  auto cross = [&me](float x) {
    me->oldx = x - 10;
    me->x = x + 10;
    me->y = me->oldy = 0;
    TTrainingObject::UpdateAll();
  };
  cross(100);  // the second line while it sleeps
  EXPECT_EQ(TTraining::run.props.size(), 3u);
  cross(0);
  EXPECT_EQ(first->alive, 0);
  EXPECT_EQ(second->alive, 1);
  EXPECT_EQ(third->alive, 0);
  cross(100);
  cross(200);
  EXPECT_TRUE(TTraining::run.props.empty());
}

TEST_F(Props, DummiesFallToALowBallAndStandAsAWallBetweenSpotAndGoal) {
  MakeTwoSides(2, -1);
  for (int i = 0; i < 6; ++i) TDummy::Create(0, 0);
  // A free kick 25 yards straight out: the wall 10.5 yards from the spot toward the goal, its
  // men either side by 5 and 10 degrees, any sixth with the fifth.
  const int spoty = -pitchglobals.goalline + int(Y(25));
  TDummy::UpdateWallLocations(0, spoty);
  const float r = Y(10.5f);
  const int offsets[] = {0, 5, -5, 10, -10, -10};
  for (int i = 0; i < 6; ++i) {
    const TTrainingObject& d = *TTraining::run.props[size_t(i)];
    const double a = 90.0 + offsets[i];
    EXPECT_NEAR(d.x, -r * std::cos(a * M_PI / 180), 0.01) << i;
    EXPECT_NEAR(d.y, float(spoty) - r * std::sin(a * M_PI / 180), 0.01) << i;
    EXPECT_LT(d.y, float(spoty));  // nearer the goal than the spot
  }
  TTrainingObject& first = *TTraining::run.props[0];
  struct Case {
    float dx, z;  // yards
    int alive;
  };
  for (const Case c : {Case{0.8f, 3.5f, 0}, Case{1.2f, 0, 1}, Case{0.5f, 4, 1}}) {
    TDummy::ResetDummies();
    TBall::ClearAll();
    Ball(first.x + Y(c.dx), first.y, Y(c.z));
    first.Update();
    EXPECT_EQ(first.alive, c.alive) << c.dx << " " << c.z;
    EXPECT_EQ(first.frame, c.alive ? 0 : 1);
  }
  TDummy::ResetDummies();
  EXPECT_EQ(first.alive, 1);
  EXPECT_EQ(first.frame, 0);
}

TEST_F(Props, ALiveZonePulsesAndAFinishedOneFadesFromWhereItStood) {
  auto zone = TTrainingZone::Create(0, 0, 2.0f, u"00FF00", u"");
  struct Case {
    int time;
    float alpha;
  };
  for (const Case c : {Case{0, 0}, Case{500, 0.5f}, Case{1000, 1}, Case{1500, 0.5f}, Case{2250, 0.25f}}) {
    frameclock.currenttime = c.time;
    zone->Update();
    EXPECT_NEAR(zone->alph, c.alpha, 1e-5) << c.time;
  }
  frameclock.currenttime = 1700;
  zone->Update();  // 0.3
  zone->alive = 0;
  int steps = 0;
  while (!TTraining::run.props.empty() && steps < 200) {
    zone->Update();
    ++steps;
  }
  EXPECT_NEAR(steps, 30, 1);  // 0.3 down by 0.01 a step
  EXPECT_TRUE(TTraining::run.props.empty());
}

}  // namespace
