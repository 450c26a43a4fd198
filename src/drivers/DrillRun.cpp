// matchrun --drill KIND --level N [--seed N] [--policy run|clip|stand] [--trial] [--club ID]
//          [--data DIR] [--steps N] [--every N] [--shots DIR] [--null]
// Plays one training drill headless on the virtual clock: the career player of a club of the
// world folder (default: our world's first club), his skill set to the lowest that gives the
// level, steered by the built-in player: "run" plays it as he can (through a course as it
// should go, sliding into the tackling cones, at the ring's ball, set-piece balls kicked away),
// "clip" brushes a course's poles on the way, "stand" starts the clock and waits. KIND is the drill's name
// (pace, dribbling, flair, tackling, passing, heading, shooting) or its number 1..10. --trial
// plays it as the club trial does, before the first contract. Prints a digest line every N
// steps (250 unless --every says; --shots adds a PNG at each), then the outcome, the reward, the
// energy spent and the digest of the drill's last state.
#include "drivers/DrillRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "core/Text.h"
#include "drivers/Args.h"
#include "minigames/DrillRun.h"
#include "minigames/Training.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace kv {

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: matchrun --drill KIND --level N [--seed N] [--policy run|clip|stand]\n"
               "                [--trial] [--club ID] [--data DIR] [--steps N] [--every N]\n"
               "                [--shots DIR] [--null]\n");
  return 2;
}

}  // namespace

bool WantsDrill(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--drill") == 0) return true;
  return false;
}

int DrillRunMain(int argc, char** argv) {
  TDrillRunArgs args;
  args.game = FromUtf8(KV_GAME_DIR);
  args.data = args.game + u"GameMedia/Data/";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--null") {
      args.nullrender = true;
      continue;
    }
    if (a == "--trial") {
      args.trial = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--drill") {
      args.kind = DrillKindByName(FromUtf8(v));
      if (args.kind == 0) return Usage();
    } else if (a == "--level") {
      if (!ArgToInt(v, args.level)) return Usage();
    } else if (a == "--seed") {
      if (!ArgToInt(v, args.seed)) return Usage();
    } else if (a == "--club") {
      if (!ArgToInt(v, args.club)) return Usage();
    } else if (a == "--steps") {
      if (!ArgToInt(v, args.steps) || args.steps < 0) return Usage();
    } else if (a == "--every") {
      if (!ArgToInt(v, args.every) || args.every < 0) return Usage();
    } else if (a == "--policy") {
      const std::string p = v;
      if (p == "run") args.policy = kPolicyRun;
      else if (p == "clip") args.policy = kPolicyClip;
      else if (p == "stand") args.policy = kPolicyStand;
      else return Usage();
    } else if (a == "--data") {
      args.data = FromUtf8(v);
    } else if (a == "--shots") {
      args.shots = FromUtf8(v);
    } else {
      return Usage();
    }
  }
  // Headless: SDL's offscreen video with the software renderer and no sound device.
  SetEnvironmentDefault("SDL_VIDEODRIVER", "offscreen");
  SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
  InstallFileSystem();
  RegisterEmbeddedAssets();
  std::string out, error;
  const int rc = RunDrill(args, out, error);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (rc != 0) std::fprintf(stderr, "matchrun: %s\n", error.c_str());
  CloseLog();
  return rc;
}

}  // namespace kv
