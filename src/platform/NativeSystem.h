// What the system services ask of the operating system, one implementation per system
// (platform/posix, platform/windows).
#pragma once
#include <string>

namespace kv::native {

// The user's home folder (UTF-8, "/"), possibly with a trailing "/".
std::string HomeFolder();
// The full path of the running program (UTF-8, "/"); empty when it cannot be found.
std::string RunningProgramPath();
// Starts the user's browser on the address (command empty) or the given command with the
// address as its one argument, never through a shell. False when nothing could be started.
bool LaunchUrl(const std::string& command, const std::string& url);
// Forgets started launches that have ended; with wait, waits for all of them first.
void ReapUrlLaunches(bool wait);

}  // namespace kv::native
