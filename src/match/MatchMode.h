// A way of playing on the match engine other than a match: the drills are one. The engine asks
// the mode wherever play differs from a match (who takes the field, whether a man may move, the
// restarts, the goals, the camera, calls for the ball, set pieces from a spot) and runs its
// step, sounds and drawing hooks. The subsystem that offers the mode installs it once
// (`matchmode`); the engine plays an ordinary match while none is installed or the installed
// one is not running, and never knows what the mode is.
#pragma once

#include "platform/Audio.h"

namespace kv {

struct TBall;
struct TPlayer;
struct TTeam;

// How far a mode's challenge has gone.
enum TModeStage : int {
  kStageIntro = 0,    // the players stand at their start, the first kick starts it
  kStageRunning = 1,  // it plays like a match
  kStageOver = 2,     // ended; everybody stands, the next kick ends the engine's run
};

struct TMatchMode {
  virtual ~TMatchMode() = default;

  // Whether the mode is being played now.
  virtual bool Running() const = 0;
  virtual TModeStage Stage() const = 0;

  // The squads: whether the figure of slot i takes the field (computer: the computer's side;
  // otherwise the user's side, whose own man always plays).
  virtual bool SlotPlays(int slot, bool computer) const = 0;
  // Where the user's man walks to during the intro.
  virtual void StartSpot(int& x, int& y) const = 0;
  // Whether the mode's men stand in a ring round the user, keeping the ball from him (they place
  // themselves through PlaceRing, pass in place of kicking off and leave a loose ball to its
  // receiver).
  virtual bool KeepAwayRing() const = 0;
  virtual void PlaceRing(TTeam& team) const = 0;
  // Whether the user's kick button tackles wherever the ball is.
  virtual bool TacklesAnywhere() const = 0;
  // Whether the computer's men shoot when they have the ball (else they pass), and form up round
  // the user's man.
  virtual bool ComputerShoots() const = 0;

  // Set pieces from a spot: the user aims, and an outfield man moves only with the ball.
  virtual bool FromSpot() const = 0;
  virtual bool PlayerCanMove(const TPlayer& player) const = 0;

  // The restart the mode makes of the one the match asks for (state, spot), and its sound.
  virtual void Restart(int& state, int& x, int& y) = 0;
  virtual const Sound& RestartSound() const = 0;
  // The kick that leaves the intro.
  virtual void Start() = 0;
  // A goal: the mode judges it (the match's scoring does not run).
  virtual void GoalScored(TBall& ball) = 0;
  // The user left the run from the pause screen (the engine has ended it).
  virtual void Abandoned() = 0;

  // The camera's point of interest while the user's man plays.
  virtual void GetFocus(const TPlayer& player, float& x, float& y) const = 0;
  // Whether the user may call for the ball now, and the mode's answer to his call.
  virtual bool CanCallForBall() const = 0;
  virtual void Call(TPlayer& player) = 0;

  // The engine's hooks: one logic step, the sounds, the props under the players, the scoreboard.
  virtual void Update() = 0;
  virtual void UpdateSounds() = 0;
  virtual void Render() = 0;
  virtual void RenderScoreboard(float tween) = 0;
  // The engine's resets: the match's (the mode's run) and the whole engine's (its media).
  virtual void Reset() = 0;
  virtual void ResetMedia() = 0;
};

// The mode installed by the subsystem that offers it; none in a program without one.
extern TMatchMode* matchmode;

// The mode being played, or null during a match.
inline TMatchMode* ActiveMode() { return matchmode && matchmode->Running() ? matchmode : nullptr; }

// Whether a mode, not a match, is being played.
inline bool InDrill() { return ActiveMode() != nullptr; }

}  // namespace kv
