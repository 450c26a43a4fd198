// Every drill at every level: its set-up against its table (clock, counters, props and where they
// stand), then a success and a failure driven by placing the player and the ball directly and
// running the drill's step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "match/PlayerTestSupport.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "minigames/DrillRun.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "core/Text.h"

using namespace kv;
using kvtest::MakeTwoSides;

namespace {

// The tests compare positions in pixels while their tables are in yards. The result is a float, so
// where the drill keeps whole pixels the expectations truncate it with int at the same point as
// the set-up, before any multiplying.
float Y(float yards) { return TPitch::YardsToPixels(yards); }

// Picks the props of one type out of the run, in the order the run holds them. The tests index
// into that order: pole i, or cones 2k and 2k + 1 as the pair of gate k. The pointers are borrowed
// from the run, so fetch them again after a step or a new set-up that may drop props.
template <class T>
std::vector<T*> All() {
  std::vector<T*> out;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* o = dynamic_cast<T*>(p.get())) out.push_back(o);
  return out;
}

// Lines of one colour still on the pitch, and how many of them are live.
std::vector<TTrainingLine*> Lines(const char16_t* colour) {
  // A line the ball or runner has passed drops out of this list, so calling it again after a step
  // and taking front() gives the next line still to pass. A vector kept from before the step is
  // good for its size, not for its pointers.
  std::vector<TTrainingLine*> out;
  for (TTrainingLine* l : All<TTrainingLine>())
    if (l->colour == colour) out.push_back(l);
  return out;
}
// Tells the two kinds of drill apart: the green course lines wake one at a time, so one is live at
// the start, while the blue and cyan gates are live together.
int Live(const std::vector<TTrainingLine*>& lines) {
  int n = 0;
  for (const TTrainingLine* l : lines) n += l->alive ? 1 : 0;
  return n;
}

// Fixture that drives a drill without input or physics. Start puts a drill in the running state at
// a chosen level, the tests write positions and flags straight into the player, the ball and the
// props, and Step lets the drill judge what it finds. The run, the balls and the clock are shared
// globals, so one test can call Start many times but must not rely on what an earlier drill left.
class Drills : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The courses judge the player on a zone sprite to sprite: the media and painted sides.
    ASSERT_NO_FATAL_FAILURE(kvtest::OpenPlayerScreen(800, 600));
    kvtest::MakePaintedSides();
    me = TPlayer::GetHumanPlayer();
    ASSERT_TRUE(me);
    // A wage of 0 means the player is on trial and makes a drill fill the trial labels. Any other
    // wage keeps them blank, which is what the tests here want except the last one, which sets the
    // wage itself.
    currentprofile->contractwage = 1000;
  }
  void TearDown() override {
    // Props, run and balls are cleared while the screen is still open, and the base fixture is
    // torn down last, the reverse of the order in SetUp.
    TTrainingObject::ClearAll();
    TTraining::Reset();
    TBall::ClearAll();
    kvtest::CloseScreen();
    PlayerTest::TearDown();
  }

  // The drill a skill starts, set up at a level, its challenge running with the clock just
  // started.
  void Start(int kind, int level) {
    // Tests loop over levels, so a ball of the level before may still be there. It is removed and
    // the active reference emptied with it; otherwise Ball() would hand out the old one and the
    // pace course would seem to have a ball.
    TBall::ClearAll();
    balllist.active = TBallRef();
    const int skill = DrillReward(kind).skill;
    // The level is not passed to the set-up, which takes it from the player's ability in the
    // drill's skill. The ability therefore has to be written before SetUpCourse; the table tests
    // check that the level asked for is the one that comes out.
    currentprofile->SetAbility(skill, SkillForDrillLevel(kind, level));
    TTraining::SetUpCourse(kind);
    // The state is forced to running and the stopwatch set to the present frame time, so no time
    // has passed when the first step comes and timeleft still shows the level's full clock.
    TTraining::run.challengestate = kChallengeRunning;
    TTraining::run.state.stopwatchtime = frameclock.currenttime;
    matchglobals.matchstate = kStateInPlay;
  }
  // One step of the drill.
  static void Step() { TTraining::Update(); }
  // The user's player moved in one step from a to b.
  void Move(float ax, float ay, float bx, float by) {
    // The old and new positions form the segment that the step tests against lines and props, so a
    // move of any length counts as one stride. Afterwards the old position is set to the new one,
    // and a bare Step that follows sees him standing still.
    me->oldx = ax;
    me->oldy = ay;
    me->x = bx;
    me->y = by;
    Step();
    me->oldx = bx;
    me->oldy = by;
  }
  // A ball travelling in one step across a line's middle, at the given height.
  static TBall& BallAcross(const TTrainingLine& l, int kicktype, float z = 0) {
    // The ball is reused between calls, so its other fields keep their values; position, height
    // and kick type are written here. The line must have some length, or the division by len below
    // fails.
    TBall& b = Ball();
    const float mx = (l.x + float(l.x2)) / 2, my = (l.y + float(l.y2)) / 2;
    // Square to the line, two pixels either side.
    const float dx = float(l.x2) - l.x, dy = float(l.y2) - l.y, len = std::hypot(dx, dy);
    // The normal (-dy, dx) scaled to two pixels. For a line from (0, 0) to (30, 40) len is 50 and
    // the normal (-1.6, 1.2), so the ball goes from (16.6, 18.8) to (13.4, 21.2) through the
    // middle (15, 20).
    const float nx = -dy / len * 2, ny = dx / len * 2;
    b.oldx = mx - nx;
    b.oldy = my - ny;
    b.x = mx + nx;
    b.y = my + ny;
    // Old and new height are equal, so the ball crosses level and the height asked for holds at
    // the line itself.
    b.z = b.oldz = z;
    b.lastkicktype = kicktype;
    return b;
  }
  static TBall& Ball() {
    // Makes the active ball on first use. In a drill that has none, such as the pace course,
    // merely calling this adds one, so check GetActiveBall first where the absence of a ball
    // matters.
    if (!balllist.active) balllist.active = TBall::CreateBall(0, 0, 0);
    return *balllist.active;
  }
  // Runs the clock out.
  static void RunOut() {
    // Steps of just over a second, so that a whole second has passed at each one. The longest
    // clock in the tables is 60 seconds; the bound of 200 ends the loop for a drill without a
    // clock, which would otherwise go on for ever.
    for (int i = 0; i < 200 && TTraining::run.challengestate == kChallengeRunning; ++i) {
      frameclock.currenttime += 1001;
      Step();
    }
  }
  // The user runs the course: across each green line in turn at its middle, then into the
  // finish zone.
  void RunCourse() {
    // Crossing the live line wakes the next, so the loop looks for the live one afresh each time
    // and stops when none is left. The longest course has 11 lines; the bound of 40 makes a
    // crossing that does not register end in a failed check instead of a hang.
    for (int guard = 0; guard < 40; ++guard) {
      TTrainingLine* live = nullptr;
      for (TTrainingLine* l : Lines(u"00FF00"))
        if (l->alive) live = l;
      if (!live) break;
      const float mx = (live->x + float(live->x2)) / 2, my = (live->y + float(live->y2)) / 2;
      const float dx = float(live->x2) - live->x, dy = float(live->y2) - live->y;
      const float len = std::hypot(dx, dy);
      // Well clear of the posts on either side: brushing them is the props' business.
      const float d = Y(8);
      // Runs 16 yards square through the middle of the line, eight on either side, in the same
      // direction as BallAcross: towards the side (-dy, dx). The direction thus follows from the
      // order of the line's two ends.
      Move(mx + dy / len * d, my - dx / len * d, mx - dy / len * d, my + dx / len * d);
      // The ball is brought to the player after the step, whoever controls it. On the pace course
      // there is none and this is skipped.
      if (TBall* b = balllist.active.get()) {
        b->x = me->x;
        b->y = me->y;
      }
    }
    // Reached with the last line already passed, so this one move both enters the zone and ends
    // the drill. Aiming at the rim instead of the centre keeps him away from the last post.
    const TTrainingZone& f = *TTraining::run.state.finishzone;
    Move(me->x, me->y, f.x + kRim, f.y);
  }
  // The zone's solid ring lies this far from its centre: a runner is on the zone once he
  // reaches it (here from the far side, clear of the last post).
  static constexpr float kRim = 44;

  TPlayer::Ptr me;
};

