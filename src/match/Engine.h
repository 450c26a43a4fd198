// The match engine: a type of functions over the match-wide globals below. The globals live
// from TEngine::SetUpMatch to TEngine::EndMatch; ResetMatchGlobals puts them back (tests).
#pragma once
#include <array>
#include <memory>

#include "platform/Image.h"

namespace kv {

struct TTeam;
struct TPlayer;
struct TFixture;
struct TBall;

// Values of matchstate.
enum : int {
  kStateTunnel = 0,
  kStateInPlay = 1,
  kStateCentre = 2,
  kStateThrowIn = 3,
  kStateFreeKick = 4,
  kStateCorner = 5,
  kStateGoalKick = 6,
  kStatePenalty = 7,
  kStateGoal = 8,
  kStateShootOut = 9,
  kStateShootOutKick = 10,
  kStateMatchOver = 11,
  kStateHalfTime = 12,
};

extern int matchstate;
extern int enginemode;   // 0 stopped, 1 paused, 2 match, 3 replay
extern int matchperiod;  // 1, 2 halves; 3, 4 extra time; 5 shoot-out
extern int matchminute;
extern int matchframe;
extern int minutetime;
extern int goaltime;
extern std::shared_ptr<TFixture> matchfixture;
extern std::shared_ptr<TTeam> matchhometeam;
extern std::shared_ptr<TTeam> matchawayteam;
extern int firstleghome, firstlegaway;
extern int subonminute;  // minute the user's player comes on; -1 none; 0 once on
extern std::shared_ptr<TPlayer> goalscorer;
extern int scoringside, scoringteamid;
extern int shootoutkicks;
extern std::array<int, 99> shootoutresults;
extern int setpieceready, kicktocontinue;
// The camera: a pitch point (x, y) is drawn at (viewzoom * x - viewx, viewzoom * y - viewy).
extern float viewx, viewy, viewzoom;
// The standard time a screen message stays up, in ms.
extern int messagetime;
// Icons of the match messages (the tired and the unhappy player). Stand-in until the engine's
// media are loaded by its set-up: empty icons draw nothing.
extern Image imgTiredFace, imgSadFace;
// Shots of the match: [0] home, [1] away.
extern std::array<int, 2> statshots;

struct TEngine {
  // Once per run, after the screen system: match fonts, footballers' tunables and media.
  static int SetUp();
  // 1 while a set piece is being set up or waits to be taken (states 2..7 and 9).
  static int SetPiece();
  // The user's player leaves the pitch for the bench (reason 0: the manager's choice).
  // Stand-in until the substitutions land: marks him substituted off.
  static int DoYourSubstitutionOff(int reason);
  // The user's player comes on from the bench. Stand-in until the substitutions land: notes
  // the minute he came on.
  static int DoYourSubstitutionOn();
  // Every player of both sides back to his restart spot.
  static int ForcePositionResetAll();
  // A restart: state 2..7 or 9 for side 1 (home) or 2 (away) at (x, y) where the state does
  // not fix the spot. Stand-in until the set pieces land: sets the state and puts a fresh ball
  // on the spot the state fixes (throw-in, corner, goal kick, penalty, shoot-out kick).
  static int SetUpSetPiece(int state, int side, int x, int y);
  // The ball crossed the scoring line. Stand-in until the clock and goals land: the state
  // becomes Goal! and the last toucher the scorer.
  static int GoalScored(TBall& ball);
  // Both sides may change their steered player again at once (after a kick or restart).
  static int ResetClubLastChange();
  // The match-wide globals back to their values before any match (tests).
  static void ResetMatchGlobals();
};

}  // namespace kv
