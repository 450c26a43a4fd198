// worldsim's seasons against recorded digests: the report, the five written tables and the whole
// season state (fixtures in list order, group tables, places) as the career save writes it must
// stay the same bytes. A faster season that draws, dates or orders anything differently fails
// here. Recorded again when a cup round came to be drawn once after its last winner arrived
// instead of after every winner (other draws, the same rules).
#include <gtest/gtest.h>

#include "TestSupport.h"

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
     {"2381142f32b03779bde7be039a250a3c18d5d2626c82da012075c47544631dda",
      "98749a08829d569f43ba69aabf285aacc40fe7a272ab8647423985615e8b7805",
      "8acae1787fecd59c837033bc88fcf1431022ad68e348353cc19a6259aa13a8ad",
      "d1d33f3bee76532a245232de3e6d1977d8fd5ba0c5f51374ae55f0f8f6680847",
      "169fb2b3619a577aaae6bd370da20ff7b83b1de6f256808f04b68f68576a375f",
      "098a1e30bdecce2614c371910ec8295bf355cd54db6112e2850be6ba7cb95074",
      "c34271ca7a9b3e6a55ef0e58d02f3b1db24c6493b08e227227cd6d2a86ee6cfe"}},
    {"our_world_seed5_3_seasons", false, 0, 5, 3,
     {"78d9696e2d07ad58c007f1835dd728f056bdde8953258d529be293f2fb92fa28",
      "98749a08829d569f43ba69aabf285aacc40fe7a272ab8647423985615e8b7805",
      "8acae1787fecd59c837033bc88fcf1431022ad68e348353cc19a6259aa13a8ad",
      "a48e78c151468737f5e725ae8aca2d1ab858460b974bbb72d2ed00ce0a504b2f",
      "3f4c5b695ffc65f98ad40b0ea80daa0ce8a426361bc8310084eaec80c77b8c0e",
      "098a1e30bdecce2614c371910ec8295bf355cd54db6112e2850be6ba7cb95074",
      "88f810f1b85a6089ab6f68ec8b810a15dddc3b38241f3ab0102bd78abd8f1c3a"}},
    {"generated_105_nations_3_seasons", true, 105, 1, 3,
     {"f26cb069fdfe6b061dfa41bc3b7cfdd5a4aebdde897d85c7f6ed749680f3183d",
      "810c19dafaf241dafc0bef0eadd6bf035ac8542e4190f0dfd92c02d4b3a38bf6",
      "a48653363102c8a96cc6ae46b0a83342c2555be016c6d9bbf07af9a52a83665f",
      "9542e2dd0aa6702996c43d6e3e2c619407c82562d5d106b958ce9beaccacf19d",
      "46159ceaeb99caeacf29ae6ccafd3bca658fa18fe4aa9a3dad255bc888ea7601",
      "ba9877ce484928015b0e99d2fd7a129653ace686a7e7964834966d348e086b15",
      "4cba11b43aaf732dcb84a44d1de585b56a5e79c1af9cb75271f2df75eb9e664a"}},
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
  const fs::path dir = test::OutputDir() / "worldsim_golden" / c.name;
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
