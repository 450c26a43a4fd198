// Set positions: the tunnel line-up, the huddle, the shoot-out and full-time spots, and whether
// everybody stands ready for a restart.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::SetTunnelPositionAll() {
  // To come: every player to his tunnel spot.
  return 0;
}

int TPlayer::GetTunnelPosition(int place) {
  // To come: the player's spot for the walk out (place 1) or the huddle.
  (void)place;
  return 0;
}

int TPlayer::GetHuddlePosition(int& hx, int& hy) {
  // To come: the spot in his side's huddle.
  (void)hx;
  (void)hy;
  return 0;
}

int TPlayer::GetShootOutPosition() {
  // To come: the spot during a shoot-out.
  return 0;
}

int TPlayer::GetMatchOverPosition() {
  // To come: the spot at full time.
  return 0;
}

int TPlayer::AllPlayersReady() {
  // To come: 1 when every player is ready for the restart.
  return 0;
}

int TPlayer::PlayerReady() {
  // To come: 1 when the player stands at his restart spot.
  return 0;
}

int TPlayer::ResetPosition() {
  // To come: the player straight to his restart spot.
  return 0;
}

}  // namespace kv
