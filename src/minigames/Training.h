// The training drills: a short challenge for one of the user's trainable skills, played on the
// match engine on an empty pitch. TTraining sets a drill up, answers the engine wherever a drill
// differs from a match (squads, restarts, goals, camera, calls for the ball, who may move), runs
// the drill's clock and rules, and ends it with success (skill, boss and achievements) or
// failure. Every drill costs the player 20 energy when it ends, whatever its outcome.
//
// Files: Training.cpp (set-up, hooks, clock, endings), TrainingScoreboard.cpp (the counters,
// banners and trial labels), TrainingPace.cpp (the pace and dribbling courses),
// TrainingPassing.cpp (the passing and flair gates), TrainingShooting.cpp (shooting and free
// kicks), TrainingHeading.cpp, TrainingTackling.cpp, TrainingProps.* (the props).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/String.h"
#include "match/MatchMode.h"
#include "platform/Audio.h"
#include "platform/Image.h"

namespace kv {

struct TPlayer;
struct TTeam;
struct TBall;
struct TTrainingObject;
struct TTrainingZone;
struct TLabel;

// Drill kinds (TTraining::run.trainingtype); the advanced ones are the variants a drill's set-up
// switches to at its higher levels. Callers start only the seven basic kinds, one per skill.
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
constexpr int kDrillKinds = 10;

// The drill's progress (TTraining::run.challengestate).
enum TChallengeState : int {
  kChallengeIntro = 0,    // the banner stands, the clock waits for the first kick
  kChallengeRunning = 1,  // the clock and the drill's rule run
  kChallengeOver = 2,     // time up, failed or succeeded; the next kick ends the drill
};

// The drills played as set pieces from a spot: the user aims, the others stand.
inline bool SetPieceDrill(int kind) {
  return kind == kDrillFlair || kind == kDrillPassing || kind == kDrillShootingAdvanced;
}
// The drills in which the user wins the ball from others.
inline bool TacklingDrill(int kind) {
  return kind == kDrillTackling || kind == kDrillTacklingAdvanced;
}
// The drills in which a ball is crossed to the user when he calls for it.
inline bool CrossingDrill(int kind) {
  return kind == kDrillHeading || kind == kDrillHeadingAdvanced || kind == kDrillShooting;
}

// The skill a drill trains (1 pace ... 7 flair) and the points a success gives it.
struct TDrillReward {
  int skill = 0;
  int points = 0;
};
TDrillReward DrillReward(int kind);
// The drill's level from the skill it trains (0..100): pace, heading and flair have ten levels,
// the others twenty; a skill of 100 goes one past the last.
int DrillLevel(int kind, int skill);
// The basic kind (1, 2, 3, 4, 6, 7, 9) of a drill named "pace", "dribbling", ... or given as its
// number 1..10; 0 for anything else.
int DrillKindByName(const String& name);

// What a drill needs between its set-up and its end: reset by SetUpTraining, each drill's set-up
// filling what its drill uses.
struct TTrainingState {
  int level = 1;
  int timeleft = -1;     // seconds on the clock; -1 no clock
  int balls = -1;        // attempts left; negative unlimited and not shown
  int goalsneeded = -1;  // goals still to score; -1 not a goal drill
  int opponents = 0;     // which computer players take part; also their formation
  int gatecount = 0, polecount = 0;
  int spotx = 0, spoty = 0;  // the set-piece spot
  int linedistance = 0;      // yards from the top goal line inside which a goal does not count
  int wallsize = 0;
  int fkdistance = 0, fkangle = 0;
  float rowshift = 0, halfwidth = 0;
  String title, leveltext, instruction;
  int stopwatchtime = 0;
  std::shared_ptr<TTrainingZone> startzone, finishzone;
  bool spoilt = false;  // a course's pole touched or cone down, and the runner told so
  // The scoreboard's animation: the instruction ticker and the hint panel's slide.
  float tickerx = 0, oldtickerx = 0;
  float panelx = 0, panelspeed = 0;
  // How the challenge ended (kOutcome...); kept after the drill for its caller to read.
  int outcome = 0;
  bool operator==(const TTrainingState&) const = default;
};

// The endings of a challenge (TTrainingState::outcome).
enum TDrillOutcome : int {
  kOutcomeNone = 0,  // not ended, or left from the pause screen
  kOutcomeSuccess = 1,
  kOutcomeFail = 2,
  kOutcomeTimeUp = 3,
};

// The media of the drills, loaded by the first drill of the run, with the club trial's four
// instruction labels made then too. Nothing here holds a sound channel: the drills play on the
// match's channels.
struct TTrainingMedia {
  Sound sndStopWatch, sndStopWatchBeep, sndTrainingSuccess, sndTrainingClap, sndNoGoal;
  std::array<Sound, 4> birdsounds;
  Image imgBallIcon, imgGoalIcon, imgStopWatch;
  // Played by the engine when a drill restarts.
  Sound sndReset;
  std::array<std::shared_ptr<TLabel>, 4> triallabels;
  bool loaded = false;
  bool operator==(const TTrainingMedia&) const = default;
};

// The drill under way (TTraining::Reset brings it back): its kind, its progress, where the
// career player walks while it is in its intro, its course's state, its props, and the club
// trial's flag.
struct TDrillRun {
  // 0 during a match, 1..10 during a drill.
  int trainingtype = kDrillNone;
  int challengestate = kChallengeIntro;
  // Set when the user leaves a drill of the club trial before his career has started; the
  // trial then stops. The trial's screen clears it as the trial starts.
  int trialabandoned = 0;
  int startx = 0, starty = 0;
  TTrainingState state;
  // Every prop on the pitch in creation order; the order decides which
  // green line goes live next.
  std::vector<std::shared_ptr<TTrainingObject>> props;
  bool operator==(const TDrillRun&) const = default;
};

// The drills as the engine's mode: each answer is the drill running's (TTraining's).
struct TDrillMode final : TMatchMode {
  bool Running() const override;
  TModeStage Stage() const override;
  bool SlotPlays(int slot, bool computer) const override;
  void StartSpot(int& x, int& y) const override;
  bool KeepAwayRing() const override;
  void PlaceRing(TTeam& team) const override;
  bool TacklesAnywhere() const override;
  bool ComputerShoots() const override;
  bool FromSpot() const override;
  bool PlayerCanMove(const TPlayer& player) const override;
  void Restart(int& state, int& x, int& y) override;
  const Sound& RestartSound() const override;
  void Start() override;
  void GoalScored(TBall& ball) override;
  void Abandoned() override;
  void GetFocus(const TPlayer& player, float& x, float& y) const override;
  bool CanCallForBall() const override;
  void Call(TPlayer& player) override;
  void Update() override;
  void UpdateSounds() override;
  void Render() override;
  void RenderScoreboard(float tween) override;
  void Reset() override;
  void ResetMedia() override;
};

struct TTraining {
  // The engine's mode, installed wherever the drills are built in.
  static inline TDrillMode mode;
  static inline const bool modeinstalled = (matchmode = &mode, true);
  static inline TDrillRun run;
  static inline TTrainingMedia media;

