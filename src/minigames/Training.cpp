#include "minigames/Training.h"

#include "career/Profile.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/player/Player.h"

namespace kv {

int TTraining::SetUpTraining(int drill) {
  WriteLog(u"SetUpTraining:" + IntToString(drill));
  // Stand-in for the club trial until the drills land: a new player (no contract yet) comes out
  // of each trial drill with the points of a fair attempt in its skill, so that a trial passes
  // and a career can start. Training during a career still changes nothing.
  TProfile& p = *currentprofile;
  if (p.contractwage != 0) return 0;
  int skill = 0;
  switch (drill) {
    case kDrillPace: skill = 1; break;
    case kDrillDribbling: skill = 2; break;
    case kDrillTackling: skill = 3; break;
    case kDrillPassing: skill = 4; break;
    case kDrillHeading: skill = 5; break;
    case kDrillShooting: skill = 6; break;
    case kDrillFlair: skill = 7; break;
    default: return 0;
  }
  p.UpdateAbility(skill, kStandInTrialPoints);
  return 0;
}

int TTraining::PlayerCanMove(const TPlayer& player) {
  if (player.selectionno == 0 || !activeball || !TrainingSetPiece(player)) return 1;
  return activeball->controlledby.get() == &player ? 1 : 0;
}

}  // namespace kv
