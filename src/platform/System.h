// System services: the modal notice box, ending the program, the browser, the clipboard, the
// user's documents folder and the program's own folder, with the seams tests use in their place.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/StateFields.h"
#include "core/String.h"

namespace kv {

// ---- Modal notice box -------------------------------------------------------------------------
// Shows a system notice and waits until the user closes it. serious marks it as an error.
// In a headless run (offscreen or dummy video, or scripted dialogs switched on) nothing is shown:
// the notice is logged, recorded for tests, and one scripted answer is consumed when queued.
// A serious notice is also printed on standard error, in every run.
void Notify(const String& text, bool serious = false);

// Scripted answers for modal dialogs (the notice box and the game's own dialog loops). A dialog
// that finds an answer queued takes it instead of waiting for the user.
struct TDialogAnswer {
  int value = 0;  // 1 OK/Yes, 0 No
  String text;    // for dialogs that ask for text
  bool operator==(const TDialogAnswer&) const = default;
};
void PushDialogAnswer(int value, const String& text = String());
bool PopDialogAnswer(TDialogAnswer& answer);  // false when none is queued
size_t PendingDialogAnswers();
void ClearDialogAnswers();

// Forces scripted dialogs on or off; by default they are on in a headless run.
void UseScriptedDialogs(bool on);
// Back to the default: scripted exactly when running headless.
void UseDefaultDialogs();
bool DialogsAreScripted();

// True when SDL's video driver is offscreen or dummy (tests, headless drivers): nothing is shown
// to anybody and no outside program is started.
bool RunningHeadless();

// Every notice shown since the last call, oldest first (for tests and headless drivers).
std::vector<String> TakeNotices();

// ---- Ending the program -----------------------------------------------------------------------
// Ends the process with the exit code (0 for a player's quit, non-zero after a fatal notice). A hook installed by tests
// runs first; a hook that throws (see TProgramEnded) unwinds back into the test instead.
[[noreturn]] void EndProgram(int code = 0);
void SetEndProgramHook(std::function<void(int code)> hook);  // nullptr removes it

// What the test hook from CatchEndProgram() throws.
struct TProgramEnded {
  int code;
};
// Installs a hook that throws TProgramEnded, for tests that expect the program to end.
void CatchEndProgram();

// ---- Browser ----------------------------------------------------------------------------------
// Opens the address in the user's browser: the launcher command is started directly (no shell)
// with the address as its one argument, so nothing in the address is ever interpreted. On
// Windows the default is the shell's "open" of the address (ShellExecuteW, no command shell).
// Returns false when the address is empty, begins with "-" (it would read as an option), or
// the command cannot be started. In a headless run the address is only recorded, unless a
// launcher was set with SetUrlLauncher.
bool OpenURL(const String& url);
// The launcher command (default "xdg-open", or the shell's open on Windows); tests point it at
// a harmless program. Empty
// restores the default.
void SetUrlLauncher(const std::string& command);
// Every address passed to OpenURL since the last call (tests).
std::vector<String> TakeOpenedUrls();
// Waits for launcher processes started so far (tests; the game reaps them as it goes).
void WaitUrlLaunches();

// ---- Clipboard --------------------------------------------------------------------------------
// Plain 8-bit text: characters above 255 cannot be carried and become "?". Empty when the
// clipboard holds no text or cannot be reached.
String GetClipboardText();
void SetClipboardText(const String& text);  // nothing for the empty text

// ---- Folders ----------------------------------------------------------------------------------
// The user's documents folder without a trailing "/": XDG_DOCUMENTS_DIR from
// ~/.config/user-dirs.dirs (or $XDG_CONFIG_HOME), else ~/Documents; on Windows the Documents
// known folder (with "/" between its parts), else the profile's "Documents".
String DocumentsFolder();
// The user's home folder without a trailing "/" ($HOME, else the account's entry; the profile
// folder on Windows).
String HomeFolderPath();

// The folder of the running program without a trailing "/"; tests may replace it.
String ProgramFolder();
void SetProgramFolder(const String& folder);  // empty restores the real one
// Makes the folder the process's current folder; false when it cannot be.
bool MakeCurrentFolder(const String& folder);

// ---- Process ----------------------------------------------------------------------------------
// Sets the environment variable unless it is set already (the headless drivers' defaults).
void SetEnvironmentDefault(const char* name, const char* value);
// The running process's number.
int ProcessId();

// ---- The services' state: one instance, `systemstate`; ResetSystem makes it fresh -------------
struct TSystemState {
  std::deque<TDialogAnswer> answers;  // the scripted dialog answers queued
  int scripted = -1;                  // scripted dialogs: -1 decide from the video driver
  std::vector<String> notices;        // the notices a headless run recorded
  Hook<void(int)> endhook;
  std::string urllauncher;            // empty: the default
  std::vector<String> openedurls;     // the pages asked for since last taken
  String programfolder;               // set by SetProgramFolder; empty: the running program's
  bool operator==(const TSystemState&) const = default;
};
extern TSystemState systemstate;
// Back to start-up: no answers, notices, pages or hook, the default dialogs, launcher and folder.
void ResetSystem();

}  // namespace kv
