// The match clock, the ends of the periods, goals, the penalty shoot-out, skipping the rest of a
// match, kick to continue and the end of a match.
#include <cmath>
#include <cstdlib>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/Replay.h"
#include "match/ScreenMatchPaused.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"

namespace kv {

namespace {

// The banners of the clock and the goals: large font, centred low, 1750 ms.
void Banner(const char* key) {
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText(key)), 1750, matchfonts.bmfntMatchL, nullptr, 1,
                         u"FFFFFF");
}

// The last minute of each period (index 1..4).
constexpr int kPeriodEnd[] = {0, 45, 90, 105, 120};

bool PeriodOver(int period, int minute) {
  return period >= 1 && period <= 4 && minute > kPeriodEnd[period];
}

std::shared_ptr<TTeam> SideOf(int side) { return side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam; }

int& Score(int side) { return side == 1 ? matchglobals.matchfixture->score1 : matchglobals.matchfixture->score2; }
int& PenScore(int side) { return side == 1 ? matchglobals.matchfixture->penscore1 : matchglobals.matchfixture->penscore2; }

// The user's statistics go into the career once a match, whichever road it ends by.
void RecordStatsOnce() {
  if (matchglobals.statsrecorded) return;
  matchglobals.statsrecorded = 1;
  TPlayer::RecordPlayerStats();
}

// The final whistle of a decided match: the crowd cheers unless the scores are level.
void FullTimeOver() {
  matchglobals.matchstate = kStateMatchOver;
  matchglobals.goaltime = frameclock.currenttime;
  if (matchglobals.matchfixture && matchglobals.matchfixture->score1 != matchglobals.matchfixture->score2)
    PlaySound(matchsounds.sndCrowdGoal, matchsounds.crowdchannel);
  RecordStatsOnce();
}

// A skipped shoot-out or one reached by skipping: the given side wins it by one.
void ShootOutWonBy(int side) {
  if (!matchglobals.matchfixture) return;
  if (side == 1)
    matchglobals.matchfixture->penscore1 = matchglobals.matchfixture->penscore2 + 1;
  else
    matchglobals.matchfixture->penscore2 = matchglobals.matchfixture->penscore1 + 1;
}

}  // namespace

void TEngine::UpdateMatchTime() {
  if (ActiveMode()) return;
  if (matchglobals.matchstate == kStateGoal) {
    const int wait = matchglobals.goalscorer && matchglobals.goalscorer->tamsen ? 8000 : 6000;
    const bool atcentre =
        balllist.active && GetDistance(balllist.active->x, balllist.active->y, 0, 0) < 30;
    if (frameclock.currenttime > matchglobals.goaltime + wait || atcentre) SkipTime();
    return;
  }
  if (matchglobals.matchstate == kStateShootOutKick) {
    // Nothing went in: the kick failed.
    if (frameclock.currenttime > ballglobals.shootoutkicktime + 2500) DoShootOut();
    return;
  }
  // The clock stands still at every stoppage and while a keeper holds the ball.
  if (matchglobals.matchstate != kStateInPlay) return;
  if (balllist.active && balllist.active->KeeperHolding()) return;
  // Possession to the side on the ball (the away side when there is none).
  const int inpossession = balllist.active ? balllist.active->teaminpossession : 0;
  const bool home = matchglobals.matchhometeam && inpossession == matchglobals.matchhometeam->id && inpossession != 0;
  matchglobals.statpossession[home ? 0 : 1] += 0.01f;
  // In 64 bits: a match length from a forged save must not overflow the clock.
  if (frameclock.currenttime <= int64_t(matchglobals.minutetime) + int64_t(enginetunables.gamesecond) * 60 * options.matchlength / 90) return;
  matchglobals.minutetime = frameclock.currenttime;
  matchglobals.matchminute += 1;
  // The ratings follow the match minute by minute.
  TPlayer::UpdateMatchRatingAll();
  // The referee waits for the ball to be away from both boxes, for a restart to be more than a
  // moment old and for nobody to be clean through.
  if (!balllist.active) return;
  const TBall& b = *balllist.active;
  if (std::fabs(b.y) >= TPitch::YardsToPixels(30)) return;
  if (b.lastkickmatchstate != kStateInPlay && frameclock.currenttime <= b.kicktime + 1500) return;
  if (b.controlledby && b.controlledby->CleanThrough()) return;
  if (PeriodOver(matchglobals.matchperiod, matchglobals.matchminute)) DoHalfEnds();
}

