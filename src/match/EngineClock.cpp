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
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText(key)), 1750, bmfntMatchL, nullptr, 1,
                         u"FFFFFF");
}

// The last minute of each period (index 1..4).
constexpr int kPeriodEnd[] = {0, 45, 90, 105, 120};

bool PeriodOver(int period, int minute) {
  return period >= 1 && period <= 4 && minute > kPeriodEnd[period];
}

std::shared_ptr<TTeam> SideOf(int side) { return side == 1 ? matchhometeam : matchawayteam; }

int& Score(int side) { return side == 1 ? matchfixture->score1 : matchfixture->score2; }
int& PenScore(int side) { return side == 1 ? matchfixture->penscore1 : matchfixture->penscore2; }

// The user's statistics go into the career once a match, whichever road it ends by.
void RecordStatsOnce() {
  if (statsrecorded) return;
  statsrecorded = 1;
  TPlayer::RecordPlayerStats();
}

// The final whistle of a decided match: the crowd cheers unless the scores are level.
void FullTimeOver() {
  matchstate = kStateMatchOver;
  goaltime = currenttime;
  if (matchfixture && matchfixture->score1 != matchfixture->score2)
    PlaySound(sndCrowdGoal, crowdchannel);
  RecordStatsOnce();
}

// A skipped shoot-out or one reached by skipping: the given side wins it by one.
void ShootOutWonBy(int side) {
  if (!matchfixture) return;
  if (side == 1)
    matchfixture->penscore1 = matchfixture->penscore2 + 1;
  else
    matchfixture->penscore2 = matchfixture->penscore1 + 1;
}

}  // namespace

void TEngine::UpdateMatchTime() {
  if (ActiveMode()) return;
  if (matchstate == kStateGoal) {
    const int wait = goalscorer && goalscorer->tamsen ? 8000 : 6000;
    const bool atcentre =
        activeball && GetDistance(activeball->x, activeball->y, 0, 0) < 30;
    if (currenttime > goaltime + wait || atcentre) SkipTime();
    return;
  }
  if (matchstate == kStateShootOutKick) {
    // Nothing went in: the kick failed.
    if (currenttime > shootoutkicktime + 2500) DoShootOut();
    return;
  }
  // The clock stands still at every stoppage and while a keeper holds the ball.
  if (matchstate != kStateInPlay) return;
  if (activeball && activeball->KeeperHolding()) return;
  // Possession to the side on the ball (the away side when there is none).
  const int inpossession = activeball ? activeball->teaminpossession : 0;
  const bool home = matchhometeam && inpossession == matchhometeam->id && inpossession != 0;
  statpossession[home ? 0 : 1] += 0.01f;
  // In 64 bits: a match length from a forged save must not overflow the clock.
  if (currenttime <= int64_t(minutetime) + int64_t(gamesecond) * 60 * matchlength / 90) return;
  minutetime = currenttime;
  matchminute += 1;
  // The ratings follow the match minute by minute.
  TPlayer::UpdateMatchRatingAll();
  // The referee waits for the ball to be away from both boxes, for a restart to be more than a
  // moment old and for nobody to be clean through.
  if (!activeball) return;
  const TBall& b = *activeball;
  if (std::fabs(b.y) >= TPitch::YardsToPixels(30)) return;
  if (b.lastkickmatchstate != kStateInPlay && currenttime <= b.kicktime + 1500) return;
  if (b.controlledby && b.controlledby->CleanThrough()) return;
  if (PeriodOver(matchperiod, matchminute)) DoHalfEnds();
}

void TEngine::DoHalfEnds() {
  const int period = matchperiod;
  if (period < 1 || period > 4) return;
  // The breaks of normal and of extra time; the players get some of their energy back.
  if ((period == 1 || period == 3) && matchcareer) matchcareer->RecoverEnergy(period == 1 ? 10 : 5);
  matchminute = kPeriodEnd[period];
  matchperiod = period + 1;
  const bool half = period == 1 || period == 3;
  Banner(half ? "Half Time" : "Full Time");
  PlaySound(half ? sndWhistle : sndWhistleFinal, whistlechannel);
  if (half) {
    matchstate = kStateTunnel;
  } else if (MatchOver()) {
    FullTimeOver();
  } else if (period == 4) {
    DoShootOut();
  } else {
    // Extra time.
    matchstate = kStateTunnel;
    if (matchcareer) matchcareer->RecoverEnergy(5);
  }
}

