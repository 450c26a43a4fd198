// Kicks, headers and tackles under the Simple and Advanced schemes and for the computer. Each
// step CheckKick reads the player's joystick (the user's controller, or the buttons the
// computer's decisions pressed) and fills the power bar, fires a tap or a held kick, starts a
// slide, a jump or a diving header, or calls for the ball. The rest are the ways the ball
// leaves a player after a touch; every one of them ends in TBall::Kick.
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }
int T(float v) { return FloatToInt(v); }

bool Advanced() { return options.j_Scheme == 1; }

// The user steers this player with the Advanced scheme's separate buttons.
bool AdvancedUser(const TPlayer& p) { return p.controller == 1 && Advanced(); }

// Where a kick is played from a crossing position: never at a throw-in.
bool InCrossZone(const TPlayer& p) {
  return matchglobals.matchstate != kStateThrowIn &&
         TPitch::InsideCrossZone(T(p.x), T(p.y), p.GetShootingDirection());
}

void TackleStars(const TPlayer& p) {
  TParticle::StarShower(T(p.x), T(p.y), ToUpper(GetLocalisedText("Tackle")), u"FF0099");
}

// The stick's pull on a slide or a diving header: at most 30 degrees off his run.
float StickDeflection(const TPlayer& p) {
  float a = p.joy ? GetAngleDifference(p.direction, p.joy->direction.Value(), 0) : 0;
  ClampFloat(a, -30, 30);
  return a;
}

// A cross toward the penalty spot being attacked: to the team-mate nearest the spot when he is
// near it (or, for the tap kick's cross, near the kicker), else at the spot. The cross's
// receiver becomes the team-mate. Returns the kick type, a lob.
int Cross(TPlayer& p, float& power, bool nearkicker) {
  WriteLog(u"Cross");
  const float g = float(p.GetShootingDirection());
  const float px = 0, py = float(pitchglobals.penspoty) * g;
  const std::shared_ptr<TTeam> team = p.GetMyTeam();
  const TPlayer::Ptr target = team ? team->GetPlayerNearestToXY(px, py, 0, nullptr, 0) : nullptr;
  p.teammateid = target ? target->id : 0;
  if (target && ((nearkicker && GetDistance(p.x, p.y, target->x, target->y) < Yards(10)) ||
                 GetDistance(target->x, target->y, px, py) < Yards(12)))
    p.kickdirection = GetAngle(p.x, p.y, target->x, target->y);
  else
    p.kickdirection = GetAngle(p.x, p.y, px, py);
  // The power follows the new receiver, not the team-mate the kicker was looking at before.
  p.distancetoteammate = target ? GetDistance(p.x, p.y, target->metax, target->metay)
                                : GetDistance(p.x, p.y, px, py);
  power = p.distancetoteammate * playertunables.kickdistratio_cross;
  return kKickLob;
}

// The kicker's passing error: a little short and a little off line.
void PassingError(TPlayer& p) {
  p.kickpower -= float(RandomInt(1, T(p.passing)));
  p.kickdirection += float(RandomInt(T(-1.5f * p.passing), T(1.5f * p.passing)));
}

// The player takes the ball before he plays it on. A double touch at a restart gives a free kick
// there and a new ball: then nothing is played on (nullptr).
TBall* Take(TPlayer& p) {
  const TBallRef ref = balllist.active;
  if (!ref) return nullptr;
  ref->NewController(p.shared_from_this());
  return ref == balllist.active ? ref.get() : nullptr;
}

int KickTypeForced(int type) {
  return matchglobals.matchstate == kStateCentre || (ActiveMode() && ActiveMode()->KeepAwayRing()) ? kKickPass : type;
}

}  // namespace

