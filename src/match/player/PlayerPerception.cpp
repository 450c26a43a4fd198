// The per-step update of a footballer and what he perceives: the ball, the goals, the nearest
// opponent, the pass receiver and how attractive he is as a receiver himself. Every result is
// a plain value on the record, recomputed each step; nothing here allocates.
#include <cmath>
#include <cstdint>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Graphics.h"
#include "ui/GameGlobals.h"
#include "ui/ScreenMessage.h"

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

void TPlayer::UpdateAll() {
  CheckPlayerContactAll();
  if (playerglobals.players) {
    const THumanHold hold;
    for (const Ptr& p : *playerglobals.players) p->Update();
  }
  UpdatePassPotentialAll();
}

void TPlayer::Update() {
  if (playerglobals.slidechannel) SetChannelVolume(playerglobals.slidechannel, matchvolumes.matchfxvolume);
  if (playerglobals.fallchannel) SetChannelVolume(playerglobals.fallchannel, matchvolumes.matchfxvolume);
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
  // and while nothing covers the screen, for the next day's newspaper: the engine takes it
  // from the next frame it draws (a step drawn by nobody, while time is skipped, takes none).
  if (tamsen) {
    matchglobals.photowanted = !CelebrationPhoto() && matchglobals.matchstate == kStateGoal && PlayerCelebrating() &&
                               TScreenMessage::Count() == 0 && TParticle::Count() == 0 &&
                               frame >= int(currentanim->size()) / 2;
    matchglobals.photox = x;
    matchglobals.photoy = y - 10;
  }
}

void TPlayer::UpdateCalling() {
  if (calling == 0) return;
  if (controller != 1 || frameclock.currenttime > calling + 2000) calling = 0;
}

void TPlayer::UpdateFundamentals() {
  const int d = GetShootingDirection();
  const float ownx = 0, owny = float(-d * pitchglobals.goalline);
  const float oppx = 0, oppy = float(d * pitchglobals.goalline);
  directiontogoal_own.Measure(x, y, ownx, owny);
  distancetogoal_own = T(GetDistance(x, y, ownx, owny));
  directiontogoal_opp.Measure(x, y, oppx, oppy);
  distancetogoal_opp = T(GetDistance(x, y, oppx, oppy));

  if (TBall* b = balllist.active.get()) {
    distancetoball = GetDistance(x, y, b->x, b->y);
    if (distancetoball > 1) directiontoball.Measure(x, y, b->x, b->y);
    distancetometaball = GetDistance(x, y, b->metax, b->metay);

    goalside = GetDistance(b->x, b->y, ownx, owny) > float(distancetogoal_own) ? 1 : 0;

    // Under the header spot with the ball above him; failing that, at the dive spot with the
    // ball above his waist. A descending high ball sets both spots, so the dive spot is tried
    // whenever the header spot is no good.
    const float r = float(playertunables.jumpspotradius);
    const bool near = distancetoball < 2 * r;
    const bool header = near && b->jumpx != 0 && GetDistance(x, y, b->jumpx, b->jumpy) < r &&
                        b->z > float(playertunables.playerheight);
    const bool dive = near && b->divex != 0 && GetDistance(x, y, b->divex, b->divey) < r &&
                      b->z > float(playertunables.playerheight) * 0.5f;
    jumpspotgood = header || dive ? 1 : 0;
    passison = b->CanSeePlayer(*this);
  }
  if (matchglobals.matchstate != kStateGoal) bonus = 0;
  UpdateOpponent();
}

int TPlayer::UpdateOpponent() {
  opponentid = 0;
  distancetoopponent = 0;
  if (!playerglobals.players) return 0;
  // Kept in locals while the walk runs, so that no player's record is read back for them.
  const float mx = x, my = y;
  const int myteam = teamid;
  int found = 0, best = 0;
  double bestsquare = INFINITY;  // best squared once a man is found
  bool any = false;
  ForEachPlayer(*playerglobals.players, [&](const TPlayer& p) {
    if (p.teamid == myteam) return;
    // GetDistance's square. A man whose square is at least best squared is at least best
    // away, rounded root and all (best is a float's whole value), so he is never nearer; a
    // square too big for that to be exact goes on to be measured.
    const float dx = mx - p.x, dy = my - p.y;
    const float square = dx * dx + dy * dy;
    if (double(square) >= bestsquare && square < 1e15f) return;
    if (!Eligible(p)) return;
    const int dist = T(std::sqrt(square));
    if (found == 0 || dist < best) {
      best = dist;
      found = p.id;
      bestsquare = found != 0 ? double(best) * double(best) : INFINITY;
      any = true;
    }
  });
  opponentid = found;
  if (any) distancetoopponent = float(best);
  return 0;
}

