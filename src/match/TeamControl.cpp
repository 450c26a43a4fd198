// Which player the human steers, the attacking end of a side, its nearest player to a spot and
// handing every player his set position.
#include <climits>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "ui/GameGlobals.h"

namespace kv {

void TTeam::Update() {
  UpdatePlayerDestinations();
  UpdateLocalPlayer();
}

void TTeam::UpdateLocalPlayer() {
  if (controller != 1) return;
  if (tamsenselno >= 1) {
    // The career player plays outfield: the human steers him and nobody else.
    for (const TPlayer::Ptr& p : squad)
      p->controller = p->tamsen && Eligible(*p) ? 1 : 0;
    return;
  }
  // Otherwise the steered player follows the ball.
  const TBallRef& b = balllist.active;
  if (!b) return;
  auto ours = [this](const TPlayer::Ptr& p) { return p && p->teamid == id; };
  if (matchglobals.matchstate == kStateGoal && ours(matchglobals.goalscorer)) return NewLocalPlayer(matchglobals.goalscorer);
  if (TEngine::SetPiece()) {
    if (ours(b->setpiecetaker)) NewLocalPlayer(b->setpiecetaker);
    return;
  }
  if (ours(b->controlledby)) return NewLocalPlayer(b->controlledby);
  if (b->passtoid == 0) {
    if (ours(b->lastkickedby) && frameclock.currenttime < WrapAdd(b->kicktime, balltunables.aftertouchtime))
      return NewLocalPlayer(b->lastkickedby);
  } else {
    TPlayer::Ptr receiver = TPlayer::GetPlayerById(b->passtoid);
    if (ours(receiver)) return NewLocalPlayer(receiver);
  }
  if (lastchangeplayer != 0 && frameclock.currenttime < WrapAdd(lastchangeplayer, 500)) return;
  TPlayer::Ptr steered = TPlayer::GetHumanPlayer();
  if (steered && steered->goalside &&
      GetDistance(steered->x, steered->y, b->x, b->y) < TPitch::YardsToPixels(5))
    return;
  float px = b->x, py = b->y;
  if (!b->controlledby && ours(b->lastkickedby)) px = b->metax, py = b->metay;
  const int goalsideweight = b->teaminpossession != id ? 1 : 0;
  TPlayer::Ptr nearest = GetPlayerNearestToXY(float(FloatToInt(px)), float(FloatToInt(py)), 0,
                                              nullptr, goalsideweight);
  if (nearest) NewLocalPlayer(nearest);
}

void TTeam::NewLocalPlayer(const TPlayer::Ptr& p) {
  if (!p) return;
  lastchangeplayer = frameclock.currenttime;
  const bool wassteered = p->controller == 1;
  for (const TPlayer::Ptr& q : squad) q->controller = 0;
  p->controller = 1;
  if (!wassteered) p->CheckHoldingKick();
}

void TTeam::GetTunnelPositions(int n) {
  for (const TPlayer::Ptr& p : squad) p->GetTunnelPosition(n);
}

void TTeam::GetShootoutPositions() {
  for (const TPlayer::Ptr& p : squad)
    if (Eligible(*p)) p->GetShootOutPosition();
}

void TTeam::GetMatchOverPositions() {
  for (const TPlayer::Ptr& p : squad)
    if (Eligible(*p)) p->GetMatchOverPosition();
}

void TTeam::ForcePositionReset() {
  WriteLog("ForcePositionReset");
  for (const TPlayer::Ptr& p : squad) p->ResetPosition();
}

int TTeam::GetShootingDirection() const {
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == id;
  switch (matchglobals.matchperiod) {
    case 1:
    case 3: return home ? -1 : 1;
    case 2:
    case 4: return home ? 1 : -1;
    default: return -1;
  }
}

TPlayer::Ptr TTeam::GetPlayerNearestToXY(float px, float py, int withkeeper,
                                         const TPlayer::Ptr& exclude,
                                         int goalsideweight) const {
  // A plain look: asked every step, and nothing here changes the squad.
  TPlayer* best = nullptr;
  int bestdist = INT_MAX;
  ForEachPlayer(squad, [&](TPlayer& p) {
    if (!Eligible(p) || !p.PlayerOnFeet() || &p == exclude.get()) return;
    if (p.selectionno == 0 && !withkeeper) return;
    float d = GetDistance(p.x, p.y, px, py);
    if (goalsideweight && p.goalside == 0) d *= 2;
    // The best is kept as a whole number, so the first of two near-equal players wins.
    if (d < float(bestdist)) {
      bestdist = FloatToInt(d);
      best = &p;
    }
  });
  return best ? best->shared_from_this() : nullptr;
}

}  // namespace kv