int TEngine::MatchOver() {
  // A match without a fixture has nothing to decide by: it is over at the final whistle.
  if (!matchfixture) return 1;
  TFixture& f = *matchfixture;
  const bool full = matchperiod == 3;
  const bool extra = matchperiod == 5;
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
      const int agghome = firstleghome + f.score1, aggaway = firstlegaway + f.score2;
      if (agghome != aggaway) {
        f.resulttype = full ? 5 : 2;
        return 1;
      }
      if (extra) {
        f.resulttype = 3;
        return 0;
      }
      // Away goals count double, at normal time only.
      if (2 * firstleghome + f.score1 != firstlegaway + 2 * f.score2) {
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
  goaltime = currenttime;
  // The next shoot-out kick makes a new ball, which may move this one in the list: what the
  // goal is credited by is read first.
  TPlayer::Ptr toucher = ball.lasttouchedby, kicker = ball.lastkickedby;
  TPlayer::Ptr assistant = ball.assistedby;
  const bool shootout = matchstate == kStateShootOutKick;
  if (shootout) {
    PlaySound(sndCrowdGoal, crowdchannel);
    const int side = shootoutkicks % 2 == 1 ? 1 : 2;
    if (matchfixture) PenScore(side) += 1;
    // The table has no room for the kicks of a very long sudden death.
    if (shootoutkicks >= 0 && shootoutkicks < int(shootoutresults.size()))
      shootoutresults[size_t(shootoutkicks)] = 1;
    DoShootOut();
  } else {
    if (TPlayer::Ptr carrier = ball.controlledby) {
      // A dribble into the net: the ball goes on in rather than stopping at the carrier's feet.
      const float aim = float((goalline + 100) * carrier->GetShootingDirection());
      ball.Kick(carrier, GetAngle(ball.x, ball.y, 0, aim), 50, kKickPass, 0);
      toucher = ball.lasttouchedby;
      kicker = ball.lastkickedby;
      assistant = ball.assistedby;
    }
    PlaySound(sndCrowdGoal, crowdchannel);
    Banner("Goal!");
    matchstate = kStateGoal;
    // The sides change ends each half.
    const bool lowend = ball.y < 0;
    const bool firsthalf = matchperiod % 2 == 1;
    const int side = lowend == firsthalf ? 1 : 2;
    if (matchfixture) Score(side) += 1;
    scoringside = side;
    const std::shared_ptr<TTeam> team = SideOf(side);
    scoringteamid = team ? team->id : 0;
  }

  if (!toucher) return;
  goalscorer = toucher;
  if (goalscorer->joy) goalscorer->joy->kickenabled = 0;
  // A keeper who only helped it in gives the goal to the kicker.
  if (kicker && kicker != toucher && toucher->selectionno == 0) goalscorer = kicker;

  if (shootout || goalscorer->teamid != scoringteamid) return;
  if (kicker) {
    // The record is the kicker's, with where he struck it from: a team-mate who only turned the
    // ball in last kicked it somewhere else entirely.
    kicker->AddStat(kStatGoal, float(kicker->directiontogoal_opp), float(kicker->distancetogoal_opp),
                    float(kicker->kickx), float(kicker->kicky));
    if (kicker->tamsen)
      TParticle::StarShower(int(kicker->x), int(kicker->y), ToUpper(GetLocalisedText("Goal!")),
                            u"00FF00");
  }
  if (const TPlayer::Ptr& a = assistant; a && a != goalscorer && a->teamid == goalscorer->teamid) {
    const float ax = float(a->kickx), ay = float(a->kicky);
    const float rx = float(goalscorer->receivex), ry = float(goalscorer->receivey);
    a->AddStat(kStatAssist, GetAngle(ax, ay, rx, ry), GetDistance(ax, ay, rx, ry), ax, ay);
    if (a->tamsen)
      TParticle::StarShower(int(goalscorer->x), int(goalscorer->y),
                            ToUpper(GetLocalisedText("Assist")), u"990099");
  }
  // A goal is a shot on target for the side that scored it, counted once with any save of the
  // same kick; an own goal is nobody's shot.
  if (kicker && kicker->teamid == scoringteamid) ball.CountOnTarget(kicker->teamid);
}

void TEngine::DoShootOut() {
  if (CheckShootOutComplete()) {
    PlaySound(sndCrowdGoal, crowdchannel);
    goaltime = currenttime;
    matchstate = kStateMatchOver;
    shootoutkicks += 1;
    RecordStatsOnce();
    return;
  }
  shootoutkicks += 1;
  matchstate = kStateShootOut;
  SetUpSetPiece(kStateShootOut, shootoutkicks % 2 == 1 ? 1 : 2, 0, 0);
}

int TEngine::CheckShootOutComplete() {
  const int k = shootoutkicks;
  const int p1 = matchfixture ? matchfixture->penscore1 : 0;
  const int p2 = matchfixture ? matchfixture->penscore2 : 0;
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
        // Before the first kick-off the game pauses for the team talk on the formation screen,
        // whose Play button starts the match. A match without the career's screens (a headless
        // one), or one the user only watches, has nothing to show there, so play goes on.
        if (matchminute == 0 && TScreen_MatchPaused::FormationToShow()) {
          PauseEngine();
          TScreen_MatchPaused::showformation(0);
        }
        TPlayer::SetTunnelPositionAll();
        // The away side kicks off periods 1 and 3, the home side periods 2 and 4.
        SetUpSetPiece(kStateCentre, matchperiod % 2 + 1, 0, 0);
      }
      break;
    case kStateGoal: SetUpSetPiece(kStateCentre, scoringside == 1 ? 2 : 1, 0, 0); break;
    default:
      if (SetPiece()) ForcePositionResetAll();
      break;
  }
}

