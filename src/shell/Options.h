// The user's options: the display modes on offer, Settings/Options.ini in the user folder, the
// option values every subsystem reads, and the ten control bindings (a key code and a joystick
// code each), with the capture of a new binding and the text and icon a binding is shown with.
#pragma once
#include <memory>
#include <vector>

#include "core/String.h"
#include "shell/Media.h"

namespace kv {

// One display resolution on offer. Every new instance joins `gfxmodes`.
struct TMyGfxModes {
  int w = 0;
  int h = 0;
  // Orders by width alone; equal widths keep the order in which they were created.
  int Compare(const TMyGfxModes& other) const;
  static std::shared_ptr<TMyGfxModes> Create(int w, int h);  // nothing when already listed
  static int OnListAlready(int w, int h);
};
// Sorted by width once TOptions::SetUp has built it; the option `screen` indexes it.
extern std::vector<std::shared_ptr<TMyGfxModes>> gfxmodes;

struct TDisplayMode;
// gfxmodes from the platform's modes (in its order): those at least 600 high, or all of them
// when every one is lower; each resolution once; sorted by width.
void BuildGfxModes(const std::vector<TDisplayMode>& modes);

// The bindings: [0] the keyboard's virtual-key code, [1] the joystick code (0..15 a button,
// -1 stick left, -2 stick right, -3 stick up, -4 stick down).
extern int controlUp[2];
extern int controlDown[2];
extern int controlLeft[2];
extern int controlRight[2];
extern int controlKick[2];
extern int controlKick2[2];
extern int controlKick3[2];
extern int controlKick4[2];
extern int controlPause[2];
extern int controlReplay[2];

// The option values, in the order of the options file.
extern int j_Control;  // input device: 0 keyboard, 1 first joystick, 2 second joystick
extern int j_Scheme;   // 0 simple, 1 advanced
extern float soundfx;  // effects volume, percent 0..100
extern float music;    // music volume, percent 0..100
extern int difficulty;  // 1 easy, 2 normal, 3 hard
extern int radar;       // 0 off, 1 small, 2 large
extern int matchlength;  // 3, 5 or 7
extern float matchscale;   // match zoom 1..3
extern float replayscale;  // replay zoom 1..3
extern int displayinitials;
extern int screen;  // index into gfxmodes
extern int window;  // 0 full screen, 1 windowed
extern int playercam;  // 0..3
extern int matchfx;
extern int distance;  // 0 yards, 1 metres
extern int leaderboardfindme;
extern int leaderboardmyage;
extern int leaderboardmyclub;
extern int leaderboardmynation;
extern int matchspeed;  // match step in ms: 36 slow, 30 normal, 24 fast
extern int tooltips;
extern int highlightball;
extern int showenergy;
extern int currency;  // 1 dollar, 2 pound, 3 euro
extern int requestfreekicks;  // -1..1
extern int requestcorners;    // -1..1
extern int leaderboardview;   // 1..4
extern String language;       // chosen language code; "0" while none was chosen
extern int fixkick;
extern int bossoff;

// Joystick button icons by button code 0..15, and the stick (large with a centred handle, small
// resized to 24 x 24).
extern Image imgJoyButton[16];
extern Image imgJoyButtonSmall[16];
extern Image imgStick;
extern Image imgStickSmall;

struct TOptions {
  // Builds gfxmodes from the platform's modes, makes sure the options file exists (writing the
  // defaults; a file that cannot be made is fatal), loads the button icons once, loads the options.
  static int SetUp();
  static int LoadOptions();
  static int SaveOptions();
  static int WriteNewOptionsIni();
  // Index of 800 x 600 in gfxmodes, 0 when there is none.
  static int FindRes800600();

  // Captures one key (keyboard) or one button or stick push (joystick): false when three seconds
  // pass without input.
  static bool CaptureControl(int& code);
  // The capture as a number; 0 when nothing was pressed in time.
  static int GetNewControl();
  static int WaitForJoyRelease();

  // The controls screen's binding buttons: capture into the binding of the device in use. A
  // capture that times out keeps the binding as it was.
  static void NewButtonUp();
  static void NewButtonDown();
  static void NewButtonLeft();
  static void NewButtonRight();
  static void NewButtonKick();
  static void NewButtonKick2();
  static void NewButtonKick3();
  static void NewButtonKick4();
  static void NewButtonPause();
  static void NewButtonReplay();

  // How a binding code is shown: the key's name, or the joystick's direction or button.
  static String GetButtonLabel(int code);
  static Image GetButtonIcon(int code, int large);
};

// saveloc + "Settings/Options.ini"
String OptionsPath();

// Every option and binding back to the default file's values; gfxmodes emptied (tests).
void ResetOptions();

}  // namespace kv
