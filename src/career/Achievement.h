// The achievements a career unlocks (ids 1..100), their catalogue (GameMedia/Data/Achievements.csv,
// also carried in the save) and the order the achievements screen lists them in. The unlocking
// days live in the profile (TProfile::achievements).
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "platform/Image.h"
#include "world/LineStream.h"

namespace kv {

inline constexpr char16_t kAchievementsMaster[] = u"GameMedia/Data/Achievements.csv";

struct TAchievement;

// What the catalogue keeps over the run: its list, its sort key and the alert's star;
// ResetAchievements brings it back.
struct TAchievementState {
  // Absent until the master data or a save was loaded; the main menu asks it whether they are.
  std::shared_ptr<ObjectList<TAchievement>> catalogue;
  int achievementsortmode = 1;  // the key of TAchievement::Compare
  Image imgStar;                // the alert's star, loaded by the first unlock of the run
  bool starloaded = false;
  bool operator==(const TAchievementState&) const = default;
};
extern TAchievementState achievementglobals;

struct TAchievement : TObject {
  int id = 0;     // 1..100
  int index = 0;  // its place in the catalogue's order (column "sortindex")
  String txt;     // "CACHIEVEMENT_" + id in the current language

  // A new entry, appended to the catalogue (`achievementglobals.catalogue`).
  static std::shared_ptr<TAchievement> New();
  // By achievementsortmode: 1 id, 32 index, 17 unlocking day (locked last), then index, id.
  int Compare(const TAchievement& other) const;
  // Rebuilds the catalogue from the save's section, or from the master file when stream is null
  // (a missing master file ends the program). Days found on the rows go into currentprofile.
  static void LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
};


// The store's name of an achievement: "ACHIEVEMENT_" + id.
std::string SteamAchievementName(int id);

// No catalogue, sort mode 1, the alert's star forgotten (tests, leaving a career).
void ResetAchievements();

}  // namespace kv
