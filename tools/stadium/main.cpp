// Draws our own stadium art by code:
//   kv_stadium <EngineMedia/Match/Pitch folder> <TrueType font>
// The grass in three looks and snow, the mowing patterns, the pitch markings, the maker's
// emblem, goals and nets, corner flags, dugouts, advertising boards, the stands, corners, roofs,
// tunnel and grass banks with their seat overlays, worn patches, rain and the snowflake. The
// measures that the pitch drawing places them by are shared (match/StadiumLayout.h).
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Art.h"

namespace {

bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kv_stadium <pitch folder> <font>\n");
    return 2;
  }
  const std::string dir = argv[1], font = argv[2];
  if (!MakeDirs(dir + "/Ads")) {
    std::fprintf(stderr, "kv_stadium: cannot make %s\n", dir.c_str());
    return 1;
  }
  bool ok = art::Ground(dir, font);
  ok &= art::Props(dir, font);
  ok &= art::Stands(dir);
  ok &= art::Weather(dir);
  return ok ? 0 : 1;
}
