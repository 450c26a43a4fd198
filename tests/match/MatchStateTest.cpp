// The match-wide state resets as one: every start value comes back, and nothing is missed.
#include <gtest/gtest.h>

#include <string>

#include "MatchTestSupport.h"
#include "core/Log.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Ball.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "world/Competition.h"

using namespace kv;

namespace {

// Fills the match-wide globals with unusual values, resets them and compares whole structs with
// freshly built ones. TEngine::Reset must bring back everything, tunables included, while
// ResetMatchGlobals must clear the match and the ball but keep the pitch, formation and player
// tunables. The last test follows the reading of those tunables through the log lines their SetUp
// calls write. All of this state is global and outlives a test, so the fixture resets it after
// each one.
class MatchState : public ::testing::Test {
 protected:
  // Runs after a failed test too, so neither an open log nor dirty globals reach the next one.
  void TearDown() override {
    CloseLog();
    TEngine::Reset();
  }
};

// Every field through the names the engine uses, so that a name bound to the wrong field or a
// field left out of the state shows.
void DirtyEverything() {
  // Each value has to differ from its start value, or a field the reset misses would go unnoticed:
  // subonminute is 60 against -1, viewzoom 2 against 1, messagetime 10 against 3000. A field added
  // to the state needs a line here as well.
  matchglobals.matchstate = kStateCorner;
  matchglobals.enginemode = 2;
  matchglobals.matchperiod = 3;
  matchglobals.matchminute = 88;
  matchglobals.matchframe = 5;
  matchglobals.minutetime = 700;
  matchglobals.goaltime = 9;
  matchglobals.matchfixture = std::make_shared<TFixture>();
  matchglobals.matchhometeam = std::make_shared<TTeam>();
  matchglobals.matchawayteam = std::make_shared<TTeam>();
  matchglobals.firstleghome = 2;
  matchglobals.firstlegaway = 1;
  matchglobals.subonminute = 60;
  matchglobals.goalscorer = std::make_shared<TPlayer>();
  matchglobals.scoringside = 1;
  matchglobals.scoringteamid = 7;
  matchglobals.shootoutkicks = 4;
  // An entry far into the array, so that clearing only the first few results would not be enough.
  matchglobals.shootoutresults[98] = 1;
  matchglobals.setpieceready = 1;
  matchglobals.kicktocontinue = 1;
  matchglobals.viewx = 3;
  matchglobals.viewy = 4;
  matchglobals.viewzoom = 2;
  matchglobals.messagetime = 10;
  matchglobals.statsrecorded = 1;
  matchglobals.matchstateframes = std::make_shared<ObjectList<TReplayFrame>>();
  matchglobals.replayfirst = matchglobals.replaylast = 3;
  matchglobals.showreplaycontrols = 0;
  // The ball, the training run, the kit colours and the draw queue live outside matchglobals.
  // Comparing TMatchState cannot see them, so the reset test checks them separately.
  TBall::CreateBall(0, 0, 0);
  TTraining::run.trainingtype = 4;

  pitchglobals.pitchscale = 3;
  pitchglobals.sideline = pitchglobals.goalline = pitchglobals.goalpost = pitchglobals.postwidth = pitchglobals.crossbar = pitchglobals.netline = 1;
  pitchglobals.penboxside = pitchglobals.penboxd = pitchglobals.penspoty = pitchglobals.sixyardside = pitchglobals.hoardingline = pitchglobals.bossline = 2;
  pitchglobals.stadiumsize = pitchglobals.neutralvenue = pitchglobals.pitchtype = pitchglobals.mowtype = 1;

  // These tunables, like the pitch's and the player's, are overwritten too. A test that expects
  // them to survive must save them beforehand and put them back.
  formationtunables.formationheight = formationtunables.formationwidth = formationtunables.withoutballformationwidth = formationtunables.formationdepth = 1;
  formationtunables.wideplayerpush = formationtunables.formationxshift = formationtunables.withoutballformationxshift = formationtunables.formationyshift = 1;
  formationtunables.ymarginmultiply = 1;

  playertunables.spritename_player = u"x";
  playertunables.jumpframestext = u"1";
  playertunables.spritewidth_player = playertunables.spriteheight_player = playertunables.spritecount_player = playertunables.handlex_player = 1;
  playertunables.handley_player = playertunables.framelength = playertunables.jumpspotradius = playertunables.playerheight = playertunables.playerradius = 1;
  playertunables.highlightpass = 1;
  playertunables.spritescale = playertunables.acceleration = playertunables.keeperaccel = playertunables.playerfriction = playertunables.slidefriction = 1;
  playertunables.slidevelocity = playertunables.jumpvelocity = playertunables.joggingspeed = playertunables.walkingspeed = playertunables.touchdist_ball = 1;
  playertunables.turningcircle = playertunables.powerbarspeed = playertunables.shotpowerparry = playertunables.shotdistanceparry = playertunables.injuryfrequency = 1;
  playertunables.energydrain = playertunables.kickdistratio_shoot = playertunables.kickdistratio_lob = playertunables.kickdistratio_pass = 1;
  playertunables.kickdistratio_cross = 1;
  playertunables.jumpframes = playertunables.fallframes = playertunables.holdballframes = {1};

  kitstate.basecol[0] = u"FFFFFF";
  // Queued but never rendered, so only a reset can empty the list.
  TDrawOb::AddDrawOb({.alph = 1, .sclx = 1, .scly = 1, .txt = u"x"});
}

}  // namespace

