#include "platform/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/NativeSystem.h"
#include "platform/Window.h"

namespace kv {

TSystemState systemstate;

void ResetSystem() { systemstate = TSystemState(); }

namespace {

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

void UseScriptedDialogs(bool on) { systemstate.scripted = on ? 1 : 0; }
void UseDefaultDialogs() { systemstate.scripted = -1; }

bool DialogsAreScripted() {
  if (systemstate.scripted >= 0) return systemstate.scripted == 1;
  return RunningHeadless();
}

void PushDialogAnswer(int value, const String& text) { systemstate.answers.push_back({value, text}); }

bool PopDialogAnswer(TDialogAnswer& answer) {
  if (systemstate.answers.empty()) return false;
  answer = std::move(systemstate.answers.front());
  systemstate.answers.pop_front();
  return true;
}

size_t PendingDialogAnswers() { return systemstate.answers.size(); }
void ClearDialogAnswers() { systemstate.answers.clear(); }

std::vector<String> TakeNotices() {
  std::vector<String> out;
  out.swap(systemstate.notices);
  return out;
}

void Notify(const String& text, bool serious) {
  systemstate.notices.push_back(text);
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
  if (systemstate.endhook) systemstate.endhook(code);
  // Give the desktop its own display mode back before the process goes.
  CloseWindow();
  if (SDL_WasInit(0)) SDL_Quit();
  std::fflush(nullptr);
  std::exit(code);
}

void SetEndProgramHook(std::function<void(int)> hook) { systemstate.endhook = std::move(hook); }

void CatchEndProgram() {
  SetEndProgramHook([](int code) { throw TProgramEnded{code}; });
}

bool OpenURL(const String& url) {
  native::ReapUrlLaunches(false);
  if (url.empty() || url[0] == u'-') return false;
  systemstate.openedurls.push_back(url);
  if (systemstate.urllauncher.empty() && RunningHeadless()) return true;
  return native::LaunchUrl(systemstate.urllauncher, ToUtf8(url));
}

void SetUrlLauncher(const std::string& command) { systemstate.urllauncher = command; }
void WaitUrlLaunches() { native::ReapUrlLaunches(true); }

std::vector<String> TakeOpenedUrls() {
  std::vector<String> out;
  out.swap(systemstate.openedurls);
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

String HomeFolderPath() { return FromUtf8(TrimSlash(native::HomeFolder())); }

String ProgramFolder() {
  if (!systemstate.programfolder.empty()) return systemstate.programfolder;
  const std::string p = native::RunningProgramPath();
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return FromUtf8(".");
  // The root keeps its "/" ("C:/" on Windows: "C:" alone names the drive's current folder).
  const bool root = slash == 0 || (slash == 2 && p[1] == ':');
  return FromUtf8(p.substr(0, root ? slash + 1 : slash));
}

void SetProgramFolder(const String& folder) {
  std::string f = TrimSlash(ToUtf8(folder));
  systemstate.programfolder = FromUtf8(f);
}

}  // namespace kv