// ---- Pace and dribbling courses -------------------------------------------------------------

TEST_F(Drills, ThePaceCourseOfEachLevelFollowsItsTable) {
  // The spacing and jitter are in yards: the distance between poles along the course, and the
  // furthest a pole may stand off the start's y to either side.
  struct Row {
    int poles, seconds, spacing, jitter;
  };
  const Row rows[10] = {{3, 60, 10, 0}, {4, 20, 8, 0}, {5, 18, 8, 1}, {6, 16, 6, 0}, {7, 14, 6, 2},
                        {8, 12, 5, 0},  {9, 10, 5, 3}, {10, 10, 4, 0}, {11, 10, 4, 4}, {12, 10, 4, 0}};
  for (int level = 1; level <= 10; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillPace, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(TTraining::run.trainingtype, kDrillPace);
    EXPECT_EQ(s.level, level);
    EXPECT_EQ(s.timeleft, r.seconds) << level;
    EXPECT_EQ(s.instruction, GetLocalisedText("CTRAINING_PACE1"));
    // The gap is cut to whole pixels once and then multiplied, as exact equality is asked of the
    // poles. Level 3 has five poles, so they stand one to five gaps from the start and the finish
    // six gaps from it.
    const int gap = int(Y(float(r.spacing)));
    EXPECT_EQ(TTraining::run.startx, int(float(-pitchglobals.sideline) + Y(10)));
    EXPECT_EQ(TTraining::run.starty, int(Y(-20)));
    const auto poles = All<TPole>();
    ASSERT_EQ(int(poles.size()), r.poles) << level;
    for (int i = 0; i < r.poles; ++i) {
      EXPECT_EQ(poles[size_t(i)]->x, float(TTraining::run.startx + (i + 1) * gap)) << level;
      // The pixel on top of the jitter leaves room for rounding the pole's place.
      EXPECT_LE(std::fabs(poles[size_t(i)]->y - float(TTraining::run.starty)), Y(float(r.jitter)) + 1) << level;
    }
    const auto lines = Lines(u"00FF00");
    // One line fewer than the poles, as for one in each space between neighbours: level 1 has
    // three poles and two lines.
    EXPECT_EQ(int(lines.size()), r.poles - 1) << level;
    EXPECT_EQ(Live(lines), 1) << "only the first line is live at level " << level;
    EXPECT_TRUE(All<TCone>().empty());
    EXPECT_EQ(s.finishzone->x, float(TTraining::run.startx + (r.poles + 1) * gap)) << level;
    EXPECT_EQ(s.startzone->x, float(TTraining::run.startx));
    EXPECT_FALSE(TBall::GetActiveBall()) << "the pace course has no ball";
  }
}

TEST_F(Drills, TheDribblingCourseOfEachLevelFollowsItsTable) {
  struct Row {
    int gates, poles, seconds, spacing, jitter;
  };
  // Odd levels are a slalom of poles, even levels a row of gates. Where gates is not 0, poles
  // counts those of one gate: level 10 has five gates, so ten cones, five poles and five lines,
  // with the finish six gaps from the start.
  const Row rows[20] = {
      {0, 3, 60, 8, 0},  {2, 0, 20, 10, 0}, {0, 4, 20, 7, 1},  {3, 0, 20, 10, 0}, {0, 5, 20, 6, 2},
      {4, 0, 20, 10, 0}, {0, 6, 20, 5, 2},  {5, 0, 20, 9, 0},  {0, 7, 20, 4, 2},  {5, 1, 20, 8, 0},
      {0, 8, 18, 4, 2},  {6, 1, 18, 7, 0},  {0, 9, 16, 4, 2},  {7, 1, 16, 7, 0},  {0, 10, 14, 4, 2},
      {8, 1, 14, 7, 0},  {0, 10, 12, 4, 2}, {9, 1, 12, 7, 0},  {0, 10, 10, 4, 2}, {10, 1, 12, 7, 0}};
  for (int level = 1; level <= 20; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillDribbling, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(s.timeleft, r.seconds) << level;
    EXPECT_EQ(s.instruction, GetLocalisedText(r.gates ? "CTRAINING_DRIBBLING2" : "CTRAINING_DRIBBLING1"));
    EXPECT_EQ(TTraining::run.startx, int(float(-pitchglobals.sideline) + Y(5)));
    const int gap = int(Y(float(r.spacing)));
    const auto lines = Lines(u"00FF00");
    EXPECT_EQ(Live(lines), 1) << level;
    if (r.gates == 0) {
      EXPECT_EQ(int(All<TPole>().size()), r.poles) << level;
      EXPECT_EQ(int(lines.size()), r.poles - 1) << level;
      EXPECT_TRUE(All<TCone>().empty()) << level;
      EXPECT_EQ(s.finishzone->x, float(TTraining::run.startx + (r.poles + 1) * gap)) << level;
    } else {
      const auto cones = All<TCone>();
      ASSERT_EQ(int(cones.size()), 2 * r.gates) << level;
      EXPECT_EQ(int(All<TPole>().size()), r.gates * r.poles) << level;
      ASSERT_EQ(int(lines.size()), r.gates) << level;
      for (int k = 0; k < r.gates; ++k) {
        // The set-up adds the two cones of a gate one after the other, so gate k owns cones 2k and
        // 2k + 1. Only the first stands on the grid of gaps; the second is placed from it.
        const TCone& a = *cones[size_t(2 * k)];
        const TCone& b = *cones[size_t(2 * k + 1)];
        EXPECT_EQ(a.x, float(TTraining::run.startx + (k + 1) * gap)) << level;
        EXPECT_EQ(a.frame, 1);
        // Five yards apart, turned 1 to 90 degrees: down and to the right of the first.
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), Y(5), 1.5) << level;
        EXPECT_GE(b.x, a.x);
        EXPECT_GE(b.y, a.y);
      }
      for (const TPole* p : All<TPole>()) {
        // The props do not say which gate a pole belongs to, so the pole is measured against the
        // nearest cone of the whole course.
        float nearest = 1e9f;
        for (const TCone* c : cones) nearest = std::min(nearest, std::hypot(p->x - c->x, p->y - c->y));
        EXPECT_LE(nearest, Y(4) + 1.5f) << "a gate's pole stands within four yards at " << level;
      }
      EXPECT_EQ(s.finishzone->x, float(TTraining::run.startx + (r.gates + 1) * gap)) << level;
    }
    const TBall* ball = TBall::GetActiveBall().get();
    ASSERT_TRUE(ball) << level;
    EXPECT_EQ(ball->x, float(TTraining::run.startx + 15));
    EXPECT_EQ(ball->y, float(TTraining::run.starty));
  }
}

