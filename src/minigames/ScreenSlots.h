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
  bool operator==(const TSlotStrip&) const = default;

  // What every reel shares: one object, so that TSlotMachine::Unload brings every field back.
  struct TState {
    Image imgStrip;
    Sound sndStop;
    bool operator==(const TState&) const = default;
  };
  static TState state;
};

struct TSlotMachine {
  // The game's state, sounds and pictures: one object, so that Unload brings every field back.
  struct TState {
    std::array<TSlotStrip, 3> reels;
    int spinning = 0;  // 1 from the pull until the prize is paid
    Image imgGlass;
    Sound sndArm;
    // The win sound, also the success sound of the other small games.
    Sound sndWin;
    bool operator==(const TState&) const = default;
  };
  static TState state;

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
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    Image imgBg, imgButton;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen();
  // The pull.
  static void ButtonPlay();
};

}  // namespace kv
