// The launcher's steps, run on its worker: copy missing libraries from the installed game,
// write default settings, check for an update, rebuild the game program when it is not the
// manifest's target build, then start the game, hide once it shows a window and wait for it.
#pragma once
#include <string>
#include <vector>

#include "launcher/LauncherPlatform.h"
#include "launcher/Update.h"

namespace kv::launcher {

// The file names of one system's launcher folder and game folder.
struct LauncherNames {
  std::string game;       // the rebuilt program, "rod5_brasko"
  std::string stripped;   // "rod5_brasko.stripped"
  std::string manifest;   // "refill.bin"
  std::string base;       // the user's installed program in the game folder, "ROD5"
  std::vector<std::string> libraries;  // copied from the game folder when missing
};

// The window's title, also the error box's.
inline constexpr const char* kLauncherTitle = "Kickvale 5";
// The settings the game starts with when there are none: seven lines ended by CR LF.
inline constexpr const char kDefaultSettings[] =
    "saveloc=0\r\ndebug=0\r\nopengl=1\r\nfullnames=0\r\nnettimeout=5\r\nport=0\r\nproxy=0\r\n";
inline constexpr int kWindowPolls = 1200;

// The launcher's folder (its program's path cut at the last separator) and the game folder
// (two more components removed, each only while a separator remains). False when the path holds
// no separator.
bool DeriveFolders(const std::string& programpath, char separator, std::string& launcherdir, std::string& gamedir);

// The steps of the worker; the launcher's exit code: the game's own, 1 after an error box, -1
// when the game could not be started.
int RunLauncher(LauncherPlatform& platform, const LauncherNames& names, const UpdateSettings& update,
                const std::string& launcherdir, const std::string& gamedir);

}  // namespace kv::launcher
