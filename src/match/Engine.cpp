#include "match/Engine.h"

#include "match/EngineStandIns.h"
#include "match/MatchFont.h"
#include "match/Team.h"
#include "match/player/Player.h"

namespace kv {

int matchstate = 0;
int enginemode = 0;
int matchperiod = 0;
int matchminute = 0;
int matchframe = 0;
int minutetime = 0;
int goaltime = 0;
std::shared_ptr<TFixture> matchfixture;
std::shared_ptr<TTeam> matchhometeam;
std::shared_ptr<TTeam> matchawayteam;
int firstleghome = 0, firstlegaway = 0;
int subonminute = -1;
std::shared_ptr<TPlayer> goalscorer;
int scoringside = 0, scoringteamid = 0;
int shootoutkicks = 0;
std::array<int, 99> shootoutresults{};
int setpieceready = 0, kicktocontinue = 0;
float viewx = 0, viewy = 0, viewzoom = 1;
int messagetime = 3000;

std::shared_ptr<TBall> activeball;
int aftertouchtime = 0;
int TTraining::trainingtype = 0;

int TEngine::SetUp() {
  LoadMatchFonts();
  TPlayer::SetUp();
  return 0;
}

int TEngine::SetPiece() {
  return (matchstate >= kStateCentre && matchstate <= kStatePenalty) ||
                 matchstate == kStateShootOut
             ? 1
             : 0;
}

int TEngine::DoYourSubstitutionOff(int reason) {
  (void)reason;
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me || !me->matchstats) return 0;
  me->matchstats->subbedofftime = matchminute;
  me->controller = 0;
  return 0;
}

int TEngine::DoYourSubstitutionOn() {
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return 0;
  if (me->matchstats) me->matchstats->subbedontime = matchminute;
  subonminute = 0;
  return 0;
}

int TEngine::ForcePositionResetAll() {
  if (matchhometeam) matchhometeam->ForcePositionReset();
  if (matchawayteam) matchawayteam->ForcePositionReset();
  return 0;
}

void TEngine::ResetMatchGlobals() {
  matchstate = 0;
  enginemode = 0;
  matchperiod = 0;
  matchminute = 0;
  matchframe = 0;
  minutetime = 0;
  goaltime = 0;
  matchfixture.reset();
  matchhometeam.reset();
  matchawayteam.reset();
  firstleghome = firstlegaway = 0;
  subonminute = -1;
  goalscorer.reset();
  scoringside = scoringteamid = 0;
  shootoutkicks = 0;
  shootoutresults.fill(0);
  setpieceready = kicktocontinue = 0;
  viewx = viewy = 0;
  viewzoom = 1;
  activeball.reset();
  TTraining::trainingtype = 0;
}

}  // namespace kv