void TPlayer::CheckKick() {
  if (!joy) return;
  TBall* b = balllist.active.get();
  const bool pressed = joy->kickbuttonhits != 0 && joy->kickbuttondown == 0;
  const bool tap = pressed && joy->kickbuttonhits > frameclock.currenttime - 200;

  // A restart that is not ready yet: nobody kicks, the user may only call for the ball.
  if (matchglobals.setpieceready == 0 || frameclock.currenttime < matchglobals.setpieceready + 1000) {
    if (controller == 1 && b && b->setpiecetaker.get() != this && tap) Call();
    ResetKick();
    return;
  }

  if (GoalScorer() && pressed && PlayerOnFeet()) {
    if (b && b->controlledby) {
      // He picked the ball out of the net: he boots it away.
      b->z = 0;
      HoldKick();
    } else if (teamid == matchglobals.scoringteamid) {
      DoAnimCelebrate(facing);
    } else {
      DoAnimCommiserate(facing);
    }
  }
  if (!PlayerOnFeet()) return;

  if (b && b->controlledby.get() == this) {
    if (joy->kickbuttondown) {
      kickpower += playertunables.powerbarspeed;
      // The aim is fixed when the bar starts to fill.
      if (kickdirection == -1) kickdirection = direction;
    }
    const bool fire = (joy->kickbuttonhits != 0 && joy->kickbuttondown == 0) || kickpower >= 50 ||
                      (matchglobals.matchstate == kStateCentre && kickpower > 0);
    if (!fire) return;
    if (kickpower < 15 && matchglobals.matchstate != kStatePenalty && matchglobals.matchstate != kStateShootOut)
      return TapKick();
    return HoldKick();
  }

  const bool held = joy->kickbuttondown != 0;
  const TMatchMode* mode = ActiveMode();
  if (b || (mode && mode->TacklesAnywhere())) {
    bool called = false;
    if (tap && controller == 1 && (!mode || mode->CanCallForBall()) && b &&
        (!b->controlledby || b->controlledby->teamid == teamid)) {
      const std::shared_ptr<TTeam> team = GetMyTeam();
      const Ptr nearest =
          team ? team->GetPlayerNearestToXY(float(T(b->x)), float(T(b->y)), 1, nullptr, 0)
               : nullptr;
      if ((nearest.get() != this || mode) &&
          (b->teaminpossession == teamid || distancetoball > Yards(6))) {
        Call();
        called = true;
      }
    }
    if (!called && matchglobals.matchstate == kStateInPlay && distancetoball <= Yards(15)) {
      const float bz = b ? b->z : 0;
      const float h = float(playertunables.playerheight);
      if (controller != 1 || !Advanced()) {
        if (tap && (!b || (bz < h && b->passtoid != id)))
          DoAnimSlide();
        else if ((tap || held) && bz >= h && jumpspotgood)
          DoAnimJump();
        else if ((tap || held) && bz >= 0.6f * h && jumpspotgood)
          DoAnimDive();
      } else {
        if (tap && joy->activebutton == 3)
          DoAnimSlide();
        else if (tap && bz > 0.6f * h && bz < 1.5f * h && distancetoball < Yards(6))
          DoAnimDive();
        else if (!tap && held && bz >= h && jumpspotgood)
          DoAnimJump();
      }
    }
  } else if (tap) {
    Call();
  }
  kickdirection = -1;
  kickpower = 0;
}

void TPlayer::Call() {
  calling = calling != 0 ? 0 : frameclock.currenttime;
  if (joy) {
    calltype = joy->activebutton;
    joy->Clear();
  }
  if (TMatchMode* mode = ActiveMode()) mode->Call(*this);
}