void TEngine::DoHalfEnds() {
  const int period = matchglobals.matchperiod;
  if (period < 1 || period > 4) return;
  // The breaks of normal and of extra time; the players get some of their energy back.
  if ((period == 1 || period == 3) && matchcareer) matchcareer->RecoverEnergy(period == 1 ? 10 : 5);
  matchglobals.matchminute = kPeriodEnd[period];
  matchglobals.matchperiod = period + 1;
  const bool half = period == 1 || period == 3;
  Banner(half ? "Half Time" : "Full Time");
  PlaySound(half ? matchsounds.sndWhistle : matchsounds.sndWhistleFinal, matchsounds.whistlechannel);
  if (half) {
    matchglobals.matchstate = kStateTunnel;
  } else if (MatchOver()) {
    FullTimeOver();
  } else if (period == 4) {
    DoShootOut();
  } else {
    // Extra time.
    matchglobals.matchstate = kStateTunnel;
    if (matchcareer) matchcareer->RecoverEnergy(5);
  }
}

int TEngine::MatchOver() {
  // A match without a fixture has nothing to decide by: it is over at the final whistle.
  if (!matchglobals.matchfixture) return 1;
  TFixture& f = *matchglobals.matchfixture;
  const bool full = matchglobals.matchperiod == 3;
  const bool extra = matchglobals.matchperiod == 5;
  if (!full && !extra) return 0;
  const bool level = f.score1 == f.score2;
  switch (f.matchtype) {
    case 1:
    case 4:
      if (!full) return 0;
      f.resulttype = 1;
      return 1;
    case 2:
      if (!full) return 0;
      f.resulttype = 1;
      if (level) f.CreateReplayFixture();
      return 1;
    case 3:
      if (!level) {
        f.resulttype = full ? 1 : 2;
        return 1;
      }
      f.resulttype = 3;
      return 0;
    case 5: {
      const int agghome = matchglobals.firstleghome + f.score1, aggaway = matchglobals.firstlegaway + f.score2;
      if (agghome != aggaway) {
        f.resulttype = full ? 5 : 2;
        return 1;
      }
      if (extra) {
        f.resulttype = 3;
        return 0;
      }
      // Away goals count double, at normal time only.
      if (2 * matchglobals.firstleghome + f.score1 != matchglobals.firstlegaway + 2 * f.score2) {
        f.resulttype = 4;
        return 1;
      }
      return 0;
    }
    default: return 0;
  }
}

