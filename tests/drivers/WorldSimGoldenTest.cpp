// worldsim's seasons against digests recorded before the season's indexes were added: the
// report, the five written tables and the whole season state (fixtures in list order, group
// tables, places) as the career save writes it must stay the same bytes. A faster season that
// draws, dates or orders anything differently fails here.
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
     {"8ae893f437803fd9e1f27ee46680c6eee965463d7f1b0d766d1f5a97621366f4",
      "98749a08829d569f43ba69aabf285aacc40fe7a272ab8647423985615e8b7805",
      "8acae1787fecd59c837033bc88fcf1431022ad68e348353cc19a6259aa13a8ad",
      "853cd4a1df712f84bd0b3c72a04a8158fe344c54f92bf257972504e4e1b961cf",
      "169fb2b3619a577aaae6bd370da20ff7b83b1de6f256808f04b68f68576a375f",
      "098a1e30bdecce2614c371910ec8295bf355cd54db6112e2850be6ba7cb95074",
      "af94dd08fe0e4cf88adac264588ad48f66fa72fddabfee135507f440f20e7c4b"}},
    {"our_world_seed5_3_seasons", false, 0, 5, 3,
     {"b59146af9bdce0bab4a82424ecc53d115400e4a23d6826727f2eac270e4333a6",
      "98749a08829d569f43ba69aabf285aacc40fe7a272ab8647423985615e8b7805",
      "8acae1787fecd59c837033bc88fcf1431022ad68e348353cc19a6259aa13a8ad",
      "c805ca6574cc2be49eb110cea81b45646548e2cd7d1e5eab3d6d5851fed277f5",
      "3f4c5b695ffc65f98ad40b0ea80daa0ce8a426361bc8310084eaec80c77b8c0e",
      "098a1e30bdecce2614c371910ec8295bf355cd54db6112e2850be6ba7cb95074",
      "0a44fe35cdb7a122c574fa299fe44d25d9bdbf4f45579d87ea6214287f9112ae"}},
    {"generated_105_nations_3_seasons", true, 105, 1, 3,
     {"19a0114fa764cd53c41bc3ba9a3be72983e48b58e38eafe98f15bc1abb7c348f",
      "810c19dafaf241dafc0bef0eadd6bf035ac8542e4190f0dfd92c02d4b3a38bf6",
      "a48653363102c8a96cc6ae46b0a83342c2555be016c6d9bbf07af9a52a83665f",
      "0d070686db6ac0a66b1ac6eea955f8db5d5af2843175d1d29b9f4b539a674700",
      "46159ceaeb99caeacf29ae6ccafd3bca658fa18fe4aa9a3dad255bc888ea7601",
      "ba9877ce484928015b0e99d2fd7a129653ace686a7e7964834966d348e086b15",
      "067699dbb77de92fdf29f4cdcd002e60746af010a4f859d70f1a5afe74426766"}},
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
