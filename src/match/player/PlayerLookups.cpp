// Small shared questions about a footballer: which end he attacks, who the user's player is,
// his side and the other, the sprite facing for a direction and the stick limits of a set-piece
// taker.
#include <cmath>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Input.h"

namespace kv {

// Answers questions about a footballer from the shared match state and the list of players,
// working them out afresh on each call. A side is found by matching teamid against the home team
// first, then the away team. The shooting direction is a sign along y that the by-line distance,
// the keeper's facing and the corner aim in UpdateJoy build on. Only HumanInMatch keeps an answer,
// and only while a THumanHold lives. CheckJoyAngle is the one that writes to the player: UpdateJoy
// calls it straight after reading the stick, so the limits apply to the fresh angle.
int TPlayer::GetShootingDirection() const {
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
  const bool away = !home && matchglobals.matchawayteam && matchglobals.matchawayteam->id == teamid;
  if (home || away) {
    // The sides change ends each period: a home player gets -1 in periods 1 and 3 and 1 in 2 and
    // 4, an away player the opposite. Any other period, or a teamid matching neither side, falls
    // through to the last return.
    if (matchglobals.matchperiod == 1 || matchglobals.matchperiod == 3) return home ? -1 : 1;
    if (matchglobals.matchperiod == 2 || matchglobals.matchperiod == 4) return home ? 1 : -1;
  }
  // Shoot-out kicks all go toward the goal at -y, where the keepers stand facing +y.
  return selectionno == 0 ? 1 : -1;
}

// These two are asked many times a step: a plain look, without a registered traversal.
TPlayer::Ptr TPlayer::GetHumanPlayer() {
  if (!playerglobals.players) return nullptr;
  return playerglobals.players->FindFirst([](const TPlayer& p) { return p.tamsen != 0; });
}

namespace {
// Held only while a pass over the footballers runs; the list gains no one under it but a
// substitute, and his making lets the hold go.
struct {
  // Counts nested holds, so an inner one ending does not discard the answer the outer one still
  // uses.
  int holds = 0;
  bool known = false;
  bool human = false;
} humanhold;
}  // namespace

TPlayer::THumanHold::THumanHold() {
  if (humanhold.holds++ == 0) humanhold.known = false;
}

TPlayer::THumanHold::~THumanHold() {
  if (--humanhold.holds == 0) humanhold.known = false;
}

bool TPlayer::HumanInMatch() {
  if (humanhold.holds == 0) return GetHumanPlayer() != nullptr;
  // The first question under a hold searches the list; later ones reuse the answer, a "no"
  // included.
  if (!humanhold.known) {
    humanhold.human = GetHumanPlayer() != nullptr;
    humanhold.known = true;
  }
  return humanhold.human;
}

// Leaves the hold count alone, so the next question under the same hold searches again.
void TPlayer::THumanHold::Forget() { humanhold.known = false; }

TPlayer::Ptr TPlayer::GetPlayerById(int wanted) {
  if (!playerglobals.players) return nullptr;
  return playerglobals.players->FindFirst([wanted](const TPlayer& p) { return p.id == wanted; });
}

std::shared_ptr<TTeam> TPlayer::GetMyTeam() const {
  if (matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid) return matchglobals.matchhometeam;
  if (matchglobals.matchawayteam && matchglobals.matchawayteam->id == teamid) return matchglobals.matchawayteam;
  return nullptr;
}

// Same match as GetMyTeam, but hands out a plain pointer without sharing ownership: use it at
// once, don't store it.
TTeam* TPlayer::Side() const {
  if (matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid) return matchglobals.matchhometeam.get();
  if (matchglobals.matchawayteam && matchglobals.matchawayteam->id == teamid) return matchglobals.matchawayteam.get();
  return nullptr;
}

// Can be null even when his own side matches, if the other team is not set.
std::shared_ptr<TTeam> TPlayer::GetOppTeam() const {
  if (matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid) return matchglobals.matchawayteam;
  if (matchglobals.matchawayteam && matchglobals.matchawayteam->id == teamid) return matchglobals.matchhometeam;
  return nullptr;
}

TPlayer::Ptr TPlayer::GetOppKeeper() const {
  std::shared_ptr<TTeam> opp = GetOppTeam();
  if (!opp) return nullptr;
  for (const Ptr& p : opp->squad)
    if (p->selectionno == 0) return p;
  return nullptr;
}

// End 0 is the line he defends, end 1 the one he attacks; any other value measures from halfway.
// With goalline 500, direction -1 and y -300, end 0 gives 800 and end 1 gives 200.
float TPlayer::GetDistanceToByLine(int end) const {
  const int d = GetShootingDirection();
  float line = 0;
  if (end == 0) line = float(pitchglobals.goalline * -d);
  else if (end == 1) line = float(pitchglobals.goalline * d);
  return std::fabs(line - y);
}

int TPlayer::GetFacingDirection(float angle) const {
  WrapAngle(angle);
  int f;
  // The sector for 1 spans the wrap at zero, hence the "or". Upper bounds are inclusive: 215 gives
  // 0, 216 gives 2.
  if (angle > 305 || angle <= 45) f = 1;
  else if (angle <= 135) f = 3;
  else if (angle <= 215) f = 0;
  else f = 2;
  // A keeper running in play keeps his face to the play while the ball is nearer halfway.
  if (selectionno == 0 && matchglobals.matchstate == kStateInPlay && currentanim == &animRun && balllist.active &&
      std::fabs(balllist.active->y) < std::fabs(y)) {
    // With direction -1 his own goal is at +y, so running back to it (3) is shown as 2, facing -y;
    // the other end mirrors this.
    const int d = GetShootingDirection();
    if (f == 3 && d == -1) f = 2;
    else if (f == 2 && d == 1) f = 3;
  }
  return f;
}

int TPlayer::GetMouseDirection() const {
  // Zoom and view offset bring his pitch position to the screen, where the mouse is measured.
  return GetWholeAngle(x * matchglobals.viewzoom - matchglobals.viewx, y * matchglobals.viewzoom - matchglobals.viewy, float(MouseX()),
                       float(MouseY()));
}

void TPlayer::CheckJoyAngle() {
  if (!balllist.active || balllist.active->setpiecetaker.get() != this || !joy) return;
  // A reference into the joystick, so each assignment below changes the stick itself.
  float& d = joy->direction.Ref();
  switch (matchglobals.matchstate) {
    case kStateThrowIn:
      if (x > 0) {
        ClampFloat(d, 100, 260);
      } else if (d > 80 && d < 280) {
        // The allowed arc crosses zero, which a plain clamp cannot express, so the barred arc
        // snaps to its nearer edge: 150 becomes 80, 200 becomes 280.
        d = d <= 180 ? 80 : 280;
      }
      break;
    case kStateCentre:
      d = x > 0 ? 180 : 0;
      break;
    case kStateCorner:
      if (x > 0 && y > 0) {
        ClampFloat(d, 180, 270);
      } else if (x > 0) {
        ClampFloat(d, 90, 180);
      } else if (y > 0) {
        // Keeps 270 up to the wrap at 0: 100 becomes 0, 200 becomes 270.
        if (d < 135) d = 0;
        else if (d < 270) d = 270;
      } else {
        if (d > 215) d = 0;
        else if (d > 90) d = 90;
      }
      break;
    case kStateGoalKick:
    case kStatePenalty:
    case kStateShootOut: {
      // Toward the goal at -y the kick keeps within the upper wedge, else the lower one.
      const bool up = matchglobals.matchstate == kStateGoalKick ? y > 0 : y < 0;
      if (up) {
        // Allows 215 to 305 around 270, straight toward -y: 350 becomes 305, 100 becomes 215.
        if (d > 305 || d < 90) d = 305;
        else if (d < 215) d = 215;
      } else {
        // The mirror wedge, 45 to 135: 300 becomes 45, 200 becomes 135.
        if (d < 45 || d > 270) d = 45;
        else if (d > 135) d = 135;
      }
      break;
    }
    default:
      break;
  }
}

int TPlayer::GetHumanNumber() const {
  // Only when both sides have controller 1 does the away side get 1; otherwise the answer is 0.
  if (matchglobals.matchhometeam && matchglobals.matchawayteam && matchglobals.matchhometeam->controller == 1 &&
      matchglobals.matchawayteam->controller == 1)
    return matchglobals.matchawayteam->id == teamid && matchglobals.matchhometeam->id != teamid ? 1 : 0;
  return 0;
}

String TPlayer::GetStringAnim(const AnimTable* anim) {
  struct Named {
    const AnimTable* table;
    const char16_t* name;
  };
  const Named names[] = {
      {&animStand, u"Stand"},
      {&animRun, u"Run"},
      {&animKick, u"Kick"},
      {&animHeader, u"Header"},
      {&animSlide, u"Slide"},
      {&animDive, u"Dive"},
      {&animFall, u"Fall"},
      {&animStandGK, u"StandGK"},
      {&animStandWithBallGK, u"StandWithBallGK"},
      {&animWalkWithBallGK, u"WalkWithBallGK"},
      {&animDiveGK, u"DiveGK"},
      {&animDiveFallGK, u"DiveFallGK"},
      {&animJumpGK, u"JumpGK"},
      {&animJumpWithBallGK, u"JumpWithBallGK"},
      {&animCatchGK, u"CatchGK"},
      {&animCatchWithBallGK, u"CatchWithBallGK"},
      {&animCatchLowGK, u"CatchLowGK"},
      {&animCatchLowWithBallGK, u"CatchLowWithBallGK"},
      {&animCelebrate1, u"Celebrate1"},
      {&animCelebrate2, u"Celebrate2"},
      {&animCelebrate3, u"Celebrate3"},
      {&animCelebrate4, u"Celebrate4"},
      {&animCelebrate5, u"Celebrate5"},
      {&animScratchHead, u"Commiserate1:ScratchHead"},
      {&animFallOnFace, u"Commiserate1:FallOnFace"},
      {&animFallOnKnees, u"Commiserate1:FallOnKnees"},
      {&animHoldHead, u"Commiserate1:HoldHead"},
  };
  // Compares addresses, not contents, so a table must be listed above to get a name; null matches
  // none.
  for (const Named& n : names)
    if (n.table == anim) return n.name;
  return u"No Anim!";
}

}  // namespace kv
