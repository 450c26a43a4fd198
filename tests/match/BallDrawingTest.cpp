// The ball on the draw list (shadow, ball, landing marker, highlight, ten-yard circle) and its
// replay frames: the window they are kept in, playing them back, and the balls of a stored
// replay.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <vector>

#include "BallEventsTestSupport.h"
#include "match/DrawOb.h"
#include "match/Replay.h"
#include "ui/Options.h"

using namespace kv;

// The allocation counter of the draw list tests (DrawObTest.cpp replaces operator new).
extern std::atomic<bool> countallocs;
extern std::atomic<long> allocs;

namespace {

class BallDrawingTest : public kvtest::BallEventsTest {
 protected:
  void TearDown() override {
    TDrawOb::ClearAll();
    BallEventsTest::TearDown();
  }
  // The queued entries of one level and colour.
  static std::vector<TDrawOb> Queued(int level, const char16_t* colour) {
    std::vector<TDrawOb> out;
    for (const TDrawOb& e : drawqueue.list)
      if (e.level == level && e.col == colour) out.push_back(e);
    return out;
  }
  static std::shared_ptr<TReplayFrame> Frame(int step, int id, float x, int frame = 0) {
    auto f = std::make_shared<TReplayFrame>();
    f->frametime = step;
    f->id = id;
    f->obtype = 1;
    f->obtext = u"FF9900";
    f->x = x;
    f->y = -x;
    f->z = 2;
    f->frame = frame;
    f->alph = 0.75f;
    return f;
  }
};

}  // namespace

TEST_F(BallDrawingTest, TheReplayWindowKeepsItsLengthInStepsPlusOne) {
  struct Case {
    int length, steps;
    size_t frames;
  };
  for (const Case c : {Case{10000, 1000, 401}, Case{8000, 1000, 321}, Case{8000, 100, 100},
                       Case{0, 50, 1}, Case{10010, 1000, 401}}) {
    enginetunables.replaylength = c.length;
    balllist.active = TBall::CreateBall(0, 0, 0);
    for (int step = 1; step <= c.steps; ++step) Ball().RecordReplayFrame(step);
    const ObjectList<TReplayFrame>& frames = *Ball().replayframes;
    EXPECT_EQ(frames.Count(), c.frames) << c.length << " " << c.steps;
    EXPECT_EQ(frames.Last()->frametime, c.steps);
    EXPECT_EQ(frames.First()->frametime, c.steps - int(c.frames) + 1);
  }
  // A ball made outside CreateBall has nowhere to record.
  TBall loose;
  loose.RecordReplayFrame(1);
  EXPECT_FALSE(loose.replayframes);
}

TEST_F(BallDrawingTest, AFrameHoldsTheBallAsItWas) {
  Ball().x = 12.5f, Ball().y = -40, Ball().z = 3;
  Ball().frame = 7;
  Ball().alph = 0.5f;
  Ball().colour = u"FF9900";
  TBall::RecordReplayFramesAll(1);
  const TReplayFrame& f = *Ball().replayframes->First();
  EXPECT_EQ(f.frametime, 1);
  EXPECT_EQ(f.obtype, 1);
  EXPECT_EQ(f.id, Ball().id);
  EXPECT_EQ(f.obtext, u"FF9900");
  EXPECT_EQ(f.x, 12.5f);
  EXPECT_EQ(f.y, -40);
  EXPECT_EQ(f.z, 3);
  EXPECT_EQ(f.frame, 7);
  EXPECT_EQ(f.alph, 0.5f);
  EXPECT_EQ(f.active, 1);
}

TEST_F(BallDrawingTest, RecordingDrawingAndReadinessAllocateNothingOnceTheWindowIsFull) {
  enginetunables.replaylength = 500;
  options.highlightball = 1;
  TEngine::SetUpSetPiece(kStateFreeKick, 2, 0, 200);
  Place(Me(), 0, 150);  // inside ten yards: the red circle shows too
  int step = 0;
  auto once = [&] {
    ++step;
    TBall::RecordReplayFramesAll(step);
    TEngine::UpdateSetPieceReady();
    TBall::RenderAll(0.5f);
    drawqueue.list.clear();
  };
  for (int i = 0; i < 30; ++i) once();  // the window and the draw list reach their sizes
  allocs = 0;
  countallocs = true;
  for (int i = 0; i < 100; ++i) once();
  countallocs = false;
  EXPECT_EQ(allocs, 0);
  EXPECT_EQ(Ball().replayframes->Count(), 21u);
}

