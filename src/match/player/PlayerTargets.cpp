// Targets a player runs to: chasing and intercepting the ball, covering space and dribbling
// past opponents.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "core/Numbers.h"
#include "match/player/Player.h"

namespace kv {

int TPlayer::InterceptBall(TBallRef ball) {
  // To come: the keeper's run to where a loose ball can be reached.
  (void)ball;
  return 0;
}

int TPlayer::ChaseBall(float tx, float ty, const Ptr& carrier) {
  // To come: the run at a point or a carrier.
  (void)tx;
  (void)ty;
  (void)carrier;
  return 0;
}

int TPlayer::GetCoveringLocation(float tx, float ty) {
  // To come: a spot between a threat and the own goal.
  (void)tx;
  (void)ty;
  return 0;
}

int TPlayer::DoDribbling() {
  // To come: the carrier's destination away from opponents.
  return 0;
}

int TPlayer::DoRepulsion(float px, float py, float& dx, float& dy, double strength) {
  // To come: a push of the target away from a point.
  (void)px;
  (void)py;
  (void)dx;
  (void)dy;
  (void)strength;
  return 0;
}

int TPlayer::pow(int base, int exponent) {
  int result = base;
  for (int i = 1; i <= exponent; ++i) result = WrapMul(result, base);
  return result;
}

int TPlayer::MoveYardsClear(float yards, int px, int py) {
  // To come: moves the destination a number of yards clear of a point.
  (void)yards;
  (void)px;
  (void)py;
  return 0;
}

}  // namespace kv
