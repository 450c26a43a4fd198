// worldsim's seasons against digests recorded before the season's indexes were added: the
// report, the five written tables and the whole season state (fixtures in list order, group
// tables, places) as the career save writes it must stay the same bytes. A faster season that
// draws, dates or orders anything differently fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Hash.h"
#include "core/Stream.h"
#include "core/Text.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/LineStream.h"
#include "world/Team.h"
#include "world/WorldSim.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct TGoldenCase {
  const char* name;
  bool generate;
  int nations;
  int seed;
  int years;
  // SHA-256 of: the report, Continents.csv, Nations.csv, Clubs.csv, Competitions.csv,
  // PromotionPlaces.csv, the season state.
  const char* digests[7];
};

const TGoldenCase kCases[] = {
    {"our_world_seed1_5_seasons", false, 0, 1, 5,
     {"", "", "", "", "", "", ""}},
    {"our_world_seed5_3_seasons", false, 0, 5, 3,
     {"", "", "", "", "", "", ""}},
    {"generated_105_nations_3_seasons", true, 105, 1, 3,
     {"", "", "", "", "", "", ""}},
};

const char* const kItems[7] = {"report",           "Continents.csv",      "Nations.csv",
                               "Clubs.csv",        "Competitions.csv",    "PromotionPlaces.csv",
                               "season state"};

std::string Hex(const std::string& bytes) {
  return DigestHex(Sha256Buffer(bytes.data(), bytes.size()));
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WorldSimGolden : public ::testing::TestWithParam<TGoldenCase> {
 protected:
  void TearDown() override {
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
};

TEST_P(WorldSimGolden, SameBytesAsBefore) {
  const TGoldenCase& c = GetParam();
  const fs::path dir = fs::path(KV_BINARY_DIR) / "worldsim_golden" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  TWorldSimArgs a;
  if (c.generate) {
    a.generate = true;
    a.nations = c.nations;
  } else {
    a.data = FromUtf8((fs::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Data").string());
  }
  a.seed = c.seed;
  a.years = c.years;
  a.write = FromUtf8(dir.string());
  std::string out, error;
  ASSERT_EQ(RunWorldSim(a, out, error), 0) << error;

  // The season state as a save holds it, after the tables were written (competitions by id).
  auto mem = std::make_shared<TMemoryStream>();
  {
    TUtf8LineStream o(mem);
    TCompetition::WriteData(o, 0);
  }
  const auto& state = mem->Data();

  const std::string got[7] = {Hex(out),
                              Hex(ReadBytes(dir / "Continents.csv")),
                              Hex(ReadBytes(dir / "Nations.csv")),
                              Hex(ReadBytes(dir / "Clubs.csv")),
                              Hex(ReadBytes(dir / "Competitions.csv")),
                              Hex(ReadBytes(dir / "PromotionPlaces.csv")),
                              Hex(std::string(state.begin(), state.end()))};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], c.digests[i]) << c.name << ": " << kItems[i];
  EXPECT_NE(out.find("== Season " + std::to_string(c.years)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldSimGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
