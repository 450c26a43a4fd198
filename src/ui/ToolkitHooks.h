// What the toolkit asks of the program's other parts, which install it as they are linked in or
// start: one instance, `toolkithooks`. Each hook may be null (that part is not in the program, or
// has not started), and the toolkit then does without. ResetToolkitHooks makes it fresh (tests
// put back what they took away).
#pragma once
#include "core/String.h"

namespace kv {

// What the loading screen's tips and the help pages' End Tutorial ask of the career; the career
// installs them (without a career there are no tips, and no tutorial to end).
struct TCareerTips {
  String (*newtip)() = nullptr;      // a new tip, which becomes the current one
  String (*currenttip)() = nullptr;  // the tip shown last
  void (*endtutorial)() = nullptr;   // the player asked for no more tutorial pages
  bool operator==(const TCareerTips&) const = default;
};

struct TToolkitHooks {
  // The program's build of every screen (CreateScreensAll), which TScreen::ResetScreens runs
  // after clearing them; the program installs it with its first screen.
  void (*buildallscreens)() = nullptr;
  // Ends a screen build that start-up left for later (ui/ScreenBuildHook.h).
  void (*finishscreenbuild)() = nullptr;
  // Called after each binding button's capture, so that the controls screen shows the new
  // binding; the controls screen installs it when it is built (before that there is nothing to
  // show).
  void (*bindingschanged)() = nullptr;
  // A match that may be running mixes its own channels again when the volumes change. The match
  // engine puts its mixing here as the program starts (without an engine there is nothing to mix).
  void (*remixmatchsounds)() = nullptr;
  TCareerTips careertips;
  bool operator==(const TToolkitHooks&) const = default;
};
// Constant-initialised (plain pointers only), so that a part that installs its hook while the
// program's statics are made finds it ready, whichever unit is made first.
extern TToolkitHooks toolkithooks;
void ResetToolkitHooks();

}  // namespace kv
