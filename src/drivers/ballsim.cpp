// ballsim --all-kicks [--ini FILE]
// Fires every kick type from set spots with the ball's tunables and prints, a kick a line, its
// carry in yards (to the first landing of a lofted ball, to rest of a ground ball), its peak
// height in pixels, its time in the air, where the landing prediction said after the first step
// that it would come down and where it did. The tunables are the program's own Inc/Engine.ini,
// or FILE's when given (to try other values).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "core/String.h"
#include "match/BallSim.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: ballsim --all-kicks [--ini FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false;
  std::string ini;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all-kicks") {
      all = true;
    } else if (a == "--ini" && i + 1 < argc) {
      ini = argv[++i];
    } else {
      return Usage();
    }
  }
  if (!all) return Usage();
  kv::InstallFileSystem();
  kv::RegisterEmbeddedAssets();
  static std::string text;
  if (!ini.empty()) {
    std::ifstream in(ini, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "ballsim: cannot read %s\n", ini.c_str());
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    kv::RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(text.data()),
                      text.size());
  }
  const std::string table = kv::ToUtf8(kv::FormatKickTable(kv::SimulateAllKicks()));
  std::fputs(table.c_str(), stdout);
  return 0;
}
