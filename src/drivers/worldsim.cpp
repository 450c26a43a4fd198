// worldsim (--data DIR | --generate 1 [--nations N]) --seed N --years Y [--write DIR2] [--debug 0|1|2]
// Plays Y seasons of the world in DIR and prints each season's final tables, cup winners and
// the clubs that moved between leagues; --write saves the five master tables afterwards.
// --generate 1 plays a generated large world (210 nations, 4080 clubs) instead of DIR's;
// --nations N scales it (the same proportions of club nations and continents).
// --debug 1 or 2 opens log.txt beside the program, as the game's debug setting does; its lines
// then go to standard output as well.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "drivers/Args.h"

#include "core/Text.h"
#include "world/WorldSim.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: worldsim (--data DIR | --generate 1 [--nations N]) --seed N --years Y [--write DIR2]\n"
               "                [--debug 0|1|2]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kv::TWorldSimArgs args;
  bool hasdata = false;
  int debug = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--data") {
      args.data = kv::FromUtf8(v);
      hasdata = true;
    } else if (a == "--seed") {
      if (!kv::ArgToInt(v, args.seed)) return Usage();
    } else if (a == "--years") {
      if (!kv::ArgToInt(v, args.years) || args.years < 0) return Usage();
    } else if (a == "--generate") {
      int g = 0;
      if (!kv::ArgToInt(v, g)) return Usage();
      args.generate = g != 0;
      hasdata = hasdata || args.generate;
    } else if (a == "--nations") {
      if (!kv::ArgToInt(v, args.nations) || args.nations < 1) return Usage();
    } else if (a == "--debug") {
      if (!kv::ArgToInt(v, debug)) return Usage();
    } else if (a == "--write") {
      args.write = kv::FromUtf8(v);
    } else {
      return Usage();
    }
  }
  if (!hasdata) return Usage();
  if (debug == 1 || debug == 2) {
    const auto log = std::filesystem::absolute(argv[0]).parent_path() / "log.txt";
    kv::OpenLog(kv::FromUtf8(log.string()));
  }
  std::string out, error;
  const int rc = kv::RunWorldSim(args, out, error);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (rc != 0) std::fprintf(stderr, "worldsim: %s\n", error.c_str());
  kv::CloseLog();
  return rc;
}
