// The system services on POSIX systems.
#include <limits.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/Files.h"
#include "platform/NativeSystem.h"
#include "platform/System.h"

extern char** environ;

namespace kv {

namespace {
// The URL launcher's children still to be reaped, the process's: forgetting them in a reset
// would leave zombies.
std::vector<pid_t> g_urlChildren;

// Stops at one character so that the root survives: "/a//" becomes "/a", while "/" stays "/".
std::string TrimSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
}  // namespace

namespace native {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the user database is asked next.
  if (home && *home) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string RunningProgramPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the string is built from the count it returned.
  return std::string(buf, static_cast<size_t>(n));
}

bool LaunchUrl(const std::string& command, const std::string& url) {
  // The command is one program name looked up on PATH, with no shell to split it: arguments
  // written into it would become part of the name.
  std::string cmd = command.empty() ? std::string("xdg-open") : command;
  // argv needs writable characters, hence the copies.
  std::string u = url;
  char* argv[] = {cmd.data(), u.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // True means only that the program started. The pid is kept so that ReapUrlLaunches can collect
  // its exit status later.
  g_urlChildren.push_back(pid);
  return true;
}

void ReapUrlLaunches(bool wait) {
  for (size_t i = 0; i < g_urlChildren.size();) {
    int status = 0;
    pid_t r = waitpid(g_urlChildren[i], &status, wait ? 0 : WNOHANG);
    // Zero comes only with WNOHANG, for a child still running, which stays listed for a later
    // call.
    if (r == 0) {
      ++i;
      continue;
    }
    // The next child slides into slot i, so i is not advanced.
    g_urlChildren.erase(g_urlChildren.begin() + static_cast<long>(i));
  }
}

}  // namespace native

String DocumentsFolder() {
  std::string home = TrimSlash(native::HomeFolder());
  std::string config;
  // A relative XDG_CONFIG_HOME is ignored, as an unset one is.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') config = x;
  else config = home + "/.config";
  std::ifstream f(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(f, line)) {
    size_t k = line.find_first_not_of(" \t");
    // 18 is the length of "XDG_DOCUMENTS_DIR=", so a commented-out line, starting with "#", does
    // not match.
    if (k == std::string::npos || line.compare(k, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
    std::string v = line.substr(k + 18);
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With home "/home/u", "$HOME/Docs" loses its first 5 characters and becomes "/home/u/Docs".
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    else if (v.empty() || v[0] != '/') continue;  // only absolute or $HOME-relative paths count
    v = TrimSlash(v);
    // "$HOME/" alone means the folder is switched off.
    if (v == home) break;
    return FromUtf8(v);
  }
  // Reached when the file is missing, has no usable entry, or names the home folder itself.
  return FromUtf8(home + "/Documents");
}

// The final 0 tells setenv to keep a value that is already set.
void SetEnvironmentDefault(const char* name, const char* value) { setenv(name, value, 0); }

int ProcessId() { return static_cast<int>(getpid()); }

bool MakeCurrentFolder(const String& folder) { return chdir(NativePath(folder).c_str()) == 0; }

}  // namespace kv