void TPlayer::TapKick() {
  if (AdvancedUser(*this)) return TapKickAdvanced();
  WriteLog(u"TapKick");
  TBall* b = balllist.active.get();
  if (!b) return;
  int type = kKickPass;
  kickdirection = float(directiontoteammate);
  kickpower = distancetoteammate * playertunables.kickdistratio_pass;
  const Ptr mate = teammateid > 0 ? GetPlayerById(teammateid) : nullptr;
  const bool cross = InCrossZone(*this);

  if (selectionno == 0 && ActiveMode()) {
    // The drill's keeper lobs the ball back out.
    kickpower = 1;
    kickdirection = float(RandomInt(80, 110));
    type = kKickLob;
  } else if (!mate ||
             (controller == 0 && cross && matchglobals.matchstate != kStateCorner && mate->controller != 1)) {
    if (cross && matchglobals.matchstate == kStateInPlay) {
      type = Cross(*this, kickpower, true);
    } else {
      WriteLog(u"Shot");
      kickdirection = joy ? joy->direction.Value() : direction;
      kickpower = 30;
      if (TEngine::SetPiece() && b->setpiecetaker.get() == this) {
        // A restart with nobody to find is chipped toward goal.
        type = kKickLob;
        kickpower = float(distancetogoal_opp) * 0.1f;
      } else if (float(distancetogoal_opp) < Yards(30)) {
        kickpower = 40;
        type = kKickShoot;
      }
    }
  } else {
    float ratio = playertunables.kickdistratio_pass;
    if (controller == 0) {
      if (mate->controller == 1 && mate->calling != 0 && mate->calltype > 0 && Advanced() &&
          matchglobals.matchstate != kStateCentre) {
        // The user asked for it with a button: shot, pass or lob into his path.
        WriteLog(u"Requested pass");
        if (mate->calltype == 1) {
          type = kKickShoot;
          ratio = playertunables.kickdistratio_shoot;
        } else if (mate->calltype == 3) {
          type = kKickLob;
          ratio = distancetoteammate <= Yards(25) ? playertunables.kickdistratio_pass : playertunables.kickdistratio_lob;
        }
      } else {
        WriteLog(u"AI pass");
        if (distancetoteammate > Yards(40)) {
          type = kKickLob;
        } else if (distancetoteammate > Yards(28)) {
          type = kKickLob;
          ratio = playertunables.kickdistratio_lob;
        }
      }
    } else if (joy && joy->force < 0.5f && distancetoteammate > Yards(7.5f)) {
      // The stick let go: the pass goes in the air.
      type = kKickLob;
      ratio = distancetoteammate <= Yards(25) ? playertunables.kickdistratio_pass : playertunables.kickdistratio_lob;
    }
    kickpower = distancetoteammate * ratio;
    if (tamsen) PassingError(*this);
  }

  type = KickTypeForced(type);
  DoAnimKick(T(kickpower));
  b->Kick(shared_from_this(), kickdirection, kickpower, type, teammateid);
}

void TPlayer::TapKickAdvanced() {
  WriteLog(u"TapKickAdvanced");
  TBall* b = balllist.active.get();
  if (!b || !joy) return;
  const int button = joy->activebutton;
  int type = 0;
  if (button == 1) {
    type = kKickShoot;
    kickdirection = matchglobals.matchstate == kStateFreeKick ? direction : float(directiontogoal_opp);
  } else if (button == 2) {
    type = kKickPass;
    kickdirection = float(directiontoteammate);
  } else if (button == 3) {
    type = kKickLob;
    kickdirection = float(directiontoteammate);
  }
  const bool cross = InCrossZone(*this);

  if (button == 1) {
    kickpower = float(distancetogoal_opp) * 0.5f - float(RandomInt(1, T(shooting)));
    kickdirection += float(RandomInt(T(-shooting), T(shooting)));
  } else if (teammateid == 0) {
    if (cross && matchglobals.matchstate == kStateInPlay) {
      // The user's cross goes to a man near the spot, never to one merely near the kicker.
      type = Cross(*this, kickpower, false);
    } else {
      WriteLog(u"Knock");
      kickdirection = joy->direction.Value();
      kickpower = 30;
    }
  } else {
    kickpower = distancetoteammate * 0.15f;
    if (button == 3)
      kickpower = distancetoteammate *
                  (distancetoteammate > Yards(25) ? playertunables.kickdistratio_pass : playertunables.kickdistratio_lob);
    else if (button == 2)
      kickpower = distancetoteammate * playertunables.kickdistratio_pass;
    PassingError(*this);
  }

  type = KickTypeForced(type);
  DoAnimKick(T(kickpower));
  b->Kick(shared_from_this(), kickdirection, kickpower, type, teammateid);
}

