// The match engine: a type of functions over the match-wide state below. The state lives from
// TEngine::SetUpMatch to TEngine::EndMatch; ResetMatchGlobals puts all of it back.
#pragma once
#include <array>
#include <memory>

#include "core/String.h"
#include "match/MatchStateKind.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/LabelLook.h"

namespace kv {

struct TTeam;
struct TPlayer;
struct TFixture;
struct TBall;
struct TReplayFrame;
struct TMatchSetup;
template <class T>
class ObjectList;

// Values of enginemode: what the match loop runs each step.
enum : int { kModeStopped = 0, kModePaused = 1, kModeMatch = 2, kModeReplay = 3 };

// The match-wide state: one object, so that one reset restores every start value. Each use
// names the owner: `matchglobals.matchstate`.
struct TMatchState {
  TMatchStateKind matchstate = kStateTunnel;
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
  // The camera before its last step; drawing eases between the two.
  float oldviewx = 0, oldviewy = 0, oldviewzoom = 1;
  // The career player's celebration photo asked for by his last step: taken from the next frame
  // drawn, around this pitch point, before it is shown (a frame already shown may be gone).
  bool photowanted = false;
  float photox = 0, photoy = 0;
  // The standard time a screen message stays up, in ms.
  int messagetime = 3000;
  // The caller's end callback: called once, as the very last thing of the match.
  void (*fEndMatch)() = nullptr;
  // The team statistics of the match: [0] home, [1] away.
  std::array<float, 2> statpossession{};
  std::array<int, 2> statshots{}, statontarget{}, statfreekicks{}, statcorners{},
      statpenalties{}, statoffsides{}, statyellows{}, statreds{};
  // Throw-ins each side was given: not on the statistics panel, but the drivers' figures of
  // how often play stops.
  std::array<int, 2> statthrowins{};
  // The sides' flags for the statistics panel (or empty) and their dots on the radar.
  Image imgFlagHome, imgFlagAway;
  String radarcolourhome, radarcolouraway;
  int memalloced = 0, memafter = 0;
  // The frame counter of the developer overlay.
  int fps = 0, fpsframes = 0, fpstime = 0;
  // The half- and full-time panel: its fade, its page (0 the sides, 1 the user's own
  // statistics) and how far it has slid towards page 1. A match starts on page 1, also after
  // one left by a skip (which ends on the pitch, not on the page): its first kick in the tunnel
  // starts it rather than turning that page.
  float statsalpha = 0;
  int statspage = 1;
  int statspanelx = 0;
  // The pause toggle: when it paused and what it paused; the count of pictures' textures made
  // before the pause (those the pause's screens make go when play resumes).
  int pausetime = 0, pausedmode = 0;
  uint64_t pausetextures = 0;
  // 1 while the last steering came from keys or joystick buttons, 0 from the stick.
  int keyboardsteer = 1;

  // ---- The clock's end of a match and the instant replay ----
  // 1 once the user's statistics of this match have gone into the career (they go once, by
  // whichever road the match ends).
  int statsrecorded = 0;
  // The match-state frames of the instant replay, oldest first (none outside a match).
  std::shared_ptr<ObjectList<TReplayFrame>> matchstateframes;
  // The earliest and latest ball frame when the replay on show started.
  int replayfirst = 0, replaylast = 0;
  // 1 while the replay's key hints are shown (F4).
  int showreplaycontrols = 1;
  // The recorded match step on show while the engine replays; 0 outside a replay.
  int replaycursor = 0;
  // 1 while the replay plays slowly (steps three times as long); 1 once the replay on show has
  // been saved.
  int slowmotion = 0, replaysaved = 0;

