// The sanity checks of a headless run: a sound match passes, and each kind of fault is caught
// and named by step, player and field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PlayerTestSupport.h"
#include "match/MatchRunCheck.h"

using namespace kv;

namespace {

// Builds a match that CheckMatchSane accepts, breaks it in one place at a time and reads the error
// text that comes back. SetUp puts the shared globals (both sides, ball, profile, match state)
// into a passing condition, and the first test proves that before its table of faults runs. Each
// case then rebuilds the match, applies its fault and looks for the step, the culprit and the
// reason in the error. The second test covers the opposite: men off the pitch who must not be
// reported.
class MatchRunCheckTest : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    kvtest::MakeTwoSides(12, 3);  // slots 0..10 on the pitch, 11 on the bench
    matchglobals.matchhometeam->tla = u"HOM";
    matchglobals.matchawayteam->tla = u"AWA";
    // Makes the home side the user's and leaves the away side to the computer. That is why a
    // steered man passes at home, while steering the away keeper is a fault.
    matchglobals.matchhometeam->controller = 1;
    matchglobals.matchstate = kStateInPlay;
    currentprofile->energy = 80;
    balllist.active = TBall::CreateBall(0, 0, 0);
    // Each man needs a known frame table and a finite place on the pitch: slot 3 of the home side,
    // for example, stands at x 30, y -100.
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->currentanim = &animStand;
      p->x = p->oldx = float(p->selectionno * 10);
      p->y = p->oldy = p->teamid == 10 ? -100.0f : 100.0f;
    }
    // The bench waits at the tunnel, off the pitch.
    for (const std::shared_ptr<TTeam>& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
      t->GetPlayerBySelectionNo(11)->GetTunnelPosition(1);
    // The one steered player of the sound match. Steering slot 9 as well brings the side's count
    // to 2, which is the fault one case looks for.
    me = matchglobals.matchhometeam->GetPlayerBySelectionNo(3);
    me->controller = 1;
  }
  float Yards(float y) const { return TPitch::YardsToPixels(y); }
  TPlayer::Ptr me;
};

