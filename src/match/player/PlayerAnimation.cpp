// Animation: the frame tables a player plays, the poses the rest of the engine asks about, and
// (to come) the animation step, the falls, dives, slides, kicks and celebrations.
#include <algorithm>

#include "match/Ball.h"
#include "match/Engine.h"
#include "match/player/Player.h"

namespace kv {

namespace {

bool Plays(const TPlayer& p, std::initializer_list<const AnimTable*> tables) {
  return std::find(tables.begin(), tables.end(), p.currentanim) != tables.end();
}

// A drawn frame in any of the three sprite sets (right, up, down) as its frame of the first.
bool FrameIn(int frame, const std::vector<int>& frames) {
  const int base = frame % 64;
  return std::find(frames.begin(), frames.end(), base) != frames.end();
}

}  // namespace

int TPlayer::UpdateAnimation() {
  // To come: facing from the direction, the table for the pose and the frame advance every
  // framelength ms.
  return 0;
}

int TPlayer::GetAnimFrame(int hold) const {
  const AnimTable& t = *currentanim;
  if (t.empty() || frame < 0 || size_t(frame) >= t.size()) return -1;
  int f = t[size_t(frame)];
  if (f == -1) {
    if (hold != 1 || frame == 0) return -1;
    f = t[size_t(frame - 1)];
  }
  if (facing == 2) f += 64;
  else if (facing == 3) f += 128;
  return f;
}

int TPlayer::ValidateAnimDirection() {
  // To come: turns a celebrating or huddling player toward his huddle.
  return 0;
}

int TPlayer::ValidateKeeperAnim() {
  // To come: the keeper's tables for holding and walking with the ball.
  return 0;
}

int TPlayer::PlayerOnFeet() const {
  return z <= 0 && Plays(*this, {&animStand, &animRun, &animThrowInHold, &animStandGK,
                                 &animStandWithBallGK, &animWalkWithBallGK})
             ? 1
             : 0;
}

int TPlayer::ImageJumping() const { return FrameIn(imageframenumber, jumpframes) ? 1 : 0; }
int TPlayer::ImageFalling() const { return FrameIn(imageframenumber, fallframes) ? 1 : 0; }
int TPlayer::ImageHoldingBall(int f) const { return FrameIn(f, holdballframes) ? 1 : 0; }
int TPlayer::PlayerSliding() const { return currentanim == &animSlide ? 1 : 0; }
int TPlayer::PlayerDiving() const { return currentanim == &animDive ? 1 : 0; }

int TPlayer::PlayerFalling() const {
  // To come: 1 while the player falls.
  return 0;
}

int TPlayer::PlayerKicking() const {
  // To come: 1 while the player plays a kick.
  return 0;
}

int TPlayer::KeeperHoldingBall() const {
  if (selectionno != 0) return 0;
  const AnimTable* a = currentanim;
  if (a == &animStandWithBallGK || a == &animWalkWithBallGK || a == &animJumpWithBallGK ||
      a == &animCatchWithBallGK || a == &animCatchLowWithBallGK)
    return 1;
  // Mid-dive he holds it only once it is his.
  if ((a == &animDiveGK || a == &animDiveFallGK) && activeball &&
      activeball->controlledby.get() == this)
    return 1;
  return 0;
}

int TPlayer::KeeperDiving() const {
  // To come: 1 while a keeper's drawn frame is a dive.
  return 0;
}

int TPlayer::KeeperJumping() const {
  // To come: 1 while a keeper jumps.
  return 0;
}

float TPlayer::GetKeeperHandHeight() const {
  // To come: the height of a keeper's hands for his drawn frame.
  return 0;
}

int TPlayer::GetPlayerRunningHandHeight(float& hz) const {
  // To come: the height of the hands for a standing or running frame.
  (void)hz;
  return 0;
}

int TPlayer::DoAnimJump() {
  // To come: the header jump.
  return 0;
}

int TPlayer::DoAnimDive() {
  // To come: the diving header.
  return 0;
}

int TPlayer::DoAnimSlide() {
  // To come: the sliding tackle with its sound and pitch mark.
  return 0;
}

int TPlayer::DoAnimFall() {
  // To come: the fall with its sound; the ball is lost.
  return 0;
}

int TPlayer::DoAnimKick(int power) {
  // To come: the kicking or throwing pose.
  (void)power;
  return 0;
}

int TPlayer::DoCelebrations() {
  // To come: celebrations after a goal and at full time.
  return 0;
}

int TPlayer::PlayerCelebrating() const {
  return Plays(*this, {&animCelebrate1, &animCelebrate2, &animCelebrate3, &animCelebrate4,
                       &animCelebrate5})
             ? 1
             : 0;
}

int TPlayer::DoAnimCelebrate(int facingchoice) {
  // To come: one of the celebrations for the given facing.
  (void)facingchoice;
  return 0;
}

int TPlayer::DoAnimCommiserate(int facingchoice) {
  // To come: one of the commiserations for the given facing.
  (void)facingchoice;
  return 0;
}

int TPlayer::ResetAnimationsAll() {
  // To come: every player's animation back to standing.
  return 0;
}

int TPlayer::GoalScorer() const {
  return matchstate == kStateGoal && goalscorer.get() == this ? 1 : 0;
}

}  // namespace kv
