// The pairs game, how a meeting with one of the player's relationships turns out: sixteen cards
// show their pictures for two seconds, turn face down and slide to new places; the user turns two
// cards, and a pair of the same picture wins. Two tries. A win raises the relationship by 10 and
// tells what the picture stands for; a loss says "Fail!". Either way the meeting costs 20 energy
// and ends on the relationships screen.
#pragma once
#include <array>
#include <memory>

#include "core/ObjectList.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Screen.h"

namespace kv {

// One card.
struct TPair_Icon : TObject {
  int id = 0;      // 0..15: shown by the button "btn_" + id
  int imgId = 0;   // its picture, 1..4
  int randno = 0;  // shuffle key, 1..99
  Image back;
  Image front;
  int picked = 0;  // 1 while turned up by the user

  // What every card shares: one object, so that TScreen_Pairs::Reset brings every field back.
  struct TState {
    std::shared_ptr<ObjectList<TPair_Icon>> list;
    // 5 sorts by randno; any other mode, and equal keys, by creation.
    int sortmode = 0;
    std::array<Image, 5> backs;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  int Compare(const TPair_Icon& other) const;
  // A new card at the end of the list.
  static std::shared_ptr<TPair_Icon> New();
  // Sixteen fresh cards (ids 0..15), the five backs loaded once.
  static void CreateAll();
  // A new deal for a relationship kind: each of its four pictures on four cards, shuffled.
  static void SetUp(int kind);
};

// One place on the table.
struct TButtonPos {
  int randno = 0;
  float x = 0, y = 0;
  int Compare(const TButtonPos& other) const { return randno < other.randno ? -1 : randno > other.randno ? 1 : 0; }
  static std::shared_ptr<TButtonPos> Create(float x, float y);
};

struct TScreen_Pairs {
  // The phases of a game.
  enum : int { kFacesShown = -2, kFacesHidden = -1, kNoneTurned = 0, kOneTurned = 1, kTwoTurned = 2 };

  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    std::array<ButtonPtr, 16> cards;
    int relationship = 0;  // 1 boss .. 6 sponsors
    int phase = TScreen_Pairs::kFacesShown;
    int phasetime = 0;
    int tries = 0;  // tries finished
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // A game for that relationship kind.
  static void SetUpScreen(int kind);
  static void Update();
  static void ClickCard();
  // Every card straight to its place on the grid, not clickable.
  static void ResetButtonPositions();
  // The cards glide to shuffled places and can be clicked.
  static void NewButtonPositions();
  static void UpdateFaces();
  static void DisableAll();
  static void EnableAll();
  static void Success(int picture);
  static void Fail();
  // Grid place of button n (0..15): the buttons run down the columns.
  static float GridX(int n) { return float(104 * (n / 4 + 1) + 90); }
  static float GridY(int n) { return float(104 * (n % 4 + 1) + 12); }
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
