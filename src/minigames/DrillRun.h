// A drill played headless, as matchrun plays a match: the career player of a club of a world
// folder, his skill set for the level asked, the drill set up and stepped on the virtual clock one
// frame at a time with the user's keys held by a built-in policy. It reports the outcome, the
// reward (skill and boss), the energy spent and a digest of the drill's state.
#pragma once
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/String.h"
#include "platform/Input.h"
#include "ui/PlayScript.h"

namespace kv {

struct TTrainingObject;

// How the built-in player plays a drill.
enum TDrillPolicy : int {
  kPolicyRun = 0,    // plays it as he can (see TDrillPlayer)
  kPolicyClip = 1,   // on a course, weaves so tightly that he brushes the poles
  kPolicyStand = 2,  // starts the clock and stands still
  kPolicyMiss = 3,   // brushes a course's poles, aims set pieces away and waits out the clock
};

// The built-in player: the keys the user would press in this frame of the drill running, for the
// input path to take as a player's. He runs the courses (the slalom's poles or the gates), slides
// into the tackling cones and runs at the ball in the ring; at a set piece he turns the aim with
// the arrow keys through the gates or at the goal before he kicks; in the crossing drills he
// calls for the ball, meets it and shoots, or heads it at the goal or through a gate. The
// continue kicks around a challenge are not his (the caller presses on as a player would).
class TDrillPlayer {
 public:
  explicit TDrillPlayer(int policy) : policy_(policy) {}
  // The keys to press or let go of now: the movement keys held toward his next point and the
  // kick key tapped; each key is sent only when it has to change, so a flushed key is pressed
  // again.
  std::vector<TInputEvent> Keys();

 private:
  struct TWaypoint {
    float x, y;
    std::shared_ptr<TTrainingObject> until;  // a line: until split; a pole: until red; none: reached
    bool sharp = false;  // the gates' curve bends here more sharply than his run holds
  };
  void Plan();
  // The gate course's way round the poles and cones between its gates.
  void Detour();
  // The gate course as one smooth curve that he can follow at a run with the ball; false (and
  // the plan left as it was) when there is none. Steep (1) allows steeper crossings; room is how
  // far (yards) beyond where a pole or cone would be touched the curve keeps him and the ball.
  bool Smooth(int steep, float room);
  bool Done(const TWaypoint& w) const;
  // A course followed as a line through its points: the way the stick is wanted now.
  bool Pursue(float& want);
  // The point he runs to now, false for none.
  bool Target(float& x, float& y);
  // The arrow keys that point the stick along (dx, dy): the key of the longer way held and the
  // other one for the share of frames that makes up the slant.
  void PointAt(float dx, float dy, bool& left, bool& right, bool& up, bool& down);
  // A set piece: the arrow key that turns the aim toward where he wants it, or the kick.
  void SetPiece(bool& left, bool& right, bool& kick);
  // A crossing drill: the call, the run to the ball and the shot or header; true while the kick
  // key is to be held (a header waits for the ball on it).
  bool Crossing(float& x, float& y, bool& run, bool& kick);

  int policy_;
  bool planned_ = false;
  std::vector<TWaypoint> points_;
  bool gates_ = false;  // the course is gates (else a slalom)
  bool smooth_ = false;  // the gates are run along one smooth curve (see Smooth)
  size_t next_ = 0;
  size_t seg_ = 0;  // the stretch of the course's line he is on
  bool back_ = false;  // going back to the start of that stretch to cross its line again
  int kickwait_ = 0;  // frames before the next kick may be tapped
  int holdkick_ = 0;  // frames the kick is still to be held (a free kick struck as a shot)
  bool backing_ = false;  // too close to slide at his cone: backing off for a run-up
  // The tackling cones in the order he means to slide into them, and how many stood when that
  // order was made (a cone knocked over on the way, or two at once, orders the rest again).
  std::vector<std::shared_ptr<TTrainingObject>> cones_;
  int standing_ = -1;
  std::vector<bool> paired_;  // cones_[i] is taken in one slide with cones_[i + 1]
  bool online_ = false;       // on the line through the pair he runs at next
  // Plans the order of the standing cones from where his slide (or run) takes him.
  void OrderCones();
  // The steering's carry: the share of frames the lesser of two arrow keys is held, so that the
  // stick points between the eight ways the keys give.
  float carry_ = 0;
  int calls_ = 0;       // balls called for
  int lastcall_ = 0;    // currenttime of the last call
  bool shot_ = false;   // the ball called for last has been struck
  bool aiming_ = false;  // in front of the goal with the ball, turning to shoot
  int side_ = 0;         // the corner he shoots at: -1 left, 1 right, 0 not chosen yet
  int runup_ = 0;  // heading: 0 to the start of his run-up, 1 running in, 2 stopping on his spot
  float stepx_ = 0;  // heading: where across the pitch he called for the last cross
  // Heading: the spot he heads from and the point he heads at; through a gate, that gate (the
  // spot is kept until it is passed).
  float spot_[4] = {0, 0, 0, 0};
  // The slalom on foot: its curve drawn as arcs round each pole in turn (a point about every
  // tenth of a yard) and how far along it he is; the keys that take him along it.
  std::vector<std::pair<float, float>> curve_;
  size_t along_ = 0;
  // Where the curve crosses each line between two poles: the point's place on the curve, and
  // the line (he gets no farther along until it has split).
  struct TCrossing {
    size_t at;
    std::shared_ptr<TTrainingObject> line;
  };
  std::vector<TCrossing> crossings_;
  void PlanCurve(const std::vector<std::shared_ptr<TTrainingObject>>& poles,
                 const std::vector<std::shared_ptr<TTrainingObject>>& lines, float first);
  bool Slalom(bool& left, bool& right, bool& up, bool& down);
  // The keys planned for the slalom, a frame each, where each should leave him (a plan he has
  // strayed from is made again) and his place on the curve then.
  struct TPlannedStep {
    signed char kx, ky;
    float x, y;
    size_t i;
  };
  std::vector<TPlannedStep> keys_;
  size_t keyat_ = 0;
  bool planfailed_ = false;
  bool PlanKeys();
  std::shared_ptr<TTrainingObject> gate_;
};

// The built-in player for a scripted session of the game: while a drill is on the pitch, the
// drill player's keys, the kick that starts each challenge once its banner has been read and the
// one that ends it once its result has been shown, with the two moments named for pictures
// (<Drill>Start, <Drill>End). The game program lends it to the play script.
void PlayScriptedDrill(TScriptDrillFrame& frame);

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