void TEngine::GoalScored(TBall& ball) {
  WriteLog(u"GoalScored");
  if (TMatchMode* mode = ActiveMode()) {
    mode->GoalScored(ball);
    return;
  }
  matchglobals.goaltime = frameclock.currenttime;
  // The next shoot-out kick makes a new ball, which may move this one in the list: what the
  // goal is credited by is read first.
  TPlayer::Ptr toucher = ball.lasttouchedby, kicker = ball.lastkickedby;
  TPlayer::Ptr assistant = ball.assistedby;
  const bool shootout = matchglobals.matchstate == kStateShootOutKick;
  if (shootout) {
    PlaySound(matchsounds.sndCrowdGoal, matchsounds.crowdchannel);
    const int side = matchglobals.shootoutkicks % 2 == 1 ? 1 : 2;
    if (matchglobals.matchfixture) PenScore(side) += 1;
    // The table has no room for the kicks of a very long sudden death.
    if (matchglobals.shootoutkicks >= 0 && matchglobals.shootoutkicks < int(matchglobals.shootoutresults.size()))
      matchglobals.shootoutresults[size_t(matchglobals.shootoutkicks)] = 1;
    DoShootOut();
  } else {
    if (TPlayer::Ptr carrier = ball.controlledby) {
      // A dribble into the net: the ball goes on in rather than stopping at the carrier's feet.
      const float aim = float((pitchglobals.goalline + 100) * carrier->GetShootingDirection());
      ball.Kick(carrier, GetAngle(ball.x, ball.y, 0, aim), 50, kKickPass, 0);
      toucher = ball.lasttouchedby;
      kicker = ball.lastkickedby;
      assistant = ball.assistedby;
    }
    PlaySound(matchsounds.sndCrowdGoal, matchsounds.crowdchannel);
    Banner("Goal!");
    matchglobals.matchstate = kStateGoal;
    // The sides change ends each half.
    const bool lowend = ball.y < 0;
    const bool firsthalf = matchglobals.matchperiod % 2 == 1;
    const int side = lowend == firsthalf ? 1 : 2;
    if (matchglobals.matchfixture) Score(side) += 1;
    matchglobals.scoringside = side;
    const std::shared_ptr<TTeam> team = SideOf(side);
    matchglobals.scoringteamid = team ? team->id : 0;
  }

  if (!toucher) return;
  matchglobals.goalscorer = toucher;
  if (matchglobals.goalscorer->joy) matchglobals.goalscorer->joy->kickenabled = 0;
  // A keeper who only helped it in gives the goal to the kicker.
  if (kicker && kicker != toucher && toucher->selectionno == 0) matchglobals.goalscorer = kicker;

  if (shootout || matchglobals.goalscorer->teamid != matchglobals.scoringteamid) return;
  if (kicker) {
    // The record is the kicker's, with where he struck it from: a team-mate who only turned the
    // ball in last kicked it somewhere else entirely.
    kicker->AddStat(kStatGoal, float(kicker->directiontogoal_opp), float(kicker->distancetogoal_opp),
                    float(kicker->kickx), float(kicker->kicky));
    if (kicker->tamsen)
      TParticle::StarShower(int(kicker->x), int(kicker->y), ToUpper(GetLocalisedText("Goal!")),
                            u"00FF00");
  }
  if (const TPlayer::Ptr& a = assistant; a && a != matchglobals.goalscorer && a->teamid == matchglobals.goalscorer->teamid) {
    const float ax = float(a->kickx), ay = float(a->kicky);
    const float rx = float(matchglobals.goalscorer->receivex), ry = float(matchglobals.goalscorer->receivey);
    a->AddStat(kStatAssist, GetAngle(ax, ay, rx, ry), GetDistance(ax, ay, rx, ry), ax, ay);
    if (a->tamsen)
      TParticle::StarShower(int(matchglobals.goalscorer->x), int(matchglobals.goalscorer->y),
                            ToUpper(GetLocalisedText("Assist")), u"990099");
  }
  // A goal is a shot on target for the side that scored it, counted once with any save of the
  // same kick; an own goal is nobody's shot.
  if (kicker && kicker->teamid == matchglobals.scoringteamid) ball.CountOnTarget(kicker->teamid);
}

void TEngine::DoShootOut() {
  if (CheckShootOutComplete()) {
    PlaySound(matchsounds.sndCrowdGoal, matchsounds.crowdchannel);
    matchglobals.goaltime = frameclock.currenttime;
    matchglobals.matchstate = kStateMatchOver;
    matchglobals.shootoutkicks += 1;
    RecordStatsOnce();
    return;
  }
  matchglobals.shootoutkicks += 1;
  matchglobals.matchstate = kStateShootOut;
  SetUpSetPiece(kStateShootOut, matchglobals.shootoutkicks % 2 == 1 ? 1 : 2, 0, 0);
}

int TEngine::CheckShootOutComplete() {
  const int k = matchglobals.shootoutkicks;
  const int p1 = matchglobals.matchfixture ? matchglobals.matchfixture->penscore1 : 0;
  const int p2 = matchglobals.matchfixture ? matchglobals.matchfixture->penscore2 : 0;
  WriteLog(u"CheckShootOutComplete:" + IntToString(k) + u" att:" + IntToString(k % 2 == 1 ? 1 : 2));
  WriteLog(u"fixture.penscore1:" + IntToString(p1));
  WriteLog(u"fixture.penscore2:" + IntToString(p2));
  // d > n: the home side leads by more than the away side can still make up; -d > n the other
  // way round. Each side has five kicks, home first, then sudden death after each pair.
  const int d = p1 - p2;
  switch (k) {
    case 6: return d > 2 || -d > 2 ? 1 : 0;
    case 7: return d > 2 || -d > 1 ? 1 : 0;
    case 8: return d > 1 || -d > 1 ? 1 : 0;
    case 9: return d > 1 || -d > 0 ? 1 : 0;
    case 10: return d != 0 ? 1 : 0;
    default: return k > 10 && k % 2 == 0 && d != 0 ? 1 : 0;
  }
}

