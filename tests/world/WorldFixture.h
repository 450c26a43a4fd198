// Shared set-up of the world tests: empty world lists, a seeded generator, a captured log, and
// table text fed through the same line streams the game uses.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/LineStream.h"
#include "world/Team.h"

namespace kv::test {

inline std::filesystem::path OurWorld() {
  return std::filesystem::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Data";
}

// One of our world's master tables, opened as the game opens it.
inline LineStream OpenOurTable(const char* name) {
  return std::make_shared<TUtf8LineStream>(
      OpenFile(FromUtf8((OurWorld() / name).string()), FileMode::Read));
}

// Our continents, nations and clubs.
inline void LoadOurTeams() {
  TContinent::LoadData(OpenOurTable("Continents.csv"));
  TNation::LoadData(OpenOurTable("Nations.csv"));
  TClub::LoadData(OpenOurTable("Clubs.csv"));
}

// A UTF-8 line stream over the given text (as a data file would hold it).
inline std::shared_ptr<TUtf8LineStream> TextStream(const std::string& utf8) {
  return std::make_shared<TUtf8LineStream>(
      std::make_shared<TMemoryStream>(std::vector<uint8_t>(utf8.begin(), utf8.end())));
}

// What a writer produced, as bytes.
struct TCapture {
  std::shared_ptr<TMemoryStream> mem = std::make_shared<TMemoryStream>();
  TUtf8LineStream out{mem};
  std::string Bytes() const { return std::string(mem->Data().begin(), mem->Data().end()); }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    settings.fullnames = 0;
    SeedRandom(1234);
    log = OpenMemoryLog();
  }
  void TearDown() override {
    CloseLog();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    settings.fullnames = 0;
    ResetPaths();
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }

  std::shared_ptr<TMemoryStream> log;
};

}  // namespace kv::test
