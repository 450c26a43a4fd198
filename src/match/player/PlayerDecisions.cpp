// The computer's choices on and near the ball: shoot, pass, head or tackle. The computer never
// kicks the ball itself: it presses the buttons of the player's own joystick, as a human would,
// and the kick handling turns the press into football (CheckKick, PlayerKicks.cpp).
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

// A press and release of the kick button, as CheckKick reads it in possession.
void Tap(TJoy& j) {
  j.kickbuttonhits = 1;
  j.kickbuttondown = 0;
}

}  // namespace

void TPlayer::DoHeadingAI() {
  TBall* b = balllist.active.get();
  if (!b || !joy || b->lasttouchedby.get() == this) return;
  // Near his own goal and facing it, a low ball is left alone: a header there is an own goal.
  if (b->z < float(playertunables.playerheight) && float(distancetogoal_own) < Yards(40) &&
      GetAngleDifference(direction, float(directiontogoal_own), 1) < 30) {
    joy->kickbuttondown = 0;
    joy->kickbuttonhits = 0;
    return;
  }
  const bool challenged = opponentid != 0 && distancetoopponent < Yards(4);
  if (challenged || float(distancetogoal_opp) < Yards(18) ||
      float(distancetogoal_own) < Yards(30) ||
      (distancetoball < Yards(2) && b->z > 1.1f * float(playertunables.playerheight))) {
    joy->kickbuttonhits = frameclock.currenttime;
    joy->kickbuttondown = 1;
  }
}

void TPlayer::DoKickingAI() {
  kickpower = 0;
  TBall* b = balllist.active.get();
  if (!joy) return;
  if (const TMatchMode* mode = ActiveMode()) {
    if (selectionno == 0) {
      // The drill's keeper throws the ball back out after half a second.
      if (KeeperHoldingBall() && frameclock.currenttime > keepercatchtime + 500) Tap(*joy);
      return;
    }
    return mode->ComputerShoots() ? ShootAI() : PassAI();
  }
  if (TEngine::SetPiece() && b && b->setpiecetaker.get() == this) {
    switch (matchglobals.matchstate) {
      case kStateCentre: return PassAI();
      case kStateThrowIn: return RandomInt(1, 10) == 1 ? ShootAI() : PassAI();
      case kStateFreeKick: {
        const float g = float(distancetogoal_opp);
        if (g > Yards(35) && g < Yards(60)) return RandomInt(1, 10) == 1 ? ShootAI() : PassAI();
        return RandomInt(1, 2) == 1 ? ShootAI() : PassAI();
      }
      case kStateCorner: return RandomInt(1, 2) == 1 ? ShootAI() : PassAI();
      default: return ShootAI();  // goal kick, penalty, shoot-out
    }
  }
  if (selectionno == 0 && KeeperHoldingBall() && frameclock.currenttime < keepercatchtime + 2500) return;

  const float own = float(distancetogoal_own), opp = float(distancetogoal_opp);
  const bool pressed = opponentid != 0 && distancetoopponent < Yards(10);
  if (own < Yards(20)) return ShootAI();  // clear it
  if (own < Yards(35) && pressed) return ShootAI();
  if (TPitch::InsideCrossZone(FloatToInt(x), FloatToInt(y), GetShootingDirection()) &&
      (std::fabs(x) > float(pitchglobals.sideline) - Yards(4) || GetDistanceToByLine(1) < Yards(3) ||
       pressed)) {
    WriteLog(u"ComCross");
    return ShootAI();
  }
  if (CleanThrough() && opp < Yards(18)) return ShootAI();
  if (opp < Yards(35) && matchglobals.matchminute % 4 == 0) return ShootAI();
  if (opp < Yards(22.5f)) return ShootAI();
  if (opp < Yards(40)) {
    // Over the keeper's head when he has come off his line.
    const Ptr keeper = GetOppKeeper();
    if (keeper && float(keeper->distancetogoal_own) > Yards(8)) return ShootAI();
  }
  return PassAI();
}

void TPlayer::ShootAI() {
  if (!joy) return;
  const float g = float(GetShootingDirection());
  float d = float(directiontogoal_opp) + RandomReal(-15, 15);
  kickpower = float(distancetogoal_opp) / 5;
  if (matchglobals.matchstate == kStatePenalty || matchglobals.matchstate == kStateShootOut) {
    d = float(directiontogoal_opp) + RandomReal(-28, 28);
    kickpower = float(RandomInt(15, 35));
  } else if (matchglobals.matchstate == kStateCorner) {
    d = GetAngle(x, y, 0, float(pitchglobals.penspoty) * g) + RandomReal(-5, 5);
    kickpower = float(RandomInt(55, 70));
  } else if (TPitch::InsideCrossZone(FloatToInt(x), FloatToInt(y), GetShootingDirection())) {
    d = GetAngle(x, y, 0, float(pitchglobals.penspoty) * g);
    kickpower = float(RandomInt(45, 50));
  } else if (matchglobals.matchstate == kStateInPlay) {
    if (std::fabs(x) > float(pitchglobals.goalpost + 35) && GetDistanceToByLine(1) < 45) {
      // Beside the goal and on the line: pulled back across the six-yard box.
      d = GetAngle(x, y, 0, float(pitchglobals.goalline - 65) * g);
    } else if (float(distancetogoal_opp) < Yards(16)) {
      kickpower = float(RandomInt(15, 40));
      if (float(distancetogoal_opp) < Yards(6)) d = float(directiontogoal_opp);
    }
  }
  joy->direction = d;
  kickdirection = d;
  Tap(*joy);
}

void TPlayer::PassAI() {
  if (!joy) return;
  const Ptr mate = teammateid > 0 ? GetPlayerById(teammateid) : nullptr;
  // Only to a team-mate better placed than himself; otherwise he keeps the ball.
  if (!mate || mate->passpotential <= passpotential) return;
  kickpower = 1;
  Tap(*joy);
  if (mate->tamsen) mate->icalledforball = mate->calling != 0 ? 1 : 0;
}

void TPlayer::DoTacklingAI() {
  TBall* b = balllist.active.get();
  if (!b || !joy || !b->controlledby) return;
  const std::shared_ptr<TTeam> team = GetMyTeam();
  if (!team || !(team->controller == 0 || team->tamsenselno > 0)) return;
  if (distancetoball >= Yards(2.5f)) return;
  // Only at a dribbler who comes at him nearly head-on; in his own box only a straighter one.
  const float a = GetAngleDifference(b->controlledby->direction, direction, 1);
  const float limit =
      TPitch::InsidePenaltyBox(FloatToInt(x), FloatToInt(y), -GetShootingDirection()) ? 155.0f
                                                                                      : 115.0f;
  if (a > limit && speed > 1.0f) {
    joy->kickbuttonhits = frameclock.currenttime;
    joy->kickbuttondown = 0;
  }
}

void TPlayer::ResetKickAll() {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) p->ResetKick();
}

void TPlayer::ResetKick() {
  kickpower = 0;
  kickdirection = -1;
  if (joy) {
    joy->kickbuttondown = 0;
    joy->kickbuttonhits = 0;
  }
  icalledforball = 0;
  ihadashot = 0;
}

void TPlayer::JoyClearAll() {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players)
    if (p->joy) p->joy->Clear();
}

}  // namespace kv