TEST_F(BallDrawingTest, PlayingBackRestoresTheStepAndHidesWhatWasNotThere) {
  balllist.active = TBall::CreateBall(0, 0, 0);
  for (int step : {5, 6, 8}) Ball().replayframes->AddLast(Frame(step, Ball().id, float(step * 10)));
  Ball().UpdateReplay(6);
  EXPECT_EQ(Ball().x, 60);
  EXPECT_EQ(Ball().y, -60);
  EXPECT_EQ(Ball().z, 2);
  EXPECT_EQ(Ball().alph, 0.75f);
  EXPECT_EQ(Ball().colour, u"FF9900");
  Ball().UpdateReplay(8);
  EXPECT_EQ(Ball().oldx, 60);
  EXPECT_EQ(Ball().x, 80);
  // No frame for step 7: the ball is not drawn.
  TBall::UpdateReplayAll(7);
  EXPECT_EQ(Ball().alph, 0);
  TDrawOb::ClearAll();
  TBall::RenderReplayAll(1);
  EXPECT_TRUE(drawqueue.list.empty());
  TBall::UpdateReplayAll(5);
  TBall::RenderReplayAll(1);
  EXPECT_EQ(drawqueue.list.size(), 2u);  // shadow and ball: no marker, highlight or circle

  // A keeper whose recorded sprite shows the ball in his hands hides it at that step.
  ASSERT_FALSE(playertunables.holdballframes.empty());
  const TPlayer::Ptr keeper = Away(0);
  auto kf = std::make_shared<TReplayFrame>();
  kf->frametime = 5;
  kf->frame = playertunables.holdballframes[0];
  keeper->replayframes->AddLast(kf);
  Ball().UpdateReplay(5);
  EXPECT_EQ(Ball().hideball, 1);
  Ball().UpdateReplay(6);
  EXPECT_EQ(Ball().hideball, 0);
  // The first frame of the step decides for that keeper.
  auto other = std::make_shared<TReplayFrame>(*kf);
  other->frametime = 6;
  other->frame = 0;
  keeper->replayframes->AddLast(other);
  auto later = std::make_shared<TReplayFrame>(*kf);
  later->frametime = 6;
  keeper->replayframes->AddLast(later);
  Ball().UpdateReplay(6);
  EXPECT_EQ(Ball().hideball, 0);
}

TEST_F(BallDrawingTest, AStoredReplayGivesEachBallIdOneBallWithItsFramesWhateverTheOrder) {
  struct Case {
    const char* what;
    std::vector<int> ids;  // of the frames, in file order
    std::vector<int> balls;
    std::vector<size_t> frames;  // per ball
  };
  const Case cases[] = {
      {"as written", {1, 1, 2, 2, 2, 5}, {1, 2, 5}, {2, 3, 1}},
      {"out of order", {3, 1, 3, 2, 1}, {3, 1, 2}, {2, 2, 1}},
      {"missing and odd ids", {0, -4, 7, -4}, {0, -4, 7}, {1, 2, 1}},
      {"none", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TReplay replay;
    for (size_t i = 0; i < c.ids.size(); ++i)
      replay.ballframes.AddLast(Frame(int(i) + 1, c.ids[i], float(i)));
    TBall::CreateReplayBalls(replay);
    ASSERT_EQ(balllist.list.size(), c.balls.size());
    for (size_t b = 0; b < c.balls.size(); ++b) {
      EXPECT_EQ(balllist.list[b].id, c.balls[b]);
      EXPECT_EQ(balllist.list[b].active, 0);
      ASSERT_TRUE(balllist.list[b].replayframes);
      EXPECT_EQ(balllist.list[b].replayframes->Count(), c.frames[b]);
      for (const auto& f : *balllist.list[b].replayframes) EXPECT_EQ(f->id, c.balls[b]);
    }
    EXPECT_FALSE(balllist.active);
    // Every step plays back: each ball shows at its own steps only.
    for (int step = 1; step <= int(c.ids.size()) + 1; ++step) {
      TBall::UpdateReplayAll(step);
      int shown = 0;
      for (const TBall& b : balllist.list) shown += b.alph > 0 ? 1 : 0;
      EXPECT_EQ(shown, step <= int(c.ids.size()) ? 1 : 0) << step;
    }
  }
}

TEST_F(BallDrawingTest, TheBallItsShadowAndTheLandingMarkerOfAHighFreeBall) {
  const float s = playertunables.spritescale;
  Ball().x = Ball().oldx = 100;
  Ball().y = Ball().oldy = -50;
  Ball().z = Ball().oldz = 30;
  Ball().metax = 160, Ball().metay = -90;
  Ball().frame = 4;
  Ball().alph = 0.8f;
  options.highlightball = 0;
  TBall::RenderAll(1);
  const auto shadow = Queued(2, u"FFFFFF");
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].x, 100);
  EXPECT_EQ(shadow[0].z, 0);
  EXPECT_FLOAT_EQ(shadow[0].alph, 0.8f * 0.35f);
  EXPECT_EQ(shadow[0].sclx, s);
  const auto ball = Queued(3, u"FFFFFF");
  ASSERT_EQ(ball.size(), 1u);
  EXPECT_EQ(ball[0].z, 30);
  EXPECT_EQ(ball[0].frame, 4);
  EXPECT_FLOAT_EQ(ball[0].sclx, s * 1.3f);  // one per cent bigger per pixel of height
  const auto marker = Queued(2, u"FFFF00");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].x, 160);
  EXPECT_EQ(marker[0].y, -90);

  // No marker for a ball held, low, or out of play; nothing at all for a hidden ball.
  struct Case {
    float z;
    bool held;
    int state;
    int hidden;
    size_t entries;
  };
  for (const Case c : {Case{20, false, kStateInPlay, 0, 2}, Case{30, true, kStateInPlay, 0, 2},
                       Case{30, false, kStateCorner, 0, 2}, Case{30, false, kStateInPlay, 1, 0}}) {
    TDrawOb::ClearAll();
    Ball().z = Ball().oldz = c.z;
    Ball().controlledby = c.held ? Home(3) : nullptr;
    Ball().hideball = c.hidden;
    matchglobals.matchstate = TMatchStateKind(c.state);
    TBall::RenderAll(1);
    EXPECT_EQ(drawqueue.list.size(), c.entries) << c.z << " " << c.held << " " << c.state;
  }
}

