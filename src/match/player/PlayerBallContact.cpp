// A player touching the ball: traps, touches, deflections and the keepers' saves. Which test
// decides a touch follows the pose: distance and height for a player on his feet, the sprites'
// solid pixels for slides, dives and keepers, and the line of a diving keeper's hands against
// the ball's path during the step.
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Audio.h"
#include "platform/Overlap.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

namespace {

float Yards(float y) { return TPitch::YardsToPixels(y); }
int T(float v) { return FloatToInt(v); }

// The ball's sprite over the player's: the sliding test on the ground (A) and the one for poses
// off the ground (B), where both sprites rise up the screen by their heights.
int OverlapSliding(const TPlayer& p, const TBall& b, float ballscale, float mirror) {
  return ImagesOverlap(ballmedia.imgBall, float(T(b.x)), float(T(b.y + 4)), 0, 0, ballscale, ballscale,
                       p.imgPlayer, float(T(p.x)), float(T(p.y)), p.imageframenumber,
                       p.spriterotation, mirror, playertunables.spritescale);
}

int OverlapAirborne(const TPlayer& p, const TBall& b, float ballscale, float mirror) {
  return ImagesOverlap(ballmedia.imgBall, float(T(b.x)), float(T(b.y + 4 - b.z)), 0, 0, ballscale,
                       ballscale, p.imgPlayer, float(T(p.x)), float(T(p.y - p.z)),
                       p.imageframenumber, 0, mirror, playertunables.spritescale);
}

// Whether the diving keeper's outstretched hands cross the ball's path this step.
bool HandsCrossPath(const TPlayer& p, const TBall& b) {
  int h = T(p.z);
  const int shown = p.frame >= 0 && size_t(p.frame) < p.currentanim->size()
                        ? (*p.currentanim)[size_t(p.frame)]
                        : -1;
  if (shown == 59) h += playertunables.playerheight;
  else if (shown == 60 && p.currentanim == &animDiveGK) h += playertunables.playerheight + 5;
  else if (shown == 61) h = T(float(h) + 0.6f * float(playertunables.playerheight));
  const int s = p.GetShootingDirection();
  const float dy = s == 1 || s == -1 ? 6.0f * float(s) : 0.0f;
  int x1 = T(p.x - 5), x2 = T(p.x + 5);
  const int reach = options.difficulty == 1 ? 15 : options.difficulty == 3 ? 17 : 16;
  if (p.xvel < 0) x1 = T(p.x - float(reach));
  else x2 = T(p.x + float(reach));
  if (options.difficulty == 2) h += 1;
  else if (options.difficulty == 3) h += 3;
  if (!(b.z < float(h))) return false;
  const float ly = p.y + dy;
  return GetIntersection(b.oldx, b.oldy, b.x, b.y, float(x1), ly, float(x2), ly).intercept != 0;
}

// The ground touch of a man on his feet: offside, a keeper's save, a block of the other side's
// dribble, a deflection of a ball at waist height, a first-time kick or the ball taken under
// control.
void TouchOnFeet(TPlayer& p, TBall& b) {
  const float h = float(playertunables.playerheight);
  if (p.CheckOffside()) return;
  if (p.selectionno == 0) return p.CheckKeeperSave();
  if (b.controlledby) {
    if (b.teaminpossession != p.teamid) p.BlockTackle();  // a team-mate's ball is left alone
    return;
  }
  if (b.z > 0.5f * h && b.z < h && b.velocity > 5.0f) {
    b.Deflect(p.shared_from_this());
    return;
  }
  const std::shared_ptr<TJoy>& joy = p.joy;
  const bool firsttime =
      joy && ((joy->kickbuttonhits > frameclock.currenttime - 250 && joy->kickbuttonhits != 0 &&
               joy->kickbuttondown == 0) ||
              (options.j_Scheme == 1 && joy->kickbuttondown != 0 && joy->activebutton != 3));
  if (firsttime) return p.TapKick();  // played first time: the touch is the kick
  b.NewController(p.shared_from_this());
}

}  // namespace

