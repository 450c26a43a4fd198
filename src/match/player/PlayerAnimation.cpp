// Animation: the frame tables a player plays, the poses the rest of the engine asks about, the
// per-step frame update, the one-shot poses (jump, dive, slide, fall, kick) and the goal and
// full-time celebrations with the career player's rewards.
#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/Engine.h"
#include "match/MatchSetup.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "world/Competition.h"

namespace kv {

namespace {

// Poses are compared by the address of their table, so two tables with the same frames still count
// as different poses.
bool Plays(const TPlayer& p, std::initializer_list<const AnimTable*> tables) {
  return std::find(tables.begin(), tables.end(), p.currentanim) != tables.end();
}

// A drawn frame in any of the three sprite sets (right, up, down) as its frame of the first.
bool FrameIn(int frame, const std::vector<int>& frames) {
  // The guard must come before the remainder: -1 % 64 is -1 in C++, and would match the -1 end
  // marker in an animation table passed as the list.
  if (frame < 0) return false;
  // The sets lie 64 frames apart, so 59, 123 (59 + 64) and 187 (59 + 128) all reduce to 59.
  const int base = frame % 64;
  return std::find(frames.begin(), frames.end(), base) != frames.end();
}

float Yards(float y) { return TPitch::YardsToPixels(y); }

// Goals for and against the player's side in this match (0, 0 without a fixture).
void Score(const TPlayer& p, int& mine, int& theirs) {
  mine = theirs = 0;
  if (!matchglobals.matchfixture) return;
  // Without a known home team the player counts as away, and score2 is taken as his side's.
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == p.teamid;
  mine = home ? matchglobals.matchfixture->score1 : matchglobals.matchfixture->score2;
  theirs = home ? matchglobals.matchfixture->score2 : matchglobals.matchfixture->score1;
}

// Whether his side's supporters stand where he is, outside the lines: the home end, the away
// corner and the main stand depend on the ground's size and on a neutral venue.
bool AmongOwnFans(const TPlayer& p) {
  const float G = float(pitchglobals.goalline), S = float(pitchglobals.sideline);
  // The order of these tests matters, as each later match overwrites the earlier one. Beyond both
  // y < -G and x < -S the zone becomes 1, then 3, and ends as corner 5.
  int zone = 0;
  if (p.y < -G) zone = 1;
  if (p.y > G) zone = 2;
  if (p.x < -S) zone = 3;
  if (p.x > S) zone = 4;
  if (p.y < -G && p.x < -S) zone = 5;
  if (p.y < -G && p.x > S) zone = 6;
  if (p.y > G && p.x < -S) zone = 7;
  if (p.y > G && p.x > S) zone = 8;
  const bool N = pitchglobals.neutralvenue != 0;
  const int St = pitchglobals.stadiumsize;
  const float P = float(pitchglobals.penspoty);
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == p.teamid;
  switch (zone) {
    case 1: return home ? St > 1 : false;
    case 2: return home ? St > 1 : St > 1 && N;
    // On this side the supporters are split at P unless the venue is neutral, when the home fans
    // have its whole length and the away fans none.
    case 3: return home ? N || p.y < P : !N && p.y > P;
    case 4: return home ? St > 0 && !N : St > 0 && N;
    case 5: return home;
    case 6: return home ? St > 0 && !N : St > 2 && N;
    case 7: return home ? N : true;
    case 8: return home ? St > 0 && !N : St > 2 && N;
    default: return false;
  }
}


// The star shower appears in any match, while the achievement and the changed relation need a
// career to be running. The same kind selects both the relation and the notes about it.
void Reward(const TPlayer& p, const char* word, int achievement, int kind, int change) {
  TParticle::StarShower(FloatToInt(p.x), FloatToInt(p.y),
                        u"+" + ToUpper(GetLocalisedText(word)), u"FF00FF");
  if (!matchcareer) return;
  matchcareer->Achieve(achievement);
  matchcareer->CoachNotes(kind, matchcareer->ChangeRelation(kind, change));
}

void SlideMark(const TPlayer& p) {
  // The mark is laid ahead of the player, offset along his velocity, rather than under his feet.
  TPitchMark::AddPitchMark(FloatToInt(p.x + p.xvel * playertunables.slidevelocity),
                           FloatToInt(p.y + p.yvel * playertunables.slidevelocity), FloatToInt(p.direction), 1,
                           0.5f);
}

}  // namespace

// The steps build on each other: a default facing, then the table, then the keeper's swap between
// poses with and without the ball, then the facing that the final pose demands, and last the
// frame. The one-shot poses are started outside this method by the DoAnim methods, and end here
// when their table reaches -1.
void TPlayer::UpdateAnimation() {
  facing = GetFacingDirection(direction);
  // Kept from the start of the call so that a keeper going from StandWithBallGK to StandGK and
  // back within one update does not count as a change and restart his animation.
  const AnimTable* before = currentanim;

  // A one-shot pose gives way only on the ground and at its end marker. The early return for a
  // slide also skips the frame advance below, so the slide stays on that marker until its time is
  // up.
  if (z == 0 && (GetAnimFrame(0) == -1 || PlayerOnFeet())) {
    // A slide lasts as long as the tackler's slide time, however soon the table ends.
    if (PlayerSliding() && frameclock.currenttime < slide_start + slide_delay) return;
    if (speed >= 0.5f) currentanim = &animRun;
    else if (selectionno == 0 && matchglobals.matchstate == kStateInPlay) currentanim = &animStandGK;
    else currentanim = &animStand;
  } else if (z > 0 && GetAnimFrame(0) == -1) {
    // Still in the air: hold the last pose until he lands.
    --frame;
  }

  TBall* b = balllist.active.get();
  if (matchglobals.matchstate == kStateThrowIn && b && b->setpiecetaker.get() == this) {
    // He is put exactly on the restart spot only once he is within touching distance, so he still
    // runs up to the ball normally.
    if (distancetoball < playertunables.touchdist_ball && PlayerOnFeet()) {
      currentanim = &animThrowInHold;
      xvel = yvel = 0;
      x = float(b->setpiecex);
      y = float(b->setpiecey);
      // Facing 1 is the right-hand view and 0 its mirror image, so from either touchline he looks
      // into the pitch.
      facing = x <= 0 ? 1 : 0;
    }
    // The throw needs this again because the facing set at the top follows direction, which
    // DoAnimKick has turned towards the ball.
    if (currentanim == &animThrowIn) facing = x <= 0 ? 1 : 0;
  }

  // The keeper's swap must come before the facing is settled: without the ball he looks at the
  // ball, with it at the opponents' goal.
  if (matchglobals.matchstate == kStateInPlay && selectionno == 0 && b) ValidateKeeperAnim();
  ValidateAnimDirection();

  // Only changes made during this call are seen here, which is why each DoAnim method that starts
  // a pose resets the frame itself.
  if (currentanim != before) {
    frame = 0;
    lastframetime = frameclock.currenttime;
  }
  // At most one frame is advanced per call, and the clock restarts from now, so a long step delays
  // the animation instead of skipping frames.
  if (frameclock.currenttime > lastframetime + playertunables.framelength) {
    lastframetime = frameclock.currenttime;
    ++frame;
    // Tables without an end marker loop through this wrap. An empty table stays at frame 0, which
    // GetAnimFrame reports as -1.
    if (frame >= int(currentanim->size())) frame = 0;
  }
}

// Returns the sprite to draw, or -1 at the end marker or outside the table. With a nonzero hold,
// the end marker gives the frame before it instead, so a finished pose can still be drawn.
int TPlayer::GetAnimFrame(int hold) const {
  const AnimTable& t = *currentanim;
  if (t.empty() || frame < 0 || size_t(frame) >= t.size()) return -1;
  int f = t[size_t(frame)];
  if (f == -1) {
    if (hold == 0 || frame == 0) return -1;
    f = t[size_t(frame - 1)];
  }
  // Facings 0 and 1 share the first set. Table frame 5 gives 5 for either of them, 69 for facing 2
  // and 133 for facing 3.
  if (facing == 2) f += 64;
  else if (facing == 3) f += 128;
  return f;
}

// Poses not named here, such as running, sliding and falling, keep the facing UpdateAnimation took
// from the direction of movement.
void TPlayer::ValidateAnimDirection() {
  const AnimTable* a = currentanim;
  if (a == &animStand) {
    int hx = 0, hy = 0;
    if (matchglobals.matchstate == kStateTunnel && (matchglobals.matchperiod == 3 || matchglobals.matchperiod == 4)) {
      // The huddle before extra time faces inwards.
      GetHuddlePosition(hx, hy);
      facing = GetFacingDirection(GetAngle(x, y, float(hx), float(hy)));
    } else {
      facing = GetFacingDirection(float(directiontoball));
    }
  } else if (a == &animStandGK) {
    facing = GetFacingDirection(float(directiontoball));
  } else if (a == &animStandWithBallGK) {
    facing = GetFacingDirection(float(directiontogoal_opp));
  } else if (a == &animKick) {
    // The swing is drawn along the kick itself, although DoAnimKick turned direction towards the
    // ball.
    facing = GetFacingDirection(lastkickdirection);
  } else if (a == &animHeader) {
    if (balllist.active && balllist.active->lastkickedby.get() == this)
      facing = GetFacingDirection(float(directiontoball));
  } else if (Plays(*this, {&animJumpGK, &animJumpWithBallGK, &animDiveGK, &animDiveFallGK,
                           &animCatchGK})) {
    // The target shares his x, so these poses look straight up or down the pitch towards the
    // halfway line, wherever the ball is.
    facing = GetFacingDirection(GetAngle(x, y, x, 0));
  } else if (a == &animCelebrate1 || a == &animScratchHead) {
    // Each of these tables is tied to one view, matching the facingchoice under which
    // DoAnimCelebrate or DoAnimCommiserate selects it. Celebrate5 has no fixed view.
    facing = 2;
  } else if (a == &animCelebrate2 || a == &animFallOnFace) {
    facing = 3;
  } else if (a == &animCelebrate3 || a == &animFallOnKnees) {
    facing = 0;
  } else if (a == &animCelebrate4 || a == &animHoldHead) {
    facing = 1;
  }
}

void TPlayer::ValidateKeeperAnim() {
  TBall* b = balllist.active.get();
  if (!b) return;
  struct Pair {
    const AnimTable *without, *with;
  };
  const Pair pairs[] = {{&animStand, &animStandWithBallGK},
                        {&animStandGK, &animStandWithBallGK},
                        {&animRun, &animWalkWithBallGK},
                        {&animJumpGK, &animJumpWithBallGK},
                        {&animCatchGK, &animCatchWithBallGK},
                        {&animCatchLowGK, &animCatchLowWithBallGK}};
  const bool holds = b->controlledby.get() == this;
  // A keeper who controls a back pass matches neither branch, so his pose is left as it is.
  if (holds && !b->backpass) {
    for (const Pair& p : pairs)
      if (currentanim == p.without) {
        currentanim = p.with;
        break;
      }
  } else if (!holds) {
    // StandGK is only ever a pose without the ball: the hand-back goes to Stand.
    for (const Pair& p : pairs)
      if (currentanim == p.with && p.without != &animStandGK) {
        currentanim = p.without;
        break;
      }
  }
}

int TPlayer::ImageJumping() const { return FrameIn(imageframenumber, playertunables.jumpframes) ? 1 : 0; }
int TPlayer::ImageFalling() const { return FrameIn(imageframenumber, playertunables.fallframes) ? 1 : 0; }
int TPlayer::ImageHoldingBall(int f) const { return FrameIn(f, playertunables.holdballframes) ? 1 : 0; }
// These go by the table and hold for the whole pose, while the Image tests above go by the drawn
// frame and can be true for only part of it.
int TPlayer::PlayerSliding() const { return currentanim == &animSlide ? 1 : 0; }
int TPlayer::PlayerDiving() const { return currentanim == &animDive ? 1 : 0; }
int TPlayer::PlayerFalling() const { return currentanim == &animFall ? 1 : 0; }
int TPlayer::PlayerKicking() const { return currentanim == &animKick ? 1 : 0; }

int TPlayer::KeeperHoldingBall() const {
  if (selectionno != 0) return 0;
  const AnimTable* a = currentanim;
  if (a == &animStandWithBallGK || a == &animWalkWithBallGK || a == &animJumpWithBallGK ||
      a == &animCatchWithBallGK || a == &animCatchLowWithBallGK)
    return 1;
  // Mid-dive he holds it only once it is his.
  if ((a == &animDiveGK || a == &animDiveFallGK) && balllist.active &&
      balllist.active->controlledby.get() == this)
    return 1;
  return 0;
}

int TPlayer::KeeperDiving() const {
  return selectionno == 0 && FrameIn(imageframenumber, animDiveGK) ? 1 : 0;
}

int TPlayer::KeeperJumping() const {
  return FrameIn(imageframenumber, animJumpGK) || FrameIn(imageframenumber, animJumpWithBallGK)
             ? 1
             : 0;
}

// The height follows the drawn dive frame. With a spritescale of 0.5 and z at 10, frame 59 gives
// 30, frame 60 gives 35 and frame 61 gives 10. Other frames, and players other than the keeper,
// give 0.
float TPlayer::GetKeeperHandHeight() const {
  if (selectionno != 0 || !FrameIn(imageframenumber, animDiveGK)) return 0;
  switch (imageframenumber % 64) {
    case 59: return 40 * playertunables.spritescale + z;
    case 60: return 50 * playertunables.spritescale + z;
    case 61: return z;
    default: return 0;
  }
}

void TPlayer::GetPlayerRunningHandHeight(float& hz) const {
  // Hand heights of the standing (0, 1) and running (2..7) frames, in sheet pixels.
  static constexpr int kHands[8] = {32, 32, 37, 35, 33, 35, 37, 33};
  if (imageframenumber < 0) return;
  const int v = imageframenumber % 64;
  // For frames outside the standing and running ones hz is not written, so the caller's own value
  // stands.
  if (v < 8) hz = playertunables.spritescale * float(kHands[v]);
}

void TPlayer::DoAnimJump() {
  WriteLog(u"DoAnimJump");
  currentanim = &animHeader;
  frame = 0;
  if (joy) joy->Clear();
  zvel = playertunables.jumpvelocity;
}

void TPlayer::DoAnimDive() {
  WriteLog(u"DoAnimDive");
  currentanim = &animDive;
  frame = 0;
  if (joy) joy->Clear();
  // Both components are scaled alike, so the dive changes his pace but not his line.
  xvel *= playertunables.slidevelocity;
  yvel *= playertunables.slidevelocity;
  zvel = playertunables.jumpvelocity * 0.75f;
}

void TPlayer::DoAnimSlide() {
  WriteLog(u"DoAnimSlide");
  // Nobody slides into a keeper holding the ball.
  if (balllist.active && balllist.active->KeeperHolding()) return;
  currentanim = &animSlide;
  frame = 0;
  if (joy) joy->Clear();
  if (playerglobals.sndSlide) PlaySound(playerglobals.sndSlide, playerglobals.slidechannel);
  // The player's own tackling value sets how fast he slides. It is applied before SlideMark, whose
  // offset uses the new velocity.
  xvel *= tackling;
  yvel *= tackling;
  // UpdateAnimation measures the slide's minimum length from this moment.
  slide_start = frameclock.currenttime;
  SlideMark(*this);
}

void TPlayer::DoAnimFall() {
  WriteLog(u"DoAnimFall");
  currentanim = &animFall;
  frame = 0;
  if (joy) joy->Clear();
  if (playerglobals.sndOof) PlaySound(playerglobals.sndOof, playerglobals.fallchannel);
  // A falling player gives up the ball, leaving it without a controller.
  if (balllist.active && balllist.active->controlledby.get() == this) balllist.active->controlledby.reset();
}

void TPlayer::DoAnimKick(int power) {
  WriteLog(u"DoAnimKick");
  // A throw-in plays its pose at any power. Elsewhere 19 leaves the pose and direction untouched
  // and 20 starts the swing.
  if (matchglobals.matchstate == kStateThrowIn) currentanim = &animThrowIn;
  else if (power >= 20) currentanim = &animKick;
  else return;  // a touch too soft for the whole swing
  frame = 0;
  lastframetime = frameclock.currenttime;
  direction = float(directiontoball);
}

void TPlayer::DoCelebrations() {
  if (matchglobals.matchstate == kStateMatchOver) {
    // After the final whistle he reacts only on reaching his destination, and not if that lies
    // within 50 of the halfway line.
    if (std::fabs(desy) < 50 || !PlayerOnFeet() || GetDistance(x, y, desx, desy) > Yards(5))
      return;
    std::shared_ptr<TTeam> winner = TEngine::GetWinningClub();
    // With no winning club neither side reacts.
    if (!winner) return;
    if (winner->id == teamid) DoAnimCelebrate(5);
    else if (desx > float(-pitchglobals.sideline)) DoAnimCommiserate(facing);
    return;
  }
  if (matchglobals.matchstate != kStateGoal || !PlayerOnFeet()) return;
  // The side that conceded reacts at once, without the distance and delay asked of the scorers
  // below.
  if (teamid != matchglobals.scoringteamid) return DoAnimCommiserate(facing);
  if (GetDistance(x, y, desx, desy) > Yards(3.5f) || frameclock.currenttime <= matchglobals.goaltime + 1500) return;

  if (matchglobals.goalscorer.get() == this) {
    int mine = 0, theirs = 0;
    // At 1-3 the scorer does nothing. At 1-2 he still celebrates in minute 70 but not in minute
    // 71.
    Score(*this, mine, theirs);
    // A consolation goal late on, or two down, is no party.
    if (theirs - mine >= 2 || (theirs - mine == 1 && matchglobals.matchminute > 70)) return;
    // Minute 45 gives the choice by pitch half, 46 the knee slide and 47 choice 1. Every case
    // returns, so only team-mates reach the test below.
    switch (matchglobals.matchminute % 3) {
      case 0: return DoAnimCelebrate(y >= 0 ? 3 : 2);
      case 1: return DoAnimCelebrate(0);
      default: return DoAnimCelebrate(1);
    }
  }
  if (frameclock.currenttime > matchglobals.goaltime + 3000 && matchglobals.goalscorer && matchglobals.goalscorer->PlayerCelebrating() &&
      GetDistance(x, y, matchglobals.goalscorer->x, matchglobals.goalscorer->y) < Yards(3))
    DoAnimCelebrate(5);
}

int TPlayer::PlayerCelebrating() const {
  return Plays(*this, {&animCelebrate1, &animCelebrate2, &animCelebrate3, &animCelebrate4,
                       &animCelebrate5})
             ? 1
             : 0;
}

// A choice outside the listed ones keeps the current table but still restarts it and goes on to
// the reward check.
void TPlayer::DoAnimCelebrate(int facingchoice) {
  switch (facingchoice) {
    case 2: currentanim = &animCelebrate1; break;
    case 3: currentanim = &animCelebrate2; break;
    case 0:
      currentanim = &animCelebrate3;
      SlideMark(*this);  // a knee slide
      break;
    case 1: currentanim = &animCelebrate4; break;
    case 5: currentanim = &animCelebrate5; break;
    default: break;
  }
  frame = 0;
  if (joy) joy->Clear();

  // The user's own goal celebrated in the right place earns one reward: before the cameras,
  // with the manager, or in front of his own fans.
  if (!tamsen || matchglobals.matchstate != kStateGoal || matchglobals.goalscorer.get() != this || bonus != 0) return;
  // The places are tried in a fixed order and the first that fits sets bonus, which blocks the
  // rest. Near both a camera and the manager, only the camera counts.
  if (TCameraMan::state.list)
    for (const auto& cam : *TCameraMan::state.list)
      if (GetDistance(x, y, cam->x, cam->y) < Yards(10)) {
        bonus = 1;
        // Here position 3 earns 3, position 4 earns 2, position 5 earns 1 and any other 4.
        Reward(*this, "Fame!", 37, 7, CareerPositionReward(3, 2, 1, 4));
        return;
      }
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
  if (GetDistance(x, y, float(pitchglobals.bossline), float(home ? pitchglobals.homebossy : pitchglobals.awaybossy)) < Yards(20)) {
    bonus = 1;
    Reward(*this, "Boss", 38, 1, CareerPositionReward(4, 3, 2, 5));
    return;
  }
  if (AmongOwnFans(*this)) {
    bonus = 1;
    Reward(*this, "Fans", 36, 3, CareerPositionReward(4, 3, 2, 5));
  }
}

// Each pose stops the movement across its view: facings 2 and 3 look along y and lose xvel,
// facings 0 and 1 look along x and lose yvel.
void TPlayer::DoAnimCommiserate(int facingchoice) {
  switch (facingchoice) {
    case 2:
      currentanim = &animScratchHead;
      xvel = 0;
      break;
    case 3:
      currentanim = &animFallOnFace;
      xvel = 0;
      break;
    case 0:
      currentanim = &animFallOnKnees;
      yvel = 0;
      break;
    case 1:
      currentanim = &animHoldHead;
      yvel = 0;
      break;
    default: break;
  }
  frame = 0;
  if (joy) joy->Clear();
}

void TPlayer::ResetAnimationsAll() {
  WriteLog(u"ResetAnimationsAll");
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) {
    p->currentanim = &animStand;
    p->frame = 0;
  }
}

int CareerPositionReward(int p3, int p4, int p5, int other) {
  switch (MatchUser().position) {
    case 3: return p3;
    case 4: return p4;
    case 5: return p5;
    default: return other;
  }
}

int TPlayer::GoalScorer() const {
  // The match state is tested too, so a scorer still recorded after play resumes no longer counts.
  return matchglobals.matchstate == kStateGoal && matchglobals.goalscorer.get() == this ? 1 : 0;
}

}  // namespace kv