namespace {

// Skipping a shoot-out concedes it: the user's side loses by one.
void ConcedeShootOut() {
  matchstate = kStateMatchOver;
  if (matchfixture) {
    if (matchhometeam && matchhometeam->controller == 1) {
      matchfixture->penscore1 = RandomInt(2, 5);
      matchfixture->penscore2 = matchfixture->penscore1 + 1;
    } else {
      matchfixture->penscore2 = RandomInt(2, 5);
      matchfixture->penscore1 = matchfixture->penscore2 + 1;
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
    const int tx = kind == 2 ? -sideline : sideline;
    if (activeball) {
      activeball->x = float(tx);
      activeball->y = float(y);
    }
    TEngine::SetUpSetPiece(kStateThrowIn, kind == 2 ? 1 : 2, tx, y);
  }
  TEngine::ForcePositionResetAll();
  TScreenMessage::ClearAll(0);
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const bool up = me && me->GetShootingDirection() == -1;
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Substitution")), 3500, bmfntMatchM,
                         up ? imgSubOnUp : imgSubOnDown, 1, u"FFFFFF");
}

// The players' share of a skipped minute: one in four outfield players makes an event.
void SkipPlayersMinute() {
  if (!TPlayer::list) return;
  for (const TPlayer::Ptr& p : *TPlayer::list) {
    if (p->selectionno < 1 || p->selectionno > 10 || !p->matchstats) continue;
    if (RandomInt(1, 4) != 1) continue;
    TStatKind kind = kStatPass;
    switch (RandomInt(1, 4)) {
      case 1: kind = kStatHeader; break;
      case 2: kind = RandomInt(1, 2) == 1 ? kStatSlide : kStatBlock; break;
      default: break;
    }
    p->matchstats->AddStat(kind, matchminute, 0, 0, 0, 0);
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
  statpossession[s] += 1;
  if (RandomInt(1, 4) != 1) return;
  statshots[s] += 1;
  const std::shared_ptr<TTeam> team = SideOf(side);
  TPlayer::Ptr shooter = team ? team->SelectRandomPlayer(0, 0, 1, 1) : nullptr;
  if (shooter) shooter->AddStat(kStatShot, 0, 0, 0, 0);
  if (RandomInt(1, 3) != 1) return;
  statontarget[s] += 1;
  if (RandomInt(1, 3) != 1) return;
  if (matchfixture) Score(side) += 1;
  if (shooter) shooter->AddStat(kStatGoal, 0, 0, 0, 0);
  TPlayer::Ptr maker = team ? team->SelectRandomPlayer(0, 1, 1, 1) : nullptr;
  if (maker && maker != shooter) maker->AddStat(kStatAssist, 0, 0, 0, 0);
}

// Fouls, corners and offsides of a skipped minute: one in 30, 45 and 45 for each side.
void SkipStoppages(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away) {
  switch (RandomInt(1, 30)) {
    case 1:
      statfreekicks[0] += 1;
      if (away)
        if (TPlayer::Ptr p = away->SelectRandomPlayer(0, 1, 1, 1)) p->AddStat(kStatFoul, 0, 0, 0, 0);
      break;
    case 2:
      statfreekicks[1] += 1;
      if (home)
        if (TPlayer::Ptr p = home->SelectRandomPlayer(0, 1, 1, 1)) p->AddStat(kStatFoul, 0, 0, 0, 0);
      break;
    default: break;
  }
  if (const int c = RandomInt(1, 45); c <= 2) statcorners[size_t(c - 1)] += 1;
  if (const int o = RandomInt(1, 45); o <= 2) statoffsides[size_t(o - 1)] += 1;
}

}  // namespace

void TEngine::SkipMatchTime() {
  WriteLog("SkipMatchTime");
  // Leave the pause screen; the skip may come within the pause's own guard (F5 pauses and
  // skips in one go), so the match is resumed even then.
  if (enginemode == kModePaused) {
    PauseEngine();
    if (enginemode == kModePaused) enginemode = pausedmode;
  }
  if (TMatchMode* mode = ActiveMode()) {
    EndMatch();
    mode->Abandoned();
    return;
  }
  if (matchstate == kStateMatchOver) return EndMatch();
  if (matchperiod == 5) {
    ConcedeShootOut();
    return EndMatch();
  }
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->selectionno >= 1 && me->selectionno <= 10) {
    DoYourSubstitutionOff(0);
    TScreenMessage::ClearAll(0);
  }
  const std::shared_ptr<TTeam> home = matchhometeam, away = matchawayteam;
  const int homerating = home ? home->rating : 0, awayrating = away ? away->rating : 0;
  do {
    matchminute += 1;
    if (subonminute > 0 && subonminute == matchminute) {
      ResumeForTheSubstitute();
      return;
    }
    SkipPlayersMinute();
    SkipAttack(homerating, awayrating);
    SkipStoppages(home, away);
    if (PeriodOver(matchperiod, matchminute)) DoHalfEnds();
    if (matchstate == kStateShootOut) {
      matchstate = kStateMatchOver;
      ShootOutWonBy(RandomInt(1, 2) == 1 ? 2 : 1);
      RecordStatsOnce();
    }
    TScreenMessage::ClearAll(0);
  } while (matchstate != kStateMatchOver);
  return EndMatch();
}