TEST_F(Drills, EachCourseIsWonByRunningItCleanlyAndLostAtTheFinishAfterAFault) {
  struct Case {
    int kind, levels;
  };
  for (const Case c : {Case{kDrillPace, 10}, Case{kDrillDribbling, 20}}) {
    for (int level = 1; level <= c.levels; ++level) {
      // Each level is run twice by the same route, clean and then with a fault, so that the fault
      // alone can account for the different outcome.
      for (int fault = 0; fault <= 1; ++fault) {
        Start(c.kind, level);
        me->x = me->oldx = float(TTraining::run.startx);
        me->y = me->oldy = float(TTraining::run.starty);
        // The dribbling course also asks who has the ball at the finish. Without this the clean
        // run would fail for a reason other than the one tested.
        if (c.kind == kDrillDribbling) {
          Ball().controlledby = me;
        }
        if (fault) {
          // A pole brushed on the way (or, in a gate course without poles, a cone knocked over,
          // or the ball lost): nothing happens until the finish.
          if (!All<TPole>().empty()) All<TPole>().front()->colour = u"FF0000";
          else if (!All<TCone>().empty()) All<TCone>().front()->alive = 0;
          Step();
          EXPECT_EQ(TTraining::run.challengestate, kChallengeRunning) << c.kind << " " << level;
        }
        // The finish before the last line does nothing.
        // Round the course, well above it, so as to split no line on the way there and back.
        const TTrainingZone& f = *TTraining::run.state.finishzone;
        // Twelve yards is well outside the widest jitter of four, so the way along the course and
        // back passes above the poles.
        const float above = float(TTraining::run.starty) - Y(12);
        Move(me->x, me->y, me->x, above);
        Move(me->x, above, f.x, above);
        Move(f.x, above, f.x + kRim, f.y);
        EXPECT_EQ(TTraining::run.challengestate, kChallengeRunning) << c.kind << " " << level;
        // The finish zone is red as long as lines remain and turns green once the last is passed,
        // as checked after the run below.
        EXPECT_EQ(f.colour, u"FF0000");
        Move(f.x + kRim, f.y, f.x, above);
        Move(f.x, above, float(TTraining::run.startx), above);
        Move(float(TTraining::run.startx), above, float(TTraining::run.startx), float(TTraining::run.starty));
        RunCourse();
        // The zone opens after a faulty run too. The fault shows in the outcome and not in the
        // colour, so the player learns of it on reaching the finish.
        EXPECT_EQ(TTraining::run.state.finishzone->colour, u"00FF00");
        EXPECT_EQ(TTraining::run.state.outcome, fault ? kOutcomeFail : kOutcomeSuccess)
            << c.kind << " level " << level << " fault " << fault;
      }
    }
  }
}

TEST_F(Drills, TheDribblerMustStillHaveTheBallAtTheFinish) {
  struct Case {
    const char* what;
    int controller;  // 0 none, 1 the user, 2 another player
    int outcome;
  };
  const Case cases[] = {{"at his feet", 1, kOutcomeSuccess},
                        {"loose", 0, kOutcomeFail},
                        {"with someone else", 2, kOutcomeFail}};
  for (const Case& c : cases) {
    Start(kDrillDribbling, 1);
    me->x = me->oldx = float(TTraining::run.startx);
    me->y = me->oldy = float(TTraining::run.starty);
    // RunCourse keeps the ball's position with the runner in all three cases, so a ball lying at
    // his feet is not enough: the outcome turns on controlledby alone.
    Ball().controlledby = c.controller == 1 ? me : c.controller == 2 ? matchglobals.matchawayteam->squad.First() : nullptr;
    RunCourse();
    EXPECT_EQ(TTraining::run.state.outcome, c.outcome) << c.what;
  }
}

// ---- Passing and flair ----------------------------------------------------------------------

