// The game program's start-up and its front-end frame loop, with the globals that live for the
// whole run: the clock of every loop, the window size, the shared channels, sounds and icons.
#pragma once
#include <cstdint>

#include "core/String.h"
#include "platform/Audio.h"
#include "shell/Media.h"
#include "shell/Music.h"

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
// interfacechannel, musicchannel and fxchannel are declared with the music (shell/Music.h).
extern Sound sndCash;
extern Sound sndAchievement;
extern String iconpath;  // datapath + "GameMedia/Images/Icons/"
extern Image imgArrowL, imgArrowR, imgArrowU, imgArrowDRed, imgRefresh, imgCross, imgTick,
    imgCrossSmall, imgTickSmall, imgHelp;
extern Image imgMessageBg, imgMessageLine;

// ---- Start-up and loops ---------------------------------------------------------------------------
// The application title: the window caption.
extern const char16_t* const kAppTitle;

// The program: start-up once (a second call returns 0 at once), MainLoop, close the log.
// Returns 0.
int GameMain();
// Everything before MainLoop: assets, settings, user folder, seed, log, profile, back ends, shared
// sounds and icons.
int StartUp();
// The front-end loop; returns 0 when the window's close request arrives.
int MainLoop();
// The set-up that MainLoop does before its first frame (store, language, options, window, music,
// screens, match engine, first screen).
int MainLoopSetUp();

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

// Opens display mode `mode` of gfxmodes, full screen (windowed 0) or in a window (windowed 1);
// splash 1 shows the splash line. Returns 0.
int OpenGraphics(int mode, int windowed, int splash);
// The size the layout is drawn at for a mode of w x h shown on a picture of outw x outh pixels
// (the window, or the display when a full screen kept its own size): the mode itself when they
// agree, else the picture scaled evenly by the one factor that makes the mode fit it, so that
// the layout fills the screen and only a differing shape leaves a surround. Modes below
// 800 x 600 are left to the caller.
void FitLayoutToOutput(int w, int h, int outw, int outh, int& drawnw, int& drawnh);

int InitSteam();
// Hooks the career's load and save call last.
int OnGameLoaded();
int OnGameSaved();

// Bytes of memory the program has allocated (the developer overlay, the screen builds' log).
int32_t MemoryInUse();

// Clock and window globals back to their values before start-up (tests).
void ResetGameGlobals();

}  // namespace kv
