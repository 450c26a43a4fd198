// Running, turning and tiring: the human's stick or the computer's destination becomes a
// velocity, friction and the pitch bounds apply. Also who fills a player's joystick each step,
// and when the computer takes even the user's player over.
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

bool SentOff(const TPlayer& p) { return p.matchstats && p.matchstats->reds > 0; }

// The celebration and the full time of a cup tie: the players go through their poses.
bool Celebrating() {
  return matchglobals.matchstate == kStateGoal ||
         (matchglobals.matchstate == kStateMatchOver && matchglobals.matchfixture && matchglobals.matchfixture->matchtype != 1);
}

// Points the joystick at (tx, ty) at full force, or lets go within a yard of it.
void StickToward(TPlayer& p, float tx, float ty) {
  p.joy->direction.Aim(p.x, p.y, tx, ty);
  p.joy->force = GetDistance(p.x, p.y, tx, ty) > Yards(1) ? 1.0f : 0.0f;
}

void SetAxes(TJoy& j) { j.PushAlongDirection(); }

void Alert(const char* key, const Image& icon) {
  TScreenMessage::CreateAlert({.x = 10, .y = session.screenheight - 60, .text = GetLocalisedText(key),
      .duration = 2500, .colour = u"666666", .txtcolour = u"FFFFFF", .icon = icon, .fontsize = 3,
      .style = 1});
  if (playerglobals.sndBoozedUp) PlaySound(playerglobals.sndBoozedUp, gamechannels.fxchannel);
}


// During a goal celebration the nets of the goal on his side of the pitch are walls: a step
// through a side net or the back net is undone and bounces him back.
void BounceOffNets(TPlayer& p) {
  const float G = float(pitchglobals.goalline), N = float(pitchglobals.netline), P = float(pitchglobals.goalpost);
  const float side = p.y < 0 ? -1.0f : 1.0f;
  bool hit = false;
  for (float px : {-P, P}) {
    if (GetIntersection(p.oldx, p.oldy, p.x, p.y, px, side * G, px, side * (G + N + 10))
            .intercept) {
      p.x = p.oldx;
      p.xvel = -p.xvel;
      hit = true;
    }
  }
  if (GetIntersection(p.oldx, p.oldy, p.x, p.y, -P - 10, side * (G + N), P + 10, side * (G + N))
          .intercept) {
    p.y = p.oldy;
    p.yvel = -p.yvel;
    hit = true;
  }
  if (hit) p.direction = ATan2DegFloat(p.yvel, p.xvel);
}

}  // namespace

int TPlayer::ForceControlCPU() {
  TBall* b = balllist.active.get();
  if (controller != 1 || SentOff(*this) || selectionno > 10) return 1;
  if (b && b->setpiecetaker.get() == this && TEngine::SetPiece()) return 1;

  // The other side's free kick, corner or goal kick waits while he stands within eight yards of
  // the ball: the computer walks him back to the ten yards the others keep, so that a restart
  // never waits on a man left standing by the ball.
  if (b && (matchglobals.matchstate == kStateFreeKick || matchglobals.matchstate == kStateCorner || matchglobals.matchstate == kStateGoalKick) &&
      b->teaminpossession != teamid && distancetoball < Yards(10))
    return 1;

  switch (matchglobals.matchstate) {
    case kStateTunnel:
    case kStateCentre:
    case kStatePenalty:
    case kStateShootOut:
    case kStateShootOutKick:
    case kStateMatchOver:
      return 1;
    case kStateFreeKick:
      if (b && b->setpiecetaker && b->setpiecetaker->selectionno == 0) return 1;
      break;
    case kStateCorner:
      if (b && teamid != b->teaminpossession &&
          GetDistance(x, y, float(b->setpiecex), float(b->setpiecey)) < Yards(10))
        return 1;
      break;
    case kStateGoalKick:
      // Out of the way of the kick, and a moment more so that he does not run straight back.
      if (std::fabs(y) > float(pitchglobals.goalline - 50)) {
        forcecputime = frameclock.currenttime;
        return 1;
      }
      if (frameclock.currenttime < forcecputime + 500) return 1;
      break;
    case kStateGoal:
      if (matchglobals.goalscorer.get() != this) return 1;
      break;
    default:
      break;
  }

  if (!PlayerOnFeet() || !b) return 0;

  if (b->KeeperHolding() && b->controlledby.get() != this) {
    if (tamsen && ActiveMode()) return 0;
    // Nobody crowds a keeper with the ball in his hands.
    if (distancetoball < Yards(20)) {
      forcecputime = frameclock.currenttime;
      return 1;
    }
    if (frameclock.currenttime < forcecputime + 500) return 1;
  }

  if (b->passtoid == id)
    if (std::shared_ptr<TTeam> team = GetMyTeam(); team && team->tamsenselno == 0) return 1;

  // A held kick button while the other side has the ball: he goes for it.
  if (joy && joy->kickbuttondown && b->controlledby && b->controlledby.get() != this &&
      matchglobals.matchstate == kStateInPlay && frameclock.currenttime > joy->kickbuttonhits + 100) {
    if (b->jumpx != 0) ChaseBall(b->jumpx, b->jumpy, b->controlledby);
    else ChaseBall(b->x, b->y, b->controlledby);
    return 1;
  }

  if (selectionno == 0 && b->lastkickedby.get() == this && b->passtoid == 0 &&
      frameclock.currenttime < b->kicktime + balltunables.aftertouchtime)
    return 1;
  return 0;
}

