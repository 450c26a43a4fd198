// The kick table of the `ballsim` driver: every kick type fired from set spots with the ball's
// tunables, measured as a player would see it (carry, height, time in the air) together with
// where the landing prediction said the ball would come down. Used to choose the Engine.ini
// values of the ball and by the tests that hold them to football's distances.
#pragma once
#include <vector>

#include "core/String.h"

namespace kv {

struct TKickSimRow {
  String name;
  int kicktype = 0;
  int state = 0;  // matchstate the kick is taken in
  float power = 0;
  float fromx = 0, fromy = 0, fromz = 0;
  float direction = 0;
  int aerial = 0;     // 1 when the ball was in the air after its first step
  float carry = 0;    // yards: to the first landing of a lofted ball, to rest of a ground ball
  float peak = 0;     // highest point, pixels
  float flight = 0;   // seconds to the first landing (0 for a ground ball)
  float predx = 0, predy = 0;  // the prediction after the first step
  float landx = 0, landy = 0;  // where the ball came down, or slowed to a player's pace
  float miss = 0;              // pixels between the two
  int reachesgoal = 0;  // shots: crosses the goal line between the posts under the bar
  int steps = 0;        // steps simulated
};

// Reads the ball's and the pitch's tunables from Inc/Engine.ini (which must be available) and
// fires every kick of the table. Leaves no ball, player or match state behind.
std::vector<TKickSimRow> SimulateAllKicks();
// The table as ballsim prints it, one kick a line under a header.
String FormatKickTable(const std::vector<TKickSimRow>& rows);

}  // namespace kv
