// The training drills. Stand-in until the drills land: which drill runs and which figures it
// needs, as the squads ask, and the hooks the match engine calls, which do nothing yet.
#pragma once

#include "platform/Audio.h"

namespace kv {

struct TPlayer;
struct TTeam;
struct TBall;

// Drill kinds (TTraining::trainingtype); the advanced ones are the variants a drill's set-up
// switches to at its higher levels.
enum TDrillKind : int {
  kDrillNone = 0,  // an ordinary match
  kDrillPace = 1,
  kDrillDribbling = 2,
  kDrillFlair = 3,
  kDrillTackling = 4,
  kDrillTacklingAdvanced = 5,
  kDrillPassing = 6,
  kDrillHeading = 7,
  kDrillHeadingAdvanced = 8,
  kDrillShooting = 9,
  kDrillShootingAdvanced = 10,
};

// The drill in progress.
struct TTraining {
  // 0 during a match, 1..10 during a drill.
  static inline int trainingtype = 0;
  // 0 intro, 1 running, 2 over.
  static inline int challengestate = 0;
  // Set when the user leaves a drill of the club trial before his career has started; the
  // trial then stops.
  static inline int trialabandoned = 0;
  // Where the career player walks while the drill is in its intro.
  static inline int startx = 0, starty = 0;
  // Whether a drill needs the figure of slot i of a side (1 the computer side, 0 the user's).
  // Outside drills every slot is needed; the drills decide for themselves once they land.
  static int IsPlayerNeededForTraining(int slot, int side) {
    (void)slot;
    (void)side;
    return 1;
  }
  // The engine's hooks: a drill's step, sounds, props, scoreboard and start; the camera's focus
  // in a drill.
  static int Update() { return 0; }
  static int UpdateSounds() { return 0; }
  static int Render() { return 0; }
  static int RenderScoreboard(float f) {
    (void)f;
    return 0;
  }
  // The restart a drill makes of one the match asks for (state 1: play on). Stand-in until the
  // drills land: the restart stands as asked.
  static int GetMatchState(int& state, int& x, int& y) {
    (void)state;
    (void)x;
    (void)y;
    return 0;
  }
  // Played when a drill starts again.
  static inline Sound sndReset;
  // A goal in a drill: the drill judges it (the match's scoring does not run).
  static int GoalScored(TBall& ball) {
    (void)ball;
    return 0;
  }
  static int StartChallenge() {
    challengestate = 1;
    return 0;
  }
  static int GetFocus(const TPlayer& player, float& x, float& y) {
    (void)player;
    (void)x;
    (void)y;
    return 0;
  }
  // 1 in the drills played as set pieces (3, 6 and 10); the player is not read.
  static int TrainingSetPiece(const TPlayer& player) {
    (void)player;
    return trainingtype == kDrillFlair || trainingtype == kDrillPassing || trainingtype == kDrillShootingAdvanced ? 1 : 0;
  }
  // Whether the user may call for the ball in the drill running (always outside drills), and
  // the drill's answer to his call. Stand-ins until the drills land: every call is allowed and
  // no drill answers yet.
  static int CanCallForBall() { return 1; }
  static int Call(TPlayer& player) {
    (void)player;
    return 0;
  }
  // Sets up drill 1..10 on the match engine, plays it and returns when it is over. Stand-in
  // until the drills land: the drill is logged and nothing is played, so the caller's screen
  // comes back unchanged; in the new player's club trial each drill gives its skill
  // kStandInTrialPoints, so that seven drills pass the trial.
  static int SetUpTraining(int drill);
  static constexpr int kStandInTrialPoints = 3;
  // In those drills an outfield figure moves only while he has the ball; keepers always move.
  static int PlayerCanMove(const TPlayer& player);
  // The tackling drill's ring round the centre spot. Stand-in until the drills land: the
  // destinations stay as they are.
  static int GetPiggyInTheMiddlePosition(TTeam& team) {
    (void)team;
    return 0;
  }
};

}  // namespace kv
