// The game program. It takes no arguments when played; "--script FILE" plays a scripted session
// (see ui/PlayScript.h), on the virtual clock unless "--real-clock" is given too: then the session
// keeps a player's pace, for measuring what the screens and matches cost. Exit code 0.
#include <cstdio>
#include <cstring>

#include "app/Game.h"
#include "platform/Clock.h"
#include "match/Engine.h"
#include "minigames/DrillRun.h"
#include "minigames/Training.h"
#include "platform/Memory.h"
#include "ui/PlayScript.h"

int main(int argc, char** argv) {
  kv::TuneMemoryForPictures(kv::THeapPages::kSmallPages);
  kv::AllowReturningFreedMemory();
  bool realclock = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--real-clock") == 0) {
      realclock = true;
      continue;
    }
    if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      // Read before the game moves into its own folder, so a relative name means what it says.
      if (!kv::LoadPlayScript(argv[++i])) {
        std::fprintf(stderr, "Cannot read the script %s\n", argv[i]);
        return 1;
      }
      // The match on the pitch is drawn over no screen: a script sees it by these names (a
      // training drill, played on the same pitch, as "drill").
      kv::SetPlayScriptScene([]() -> kv::String {
        if (kv::matchglobals.enginemode != kv::kModeMatch) return {};
        if (kv::TTraining::run.trainingtype != kv::kDrillNone) return u"drill";
        if (kv::matchglobals.matchstate == kv::kStateTunnel) return u"tunnel";
        return kv::matchglobals.matchstate == kv::kStateMatchOver ? u"fulltime" : u"match";
      });
    }
  }
  if (realclock) kv::UseRealClock();
  // A script's autodrill plays the drills with the game's own built-in player.
  kv::SetScriptDrillPlayer(kv::PlayScriptedDrill);
  return kv::GameMain();
}
