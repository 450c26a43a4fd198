// Restarts: kick-offs, throw-ins, free kicks, corners, goal kicks, penalties and shoot-out kicks
// are announced, counted and set up on their spots with a fresh ball and the side's takers; each
// step says whether the restart may be taken yet.
#include <cstdlib>

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "ui/MatchFont.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "ui/ScreenMessage.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Music.h"

namespace kv {

namespace {

constexpr int kBannerTime = 1750;

void PlayOn(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

void Banner(const char* key, int duration = kBannerTime) {
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText(key)), duration, matchfonts.bmfntMatchL, nullptr, 1,
                         u"FFFFFF");
}

std::shared_ptr<TTeam> SideTeam(int side) {
  return side == 1 ? matchglobals.matchhometeam : side == 2 ? matchglobals.matchawayteam : nullptr;
}

}  // namespace

int TEngine::WaitForSetpiece() {
  switch (matchglobals.matchstate) {
    case kStateCentre:
    case kStateCorner:
    case kStatePenalty:
    case kStateShootOut: return 1;
    case kStateFreeKick: return balllist.active && balllist.active->setpiecebuddy ? 1 : 0;
    default: return 0;
  }
}

void TEngine::SetUpSetPiece(int state, int side, int x, int y) {
  if (TMatchMode* mode = ActiveMode()) {
    side = 1;
    mode->Restart(state, x, y);
    if (state == kStateInPlay) {
      matchglobals.matchstate = kStateInPlay;
      return;
    }
    PlayOn(mode->RestartSound(), gamechannels.fxchannel);
  }
  if (matchglobals.matchstate == kStateShootOutKick) {
    // The shoot-out kick is dead: no restart, the next kick.
    PlayOn(matchsounds.sndCrowdOh, matchsounds.crowdchannel);
    DoShootOut();
    return;
  }
  if (matchglobals.matchstate != kStateTunnel && !InDrill()) PlayOn(matchsounds.sndWhistle, matchsounds.whistlechannel);
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer()) me->calling = 0;

  // The manager judges the last kick while the ball is still in play: once the state has
  // moved on, nothing would be judged.
  if (balllist.active) balllist.active->CheckForPlayerRatings(nullptr);
  matchglobals.matchstate = TMatchStateKind(state);
  WriteLog(u"SetUpSetPiece: " + GetStringMatchState() + u" " + IntToString(side));

  const std::shared_ptr<TTeam> team = SideTeam(side);
  const int d = team ? team->GetShootingDirection() : 1;
  const int index = side == 1 ? 0 : 1;
  if (const TBall* b = balllist.active.get()) {
    const float bx = b->x, by = b->y;
    switch (state) {
      case kStateThrowIn:
        if (team) team->CheckComManagement();
        if (team) matchglobals.statthrowins[size_t(index)] += 1;
        Banner("Throw In");
        x = bx >= 0 ? pitchglobals.sideline : -pitchglobals.sideline;
        y = FloatToInt(by);
        break;
      case kStateFreeKick:
        if (team) team->CheckComManagement();
        if (team) matchglobals.statfreekicks[size_t(index)] += 1;
        if (!InDrill() && team && TPitch::InsidePenaltyBox(x, y, d)) {
          // A foul in the box the side attacks is a penalty.
          SetUpSetPiece(kStatePenalty, side, 0, 0);
          return;
        }
        if (TScreenMessage::Count() == 0) Banner("Free Kick");
        break;
      case kStateCorner:
        if (team) team->CheckComManagement();
        if (matchglobals.matchhometeam) matchglobals.matchhometeam->ResetCornerFormation();
        if (matchglobals.matchawayteam) matchglobals.matchawayteam->ResetCornerFormation();
        if (team) matchglobals.statcorners[size_t(index)] += 1;
        Banner("Corner", kBannerTime * 3 / 2);
        x = bx >= 0 ? pitchglobals.sideline + 6 : -pitchglobals.sideline - 6;
        y = (pitchglobals.goalline - 3) * d;
        break;
      case kStateGoalKick:
        if (team) team->CheckComManagement();
        // A near miss.
        if (std::abs(bx) < 0.75f * float(pitchglobals.penboxside)) PlayOn(matchsounds.sndCrowdOh, matchsounds.crowdchannel);
        Banner("Goal Kick");
        x = bx >= 0 ? pitchglobals.sixyardside : -pitchglobals.sixyardside;
        y = int(float(-pitchglobals.goalline * d) + TPitch::YardsToPixels(5.5f) * float(d));
        break;
      case kStatePenalty:
        if (team) matchglobals.statpenalties[size_t(index)] += 1;
        Banner("Penalty!");
        x = 0;
        y = pitchglobals.penspoty * d;
        break;
      case kStateShootOut:
        if (matchglobals.shootoutkicks == 1) Banner("Penalties");
        x = 0;
        y = pitchglobals.penspoty * d;
        break;
      default: break;
    }
  }

  TBallRef fresh = TBall::CreateBall(x, y, 0);
  fresh->SetUpSetPieceBall(x, y, team ? team->id : 0);
  if (team) team->GetSetPieceTakers(matchglobals.matchstate, *fresh);
  TPlayer::ResetKickAll();
  TPlayer::ResetOffsideAll();
  if (InDrill()) {
    TScreenMessage::ClearAll(0);
    ForcePositionResetAll();
  }
}

