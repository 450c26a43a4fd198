// The optional store shim: a library beside the program that mirrors achievements to the store.
// It is loaded at most once per run, only when the environment variable "SteamAppId" exists, and
// only from the program's own folder (never through the library search path). Its exports are
// looked up by name at each call; a missing variable, library or export makes every call return 0.
#pragma once

namespace kv {

// The shim's file name in the program's folder.
#ifdef _WIN32
inline constexpr const char* kSteamShimFile = "steamstub.dll";
#else
inline constexpr const char* kSteamShimFile = "libsteamstub.so";
#endif

// Returns 1 when the store layer is usable.
int OpenSteam(int appid);
// Non-zero when the store already has the achievement (e.g. "ACHIEVEMENT_7").
int GetSteamAchievement(const char* name);
// Unlocks the achievement on the store.
int SetSteamAchievement(const char* name);

// Whether the shim library is loaded now.
bool SteamShimLoaded();
// Unloads the shim and forgets that loading was tried (tests).
void ResetSteamShim();

}  // namespace kv
