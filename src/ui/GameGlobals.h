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
// Timer value at start-up; also the random seed. A paused match adds its pause to it so that
// currenttime does not jump.
extern int starttime;
extern int currenttime;  // milliseconds since start-up, refreshed once per frame
extern int lasttime;     // the previous frame's currenttime
constexpr int timestep = 25;  // milliseconds of one logic step
extern int accumulator;       // milliseconds not yet consumed by logic steps

extern int joystickcount;  // joysticks found (counted again by the options)
extern int steamopen;      // 1 when the store layer answered

// ---- Window --------------------------------------------------------------------------------------
// Size of the opened mode; 800 x 600 when the mode is smaller (then drawn scaled).
extern int screenwidth;
extern int screenheight;
// The layout area of every screen.
constexpr int virtualwidth = 800;
constexpr int virtualheight = 600;

// ---- Shared media ---------------------------------------------------------------------------------
// interfacechannel, musicchannel and fxchannel are declared with the music (ui/Music.h).
extern Sound sndCash;
extern Sound sndAchievement;
extern String iconpath;  // datapath + "GameMedia/Images/Icons/"
extern Image imgArrowL, imgArrowR, imgArrowU, imgArrowDRed, imgRefresh, imgCross, imgTick,
    imgCrossSmall, imgTickSmall, imgHelp;
extern Image imgMessageBg, imgMessageLine;

// ---- Frame timing ------------------------------------------------------------------------------
// One frame of the front-end loop's timing: refreshes currenttime from the timer, runs the logic
// steps owed (step() once each) and returns the render fraction (0 <= fraction < 1).
template <class Step>
float RunFrameSteps(int32_t timer, Step&& step) {
  currenttime = timer - starttime;
  accumulator += currenttime - lasttime;
  lasttime = currenttime;
  while (accumulator >= timestep) {
    step();
    accumulator -= timestep;
  }
  return static_cast<float>(accumulator) / static_cast<float>(timestep);
}

// Bytes of memory the program has allocated (the developer overlay, the screen builds' log).
int32_t MemoryInUse();

}  // namespace kv
