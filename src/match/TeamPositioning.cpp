// Where each player of a side wants to stand: his formation spot shifted with the ball, the
// marking, covering and chasing of the computer players. Comes with the off-ball positioning;
// until then every player keeps the destination he was given.
#include "match/Team.h"

namespace kv {

int TTeam::UpdatePlayerDestinations() { return 0; }

}  // namespace kv