void TPlayer::UpdateJoy() {
  if (!joy) return;
  if (controller != 1) return UpdateJoyAI();
  if (matchglobals.kicktocontinue == 1) return;

  TBall* b = balllist.active.get();
  const bool taker = b && b->setpiecetaker.get() == this;
  int aim = 0;
  if (matchglobals.matchstate == kStateThrowIn && taker) aim = -1;
  else if (TEngine::SetPiece() && taker)
    aim = matchglobals.matchstate == kStateCorner ? -GetShootingDirection() : GetShootingDirection();
  joy->Update(GetHumanNumber(), GetMouseDirection(), aim);
  CheckJoyAngle();

  if (b && b->controlledby && b->controlledby.get() != this && joy->kickbuttondown &&
      frameclock.currenttime > joy->kickbuttonhits + 250)
    joy->kickbuttonhits = 0;
}

void TPlayer::UpdateJoyAI_TouchControls() {
  if (!joy) return;
  if (MouseDown(2) || TEngine::SetPiece()) {
    joy->direction = float(GetMouseDirection());
    joy->force = 1;
  } else {
    StickToward(*this, desx, desy);
  }
  SetAxes(*joy);
  if (joy->kickenabled) {
    if (MouseHit(1)) joy->kickbuttonhits = frameclock.currenttime;
    joy->kickbuttondown = MouseDown(1) ? 1 : 0;
  } else {
    joy->kickbuttonhits = 0;
    joy->kickbuttondown = 0;
    if (!MouseDown(1)) joy->kickenabled = 1;
  }
}

void TPlayer::UpdateJoyAI() {
  if (!joy) return;
  joy->Clear();
  if (TEngine::SetPiece()) {
    if (matchglobals.matchstate == kStateCentre || matchglobals.matchstate == kStateThrowIn)
      joy->direction = GetAngle(x, y, 0, y);
    else
      joy->direction = float(directiontogoal_opp);
    joy->force = 1;
  } else {
    // A slide or dive carries on toward the goal he attacks.
    if (PlayerSliding() || PlayerDiving()) {
      desx = 0;
      desy = float(pitchglobals.goalline * GetShootingDirection());
    }
    StickToward(*this, desx, desy);
  }
  SetAxes(*joy);

  TBall* b = balllist.active.get();
  if (!b || PlayerSliding() || PlayerDiving() || selectionno > 10) return;
  if (Celebrating()) return DoCelebrations();
  if (selectionno == 0) {
    if (b->controlledby.get() == this) return DoKickingAI();
    if (!BackPass()) return DoKeeperDiveAI();
  }
  if (!b->controlledby && jumpspotgood) DoHeadingAI();
  else if (b->controlledby.get() == this) DoKickingAI();
  else if (b->controlledby && b->controlledby->teamid != teamid) DoTacklingAI();
}

