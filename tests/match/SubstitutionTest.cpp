// Substitutions of the user's player: the swap in his side's squad, where the newcomer stands,
// the minutes recorded, the message, and the ball handed to the newcomer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"
#include "world/Competition.h"

using namespace kv;

namespace {

// Adds to the ball-events fixture a start with the user off the pitch, for the tests where he is
// to come on. The test that takes him off builds its own sides, with him in slot 5.
class SubstitutionTest : public kvtest::BallEventsTest {
 protected:
  // The user on the bench of the side with id `sideid`, to come on in `slot`.
  static void OnTheBench(int sideid, int slot, int level) {
    // The cases of a test run in one loop, so the players of the case before are cleared ahead of
    // the new sides.
    TPlayer::ClearAll();
    kvtest::MakeTwoSides(11, -1);
    matchglobals.matchfixture = std::make_shared<TFixture>();
    matchglobals.matchfixture->level = level;
    // Level 0 goes by club and level 1 by nation. The id that does not count becomes 99, which
    // neither side has (they are 10 and 20), so a lookup by the wrong one would find no side.
    currentprofile->clubid = level == 0 ? sideid : 99;
    currentprofile->nationid = level == 1 ? sideid : 99;
    currentprofile->tamsenselno = slot;
    (sideid == 10 ? matchglobals.matchhometeam : matchglobals.matchawayteam)->tamsenselno = slot;
    balllist.active = TBall::CreateBall(0, 0, 0);
  }
};

// Which of the ball's references point at a player: controller, last kicker, last toucher,
// assist, taker, buddy.
std::vector<bool> HeldBy(const TPlayer::Ptr& p) {
  // The flags come in the same order as `held` in the cases below. An active ball has to exist
  // before the call.
  const TBall& b = *balllist.active;
  return {b.controlledby == p, b.lastkickedby == p, b.lasttouchedby == p,
          b.assistedby == p,   b.setpiecetaker == p, b.setpiecebuddy == p};
}

}  // namespace