void TEngine::ResetStats() {
  statpossession.fill(0);
  for (std::array<int, 2>* s : {&statshots, &statontarget, &statfreekicks, &statcorners,
                                &statpenalties, &statoffsides, &statyellows, &statreds,
                                &statthrowins})
    s->fill(0);
}

std::shared_ptr<TTeam> TEngine::GetWinningClub() {
  if (!matchfixture) return nullptr;
  const TFixture& f = *matchfixture;
  if (f.score1 != f.score2) return f.score1 > f.score2 ? matchhometeam : matchawayteam;
  if (f.penscore1 != f.penscore2) return f.penscore1 > f.penscore2 ? matchhometeam : matchawayteam;
  return nullptr;
}

void TEngine::EndMatch() {
  FlushInput();
  enginemode = kModeStopped;
  matchstate = kStateTunnel;
  matchminute = 0;
  // A run that never read the options (the headless drivers) has nowhere to keep them.
  if (TOptions::HaveFile()) TOptions::SaveOptionsOrSay();
  StopChannels();
  if (matchfixture && !ActiveMode()) {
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
  TPhotographer::ClearAll();
  TCameraMan::ClearAll();
  TDrawOb::ClearAll();
  TParticle::ClearAll();
  if (MatchUser().wage > 0) PlayMusic(2);
  memafter = MemoryInUse();
  WriteLog(u">>> MemAlloced = " + IntToString(memafter));
  WriteLog(u">>> Mem Lost   = " + IntToString(memalloced - memafter));
  // Taken before the call, so that the callback runs once even if it ends another match.
  void (*onEnd)() = fEndMatch;
  fEndMatch = nullptr;
  if (onEnd) onEnd();
}

}  // namespace kv