TEST_F(BallDrawingTest, TheHighlightFadesWhileTheUserHasTheBall) {
  options.highlightball = 1;
  ballglobals.highlightalpha = 0.2f;
  Ball().controlledby = Me();
  for (int i = 0; i < 5; ++i) TBall::RenderAll(1);
  EXPECT_NEAR(ballglobals.highlightalpha, 0.1f, 1e-5f);
  for (int i = 0; i < 20; ++i) TBall::RenderAll(1);
  EXPECT_EQ(ballglobals.highlightalpha, 0);
  Ball().controlledby = Away(3);
  for (int i = 0; i < 50; ++i) TBall::RenderAll(1);
  EXPECT_FLOAT_EQ(ballglobals.highlightalpha, 0.2f);
  const auto glow = Queued(1, u"FFFFFF");
  ASSERT_FALSE(glow.empty());
  EXPECT_EQ(glow.back().y, Ball().y - 1);
  EXPECT_EQ(glow.back().sclx, 0.5f);
  // Only the ball in play has one.
  TDrawOb::ClearAll();
  Ball().active = 0;
  TBall::RenderAll(1);
  EXPECT_TRUE(Queued(1, u"FFFFFF").empty());
}

TEST_F(BallDrawingTest, TheRedCircleWarnsTheUsersPlayerOffAnOpposingFreeKick) {
  options.highlightball = 0;
  matchglobals.matchstate = kStateFreeKick;
  Ball().x = Ball().oldx = float(Ball().setpiecex = 50);
  Ball().y = Ball().oldy = float(Ball().setpiecey = -200);
  struct Case {
    const char* what;
    int possession;
    float yards;
    bool shows;
  };
  for (const Case& c : {Case{"too close to their kick", 20, 9, true},
                        Case{"ten yards off", 20, 10.2f, false},
                        Case{"his own side's kick", 10, 5, false}}) {
    ballglobals.tenyardsalpha = 0;
    Ball().teaminpossession = c.possession;
    Place(Me(), 50, -200 + TPitch::YardsToPixels(c.yards));
    for (int i = 0; i < 30; ++i) {
      TDrawOb::ClearAll();
      TBall::RenderAll(1);
    }
    const auto circle = Queued(2, u"FF0000");
    EXPECT_EQ(!circle.empty(), c.shows) << c.what;
    if (c.shows) {
      EXPECT_NEAR(ballglobals.tenyardsalpha, 0.1f, 1e-5f) << c.what;
      EXPECT_EQ(circle[0].x, 50);
      EXPECT_EQ(circle[0].y, -200);
    }
  }
  // Once he steps away it fades out.
  Place(Me(), 50, 400);
  for (int i = 0; i < 25; ++i) TBall::RenderAll(1);
  EXPECT_EQ(ballglobals.tenyardsalpha, 0);
}
