// Where each player of a side wants to stand, once per step: his formation spot around the
// ball (or a fixed point at restarts), then the rules of the match state on top: kick-offs,
// throw-ins, walls and ten yards at free kicks, corners, goal kicks, celebrations,
// substitutions, and in open play the chasing, covering and marking of the side without the
// ball and the support of the side with it.
#include <cmath>
#include <optional>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "ui/GameGlobals.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

bool SentOff(const TPlayer& p) { return p.matchstats && p.matchstats->reds > 0; }

bool EligibleOutfield(const TPlayer& p) {
  return TTeam::Eligible(p) && p.selectionno >= 1;
}

// The wall at a free kick against the side: slot, wall man and the distance (yards from the
// side's own goal) under which he joins it.
struct WallMan {
  int slot, kind;
  float under;
};
constexpr WallMan kWall[] = {{10, 5, 60}, {8, 4, 50}, {7, 3, 40}, {6, 2, 35}, {5, 1, 30}};

// What every step of one update shares: the side, the ball, the direction of play, the pitch,
// and the reference point the formation spots are placed round (with whether the side counts as
// having the ball, and the formation's kind of spot).
struct Destinations {
  TTeam& team;
  TBall* b;
  int d;
  float W, L;
  bool keeperholds, inplay;
  float bx = 0, by = 0;
  int w = 0, k = 1;

  void Place(TPlayer& p, int slot, float rx, float ry, int wb, int kk) const {
    team.formation->GetPlayerXY(slot, rx, ry, W, L, d, wb, p.desx, p.desy, kk, 1);
  }
};

// The reference point and whether the side counts as having the ball.
void FindReference(Destinations& c) {
  TBall* b = c.b;
  if (!b) return;
  c.bx = b->x, c.by = b->y;
  const int ix = FloatToInt(c.bx), iy = FloatToInt(c.by);
  if (b->teaminpossession == c.team.id) {
    c.w = 1;
    // Still pinned back in its own box or crossing zone, it defends.
    if (c.inplay && !c.keeperholds &&
        (TPitch::InsidePenaltyBox(ix, iy, -c.d) || TPitch::InsideCrossZone(ix, iy, -c.d)))
      c.w = 0;
  } else if (!c.keeperholds) {
    // Deep in the other half the side pushes on even without the ball.
    if (TPitch::InsideCrossZone(ix, iy, c.d) || (c.inplay && TPitch::InsidePenaltyBox(ix, iy, c.d)))
      c.w = 1;
  }
}

// Drills: their intro and end hold the players; a running drill plays like a match. Gives the
// update's result when the drill settled every place.
std::optional<int> HoldForDrill(const Destinations& c) {
  const TMatchMode* mode = ActiveMode();
  if (!mode) return std::nullopt;
  TTeam& team = c.team;
  if (mode->Stage() == kStageIntro) {
    if (mode->KeepAwayRing()) {
      mode->PlaceRing(team);
      return 0;
    }
    const TPlayer::Ptr human = TPlayer::GetHumanPlayer();
    int sx = 0, sy = 0;
    mode->StartSpot(sx, sy);
    for (const TPlayer::Ptr& p : team.squad) {
      if (p->tamsen) {
        p->desx = float(sx), p->desy = float(sy);
      } else if (p->selectionno == 0) {
        p->UpdateKeeperPosition();
      } else if (human) {
        c.Place(*p, p->selectionno, human->x, human->y, 0, 1);
      }
    }
    return 0;
  }
  if (mode->Stage() == kStageOver) {
    for (const TPlayer::Ptr& p : team.squad) p->desx = p->x, p->desy = p->y;
    return 0;
  }
  return std::nullopt;
}

