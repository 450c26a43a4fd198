// Replays: the recorded frames of a match, the replay file's reader and the replay player.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "match/KitStrings.h"

namespace kv {

struct TTeam;

// One recorded frame of a replay: a ball, a footballer or the match state at one step.
struct TReplayFrame : TObject {
  int frametime = 0;
  int obtype = 0;  // 1 ball, 3 match state; footballers otherwise
  String obtext;
  int id = 0;
  int clubid = 0;
  float x = 0, y = 0, z = 0;
  int frame = 0;
  float alph = 0;
  int active = 0;
  int selno = 0;
  int skincol = 0, haircol = 0, bootcol = 0, glovecol = 0;
};

// A stored replay, as far as the sides read it back.
struct TReplay : TObject {
  int teamid1 = 0, teamid2 = 0;
  String teamname1, teamname2;
  int fixlevel = 0;
  // The sides' kits and the ground as the file stores them; the engine checks the ranges.
  TKitStrings kit1cols, kit2cols, keeperkit1cols, keeperkit2cols;
  int pitchtype = 0, mowtype = 0, weathertype = 0, doingweather = 0;
  ObjectList<TReplayFrame> playerframes;  // grouped player by player as written
  ObjectList<TReplayFrame> ballframes;    // ball by ball in ascending id, as written

  // Writes the recorded stretch of the match into the user's replay folder and returns the
  // file's name, or "" after its own message. Stand-in until the replay file lands: nothing
  // is written.
  static String CreateReplay(const std::shared_ptr<TTeam>& home,
                             const std::shared_ptr<TTeam>& away, int score1, int score2,
                             int pitchtype, int mowtype, int doingweather, int weathertype,
                             int level);
};

// The instant replay's cursor: the recorded match step on show while the engine replays; 0
// outside a replay. Set by the replay mode as it moves over the recorded steps.
extern int replaycursor;

// The replay file's reader. Stand-in: no replay can be read yet, so it reports every file as
// unreadable.
std::shared_ptr<TReplay> LoadReplayFile(const String& filename);
// A stored replay played through the engine (TEngine::SetUpReplay); back runs at its end.
void SetUpReplay(const std::shared_ptr<TReplay>& replay, void (*back)());

// The instant replay's state: 1 while it plays slowly (steps three times as long), 1 once the
// replay on show has been saved.
extern int slowmotion;
extern int replaysaved;
// Lets go of the recorded match-state frames (a match records into a list of its own).
void ClearReplayFrames();

}  // namespace kv