TEST_F(Drills, ThePassingGatesOfEachLevelFollowTheirTable) {
  struct Row {
    int balls, gates, radius;
  };
  // The radius is in yards and belongs to the first gate; later gates stand further out by a fixed
  // number of pixels.
  const Row rows[20] = {{10, 1, 10}, {10, 2, 10}, {10, 2, 10}, {10, 3, 10}, {10, 3, 10},
                        {20, 4, 10}, {20, 4, 10}, {20, 5, 10}, {20, 5, 10}, {20, 6, 10},
                        {20, 6, 11}, {20, 7, 11}, {19, 7, 11}, {18, 8, 11}, {17, 8, 11},
                        {16, 9, 12}, {15, 9, 12}, {14, 10, 12}, {13, 10, 12}, {12, 10, 12}};
  for (int level = 1; level <= 20; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillPassing, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(s.timeleft, -1) << "no clock";
    EXPECT_EQ(s.balls, r.balls) << level;
    EXPECT_EQ(s.spotx, 0);
    EXPECT_EQ(s.spoty, int(Y(-10)));
    EXPECT_EQ(TTraining::run.starty, s.spoty);
    const auto cones = All<TCone>();
    const auto lines = Lines(u"0000FF");
    ASSERT_EQ(int(cones.size()), 2 * r.gates) << level;
    EXPECT_EQ(Live(lines), r.gates) << "every blue line is live at once at " << level;
    for (int k = 0; k < r.gates; ++k) {
      // The radius is cut to whole pixels and each gate lies 25 pixels beyond the one before, so
      // gates on similar angles do not share a place.
      const float d = float(int(Y(float(r.radius)))) + 25.0f * float(k);
      const TCone& a = *cones[size_t(2 * k)];
      const TCone& b = *cones[size_t(2 * k + 1)];
      EXPECT_NEAR(std::hypot(a.x, a.y - float(s.spoty)), d, 1.5) << level;
      EXPECT_NEAR(std::hypot(b.x, b.y - float(s.spoty)), d, 1.5) << level;
      // Ahead of the spot, a chord of 26 - level degrees: the cones stand on the whole pixels of
      // a whole angle between 201 and 340 and of that angle plus the width.
      auto stands = [&](const TCone& c, double angle) {
        // Exact equality works because the casts here follow the set-up's own arithmetic: cosine
        // and sine to float, times the distance, plus the spot, cut to an int. Rounding
        // differently, or working in double throughout, could miss by a pixel.
        return c.x == float(int(float(s.spotx) + float(CosDeg(angle)) * d)) &&
               c.y == float(int(float(s.spoty) + float(SinDeg(angle)) * d));
      };
      // The angle is drawn at random, so all 140 are tried until one fits both cones at once. The
      // width shrinks with the level: 25 degrees at level 1, 6 at level 20.
      bool chord = false;
      for (int angle = 201; angle <= 340 && !chord; ++angle)
        chord = stands(a, angle) && stands(b, angle + 26 - level);
      EXPECT_TRUE(chord) << level << " gate " << k;
      // Only the first cone is sure to be ahead of the spot. From an angle of 340 at level 1 the
      // second stands at 365 degrees, which is slightly behind it.
      EXPECT_LT(a.y, float(s.spoty) + 1) << level;
    }
  }
}

TEST_F(Drills, PassingIsWonThroughEveryGateOverSeveralKicksAndLostWhenTheBallsRunOut) {
  for (int level = 1; level <= 20; ++level) {
    Start(kDrillPassing, level);
    // Each kick through one gate; a gate passed stays passed when the cones stand up again.
    const auto lines = Lines(u"0000FF");
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(TTraining::run.challengestate, kChallengeRunning) << level;
      // Passed gates leave the list, so the front one is always a gate not yet passed; lines
      // serves only for the number of kicks. ResetTraining between kicks stands for the new ball
      // and must not bring the passed gates back.
      TTrainingLine& l = *Lines(u"0000FF").front();
      BallAcross(l, kKickPass);
      Step();
      TTraining::ResetTraining();
    }
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess) << level;

    // Every ball kicked wide: the restart after the last one fails.
    Start(kDrillPassing, level);
    int x = 0, y = 0, kind = 0;
    const int balls = TTraining::run.state.balls;
    // One restart more than there are balls. With ten balls the first ten restarts take the count
    // to 0 with the drill still open, and the eleventh finds none left and fails it; the count
    // stays at 0 and does not go below.
    for (int kick = 0; kick <= balls; ++kick) {
      EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << level << " kick " << kick;
      TTraining::GetMatchState(kind, x, y);
      Step();
    }
    EXPECT_EQ(kind, kStateFreeKick);
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeFail) << level;
    EXPECT_EQ(TTraining::run.state.balls, 0);
  }
}

TEST_F(Drills, APassingRetakeStandsTheConesUpAndKeepsPassedGates) {
  Start(kDrillPassing, 4);
  const auto lines = Lines(u"0000FF");
  ASSERT_EQ(lines.size(), 3u);
  BallAcross(*lines[0], kKickPass);
  Step();
  // A cone is knocked over by hand, both its flag and its picture, to show that the retake
  // restores the two together.
  All<TCone>().back()->alive = 0;
  All<TCone>().back()->frame = 0;
  const int balls = TTraining::run.state.balls;
  int kind = 0, x = 0, y = 0;
  TTraining::GetMatchState(kind, x, y);
  EXPECT_EQ(TTraining::run.state.balls, balls - 1);
  EXPECT_EQ(x, TTraining::run.startx);
  EXPECT_EQ(y, TTraining::run.starty);
  for (const TCone* c : All<TCone>()) {
    EXPECT_EQ(c->alive, 1);
    EXPECT_EQ(c->frame, 1);
  }
  EXPECT_EQ(Lines(u"0000FF").size(), 2u) << "the gate passed before stays passed";
}

TEST_F(Drills, TheFlairGatesOfEachLevelBendAlongTheirTable) {
  struct Row {
    int balls, rows;
    float step, half;
  };
  // Here step is how fast the rows bend and half is half the width of the first gate, both in
  // yards. A negative step bends to the left.
  const Row rows[10] = {{20, 4, 0.45f, 1.75f}, {18, 4, -0.45f, 1.7f}, {16, 5, 0.5f, 1.65f},
                        {14, 5, -0.5f, 1.6f},  {12, 6, 0.55f, 1.55f}, {10, 6, -0.55f, 1.5f},
                        {10, 6, 0.6f, 1.5f},   {8, 6, -0.6f, 1.5f},   {6, 7, 0.75f, 1.5f},
                        {4, 7, -0.75f, 1.5f}};
  for (int level = 1; level <= 10; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillFlair, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(TTraining::run.trainingtype, kDrillFlair);
    EXPECT_EQ(s.timeleft, -1);
    EXPECT_EQ(s.balls, r.balls) << level;
    const auto poles = All<TPole>();
    const auto lines = Lines(u"0000FF");
    ASSERT_EQ(int(poles.size()), 2 * r.rows) << level;
    ASSERT_EQ(int(lines.size()), r.rows) << level;
    // The centre moves by i times the step after row i, so the bend tightens: at level 1 the four
    // centres lie about 0, 0.45, 1.35 and 2.7 yards to the right. The half width grows by a
    // quarter yard a row, from 1.75 to 2.5.
    int centre = 0;
    float half = r.half;
    for (int i = 1; i <= r.rows; ++i) {
      const TPole& left = *poles[size_t(2 * i - 2)];
      const TPole& right = *poles[size_t(2 * i - 1)];
      EXPECT_EQ(left.y, float(s.spoty - int(Y(5)) * i)) << level;
      EXPECT_NEAR((left.x + right.x) / 2, float(centre), 1.5) << level << " row " << i;
      EXPECT_NEAR(right.x - left.x, 2 * Y(half), 2) << level << " row " << i;
      // Each row's centre is kept in whole pixels before the next step.
      centre = int(float(centre) + float(i) * Y(r.step));
      half += 0.25f;
    }
    // The rows bend right at odd levels and left at even ones.
    const float last = (poles.back()->x + poles[poles.size() - 2]->x) / 2;
    EXPECT_EQ(last > 0, level % 2 == 1) << level;
  }
}

