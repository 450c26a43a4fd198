// The user's options: the display modes on offer, Settings/Options.ini in the user folder, the
// option values every subsystem reads, and the ten control bindings (a key code and a joystick
// code each), with the capture of a new binding and the text and icon a binding is shown with.
#pragma once
#include <memory>
#include <vector>

#include "core/String.h"
#include "ui/Media.h"
#include "ui/ToolkitHooks.h"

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

struct TDisplayMode;
// gfxmodes from the platform's modes (in its order): those at least 600 high, or all of them
// when every one is lower; each resolution once; sorted by width.
void BuildGfxModes(const std::vector<TDisplayMode>& modes);

// The options' state: one instance, `options`; ResetOptions makes it a fresh one again.
struct TOptionValues {
  // Sorted by width once TOptions::SetUp has built it; the option `screen` indexes it.
  std::vector<std::shared_ptr<TMyGfxModes>> gfxmodes;
  // The bindings: [0] the keyboard's virtual-key code, [1] the joystick code (0..15 a button,
  // -1 stick left, -2 stick right, -3 stick up, -4 stick down).
  int controlUp[2] = {38, -3};
  int controlDown[2] = {40, -4};
  int controlLeft[2] = {37, -1};
  int controlRight[2] = {39, -2};
  int controlKick[2] = {90, 2};
  int controlKick2[2] = {88, 0};
  int controlKick3[2] = {67, 1};
  int controlKick4[2] = {32, 3};
  int controlPause[2] = {27, 7};
  int controlReplay[2] = {112, 6};
  // The option values, in the order of the options file, at the default file's values.
  int j_Control = 0;  // input device: 0 keyboard, 1 first joystick, 2 second joystick
  int j_Scheme = 0;   // 0 simple, 1 advanced
  float soundfx = 100;  // effects volume, percent 0..100
  float music = 100;    // music volume, percent 0..100
  int difficulty = 2;  // 1 easy, 2 normal, 3 hard
  int radar = 0;       // 0 off, 1 small, 2 large
  int matchlength = 5;  // 3, 5 or 7
  float matchscale = 2;   // match zoom 1..3
  float replayscale = 2;  // replay zoom 1..3
  int displayinitials = 1;
  int screen = 0;  // index into gfxmodes
  int window = 1;  // 0 full screen, 1 windowed
  int playercam = 2;  // 0..3
  int matchfx = 1;
  int distance = 0;  // 0 yards, 1 metres
  int leaderboardfindme = 1;
  int leaderboardmyage = 0;
  int leaderboardmyclub = 0;
  int leaderboardmynation = 0;
  int matchspeed = 30;  // match step in ms: 36 slow, 30 normal, 24 fast
  int tooltips = 1;
  int highlightball = 1;
  int showenergy = 0;
  int currency = 1;  // 1 dollar, 2 pound, 3 euro
  int requestfreekicks = 0;  // -1..1
  int requestcorners = 0;    // -1..1
  int leaderboardview = 1;   // 1..4
  String language = u"0";    // chosen language code; "0" while none was chosen
  int fixkick = 1;
  int bossoff = 0;
  // Whether this run read its options from the user folder's options file or wrote them there
  // (TOptions::HaveFile).
  bool havefile = false;
  // The file a load found unreadable and put aside, until TakeDamagedFileNote tells of it.
  String damagednote;
  bool operator==(const TOptionValues&) const = default;
};
extern TOptionValues options;
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `options`.

// Joystick button icons by button code 0..15, and the stick (large with a centred handle, small
// resized to 24 x 24), loaded once by TOptions::SetUp: one instance, `joypictures`;
// ResetJoyPictures lets them go (the next set-up loads them again).
struct TJoyPictures {
  Image imgJoyButton[16];
  Image imgJoyButtonSmall[16];
  Image imgStick;
  Image imgStickSmall;
  bool operator==(const TJoyPictures&) const = default;
};
extern TJoyPictures joypictures;
void ResetJoyPictures();

struct TOptions {
  // Builds gfxmodes from the platform's modes, makes sure the options file exists (writing the
  // defaults; a file that cannot be made is fatal), loads the button icons once, loads the options.
  static void SetUp();
  static int LoadOptions();
  // 1 when the file was written, 0 when it could not be.
  static int SaveOptions();
  // SaveOptions, and a failure said on screen (the changes stay in use for this run).
  static int SaveOptionsOrSay();
  static void SayOptionsNotSaved();
  // Whether the options in use came from the options file or have been written to it in this
  // run. A run that never read them (the headless match and career drivers: no user folder of
  // their own, or one without its Settings) plays with the defaults; a match's end writes those
  // nowhere, so they can neither replace a player's file nor fail into a message.
  static bool HaveFile();
  static int WriteNewOptionsIni();
  // Once after a load that found the options file unreadable and put the defaults in its place:
  // where the unreadable file was kept (the file itself when it could not be moved). Empty at
  // every other call, so the player is told once.
  static String TakeDamagedFileNote();
  // Index of 800 x 600 in gfxmodes, 0 when there is none.
  static int FindRes800600();

  // Captures one key (keyboard) or one button or stick push (joystick): false when three seconds
  // pass without input.
  static bool CaptureControl(int& code);
  // The capture as a number; 0 when nothing was pressed in time.
  static int GetNewControl();
  static void WaitForJoyRelease();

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

// After each binding button's capture the options call `toolkithooks.bindingschanged`.


// saveloc + "Settings/Options.ini"
String OptionsPath();

// Every option and binding back to the default file's values, gfxmodes emptied: `options` is
// a fresh TOptions again (tests, and every start of a driver).
void ResetOptions();

}  // namespace kv