TEST_F(MatchRunCheckTest, ASoundMatchPassesAndTheFirstFaultIsNamed) {
  std::string error;
  ASSERT_TRUE(CheckMatchSane(7, error)) << error;
  EXPECT_EQ(error, "");

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Every case starts from a new match, so its players are looked up afresh.
  auto keeper = [] { return matchglobals.matchawayteam->GetPlayerBySelectionNo(0); };
  auto bench = [] { return matchglobals.matchhometeam->GetPlayerBySelectionNo(11); };
  // The error names him "player ID (TLA slot S)" before the field.
  auto named = [](std::function<TPlayer::Ptr()> who, const char* field) {
    // The text is built when the returned function is called, so it describes the players of the
    // current case. Both arguments are captured by copy because they must outlive this call. The
    // side comes from teamid, so the case that spoils teamid uses plain text instead.
    return [who, field] {
      const TPlayer::Ptr p = who();
      const std::string side = p->teamid == 10 ? "HOM" : "AWA";
      return "player " + std::to_string(p->id) + " (" + side + " slot " +
             std::to_string(p->selectionno) + ") " + field;
    };
  };
  // Captures this rather than the player, so me is read after SetUp has replaced it.
  auto mine = [&](const char* field) { return named([this] { return me; }, field); };
  auto plain = [](const char* text) { return [text] { return std::string(text); }; };
  struct Case {
    const char* what;
    std::function<void()> fault;
    std::function<std::string()> who;  // the start of the error after the step
    std::string what_is_wrong;          // its end
  };
  // Errors whose number depends on the pitch's size are matched only up to the sign, such as "y =
  // -". The frame case expects 10 because animStand has ten entries, making 9 the last valid
  // index.
  const Case cases[] = {
      {"a lost position", [&] { me->x = nan; }, mine("x = nan"), "not a finite number"},
      {"a runaway speed", [&] { me->speed = inf; }, mine("speed = inf"), "not a finite number"},
      {"too fast", [&] { me->speed = 31; }, mine("speed = 31"), "not a running speed"},
      {"under the grass", [&] { keeper()->z = -0.5f; }, named(keeper, "z = -0.5"),
       "below the grass"},
      {"a spinning heading", [&] { me->direction = 400; }, mine("direction = 400"),
       "beyond a turn"},
      {"past the touch line in play", [&] { me->x = float(pitchglobals.sideline) + Yards(10); }, mine("x = "),
       "outside the ground"},
      {"behind the goal in play", [&] { me->y = float(-pitchglobals.goalline) - Yards(6); }, mine("y = -"),
       "outside the ground"},
      {"in the tunnel during play", [&] { me->x = float(-pitchglobals.sideline) - Yards(40); }, mine("x = -"),
       "outside the ground"},
      {"beyond the tunnel", [&] { bench()->x = float(-pitchglobals.sideline) - Yards(60); },
       named(bench, "x = -"), "outside the ground"},
      {"a frame past its table", [&] { me->frame = int(animStand.size()); }, mine("frame = 10"),
       "outside its frame table"},
      {"a frame off the sheet", [&] { me->imageframenumber = 192; },
       mine("imageframenumber = 192"), "not a frame of the sheet"},
      {"no such facing", [&] { me->facing = 4; }, mine("facing = 4"), "not 0..3"},
      {"a foreign table",
       [&] {
         // Static, because currentanim still points at it after this function has returned and the
         // check runs.
         static const AnimTable stray{0, 1};
         me->currentanim = &stray;
       },
       mine("currentanim"), "not one of the frame tables"},
      {"on no side", [&] { me->teamid = 99; }, plain(" slot 3) teamid = 99"),
       "not one of the two sides"},
      {"a steered substitute", [&] { bench()->controller = 1; }, named(bench, "controller = 1"),
       "steered while off the pitch"},
      {"steered on the computer's side", [&] { keeper()->controller = 1; },
       named(keeper, "controller = 1"), "steered on the computer's side"},
      {"two steered at once", [&] { matchglobals.matchhometeam->GetPlayerBySelectionNo(9)->controller = 1; },
       plain("side HOM controller = 2"), "more than one steered player"},
      {"a ball held from the bench", [&] { balllist.active->controlledby = bench(); },
       plain("controlledby = 11"), "held by a player off the pitch"},
      {"a ball lost in flight", [&] { balllist.active->z = nan; }, plain("z = nan"),
       "not a finite number"},
      {"the career's energy", [&] { currentprofile->energy = 100.5f; },
       plain("career player energy = 100.5"), "outside 0..100"},
  };
  for (const Case& c : cases) {
    // The framework has already called SetUp once, so tearing down first keeps the calls in pairs;
    // its own TearDown later matches the last SetUp here. Without the rebuild, an earlier fault
    // could be reported in place of this one.
    TearDown();
    SetUp();
    c.fault();
    error.clear();
    EXPECT_FALSE(CheckMatchSane(7, error)) << c.what;
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(error.rfind("step 7: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.who()), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.what_is_wrong), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(MatchRunCheckTest, OffThePitchStatesLetPlayersWalkToTheTunnel) {
  // The walk-out, full time and the tunnel let the men stand beyond the touch line; the bench
  // and a sent-off man may wait in the tunnel while play goes on.
  for (int state : {kStateTunnel, kStateCentre, kStateMatchOver}) {
    matchglobals.matchstate = TMatchStateKind(state);
    me->GetTunnelPosition(1);
    std::string error;
    EXPECT_TRUE(CheckMatchSane(1, error)) << state << ": " << error;
  }
  matchglobals.matchstate = kStateInPlay;
  // Steering a man who is off the pitch is a fault of its own, so he is released before he is sent
  // off.
  me->controller = 0;
  // The red card is what excuses him: a man still in the game who stands in the tunnel during play
  // is reported as outside the ground.
  me->matchstats->reds = 1;
  me->GetTunnelPosition(1);
  std::string error;
  EXPECT_TRUE(CheckMatchSane(1, error)) << error;
}

}  // namespace
