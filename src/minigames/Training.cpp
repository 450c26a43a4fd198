#include "minigames/Training.h"

#include "match/Ball.h"
#include "match/player/Player.h"

namespace kv {

int TTraining::PlayerCanMove(const TPlayer& player) {
  if (player.selectionno == 0 || !activeball || !TrainingSetPiece(player)) return 1;
  return activeball->controlledby.get() == &player ? 1 : 0;
}

}  // namespace kv
