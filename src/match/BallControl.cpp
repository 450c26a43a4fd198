// Who holds the ball: a player taking it (with the pass statistics, the user's star shower, the
// double touch at a restart and the home crowd), a glance off a player, a keeper's parry, the
// keeper's hold, the ball placed for a restart and the cross test.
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
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "world/Competition.h"

namespace kv {

namespace {

float Wrapped(float a) {
  WrapAngle(a);
  return a;
}

void PlayOn(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

}  // namespace

void TBall::CountOnTarget(int teamid) {
  if (ontargetcounted) return;
  size_t side = 0;
  if (matchglobals.matchhometeam && teamid == matchglobals.matchhometeam->id) side = 0;
  else if (matchglobals.matchawayteam && teamid == matchglobals.matchawayteam->id) side = 1;
  else return;
  if (!shotcounted) matchglobals.statshots[side] += 1;
  matchglobals.statontarget[side] += 1;
  shotcounted = 1;
  ontargetcounted = 1;
}

void TBall::NewController(const PlayerPtr& player) {
  if (!player) return;
  // The newcomer stays alive whatever the calls below do to the ball's references.
  const PlayerPtr keep = player;
  TPlayer& p = *keep;
  WriteLog(u"NewController:" + p.initials);
  // The manager judges the change while the ball still shows who had it and who kicked it.
  CheckForPlayerRatings(keep);

  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (me && me->teamid != p.teamid) me->calling = 0;
  const int cross = Crossing(0);
  p.calling = 0;

  controlledby = keep;
  p.CheckHoldingKick();
  if (p.selectionno == 0) {
    p.keepercatchtime = frameclock.currenttime;
    // A keeper who gathers the other side's shot saved it: on target, as a parry is.
    if (shotcounted && lastkickedby && lastkickedby->teamid != p.teamid)
      CountOnTarget(lastkickedby->teamid);
  }
  p.receivex = FloatToInt(p.x);
  p.receivey = FloatToInt(p.y);
  teaminpossession = p.teamid;
  slidekick = 0;
  posthit = 0;

  const PlayerPtr kicker = lastkickedby;
  if (!kicker) {
    assistedby.reset();
  } else if (kicker == keep && matchglobals.matchstate == kStateInPlay &&
             (lastkickmatchstate == kStateCorner || lastkickmatchstate == kStateFreeKick ||
              lastkickmatchstate == kStateThrowIn)) {
    // The taker may not play the ball again before somebody else has: a free kick to the other
    // side where he touched it. The restart makes a new ball, so this one is left as it is.
    const int side = matchglobals.matchawayteam && p.teamid == matchglobals.matchawayteam->id ? 1 : 2;
    TEngine::SetUpSetPiece(kStateFreeKick, side, FloatToInt(x), FloatToInt(y));
    return;
  } else {
    assistedby = kicker;
    TPlayer& k = *kicker;
    if (kicker != keep && k.teamid == p.teamid) {
      if (lasttouchedby == kicker || lasttouchedby == keep) {
        const float a = GetAngle(float(k.kickx), float(k.kicky), p.x, p.y);
        const float d = GetDistance(float(k.kickx), float(k.kicky), p.x, p.y);
        if (d > TPitch::YardsToPixels(1)) {
          k.AddStat(kStatPass, a, d, float(k.kickx), float(k.kicky));
          if (k.tamsen) {
            const char* text = "Pass";
            if (cross && d > TPitch::YardsToPixels(20) &&
                k.distancetogoal_opp < k.distancetogoal_own)
              text = "Cross";
            else if (d > TPitch::YardsToPixels(25))
              text = "Long Pass";
            TParticle::StarShower(FloatToInt(k.x), FloatToInt(k.y),
                                  ToUpper(GetLocalisedText(text)), u"0000FF");
          }
        }
      }
      // Touched by somebody else on the way: the assist stands, the pass does not count.
    } else {
      backpass = 0;
      assistedby.reset();
    }
  }

  lastkickedby = keep;
  lasttouchedby = keep;
  passtoid = 0;
  TEngine::ResetClubLastChange();

  // The home crowd now and then lets the user's player know what it thinks of him.
  if (matchglobals.matchfixture && matchglobals.matchfixture->level == 0 && p.tamsen && !InDrill() &&
      matchglobals.matchstate == kStateInPlay && matchglobals.matchminute > 2 && frameclock.currenttime > ballglobals.crowdtime + 5000 &&
      RandomInt(1, 3) == 1 && matchglobals.matchhometeam && p.teamid == matchglobals.matchhometeam->id) {
    ballglobals.crowdtime = frameclock.currenttime;
    const int fans = MatchUser().relationfans;
    if (fans < 20)
      PlayOn(matchsounds.sndCrowdBooShort, matchsounds.crowdchannel);
    else if (fans > 99)
      PlayOn(matchsounds.sndCrowdCheer, matchsounds.crowdchannel);
  }
}

void TBall::Deflect(const PlayerPtr& player) {
  if (!player) return;
  const PlayerPtr keep = player;
  controlledby.reset();
  keep->calling = 0;
  teaminpossession = keep->teamid;
  lasttouchedby = keep;
  passtoid = -1;
  velocity *= 0.25f;
  kicktime = frameclock.currenttime;
  backpass = 0;
  curlamount = 0;
  direction = Wrapped(direction + float(RandomInt(1, 360)));
  keep->CheckOffside();
}

void TBall::Parry(const PlayerPtr& keeper) {
  if (!keeper) return;
  const PlayerPtr keep = keeper;
  TPlayer& k = *keep;
  WriteLog(u"Parry: v=" + FloatToString(velocity));
  PlayOn(ballmedia.sndKick, ballmedia.ballchannel);
  CheckLongShotRating();

  controlledby.reset();
  teaminpossession = k.teamid;
  lasttouchedby = keep;
  passtoid = -1;
  kicktime = frameclock.currenttime;
  backpass = 0;
  curlamount = 0;
  // A parried shot was on target for the side that took it; a cross or a team-mate's ball
  // pushed away is nobody's shot.
  if (shotcounted && lastkickedby && lastkickedby->teamid != k.teamid)
    CountOnTarget(lastkickedby->teamid);

  if (k.KeeperDiving() && k.xvel != 0) {
    // A diving keeper tips it on the way he is flying.
    WriteLog(k.xvel < 0 ? "Dive: Tip left" : "Dive: Tip right");
    velocity *= float(RandomReal(0.3, 0.4));
    direction = Wrapped(k.direction + float(RandomInt(-25, 25)));
    return;
  }
  const float d = direction;
  if (z > k.z + 0.8f * float(playertunables.playerheight)) {
    // A ball right over a jumping keeper is punched; at the end of his reach it is tipped over.
    if (k.currentanim == &animJumpGK && lastkickedby &&
        GetDistance(x, y, k.x, k.y) < TPitch::YardsToPixels(1)) {
      WriteLog("Parry: Punch");
      zvelocity = float(RandomReal(2.5, 3.5));
      // Punched back up the pitch, almost straight.
      direction = Wrapped(float(ATan2Deg(-SinDeg(d), 0.1 * CosDeg(d))));
    } else {
      WriteLog("Parry: Tip over");
      velocity *= 0.7f;
      zvelocity = float(RandomReal(2.5, 3.5));
      direction = Wrapped(direction + float(RandomInt(-15, 15)));
      k.currentanim = &animDiveFallGK;
      k.frame = 0;
    }
    return;
  }
  WriteLog("Parry");
  k.currentanim = &animDiveFallGK;
  velocity *= float(RandomReal(0.45, 0.65));
  // Back up the pitch, pushed sideways by the keeper's own movement.
  direction = Wrapped(float(ATan2Deg(-SinDeg(d), 2.0 * double(k.xvel))));
}

int TBall::KeeperHolding() const {
  return controlledby && controlledby->KeeperHoldingBall() ? 1 : 0;
}

int TBall::KeeperImageHolding() const {
  return controlledby && controlledby->selectionno == 0 &&
                 controlledby->ImageHoldingBall(controlledby->imageframenumber)
             ? 1
             : 0;
}

void TBall::SetUpSetPieceBall(int nx, int ny, int team) {
  WriteLog(u"SetUpSetPieceBall:" + IntToString(nx) + u", " + IntToString(ny) + u"   Team:" +
           IntToString(team));
  lastkickedby.reset();
  setpiecex = nx < -pitchglobals.sideline ? -pitchglobals.sideline : nx > pitchglobals.sideline ? pitchglobals.sideline : nx;
  setpiecey = ny < -pitchglobals.goalline ? -pitchglobals.goalline : ny > pitchglobals.goalline ? pitchglobals.goalline : ny;
  teaminpossession = team;
  ResetPosition(nx, ny, 0);
  ResetControllers();
}

void TBall::ResetControllers() {
  kicktime = 0;
  controlledby.reset();
  lastkickedby.reset();
  lasttouchedby.reset();
  setpiecetaker.reset();
  setpiecebuddy.reset();
  curlamount = 0;
  passtoid = 0;
}

int TBall::Crossing(float dir) const {
  if (controlledby || !(std::fabs(y) > TPitch::YardsToPixels(40))) return 0;
  const float a = Wrapped(dir == 0 ? direction : dir);
  return (a > 145 && a < 215) || a > 325 || a < 35 ? 1 : 0;
}

}  // namespace kv