TEST_F(MatchState, ResetRestoresEveryStartValue) {
  DirtyEverything();
  // Shows that the state really was dirty and that the comparison can fail; otherwise the checks
  // after the reset would prove nothing.
  EXPECT_FALSE(matchglobals == TMatchState());
  TEngine::Reset();
  EXPECT_TRUE(matchglobals == TMatchState());
  EXPECT_TRUE(pitchglobals == TPitchState());
  EXPECT_TRUE(formationtunables == TFormationTunables());
  EXPECT_TRUE(playertunables == TPlayerTunables());
  EXPECT_FALSE(balllist.active);
  EXPECT_TRUE(balllist.list.empty());
  EXPECT_EQ(TTraining::run.trainingtype, 0);
  EXPECT_TRUE(kitstate.basecol[0].empty());
  EXPECT_TRUE(drawqueue.list.empty());
  // The start values the game relies on.
  EXPECT_EQ(matchglobals.subonminute, -1);
  // Written as plain numbers because a comparison with TMatchState() would still pass if the
  // default itself were changed.
  EXPECT_EQ(matchglobals.viewzoom, 1.0f);
  EXPECT_EQ(matchglobals.messagetime, 3000);
  EXPECT_EQ(pitchglobals.pitchscale, 10.0f);
}

// A match starts from ResetMatchGlobals, which leaves the tunables read once per run.
TEST_F(MatchState, AMatchResetKeepsTheTunables) {
  // The ini has to be chosen before the three SetUp calls, which read their values from it.
  kvtest::UseEngineIni();
  TPitch::SetUpGeometry();
  TFormation::SetUp();
  TPlayer::SetUp();
  // Copies taken after reading and before the globals are dirtied, to serve both as the values put
  // back and as the ones expected at the end.
  const TPitchState pitch = pitchglobals;
  const TFormationTunables formation = formationtunables;
  const TPlayerTunables player = playertunables;
  DirtyEverything();
  // Undoes the part of DirtyEverything that touched the tunables, leaving the match and the ball
  // for the reset to clear.
  pitchglobals = pitch;
  formationtunables = formation;
  playertunables = player;
  TEngine::ResetMatchGlobals();
  EXPECT_TRUE(matchglobals == TMatchState());
  EXPECT_FALSE(balllist.active);
  EXPECT_TRUE(balllist.list.empty());
  EXPECT_TRUE(pitchglobals == pitch);
  EXPECT_TRUE(formationtunables == formation);
  EXPECT_TRUE(playertunables == player);
  // Matching copies would also be equal if nothing had been read, so these two checks make sure
  // real values were loaded.
  EXPECT_GT(pitchglobals.sideline, 0);
  EXPECT_FALSE(playertunables.jumpframes.empty());
}

// The tunables tables read their keys in the game's order, each with its log line.
TEST_F(MatchState, TunablesReadEveryKeyWithItsLogLine) {
  kvtest::UseEngineIni();
  // Opened before the SetUp calls, since the lines are written while the keys are being read.
  auto log = OpenMemoryLog();
  TPitch::SetUpGeometry();
  TFormation::SetUp();
  TPlayer::SetUp();
  const std::string text(log->Data().begin(), log->Data().end());
  for (const char* line :
       {"Load variable: pitchscale = ", "Load variable: sixyardside = ",
        "Load variable: formationheight = ", "Load variable: ymarginmultiply = ",
        "Load variable: spritename_player\r\n", "Load variable: jumpframes\r\n",
        "Load variable: kickdistratio_cross = "})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The first check follows the order of the SetUp calls; the next two place the frame lists
  // between spritescale and acceleration. A name that is not found gives npos, the largest value,
  // so a missing left-hand name fails the comparison.
  EXPECT_LT(text.find("pitchscale"), text.find("formationheight"));
  EXPECT_LT(text.find("spritescale"), text.find("jumpframes"));
  EXPECT_LT(text.find("holdballframes"), text.find("acceleration"));
  // Fails on a "Could not" anywhere in the log, not just beside the keys listed above, and prints
  // the whole log.
  EXPECT_EQ(text.find("Could not"), std::string::npos) << text;
}