// The match state moves the reference or hands out fixed places (then the update's result).
std::optional<int> ApplyMatchState(Destinations& c) {
  TTeam& team = c.team;
  TBall* b = c.b;
  const int d = c.d;
  switch (matchglobals.matchstate) {
    case kStateTunnel: team.GetTunnelPositions(0); return 0;
    case kStateCentre: c.by = -Yards(35) * float(d); break;
    case kStateFreeKick:
      if (b) {
        const bool onball = b->teaminpossession == team.id;
        const float own = GetDistance(b->x, b->y, 0, float(-d * pitchglobals.goalline));
        const float att = GetDistance(b->x, b->y, 0, float(d * pitchglobals.goalline));
        if (own < Yards(45)) {
          if (onball) c.bx = c.by = 0, c.w = 0;
          else c.k = 3;
        } else if (att < Yards(45)) {
          if (onball) c.k = 3;
          else c.bx = c.by = 0, c.w = 0;
        }
      }
      break;
    case kStateCorner: c.bx = 0, c.k = 2; break;
    case kStateGoalKick: c.bx = c.by = 0, c.w = 0; break;
    case kStateShootOut:
    case kStateShootOutKick: team.GetShootoutPositions(); return 0;
    case kStateMatchOver: team.GetMatchOverPositions(); return 0;
    default: break;
  }
  return std::nullopt;
}

// Formation spots; the sent off and the bench head for the tunnel.
void PlaceFormation(const Destinations& c) {
  const TPlayer::Ptr drillhuman =
      ActiveMode() && ActiveMode()->ComputerShoots() ? TPlayer::GetHumanPlayer() : nullptr;
  // These two passes only write destinations: plain looks over the squad.
  ForEachPlayer(c.team.squad, [&](TPlayer& p) {
    if (p.selectionno == 0) {
      p.UpdateKeeperPosition();
    } else if (p.selectionno <= 10) {
      if (drillhuman) c.Place(p, p.selectionno, drillhuman->x, drillhuman->y, 0, c.k);
      else c.Place(p, p.selectionno, c.bx, c.by, c.w, c.k);
    }
  });
  ForEachPlayer(c.team.squad, [](TPlayer& p) {
    if (!TTeam::Eligible(p)) p.GetTunnelPosition(0);
  });
}

// Corners: the side's chosen spots in the box, attackers from the top slots down, defenders
// from slot 4 up on the same spots seen from the other end.
void PlaceForCorner(const Destinations& c) {
  TTeam& team = c.team;
  const bool taking = c.b->teaminpossession == team.id;
  int n = 1;
  for (const std::shared_ptr<TMyVector>& spot : team.cornerformation) {
    if (TPlayer::Ptr p = team.GetPlayerBySelectionNo(taking ? 11 - n : n + 3)) {
      p->desx = float(spot->X);
      p->desy = float(taking ? spot->Y : -spot->Y);
    }
    ++n;
  }
}

// The taker behind the ball and his buddy beside it (at a kick-off, everybody else back in his
// own half).
void PlaceTakerAndBuddy(const Destinations& c) {
  TTeam& team = c.team;
  TBall* b = c.b;
  const int d = c.d;
  const TPlayer::Ptr taker = b->setpiecetaker;
  const TPlayer::Ptr buddy = b->setpiecebuddy;
  const float sx = float(b->setpiecex), sy = float(b->setpiecey);
  const bool kickoff = matchglobals.matchstate == kStateCentre;
  if (taker->teamid == team.id) {
    if (kickoff) {
      taker->desx = sx + Yards(0.5f), taker->desy = sy;
    } else {
      const double a = (taker->joy ? taker->joy->direction.Value() : 0) + 180.0;
      taker->desx = sx + float(CosDeg(a) * Yards(0.5f));
      taker->desy = sy + float(SinDeg(a) * Yards(0.5f));
    }
  }
  if (buddy && buddy->teamid == team.id) {
    if (kickoff) {
      buddy->desx = sx - Yards(3), buddy->desy = sy;
    } else {
      // Toward the middle of the pitch; at a throw-in he moves about to get free.
      float ox = 10, oy = 5;
      if (matchglobals.matchstate == kStateThrowIn) {
        const int t = frameclock.currenttime % 4500;
        ox = 8, oy = 4;
        if (t < 1500) ox = 12, oy = 8;
        else if (t < 3000) ox = 16, oy = 12;
      }
      int px = FloatToInt(Yards(ox)), py = FloatToInt(Yards(oy));
      if (b->setpiecex > 0) px = -px;
      if (b->setpiecey > 0) py = -py;
      buddy->desx = float(FloatToInt(sx + float(px)));
      buddy->desy = float(FloatToInt(sy + float(py)));
    }
  }
  if (kickoff) {
    // Everybody in his own half for the kick-off.
    for (const TPlayer::Ptr& p : team.squad) {
      if (d == -1 && p->desy < 0) p->desy = 10;
      if (d == 1 && p->desy > 0) p->desy = -10;
    }
  }
}

