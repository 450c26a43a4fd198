#include "minigames/Training.h"

#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/player/Player.h"

namespace kv {

int TTraining::SetUpTraining(int drill) {
  WriteLog(u"SetUpTraining:" + IntToString(drill));
  return 0;
}

int TTraining::PlayerCanMove(const TPlayer& player) {
  if (player.selectionno == 0 || !activeball || !TrainingSetPiece(player)) return 1;
  return activeball->controlledby.get() == &player ? 1 : 0;
}

}  // namespace kv
