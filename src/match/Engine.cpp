#include "match/Engine.h"

#include "career/StatsMatch.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/MatchFont.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/SpeechBubble.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "shell/Game.h"
#include "world/Competition.h"

namespace kv {

TMatchState matchglobals;
Image imgTiredFace, imgSadFace;

int TEngine::SetUp() {
  LoadMatchFonts();
  TPitch::SetUp();
  TBall::SetUp();
  TPlayer::SetUp();
  TWeather::SetUp();
  TPitchMark::SetUp();
  return 0;
}

int TEngine::SetPiece() {
  return (matchstate >= kStateCentre && matchstate <= kStatePenalty) ||
                 matchstate == kStateShootOut
             ? 1
             : 0;
}

int TEngine::SetUpSetPiece(int state, int side, int x, int y) {
  std::shared_ptr<TTeam> team = side == 1 ? matchhometeam : side == 2 ? matchawayteam : nullptr;
  matchstate = state;
  WriteLog(u"SetUpSetPiece: " + IntToString(state) + u" " + IntToString(side));
  TBall* old = activeball.get();
  if (!old) return 0;
  // The end the side attacks: home toward -y in the odd periods, as the players reckon it.
  int d = 1;
  if (side == 1 || side == 2) {
    const bool home = side == 1;
    d = (matchperiod == 1 || matchperiod == 3) ? (home ? -1 : 1) : (home ? 1 : -1);
  }
  const float bx = old->x, by = old->y;
  switch (state) {
    case kStateThrowIn:
      x = bx >= 0 ? sideline : -sideline;
      y = int(by);
      break;
    case kStateCorner:
      x = bx >= 0 ? sideline + 6 : -sideline - 6;
      y = (goalline - 3) * d;
      break;
    case kStateGoalKick:
      x = bx >= 0 ? sixyardside : -sixyardside;
      y = int(float(-goalline * d) + TPitch::YardsToPixels(5.5f) * float(d));
      break;
    case kStatePenalty:
    case kStateShootOut:
      x = 0;
      y = penspoty * d;
      break;
    case kStateFreeKick: break;
    default: return 0;
  }
  TBallRef fresh = TBall::CreateBall(x, y, 0);
  fresh->SetUpSetPieceBall(x, y, team ? team->id : 0);
  return 0;
}

int TEngine::GoalScored(TBall& ball) {
  WriteLog(u"GoalScored");
  if (TTraining::trainingtype != 0) return 0;
  matchstate = kStateGoal;
  goaltime = currenttime;
  if (ball.lasttouchedby) goalscorer = ball.lasttouchedby;
  return 0;
}

std::shared_ptr<TTeam> TEngine::GetWinningClub() {
  if (!matchfixture) return nullptr;
  const TFixture& f = *matchfixture;
  if (f.score1 != f.score2) return f.score1 > f.score2 ? matchhometeam : matchawayteam;
  if (f.penscore1 != f.penscore2) return f.penscore1 > f.penscore2 ? matchhometeam : matchawayteam;
  return nullptr;
}

int TEngine::ResetClubLastChange() {
  if (matchhometeam) matchhometeam->lastchangeplayer = 0;
  if (matchawayteam) matchawayteam->lastchangeplayer = 0;
  return 0;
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
  matchglobals.Reset();
  TBall::ClearAll();
  shootoutkicktime = 0;
  TTraining::trainingtype = 0;
}

void TEngine::Reset() {
  ResetMatchGlobals();
  TPitch::Reset();
  TFormation::Reset();
  TPlayer::Reset();
  TKit::Reset();
  imgTiredFace.reset();
  imgSadFace.reset();
  TDrawOb::ClearAll();
  TParticle::ClearAll();
  if (TBossMessage::list) TBossMessage::list->Clear();
}

}  // namespace kv
