// The settings file Settings/Settings.txt beside the program, read once at start-up, and the
// program-wide values it gives: the user folder, the debug level and the stored network keys.
#pragma once
#include "core/Paths.h"  // datapath and saveloc
#include "core/String.h"

namespace kv {

// What the settings file gave: one instance, `settings`; ResetSettings makes it fresh.
struct TSettings {
  int debuglevel = 0;  // 0..2
  int fullnames = 0;   // 0..1, read by the world readers
  int nettimeout = 0;  // 3..99, stored only
  int port = 0;        // 0..100000000, stored only
  String proxy;        // stored only
  bool operator==(const TSettings&) const = default;
};
extern TSettings settings;
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `settings`.

// datapath + "Settings/Settings.txt"
String SettingsPath();

// The user folder for a `saveloc` value as written in the settings file: trimmed, "/" appended
// unless it ends in "/" or "\", and the documents folder + "/Kickvale 5/" when then shorter than
// 3 characters. The case the user wrote is kept, so the folder is found on case-sensitive disks.
// A leading "~/" (or "~" alone) stands for the home folder, as in a shell.
String MakeSaveLoc(const String& value, const String& documents, const String& home = String());

// Reads saveloc (and makes the folders saveloc, Settings/, Save/ and Replays/ there), then debug,
// fullnames, nettimeout, port and proxy.
void ReadSettings();
// Creates saveloc and its three sub-folders (existing folders are fine; failures are silent).
void MakeUserFolders();

// Back to the values before ReadSettings (tests): the structure, the user folder and the save
// files' keys.
void ResetSettings();

}  // namespace kv
