// The globals that live for the whole run and that every screen, dialog and match reads: the
// clock of every loop, the window size, the shared channels, sounds and icons.
#pragma once
#include <cstdint>

#include "core/String.h"
#include "platform/Audio.h"
#include "ui/Media.h"
#include "ui/Music.h"

namespace kv {

// ---- The clock shared by every loop (the front end, modal dialogs, matches) -------------------
// One instance, `frameclock`; ResetFrameClock makes it fresh.
struct TFrameClock {
  // Timer value at start-up; also the random seed. A paused match adds its pause to it so that
  // currenttime does not jump.
  int starttime = 0;
  int currenttime = 0;  // milliseconds since start-up, refreshed once per frame
  int lasttime = 0;     // the previous frame's currenttime
  int accumulator = 0;  // milliseconds not yet consumed by logic steps
  // The front end rests between frames (RestWhileIdle): set at its first rest, cleared by input.
  bool resting = false;
  // Frames in a row, up to the last one shown, that repeated the one before (RestWhileIdle).
  int stillframes = 0;
  bool operator==(const TFrameClock&) const = default;
};
extern TFrameClock frameclock;
void ResetFrameClock();
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `frameclock`.
constexpr int timestep = 25;  // milliseconds of one logic step

// ---- What this run of the program found: its window, joysticks and store layer ------------------
// One instance, `session`; ResetSession makes it fresh.
struct TSessionState {
  // Size of the opened mode; 800 x 600 when the mode is smaller (then drawn scaled).
  int screenwidth = 0;
  int screenheight = 0;
  int joystickcount = 0;  // joysticks found (counted again by the options)
  int steamopen = 0;      // 1 when the store layer answered
  bool operator==(const TSessionState&) const = default;
};
extern TSessionState session;
void ResetSession();

// The layout area of every screen.
constexpr int virtualwidth = 800;
constexpr int virtualheight = 600;

// ---- Shared media ---------------------------------------------------------------------------------
// The interface, music and effects channels are the music's (`gamechannels`, ui/Music.h).
// One instance, `sharedmedia`; ResetSharedMedia lets it all go.
struct TSharedMedia {
  Sound sndCash;
  Sound sndAchievement;
  String iconpath;  // datapath + "GameMedia/Images/Icons/"
  Image imgArrowL, imgArrowR, imgArrowU, imgArrowDRed, imgRefresh, imgCross, imgTick,
      imgCrossSmall, imgTickSmall, imgHelp;
  Image imgMessageBg, imgMessageLine;
  bool operator==(const TSharedMedia&) const = default;
};
extern TSharedMedia sharedmedia;
void ResetSharedMedia();
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `sharedmedia`.

// ---- Frame timing ------------------------------------------------------------------------------
// One frame of the front-end loop's timing: refreshes currenttime from the timer, runs the logic
// steps owed (step() once each) and returns the render fraction (0 <= fraction < 1).
template <class Step>
float RunFrameSteps(int32_t timer, Step&& step) {
  frameclock.currenttime = timer - frameclock.starttime;
  frameclock.accumulator += frameclock.currenttime - frameclock.lasttime;
  frameclock.lasttime = frameclock.currenttime;
  while (frameclock.accumulator >= timestep) {
    step();
    frameclock.accumulator -= timestep;
  }
  return static_cast<float>(frameclock.accumulator) / static_cast<float>(timestep);
}

// Bytes of memory the program has allocated (the developer overlay, the screen builds' log).
int32_t MemoryInUse();

}  // namespace kv
