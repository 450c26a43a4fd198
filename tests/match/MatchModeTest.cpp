// The engine plays whatever mode is installed: a mode of the test's own, not a drill, picks the
// squads and the restarts and receives the engine's resets; while it is not running the engine
// plays a match.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "core/Paths.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Team.h"

using namespace kv;

namespace {

struct TTestMode final : TMatchMode {
  bool running = true;
  int restarts = 0, resets = 0, mediaresets = 0;
  Sound sound;
  int reststate = kStateFreeKick;

  bool Running() const override { return running; }
  TModeStage Stage() const override { return kStageRunning; }
  // The computer fields the odd slots; the user has one team-mate, slot 5.
  bool SlotPlays(int slot, bool computer) const override {
    return computer ? slot % 2 == 1 : slot == 5;
  }
  void StartSpot(int& x, int& y) const override { x = y = 0; }
  bool KeepAwayRing() const override { return false; }
  void PlaceRing(TTeam&) const override {}
  bool TacklesAnywhere() const override { return false; }
  bool ComputerShoots() const override { return false; }
  bool FromSpot() const override { return false; }
  bool PlayerCanMove(const TPlayer&) const override { return true; }
  void Restart(int& state, int& x, int& y) override {
    ++restarts;
    state = reststate;
    x = 12;
    y = -34;
  }
  const Sound& RestartSound() const override { return sound; }
  void Start() override {}
  void GoalScored(TBall&) override {}
  void Abandoned() override {}
  void GetFocus(const TPlayer& p, float& x, float& y) const override { x = p.x, y = p.y; }
  bool CanCallForBall() const override { return true; }
  void Call(TPlayer&) override {}
  void Update() override {}
  void UpdateSounds() override {}
  void Render() override {}
  void RenderScoreboard(float) override {}
  void Reset() override { ++resets; }
  void ResetMedia() override { ++mediaresets; }
};

class MatchModeTest : public kvtest::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    kept = matchmode;
    matchmode = &mode;
  }
  void TearDown() override {
    PlayerTest::TearDown();
    matchmode = kept;
  }
  static std::vector<int> Slots(const Team& t) {
    std::vector<int> v;
    for (const TPlayer::Ptr& p : t->squad) v.push_back(p->selectionno);
    return v;
  }
  static Team Build(int id, int tamsenslot) {
    return TTeam::CreateTeamSimple({.id = id, .name = u"Side", .tla = u"SID", .rating = 60,
                                    .controller = tamsenslot == -1 ? 0 : 1, .tacticid = 1,
                                    .tamsenslot = tamsenslot});
  }
  TTestMode mode;
  TMatchMode* kept = nullptr;
};

TEST_F(MatchModeTest, TheModeRunningPicksTheSquadsAndAMatchFieldsEleven) {
  EXPECT_EQ(Slots(Build(1, -1)), (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(Slots(Build(2, 3)), (std::vector<int>{3, 5}));  // his own man always plays
  mode.running = false;
  EXPECT_EQ(Slots(Build(3, 3)).size(), 11u);
  EXPECT_EQ(ActiveMode(), nullptr);
}

TEST_F(MatchModeTest, TheModeRunningMakesTheRestartsAndReceivesTheResets) {
  matchglobals.matchhometeam = Build(1, 3);
  matchglobals.matchawayteam = Build(2, -1);
  matchglobals.matchperiod = 1;
  matchglobals.matchstate = kStateInPlay;
  balllist.active = TBall::CreateBall(0, 0, 0);

  // A corner asked for becomes the mode's free kick at its spot, for the user's side; inside the
  // box it stays a free kick.
  TEngine::SetUpSetPiece(kStateCorner, 2, 0, 0);
  EXPECT_EQ(mode.restarts, 1);
  EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
  ASSERT_TRUE(balllist.active);
  EXPECT_EQ(balllist.active->x, 12);
  EXPECT_EQ(balllist.active->y, -34);
  EXPECT_EQ(balllist.active->teaminpossession, 1);

  // The mode may play on instead.
  mode.reststate = kStateInPlay;
  const TBallRef before = balllist.active;
  TEngine::SetUpSetPiece(kStateThrowIn, 2, 0, 0);
  EXPECT_EQ(matchglobals.matchstate, kStateInPlay);
  EXPECT_EQ(balllist.active, before);

  // Not running: the match's own restart.
  mode.running = false;
  TEngine::SetUpSetPiece(kStateCorner, 2, 0, 0);
  EXPECT_EQ(mode.restarts, 2);
  EXPECT_EQ(matchglobals.matchstate, kStateCorner);

  // The engine's resets reach the installed mode, running or not.
  TEngine::ResetMatchGlobals();
  EXPECT_EQ(mode.resets, 1);
  EXPECT_EQ(mode.mediaresets, 0);
}

}  // namespace
