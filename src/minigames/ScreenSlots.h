// The slot machine: three reels of eight fruits played for the casino's stake. A pull takes the
// stake, the reels spin at slightly different speeds and stop one after the other, each snapping
// to a fruit; three alike pay 30 times the stake, two alike 2.4 times (down to a multiple of 10).
#pragma once
#include <array>

#include "platform/Audio.h"
#include "ui/Media.h"
#include "ui/Screen.h"

namespace kv {

struct TSlotStrip {
  int reelH = 0;       // the reel picture's height
  int fruitCount = 8;
  int xPos = 0;
  float yPos1 = 0, yPos2 = 0;  // the two stacked copies of the reel picture
  float yVel = 0;      // pixels per step
  int spintime = 0;    // currenttime of the pull
  int spinlength = 0;  // ms until the reel may stop
  int reelstopped = 1;
  int fruit = 0;       // the fruit at rest

  void SetUp(int x, int mode);
  void Update();
  void Spin(int reel);
  void Draw();

  static inline Image imgStrip;
  static inline Sound sndStop;
};

struct TSlotMachine {
  static inline std::array<TSlotStrip, 3> reels;
  static inline int spinning = 0;  // 1 from the pull until the prize is paid
  static inline Image imgGlass;
  static inline Sound sndArm;
  // The win sound, also the success sound of the other small games.
  static inline Sound sndWin;

  static void SetUp();
  // The screen's step and draw.
  static void Update();
  static void Draw();
  static void Spin();
  static void DoPrize();
  // The prize of three fruits for a stake.
  static int Prize(int stake, int a, int b, int c);
  // Back to before the first set-up (tests).
  static void Unload();
};

struct TScreen_Slots {
  static inline ScreenPtr screen;
  static inline Image imgBg, imgButton;
  static void CreateScreen();
  static void SetUpScreen();
  // The pull.
  static void ButtonPlay();
};

}  // namespace kv