void TPlayer::HoldKick() {
  if (AdvancedUser(*this)) return HoldKickAdvanced();
  WriteLog(u"HoldKick");
  TBall* b = balllist.active.get();
  if (!b) return;
  // A kick without an aim (the scorer booting the ball away) goes where he faces.
  if (kickdirection == -1) kickdirection = direction;
  DoAnimKick(T(kickpower));
  // The aim's error, drawn only for a kick that gets one: a human's corners and throw-ins are
  // struck as aimed and spend no draw.
  if (matchglobals.matchstate != kStatePenalty && matchglobals.matchstate != kStateShootOut) {
    if (controller == 0) {
      // The computer's aim by the difficulty.
      const float error = float(RandomInt(T(-shooting), T(shooting)));
      kickdirection += error * (options.difficulty == 1 ? 2.0f : options.difficulty == 3 ? 0.75f : 1.0f);
    } else if (matchglobals.matchstate != kStateCorner && matchglobals.matchstate != kStateThrowIn) {
      kickdirection += float(RandomInt(T(-shooting), T(shooting)));
    }
  }
  int type;
  if (matchglobals.matchstate == kStateCorner)
    type = RandomInt(1, 2) == 1 ? kKickLob : kKickShoot;
  else
    type = float(distancetogoal_opp) > Yards(30) ? kKickLob : kKickShoot;
  b->Kick(shared_from_this(), kickdirection, kickpower, type, 0);
}

void TPlayer::HoldKickAdvanced() {
  WriteLog(u"HoldKickAdvanced");
  TBall* b = balllist.active.get();
  if (!b || !joy) return;
  if (kickdirection == -1) kickdirection = direction;
  DoAnimKick(T(kickpower));
  const int button = joy->activebutton;
  if (matchglobals.matchstate != kStatePenalty && matchglobals.matchstate != kStateShootOut && matchglobals.matchstate != kStateCorner &&
      matchglobals.matchstate != kStateThrowIn) {
    if (button == 1)
      kickdirection += float(RandomInt(T(-shooting), T(shooting)));
    else if (button == 2 || button == 3)
      kickdirection += float(RandomInt(T(-1.5f * passing), T(1.5f * passing)));
  }
  const int type = button == 1 ? kKickShoot : button == 2 ? kKickPass : button == 3 ? kKickLob : 0;
  if (type == 0) {
    // No kick button of the three: nothing is kicked, and the bar starts again.
    ResetKick();
    return;
  }
  b->Kick(shared_from_this(), kickdirection, kickpower, type, 0);
}

void TPlayer::SlideBall() {
  WriteLog(u"SlideBall");
  TBall* b = balllist.active.get();
  if (!b) return;
  if (b->KeeperHolding() && CheckFoul(b->controlledby)) return;
  const TPlayer* owner = b->controlledby.get();
  if ((!owner || owner->teamid != teamid) && b->lastkickedby.get() != this && opponentid != 0 &&
      distancetoopponent < Yards(3)) {
    AddStat(kStatSlide, 0, 0, 0, 0);
    if (controller == 1) TackleStars(*this);
  }
  const Ptr self = shared_from_this();
  b = Take(*this);
  kickpower = 15;
  if (b) b->Kick(self, direction + StickDeflection(*this), 15, kKickPass, -1);
}

void TPlayer::BlockTackle() {
  WriteLog(u"BlockTackle");
  TBall* b = balllist.active.get();
  if (!b || b->KeeperHolding()) return;
  if (b->controlledby && b->controlledby.get() != this) b->controlledby->DoAnimFall();
  AddStat(kStatBlock, 0, 0, 0, 0);
  const Ptr self = shared_from_this();
  b = Take(*this);
  kickpower = 5;
  DoAnimKick(5);
  if (b) b->Kick(self, float(directiontoball), 5, kKickPass, -1);
  if (controller == 1) TackleStars(*this);
}

void TPlayer::BlockSave() {
  WriteLog(u"BlockSave");
  TBall* b = balllist.active.get();
  if (!b) return;
  if (b->controlledby && b->controlledby.get() != this) b->controlledby->DoAnimFall();
  const Ptr self = shared_from_this();
  b = Take(*this);
  if (currentanim == &animCatchLowGK) return;  // he keeps it
  kickpower = 2;
  if (b) b->Kick(self, float(directiontoball), 2, kKickPass, -1);
}