void TEngine::SkipTime() {
  WriteLog("SkipTime");
  TScreenMessage::ClearAll(0);
  TPlayer::ResetAnimationsAll();
  TPlayer::ResetKickAll();
  TPlayer::JoyClearAll();
  FlushInput();
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (me && me->joy) me->joy->kickenabled = 0;
  if (TMatchMode* mode = ActiveMode()) {
    if (mode->Stage() == kStageIntro)
      mode->Start();
    else if (mode->Stage() == kStageOver)
      EndMatch();
    return;
  }
  switch (matchglobals.matchstate) {
    case kStateMatchOver:
      if (matchglobals.statspage == 0 && me)
        matchglobals.statspage = 1;
      else
        EndMatch();
      break;
    case kStateTunnel:
      if (matchglobals.statspage == 0 && me) {
        matchglobals.statspage = 1;
        if (me->matchstats) me->matchstats->SortListBy(28);
      } else {
        // Before the first kick-off the game pauses for the team talk on the formation screen,
        // whose Play button starts the match. A match without the career's screens (a headless
        // one), or one the user only watches, has nothing to show there, so play goes on.
        if (matchglobals.matchminute == 0 && TScreen_MatchPaused::FormationToShow()) {
          PauseEngine();
          TScreen_MatchPaused::state.showformation(0);
        }
        TPlayer::SetTunnelPositionAll();
        // The away side kicks off periods 1 and 3, the home side periods 2 and 4.
        SetUpSetPiece(kStateCentre, matchglobals.matchperiod % 2 + 1, 0, 0);
      }
      break;
    case kStateGoal: SetUpSetPiece(kStateCentre, matchglobals.scoringside == 1 ? 2 : 1, 0, 0); break;
    default:
      if (SetPiece()) ForcePositionResetAll();
      break;
  }
}

namespace {

// Skipping a shoot-out concedes it: the user's side loses by one.
void ConcedeShootOut() {
  matchglobals.matchstate = kStateMatchOver;
  if (matchglobals.matchfixture) {
    if (matchglobals.matchhometeam && matchglobals.matchhometeam->controller == 1) {
      matchglobals.matchfixture->penscore1 = RandomInt(2, 5);
      matchglobals.matchfixture->penscore2 = matchglobals.matchfixture->penscore1 + 1;
    } else {
      matchglobals.matchfixture->penscore2 = RandomInt(2, 5);
      matchglobals.matchfixture->penscore1 = matchglobals.matchfixture->penscore2 + 1;
    }
  }
  RecordStatsOnce();
}

// The user's player comes on in the skipped time: live play resumes at a random restart for his
// arrival, under the substitution's banner.
void ResumeForTheSubstitute() {
  TEngine::DoYourSubstitutionOn();
  const int kind = RandomInt(1, 3);
  if (kind == 1) {
    const int side = RandomInt(1, 2);
    const int x = int(TPitch::YardsToPixels(float(RandomInt(-30, 30))));
    const int y = int(TPitch::YardsToPixels(float(RandomInt(-25, 25))));
    TEngine::SetUpSetPiece(kStateFreeKick, side, x, y);
  } else {
    const int y = int(TPitch::YardsToPixels(float(RandomInt(-25, 25))));
    // A throw-in is taken where the ball crossed the touch line: put it there first. Which
    // side throws is ours to choose: the home side on the -x touch line, the away side on the +x
    // one, so each restart has one taker and the draws stay as they are.
    const int tx = kind == 2 ? -pitchglobals.sideline : pitchglobals.sideline;
    if (balllist.active) {
      balllist.active->x = float(tx);
      balllist.active->y = float(y);
    }
    TEngine::SetUpSetPiece(kStateThrowIn, kind == 2 ? 1 : 2, tx, y);
  }
  TEngine::ForcePositionResetAll();
  TScreenMessage::ClearAll(0);
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const bool up = me && me->GetShootingDirection() == -1;
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Substitution")), 3500, matchfonts.bmfntMatchM,
                         up ? enginemedia.imgSubOnUp : enginemedia.imgSubOnDown, 1, u"FFFFFF");
}