TEST_F(Drills, FlairIsWonOnlyByOneKickThroughEveryGateWithoutAPoleHit) {
  for (int level = 1; level <= 10; ++level) {
    // All rows but the last, then the retake: the gates are all back.
    Start(kDrillFlair, level);
    auto lines = Lines(u"0000FF");
    // Stops one gate short on purpose. The retake then has to bring back all the gates, unlike in
    // passing, because here a single kick must go through the whole curve.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      BallAcross(*Lines(u"0000FF").front(), kKickShoot);
      Step();
    }
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << level;
    int kind = 0, x = 0, y = 0;
    TTraining::GetMatchState(kind, x, y);
    EXPECT_EQ(Live(Lines(u"0000FF")), int(lines.size())) << level;

    // A pole hit spoils the kick even through every gate.
    TBall::ClearAll();
    // The ball is dropped between attempts, together with the reference to it, so that BallAcross
    // starts the next kick with a new one.
    balllist.active = TBallRef();
    // Red is the mark of a pole that was hit. The gates still drop out as the ball passes them,
    // but with one pole red the last gate does not win the drill.
    All<TPole>().front()->colour = u"FF0000";
    for (size_t i = 0; i < lines.size(); ++i) {
      BallAcross(*Lines(u"0000FF").front(), kKickShoot);
      Step();
    }
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << level;

    // A clean kick through the whole curve.
    TTraining::GetMatchState(kind, x, y);
    for (size_t i = 0; i < lines.size(); ++i) {
      BallAcross(*Lines(u"0000FF").front(), kKickShoot);
      Step();
    }
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess) << level;

    // And the balls used up fail.
    Start(kDrillFlair, level);
    // Counts down to 0 inclusive, one restart more than there are balls: at level 10, with four
    // balls, the fifth restart is the one that leaves nothing to kick.
    for (int kick = TTraining::run.state.balls; kick >= 0; --kick) TTraining::GetMatchState(kind, x, y);
    Step();
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeFail) << level;
  }
}

TEST_F(Drills, ASetPieceBallIsRetakenOnceItsKickIsOver) {
  struct Case {
    const char* what;
    int kind;
    int since;  // ms since the kick; -1 not kicked
    bool mine;  // back at the user's feet
    float yards_down;
    bool retake;
  };
  // The cases sit on either side of each limit: 200 and 300 ms around passing's quarter second,
  // 500 and 1100 ms around flair's longer wait. When changing a limit, move the pair of cases with
  // it.
  const Case cases[] = {
      {"passing: waiting to be kicked", kDrillPassing, -1, true, 0, false},
      {"passing: back with him after a quarter second", kDrillPassing, 300, true, 0, true},
      {"passing: just kicked", kDrillPassing, 200, true, 0, false},
      {"passing: still rolling after 3.5 s", kDrillPassing, 3600, false, 0, true},
      {"passing: in the bottom half", kDrillPassing, 500, false, 12, true},
      {"flair: back with him after half a second", kDrillFlair, 500, true, 0, false},
      {"flair: back with him after a second", kDrillFlair, 1100, true, 0, true},
      {"flair: 4.5 s after the kick", kDrillFlair, 4600, false, 0, true},
  };
  for (const Case& c : cases) {
    Start(c.kind, 3);
    // The clock is set well above the longest delay, so that now minus since stays positive. A
    // kick time of 0 means not kicked and must not arise from the subtraction.
    frameclock.currenttime = 10000;
    me->x = float(TTraining::run.startx);
    me->y = float(TTraining::run.starty);
    TBall& b = Ball();
    b.x = b.oldx = me->x;
    // The passing spot is ten yards above the halfway line, so twelve yards down puts the ball two
    // yards into the bottom half.
    b.y = b.oldy = me->y + Y(c.yards_down);
    b.kicktime = c.since < 0 ? 0 : frameclock.currenttime - c.since;
    b.controlledby = c.mine ? me : nullptr;
    const int balls = TTraining::run.state.balls;
    Step();
    // A retake is a new free kick at the spot, with one ball fewer.
    EXPECT_EQ(TTraining::run.state.balls, c.retake ? balls - 1 : balls) << c.what;
  }
}

// ---- Shooting and free kicks ----------------------------------------------------------------

TEST_F(Drills, TheShootingDrillsOfEachLevelFollowTheirTables) {
  struct Row {
    int kind, seconds, line, goals, opponents, wall, angle, distance;
  };
  // Odd levels are the plain shooting drill (kind 9), which uses the line column; even levels are
  // free kicks (kind 10), which use the wall, angle and distance. The columns of the other kind
  // are 0. Line and distance are in yards, the angle in degrees.
  const Row rows[20] = {
      {9, 60, 6, 1, 0, 0, 0, 0},    {10, 60, 0, 1, 0, 1, 10, 20}, {9, 55, 8, 1, 1, 0, 0, 0},
      {10, 60, 0, 1, 0, 2, 15, 22}, {9, 50, 10, 2, 1, 0, 0, 0},   {10, 60, 0, 1, 0, 3, 20, 24},
      {9, 45, 12, 2, 1, 0, 0, 0},   {10, 60, 0, 2, 1, 3, 25, 26}, {9, 50, 14, 2, 3, 0, 0, 0},
      {10, 60, 0, 2, 1, 4, 30, 28}, {9, 60, 16, 3, 3, 0, 0, 0},   {10, 60, 0, 3, 1, 4, 35, 30},
      {9, 55, 18, 3, 3, 0, 0, 0},   {10, 60, 0, 3, 1, 4, 40, 32}, {9, 50, 20, 3, 3, 0, 0, 0},
      {10, 60, 0, 3, 1, 5, 45, 34}, {9, 45, 22, 3, 3, 0, 0, 0},   {10, 60, 0, 3, 1, 5, 50, 36},
      {9, 40, 24, 3, 3, 0, 0, 0},   {10, 60, 0, 3, 1, 5, 50, 38}};
  for (int level = 1; level <= 20; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillShooting, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(TTraining::run.trainingtype, r.kind) << level;
    EXPECT_EQ(s.timeleft, r.seconds) << level;
    EXPECT_EQ(s.linedistance, r.line) << level;
    EXPECT_EQ(s.goalsneeded, r.goals) << level;
    EXPECT_EQ(s.opponents, r.opponents) << level;
    EXPECT_EQ(s.balls, -1);
    EXPECT_EQ(s.instruction, GetLocalisedText(r.kind == 9 ? "CTRAINING_SHOOTING1" : "CTRAINING_SHOOTING2"));
    const auto dummies = All<TDummy>();
    EXPECT_EQ(int(dummies.size()), r.wall) << level;
    const auto red = Lines(u"FF0000");
    if (r.kind == 9) {
      // The player starts five yards behind the line: at level 1 the line is six yards from the
      // goal line and he stands at eleven.
      EXPECT_EQ(TTraining::run.starty, int(float(-pitchglobals.goalline) + Y(float(r.line + 5)))) << level;
      ASSERT_EQ(red.size(), 1u) << level;
      EXPECT_EQ(red[0]->y, float(-int(float(pitchglobals.goalline) - Y(float(r.line))))) << level;
      EXPECT_EQ(red[0]->x, float(pitchglobals.sideline));
      EXPECT_EQ(red[0]->x2, -pitchglobals.sideline);
    } else {
      EXPECT_TRUE(red.empty()) << level;
      EXPECT_EQ(s.wallsize, r.wall);
      // The spot: the level's distance from the goal's centre, within its angle of straight.
      const float dx = float(s.spotx), dy = float(s.spoty + pitchglobals.goalline);
      EXPECT_NEAR(std::hypot(dx, dy), Y(float(r.distance)), 1.5) << level;
      EXPECT_LE(std::fabs(ATan2Deg(dy, dx) - 90), r.angle + 0.5) << level;
      EXPECT_EQ(TTraining::run.startx, s.spotx);
      EXPECT_EQ(TTraining::run.starty, s.spoty);
      // The wall ten and a half yards towards the goal, standing.
      for (const TDummy* d : dummies) {
        EXPECT_NEAR(std::hypot(d->x - dx, d->y - float(s.spoty)), Y(10.5f), 1) << level;
        EXPECT_LT(d->y, float(s.spoty));
        EXPECT_EQ(d->alive, 1);
      }
    }
  }
}