TEST_F(SubstitutionTest, TheUserGoesOffAndTheNewcomerTakesOverWhatHeHeldOfTheBall) {
  struct Case {
    const char* what;
    int injury;
    std::vector<bool> held;
    const char* message;
  };
  const Case cases[] = {
      {"taken off with the ball at his feet", 0, {true, true, true, false, false, false},
       "@SUBSTITUTION"},
      {"injured after his pass", 1, {false, true, false, true, false, false}, "@INJURY!"},
      {"taken off as the taker of a restart", 0, {false, false, false, false, true, true},
       "@SUBSTITUTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlayer::ClearAll();
    kvtest::MakeTwoSides(11, 5);
    TScreenMessage::ClearAll(1);
    currentprofile->clubid = 10;
    matchglobals.matchminute = 64;
    balllist.active = TBall::CreateBall(0, 0, 0);
    const TPlayer::Ptr me = Me();
    const TPlayer::Ptr other = Home(2);
    TBall& b = Ball();
    const std::vector<bool>& h = c.held;
    // What the user does not hold goes to a team-mate rather than to nobody, so the checks can
    // also show that the swap leaves another man's references alone.
    b.controlledby = h[0] ? me : other;
    b.lastkickedby = h[1] ? me : other;
    b.lasttouchedby = h[2] ? me : other;
    b.assistedby = h[3] ? me : other;
    b.setpiecetaker = h[4] ? me : other;
    b.setpiecebuddy = h[5] ? me : other;
    const size_t squad = matchglobals.matchhometeam->squad.Count();

    TEngine::DoYourSubstitutionOff(c.injury);

    // The man taken off stays in the squad, so it grows from 11 to 12. This is an ASSERT because
    // Last() below is taken to be the newcomer.
    ASSERT_EQ(matchglobals.matchhometeam->squad.Count(), squad + 1);
    const TPlayer::Ptr in = matchglobals.matchhometeam->squad.Last();
    EXPECT_EQ(in->selectionno, 5);
    EXPECT_EQ(in->tamsen, 0);
    EXPECT_EQ(in->teamid, 10);
    EXPECT_EQ(in->x, float(-pitchglobals.sideline - 50));
    EXPECT_EQ(in->y, 0);
    EXPECT_EQ(in->matchstats->subbedontime, 64);
    EXPECT_TRUE(playerglobals.players->Contains(in));
    // 99 takes the user out of his slot and leaves 5 to the newcomer alone, so the lookup by
    // number below finds him and not the man who left.
    EXPECT_EQ(me->selectionno, 99);
    EXPECT_EQ(me->matchstats->subbedofftime, 64);
    EXPECT_EQ(matchglobals.matchhometeam->tamsenselno, 99);
    EXPECT_EQ(matchglobals.matchhometeam->GetPlayerBySelectionNo(5), in);
    EXPECT_EQ(HeldBy(in), c.held);
    EXPECT_EQ(HeldBy(me), std::vector<bool>(6, false));
    // The complement of the user's flags: where he held the first three references, the team-mate
    // must still have the last three.
    const std::vector<bool> rest = {!h[0], !h[1], !h[2], !h[3], !h[4], !h[5]};
    EXPECT_EQ(HeldBy(other), rest);
    EXPECT_EQ(Banners(), std::vector<std::string>{c.message});
    EXPECT_EQ(screenmessages.list->First()->delaytime, 3500);
    // 12 is the eleven plus the newcomer; 23 is both elevens plus him.
    EXPECT_TRUE(Logged("MySquad:12"));
    EXPECT_TRUE(Logged("List:23"));

    // He goes off once.
    TEngine::DoYourSubstitutionOff(0);
    EXPECT_EQ(matchglobals.matchhometeam->squad.Count(), squad + 1);
  }
}

TEST_F(SubstitutionTest, TheUserComesOnInHisSlotOfHisOwnSide) {
  struct Case {
    const char* what;
    int sideid, slot, level;
  };
  const Case cases[] = {
      {"home club", 10, 7, 0},
      {"away club", 20, 9, 0},
      {"away national team", 20, 3, 1},
      {"in goal", 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnTheBench(c.sideid, c.slot, c.level);
    const std::shared_ptr<TTeam> side = c.sideid == 10 ? matchglobals.matchhometeam : matchglobals.matchawayteam;
    const std::shared_ptr<TTeam> other = c.sideid == 10 ? matchglobals.matchawayteam : matchglobals.matchhometeam;
    // Looked up before the call, since afterwards the slot number belongs to the newcomer and the
    // same lookup would give him.
    const TPlayer::Ptr out = side->GetPlayerBySelectionNo(c.slot);
    Ball().controlledby = out;
    Ball().assistedby = other->GetPlayerBySelectionNo(4);
    matchglobals.matchminute = 58;
    matchglobals.subonminute = 58;
    currentprofile->playercols.skin = 4;

    TEngine::DoYourSubstitutionOn();

    const TPlayer::Ptr in = side->squad.Last();
    ASSERT_NE(in, out);
    EXPECT_EQ(in->tamsen, 1);
    EXPECT_EQ(in->selectionno, c.slot);
    EXPECT_EQ(in->teamid, c.sideid);
    EXPECT_EQ(in->skincol, 4);
    EXPECT_EQ(in->x, float(-pitchglobals.sideline));
    EXPECT_EQ(in->y, 0);
    EXPECT_EQ(in->matchstats->subbedontime, 58);
    EXPECT_EQ(out->selectionno, 99);
    EXPECT_EQ(side->tamsenselno, c.slot);
    // A completed change clears the minute set for it; in the sent-off case below it stays at 60.
    EXPECT_EQ(matchglobals.subonminute, 0);
    EXPECT_EQ(TPlayer::GetHumanPlayer(), in);
    EXPECT_EQ(Ball().controlledby, in);
    EXPECT_EQ(Ball().assistedby, other->GetPlayerBySelectionNo(4));
    EXPECT_EQ(other->squad.Count(), 11u);
    EXPECT_TRUE(Logged("DoYourSubstitutionOn"));
  }
}

// A red card keeps the slot closed: no newcomer is added, the man keeps number 7 and the pending
// minute is not cleared.
TEST_F(SubstitutionTest, NobodyComesOnForATeamMateWhoWasSentOff) {
  OnTheBench(10, 7, 0);
  const TPlayer::Ptr sentoff = Home(7);
  sentoff->matchstats->reds = 1;
  matchglobals.subonminute = 60;
  TEngine::DoYourSubstitutionOn();
  EXPECT_EQ(matchglobals.matchhometeam->squad.Count(), 11u);
  EXPECT_EQ(sentoff->selectionno, 7);
  EXPECT_FALSE(TPlayer::GetHumanPlayer());
  EXPECT_EQ(matchglobals.subonminute, 60);
}
