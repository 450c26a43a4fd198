// A scripted session of the real program: rod5_brasko --script FILE plays the lines of FILE as
// if a player sat at the machine, on the virtual clock, and keeps pictures of what was shown.
// It is how we check the front end end to end; players never see it.
//
// One command per line; empty lines and lines starting with "#" are skipped:
//   wait N          N frames with no input
//   key K           a key pressed and let go: a Windows key code or one of enter, escape, tab,
//                   space, backspace, up, down, left, right
//   hold K          the key K pressed and held down (as key names it), until...
//   release K       ...the key K is let go
//   type TEXT       the characters of TEXT typed
//   press NAME      the pointer moved onto the gadget NAME of the current screen and clicked
//   point X Y       the pointer moved to the layout's pixel (X, Y) and left there
//   expect NAME     the run stops with exit code 1 unless the current screen is NAME (while a
//                   match is played on the pitch, with no screen over it: "tunnel" before the
//                   kick-off and at the breaks, "match" after it; "fulltime" once the match is
//                   over and waits for the player's kick, and "drill" while a training drill
//                   is on the pitch, both of which "match" names as well; see SetPlayScriptScene)
//   shot FILE       the frame as drawn now saved as a PNG (relative to the script's folder)
//   answer A        the answer of the next dialog that asks, or of the one showing: yes, no, ok,
//                   cancel, or "text TEXT" for a dialog that asks for text. Answers are taken in
//                   the order given. A dialog with no answer waits while the script has
//                   commands left (they may click its buttons: msgscreen_yes, msgscreen_no,
//                   msgscreen_ok, msgscreen_cancel); once the script is over it takes its safe
//                   answer: OK, No or Cancel, never a destructive one
//   autodrill [miss] [PREFIX]
//                   the drills are played by the program's built-in drill player: from the next
//                   drill that comes on the pitch, each frame its keys go through the input path
//                   as a player's would, until no drill has been on the pitch for half a second
//                   (the club trial's drills follow one another, so one line plays them all). With
//                   "miss" he plays to lose (a course's poles brushed, set pieces aimed away, the
//                   rest left to the clock). With PREFIX each drill's start and result are kept
//                   as PREFIX<moment>.png, the moments named by the drill player (e.g.
//                   shots/TrialPaceStart.png)
//   watch P RRGGBB  from now on, frame after frame, the gadgets of the current screen whose names
//                   begin with P are looked at, and each one seen turning the colour RRGGBB is
//                   remembered in turn, as a player keeps in mind the words a game lights for him
//   recall          the gadgets remembered since watch pressed in the order they lit; the watch
//                   ends (the run fails when none lit)
//   seed N          the game's generator seeded with N now, as the headless drivers seed it
//                   with their --seed: what the session plays on from here follows from N
//   quit            the window's close request
//   on S COMMAND    COMMAND (any line above) carried out only while the current screen is S
//   if G COMMAND    COMMAND carried out only when the current screen shows the gadget G and it
//                   can be pressed (a game's offer that depends on how a round went)
//   until S N       the lines up to the next "end" played round after round until the current
//   ...             screen is S (looked at each time "end" is reached); after N rounds without
//   end             it the run fails. With "on" lines inside, a long stretch of the game (a
//                   season's match days) is played as a player reacts to what comes up
// The end of the script asks the window to close as well. A command that cannot be carried out
// (an unknown command, a gadget that is not there, a picture that cannot be written) logs
// "Script failed:" with the reason, prints it on standard error and ends the run with exit code 1.
#pragma once
#include <string>
#include <vector>

#include "platform/Input.h"

#include "core/String.h"

namespace kv {

// One frame of the drills as the program's built-in drill player sees it.
struct TScriptDrillFrame {
  bool miss = false;              // asked: the player plays to lose
  bool running = false;           // a drill is on the pitch
  std::vector<TInputEvent> keys;  // the user's keys for this frame
  std::string moment;             // a moment worth a picture ("PaceStart"), else empty
};
using ScriptDrillPlayer = void (*)(TScriptDrillFrame&);
// The drills are the game's, not the script's: the program lends its drill player for autodrill.
void SetScriptDrillPlayer(ScriptDrillPlayer player);

// What the program lends the script: set once at start-up, so a script's start keeps them.
// One instance, `playscripthooks`; ResetPlayScriptHooks makes it fresh (tests put back what
// they took away).
struct TPlayScriptHooks {
  String (*scene)() = nullptr;
  ScriptDrillPlayer drillplayer = nullptr;
  bool operator==(const TPlayScriptHooks&) const = default;
};
extern TPlayScriptHooks playscripthooks;
void ResetPlayScriptHooks();

// The script's run: one instance, `playscript`; ResetPlayScript makes it fresh (LoadPlayScript
// starts from it, and keeps the hooks).
struct TPlayScript {
  bool running = false;
  std::vector<std::string> lines;
  size_t next = 0;
  std::string folder;
  int idle = 0;  // empty frames still to pass before the next command
  // The open "until" block: the line after it, the screen that ends it and the rounds left.
  size_t loopstart = 0;
  std::string loopscreen;
  int loopleft = 0;
  bool looping = false;
  // autodrill: on, a drill seen yet, frames since the last drill's (or since the start), the
  // pictures' prefix, played to lose.
  bool drilling = false, drillseen = false, drillmiss = false;
  int drillwait = 0;
  std::string drillshots;
  // watch: the prefix of the gadgets looked at and the colour looked for, the names seen turning
  // it (in turn) and those showing it at the last look.
  std::string watchprefix, watchcolour;
  std::vector<std::string> watched, lit;
  bool operator==(const TPlayScript&) const = default;
};
extern TPlayScript playscript;
void ResetPlayScript();

// Reads the script; false when the file cannot be read. The clock becomes the virtual one, so
// that a run repeats frame for frame.
bool LoadPlayScript(const std::string& path);
// Once per frame of the main loop and of every dialog's loop, after the frame is drawn and
// before it is shown: takes pictures and queues the input of the next command once the last one
// has been played.
void StepPlayScript();
// True while a script has commands left to play.
bool PlayScriptRunning();
// What the player sees when no screen is drawn (the match on the pitch): a function naming it,
// or an empty name while the current screen is what he sees. The program registers it; the
// toolkit knows nothing of matches.
void SetPlayScriptScene(String (*scene)());

}  // namespace kv