// A goal in the top goal by the user's player, kicked from `yards` out with a kick type.
void Goal(const TPlayer::Ptr& kicker, int kicktype, float yards) {
  TBall& b = *TBall::CreateBall(0, -pitchglobals.goalline - 10, 0);
  b.lastkicktype = kicktype;
  b.lastkickedby = kicker;
  // The distance of the shot is read from where the player kicked, not from the ball, which
  // already lies ten pixels over the line. Kicker, kick type and distance together decide whether
  // the goal counts.
  kicker->kicky = int(float(-pitchglobals.goalline) + Y(yards));
  TTraining::GoalScored(b);
}

TEST_F(Drills, GoalDrillsAreWonByTheirGoalsAndLostOnTheClock) {
  struct Case {
    int skillkind, levels, kicktype;
  };
  int moved = 0;  // free kicks moved to a new spot by a goal
  for (const Case c : {Case{kDrillShooting, 20, kKickShoot}, Case{kDrillHeading, 10, kKickHeadShoot}}) {
    for (int level = 1; level <= c.levels; ++level) {
      Start(c.skillkind, level);
      // The heading gate levels have -1 here: they are not won by goals and have their own test.
      if (TTraining::run.state.goalsneeded < 0) continue;  // the heading gates, below
      const int kind = TTraining::run.trainingtype;
      // Two yards outside the line. With the line at six yards a goal from eight counts, and the
      // one below from five does not. Free kicks have a line distance of 0, so there they become
      // two yards and one yard behind the goal line.
      const float from = float(TTraining::run.state.linedistance) + 2;
      // A goal from inside the line and one of the wrong kind count for nothing.
      Goal(me, c.kicktype, float(TTraining::run.state.linedistance) - 1);
      if (kind != kDrillShootingAdvanced) Goal(me, c.kicktype == kKickShoot ? kKickHeadShoot : kKickShoot, from);
      Goal(matchglobals.matchawayteam->squad.First(), c.kicktype, from);
      Step();
      EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << kind << " " << level;
      // The number needed is read once, before the first goal, because the drill's own count may
      // change as the goals go in.
      for (int goals = TTraining::run.state.goalsneeded; goals > 0; --goals) {
        const int spotx = TTraining::run.state.spotx, spoty = TTraining::run.state.spoty;
        Goal(me, c.kicktype, from);
        Step();
        // Comparing the spot before and after each goal catches the free kicks that were moved;
        // the plain drills keep theirs and add nothing.
        if (spotx != TTraining::run.state.spotx || spoty != TTraining::run.state.spoty) ++moved;
      }
      EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess) << kind << " " << level;

      Start(c.skillkind, level);
      // One goal short of the number needed, so time runs out with the drill still open. Where one
      // goal is enough, none is scored.
      for (int goals = TTraining::run.state.goalsneeded; goals > 1; --goals) Goal(me, c.kicktype, from);
      RunOut();
      EXPECT_EQ(TTraining::run.state.outcome, kOutcomeTimeUp) << kind << " " << level;
      EXPECT_EQ(TTraining::run.state.timeleft, 0);
    }
  }
  // A goal draws the next free kick's spot anew (now and then the same angle comes up again).
  EXPECT_GT(moved, 10);
}

TEST_F(Drills, AFreeKickIsRetakenFromTheSameSpotWhenItsKickIsOver) {
  struct Case {
    const char* what;
    int since;  // ms since the user's kick
    bool dummydown, keeper;
    float velocity;
    bool retake;
  };
  const Case cases[] = {
      {"a dummy knocked down, within the second", 600, true, false, 5, false},
      {"a dummy knocked down, after a second", 1100, true, false, 5, true},
      {"still flying after two seconds", 2000, false, false, 8, false},
      {"stopped short of the goal", 1500, false, false, 1, true},
      {"3.5 seconds after the kick", 3600, false, false, 8, true},
      {"held by the keeper, just caught", 300, false, true, 0, false},
      {"held by the keeper for over half a second", 700, false, true, 0, true},
  };
  for (const Case& c : cases) {
    Start(kDrillShooting, 8);
    ASSERT_EQ(TTraining::run.trainingtype, kDrillShootingAdvanced);
    frameclock.currenttime = 20000;
    const int spotx = TTraining::run.state.spotx, spoty = TTraining::run.state.spoty;
    TBall& b = Ball();
    b.x = b.oldx = float(spotx);
    // The ball is three yards on its way to the goal and in the air, so it has neither scored nor
    // come back to the player. What is left to decide a retake is the time, the speed, the wall
    // and the keeper.
    b.y = b.oldy = float(spoty) - Y(3);
    b.z = 50;
    b.velocity = c.velocity;
    b.lastkickedby = me;
    b.kicktime = frameclock.currenttime - c.since;
    if (c.dummydown) All<TDummy>().front()->alive = 0;
    if (c.keeper) {
      const TPlayer::Ptr keeper = matchglobals.matchawayteam->squad.First();
      // For the keeper's cases the same delay is also the time since his catch. He has to hold the
      // ball, have touched it last and stand in the pose with the ball for the drill to take it as
      // caught.
      keeper->keepercatchtime = frameclock.currenttime - c.since;
      b.controlledby = keeper;
      b.lastkickedby = keeper;
      keeper->currentanim = &animStandWithBallGK;
    }
    const int balls = TTraining::run.state.balls;
    Step();
    EXPECT_EQ(TTraining::run.state.balls, c.retake ? balls - 1 : balls) << c.what;
    if (c.retake) {
      // A missed free kick is taken again from where it was, whereas a goal draws a new spot. The
      // wall must be standing again too, even after a dummy was knocked down.
      EXPECT_EQ(TTraining::run.state.spotx, spotx) << c.what;
      EXPECT_EQ(TTraining::run.state.spoty, spoty) << c.what;
      for (const TDummy* d : All<TDummy>()) EXPECT_EQ(d->alive, 1) << c.what;
    }
  }
}

