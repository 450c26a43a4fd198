// Offside: the position flag each step, frozen for the kicker's side when the ball is played,
// and the referee's call when a player caught that way touches the ball.
#include "core/Geometry.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/MatchMode.h"
#include "match/Pitch.h"
#include "match/SpeechBubble.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"

namespace kv {

namespace {

bool Outfield(const TPlayer& p) { return p.selectionno >= 1 && p.selectionno <= 10; }

bool SentOff(const TPlayer& p) { return p.matchstats && p.matchstats->reds > 0; }

}  // namespace

void TPlayer::UpdateOffside() {
  const int was = offside;
  offside = 0;
  if (ActiveMode()) return;
  if (matchglobals.matchstate != kStateInPlay && matchglobals.matchstate != kStateFreeKick && matchglobals.matchstate != kStateGoalKick)
    return;
  const TBall* ball = balllist.active.get();
  if (!ball) return;
  // Nobody is offside from his own ball, nor while an opponent has it.
  if (ball->controlledby &&
      (ball->controlledby.get() == this || ball->controlledby->teamid != teamid))
    return;
  if (!Outfield(*this) || goalside) return;
  // Only in the opponents' half; the centre line itself is never offside.
  const int attack = GetShootingDirection();
  if (!((attack < 0 && y < 0) || (attack > 0 && y > 0))) return;
  // The deepest outfield defender sets the line; the keeper does not count, and level is on.
  const int line = int(GetDistanceToByLine(1) + 2.0f);
  if (playerglobals.players) {
    // A plain look: nothing here adds or removes a player.
    for (const Ptr& p : playerglobals.players->Slots()) {
      if (!p || p->teamid == teamid || !Outfield(*p) || SentOff(*p)) continue;
      if (p->GetDistanceToByLine(0) < float(line)) return;
    }
  }
  offside = 1;
  if (was == 0) {
    offsidetime = frameclock.currenttime;
    return;
  }
  // Lingering there: the manager tells his own man, once the bubble line is free.
  if (tamsen && frameclock.currenttime > offsidetime + 2500 && frameclock.currenttime < offsidetime + 3000 &&
      (!TBossMessage::state.list || TBossMessage::state.list->IsEmpty())) {
    const char* key = BossPositive() ? "CBOSSPOS_GETONSIDE" : "CBOSSNEG_GETONSIDE";
    const String text = GetLocalisedText(FromUtf8(key) + IntToString(RandomInt(1, 4)));
    const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
    TBossMessage::Create(home ? 1 : 0, text, u"FFFFFF");
  }
}

void TPlayer::UpdatePositionWhenKickedAll(int kickteamid) {
  if (!playerglobals.players) return;
  const TPlayer* kicker = balllist.active ? balllist.active->lastkickedby.get() : nullptr;
  for (const Ptr& p : *playerglobals.players) {
    p->posxwhenkicked = int(p->x);
    p->posywhenkicked = int(p->y);
    p->offsidewhenkicked = p->teamid == kickteamid && p.get() != kicker ? p->offside : 0;
  }
}

void TPlayer::ResetOffsideAll() {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) {
    p->offside = 0;
    p->offsidewhenkicked = 0;
  }
}

int TPlayer::CheckOffside() {
  if (offsidewhenkicked == 0) return 0;
  // The restart makes a new ball: who played it is read first.
  const Ptr kicker = balllist.active ? balllist.active->lastkickedby : nullptr;
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Offside")), 1750, matchfonts.bmfntMatchL, nullptr, 1,
                         u"FFFFFF");
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
  TEngine::SetUpSetPiece(kStateFreeKick, home ? 2 : 1, posxwhenkicked, posywhenkicked);
  matchglobals.statoffsides[home ? 0 : 1] += 1;
  const String n = IntToString(RandomInt(1, 4));
  const Ptr me = GetHumanPlayer();
  if (tamsen) {
    AddPlayerRating(4, -2, u"CBOSSSHOUT_OFFSIDE" + n);
  } else if (kicker && kicker->tamsen) {
    const float d = GetDistance(float(posxwhenkicked), float(posywhenkicked), float(kicker->kickx),
                                float(kicker->kicky));
    if (d < TPitch::YardsToPixels(15))
      kicker->AddPlayerRating(5, -3, u"CBOSSSHOUT_OFFSIDEPASS" + n);
    else
      kicker->AddPlayerRating(6, -2, u"CBOSSSHOUT_OFFSIDEPASS" + n);
  } else if (me && me->teamid != teamid) {
    const std::shared_ptr<TTeam> side = me->GetMyTeam();
    if (side && side->formation && side->formation->GetPosFromSelectionNo(me->selectionno) == 1)
      me->AddPlayerRating(4, 2, u"CBOSSSHOUT_GOODBACKLINE" + n);
  }
  return 1;
}

}  // namespace kv
