// Replays: the recorded frames of a match, the replay file (writer and reader) and the replay
// player's shared state.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/Stream.h"
#include "core/String.h"
#include "match/Engine.h"
#include "world/KitStrings.h"

namespace kv {

struct TTeam;

// One recorded moment of one object: a ball (obtype 1), a footballer (2) or the match state (3).
// The fields are in the order the replay file stores them.
struct TReplayFrame : TObject {
  using Ptr = std::shared_ptr<TReplayFrame>;

  int frametime = 0;  // the match step
  String obtext;      // ball: its colour; footballer: his initials
  int obtype = 0;
  int id = 0;         // ball or footballer id; the match state's matchstate
  int selno = 0;
  int clubid = 0;     // footballer: his side's id; match state: scoringside
  int skincol = 0, haircol = 0, bootcol = 0, glovecol = 0;
  float x = 0, y = 0, z = 0;
  float xvel = 0, yvel = 0, zvel = 0;
  int frame = 0;      // ball: spin picture; footballer: sprite frame
  int facing = 0;
  float rotation = 0;
  float alph = 1.0f;  // ball: its alpha; match state: the weather's strength
  int active = 0;

  // Appends the record (binary numbers, obtext as one 8-bit line).
  void SaveFrame(TStream& s) const;
  // The next record, or nullptr at the end of the stream. A record cut short, or one that breaks
  // the file's limits, gives nullptr with damaged set.
  static Ptr LoadFrame(TStream& s, bool& damaged);
};

// A stored replay: its header and its three frame lists.
struct TReplay : TObject {
  String name;
  int teamid1 = 0, teamid2 = 0;
  String teamname1, teamname2;  // the sides' three-letter codes
  int score1 = 0, score2 = 0;
  int pitchtype = 0, mowtype = 0;
  int doingweather = 0, weathertype = 0;
  TKitStrings kit1cols, kit2cols, keeperkit1cols, keeperkit2cols;
  int fixlevel = 0;  // 0 clubs, 1 national teams
  int stadiumsize = 0;
  // Each list oldest first; balls and footballers one after another by id.
  ObjectList<TReplayFrame> ballframes, playerframes, matchstateframes;

  // The 32 header lines.
  void WriteHeader(TStream& s) const;
  // False when the stream ends inside the header.
  bool ReadHeader(TStream& s);
  // The whole entry: the header, then the match-state, ball and footballer frames.
  void WriteEntry(TStream& s) const;

  // Writes the current record as a new file in Replays/ and returns its name; "" when nothing
  // could be written (after saying so).
  static String CreateReplay(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                             int score1, int score2, int pitchtype, int mowtype, int doingweather,
                             int weathertype, int fixlevel);
  // Reads Replays/ + name; nullptr when the file is missing, damaged, cut short or breaks the
  // limits below. Never ends the program.
  static std::shared_ptr<TReplay> LoadReplayFile(const String& name);
  // The same from the bytes of the archive's entry.
  static std::shared_ptr<TReplay> ReadEntry(const String& name, TStream& s);
  // The first free "HHHvAAA_NN.rep" in the replay folder for the two codes, which keep to
  // letters and digits.
  static String NewReplayName(const String& hometla, const String& awaytla);
};

// Recording into a rolling window of frames (steps from oldest on are kept). Appends the frame
// for the new step and returns it for the caller to fill: the oldest one moved to the end once
// it has left the window, so that a full window records without allocating or moving the
// others (unless something else still holds it), else a new one.
TReplayFrame& NextReplayFrame(ObjectList<TReplayFrame>& frames, int oldest);
// Drops the frames before oldest from the front.
void TrimReplayFrames(ObjectList<TReplayFrame>& frames, int oldest);
// The frame of one step in one object's list, or null when it has none. A list recorded a frame
// a step, oldest first (as every list the game records or stores is), has it at the step's
// distance from its first frame, found there without a walk; any other (a damaged replay's,
// its frames out of order or missing) is walked for the first frame of that step.
const TReplayFrame* ReplayFrameOfStep(const ObjectList<TReplayFrame>& frames, int step);

// The replay file's entry name inside its archive.
extern const char16_t* const kReplayEntryName;
// What a replay file may hold: an honest one stays far below (a 100 s window of 60 figures and
// balls is 240,000 frames).
constexpr int64_t kMaxReplayEntryBytes = 64 * 1024 * 1024;
constexpr int kMaxReplayFrames = 500000;
constexpr int kMaxReplayPlayers = 64;   // distinct footballers
constexpr int kMaxReplayBalls = 1024;   // distinct balls
constexpr int kMaxReplayLine = 256;     // bytes of a header line or a frame's text

// The instant replay's cursor, slow motion and saved mark live in the match state
// (match/Engine.h: replaycursor, slowmotion, replaysaved).
// Lets go of the recorded match-state frames (a match records into a list of its own).
void ClearReplayFrames();

}  // namespace kv