// A substitution under way: the man coming on waits at the line until the other is off. True
// when a man was sent to wait, which ends the update.
bool HoldSubstitute(TTeam& team) {
  if (team.squad.Count() <= 11) return false;
  bool suboff = false;
  for (const TPlayer::Ptr& p : team.squad)
    if (p->selectionno > 10 && TPitch::IsOnPitch(FloatToInt(p->x), FloatToInt(p->y)))
      suboff = true;
  if (!suboff) return false;
  for (const TPlayer::Ptr& p : team.squad) {
    if (p->selectionno <= 10 && p->x < float(-pitchglobals.sideline)) {
      p->desx = float(-pitchglobals.sideline - 20), p->desy = 0;
      return true;
    }
  }
  return false;
}

// Ten yards from the ball; out of both boxes at goal kicks and penalties.
void KeepClearOfRestart(const Destinations& c) {
  TTeam& team = c.team;
  TBall* b = c.b;
  const TPlayer::Ptr taker = b->setpiecetaker;
  const TPlayer::Ptr buddy = b->setpiecebuddy;
  const float sx = float(b->setpiecex), sy = float(b->setpiecey);
  const bool boxclear = matchglobals.matchstate == kStateGoalKick || matchglobals.matchstate == kStatePenalty ||
                        matchglobals.matchstate == kStateShootOut;
  // Where a man may run at all (the bounds of his movement) and the room he keeps round the
  // ball. Held on a line (the edge of the box at goal kicks and penalties, which passes within
  // six yards of the penalty spot, or the edge of where he may run), he steps along it until
  // he is clear of the ball again: otherwise he could never reach his place, or would stand
  // too near, and the restart would never be ready.
  const float reachx = float(FloatToInt(float(pitchglobals.sideline) + Yards(9)));
  const float reachy = float(FloatToInt(float(pitchglobals.goalline) + Yards(5)));
  const float clear = float(playertunables.playerradius) + Yards(10);
  auto along = [&](float& free, float fixed, float spotfree, float spotfixed) {
    const float d = fixed - spotfixed;
    if (std::fabs(d) < clear && std::hypot(free - spotfree, d) < clear)
      free = spotfree + (free < spotfree ? -1.0f : 1.0f) * std::sqrt(clear * clear - d * d);
  };
  for (const TPlayer::Ptr& p : team.squad) {
    if (!EligibleOutfield(*p) || p == taker || p == buddy) continue;
    if (p->x == sx && p->y == sy) continue;
    p->MoveYardsClear(10, b->setpiecex, b->setpiecey);
    if (boxclear) {
      ClampFloat(p->desy, float(-pitchglobals.penboxd), float(pitchglobals.penboxd));
      along(p->desx, p->desy, sx, sy);
    }
    if (std::fabs(p->desx) > reachx) {
      ClampFloat(p->desx, -reachx, reachx);
      along(p->desy, p->desx, sy, sx);
    }
    if (std::fabs(p->desy) > reachy) {
      ClampFloat(p->desy, -reachy, reachy);
      along(p->desx, p->desy, sx, sy);
    }
  }
}

// A restart waiting to be taken. True when the update ends here (a substitute was sent to wait).
bool PlaceForRestart(const Destinations& c) {
  TTeam& team = c.team;
  TBall* b = c.b;
  PlaceTakerAndBuddy(c);
  if (HoldSubstitute(team)) return true;
  // The wall at a free kick against the side: more men the nearer the kick.
  if (matchglobals.matchstate == kStateFreeKick && b->teaminpossession != team.id) {
    const float sx = float(b->setpiecex), sy = float(b->setpiecey);
    const float dist = GetDistance(sx, sy, 0, float(-c.d * pitchglobals.goalline));
    for (const WallMan& man : kWall) {
      if (dist >= Yards(man.under)) continue;
      TPlayer::Ptr p = team.GetPlayerBySelectionNo(man.slot);
      if (p && TTeam::Eligible(*p)) team.GetWallLocation(man.kind, sx, sy, p->desx, p->desy);
    }
  }
  KeepClearOfRestart(c);
  return false;
}

