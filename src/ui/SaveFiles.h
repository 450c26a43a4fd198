// Where the career saves and replays live in the user folder, and the one check every save or
// replay name passes before it becomes a file name there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/String.h"

namespace kv {

// The name of the one entry of a career save archive.
extern const char16_t* const kSaveEntryName;
// The default of the save password: the password every save so far was written with.
extern const char* const kDefaultSavePassword;
// The default of the skills seal: the one every save so far was sealed with.
extern const char* const kDefaultSkillsSeal;

// The save keys the settings file may set: one instance, `savekeys`; ResetSaveKeys (within
// ResetSettings) puts back the defaults.
struct TSaveKeys {
  // The career save archive's password. A setting, so that a build can change it.
  std::string savepassword = kDefaultSavePassword;
  // The fixed text in front of the seven skills in the save's skills digest. A setting as the
  // password is ("skillsseal=" in Settings.txt); a save sealed under another one loads with its
  // skills reset.
  std::string skillsseal = kDefaultSkillsSeal;
  bool operator==(const TSaveKeys&) const = default;
};
extern TSaveKeys savekeys;
void ResetSaveKeys();

// The most a career save's entry inflates to: the largest world the game is made for takes a
// few megabytes, so this leaves a wide margin and still bounds what a forged file costs.
constexpr uint64_t kMaxSaveEntryBytes = 64ull << 20;
// The most of a save the list of saves inflates to show its date (the version line and line 2).
constexpr size_t kSaveHeadBytes = 4096;

// The longest save or replay name accepted.
constexpr int kMaxSaveNameLength = 64;

// A name fit to become a file in Save/ or Replays/: not empty, at most kMaxSaveNameLength code
// units, no "/", "\" or ":", no "..", no control characters, and not only dots or spaces.
bool IsFitSaveName(const String& name);

// saveloc + "Save/" and saveloc + "Replays/".
String SaveFolder();
String ReplayFolder();

// Shows the localised refusal of an unfit name (OK box).
void RefuseSaveName(const String& name);

// True when the career may be saved as name + ".sav": no save of that name is there, or the
// player answered Yes to replacing it (another career's save and its backup would be lost).
bool MayWriteSaveName(const String& name);

}  // namespace kv