// The players' share of a skipped minute: one in four outfield players makes an event.
void SkipPlayersMinute() {
  if (!playerglobals.players) return;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    if (p->selectionno < 1 || p->selectionno > 10 || !p->matchstats) continue;
    if (RandomInt(1, 4) != 1) continue;
    TStatKind kind = kStatPass;
    switch (RandomInt(1, 4)) {
      case 1: kind = kStatHeader; break;
      case 2: kind = RandomInt(1, 2) == 1 ? kStatSlide : kStatBlock; break;
      default: break;
    }
    p->matchstats->AddStat(kind, matchglobals.matchminute, 0, 0, 0, 0);
  }
}

// Who attacks a skipped minute, mostly the stronger side, and whether a shot, a shot on target
// and a goal come of it.
void SkipAttack(int homerating, int awayrating) {
  const int r = RandomInt(1, 5);
  const bool homeattacks =
      (r > 2 && homerating >= awayrating) || (r <= 2 && homerating < awayrating);
  const int side = homeattacks ? 1 : 2;
  const size_t s = size_t(side - 1);
  matchglobals.statpossession[s] += 1;
  if (RandomInt(1, 4) != 1) return;
  matchglobals.statshots[s] += 1;
  const std::shared_ptr<TTeam> team = SideOf(side);
  TPlayer::Ptr shooter = team ? team->SelectRandomPlayer(0, 0, 1, 1) : nullptr;
  if (shooter) shooter->AddStat(kStatShot, 0, 0, 0, 0);
  if (RandomInt(1, 3) != 1) return;
  matchglobals.statontarget[s] += 1;
  if (RandomInt(1, 3) != 1) return;
  if (matchglobals.matchfixture) Score(side) += 1;
  if (shooter) shooter->AddStat(kStatGoal, 0, 0, 0, 0);
  TPlayer::Ptr maker = team ? team->SelectRandomPlayer(0, 1, 1, 1) : nullptr;
  if (maker && maker != shooter) maker->AddStat(kStatAssist, 0, 0, 0, 0);
}

// Fouls, corners and offsides of a skipped minute: one in 30, 45 and 45 for each side.
void SkipStoppages(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away) {
  switch (RandomInt(1, 30)) {
    case 1:
      matchglobals.statfreekicks[0] += 1;
      if (away)
        if (TPlayer::Ptr p = away->SelectRandomPlayer(0, 1, 1, 1)) p->AddStat(kStatFoul, 0, 0, 0, 0);
      break;
    case 2:
      matchglobals.statfreekicks[1] += 1;
      if (home)
        if (TPlayer::Ptr p = home->SelectRandomPlayer(0, 1, 1, 1)) p->AddStat(kStatFoul, 0, 0, 0, 0);
      break;
    default: break;
  }
  if (const int c = RandomInt(1, 45); c <= 2) matchglobals.statcorners[size_t(c - 1)] += 1;
  if (const int o = RandomInt(1, 45); o <= 2) matchglobals.statoffsides[size_t(o - 1)] += 1;
}

}  // namespace

