// Roulette: even-money bets on the six outside bets of a double-zero wheel. A spin takes the
// bets' total; a ball runs along the rim, drops, bounces and settles in a pocket of the turning
// wheel, and each winning bet returns twice its amount. Runs in the screen's 25 ms steps.
#pragma once
#include <array>
#include <memory>

#include "platform/Audio.h"
#include "ui/Media.h"
#include "ui/Screen.h"

namespace kv {

struct TRouletteWheel {
  int iWheelSize = 150;  // the ball settles at half of it from the centre
  int iRimSize = 270;    // the ball starts at half of it
  float fX = 180, fY = 300;  // centre in the layout area
  float fRot = 0;      // degrees
  float oldfRot = 0;   // the previous step's rotation
  float fSpeed = 0;    // degrees per step

  void Reset();
  void Update();
  void Draw(float tween);

  static std::shared_ptr<TRouletteWheel> Create();
  // 1 red, -1 green (0 and the double zero, 37), 0 black.
  static int GetColour(int number);
  // What every wheel shares: one object, so that TRoulette::Unload brings every field back.
  struct TState {
    Image imgWheel, imgInner;
    bool operator==(const TState&) const = default;
  };
  static TState state;
};

struct TRouletteBall {
  float fLineRot = 0;  // the ball's angle about the centre, degrees
  float fSpeed = 0;    // degrees per step
  float fDist = 0;     // from the centre, pixels
  float fVel = 0;      // change of distance per step
  float fX = 0, fY = 0;
  float oldfX = 0, oldfY = 0;
  float fPocket = 0;  // the pocket under the ball, 0 <= fPocket < 38
  int bStopped = 0;   // 1 once settled

  void Reset(TRouletteWheel& wheel);
  void Update(TRouletteWheel& wheel);
  void Draw(float tween);

  static std::shared_ptr<TRouletteBall> Create();
  // What every ball shares: one object, so that TRoulette::Unload brings every field back.
  struct TState {
    Image img;
    bool operator==(const TState&) const = default;
  };
  static TState state;
};

// The six bets, by their index in TScreen_Roulette::state.bets.
enum TRouletteBet : int { kBetOdd, kBetEven, kBetRed, kBetBlack, kBetLow, kBetHigh };

struct TRoulette {
  // The numbers in wheel order; 37 stands for the double zero.
  static constexpr std::array<int, 38> wheelnumbers{0,  1,  13, 36, 24, 3,  15, 34, 22, 5,  17, 32, 20,
                                                    7,  11, 30, 26, 9,  28, 37, 2,  14, 35, 23, 4,  16,
                                                    33, 21, 6,  18, 31, 19, 8,  12, 29, 25, 10, 27};
  // The game's state, sounds and pictures: one object, so that Unload brings every field back.
  struct TState {
    std::shared_ptr<TRouletteWheel> wheel;
    std::shared_ptr<TRouletteBall> ball;
    int ready = 1;  // 1 while no spin is under way
    int result = 0;  // the last number
    int landed = 0;  // 1 once this spin's landing sound has played
    Sound sndLand, sndHit, sndSpin;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void SetUp();
  static void Spin();
  // The screen's step and draw.
  static void Update();
  static void Draw();
  // The spin is over: pays the winning bets and goes back to betting with the same bets.
  static void GetResult();
  // Whether a bet wins on a number; nothing wins on 0 or 37.
  static bool BetWins(int bet, int number);
  // Twice each winning bet.
  static int Winnings(const std::array<int, 6>& bets, int number);
  // The number in the pocket of a pocket position, wrapped onto the wheel.
  static int NumberAt(float pocket);
  // Back to before the first set-up (tests).
  static void Unload();
};

struct TScreen_Roulette {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    std::array<int, 6> bets{};
    ScreenPtr screen;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // clear 1 takes the bets off the table (from the lobby); 0 keeps them for the next spin.
  static void SetUpScreen(int clear);
  static void PlaceBet();
  // One step along 0, 50, 100, 250, 500, 1000, 2500, 5000.
  static void IncreaseBet(int& bet);
  static void ClearBets();
  static void UpdateBetLabels();
  static int GetBetTotal();
  static void ButtonPlay();
};

}  // namespace kv