// ---- Heading --------------------------------------------------------------------------------

TEST_F(Drills, TheHeadingDrillsOfEachLevelFollowTheirTable) {
  struct Row {
    int kind, seconds, line, goals, opponents, gates;
    float length;
  };
  // Kind 7 is heading at goal, with a line and a number of goals; kind 8 is heading through gates,
  // marked by -1 goals, where length is the gate's width in yards.
  const Row rows[10] = {{7, 60, 6, 1, 0, 0, 0},   {7, 50, 12, 1, 0, 0, 0},  {8, 60, 0, -1, 0, 2, 6.5f},
                        {7, 40, 18, 3, 0, 0, 0},  {8, 50, 0, -1, 0, 3, 6},  {7, 50, 6, 1, 1, 0, 0},
                        {8, 40, 0, -1, 0, 4, 5.5f}, {7, 40, 6, 3, 1, 0, 0}, {8, 30, 0, -1, 0, 5, 5},
                        {7, 30, 10, 3, 1, 0, 0}};
  for (int level = 1; level <= 10; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillHeading, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(TTraining::run.trainingtype, r.kind) << level;
    EXPECT_EQ(s.timeleft, r.seconds) << level;
    EXPECT_EQ(s.linedistance, r.line) << level;
    EXPECT_EQ(s.goalsneeded, r.goals) << level;
    EXPECT_EQ(s.opponents, r.opponents) << level;
    EXPECT_EQ(s.instruction, GetLocalisedText(r.kind == 7 ? "CTRAINING_HEADING2" : "CTRAINING_HEADING3"));
    EXPECT_EQ(TTraining::run.startx, 0);
    EXPECT_EQ(TTraining::run.starty, int(float(-pitchglobals.goalline) + Y(float(r.line + 5)))) << level;
    // The line is drawn from level 2 on.
    EXPECT_EQ(Lines(u"FF0000").size(), r.kind == 7 && level >= 2 ? 1u : 0u) << level;
    const auto cones = All<TCone>();
    const auto cyan = Lines(u"00FFFF");
    ASSERT_EQ(int(cones.size()), 2 * r.gates) << level;
    EXPECT_EQ(Live(cyan), r.gates) << "all cyan gates are live at once at " << level;
    for (int k = 0; k < r.gates; ++k) {
      const TCone& a = *cones[size_t(2 * k)];
      const TCone& b = *cones[size_t(2 * k + 1)];
      EXPECT_LE(std::fabs(a.x), Y(25) + 1) << level;
      EXPECT_GE(a.y, Y(-45) - 1) << level;
      EXPECT_LE(a.y, Y(-20) + 1) << level;
      EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), Y(r.length), 1.5) << level;
      EXPECT_LE(b.y, a.y + 0.5f) << "the second cone stands on the goal's side at " << level;
    }
  }
}

TEST_F(Drills, HeadingGatesAreWonOnlyByHeadedBallsThroughEveryGate) {
  // The four levels whose rows in the table above have gates.
  for (int level : {3, 5, 7, 9}) {
    Start(kDrillHeading, level);
    ASSERT_EQ(TTraining::run.trainingtype, kDrillHeadingAdvanced);
    const size_t gates = Lines(u"00FFFF").size();
    // Balls kicked with the foot through every gate leave them live.
    for (size_t i = 0; i < gates; ++i) {
      // Indexing forwards over a list fetched afresh is sound here because kicked balls remove
      // nothing, so gate i keeps its place.
      BallAcross(*Lines(u"00FFFF")[i], kKickLob);
      Step();
    }
    EXPECT_EQ(Lines(u"00FFFF").size(), gates) << level;
    // Headers through them in the reverse order win; a cone knocked over on the way does not
    // matter and stands again.
    All<TCone>().front()->alive = 0;
    // Each header removes its gate, so going from the last index down keeps the next index valid:
    // with two gates it takes 1, then 0. Going forwards would run past the end. The decrement sits
    // in the condition because i is unsigned.
    for (size_t i = gates; i-- > 0;) {
      BallAcross(*Lines(u"00FFFF")[i], kKickHeadPass);
      Step();
    }
    EXPECT_EQ(All<TCone>().front()->frame, 1);
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess) << level;

    Start(kDrillHeading, level);
    // One header through the first of at least two gates, so the drill is begun but not won when
    // the time runs out.
    BallAcross(*Lines(u"00FFFF")[0], kKickHeadShoot);
    Step();
    RunOut();
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeTimeUp) << level;
  }
}

// ---- Tackling -------------------------------------------------------------------------------