namespace {

// The team-mate with the best pass potential (the first of equals), and his id as the player's
// team-mate (0 for none).
const TPlayer* BestPassTarget(TPlayer& me) {
  me.teammateid = 0;
  if (!playerglobals.players) return nullptr;
  const TPlayer* mate = nullptr;
  int best = 0;
  ForEachPlayer(*playerglobals.players, [&](const TPlayer& p) {
    // Most men are no better than the best so far: that is asked first.
    if (p.passpotential > best && p.teamid == me.teamid && Eligible(p)) {
      best = p.passpotential;
      mate = &p;
    }
  });
  if (mate) me.teammateid = mate->id;
  return mate;
}

}  // namespace

void TPlayer::UpdateTeamMateId() {
  const TPlayer* cpumate = nullptr;
  TBall* b = balllist.active.get();
  if (matchglobals.matchstate == kStateCentre) {
    if (b && b->setpiecebuddy) teammateid = b->setpiecebuddy->id;
  } else if (controller == 1) {
    UpdateTeamMateId_Human();
  } else {
    cpumate = BestPassTarget(*this);
  }
  directiontoteammate = joy ? joy->direction.WholeWhenRead() : TWholeAngle(0);
  if (teammateid <= 0) return;
  // The computer's choice is the man its walk found (ids are unique in a match); a mate named
  // any other way is looked up by his id.
  const TPlayer* mate = cpumate && cpumate->id == teammateid ? cpumate : GetPlayerById(teammateid).get();
  if (mate) {
    directiontoteammate.Measure(x, y, mate->metax, mate->metay);
    distancetoteammate = GetDistance(x, y, mate->metax, mate->metay);
  }
}

void TPlayer::UpdateTeamMateId_Human() {
  if (frameclock.currenttime < lastchangedteammateid + 100) return;
  lastchangedteammateid = frameclock.currenttime;

  const float aim = joy && joy->force >= 0.2f ? joy->direction.Value() : direction;
  // The goal is the first candidate: a stick pointing at it with nobody near that line shoots.
  int f = T(GetAngleDifference(aim, float(directiontogoal_opp), 1));
  int e = distancetogoal_opp;
  teammateid = 0;
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) {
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
}

int TPlayer::UpdateTeamMateId_CPU() {
  BestPassTarget(*this);
  return 0;
}

void TPlayer::UpdatePassPotentialAll() {
  if (!playerglobals.players) return;
  // Weighing a receiver leaves the list alone: a plain walk.
  playerglobals.players->ForEach([](TPlayer& p) { p.UpdatePassPotential(); });
}

