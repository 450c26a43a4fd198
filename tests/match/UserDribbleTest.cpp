// The user's footballer takes a team-mate's pass and runs on with the ball at his feet under a
// held arrow key, through the real input path and the match's own order of updates: the ball
// never leaves him, and he carries it well past ten yards the way the key points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerTestSupport.h"
#include "match/Ball.h"
#include "platform/Input.h"

using namespace kv;

namespace {

class UserDribble : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    TBall::SetUpTunables();
  }
  void TearDown() override {
    ResetInput();
    PlayerTest::TearDown();
  }
};

}  // namespace

TEST_F(UserDribble, HeTakesAPassAndRunsTenYardsWithItUnderAHeldKey) {
  struct Case {
    const char* key;
    int code;
    float dx, dy;  // the way the key points on the pitch
  };
  const Case cases[] = {{"up", options.controlUp[0], 0, -1},
                        {"down", options.controlDown[0], 0, 1},
                        {"left", options.controlLeft[0], -1, 0},
                        {"right", options.controlRight[0], 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ResetInput();
    TPlayer::ClearAll();
    kvtest::MakeTwoSides(11, 4);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.setpieceready = 1;  // long past: nobody waits for a restart
    frameclock.currenttime = 100000;
    currentprofile->energy = 100;
    matchglobals.matchhometeam->tamsenselno = 4;
    // Everybody else stands well away in the far corners, where they want to be.
    int n = 0;
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      const float side = p->teamid == matchglobals.matchhometeam->id ? -1.0f : 1.0f;
      p->x = p->oldx = p->desx = side * float(pitchglobals.sideline - 20);
      p->y = p->oldy = p->desy = side * float(pitchglobals.goalline - 100 - 8 * n++);
      p->currentanim = &animStand;
    }
    TPlayer::Ptr me = matchglobals.matchhometeam->GetPlayerBySelectionNo(4);
    TPlayer::Ptr mate = matchglobals.matchhometeam->GetPlayerBySelectionNo(6);
    ASSERT_TRUE(me && me->tamsen && mate);
    me->controller = 1;
    me->x = me->oldx = me->desx = 0;
    me->y = me->oldy = me->desy = 0;
    // The mate plays it along the ground from fifteen yards off to one side.
    mate->x = mate->oldx = mate->desx = -TPitch::YardsToPixels(10.6f);
    mate->y = mate->oldy = mate->desy = TPitch::YardsToPixels(10.6f);
    balllist.active = TBall::CreateBall(int(mate->x) + 8, int(mate->y) - 8, 0);
    TBall& ball = *balllist.active;
    const float d = GetDistance(ball.x, ball.y, me->x, me->y);
    ball.Kick(mate, GetAngle(ball.x, ball.y, me->x, me->y), d * playertunables.kickdistratio_pass, kKickPass,
              me->id);

    int took = 0;
    float fromx = 0, fromy = 0;
    for (int step = 1; step <= 320; ++step) {
      frameclock.currenttime += timestep;
      TPlayer::UpdateAll();
      TBall::UpdateAll();
      if (!took && ball.controlledby == me) {
        // On the ball: the key goes down and stays down.
        took = step;
        fromx = me->x, fromy = me->y;
        kvtest::Key(TInputEvent::KeyDown, c.code);
      }
      if (took) {
        ASSERT_EQ(ball.controlledby, me) << "lost it " << step - took << " steps after taking it";
        ASSERT_LT(GetDistance(ball.x, ball.y, me->x, me->y), playertunables.touchdist_ball * 1.5f) << step;
        if (step - took == 130) break;
      }
    }
    ASSERT_GT(took, 0) << "the pass never reached him";
    // Along the key's way, hardly off it.
    const float along = (me->x - fromx) * c.dx + (me->y - fromy) * c.dy;
    const float across = std::fabs((me->x - fromx) * c.dy - (me->y - fromy) * c.dx);
    EXPECT_GT(along, TPitch::YardsToPixels(10));
    EXPECT_LT(across, TPitch::YardsToPixels(3));
    EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
  }
}