TEST_F(Drills, TheTacklingDrillsOfEachLevelFollowTheirTable) {
  struct Row {
    int kind, seconds, cones, opponents;
  };
  // Levels 1 to 3 and the odd ones after them fell cones (kind 5); the even ones from level 4 win
  // the ball from a ring of opponents (kind 4), with a single ball.
  const Row rows[20] = {{5, 60, 1, 0},  {5, 50, 2, 0},  {5, 40, 3, 0},  {4, 60, 0, 4},
                        {5, 30, 4, 0},  {4, 60, 0, 4},  {5, 28, 5, 0},  {4, 60, 0, 5},
                        {5, 26, 6, 0},  {4, 55, 0, 6},  {5, 24, 7, 0},  {4, 50, 0, 7},
                        {5, 22, 8, 0},  {4, 45, 0, 8},  {5, 20, 9, 0},  {4, 40, 0, 9},
                        {5, 18, 10, 0}, {4, 35, 0, 10}, {5, 16, 12, 0}, {4, 30, 0, 11}};
  for (int level = 1; level <= 20; ++level) {
    const Row& r = rows[level - 1];
    Start(kDrillTackling, level);
    const TTrainingState& s = TTraining::run.state;
    EXPECT_EQ(TTraining::run.trainingtype, r.kind) << level;
    EXPECT_EQ(s.timeleft, r.seconds) << level;
    EXPECT_EQ(s.opponents, r.opponents) << level;
    EXPECT_EQ(s.balls, r.kind == 4 ? 1 : -1) << level;
    EXPECT_EQ(s.instruction, GetLocalisedText(r.kind == 5 ? "CTRAINING_TACKLING2" : "CTRAINING_TACKLING1"));
    EXPECT_EQ(TTraining::run.startx, 0);
    EXPECT_EQ(TTraining::run.starty, 0);
    const auto cones = All<TCone>();
    ASSERT_EQ(int(cones.size()), r.cones) << level;
    for (int i = 1; i <= r.cones; ++i) {
      const TCone& c = *cones[size_t(i - 1)];
      EXPECT_EQ(c.frame, 2) << "a tackling cone";
      // The cones lie on widening circles round the start: the first 11.5 yards away, the twelfth
      // 28.
      EXPECT_NEAR(std::hypot(c.x, c.y), Y(10 + 1.5f * float(i)), 1.5) << level;
      EXPECT_LE(c.y, 0.5f) << "in the upper half at " << level;
    }
    if (r.kind == 4) {
      // The computer side's outfield slots below the number of opponents, never its keeper.
      int slots = 0;
      for (int slot = 0; slot <= 10; ++slot) slots += TTraining::IsPlayerNeededForTraining(slot, 1);
      EXPECT_EQ(slots, r.opponents - 1) << level;
      EXPECT_EQ(TTraining::IsPlayerNeededForTraining(0, 1), 0);
    }
  }
}

TEST_F(Drills, TacklingIsWonByFellingEveryConeOrTouchingTheBallAndLostOnTheClock) {
  for (int level = 1; level <= 20; ++level) {
    Start(kDrillTackling, level);
    if (TTraining::run.trainingtype == kDrillTacklingAdvanced) {
      // Each cone felled by a low ball rolling past it, the last one decides.
      const auto cones = All<TCone>();
      for (size_t i = 0; i < cones.size(); ++i) {
        EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << level;
        TBall& b = Ball();
        // Half a yard to the side, on the ground and at rest, is near enough to fell the cone. The
        // same ball is carried from cone to cone, and the check at the top of the loop shows that
        // no cone but the last ends the drill.
        b.x = b.oldx = cones[i]->x + Y(0.5f);
        b.y = b.oldy = cones[i]->y;
        b.z = 0;
        Step();
      }
    } else {
      // The ring's ball appears at the first outfield player; a touch by the user wins.
      TPlayer::Ptr first;
      // Selection number 0 is passed over, so the ball goes to the first player in squad order who
      // is not the keeper.
      for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad)
        if (!first && p->selectionno > 0) first = p;
      // Any place other than the origin will do: Ball() creates balls at (0, 0), so finding it at
      // (40, -30) proves that the drill placed it at this player.
      first->x = 40;
      first->y = -30;
      Step();
      ASSERT_TRUE(TBall::GetActiveBall()) << level;
      EXPECT_EQ(TBall::GetActiveBall()->x, 40.0f);
      EXPECT_EQ(TBall::GetActiveBall()->y, -30.0f);
      EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone) << level;
      TBall::GetActiveBall()->lasttouchedby = me;
      Step();
    }
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeSuccess) << level;

    Start(kDrillTackling, level);
    RunOut();
    EXPECT_EQ(TTraining::run.state.outcome, kOutcomeTimeUp) << level;
  }
}

TEST_F(Drills, RunningIntoATacklingConeWithoutSlidingLeavesItStanding) {
  Start(kDrillTackling, 1);
  const TCone& c = *All<TCone>().front();
  // A run of 20 pixels straight onto the cone. The player is not sliding and there is no ball near
  // it, so nothing that fells a cone applies.
  Move(c.x - 20, c.y, c.x, c.y);
  EXPECT_EQ(c.alive, 1);
  EXPECT_EQ(TTraining::run.state.outcome, kOutcomeNone);
}

// ---- Trial texts ----------------------------------------------------------------------------

TEST_F(Drills, EveryDrillAtLevelOneOfATrialFillsItsInstructions) {
  // The labels exist once a drill of the run has loaded its media; here they are made for the
  // test, as that first drill would.
  for (size_t i = 0; i < 4; ++i)
    if (!TTraining::media.triallabels[i]) {
      TTraining::media.triallabels[i] = TLabel::CreateLabel({.name = u"lbl_TrialInstrucs" + IntToString(int(i) + 1), .w = 200,
                                                       .h = 100, .fontsize = 3, .colour = u"666666",
                                                       .textcolour = u"FFFFFF", .alpha = 0.75f, .style = 1, .border = 1,
                                                       .alignment = 1, .forcetxtalpha = 1});
    }
  struct Case {
    int kind;
    const char* explanation;
    int counter;
    const char* countertext;
  };
  // The counter is the number of the label counted from 1, so passing's 2 is triallabels[1]; 0
  // stands for a drill without a counter at level 1.
  const Case cases[] = {
      {kDrillDribbling, "CMESSAGE_TRIALDRIBBLING", 0, nullptr},
      {kDrillTackling, "CMESSAGE_TRIALTACKLING", 0, nullptr},
      {kDrillPassing, "CMESSAGE_TRIALPASSING", 2, "CMESSAGE_TRIALBALLS"},
      {kDrillShooting, "CMESSAGE_TRIALSHOOTINGSIMPLE", 4, "CMESSAGE_TRIALGOALS"},
      {kDrillHeading, "CMESSAGE_TRIALHEADINGSIMPLE", 0, nullptr},
      {kDrillFlair, "CMESSAGE_TRIALFLAIR", 0, nullptr},
  };
  for (const Case& c : cases) {
    // The trial comes first and the contract second, on the same labels, so the second round also
    // proves that the texts of the first are wiped.
    for (int wage : {0, 1000}) {
      currentprofile->contractwage = wage;
      Start(c.kind, 1);
      const String want = wage == 0 ? GetLocalisedText(c.explanation) : String();
      EXPECT_EQ(TTraining::media.triallabels[0]->txt, want) << c.kind << " " << wage;
      if (c.countertext) {
        EXPECT_EQ(TTraining::media.triallabels[size_t(c.counter - 1)]->txt,
                  wage == 0 ? GetLocalisedText(c.countertext) : String())
            << c.kind;
      }
    }
  }
  // The labels belong to the shared media and not to a run, so they are released here and do not
  // carry over into another test.
  for (auto& l : TTraining::media.triallabels) l.reset();
}

}  // namespace
