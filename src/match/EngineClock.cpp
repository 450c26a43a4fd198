// The match clock, the ends of the periods, kick to continue and the end of a match.
//
// Stand-ins until the clock, goals and shoot-out land, except EndMatch, whose order is the
// contract every caller of the engine relies on: the clock runs whenever the match is not
// standing in the tunnel, celebrating or over (the footballers cannot yet bring the ball into
// play), a match is over after the second half, and kick to continue starts the kick-offs.
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/MatchFont.h"
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/Replay.h"
#include "match/ScreenMessage.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "platform/Input.h"
#include "shell/Game.h"
#include "shell/Locale.h"
#include "shell/Music.h"
#include "shell/Options.h"
#include "world/Competition.h"

namespace kv {

int TEngine::DoShootOut() {
  // To come with the shoot-out: the next kick, or the end of the shoot-out.
  return 0;
}

int TEngine::UpdateMatchTime() {
  if (TTraining::trainingtype > 0) return 0;
  if (matchstate == kStateGoal) {
    if (currenttime > goaltime + 6000) SkipTime();
    return 0;
  }
  if (matchstate == kStateTunnel || matchstate == kStateMatchOver) return 0;
  // Possession to the side on the ball (the away side when there is none).
  const int inpossession = activeball ? activeball->teaminpossession : 0;
  const bool home = matchhometeam && inpossession == matchhometeam->id && inpossession != 0;
  statpossession[home ? 0 : 1] += 0.01f;
  if (currenttime > minutetime + gamesecond * 60 * matchlength / 90) {
    minutetime = currenttime;
    matchminute += 1;
    if ((matchperiod == 1 && matchminute > 45) || (matchperiod == 2 && matchminute > 90))
      DoHalfEnds();
  }
  return 0;
}

int TEngine::DoHalfEnds() {
  if (matchperiod == 1) {
    matchminute = 45;
    matchperiod = 2;
    matchstate = kStateTunnel;
    TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Half Time")), 1750, bmfntMatchL,
                           nullptr, 1, u"FFFFFF");
    PlaySound(sndWhistle, whistlechannel);
    return 0;
  }
  matchminute = 90;
  matchperiod = 3;
  matchstate = kStateMatchOver;
  goaltime = currenttime;
  if (matchfixture) matchfixture->resulttype = 1;
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Full Time")), 1750, bmfntMatchL, nullptr,
                         1, u"FFFFFF");
  PlaySound(sndWhistleFinal, whistlechannel);
  if (matchfixture && matchfixture->score1 != matchfixture->score2)
    PlaySound(sndCrowdGoal, crowdchannel);
  return 0;
}

int TEngine::SkipTime() {
  WriteLog("SkipTime");
  TScreenMessage::ClearAll(0);
  TPlayer::ResetAnimationsAll();
  TPlayer::ResetKickAll();
  TPlayer::JoyClearAll();
  FlushInput();
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (me && me->joy) me->joy->kickenabled = 0;
  if (TTraining::trainingtype > 0) {
    if (TTraining::challengestate == 0) TTraining::StartChallenge();
    if (TTraining::challengestate == 2) EndMatch();
    return 0;
  }
  switch (matchstate) {
    case kStateMatchOver:
      if (statspage == 0 && me)
        statspage = 1;
      else
        EndMatch();
      break;
    case kStateTunnel:
      if (statspage == 0 && me) {
        statspage = 1;
        if (me->matchstats) me->matchstats->SortListBy(28);
      } else {
        TPlayer::SetTunnelPositionAll();
        minutetime = currenttime;
        SetUpSetPiece(kStateCentre, matchperiod % 2 + 1, 0, 0);
      }
      break;
    case kStateGoal: SetUpSetPiece(kStateCentre, scoringside == 1 ? 2 : 1, 0, 0); break;
    default:
      if (SetPiece()) ForcePositionResetAll();
      break;
  }
  return 0;
}

int TEngine::SkipMatchTime() {
  WriteLog("SkipMatchTime");
  if (TTraining::trainingtype > 0) return EndMatch();
  matchminute = 90;
  matchstate = kStateMatchOver;
  return EndMatch();
}

int TEngine::ResetStats() {
  statpossession.fill(0);
  for (std::array<int, 2>* s : {&statshots, &statontarget, &statfreekicks, &statcorners,
                                &statpenalties, &statoffsides, &statyellows, &statreds})
    s->fill(0);
  return 0;
}

std::shared_ptr<TTeam> TEngine::GetWinningClub() {
  if (!matchfixture) return nullptr;
  const TFixture& f = *matchfixture;
  if (f.score1 != f.score2) return f.score1 > f.score2 ? matchhometeam : matchawayteam;
  if (f.penscore1 != f.penscore2) return f.penscore1 > f.penscore2 ? matchhometeam : matchawayteam;
  return nullptr;
}

int TEngine::EndMatch() {
  FlushInput();
  enginemode = kModeStopped;
  matchstate = kStateTunnel;
  matchminute = 0;
  TOptions::SaveOptions();
  StopChannels();
  if (matchfixture && TTraining::trainingtype == 0) {
    matchfixture->result = -1;
    matchfixture->UpdatePoints(nullptr, nullptr);
  }
  matchfixture = nullptr;
  ResetStats();
  goalscorer = nullptr;
  TBall::ClearAll();
  for (std::shared_ptr<TTeam>* side : {&matchhometeam, &matchawayteam}) {
    if (*side) (*side)->Clear();
    side->reset();
  }
  TPlayer::ClearAll();
  TScreenMessage::ClearAll(0);
  ClearReplayFrames();
  TPitchMark::ResetPitchMarks();
  TDrawOb::ClearAll();
  TParticle::ClearAll();
  if (currentprofile->contractwage > 0) PlayMusic(2);
  memafter = MemoryInUse();
  WriteLog(u">>> MemAlloced = " + IntToString(memafter));
  WriteLog(u">>> Mem Lost   = " + IntToString(memalloced - memafter));
  // Taken before the call, so that the callback runs once even if it ends another match.
  void (*onEnd)() = fEndMatch;
  fEndMatch = nullptr;
  if (onEnd) onEnd();
  return 0;
}

}  // namespace kv