void TPlayer::HeadBall() {
  TBall* b = balllist.active.get();
  if (!b) return;
  const float h = float(playertunables.playerheight);
  const Ptr self = shared_from_this();
  if (b->z < 0.6f * h) {
    // Too low to head: it glances off him.
    b->Deflect(self);
    return;
  }
  if (AdvancedUser(*this)) return HeadBallAdvanced();
  WriteLog(u"HeadBall");
  b = Take(*this);
  kickdirection = float(directiontoteammate);
  kickpower = distancetoteammate * 0.06f;
  int type = kKickHeadPass;
  const float g = float(GetShootingDirection());
  const float own = float(distancetogoal_own), opp = float(distancetogoal_opp);
  if (controller == 0) {
    if (teammateid == 0 || own < Yards(30) || opp < Yards(18)) {
      kickdirection = float(directiontogoal_opp + RandomInt(-20, 20));
      kickpower = 50;
      type = kKickHeadLob;
      if (opp < Yards(8)) {
        type = kKickHeadPass;
        kickdirection = GetAngle(x, y, x, float(pitchglobals.goalline) * g) + float(RandomInt(-10, 10));
      } else if (opp < Yards(18) && std::fabs(x) < float(pitchglobals.goalpost)) {
        type = kKickHeadShoot;
        kickdirection = GetAngle(x, y, x, float(pitchglobals.goalline) * g) + float(RandomInt(-10, 10));
      }
    }
  } else {
    if (teammateid == 0 || own < Yards(30)) {
      kickdirection = joy ? joy->direction.Value() : direction;
      kickpower = 50;
      type = kKickHeadPass;
    }
    if (opp < Yards(18)) {
      type = kKickHeadShoot;
      kickdirection = GetAngle(x, y, x, float(pitchglobals.goalline) * g) +
                      float(RandomInt(T(-1.5f * heading), T(1.5f * heading)));
    }
  }
  kickpower -= float(RandomInt(1, T(1.5f * heading)));
  kickdirection += float(RandomInt(T(-1.5f * heading), T(1.5f * heading)));
  if (b) b->Kick(self, kickdirection, kickpower, type, teammateid);
  AddStat(kStatHeader, 0, 0, 0, 0);
}

void TPlayer::HeadBallAdvanced() {
  WriteLog(u"HeadBallAdvanced");
  TBall* b = balllist.active.get();
  if (!b || !joy) return;
  const Ptr self = shared_from_this();
  b = Take(*this);
  kickdirection = joy->direction.Value();
  kickpower = 15;
  int type = kKickHeadShoot;
  switch (joy->activebutton) {
    case 1:
      WriteLog(u"CBUTTON_SHOOT dir:" + FloatToString(kickdirection));
      kickpower = 50;
      break;
    case 2:
      WriteLog(u"CBUTTON_PASS dir:" + FloatToString(kickdirection));
      kickpower = distancetoteammate * 0.07f;
      type = kKickHeadPass;
      break;
    case 3:
      WriteLog(u"CBUTTON_LOB dir:" + FloatToString(kickdirection));
      kickpower = distancetoteammate * 0.08f;
      type = kKickHeadLob;
      break;
    default: break;
  }
  kickpower -= float(RandomInt(1, T(heading)));
  kickdirection += float(RandomInt(T(-heading), T(heading)));
  if (b) b->Kick(self, kickdirection, kickpower, type, teammateid);
  AddStat(kStatHeader, 0, 0, 0, 0);
}

void TPlayer::DiveHeadBall() {
  WriteLog(u"DiveHeadBall");
  TBall* b = balllist.active.get();
  if (!b) return;
  const Ptr self = shared_from_this();
  b = Take(*this);
  kickpower = 20;
  if (b) b->Kick(self, direction + StickDeflection(*this), 20, kKickHeadPass, -1);
  AddStat(kStatHeader, 0, 0, 0, 0);
}

}  // namespace kv