// A goal of this side: the scorer runs off to celebrate (or fetches the ball when there is no
// time to lose) and his team-mates run to him.
void Celebrate(const Destinations& c) {
  TTeam& team = c.team;
  TBall* b = c.b;
  const int d = c.d;
  TPlayer& s = *matchglobals.goalscorer;
  if (!(GetDistance(s.x, s.y, 0, float(d * pitchglobals.goalline)) <
        GetDistance(s.x, s.y, 0, float(-d * pitchglobals.goalline))))
    return;
  if (s.controller == 0) {
    const int behind = team.GetLosingBy();
    if (behind > 1 || (behind >= 1 && matchglobals.matchminute > 70)) {
      if (!b->controlledby) s.desx = b->x, s.desy = b->y;
      else s.desx = 0, s.desy = 0;
    } else {
      const float sgnx = s.x < 0 ? -1.0f : 1.0f, sgny = s.y < 0 ? -1.0f : 1.0f;
      switch (matchglobals.matchminute % 3) {
        case 0: s.desx = float(pitchglobals.sideline) * 0.5f * sgnx, s.desy = float(pitchglobals.goalline) * sgny; break;
        case 1: s.desx = float(-pitchglobals.sideline), s.desy = s.y; break;
        default: s.desx = float(pitchglobals.sideline) * 0.6f, s.desy = s.y; break;
      }
    }
  }
  for (const TPlayer::Ptr& p : team.squad) {
    if (p.get() == &s || !TTeam::Eligible(*p)) continue;
    if (GetDistance(p->x, p->y, s.x, s.y) >= Yards(40)) continue;
    const double a = GetAngle(p->x, p->y, s.x, s.y) + 180 + 5 * p->selectionno;
    p->desx = s.x + float(CosDeg(a) * Yards(2));
    p->desy = s.y + float(SinDeg(a) * Yards(2));
  }
}

// A loose ball: the man it was meant for and the nearest man go for it.
void GoForLooseBall(const Destinations& c) {
  if (ActiveMode() && !ActiveMode()->KeepAwayRing()) return;
  TTeam& team = c.team;
  TBall* b = c.b;
  TPlayer::Ptr receiver = b->passtoid > 0 ? TPlayer::GetPlayerById(b->passtoid) : nullptr;
  if (receiver && receiver->teamid != team.id) receiver.reset();
  if (receiver) receiver->InterceptBall(b->Ref());
  TPlayer::Ptr nearest = team.GetPlayerNearestToXY(float(FloatToInt(b->metax)),
                                                   float(FloatToInt(b->metay)), 0, nullptr, 0);
  if (nearest && nearest != receiver && nearest->selectionno != 0)
    nearest->InterceptBall(b->Ref());
}

// With the ball: the carrier dribbles and the others get out of his way and free for a pass.
void SupportCarrier(const Destinations& c, const TPlayer::Ptr& carrier) {
  if (ActiveMode() && ActiveMode()->KeepAwayRing()) return;
  carrier->DoDribbling();
  for (const TPlayer::Ptr& p : c.team.squad) {
    if (!EligibleOutfield(*p) || p == carrier) continue;
    // Out of the carrier's way: the spot of his slot further forward.
    if (GetDistance(p->desx, p->desy, carrier->x, carrier->y) < Yards(15))
      c.Place(*p, carrier->selectionno, c.bx, c.by + Yards(15) * float(c.d), c.w, c.k);
    // Near the ball and not free for a pass: get away from the man marking him.
    if (p->distancetoball < Yards(30) && p->passison == 0) {
      if (TPlayer::Ptr opp = TPlayer::GetPlayerById(p->opponentid))
        p->DoRepulsion(opp->x, opp->y, p->desx, p->desy, 2.5 * pitchglobals.pitchscale);
    }
  }
}