namespace {

// Heading and force of the run: the stick, a kick being aimed, or the computer's own steering
// toward his destination.
void RunHeading(TPlayer& p, float& a, float& force) {
  a = float(p.joy ? p.joy->direction.Whole() : FloatToInt(p.direction));
  force = p.joy ? p.joy->force : 0;
  if (p.kickdirection != -1) {
    if (options.fixkick || TEngine::SetPiece()) a = float(FloatToInt(p.kickdirection));
    else if (p.joy) p.kickdirection += 0.25f * GetAngleDifference(p.kickdirection, p.joy->direction.Value(), 0);
  }
  if (p.ForceControlCPU()) {
    a = float(GetWholeAngle(p.x, p.y, p.desx, p.desy));
    force = 1 - 3 / GetDistance(p.x, p.y, p.desx, p.desy);
    // Out of the tunnel at the kick-off: straight onto the pitch.
    if (matchglobals.matchstate == kStateCentre && p.selectionno <= 10 && p.x < float(-pitchglobals.sideline - 40)) {
      a = 0;
      force = 1;
    }
    if (Celebrating()) p.DoCelebrations();
  }
}

// How hard he pushes this step: his top speed for the difficulty, walking, jogging or running
// by how long he has run straight, and slowed by drink, stomach or the career player's legs.
float RunPush(TPlayer& p, bool carrier, float before, float a) {
  // Top speed and how far he may turn without slowing down.
  float s = carrier ? p.dribbling : p.pace;
  const float window = carrier ? 20.0f : 35.0f;
  if (p.selectionno == 0 && ActiveMode()) {
    s *= 0.65f;
  } else if (p.selectionno != 0) {
    const TTeam* team = p.Side();
    if (team && team->controller == 0) {
      if (options.difficulty == 1) s *= 0.825f;
      else if (options.difficulty == 2) s *= 0.925f;
    }
  }

  // Walk, then jog after half a second of running straight, then run after a second and a half.
  float f = s * playertunables.walkingspeed;
  if (!p.KeeperHoldingBall()) {
    if (AngleDifferenceAtLeast(before, a, window)) p.runtime = frameclock.currenttime;
    else if (frameclock.currenttime > p.runtime + 1500) f = s;
    else if (frameclock.currenttime > p.runtime + 500) f = s * playertunables.joggingspeed;
  }
  if ((TEngine::SetPiece() || matchglobals.matchstate == kStateTunnel) &&
      GetDistance(p.x, p.y, p.desx, p.desy) > Yards(2))
    f = playertunables.acceleration;

  if (p.boozecount > 0 && frameclock.currenttime < p.boozedup + 2500) f *= 0.5f;
  else if (p.nrgcount > 0 && frameclock.currenttime < p.nrgsickness + 5000) f *= 0.5f;
  else if (p.selectionno <= 10) {
    // Everybody on the pitch feels the career player's legs: it is his match. A match without
    // him (a driver's computer against computer) has no career legs to feel. Fresh legs change
    // nothing, so the search for him waits until they tire. Asked for every footballer each
    // step: his energy alone is asked, and his whole record only once he tires and plays.
    const float e = MatchUserEnergy();
    if (e < 15 && TPlayer::HumanInMatch() && MatchUser().present) {
      if (e < 5) f *= 0.85f;
      else if (e < 10) f *= 0.90f;
      else if (e < 15) f *= 0.95f;
    }
  }
  return f;
}

// The push and the friction on his velocity, then the step itself when he may move.
void RunStep(TPlayer& p, float a, float force, float f) {
  if (p.currentanim == &animCelebrate4) {
    p.xvel += playertunables.acceleration * 0.5f;
    p.xvel *= playertunables.playerfriction;
    p.yvel *= playertunables.playerfriction;
  } else if (!p.PlayerOnFeet()) {
    p.xvel *= playertunables.slidefriction;
    p.yvel *= playertunables.slidefriction;
  } else {
    if (force > 0.2f) {
      double sine, cosine;
      SinCosDeg(a, sine, cosine);
      p.xvel += float(cosine) * f;
      p.yvel += float(sine) * f;
    }
    p.xvel *= playertunables.playerfriction;
    p.yvel *= playertunables.playerfriction;
  }

  if (!ActiveMode() || ActiveMode()->PlayerCanMove(p)) {
    p.speed = std::sqrt(p.xvel * p.xvel + p.yvel * p.yvel);
    p.x += p.xvel;
    p.y += p.yvel;
  }
}

// The career player's legs: distance run, energy spent, and the odd fit from the night before.
void SpendCareerLegs(TPlayer& p, const TBall* b) {
  const float moved = GetDistance(p.oldx, p.oldy, p.x, p.y);
  if (p.matchstats)
    p.matchstats->AddStat(kStatMove, matchglobals.matchminute, FloatToInt(p.x), FloatToInt(p.y), p.direction,
                          FloatToInt(moved));
  float energy = MatchUserEnergy();
  energy -= moved * playertunables.energydrain;
  if (energy < 0) energy = 0;
  if (matchcareer) matchcareer->SpendEnergy(energy);
  if (!(p.PlayerOnFeet() && b && !ActiveMode())) return;
  const TMatchUser& pr = MatchUser();
  if (RandomInt(1, 7500) == 1 &&
      ((pr.booze > 0 && p.boozecount == 0) || (pr.booze > 50 && p.boozecount == 1))) {
    p.boozedup = frameclock.currenttime;
    ++p.boozecount;
    p.DoAnimFall();
    Alert("matchmsg_Drunk", enginemedia.imgBooze28);
  } else if (RandomInt(1, 7500) == 1 &&
             ((pr.nrg > 0 && p.nrgcount == 0) || (pr.nrg > 50 && p.nrgcount == 1))) {
    p.nrgsickness = frameclock.currenttime;
    ++p.nrgcount;
    Alert("matchmsg_Stomach", enginemedia.imgNRG28);
  }
}

// Back at the centre spot with the ball after scoring: the team loves it.
void RewardBallBackToCentre(TPlayer& p) {
  p.bonus = 1;
  TParticle::StarShower(FloatToInt(p.x), FloatToInt(p.y),
                        u"+" + ToUpper(GetLocalisedText("Team")), u"FF00FF");
  if (!matchcareer) return;
  matchcareer->Achieve(39);
  const int n = CareerPositionReward(4, 3, 2, 5);
  matchcareer->ChangeRelation(2, n);
  matchcareer->CoachNotes(2, n);
}

}  // namespace

