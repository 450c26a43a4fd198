// The match engine: a type of functions over the match-wide state below. The state lives from
// TEngine::SetUpMatch to TEngine::EndMatch; ResetMatchGlobals puts all of it back.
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

// The match-wide state: one object, so that one reset restores every start value. The names
// the engine uses are references to its fields.
struct TMatchState {
  int matchstate = 0;
  int enginemode = 0;   // 0 stopped, 1 paused, 2 match, 3 replay
  int matchperiod = 0;  // 1, 2 halves; 3, 4 extra time; 5 shoot-out
  int matchminute = 0;
  int matchframe = 0;
  int minutetime = 0;
  int goaltime = 0;
  std::shared_ptr<TFixture> matchfixture;
  std::shared_ptr<TTeam> matchhometeam;
  std::shared_ptr<TTeam> matchawayteam;
  int firstleghome = 0, firstlegaway = 0;
  int subonminute = -1;  // minute the user's player comes on; -1 none; 0 once on
  std::shared_ptr<TPlayer> goalscorer;
  int scoringside = 0, scoringteamid = 0;
  int shootoutkicks = 0;
  std::array<int, 99> shootoutresults{};
  int setpieceready = 0, kicktocontinue = 0;
  // The camera: a pitch point (x, y) is drawn at (viewzoom * x - viewx, viewzoom * y - viewy).
  float viewx = 0, viewy = 0, viewzoom = 1;
  // The standard time a screen message stays up, in ms.
  int messagetime = 3000;
  // Shots of the match: [0] home, [1] away.
  std::array<int, 2> statshots{};

  void Reset() { *this = TMatchState(); }
  bool operator==(const TMatchState&) const = default;
};
extern TMatchState matchglobals;

inline int& matchstate = matchglobals.matchstate;
inline int& enginemode = matchglobals.enginemode;
inline int& matchperiod = matchglobals.matchperiod;
inline int& matchminute = matchglobals.matchminute;
inline int& matchframe = matchglobals.matchframe;
inline int& minutetime = matchglobals.minutetime;
inline int& goaltime = matchglobals.goaltime;
inline std::shared_ptr<TFixture>& matchfixture = matchglobals.matchfixture;
inline std::shared_ptr<TTeam>& matchhometeam = matchglobals.matchhometeam;
inline std::shared_ptr<TTeam>& matchawayteam = matchglobals.matchawayteam;
inline int& firstleghome = matchglobals.firstleghome;
inline int& firstlegaway = matchglobals.firstlegaway;
inline int& subonminute = matchglobals.subonminute;
inline std::shared_ptr<TPlayer>& goalscorer = matchglobals.goalscorer;
inline int& scoringside = matchglobals.scoringside;
inline int& scoringteamid = matchglobals.scoringteamid;
inline int& shootoutkicks = matchglobals.shootoutkicks;
inline std::array<int, 99>& shootoutresults = matchglobals.shootoutresults;
inline int& setpieceready = matchglobals.setpieceready;
inline int& kicktocontinue = matchglobals.kicktocontinue;
inline float& viewx = matchglobals.viewx;
inline float& viewy = matchglobals.viewy;
inline float& viewzoom = matchglobals.viewzoom;
inline int& messagetime = matchglobals.messagetime;
inline std::array<int, 2>& statshots = matchglobals.statshots;

// Icons of the match messages (the tired and the unhappy player). Stand-in until the engine's
// media are loaded by its set-up: empty icons draw nothing.
extern Image imgTiredFace, imgSadFace;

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
  // The side ahead on goals, then on penalties; empty for a draw or without a fixture.
  static std::shared_ptr<TTeam> GetWinningClub();
  // Both sides may change their steered player again at once (after a kick or restart).
  static int ResetClubLastChange();
  // The state of one match (the match-wide state, the ball, the drill) back to its values
  // before any match; each match starts from here.
  static void ResetMatchGlobals();
  // That and the once-per-run state too (the pitch, the formations', footballers' and kits'
  // tunables and tables, the draw list, particles and speech bubbles) back to the values at
  // program start.
  static void Reset();
};

}  // namespace kv
