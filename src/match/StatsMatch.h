// A footballer's statistics of one match: every event he made (run steps, shots, passes,
// assists, goals, headers, tackles, cards, fouls) with its minute and place, his cards, the
// distance he ran, his substitution minutes, the man-of-the-match mark and the match rating
// (1..100) the match clock keeps up to date. The career adds the user's player's record to his
// season records at full time; the statistics page draws it as a small pitch.
//
// Events are plain values in one vector: the list is filled during play, so a movement step
// costs no allocation of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/String.h"
#include "ui/Media.h"

namespace kv {

class TDrawTarget;

// Event kinds (stype).
enum TStatKind : int {
  kStatNone = 0,  // a blank record, before Create fills it
  kStatMove = 1,
  kStatShot = 2,
  kStatPass = 3,
  kStatAssist = 4,
  kStatGoal = 5,
  kStatHeader = 6,
  kStatSlide = 7,
  kStatBlock = 8,
  kStatYellow = 9,
  kStatRed = 10,
  kStatFoul = 11,
};

// Sort modes of TStat::Compare.
enum TStatSort : int {
  kStatSortMinute = 27,  // minute, then kind
  kStatSortKind = 28,    // kind, then minute: the small pitch draws kind by kind
};

// One event. x, y are match-pitch pixels (centre spot at 0, 0; x across, y along); direction in
// degrees and distance in pitch pixels are those of the run step or the kick.
struct TStat {
  TStatKind stype = kStatNone;
  int minute = 0;
  int x = 0, y = 0;
  float direction = 0;
  float distance = 0;
  // Recording order over the run: the default comparison, so ties sort the same every time.
  uint64_t serial = 0;

  static TStat Create(TStatKind stype, int minute, int x, int y, float direction, float distance);
  // By statsortmode (27, 28); ties and other modes by recording order.
  int Compare(const TStat& other) const;
};

// What all match records share: the small pitch's four pictures, the rating weights (read once
// per run from Inc/Engine.ini; these are the values before the read), the sort key, whether
// the statistics page still blinks its heat-map hint, and the events' recording order.
struct TStatsMatchState {
  bool setup = false;  // pictures loaded and weights read
  Image imgStatsPitch, imgBlob, imgArrow, imgHeatmap;
  float ratingperminute = -0.25f;
  float ratingpasses = 3;
  float ratingdefensiveheaders = 3;
  float ratingshots = 1;
  float ratinggoals = 17;
  float ratingassists = 10;
  float ratingtackles = 5;
  float ratingfouls = -5;
  float ratingyellows = -8;
  float ratingreds = -22;
  int statsortmode = 0;
  int movementhint = 0;
  uint64_t statserial = 0;  // the last event's recording order (TStat::serial)

  bool operator==(const TStatsMatchState&) const = default;
};
extern TStatsMatchState statsmatchglobals;

struct TStats_Match {
  std::vector<TStat> list;  // in recording order (until SortListBy)
  int yellows = 0, reds = 0;
  float distance = 0;        // every movement step, pitch pixels
  int lastdistancetime = 0;  // currenttime of the last movement event listed
  int subbedontime = -1, subbedofftime = -1;  // match minutes, -1: none
  int motm = 0;    // 1 for the man of the match
  int rating = 0;  // 1..100 once rated

  // Whether the statistics page blinks "CMESSAGE_MOVEMENTMAP" over the small pitch: shown anew
  // in every match until the user first holds Right to see his heat map.

  // A new record for a player. The first one of the run loads the pictures and reads the
  // weights; each one turns the heat-map hint on again. (A record made by its constructor is a
  // plain empty value and does neither.)
  static std::shared_ptr<TStats_Match> Create();
  // Loads the pictures and reads the weights, once per run.
  static void SetUp();
  // Back to the start of the run (tests).
  static void Reset();

  void Clear();
  // Kind 1 adds the step's distance and lists one movement event per 250 ms of the clock at
  // most; 9 and 10 count cards; every other kind is listed.
  void AddStat(TStatKind stype, int minute, int x, int y, float direction, int distance);
  // Events of that kind; fouls (11) count bookings and sendings-off too.
  int CountStat(TStatKind stype) const;
  // The small pitch centred on screen point (x, y): events, or the heat map while Right is
  // held. Draws on the draw list's target unless one is given.
  void DrawPitch(int x, int y) const;
  void DrawPitch(int x, int y, TDrawTarget& target) const;
  int SortListBy(int mode);
  // postype: formation row 1..5 (0 the keeper's slot, -1 unknown); the score from his side;
  // minutes: the match minute; the two teams' ratings.
  void UpdateRating(int postype, int goalsfor, int goalsagainst, int minutes, int ownrating,
                   int opprating);
  // Minutes on the pitch by the substitution minutes.
  int GetPlayTime(int matchminutes) const;
};

}  // namespace kv