  void Reset() { *this = TMatchState(); }
  bool operator==(const TMatchState&) const = default;
};
extern TMatchState matchglobals;


// The engine's tunables, read once per run from Inc/Engine.ini by TEngine::SetUp.
struct TEngineTunables {
  int replaylength = 0;   // ms of play the instant replay keeps
  int gamesecond = 0;     // with the option matchlength, the real length of a match minute
  int limitscrollx = 0;   // yards the view may scroll beyond each touch line
  int limitscrolly1 = 0;  // ... beyond the goal line at negative y
  int limitscrolly2 = 0;  // ... beyond the goal line at positive y
  bool operator==(const TEngineTunables&) const = default;
};
extern TEngineTunables enginetunables;

struct TLabel;
// The engine's pictures and scoreboard, made once per run by TEngine::SetUp (a missing file
// leaves a picture empty, which draws nothing), and whether TEngine::LoadMedia has loaded the
// rest of the match's media; TEngine::Reset brings the structure back. Each use names the
// owner: `enginemedia.imgTrophy`.
struct TEngineMedia {
  Image imgTrophy, imgYellowCard, imgSecondYellowCard, imgRedCard, imgInjury, imgSubstitution,
      imgSubOnUp, imgSubOnDown, imgSubOff, imgBoozeFace, imgSadFace, imgSickFace, imgTiredFace,
      imgEnergyBack, imgEnergyBackRed, imgEnergy, imgBooze28, imgNRG28, imgRadarPlayer;
  // The scoreboard: [0] home score, [1] home code, [2] away score, [3] away code; the clock and
  // the cup box (leg, aggregate).
  std::array<std::shared_ptr<TLabel>, 4> scorelabels;
  std::shared_ptr<TLabel> timelabel, agglabel;
  // The scoreboard made into one picture (FlattenDrawing) once its labels (the cup box, the four
  // above, the clock) have looked the same for two frames, with the pen as it came to them and as
  // they left it: a frame whose labels look so and whose pen comes so blends the picture and
  // leaves the pen as the labels would. Null until made, or where it cannot be (tried).
  std::array<TLabelLook, 6> scorelooks;
  TDrawState scorepenin, scorepenout;
  Image scorepicture;
  int scorepicturex = 0, scorepicturey = 0;
  bool scorepicturetried = false;
  bool medialoaded = false;
  bool operator==(const TEngineMedia&) const = default;
};
extern TEngineMedia enginemedia;

struct TReplay;

struct TEngine {
  // Once per run, after the screen system: match fonts, tunables, icons, the scoreboard and the
  // set-ups of the pitch, formations, ball, footballers, weather and particles. A second call
  // does nothing.
  static void SetUp();
  // The pictures and sounds of the pitch, stadium, ball, footballers, weather and crowd: the
  // front end never shows them, so they load when the first match, drill or replay is prepared
  // (PrepareMatch, PrepareReplay) and stay for the run. A second call does nothing until Reset.
  static void LoadMedia();

  // ---- Starting a match, drill or stored replay (Engine.cpp) --------------------------------
  // Runs the whole match inside itself; returns once the end callback has run.
  static void SetUpMatch(const TMatchSetup& setup);
  static void SetUpReplay(const std::shared_ptr<TReplay>& replay, void (*onEnd)());
  // The same split in three, so that a driver can step a match: PrepareMatch and PrepareReplay
  // do all but the loop, BeginLoop starts the loop, StepFrame runs one frame of it (false once
  // the engine has stopped, or when the window is asked to close: the request is left for the
  // caller's loop). MatchLoop returns 0 once the match has ended, 1 when a close request
  // stopped it first.
  static void PrepareMatch(const TMatchSetup& setup);
  static void PrepareReplay(const std::shared_ptr<TReplay>& replay, void (*onEnd)());
  static void SetUpChannels();
  static void StopChannels();
  static void SetUpRadarColours();
  // The weather of the set-up's place and day (the fixture's, else its player's).
  static void SetUpWeatherConditions(const TMatchSetup& setup);
  static String GetStringMatchState();

  // ---- The loop, camera and drawing (EngineLoop.cpp) ----------------------------------------
  static int MatchLoop();
  static void BeginLoop();
  static bool StepFrame();
  static void RenderGameEngine(float f);
  static void Update();
  static void UpdateOffset(float rate);
  static void Render(float f);
  // The career player's celebration photo, when his last step asked for one, from the frame just
  // drawn with this camera.
  static void TakeCelebrationPhoto(float zoom, float vx, float vy);
  static void RenderRadar();
  // The radar over the pitch: the players on it and the ball where given; replay 1 leaves out
  // the men without a match and the blinking of the user's dot.
  static void DrawRadar(int replay, bool hasball, float ballx, float bally);
  // The camera eased towards a zoomed pitch point and kept within the scroll limits.
  static void EaseViewTo(float tx, float ty, float rate);
  static void RenderScoreboard();
  static void DrawScores();
  // Text in a match font (font 1 the large one): aligned 0 left/top, 1 centre, 2 right/bottom;
  // x = y = 0 is the screen centre. The drawing style goes back to white, 1, 1, 0, 3.
  static void DrawMyText(StringView text, float x, float y, int halign, int valign, float scale,
                         float alpha, const String& colour, int font);