int TEngine::UpdateSetPieceReady() {
  if (!SetPiece() || InDrill()) {
    matchglobals.setpieceready = 1;
    return 0;
  }
  auto notready = [] {
    matchglobals.setpieceready = 0;
    return 0;
  };
  if (WaitForSetpiece() && !TPlayer::AllPlayersReady()) return notready();
  // A user's player who has just been taken off walks off before play goes on.
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->selectionno > 10 && !me->PlayerReady())
    return notready();
  if (const TBall* b = balllist.active.get()) {
    // Nobody to take it yet, or the taker not yet on the ball.
    if (!b->setpiecetaker || b->setpiecetaker != b->controlledby) return notready();
    if (matchglobals.matchstate != kStateThrowIn && playerglobals.players) {
      const int takerteam = b->controlledby->teamid;
      const float yards8 = TPitch::YardsToPixels(8);
      for (const TPlayer::Ptr& p : *playerglobals.players)
        if (p->teamid != takerteam && p->distancetoball < yards8) return notready();
    }
  }
  if (matchglobals.setpieceready != 0) return 0;
  // 0 means "not ready", so a restart ready at the very first millisecond still counts.
  matchglobals.setpieceready = frameclock.currenttime != 0 ? frameclock.currenttime : 1;
  if (matchglobals.matchstate == kStateCentre || matchglobals.matchstate == kStateFreeKick || matchglobals.matchstate == kStatePenalty)
    PlayOn(matchsounds.sndWhistle, matchsounds.whistlechannel);
  if (matchglobals.matchstate == kStateCentre) Banner("Kick Off");
  return 0;
}

void TEngine::ResetClubLastChange() {
  if (matchglobals.matchhometeam) matchglobals.matchhometeam->lastchangeplayer = 0;
  if (matchglobals.matchawayteam) matchglobals.matchawayteam->lastchangeplayer = 0;
}

void TEngine::ForcePositionResetAll() {
  if (matchglobals.matchhometeam) matchglobals.matchhometeam->UpdatePlayerDestinations();
  if (matchglobals.matchawayteam) matchglobals.matchawayteam->UpdatePlayerDestinations();
  if (matchglobals.matchhometeam) matchglobals.matchhometeam->ForcePositionReset();
  if (matchglobals.matchawayteam) matchglobals.matchawayteam->ForcePositionReset();
}

}  // namespace kv