namespace {

// The tackling drill keeps its receivers guessing: a fresh draw every step.
void DrillPassPotential(TPlayer& p, bool carrier) {
  int& P = p.passpotential;
  const bool free = p.distancetoopponent >= Yards(5);
  if (carrier) P = free ? RandomInt(70, 90) : RandomInt(1, 70);
  else P = p.passison && free ? RandomInt(1, 90) : 0;
}

// At a restart the taker is no target and the kick-off's buddy the only one; just after the
// kick-off the men near the ball with room are. True when the restart settled the value.
bool RestartPassPotential(TPlayer& p, const TBall& b, bool carrier) {
  int& P = p.passpotential;
  if (TEngine::SetPiece()) {
    if (b.setpiecetaker.get() == &p) {
      P = 0;
      return true;
    }
    if (matchglobals.matchstate == kStateCentre && b.setpiecebuddy.get() == &p) {
      P = 10;
      return true;
    }
  }
  if (b.lastkickmatchstate == kStateCentre) {
    if (b.lastkickedby.get() == &p || carrier) P = 0;
    else if (p.distancetoball < Yards(40) && p.distancetoopponent > Yards(15))
      P += RandomInt(1, 3);
  }
  return false;
}

// Room from his man, or being nearer the goal than him, and nearness to the goal itself.
void SpacePassPotential(TPlayer& p, bool drill) {
  int& P = p.passpotential;
  if (p.distancetoopponent > Yards(8)) {
    P += 1;
  } else if (float(p.distancetogoal_opp) < Yards(30)) {
    if (TPlayer::Ptr opp = TPlayer::GetPlayerById(p.opponentid))
      if (opp->distancetogoal_own > p.distancetogoal_opp) P += 1;
  }

  if (!drill) {
    const float g = float(p.distancetogoal_opp);
    if (g < Yards(20)) P += 3;
    else if (g < Yards(40)) P += 2;
    else if (g < Yards(60)) P += 1;
  }
}

// The carrier: clean through or close in, pressed by a good side's marking, or hemmed in at
// the lines.
void CarrierPassPotential(TPlayer& p, bool drill) {
  int& P = p.passpotential;
  if (!drill) P += 1;
  if (p.CleanThrough()) P += 1;
  if (float(p.distancetogoal_opp) < Yards(16)) {
    P += 1;
    return;
  }
  std::shared_ptr<TTeam> team = p.GetMyTeam();
  const int t = team ? team->rating : 0;
  // The clock times the team id wraps as the game's integers do.
  const int32_t ct = WrapMul(frameclock.currenttime, p.teamid);
  if ((t > 75 && ct % 4000 < 1000) || (t > 60 && ct % 6000 < 1000)) {
    int r = t / 15;
    ClampInt(r, 1, 10);
    if (p.distancetoopponent < Yards(float(r))) P -= 1;
  } else if (p.distancetoopponent > Yards(6)) {
    P += 1;
  }
  if (std::fabs(p.x) > float(pitchglobals.sideline - 15)) P -= 1;
  if (std::fabs(p.y) > float(pitchglobals.goalline - 15) && std::fabs(p.x) > float(pitchglobals.sixyardside)) P -= 2;
}

// A man without the ball: how far the ball is (in the air or on the ground), whether he is
// goal-side, offside or free, his call and the crowd in the box at corners.
void ReceiverPassPotential(TPlayer& p, const TBall* b) {
  int& P = p.passpotential;
  if (b) {
    if (b->lastkickedby.get() == &p && frameclock.currenttime < b->kicktime + 1000) P -= 1;
    if (b->z > float(playertunables.playerheight)) {
      if (p.distancetoball < Yards(5)) P -= 2;
      if (p.distancetoball < Yards(30)) P += 1;
      if (p.distancetoball > Yards(35)) P = 0;
    } else {
      if (p.distancetoball < Yards(5)) P -= 2;
      if (p.distancetoball < Yards(30)) P += 1;
      if (p.distancetoball > Yards(55)) P -= 1;
    }
  }

  if (p.goalside) {
    if (p.distancetogoal_own < p.distancetogoal_opp) P -= 1;
    else if (p.distancetoopponent < Yards(12.5f)) P -= 1;
  } else if (TEngine::SetPiece()) {
    P += 1;
  }

  if (p.offside) {
    P -= 1;
    if (matchglobals.matchstate != kStateInPlay) P = 0;
  }
  if (!p.passison) P -= 1;

  if (p.tamsen && p.calling) {
    const int team = MatchUser().relationteam;
    if (team > 60) P += 2;
    else if (team > 30) P += 1;
  }

  if (matchglobals.matchstate == kStateCorner && p.distancetoball > Yards(10) &&
      float(p.distancetogoal_opp) > Yards(25))
    P -= 3;
}

}  // namespace

void TPlayer::UpdatePassPotential() {
  if (!Eligible(*this) || selectionno == 0) {
    passpotential = 0;
    return;
  }
  passpotential = 1;
  TBall* b = balllist.active.get();
  const bool carrier = b && b->controlledby.get() == this;

  if (ActiveMode() && ActiveMode()->KeepAwayRing()) {
    DrillPassPotential(*this, carrier);
    return;
  }
  if (b && RestartPassPotential(*this, *b, carrier)) return;

  const bool drill = ActiveMode() != nullptr;
  SpacePassPotential(*this, drill);
  if (carrier) CarrierPassPotential(*this, drill);
  else ReceiverPassPotential(*this, b);
}

}  // namespace kv
