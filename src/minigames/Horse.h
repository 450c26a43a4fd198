// The race horses of a career's world: their record, the one list of them and the names file
// GameMedia\Data\Horse.ini; the race runners' movement and drawing, their odds, and the horses'
// recovery after every match. They are saved with the career as the stable's section (written
// and read by TScreen_Stable::WriteData and LoadData, in minigames/Horse.cpp); the stable's
// screen and its race view are career/ScreenStable.*.
#pragma once
#include <array>
#include <vector>
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "world/LineStream.h"
#include "ui/Media.h"

namespace kv {

struct THorse;

// What the horses share (ResetHorses brings it back): every horse in the order made (created on
// first use), the current race's runners, and what Compare orders by (5 randno, 7 x leader first,
// 11 strength then name, 30 value then strength, 31 runner number; ties keep the creation order).
struct THorseState {
  std::shared_ptr<ObjectList<THorse>> list;
  std::shared_ptr<ObjectList<THorse>> runners;
  int sortmode = 0;
  bool operator==(const THorseState&) const = default;
};
extern THorseState horseglobals;

struct THorse : TObject {
  Image image;         // the running sprite of its coat
  Image img_myjockey;  // the jockey of its runner number, set when a race starts
  int framecounter = 0, frame = 0;  // steps since the last frame; frame 0..7
  float x = 8000, y = 0;  // race position in track pixels (x is the nose)
  float oldx = 8000, oldy = 0;  // the previous step's, for drawing between steps
  float xvel = 0, yvel = 0;     // pixels per step
  int randno = 0;               // a random sort key 1..1000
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
  int raceposition = 0;  // place in the current race, 0 while running
  int racenum = -1;      // runner number 1..6, 0 when not running
  int betamount = 0, betprice = 0, betwinnings = 0;  // betprice: the runner's odds (n / 1)
  float textpos = 0;

  // The horses, the race's runners and their sort key are horseglobals' (`horseglobals.list`).

  int Compare(const THorse& other) const;
  // A horse with these values, appended to the list, its sprite chosen by its coat. The first
  // horse made loads the race sprites.
  static std::shared_ptr<THorse> Create(int id, const String& name, float energy, float health, float strength,
                                        const std::array<int, 5>& form, int prize, int owned, int lastran,
                                        int colour);
  // "85%": the value truncated.
  String GetStringEnergy() const;
  String GetStringHealth() const;
  // "1-4-2-6-3", oldest first.
  String GetStringForm() const;
  // 250000 + 10000 a point of strength + the form's worth + prize, within 250000..3000000.
  int GetValue() const;

  // One race step of every runner.
  static void UpdateAllRunners();
  void Update();
  // Every runner queued on the draw list at its position between steps, shifted by (ox, oy).
  static void RenderAllRunners(float tween, float ox, float oy);
  void Render(float tween, float ox, float oy);
  // The runner furthest on (the first found on a tie); none without runners.
  static std::shared_ptr<THorse> GetLeadingHorse();
  // The place joins the form; the player's horse gains strength, and an exhausted one pays in
  // health.
  void PostRaceUpdate(int place);

  // A new field of up to count runners, drawn at random from the horses that are neither the
  // player's nor for sale.
  static void SelectRunners(int count);
  // The runners in runner order (by number).
  static std::vector<std::shared_ptr<THorse>> RunnersInOrder();
  // Odds by runner order: 2 for the first, then each the one before plus 1 to 3.
  static void SetRaceOdds();
  static void ResetRands();
  // The colour of runner number n ("FF0000" ...), "000000" for any other number.
  static String GetHorseColour(int n);
  static int CountHorsesOwned();
  // After every match: six more races may be run, and every horse recovers or ails.
  static void DoHealthUpdate();
};

// The race sprites, loaded by the first THorse::Create and kept.
struct THorseMedia {
  Image shadow;                  // 8 frames of 128 x 100
  std::array<Image, 4> coats;    // Horse_01..04, 8 frames of 128 x 80
  std::array<Image, 6> jockeys;  // Jockey_01..06, one per runner number
  Image arrow;                   // the bet's arrow, tinted in the runner's colour
  Image star;                    // marks the player's own horse
  bool loaded = false;
  bool operator==(const THorseMedia&) const = default;
};
extern THorseMedia horsemedia;

// The horse names file, as the game names it.
inline constexpr char16_t kHorseNames[] = u"GameMedia\\Data\\Horse.ini";

// No horses, no runners and the first sort key (tests, leaving a career). The sprites stay.
void ResetHorses();
// The horses of a save's stable section, or of the master file when stream is null (the career's
// load and a new career; the stable's LoadData is this).
void LoadHorseData(LineStream stream);
// The sprites to be loaded again by the next horse made (tests that change the media folder).
void ResetHorseMedia();

}  // namespace kv
