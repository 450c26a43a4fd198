// Players meeting players: collisions, the referee's view of a challenge, cards and injuries,
// and whether a player is clean through on goal.
#include <cmath>
#include <span>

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
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Overlap.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }

int T(float v) { return FloatToInt(v); }

bool OnPitch(const TPlayer& p) { return p.selectionno < 11; }

// A keeper on the ground: diving, fallen after a dive or down for a low catch.
bool KeeperOnGround(const TPlayer& p) {
  return (p.currentanim == &animDiveGK || p.currentanim == &animDiveFallGK ||
          p.currentanim == &animCatchLowGK) &&
         p.z < 10;
}

// The sprites of P and Q placed as drawn (each mirrored when facing left, Q flipped upright
// or upside down by which of them is further up the pitch), Q's feet lowered by qdrop.
bool SpritesMeet(const TPlayer& p, const TPlayer& q, float qdrop) {
  const float sxp = p.facing == 0 ? -playertunables.spritescale : playertunables.spritescale;
  const float sxq = q.facing == 0 ? -playertunables.spritescale : playertunables.spritescale;
  const float syq = p.y < q.y ? -playertunables.spritescale : playertunables.spritescale;
  return ImagesOverlap(p.imgPlayer, float(T(p.x)), float(T(p.y)), p.imageframenumber,
                       p.spriterotation, sxp, playertunables.spritescale, q.imgPlayer, float(T(q.x)),
                       float(T(q.y + qdrop)), q.imageframenumber, q.spriterotation, sxq,
                       syq) != 0;
}

// Index of the player's side in the team statistics: 0 home, 1 away.
int SideIndex(const TPlayer& p) {
  return matchglobals.matchhometeam && matchglobals.matchhometeam->id == p.teamid ? 0 : 1;
}

void Boo() {
  if (!ActiveMode() && matchsounds.sndCrowdBoo) PlaySound(matchsounds.sndCrowdBoo, matchsounds.crowdchannel);
}

void CardBanner(const char* key, int duration, const Image& card) {
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText(key)), duration, matchfonts.bmfntMatchL, card, 2.0f,
                         u"FFFFFF");
}

// The restart for the side of the player fouled, at his feet.
void FreeKickFor(const TPlayer& victim) {
  const int side = matchglobals.matchhometeam && matchglobals.matchhometeam->id == victim.teamid ? 1 : 2;
  TEngine::SetUpSetPiece(kStateFreeKick, side, T(victim.x), T(victim.y));
}

// P against Q for one step; true when a foul was given (the whole check then ends).
bool Challenge(const TPlayer::Ptr& p, const TPlayer::Ptr& q) {
  // Asked afresh for every pair: a restart or a tackle may have put another ball in play.
  TBall* b = balllist.active.get();
  if (p->PlayerSliding() && GetDistance(p->x, p->y, q->x, q->y) < Yards(1.25f) &&
      SpritesMeet(*p, *q, 10)) {
    return p->CheckFoul(q) != 0;
  }
  if (KeeperOnGround(*p) && SpritesMeet(*p, *q, 0)) {
    if (b && b->controlledby == q) p->BlockSave();
    else p->CheckFoul(q);
    return false;
  }
  if (b && b->controlledby == q && p->PlayerOnFeet() && q->selectionno != 0 &&
      GetDistance(p->x, p->y, q->x, q->y) < float(playertunables.playerradius)) {
    // Meeting the dribbler head-on, the better tackler wins it from a wider angle.
    const int L = T(115 - p->tackling);
    if (p->facing != q->facing && GetAngleDifference(p->direction, q->direction, 1) > float(L))
      p->BlockTackle();
  }
  return false;
}

// Whether Challenge would do anything with P against Q: its tests without their effects.
bool Acts(const TPlayer& p, const TPlayer& q, const TBall* b) {
  if (p.PlayerSliding() && GetDistance(p.x, p.y, q.x, q.y) < Yards(1.25f) && SpritesMeet(p, q, 10))
    return true;
  if (KeeperOnGround(p) && SpritesMeet(p, q, 0)) return true;
  return b && b->controlledby.get() == &q && p.PlayerOnFeet() && q.selectionno != 0 &&
         GetDistance(p.x, p.y, q.x, q.y) < float(playertunables.playerradius) && p.facing != q.facing &&
         GetAngleDifference(p.direction, q.direction, 1) > float(T(115 - p.tackling));
}

