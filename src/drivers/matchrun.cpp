// matchrun [--data DIR] [--seed N] [--home ID --away ID] [--steps N | --full] [--cup]
//          [--user none|home|away --script FILE [--scheme simple|advanced]] [--shots DIR]
//          [--every N] [--null | --draw] [--bench] [--check] [--soak] [--user-folder DIR] [--save-replay]
//          [--debug 0|1|2] [--ini FILE] [--trace] [--restart-shots DIR]
// Plays a match headless between two clubs of a world folder (default: our world) on the
// virtual clock, one step per frame, and prints the result, the team statistics and a digest of
// the state every N steps (500 unless --every says). --shots writes a PNG at each digest;
// --null draws on the null renderer (the drawing code still runs), which is the default unless
// pictures (--shots, --restart-shots) or frame times (--bench) are asked for; --draw draws every
// frame on the software renderer all the same; --bench adds the time per
// frame on the real clock, the logic steps per second and the time of the whole match; --cup
// plays a cup tie (extra time and penalties when level); --check stops at the first footballer
// or ball that is not sane after a step (a value not finite, off the ground, a frame outside its
// table, a substitute steered) and names the step, the player and the field; --soak checks the
// rules of cards, keepers and saves every step and adds one "soak:" row (scripts/soak.sh).
// --user-folder is where replays saved in the match go (its Replays/); --save-replay writes the
// instant replay's record there after the last step and prints its name.
// --restart-shots writes PNGs of each throw-in, corner and penalty as it is taken and a few steps
// on (not with --null). --ini plays with the tunables of FILE in place of the program's own Inc/Engine.ini (for trying
// values over many matches before they go into the file); --trace adds a line per kick, touch,
// new man on the ball and change of state, to read where possessions end.
// A script line is "<step> press|down|up <key code>"; --scheme picks the user's control scheme
// (Simple: one kick button; Advanced: shoot, pass and lob buttons).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Log.h"
#include "drivers/Args.h"
#include "drivers/DrillRun.h"
#include "core/Text.h"
#include "match/MatchRun.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/System.h"
#include "ui/Settings.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: matchrun [--data DIR] [--seed N] [--home ID --away ID] [--steps N | --full]\n"
               "                [--cup]\n"
               "                [--user none|home|away --script FILE [--scheme simple|advanced]]\n"
               "                [--shots DIR] [--every N] [--null | --draw] [--bench] [--check] [--soak]\n"
               "                [--debug 0|1|2] [--ini FILE] [--trace] [--restart-shots DIR]\n"
               "                [--user-folder DIR] [--save-replay]\n");
  return 2;
}

// The options into args and the Engine.ini override's path; false on anything it does not know.
// nulldraw: 1 with --null, 0 with --draw, -1 with neither.
bool ParseArgs(int argc, char** argv, kv::TMatchRunArgs& args, std::string& ini, int& nulldraw) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--full") {
      args.full = true;
      continue;
    }
    if (a == "--cup") {
      args.matchtype = 3;
      continue;
    }
    if (a == "--bench") {
      args.bench = true;
      continue;
    }
    if (a == "--null") {
      nulldraw = 1;
      continue;
    }
    if (a == "--draw") {
      nulldraw = 0;
      continue;
    }
    if (a == "--check") {
      args.check = true;
      continue;
    }
    if (a == "--save-replay") {
      args.savereplay = true;
      continue;
    }
    if (a == "--soak") {
      args.soak = true;
      continue;
    }
    if (a == "--trace") {
      args.trace = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "--data") {
      args.data = kv::FromUtf8(v);
    } else if (a == "--seed") {
      if (!kv::ArgToInt(v, args.seed)) return false;
    } else if (a == "--home") {
      if (!kv::ArgToInt(v, args.home)) return false;
    } else if (a == "--away") {
      if (!kv::ArgToInt(v, args.away)) return false;
    } else if (a == "--steps") {
      if (!kv::ArgToInt(v, args.steps) || args.steps < 0) return false;
    } else if (a == "--every") {
      if (!kv::ArgToInt(v, args.every) || args.every < 0) return false;
    } else if (a == "--user") {
      const std::string u = v;
      if (u == "none") args.user = 0;
      else if (u == "home") args.user = 1;
      else if (u == "away") args.user = 2;
      else return false;
    } else if (a == "--scheme") {
      const std::string m = v;
      if (m == "simple") args.scheme = 0;
      else if (m == "advanced") args.scheme = 1;
      else return false;
    } else if (a == "--script") {
      args.script = kv::FromUtf8(v);
    } else if (a == "--shots") {
      args.shots = kv::FromUtf8(v);
    } else if (a == "--user-folder") {
      args.userfolder = kv::FromUtf8(v);
    } else if (a == "--restart-shots") {
      args.restartshots = kv::FromUtf8(v);
    } else if (a == "--ini") {
      ini = v;
    } else if (a == "--debug") {
      // The game's debug setting: 2 draws the developer's lines over the match.
      if (!kv::ArgToInt(v, kv::settings.debuglevel) || kv::settings.debuglevel < 0 || kv::settings.debuglevel > 2) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  kv::TuneMemoryForPictures();
  // A training drill instead of a match: its own options (drivers/DrillRun.cpp).
  if (kv::WantsDrill(argc, argv)) return kv::DrillRunMain(argc, argv);
  kv::TMatchRunArgs args;
  std::string ini;
  int nulldraw = -1;
  args.game = kv::FromUtf8(KV_GAME_DIR);
  args.data = args.game + u"GameMedia/Data/";
  if (!ParseArgs(argc, argv, args, ini, nulldraw)) return Usage();
  // Frames nobody sees are drawn on the null renderer (the same steps and digests, a fraction of
  // the time) unless pictures or frame times are asked for, or --draw says to draw them anyway.
  const bool wantsframes = !args.shots.empty() || !args.restartshots.empty() || args.bench;
  args.nullrender = nulldraw == 1 || (nulldraw < 0 && !wantsframes);
  // Headless: SDL's offscreen video with the software renderer and no sound device.
  kv::SetEnvironmentDefault("SDL_VIDEODRIVER", "offscreen");
  kv::SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
  kv::InstallFileSystem();
  kv::RegisterEmbeddedAssets();
  static std::string initext;
  if (!ini.empty()) {
    std::ifstream in(ini, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "matchrun: cannot read %s\n", ini.c_str());
      return 1;
    }
    initext.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    kv::RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(initext.data()),
                      initext.size());
  }
  std::string out, error;
  const int rc = kv::RunMatch(args, out, error);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (rc != 0) std::fprintf(stderr, "matchrun: %s\n", error.c_str());
  kv::CloseLog();
  return rc;
}
