// What start-up and the front-end loop ask of the match engine, the career and the controls
// screen before those are in: the career profile of the run, the match engine's set-up and the
// controls screen's refresh. Each keeps the name and the call its owner will give it and does
// only what the shell relies on; the owners replace these when they land.
#pragma once
#include <memory>

namespace kv {

// The career of the user's player. A fresh one loads and shows nothing.
struct TProfile {
  // The player's market value as the career computes it (nothing to value yet).
  int GetValue() const { return 0; }
};
extern std::shared_ptr<TProfile> currentprofile;

struct TEngine {
  // Once per run, after the screen system: match fonts, tunables and media.
  // So far: the two match fonts.
  static int SetUp();
};

// The controls screen: shows the bindings of the device in use.
struct TScreen_Controls {
  static void RefreshButtons();
};

}  // namespace kv
