#include "platform/System.h"

#include <SDL.h>
#include <limits.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>

#include "platform/Window.h"

extern char** environ;

namespace kv {

namespace {
std::deque<TDialogAnswer> g_answers;
int g_scripted = -1;  // -1: decide from the video driver
std::vector<String> g_notices;
std::function<void(int)> g_endHook;
std::string g_urlLauncher;  // empty: the default
std::vector<pid_t> g_urlChildren;
std::vector<String> g_openedUrls;
String g_programFolder;

void ReapUrlChildren(bool wait) {
  for (size_t i = 0; i < g_urlChildren.size();) {
    int status = 0;
    pid_t r = waitpid(g_urlChildren[i], &status, wait ? 0 : WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    g_urlChildren.erase(g_urlChildren.begin() + static_cast<long>(i));
  }
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string TrimSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
}  // namespace

bool RunningHeadless() {
  const char* d = SDL_GetCurrentVideoDriver();
  if (!d) d = std::getenv("SDL_VIDEODRIVER");
  if (!d) return false;
  std::string s = d;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "offscreen" || s == "dummy";
}

void UseScriptedDialogs(bool on) { g_scripted = on ? 1 : 0; }
void UseDefaultDialogs() { g_scripted = -1; }

bool DialogsAreScripted() {
  if (g_scripted >= 0) return g_scripted == 1;
  return RunningHeadless();
}

void PushDialogAnswer(int value, const String& text) { g_answers.push_back({value, text}); }

bool PopDialogAnswer(TDialogAnswer& answer) {
  if (g_answers.empty()) return false;
  answer = std::move(g_answers.front());
  g_answers.pop_front();
  return true;
}

size_t PendingDialogAnswers() { return g_answers.size(); }
void ClearDialogAnswers() { g_answers.clear(); }

std::vector<String> TakeNotices() {
  std::vector<String> out;
  out.swap(g_notices);
  return out;
}

void Notify(const String& text, bool serious) {
  g_notices.push_back(text);
  // A serious notice usually ends the program: it reaches standard error in every run, so that
  // a player who started the game from a terminal, or a script, learns why.
  if (serious) std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
  if (DialogsAreScripted()) {
    TDialogAnswer ignored;
    PopDialogAnswer(ignored);
    return;
  }
  std::string t = ToUtf8(text);
  Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  // The game's window title is the caption, as the system notice of the game shows it.
  const char* title = GetSDLWindow() ? SDL_GetWindowTitle(GetSDLWindow()) : "";
  if (SDL_ShowSimpleMessageBox(flags, title, t.c_str(), GetSDLWindow()) != 0 && !serious) {
    // No way to show it (no display): at least leave it where a player can find it.
    std::fprintf(stderr, "%s\n", t.c_str());
  }
}

void EndProgram(int code) {
  if (g_endHook) g_endHook(code);
  // Give the desktop its own display mode back before the process goes.
  CloseWindow();
  if (SDL_WasInit(0)) SDL_Quit();
  std::fflush(nullptr);
  std::exit(code);
}

void SetEndProgramHook(std::function<void(int)> hook) { g_endHook = std::move(hook); }

void CatchEndProgram() {
  SetEndProgramHook([](int code) { throw TProgramEnded{code}; });
}

bool OpenURL(const String& url) {
  ReapUrlChildren(false);
  if (url.empty() || url[0] == u'-') return false;
  g_openedUrls.push_back(url);
  if (g_urlLauncher.empty() && RunningHeadless()) return true;
  std::string cmd = g_urlLauncher.empty() ? std::string("xdg-open") : g_urlLauncher;
  std::string u = ToUtf8(url);
  char* argv[] = {cmd.data(), u.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  g_urlChildren.push_back(pid);
  return true;
}

void SetUrlLauncher(const std::string& command) { g_urlLauncher = command; }
void WaitUrlLaunches() { ReapUrlChildren(true); }

std::vector<String> TakeOpenedUrls() {
  std::vector<String> out;
  out.swap(g_openedUrls);
  return out;
}

String GetClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return String();
  if (!SDL_HasClipboardText()) return String();
  char* t = SDL_GetClipboardText();
  if (!t) return String();
  String s = FromUtf8(t);
  SDL_free(t);
  // The game takes the clipboard as 8-bit text.
  for (char16_t& c : s)
    if (c > 255) c = u'?';
  return s;
}

void SetClipboardText(const String& text) {
  if (text.empty() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  String s = text;
  for (char16_t& c : s)
    if (c > 255) c = u'?';
  SDL_SetClipboardText(ToUtf8(s).c_str());
}

String HomeFolderPath() { return FromUtf8(TrimSlash(HomeFolder())); }

String DocumentsFolder() {
  std::string home = TrimSlash(HomeFolder());
  std::string config;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') config = x;
  else config = home + "/.config";
  std::ifstream f(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(f, line)) {
    size_t k = line.find_first_not_of(" \t");
    if (k == std::string::npos || line.compare(k, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
    std::string v = line.substr(k + 18);
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    else if (v.empty() || v[0] != '/') continue;  // only absolute or $HOME-relative paths count
    v = TrimSlash(v);
    // "$HOME/" alone means the folder is switched off.
    if (v == home) break;
    return FromUtf8(v);
  }
  return FromUtf8(home + "/Documents");
}

String ProgramFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return FromUtf8(".");
  std::string p(buf, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return FromUtf8(".");
  return FromUtf8(slash == 0 ? std::string("/") : p.substr(0, slash));
}

void SetProgramFolder(const String& folder) {
  std::string f = TrimSlash(ToUtf8(folder));
  g_programFolder = FromUtf8(f);
}

}  // namespace kv
