// The game program's start-up and its front-end frame loop: everything before the first frame,
// the loop itself, the window's modes and the store. The globals they share with every screen
// and match are in ui/GameGlobals.h.
#pragma once
#include <cstdint>

#include "core/String.h"
#include "ui/GameGlobals.h"

namespace kv {

// ---- Start-up and loops ---------------------------------------------------------------------------
// The application title: the window caption.
extern const char16_t* const kAppTitle;

// The program: start-up once (a second call returns 0 at once), MainLoop, close the log.
// Returns 0, the process's exit code (main returns it).
int GameMain();
// Everything before MainLoop: assets, settings, user folder, seed, log, profile, back ends, shared
// sounds and icons.
void StartUp();
// The front-end loop; returns when the window's close request arrives.
void MainLoop();
// The set-up that MainLoop does before its first frame (store, language, options, window, music,
// screens, match engine, first screen).
void MainLoopSetUp();


// Opens display mode `mode` of gfxmodes, full screen (windowed 0) or in a window (windowed 1);
// splash 1 shows the splash line.
void OpenGraphics(int mode, int windowed, int splash);
// The size the layout is drawn at for a mode of w x h shown on a picture of outw x outh pixels
// (the window, or the display when a full screen kept its own size): the mode itself when they
// agree, else the picture scaled evenly by the one factor that makes the mode fit it, so that
// the layout fills the screen and only a differing shape leaves a surround. Modes below
// 800 x 600 are left to the caller.
void FitLayoutToOutput(int w, int h, int outw, int outh, int& drawnw, int& drawnh);
// How long the front end's frame lasts when nothing has come from the player or the window for
// quietms and the last stillframes frames shown each repeated the one before: 0 while the player
// is about (the loop runs at the display's rate), else the rest's length in milliseconds.
int IdleRestMs(int32_t quietms, int stillframes);

void InitSteam();
// Empty hooks for the end of the career's load and save.
void OnGameLoaded();
void OnGameSaved();


// Clock and window globals back to their values before start-up (tests).
void ResetGameGlobals();

}  // namespace kv