  // ---- Input (EngineInput.cpp) --------------------------------------------------------------
  static void CheckInput();
  static void PauseEngine();

  // ---- Sounds (MatchSounds.cpp) -------------------------------------------------------------
  static void UpdateSounds();
  static void ResumeSounds();
  static void PauseSounds();
  static void UpdateSoundsReplay() {}

  // ---- The clock, goals and the end (EngineClock.cpp) ---------------------------------------
  static void UpdateMatchTime();
  static void DoHalfEnds();
  // 1 when the match is decided at the end of normal time (period 3) or of extra time (5), by
  // the fixture's match type; sets the fixture's result type.
  static int MatchOver();
  // The next kick of the shoot-out, or its end once decided.
  static void DoShootOut();
  static int CheckShootOutComplete();
  // The ball crossed the scoring line: the score, the scorer, the celebration.
  static void GoalScored(TBall& ball);
  static void SkipTime();
  static void SkipMatchTime();
  static void EndMatch();
  static void ResetStats();
  static std::shared_ptr<TTeam> GetWinningClub();

  // ---- The instant replay (EngineReplay.cpp) ------------------------------------------------
  static void StartReplay();
  static void EndReplay();
  static void CheckReplayInput();
  static void UpdateReplay();
  static void UpdateReplayFrame(int frame);
  static void UpdateOffsetReplay(float rate);
  static void RenderReplay(float f);
  static void RenderReplayGUI();
  // The line shown while a replay stands at its end: the keys that rewind and leave it.
  static String ReplayEndHint();
  static void RenderReplayRadar();
  static void SaveReplay();
  static void RecordReplayFrame(int frame);
  // Whether the match records its steps for the instant replay (TMatchSetup::replay).
  static bool Recording();
  static void CreateReplayFrames(const TReplay& replay);

  // ---- Set pieces (EngineSetPieces.cpp) -----------------------------------------------------
  // 1 while a set piece is being set up or waits to be taken (states 2..7 and 9).
  static int SetPiece();
  // 1 for the restarts that wait for every player to be in place: kick-off, corner, penalty,
  // shoot-out kick, and a free kick laid off to a team-mate.
  static int WaitForSetpiece();
  // Whether the restart may be taken yet (setpieceready), once per step.
  static int UpdateSetPieceReady();
  // Every player of both sides at once to his place for the current state.
  static void ForcePositionResetAll();
  // A restart: state 2..7 or 9 for side 1 (home) or 2 (away) at (x, y) where the state does
  // not fix the spot; announces and counts it and puts a fresh ball on the spot.
  static void SetUpSetPiece(int state, int side, int x, int y);

  // ---- Substitutions of the user's player (EngineSubstitutions.cpp) -------------------------
  // The user's player goes off for a computer player (injury 1: hurt, else the manager's call).
  static void DoYourSubstitutionOff(int injury);
  // The user's player comes on from the bench in the slot the profile gives him.
  static void DoYourSubstitutionOn();
  // Both sides may change their steered player again at once (after a kick or restart).
  static void ResetClubLastChange();
  // The state of one match (the match-wide state, the ball, the drill) back to its values
  // before any match; each match starts from here.
  static void ResetMatchGlobals();
  // That and the once-per-run state too (the pitch, the formations', footballers' and kits'
  // tunables and tables, the draw list, particles and speech bubbles) back to the values at
  // program start.
  static void Reset();
};

// The joystick the user plays with: the second only when he chose it (j_Control 2).
int MatchJoyPort();
// A hit of a binding: its key, or its joystick button when a joystick is there.
bool BindingHit(const int (&binding)[2]);
// F9 zooms out and F10 in by a quarter, from 0.75 up to highest; true when either was hit.
bool ZoomKeys(float highest);

// Asked by every footballer many times a step, so it is inline.
inline int TEngine::SetPiece() {
  return (matchglobals.matchstate >= kStateCentre && matchglobals.matchstate <= kStatePenalty) ||
                 matchglobals.matchstate == kStateShootOut
             ? 1
             : 0;
}

}  // namespace kv
