/*
 * Prepares the launcher's folder and then runs the game, reaching the machine only through the
 * platform object. The settings, manifest and programs all live in the launcher's folder, while
 * the game folder supplies libraries and the base program. The digest of the game file decides
 * whether the rebuild runs at all, so an ordinary start goes from that check straight to starting
 * the game. Failures with a message go through one helper that shows it and gives exit code 1.
 */
#include "launcher/Launcher.h"

#include <cstring>

#include "core/Hash.h"
#include "launcher/Refill.h"

namespace kv::launcher {

bool DeriveFolders(const std::string& programpath, char separator, std::string& launcherdir, std::string& gamedir) {
  size_t cut = programpath.rfind(separator);
  if (cut == std::string::npos) return false;
  launcherdir = programpath.substr(0, cut);
  gamedir = launcherdir;
  // With '/' as separator, /g/a/b/run gives the launcher folder /g/a/b and the game folder /g. A
  // shorter path such as /x/run stops early and leaves the game folder empty.
  for (int i = 0; i < 2; ++i) {
    cut = gamedir.rfind(separator);
    if (cut == std::string::npos) break;
    gamedir.resize(cut);
  }
  return true;
}

namespace {

// Exit code 1 once the user has seen the message.
int Fail(LauncherPlatform& platform, const std::string& message) {
  platform.ShowError(message);
  return 1;
}

}  // namespace

int RunLauncher(LauncherPlatform& platform, const LauncherNames& names, const UpdateSettings& update,
                const std::string& launcherdir, const std::string& gamedir) {
  const char sep = platform.PathSeparator();
  const std::string dir = launcherdir + sep;
  platform.Progress(5, "Checking files...");

  // Libraries beside the launcher are never replaced; a library missing in both places stays so.
  for (const std::string& lib : names.libraries) {
    if (!platform.FileExists(dir + lib)) platform.CopyFileOver(gamedir + sep + lib, dir + lib);
  }
  platform.MakeFolder(dir + "Settings");
  const std::string settings = dir + "Settings" + sep + "Settings.txt";
  if (!platform.FileExists(settings)) {
    platform.WriteWholeFile(settings, reinterpret_cast<const uint8_t*>(kDefaultSettings), sizeof kDefaultSettings - 1);
  }

  // This must come before the manifest and the stripped program are read, so that the steps below
  // work on whatever files the check leaves in the folder.
  CheckForUpdate(platform, update, {names.stripped, names.manifest}, launcherdir);

  Bytes manifest;
  if (!platform.ReadWholeFile(dir + names.manifest, manifest)) {
    return Fail(platform, "the loader files are incomplete (" + names.manifest + " missing)");
  }
  const std::string game = dir + names.game;
  bool current = false;
  std::string hex;
  // The size test comes first because the target digest is read from the header without a check of
  // its own. A short manifest leaves current false, and RefillProgram then refuses it.
  if (manifest.size() >= kManifestHeaderSize && platform.FileExists(game) && platform.FileDigestHex(game, hex)) {
    current = hex == DigestHex(ManifestTargetHash(manifest.data()));
  }
  if (!current) {
    const char* preparing = "Preparing Kickvale 5 (first run)...";
    platform.Progress(30, preparing);
    Bytes stripped, base;
    // A failed read here is reported only after the base program has been read, so when both are
    // missing the user hears about the base program.
    const bool havestripped = platform.ReadWholeFile(dir + names.stripped, stripped);
    if (!platform.ReadWholeFile(gamedir + sep + names.base, base)) {
      return Fail(platform, "cannot read your " + names.base + " next to the loader");
    }
    if (!havestripped) return Fail(platform, "the loader files are incomplete (stripped exe missing)");
    platform.Progress(60, preparing);
    const RefillResult r = RefillProgram(stripped.data(), stripped.size(), base.data(), base.size(), manifest.data(),
                                         manifest.size());
    if (r.code != 0) return Fail(platform, r.message);
    platform.Progress(85, "Saving...");
    const std::string temp = dir + names.game + ".new";
    if (!platform.WriteProgramFile(temp, stripped.data(), stripped.size())) {
      platform.RemoveFile(temp);
      return Fail(platform, "cannot write the game exe");
    }
    // One rename puts the complete program in place; the old one stays until then.
    if (!platform.RenameOver(temp, game)) {
      platform.RemoveFile(temp);
      return Fail(platform, "cannot replace the game exe");
    }
  }

  platform.Progress(100, "Starting...");
  if (!platform.StartGame(game, gamedir)) return -1;
  // At 50 ms a pause, 1200 polls last about a minute. After that the progress window is hidden
  // even if no game window was seen, and the wait for the game goes on.
  for (int poll = 0; poll < kWindowPolls; ++poll) {
    if (platform.GameHasEnded() || platform.GameShowsWindow()) break;
    platform.PauseBetweenPolls();
  }
  platform.HideWindow();
  return platform.WaitForGame();
}

}  // namespace kv::launcher
