// The per-step update of a footballer and what he perceives: the ball, the goals, the nearest
// opponent, the pass receiver and how attractive he is as a receiver himself.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::UpdateAll() {
  // To come: contact checks, then every player's Update in list order, then the pass potentials.
  return 0;
}

int TPlayer::Update() {
  // To come: the step of one player: perception, joystick, receiver, calls, kicks, movement, ball contact, offside, statistics, animation and the celebration photo.
  return 0;
}

int TPlayer::UpdateCalling() {
  // To come: a call for the ball lasts 2000 ms for a human-steered player; computer players drop it at once.
  return 0;
}

int TPlayer::UpdateFundamentals() {
  // To come: directions and distances to the goals and the ball, goal-side and header-spot flags, the pass lane and the nearest opponent.
  return 0;
}

int TPlayer::UpdateTeamMateId() {
  // To come: the set-piece buddy at a kick-off, else the human's or the computer's receiver choice, and the direction to him.
  return 0;
}

int TPlayer::UpdateTeamMateId_Human() {
  // To come: the team-mate nearest the stick direction, re-chosen at most every 100 ms.
  return 0;
}

int TPlayer::UpdateTeamMateId_CPU() {
  // To come: the eligible team-mate with the highest pass potential.
  return 0;
}

int TPlayer::UpdateOpponent() {
  // To come: the nearest eligible opponent, his direction and distance.
  return 0;
}

int TPlayer::UpdatePassPotentialAll() {
  // To come: UpdatePassPotential for every player after all have moved.
  return 0;
}

int TPlayer::UpdatePassPotential() {
  // To come: the receiver score from space, distance to goal, the carrier's rating and the touch lines.
  return 0;
}

}  // namespace kv
