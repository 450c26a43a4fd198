// The per-step update of a footballer and what he perceives: the ball, the goals, the nearest
// opponent, the pass receiver and how attractive he is as a receiver himself. Every result is
// a plain value on the record, recomputed each step; nothing here allocates.
#include <cmath>
#include <cstdint>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "ui/ScreenMessage.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "platform/Graphics.h"
#include "ui/GameGlobals.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

// Not sent off and on the pitch (slots 0..10).
bool Eligible(const TPlayer& p) {
  return p.selectionno <= 10 && (!p.matchstats || p.matchstats->reds == 0);
}

// Truncation toward zero, safe for any float.
int T(float v) { return FloatToInt(v); }

}  // namespace

int TPlayer::UpdateAll() {
  CheckPlayerContactAll();
  if (list)
    for (const Ptr& p : *list) p->Update();
  UpdatePassPotentialAll();
  return 0;
}

int TPlayer::Update() {
  if (slidechannel) SetChannelVolume(slidechannel, matchfxvolume);
  if (fallchannel) SetChannelVolume(fallchannel, matchfxvolume);
  UpdateFundamentals();
  UpdateJoy();
  UpdateTeamMateId();
  UpdateCalling();
  CheckKick();
  UpdateMovement();
  CheckBallContact();
  UpdateOffside();
  UpdateAnimation();

  // The career player's celebration is photographed once a match, halfway through his pose
  // and while nothing covers the screen, for the next day's newspaper.
  if (tamsen && !imgCelebrationPhoto && matchstate == kStateGoal && PlayerCelebrating() &&
      TScreenMessage::Count() == 0 && TParticle::Count() == 0 &&
      frame >= int(currentanim->size()) / 2) {
    const int sx = T(x * viewzoom - viewx);
    const int sy = T((y - 10) * viewzoom - viewy);
    imgCelebrationPhoto = GrabImage(sx - 80, sy - 55, 160, 110);
  }
  return 0;
}

int TPlayer::UpdateCalling() {
  if (calling == 0) return 0;
  if (controller != 1 || currenttime > calling + 2000) calling = 0;
  return 0;
}

int TPlayer::UpdateFundamentals() {
  const int d = GetShootingDirection();
  const float ownx = 0, owny = float(-d * goalline);
  const float oppx = 0, oppy = float(d * goalline);
  directiontogoal_own = GetWholeAngle(x, y, ownx, owny);
  distancetogoal_own = T(GetDistance(x, y, ownx, owny));
  directiontogoal_opp = GetWholeAngle(x, y, oppx, oppy);
  distancetogoal_opp = T(GetDistance(x, y, oppx, oppy));

  if (TBall* b = activeball.get()) {
    distancetoball = GetDistance(x, y, b->x, b->y);
    if (distancetoball > 1) directiontoball = GetWholeAngle(x, y, b->x, b->y);
    distancetometaball = GetDistance(x, y, b->metax, b->metay);
    directiontometaball = GetWholeAngle(x, y, b->metax, b->metay);

    goalside = GetDistance(b->x, b->y, ownx, owny) > float(distancetogoal_own) ? 1 : 0;

    // Under the header spot with the ball above him; failing that, at the dive spot with the
    // ball above his waist. A descending high ball sets both spots, so the dive spot is tried
    // whenever the header spot is no good.
    const float r = float(jumpspotradius);
    const bool near = distancetoball < 2 * r;
    const bool header = near && b->jumpx != 0 && GetDistance(x, y, b->jumpx, b->jumpy) < r &&
                        b->z > float(playerheight);
    const bool dive = near && b->divex != 0 && GetDistance(x, y, b->divex, b->divey) < r &&
                      b->z > float(playerheight) * 0.5f;
    jumpspotgood = header || dive ? 1 : 0;
    passison = b->CanSeePlayer(*this);
  }
  if (matchstate != kStateGoal) bonus = 0;
  UpdateOpponent();
  return 0;
}

int TPlayer::UpdateOpponent() {
  opponentid = 0;
  directiontoopponent = 0;
  distancetoopponent = 0;
  if (!list) return 0;
  int best = 0;
  const TPlayer* nearest = nullptr;
  ForEachPlayer(*list, [&](const TPlayer& p) {
    if (p.teamid == teamid || !Eligible(p)) return;
    const int dist = T(GetDistance(x, y, p.x, p.y));
    if (opponentid == 0 || dist < best) {
      best = dist;
      opponentid = p.id;
      nearest = &p;
      distancetoopponent = float(dist);
    }
  });
  // The angle only for the one found: it is the dear part of the look.
  if (nearest) directiontoopponent = GetWholeAngle(x, y, nearest->x, nearest->y);
  return 0;
}

int TPlayer::UpdateTeamMateId() {
  TBall* b = activeball.get();
  if (matchstate == kStateCentre) {
    if (b && b->setpiecebuddy) teammateid = b->setpiecebuddy->id;
  } else if (controller == 1) {
    UpdateTeamMateId_Human();
  } else {
    UpdateTeamMateId_CPU();
  }
  directiontoteammate = joy ? T(joy->direction) : 0;
  if (teammateid > 0)
    if (Ptr mate = GetPlayerById(teammateid)) {
      directiontoteammate = GetWholeAngle(x, y, mate->metax, mate->metay);
      distancetoteammate = GetDistance(x, y, mate->metax, mate->metay);
    }
  return 0;
}