  // Sets up drill 1..10 on the match engine, plays it and returns when it has ended.
  static void SetUpTraining(int kind);
  // The part of SetUpTraining before the match loop: the media, the state, the drill's course,
  // the kits and the two sides, and the engine prepared with ClearUpTraining as its end. A
  // headless run steps the engine itself after this.
  static int PrepareTraining(int kind);
  // The part of PrepareTraining that belongs to the drill alone: blank counters, then the
  // skill's set-up (level, texts, clock, the variant of the level, props and first ball).
  static void SetUpCourse(int kind);

  // Per-drill set-ups (each sets the level, texts, clock and counters, may switch the kind to
  // the variant of its level, and builds the props) and the rules each step of the challenge.
  static void SetUpTraining_Pace();
  static void SetUpTraining_Dribbling();
  static void SetUpTraining_Passing();
  static void SetUpTraining_Flair();
  static void SetUpTraining_Shooting();
  static void SetUpTraining_Heading();
  static void SetUpTraining_Tackling();
  static void UpdatePace();
  static void UpdateDribbling();
  static void UpdatePassing();
  static void UpdateFlair();
  static void UpdateShooting1();
  static void UpdateShooting2();
  static void UpdateHeading1();
  static void UpdateHeading2();
  static void UpdateTackling1();
  static void UpdateTackling2();
  // The title, the level line and the instruction of the drill being set up; levels past the
  // last row of a drill's table show as the last.
  static void SetTexts(const char* title, const char* instruction, int lastlevel);

  // Whether a drill needs the figure of slot i of a side (opponents 1: the computer side, 0: the
  // user's). Outside drills every slot is needed.
  static int IsPlayerNeededForTraining(int slot, int opponents);

  // The engine's hooks: a drill's step, its sounds, its props and its scoreboard.
  static void Update();
  static void UpdateSounds();
  static void Render();
  static void RenderScoreboard(float tween);
  // The scoreboard's ticker and hint-panel animation, one logic step.
  static void AnimateScoreboard();
  // Fills the trial labels of a drill at level 1 before the first contract.
  static void FillTrialLabels(const String& explanation, int counter, const String& countertext);

  // The restart a drill makes of the one the match asks for.
  static void GetMatchState(int& state, int& x, int& y);
  // A goal in a drill: the drill judges it (the match's scoring does not run).
  static void GoalScored(TBall& ball);
  // The first kick after the intro starts the clock.
  static void StartChallenge();
  // The camera's point of interest in the drill running.
  static void GetFocus(const TPlayer& player, float& x, float& y);
  // 1 in the drills played as set pieces (3, 6 and 10); the player is not read.
  static int TrainingSetPiece(const TPlayer& player);
  // In those drills an outfield figure moves only while he has the ball; keepers always move.
  static int PlayerCanMove(const TPlayer& player);
  // Whether the user may call for the ball in the drill running (always outside drills), and
  // the drill's answer to his call.
  static int CanCallForBall();
  static void Call(TPlayer& player);
  // The tackling drill's ring round the centre spot, the user in the middle.
  static void GetPiggyInTheMiddlePosition(TTeam& team);
  // Rebuilds the drill's props or spot for the next attempt (the set-piece drills): the flair
  // gates anew, the passing cones stood up (passed gates stay passed), a new free-kick spot.
  static void ResetTraining();
  static void ResetFlairGates();
  static void ResetPassingCones();
  static void ResetFreeKickSpot();

  // The three endings of a challenge.
  static void TimeUp();
  static void Fail();
  static void Success();
  // The engine's end-of-match callback for a drill: props gone, the kind back to 0, the trial
  // labels empty and the energy spent.
  static void ClearUpTraining();

  // No drill: the kind, progress, counters and props of the last one gone, the club trial's
  // flag down (the media and the trial labels stay for the run).
  static void Reset();
  // The drills' and the props' media and the trial labels to be made again by the next drill
  // (the engine's whole reset).
  static void ResetMedia();

  // Energy a drill costs when it ends.
  static constexpr float kEnergyCost = 20;
};

}  // namespace kv