// Whether any pair of the contact check meets at all this step. Most steps nobody slides, no
// keeper is down and nobody stands close enough to the dribbler to take the ball, and then a
// plain look, which keeps no references, answers for the whole check.
bool AnyChallenge() {
  const TBall* b = balllist.active.get();
  const TPlayer* carrier = b ? b->controlledby.get() : nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    const TTeam& ps = pass == 0 ? *matchglobals.matchhometeam : *matchglobals.matchawayteam;
    const TTeam& qs = pass == 0 ? *matchglobals.matchawayteam : *matchglobals.matchhometeam;
    // A man on his feet only ever meets the dribbler, and only when the dribbler is Q's.
    const bool carrierinqs =
        carrier && qs.squad.FindFirst([carrier](const TPlayer& q) { return &q == carrier; });
    const bool carrierup = carrierinqs && OnPitch(*carrier) && carrier->PlayerOnFeet();
    bool met = false;
    ps.squad.FindFirst([&](const TPlayer& p) {
      if (!OnPitch(p)) return false;
      if (!p.PlayerSliding() && !KeeperOnGround(p)) {
        met = carrierup && Acts(p, *carrier, b);
      } else {
        met = qs.squad.FindFirst([&](const TPlayer& q) {
          return OnPitch(q) && q.PlayerOnFeet() && Acts(p, q, b);
        }) != nullptr;
      }
      return met;
    });
    if (met) return true;
  }
  return false;
}

// Whether two men of opposite sides stand within the radius of each other along both x and y,
// each pair asked once (the test reads the same either way round).
bool AnyOpponentsWithin(std::span<const TPlayer::Ptr> slots, float radius) {
  for (size_t i = 0; i < slots.size(); ++i) {
    const TPlayer* a = slots[i].get();
    if (!a) continue;
    const float ax = a->x, ay = a->y;
    const int side = a->teamid;
    for (size_t j = i + 1; j < slots.size(); ++j) {
      const TPlayer* o = slots[j].get();
      if (o && o->teamid != side && std::fabs(ax - o->x) < radius && std::fabs(ay - o->y) < radius) return true;
    }
  }
  return false;
}

// Two players closer than the collision radius: both pushed out by the whole overlap.
void Collide(TPlayer& a, TPlayer& b) {
  const float d = GetDistance(a.x, a.y, b.x, b.y);
  if (d >= float(playertunables.playerradius)) return;
  const double angle = ATan2Deg(a.y - b.y, a.x - b.x);
  const float overlap = float(playertunables.playerradius) - d;
  a.x += float(CosDeg(angle)) * overlap;
  a.y += float(SinDeg(angle)) * overlap;
  b.x += float(CosDeg(angle + 180)) * overlap;
  b.y += float(SinDeg(angle + 180)) * overlap;
}

}  // namespace

int TPlayer::CheckPlayerContactAll() {
  if (matchglobals.matchstate != kStateInPlay || !matchglobals.matchhometeam || !matchglobals.matchawayteam) return 0;
  // The pairs that meet may foul, tackle, book or even replace a player: those steps walk the
  // squads with traversals that survive it.
  if (AnyChallenge()) {
    for (int pass = 0; pass < 2; ++pass) {
      const TTeam& ps = pass == 0 ? *matchglobals.matchhometeam : *matchglobals.matchawayteam;
      const TTeam& qs = pass == 0 ? *matchglobals.matchawayteam : *matchglobals.matchhometeam;
      for (const Ptr& p : ps.squad) {
        if (!OnPitch(*p)) continue;
        for (const Ptr& q : qs.squad) {
          if (!OnPitch(*q) || !q->PlayerOnFeet()) continue;
          if (Challenge(p, q)) return 0;
        }
      }
    }
  }
  if (!playerglobals.players) return 0;
  // Collisions only move players, so a plain look over every ordered pair will do. Whether a
  // man is on his feet does not change here; apart by the radius along x or y is never closer
  // than it.
  const float radius = float(playertunables.playerradius);
  const bool boxed = radius <= 4096;  // the square of the radius is exact
  // Nobody moves before the first collision, so on a step where no two men of opposite sides
  // stand that close there is none: the unordered pairs answer that for all the ordered ones.
  if (boxed && !AnyOpponentsWithin(playerglobals.players->Slots(), radius)) return 0;
  // A's side and place are kept in locals (he is never of O's side, so never O himself), and
  // his place read again only after a collision moved him.
  ForEachPlayer(*playerglobals.players, [&](TPlayer& a) {
    if (!a.PlayerOnFeet()) return;
    const int side = a.teamid;
    float ax = a.x, ay = a.y;
    ForEachPlayer(*playerglobals.players, [&](TPlayer& o) {
      if (o.teamid == side) return;
      if (boxed && (!(std::fabs(ax - o.x) < radius) || !(std::fabs(ay - o.y) < radius))) return;
      if (GetDistance(ax, ay, o.x, o.y) < radius && o.PlayerOnFeet()) {
        Collide(a, o);
        ax = a.x;
        ay = a.y;
      }
    });
  });
  return 0;
}