int TPlayer::UpdateTeamMateId_Human() {
  if (currenttime < lastchangedteammateid + 100) return 0;
  lastchangedteammateid = currenttime;

  const float aim = joy && joy->force >= 0.2f ? joy->direction : direction;
  // The goal is the first candidate: a stick pointing at it with nobody near that line shoots.
  int f = T(GetAngleDifference(aim, float(directiontogoal_opp), 1));
  int e = distancetogoal_opp;
  teammateid = 0;
  if (!list) return 0;
  for (const Ptr& p : *list) {
    if (p->teamid != teamid || p->id == id || !Eligible(*p)) continue;
    const int m = T(GetAngleDifference(aim, float(GetWholeAngle(x, y, p->x, p->y)), 1));
    const int l = T(GetDistance(x, y, p->x, p->y));
    if (m < f - 25 || (m < f + 25 && l < e)) {
      f = m;
      e = l;
      teammateid = p->id;
    }
  }
  if (teammateid > 0)
    if (Ptr mate = GetPlayerById(teammateid))
      if (GetAngleDifference(aim, GetAngle(x, y, mate->x, mate->y), 1) > 45) teammateid = 0;
  return 0;
}

int TPlayer::UpdateTeamMateId_CPU() {
  teammateid = 0;
  if (!list) return 0;
  int best = 0;
  ForEachPlayer(*list, [&](const TPlayer& p) {
    if (p.teamid != teamid || !Eligible(p)) return;
    if (p.passpotential > best) {
      best = p.passpotential;
      teammateid = p.id;
    }
  });
  return 0;
}

int TPlayer::UpdatePassPotentialAll() {
  if (!list) return 0;
  for (const Ptr& p : *list) p->UpdatePassPotential();
  return 0;
}

int TPlayer::UpdatePassPotential() {
  int& P = passpotential;
  if (!Eligible(*this) || selectionno == 0) {
    P = 0;
    return 0;
  }
  P = 1;
  TBall* b = activeball.get();
  const bool carrier = b && b->controlledby.get() == this;

  // The tackling drill keeps its receivers guessing: a fresh draw every step.
  if (TTraining::trainingtype == kDrillTackling) {
    const bool free = distancetoopponent >= Yards(5);
    if (carrier) P = free ? RandomInt(70, 90) : RandomInt(1, 70);
    else P = passison && free ? RandomInt(1, 90) : 0;
    return 0;
  }

  if (b) {
    if (TEngine::SetPiece()) {
      if (b->setpiecetaker.get() == this) {
        P = 0;
        return 0;
      }
      if (matchstate == kStateCentre && b->setpiecebuddy.get() == this) {
        P = 10;
        return 0;
      }
    }
    if (b->lastkickmatchstate == kStateCentre) {
      if (b->lastkickedby.get() == this || carrier) P = 0;
      else if (distancetoball < Yards(40) && distancetoopponent > Yards(15))
        P += RandomInt(1, 3);
    }
  }

  if (distancetoopponent > Yards(8)) {
    P += 1;
  } else if (float(distancetogoal_opp) < Yards(30)) {
    if (Ptr opp = GetPlayerById(opponentid))
      if (opp->distancetogoal_own > distancetogoal_opp) P += 1;
  }

  const bool drill = TTraining::trainingtype > 0;
  if (!drill) {
    const float g = float(distancetogoal_opp);
    if (g < Yards(20)) P += 3;
    else if (g < Yards(40)) P += 2;
    else if (g < Yards(60)) P += 1;
  }

  if (carrier) {
    if (!drill) P += 1;
    if (CleanThrough()) P += 1;
    if (float(distancetogoal_opp) < Yards(16)) {
      P += 1;
      return 0;
    }
    std::shared_ptr<TTeam> team = GetMyTeam();
    const int t = team ? team->rating : 0;
    // The clock times the team id wraps as the game's integers do.
    const int32_t ct = WrapMul(currenttime, teamid);
    if ((t > 75 && ct % 4000 < 1000) || (t > 60 && ct % 6000 < 1000)) {
      int r = t / 15;
      ClampInt(r, 1, 10);
      if (distancetoopponent < Yards(float(r))) P -= 1;
    } else if (distancetoopponent > Yards(6)) {
      P += 1;
    }
    if (std::fabs(x) > float(sideline - 15)) P -= 1;
    if (std::fabs(y) > float(goalline - 15) && std::fabs(x) > float(sixyardside)) P -= 2;
    return 0;
  }

  if (b) {
    if (b->lastkickedby.get() == this && currenttime < b->kicktime + 1000) P -= 1;
    if (b->z > float(playerheight)) {
      if (distancetoball < Yards(5)) P -= 2;
      if (distancetoball < Yards(30)) P += 1;
      if (distancetoball > Yards(35)) P = 0;
    } else {
      if (distancetoball < Yards(5)) P -= 2;
      if (distancetoball < Yards(30)) P += 1;
      if (distancetoball > Yards(55)) P -= 1;
    }
  }

  if (goalside) {
    if (distancetogoal_own < distancetogoal_opp) P -= 1;
    else if (distancetoopponent < Yards(12.5f)) P -= 1;
  } else if (TEngine::SetPiece()) {
    P += 1;
  }

  if (offside) {
    P -= 1;
    if (matchstate != kStateInPlay) P = 0;
  }
  if (!passison) P -= 1;

  if (tamsen && calling) {
    if (currentprofile->relationteam > 60) P += 2;
    else if (currentprofile->relationteam > 30) P += 1;
  }

  if (matchstate == kStateCorner && distancetoball > Yards(10) &&
      float(distancetogoal_opp) > Yards(25))
    P -= 3;
  return 0;
}

}  // namespace kv
