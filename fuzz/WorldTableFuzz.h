// What the five world-table fuzz programs share: the bytes are read once as a master table
// file (UTF-8 lines) and once as the same table inside a career save (the save's line stream),
// then the loaded records are written back as the master table and as the mobile export.
#pragma once
#include <functional>

#include "core/Random.h"
#include "core/Stream.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/LineStream.h"
#include "world/Team.h"
#include "world/WorldTable.h"
#include "FuzzSupport.h"

namespace kv::fuzz {

// Every world list and sort mode back to its start, and the generator to one seed, so each
// input runs alone.
inline void ResetWorld() {
  ResetTeams();
  ResetCompetitions();
  ResetSettings();
  SeedRandom(1);
}

inline LineStream MasterLines(const uint8_t* data, size_t size) {
  return std::make_shared<TUtf8LineStream>(
      std::make_shared<TMemoryStream>(std::vector<uint8_t>(data, data + size)));
}

inline LineStream SaveLines(const uint8_t* data, size_t size) {
  return std::make_shared<TMyStream>(
      std::make_shared<TMemoryStream>(std::vector<uint8_t>(data, data + size)));
}

// load reads the table (its bool: the save's form); write and mobile write the exports.
inline void RunTable(const uint8_t* data, size_t size,
                     const std::function<void(LineStream, bool save)>& load,
                     const std::function<void(TLineStream&)>& write,
                     const std::function<void(TLineStream&)>& mobile) {
  static bool once = [] {
    UseSandboxPaths();
    // Nothing a damaged table says may reach a dialog box.
    SetWorldMessage([](const String&, int) { return 1; });
    return true;
  }();
  (void)once;
  for (bool save : {false, true}) {
    ResetWorld();
    load(save ? SaveLines(data, size) : MasterLines(data, size), save);
    TUtf8LineStream out(std::make_shared<TMemoryStream>());
    write(out);
    if (mobile) mobile(out);
  }
  ResetWorld();
}

}  // namespace kv::fuzz
