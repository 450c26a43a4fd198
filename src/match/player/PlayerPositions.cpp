// Set positions: the tunnel lines and the walk to them, the huddle before extra time, the
// shoot-out places, the lap of honour at full time, and whether everybody stands ready for a
// restart.
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "world/Competition.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

}  // namespace

void TPlayer::SetTunnelPositionAll() {
  WriteLog("SetTunnelPositionAll");
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) p->GetTunnelPosition(1);
}

void TPlayer::GetTunnelPosition(int place) {
  const int n = selectionno > 11 ? 12 : selectionno;
  const int d = GetShootingDirection();
  // Two lines beyond the left touch line, 1.5 yards either side of y = 10, in slot order.
  int tx = FloatToInt(float(-pitchglobals.sideline) - Yards(40) - Yards(float(n)));
  int ty = FloatToInt(10 + float(d) * Yards(-1.5f));
  // Walking off: first level with his line just beyond the touch line, then along it.
  if (place == 0 && x > float(-pitchglobals.sideline) - Yards(10))
    tx = FloatToInt(float(-pitchglobals.sideline) - Yards(10));
  // Before extra time of a tie that may need it, the side gathers round its manager instead.
  if (matchglobals.matchfixture && matchglobals.matchstate != kStateMatchOver && matchglobals.matchminute < 120 && selectionno < 11 &&
      (matchglobals.matchfixture->matchtype == 3 || matchglobals.matchfixture->matchtype == 5) &&
      (matchglobals.matchperiod == 3 || matchglobals.matchperiod == 4)) {
    int hx = 0, hy = 0;
    GetHuddlePosition(hx, hy);
    tx = FloatToInt(float(hx + CosDeg(selectionno * 32.0) * 30));
    ty = FloatToInt(float(hy + SinDeg(selectionno * 32.0) * 30));
  }
  desx = float(tx), desy = float(ty);
  if (place == 1) {
    x = oldx = desx;
    y = oldy = desy;
  }
}

void TPlayer::GetHuddlePosition(int& hx, int& hy) {
  hx = FloatToInt(float(-pitchglobals.sideline) + Yards(7.5f));
  hy = FloatToInt(float(-GetShootingDirection()) * Yards(7.5f));
}

void TPlayer::GetShootOutPosition() {
  if (selectionno > 10) return GetTunnelPosition(1);
  if (selectionno == 0) return UpdateKeeperPosition();
  TBall* b = balllist.active.get();
  if (b && b->setpiecetaker.get() == this) {
    // Half a yard behind the ball, against his aim.
    const double a = (joy ? joy->direction.Value() : 0) + 180.0;
    desx = float(b->setpiecex + CosDeg(a) * Yards(0.5f));
    desy = float(b->setpiecey + SinDeg(a) * Yards(0.5f));
    return;
  }
  // The rest wait in the centre circle's line, home on the left, away on the right.
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
  const int across = FloatToInt(Yards(5) + Yards(float(selectionno)));
  desx = float(home ? -across : across);
  desy = float(FloatToInt(-Yards(10)));
}

void TPlayer::GetMatchOverPosition() {
  const float oldx_ = desx, oldy_ = desy;
  const std::shared_ptr<TTeam> winner = TEngine::GetWinningClub();
  const int since = frameclock.currenttime - matchglobals.goaltime;
  if ((matchglobals.matchstate == kStateMatchOver && since > 30000) || !winner || !matchglobals.matchfixture ||
      matchglobals.matchfixture->matchtype == 1) {
    GetTunnelPosition(0);
  } else if (winner->id != teamid) {
    // The losers stand a moment, then leave.
    if (since > 5000) GetTunnelPosition(0);
  } else {
    // The winners' lap of honour, round again every 40 seconds.
    const int phase = since % 40000;
    const float xr = float(FloatToInt(float(pitchglobals.sideline) + Yards(1)));
    const float s = Yards(float(selectionno));
    const float pen = float(pitchglobals.penspoty);
    const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
    float tx, ty;
    if (home && pitchglobals.neutralvenue) {
      if (phase < 10000) tx = -xr, ty = -pen + s;
      else if (phase < 20000) tx = xr, ty = -pen + s;
      else tx = -xr + s, ty = float(pitchglobals.goalline) * 0.5f;
    } else if (home) {
      if (phase < 7500) tx = -xr, ty = -pen + s;
      else if (phase < 15000) tx = xr, ty = -pen + s;
      else if (phase < 22500) tx = xr - s, ty = float(pitchglobals.penboxd);
      else tx = -xr, ty = pen + s;
    } else if (pitchglobals.neutralvenue) {
      if (phase < 10000) tx = xr, ty = -pen + s;
      else if (phase < 20000) tx = xr - s, ty = pen;
      else tx = -xr, ty = pen + s;
    } else {
      if (phase < 15000) {
        tx = -xr, ty = pen + s;
      } else {
        // Away from home they only gather round the centre spot.
        tx = float(CosDeg(36.0 * selectionno) * Yards(6));
        ty = float(SinDeg(36.0 * selectionno) * Yards(6));
      }
    }
    desx = tx, desy = ty;
  }
  if (desx != oldx_ || desy != oldy_) {
    currentanim = &animStand;
    frame = 0;
  }
}

int TPlayer::AllPlayersReady() {
  if (!playerglobals.players) return 1;
  for (const Ptr& p : *playerglobals.players)
    if (!p->PlayerReady()) return 0;
  return 1;
}

int TPlayer::PlayerReady() {
  if (selectionno > 10) return x < float(-pitchglobals.sideline) ? 1 : 0;
  if (ForceControlCPU()) return GetDistance(x, y, desx, desy) < Yards(2.5f) ? 1 : 0;
  // The user's own player holds a restart up only by standing too near the opponents' kick.
  TBall* b = balllist.active.get();
  if (b && (matchglobals.matchstate == kStateCorner || matchglobals.matchstate == kStateFreeKick) &&
      b->teaminpossession != teamid &&
      GetDistance(x, y, float(b->setpiecex), float(b->setpiecey)) < Yards(10))
    return 0;
  return 1;
}

void TPlayer::ResetPosition() {
  // The user's player under his own control stays where he is.
  if (!ForceControlCPU()) return;
  x = oldx = desx;
  y = oldy = desy;
  z = 0;
  xvel = yvel = 0;
  currentanim = &animStand;
  frame = 0;
}

}  // namespace kv