void TEngine::SkipMatchTime() {
  WriteLog("SkipMatchTime");
  // Leave the pause screen; the skip may come within the pause's own guard (F5 pauses and
  // skips in one go), so the match is resumed even then.
  if (matchglobals.enginemode == kModePaused) {
    PauseEngine();
    if (matchglobals.enginemode == kModePaused) matchglobals.enginemode = matchglobals.pausedmode;
  }
  if (TMatchMode* mode = ActiveMode()) {
    EndMatch();
    mode->Abandoned();
    return;
  }
  if (matchglobals.matchstate == kStateMatchOver) return EndMatch();
  if (matchglobals.matchperiod == 5) {
    ConcedeShootOut();
    return EndMatch();
  }
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->selectionno >= 1 && me->selectionno <= 10) {
    DoYourSubstitutionOff(0);
    TScreenMessage::ClearAll(0);
  }
  const std::shared_ptr<TTeam> home = matchglobals.matchhometeam, away = matchglobals.matchawayteam;
  const int homerating = home ? home->rating : 0, awayrating = away ? away->rating : 0;
  do {
    matchglobals.matchminute += 1;
    if (matchglobals.subonminute > 0 && matchglobals.subonminute == matchglobals.matchminute) {
      ResumeForTheSubstitute();
      return;
    }
    SkipPlayersMinute();
    SkipAttack(homerating, awayrating);
    SkipStoppages(home, away);
    if (PeriodOver(matchglobals.matchperiod, matchglobals.matchminute)) DoHalfEnds();
    if (matchglobals.matchstate == kStateShootOut) {
      matchglobals.matchstate = kStateMatchOver;
      ShootOutWonBy(RandomInt(1, 2) == 1 ? 2 : 1);
      RecordStatsOnce();
    }
    TScreenMessage::ClearAll(0);
  } while (matchglobals.matchstate != kStateMatchOver);
  return EndMatch();
}

void TEngine::ResetStats() {
  matchglobals.statpossession.fill(0);
  for (std::array<int, 2>* s : {&matchglobals.statshots, &matchglobals.statontarget, &matchglobals.statfreekicks, &matchglobals.statcorners,
                                &matchglobals.statpenalties, &matchglobals.statoffsides, &matchglobals.statyellows, &matchglobals.statreds,
                                &matchglobals.statthrowins})
    s->fill(0);
}

std::shared_ptr<TTeam> TEngine::GetWinningClub() {
  if (!matchglobals.matchfixture) return nullptr;
  const TFixture& f = *matchglobals.matchfixture;
  if (f.score1 != f.score2) return f.score1 > f.score2 ? matchglobals.matchhometeam : matchglobals.matchawayteam;
  if (f.penscore1 != f.penscore2) return f.penscore1 > f.penscore2 ? matchglobals.matchhometeam : matchglobals.matchawayteam;
  return nullptr;
}

void TEngine::EndMatch() {
  FlushInput();
  matchglobals.enginemode = kModeStopped;
  matchglobals.matchstate = kStateTunnel;
  matchglobals.matchminute = 0;
  // A run that never read the options (the headless drivers) has nowhere to keep them.
  if (TOptions::HaveFile()) TOptions::SaveOptionsOrSay();
  StopChannels();
  if (matchglobals.matchfixture && !ActiveMode()) {
    matchglobals.matchfixture->result = -1;
    matchglobals.matchfixture->UpdatePoints(nullptr, nullptr);
  }
  matchglobals.matchfixture = nullptr;
  ResetStats();
  matchglobals.goalscorer = nullptr;
  TBall::ClearAll();
  for (std::shared_ptr<TTeam>* side : {&matchglobals.matchhometeam, &matchglobals.matchawayteam}) {
    if (*side) (*side)->Clear();
    side->reset();
  }
  TPlayer::ClearAll();
  TScreenMessage::ClearAll(0);
  ClearReplayFrames();
  TPitchMark::ResetPitchMarks();
  TPhotographer::ClearAll();
  TCameraMan::ClearAll();
  TDrawOb::ClearAll();
  TParticle::ClearAll();
  if (MatchUser().wage > 0) PlayMusic(2);
  matchglobals.memafter = MemoryInUse();
  WriteLog(u">>> MemAlloced = " + IntToString(matchglobals.memafter));
  WriteLog(u">>> Mem Lost   = " + IntToString(matchglobals.memalloced - matchglobals.memafter));
  // Taken before the call, so that the callback runs once even if it ends another match.
  void (*onEnd)() = matchglobals.fEndMatch;
  matchglobals.fEndMatch = nullptr;
  if (onEnd) onEnd();
}

}  // namespace kv
