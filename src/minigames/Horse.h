// The race horses of a career's world: their record, the one list of them and the names file
// GameMedia\Data\Horse.ini. They are saved with the career as the stable's section (written and
// read by TScreen_Stable::WriteData and LoadData, in minigames/Horse.cpp).
#pragma once
#include <array>
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"

namespace kv {

struct THorse : TObject {
  float x = 8000, y = 0;  // race position in track pixels
  float oldx = 8000, oldy = 0;
  float xvel = 0, yvel = 0;
  int framecounter = 0, frame = 0;
  int randno = 0;
  int id = 0;  // its number in the list, from 0
  String name;
  float energy = 0;    // 1..100
  float health = 0;    // 1..100
  float strength = 0;  // 30..100
  std::array<int, 5> form{};  // places of the last five races, oldest first
  int prize = 0;
  int owned = 0;  // 1 the player's, -1 for sale, 0 neither
  int lastran = 0;
  int colour = 0;  // coat 1..4
  int raceposition = 0;
  int racenum = -1;
  int betamount = 0, betprice = 0, betwinnings = 0;
  float textpos = 0;

  // Every horse in the order made; created on first use.
  static std::shared_ptr<ObjectList<THorse>> list;
  // The current race's runners.
  static std::shared_ptr<ObjectList<THorse>> runners;

  // A horse with these values, appended to the list.
  static std::shared_ptr<THorse> Create(int id, const String& name, float energy, float health, float strength,
                                        const std::array<int, 5>& form, int prize, int owned, int lastran,
                                        int colour);
  // 250000 + 10000 a point of strength + the form's worth + prize, within 250000..3000000.
  int GetValue() const;
  static int CountHorsesOwned();
};

// The horse names file, as the game names it.
inline constexpr char16_t kHorseNames[] = u"GameMedia\\Data\\Horse.ini";

// No horses and no runners (tests, leaving a career).
void ResetHorses();

}  // namespace kv
