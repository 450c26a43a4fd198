// A drill played headless, as matchrun plays a match: the career player of a club of a world
// folder, his skill set for the level asked, the drill set up and stepped on the virtual clock one
// frame at a time with the user's keys held by a built-in policy. It reports the outcome, the
// reward (skill and boss), the energy spent and a digest of the drill's state.
#pragma once
#include <string>
#include <vector>

#include "core/String.h"

namespace kv {

// How the built-in player runs a course (pace and dribbling); in the other drills he starts the
// clock and stands, whatever the policy.
enum TDrillPolicy : int {
  kPolicyRun = 0,    // weaves through the course as it should and into the finish
  kPolicyClip = 1,   // weaves so tightly that he brushes the poles
  kPolicyStand = 2,  // starts the clock and stands still
};

struct TDrillRunArgs {
  String data;  // the world folder
  String game;  // the runnable folder (EngineMedia/, GameMedia/); datapath
  int seed = 1;
  int kind = 1;   // the drill kind 1..10
  int level = 1;  // the level asked; the skill is set to the lowest that gives it
  int club = 0;   // the career player's club id; 0 the world's first club
  int policy = kPolicyRun;
  bool trial = false;  // before the first contract: the club trial's boxes show at level 1
  int steps = 20000;   // frames at most
  int every = 250;     // a digest line every this many steps; 0 none
  String shots;        // a PNG at each digest line into this folder; empty none
  bool nullrender = false;
};

// The skill (0..100) that gives a drill kind's level.
int SkillForDrillLevel(int kind, int level);

// Plays the drill and appends the report to out. Returns 0, or 1 with the reason in error.
int RunDrill(const TDrillRunArgs& args, std::string& out, std::string& error);

// The state a drill's digest is made of: the match's state, the drill's clock, counters and
// ending, and every prop.
void DrillStateValues(std::vector<float>& values);

}  // namespace kv