void TPlayer::UpdateMovement() {
  oldx = x;
  oldy = y;
  oldz = z;
  const float before = direction;
  TBall* b = balllist.active.get();

  float a = 0, force = 0;
  RunHeading(*this, a, force);
  const bool carrier = b && b->controlledby.get() == this;
  const float f = RunPush(*this, carrier, before, a);
  RunStep(*this, a, force, f);

  if (tamsen && matchglobals.matchstate == kStateInPlay && selectionno <= 10) SpendCareerLegs(*this, b);

  if (selectionno == 0) {
    if (matchglobals.matchstate == kStateInPlay) ClampFloat(y, float(-pitchglobals.goalline + 5), float(pitchglobals.goalline - 5));
    if (b && KeeperHoldingBall() &&
        !TPitch::InsidePenaltyBox(FloatToInt(x), FloatToInt(y), -GetShootingDirection()))
      b->backpass = 1;
  }

  zvel -= balltunables.gravity;
  z += zvel;
  if (z < 0) z = 0;

  metax = x + xvel * speed * 10.5f;
  metay = y + yvel * speed * 10.5f;
  if (speed > 0) direction = ATan2DegFloat(yvel, xvel);

  // The taker of a restart faces where he aims, standing at the ball.
  if (joy && ((b && b->setpiecetaker.get() == this && TEngine::SetPiece()) ||
              (ActiveMode() && ActiveMode()->FromSpot() && !KeeperHoldingBall())))
    direction = joy->direction.Value();

  if (!SentOff(*this) && selectionno <= 10 && matchglobals.matchstate != kStateTunnel &&
      matchglobals.matchstate != kStateCentre && matchglobals.matchstate != kStateMatchOver) {
    const float bx = float(FloatToInt(float(pitchglobals.sideline) + Yards(9)));
    const float by = float(FloatToInt(float(pitchglobals.goalline) + Yards(5)));
    ClampFloat(x, -bx, bx);
    ClampFloat(y, -by, by);
    if (matchglobals.matchstate == kStateGoal) BounceOffNets(*this);
  }

  if (tamsen && matchglobals.matchstate == kStateGoal && matchglobals.goalscorer.get() == this && bonus == 0 && carrier &&
      GetDistance(x, y, 0, 0) < Yards(10))
    RewardBallBackToCentre(*this);
}

}  // namespace kv
