// A match played headless, as matchrun runs it: two sides of a world folder, computer against
// computer or with a user steered by a script, on the virtual clock, one step per frame, drawn
// by the software renderer or the null one. It presses on through stoppages as a player would
// and reports the result, the team statistics and a digest of the state every `every` steps.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/String.h"

namespace kv {

struct TMatchRunArgs {
  String data;       // the world folder (Continents.csv ... PromotionPlaces.csv)
  String game;       // the runnable folder (EngineMedia/, GameMedia/); datapath
  int seed = 1;
  int home = 0, away = 0;  // club ids; 0: the first two clubs of the world
  int steps = 2000;        // frames to run (one step each)
  bool full = false;       // run to the end of the match instead
  int matchtype = 1;       // the fixture's: 1 league, 3 a cup tie with extra time and penalties
  int user = 0;            // 0 none, 1 home, 2 away
  String script;           // the user's input: lines "<step> press|down|up <key code>"
  int scheme = 0;          // the user's control scheme: 0 Simple, 1 Advanced
  String shots;            // folder for a PNG every `every` steps; empty: none
  // Folder for PNGs of the throw-ins, corners and penalties taken: one as the ball is struck
  // and one a few steps on; empty: none.
  String restartshots;
  int every = 500;
  bool bench = false;      // time the steps and the frames on the real clock
  bool nullrender = false; // draw nothing (the render functions still run)
  bool check = false;      // after every step, every footballer and ball must be sane
  // The user folder (replays are saved in its Replays/); empty: the working folder.
  String userfolder;
  // After the last step, the instant replay's record written as a replay file there.
  bool savereplay = false;
  bool soak = false;       // watch the rules every step and add the soak's row for the match
  bool trace = false;      // a line per kick, touch, new man on the ball and change of state
};

struct TBase_Team;
struct TClub;
struct TFixture;
struct TTeam;

// The match a run plays, once started.
struct TMatchRunStart {
  std::shared_ptr<TClub> home, away;
  std::shared_ptr<TFixture> fixture;
};

// What a run counts while its match plays: the engine's calls of the end callback (once the
// match is over). StartMatchRun brings it back through ResetMatchRun.
struct TMatchRunState {
  int endcalls = 0;
  bool operator==(const TMatchRunState&) const = default;
};
extern TMatchRunState matchrunglobals;
void ResetMatchRun();

// A side for a match of the fixture from a club's or a nation's record, with its kits and
// formation; user (1 home, 2 away) is the side the user's player is on, 0 none.
std::shared_ptr<TTeam> BuildSide(const TBase_Team& team, int side, int user,
                                 const std::shared_ptr<TFixture>& fixture);

// What a headless match needs once per run, from datapath: the offscreen window with the
// software renderer (or the null one), silent audio, the texts, the screens and the engine.
// Returns 0, or 1 with the reason in error.
int OpenHeadlessMatch(bool nullrender, std::string& error);

// Everything before the first frame: the world, the window, the engine, the sides and the
// match set up with its loop begun. Returns 0, or 1 with the reason in error.
int StartMatchRun(const TMatchRunArgs& args, TMatchRunStart& start, std::string& error);

// A prepared match played on headless as a player would, one frame at a time: before each
// frame the kick button pressed where the last step stopped play for a kick to carry on, the
// pause screen's Continue once its guard allows it and the virtual clock moved on by the match
// speed; then one step of the engine.
class TPlayOn {
 public:
  // The player's input and the clock before a frame.
  void Press();
  // One frame of the engine.
  void Step();
  // The match goes on: the engine has not stopped and nobody asked to close the window.
  static bool Going();

 private:
  bool kick_ = false;
};

// The whole match so played, at most maxsteps frames; the frames played.
int PlayMatchOn(int maxsteps);

// Appends the report to out. Returns 0, or 1 with the reason in error.
int RunMatch(const TMatchRunArgs& args, std::string& out, std::string& error);

// The digest of the match state: the clock, the camera, the sides, every footballer and ball,
// the statistics and the random generator, as hexadecimal SHA-256.
std::string MatchStateDigest();
// The same in two halves: the values digested, into values (its storage reused), and their
// digest.
void MatchStateValues(std::vector<float>& values);
std::string MatchStateDigest(const std::vector<float>& values);

}  // namespace kv