// Without the ball: one chases, one covers, and the men near the goal are marked.
void DefendWithoutBall(const Destinations& c, const TPlayer::Ptr& carrier) {
  TTeam& team = c.team;
  TBall* b = c.b;
  playerglobals.playersortmode = 13;
  team.squad.Sort();
  TPlayer::Ptr chaser, coverer, second;
  for (const TPlayer::Ptr& p : team.squad) {
    if (!EligibleOutfield(*p)) continue;
    if (!chaser) {
      chaser = p;
      p->ChaseBall(b->x, b->y, carrier);
    } else {
      coverer = p;
      p->GetCoveringLocation(b->x, b->y);
      break;
    }
  }
  if (chaser && !chaser->goalside) {
    // The chaser is beaten: the nearest man goal-side goes too.
    playerglobals.playersortmode = 10;
    team.squad.Sort();
    for (const TPlayer::Ptr& p : team.squad) {
      if (!EligibleOutfield(*p) || p == chaser || p == coverer || !p->goalside) continue;
      second = p;
      p->ChaseBall(b->x, b->y, carrier);
      break;
    }
  }
  const std::shared_ptr<TTeam> opp = matchglobals.matchhometeam.get() == &team ? matchglobals.matchawayteam
                                     : matchglobals.matchawayteam.get() == &team ? matchglobals.matchhometeam
                                                                    : nullptr;
  if (!opp) return;
  for (const TPlayer::Ptr& o : opp->squad) {
    if (!EligibleOutfield(*o) || float(o->distancetogoal_opp) >= Yards(45)) continue;
    TPlayer::Ptr marker;
    float best = 0;
    for (const TPlayer::Ptr& p : team.squad) {
      if (!EligibleOutfield(*p) || p == chaser || p == coverer || p == second) continue;
      const float dist = GetDistance(p->x, p->y, o->x, o->y);
      if (!marker || dist < best) marker = p, best = dist;
    }
    if (marker) marker->desx = o->metax, marker->desy = o->metay;
  }
}

// Open play: a loose ball, the side's own ball, or the other side's.
void PlayOpenPlay(const Destinations& c) {
  const TPlayer::Ptr carrier = c.b->controlledby;
  if (!carrier) GoForLooseBall(c);
  else if (carrier->teamid == c.team.id) SupportCarrier(c, carrier);
  else if (c.team.controller == 0 || c.team.tamsenselno > 0) DefendWithoutBall(c, carrier);
}

}  // namespace

int TTeam::UpdatePlayerDestinations() {
  if (!formation) return 0;
  TBall* b = balllist.active.get();
  Destinations c{.team = *this,
                 .b = b,
                 .d = GetShootingDirection(),
                 .W = 2.0f * float(pitchglobals.sideline),
                 .L = 2.0f * float(pitchglobals.goalline),
                 .keeperholds = b && b->KeeperHolding(),
                 .inplay = matchglobals.matchstate == kStateInPlay};
  FindReference(c);
  if (const std::optional<int> held = HoldForDrill(c)) return *held;
  if (const std::optional<int> fixed = ApplyMatchState(c)) return *fixed;
  // A keeper with the ball in his hands: everybody back to shape round the centre.
  if (c.keeperholds) c.bx = c.by = 0, c.w = 0;

  PlaceFormation(c);
  if (matchglobals.matchstate == kStateCorner && b) PlaceForCorner(c);
  if (ActiveMode() && ActiveMode()->KeepAwayRing()) ActiveMode()->PlaceRing(*this);
  if (!b) return 0;

  if (TEngine::SetPiece() && b->setpiecetaker && PlaceForRestart(c)) return 0;
  if (matchglobals.matchstate == kStateGoal && matchglobals.goalscorer && matchglobals.goalscorer->teamid == id) Celebrate(c);
  if (c.inplay && !c.keeperholds) PlayOpenPlay(c);

  // In open play nobody aims off the pitch.
  if (c.inplay) {
    ForEachPlayer(squad, [](TPlayer& p) {
      if (p.selectionno <= 10 && !SentOff(p)) TPitch::ValidateOnPitch(p.desx, p.desy);
    });
  }
  return 0;
}

}  // namespace kv