void TPlayer::CheckBallContact() {
  TBall* b = balllist.active.get();
  if (!b) return;
  // A reference to himself is made only for a touch: most steps he touches nothing.

  if (TEngine::SetPiece()) {
    // A restart is the taker's alone; he collects the ball from a little further.
    if (b->setpiecetaker.get() != this) return;
    if (b->controlledby.get() != this && distancetoball < 2 * playertunables.touchdist_ball) {
      b->NewController(shared_from_this());
      b = balllist.active.get();
      if (!b) return;
    }
  } else if (matchglobals.matchstate == kStateGoal) {
    if (frameclock.currenttime < b->kicktime + 350 && b->lasttouchedby.get() == this) return;
    // The scorer of the scoring side picks the ball out of the net.
    if (!b->controlledby && matchglobals.goalscorer.get() == this && teamid == matchglobals.scoringteamid &&
        distancetoball < Yards(1) && !PlayerCelebrating())
      b->NewController(shared_from_this());
    return;
  } else if (matchglobals.matchstate != kStateInPlay && matchglobals.matchstate != kStateShootOutKick) {
    return;
  }

  const float R = options.difficulty == 1 && controller == 1 ? 1.5f * playertunables.touchdist_ball : playertunables.touchdist_ball;
  // A kicker may not touch his own kick again at once, except his own free kick.
  if (b->lastkickmatchstate != kStateFreeKick && b->lasttouchedby.get() == this &&
      frameclock.currenttime < b->kicktime + 350)
    return;
  float K = 2.0f;
  if (const TTeam* team = Side(); team && team->controller == 0)
    K = options.difficulty == 1 ? 1.75f : options.difficulty == 3 ? 2.25f : 2.0f;
  if (b->controlledby.get() == this) return;

  float SX = playertunables.spritescale;
  if (KeeperDiving() ? xvel < 0 : facing == 0) SX = -SX;
  // Only the receiver may take a pass at first; the others wait their turn.
  auto passlocked = [&](int ms) { return b->passtoid != id && frameclock.currenttime < b->kicktime + ms; };
  const float h = float(playertunables.playerheight);
  const AnimTable* a = currentanim;

  if (a == &animKick || a == &animFall || a == &animStandWithBallGK ||
      a == &animWalkWithBallGK || a == &animJumpWithBallGK || a == &animCatchWithBallGK ||
      a == &animCatchLowWithBallGK)
    return;

  if (a == &animSlide) {
    if (passlocked(125) || !(speed > 0.25f) || !(b->z < 0.75f * h)) return;
    float B = 2 * playertunables.spritescale;
    // A dribbled ball is harder to reach on harder settings.
    if (b->controlledby && !ActiveMode())
      B = (options.difficulty == 1 ? 2.0f : options.difficulty == 3 ? 1.0f : 1.5f) * playertunables.spritescale;
    if (!OverlapSliding(*this, *b, B, SX)) return;
    if (!CheckOffside()) SlideBall();
    return;
  }
  if (a == &animHeader) {
    if (passlocked(250) || b->KeeperHolding() || !(distancetoball < R) || b->z > z + 1.1f * h)
      return;
    if (!CheckOffside()) HeadBall();
    return;
  }
  if (a == &animDive) {
    if (passlocked(250) || b->KeeperHolding() || !(z > 1.0f) || !(b->z < z + 0.85f * h))
      return;
    if (!OverlapAirborne(*this, *b, 2 * playertunables.spritescale, SX)) return;
    if (!CheckOffside()) DiveHeadBall();
    return;
  }
  if (a == &animStandGK || a == &animJumpGK || a == &animCatchGK || a == &animCatchLowGK) {
    const float reach = a == &animJumpGK ? 1.4f : a == &animCatchGK ? 1.35f : 1.0f;
    const float S = (a == &animCatchLowGK ? 2.0f : K) * playertunables.spritescale;
    if (!(distancetoball < 1.5f * R) || !(b->z < z + reach * h)) return;
    if (!OverlapAirborne(*this, *b, S, SX)) return;
    return CheckKeeperSave();
  }
  if (a == &animDiveGK || a == &animDiveFallGK) {
    if (HandsCrossPath(*this, *b)) CheckKeeperSave();
    return;
  }

  // On his feet (standing, running, celebrating): the ground touch.
  if (passlocked(250) || !(distancetoball < R) || !(b->z < z + h)) return;
  return TouchOnFeet(*this, *b);
}

void TPlayer::CheckKeeperSave() {
  WriteLog(u"CheckKeeperSave");
  TBall* b = balllist.active.get();
  if (!b) return;
  const Ptr self = shared_from_this();
  if (float(distancetogoal_own) < Yards(18) && (b->velocity > 3.0f || b->controlledby) &&
      !ActiveMode() && b->lastkickedby && b->lastkickedby->teamid != teamid &&
      matchsounds.sndCrowdOh)
    PlaySound(matchsounds.sndCrowdOh, matchsounds.crowdchannel);
  if (b->controlledby) return BlockSave();
  if (currentanim == &animCatchLowGK) {
    b->NewController(self);
    return;
  }
  if (b->velocity > playertunables.shotpowerparry) {
    b->Parry(self);
    return;
  }
  const TPlayer* k = b->lastkickedby.get();
  // A shot from close in is parried at half the speed.
  if (k &&
      GetDistance(x, y, float(k->posxwhenkicked), float(k->posywhenkicked)) <
          Yards(playertunables.shotdistanceparry) &&
      b->velocity > 0.5f * playertunables.shotpowerparry)
    b->Parry(self);
  else
    b->NewController(self);
}

void TPlayer::CheckHoldingKick() {
  if (!joy) return;
  // A button held as he gains the ball must be let go before it kicks.
  if (joy->kickbuttondown) joy->kickenabled = 0;
  ResetKick();
  // Only the user's controller is read from the keys: a computer player's joystick is filled by
  // his decisions, and reading the keys for him would swallow the user's presses.
  if (controller == 1) joy->Update(0, GetMouseDirection(), 0);
}

}  // namespace kv