void TPlayer::DoCollision(const Ptr& a, const Ptr& b) {
  Collide(*a, *b);
}

int TPlayer::CheckFoul(const Ptr& victim) {
  if (!victim || matchglobals.matchstate != kStateInPlay || ActiveMode()) return 0;
  TBall* b = balllist.active.get();

  if (victim->KeeperHoldingBall()) {
    // Only a slide into the keeper in the box, without having touched the ball, is punished.
    if (PlayerSliding() &&
        TPitch::InsidePenaltyBox(T(x), T(y), GetShootingDirection()) &&
        !(b && b->lasttouchedby.get() == this)) {
      WriteLog(u"Foul: Slide on keeper!");
      YellowCard();
      victim->DoAnimFall();
      Boo();
      FreeKickFor(*victim);
      return 1;
    }
    WriteLog(u"Don't block tackle keeper.");
    return 0;
  }

  victim->DoAnimFall();
  if (b && b->controlledby && b->controlledby != victim) return 0;
  // The referee judges the distance the offender perceived (distancetoball): in the contact
  // check at the head of a step that is the last step's look, as every player acts on it.
  const float toball = distancetoball;
  if (!b || toball > Yards(10)) {
    WriteLog(u"No Foul: Too far from ball");
    return 0;
  }
  if (b->lastkickedby.get() == this) {
    WriteLog(u"No Foul: Got ball");
    return 0;
  }
  // Running the same way as the man he brings down (within 60 degrees): from behind.
  const float a = GetAngleDifference(direction, victim->direction, 1);
  const bool behind = a < 60;

  if (selectionno == 0) {
    if (toball > Yards(2.5f) && b->lasttouchedby.get() != this &&
        b->lastkickedby == victim) {
      AddStat(kStatFoul, 0, 0, 0, 0);
    } else {
      WriteLog(u"No Foul: Made save");
      return 0;
    }
  } else if (victim->CleanThrough()) {
    if (behind) {
      WriteLog(u"Red card: Clean through and from behind");
      RedCard();
    } else {
      WriteLog(u"Yellow card: Clean through but not from behind");
      YellowCard();
    }
  } else if (behind) {
    WriteLog(u"Yellow card: From behind");
    YellowCard();
  } else if (matchstats && matchstats->CountStat(kStatFoul) == matchstats->yellows + 5) {
    WriteLog(u"Yellow card: Too many fouls");
    YellowCard();
  } else {
    AddStat(kStatFoul, 0, 0, 0, 0);
  }

  Boo();
  FreeKickFor(*victim);

  // The user's own player may be hurt; tired legs or painkillers make it likelier.
  if (victim->tamsen) {
    const TMatchUser& pr = MatchUser();
    float n = playertunables.injuryfrequency;
    if (pr.energy < 30 || pr.painkillers) n *= 0.5f;
    else if (pr.energy < 40) n *= 0.6f;
    else if (pr.energy < 50) n *= 0.7f;
    else if (pr.energy < 60) n *= 0.8f;
    else if (pr.energy < 70) n *= 0.9f;
    if (RandomInt(1, T(n)) == 1) {
      TEngine::DoYourSubstitutionOff(1);
      if (matchcareer) matchcareer->Injure();
    }
  }
  return 1;
}

void TPlayer::YellowCard() {
  const int yellows = matchstats ? matchstats->yellows : 0;
  WriteLog(u"Yellows:" + IntToString(yellows));
  ++matchglobals.statyellows[size_t(SideIndex(*this))];
  if (yellows == 0) {
    AddStat(kStatYellow, 0, 0, 0, 0);
    CardBanner("Yellow Card!", 2500, enginemedia.imgYellowCard);
  } else if (selectionno != 0) {
    AddStat(kStatRed, 0, 0, 0, 0);
    AddStat(kStatYellow, 0, 0, 0, 0);
    CardBanner("Second Yellow!", 1750, enginemedia.imgSecondYellowCard);
    selectionno = 50;
  }
}

void TPlayer::RedCard() {
  if (selectionno == 0) return;  // keepers are never sent off
  ++matchglobals.statreds[size_t(SideIndex(*this))];
  AddStat(kStatRed, 0, 0, 0, 0);
  CardBanner("Red Card!", 1750, enginemedia.imgRedCard);
  selectionno = 50;
}

int TPlayer::CleanThrough() {
  if (!playerglobals.players) return 1;
  const float line = float(distancetogoal_opp) - Yards(2);
  for (const Ptr& p : *playerglobals.players) {
    // Only opponents on the pitch defend: not the bench, nor a man walking off.
    if (p->teamid == teamid || p->selectionno == 0 || !TTeam::Eligible(*p)) continue;
    if (float(p->distancetogoal_own) < line) return 0;
  }
  return 1;
}

}  // namespace kv
