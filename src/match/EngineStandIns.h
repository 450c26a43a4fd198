// Small stand-ins, behind their final names and calls, for the parts of the match engine, the
// career and the drills that the footballers and sides already talk to: the virtual joystick, a
// player's match statistics and the drill in progress. Each does only what the squads, the
// lookups and the set-piece choice rely on; their owners replace them when they land (the match
// input, the career statistics, the training drills).
#pragma once
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"

namespace kv {

struct TPlayer;

// The virtual joystick a player is steered through.
struct TJoy {
  float direction = -1;  // degrees; -1 = no direction
  float magnitude = 0;
  int fire = 0;

  static std::shared_ptr<TJoy> CreateJoy() { return std::make_shared<TJoy>(); }
  void Clear() {
    direction = -1;
    magnitude = 0;
    fire = 0;
  }
};

// One footballer's statistics of one match.
struct TStats_Match {
  struct Event {
    int kind = 0, minute = 0, x = 0, y = 0;
    float direction = 0;
    int distance = 0;
  };
  int rating = 0;
  int yellows = 0, reds = 0;
  float distance = 0;
  int lastdistancetime = 0;
  int subbedontime = -1, subbedofftime = -1;
  std::vector<Event> events;

  static std::shared_ptr<TStats_Match> Create() { return std::make_shared<TStats_Match>(); }
  void Clear() {
    *this = TStats_Match();
  }
  // Kind 1 adds to the distance run, 9 and 10 count cards, every other kind is an event.
  void AddStat(int kind, int minute, int x, int y, float direction, int dist) {
    if (kind == 1) {
      distance += float(dist);
      return;
    }
    if (kind == 9) ++yellows;
    if (kind == 10) ++reds;
    events.push_back(Event{kind, minute, x, y, direction, dist});
  }
  // Fouls (11) count the bookings and sendings-off too.
  int CountStat(int kind) const {
    int n = 0;
    for (const Event& e : events)
      if (e.kind == kind || (kind == 11 && (e.kind == 9 || e.kind == 10))) ++n;
    return n;
  }
};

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
  ObjectList<TReplayFrame> playerframes;  // grouped player by player as written
};

// The drill in progress.
struct TTraining {
  // 0 during a match, 1..10 during a drill.
  static int trainingtype;
  // Whether a drill needs the figure of slot i of a side (1 the computer side, 0 the user's).
  // Outside drills every slot is needed; the drills decide for themselves once they land.
  static int IsPlayerNeededForTraining(int slot, int side) {
    (void)slot;
    (void)side;
    return 1;
  }
};

}  // namespace kv
