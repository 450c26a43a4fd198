// worldsim: seasons of our world reported the same way every time, the tables written back
// byte for byte, and the program itself printing the same bytes on two runs.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Text.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "world/WorldSim.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

fs::path OurData() { return fs::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Data"; }

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WorldSim : public ::testing::Test {
 protected:
  void TearDown() override {
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  std::string Run(int seed, int years, const fs::path& write = {}) {
    TWorldSimArgs a;
    a.data = FromUtf8(OurData().string());
    a.seed = seed;
    a.years = years;
    if (!write.empty()) a.write = FromUtf8(write.string());
    std::string out, error;
    EXPECT_EQ(RunWorldSim(a, out, error), 0) << error;
    return out;
  }
};

TEST_F(WorldSim, ThreeSeasonsWithMovesRepeatForTheSameSeed) {
  const std::string first = Run(1, 3);
  EXPECT_EQ(Run(1, 3), first);
  EXPECT_NE(Run(2, 3), first);
  for (const char* want : {"== Season 1", "== Season 2", "== Season 3", "-- Valmorian First Division",
                           "Valmoria Cup Final: ", "Brennican Club Championship Final: "})
    EXPECT_NE(first.find(want), std::string::npos) << want;
  // Each season sends clubs both ways, and the log stays off standard output while closed.
  size_t from = 0;
  for (int season = 1; season <= 3; ++season) {
    const size_t start = first.find("== Season " + std::to_string(season), from);
    const size_t end = first.find("== Season " + std::to_string(season + 1), start);
    const std::string part = first.substr(start, end == std::string::npos ? end : end - start);
    EXPECT_NE(part.find("(up)"), std::string::npos) << season;
    EXPECT_NE(part.find("(down)"), std::string::npos) << season;
    from = start + 1;
  }
  EXPECT_EQ(first.find("PlayFixtures"), std::string::npos);
}

TEST_F(WorldSim, WritesTheTablesBackAsTheGameWritesThem) {
  const fs::path dir = test::OutputDir() / "worldsim_write";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(Run(1, 0, dir), "");
  for (const char* f : {"Continents.csv", "Nations.csv", "Clubs.csv", "Competitions.csv",
                        "PromotionPlaces.csv"})
    EXPECT_EQ(ReadBytes(dir / f), ReadBytes(OurData() / f)) << f;
  // After a season the clubs' leagues have moved; the written world loads and plays on.
  Run(1, 1, dir);
  EXPECT_NE(ReadBytes(dir / "Clubs.csv"), ReadBytes(OurData() / "Clubs.csv"));
  TWorldSimArgs again;
  again.data = FromUtf8(dir.string());
  std::string out, error;
  EXPECT_EQ(RunWorldSim(again, out, error), 0) << error;
  EXPECT_NE(out.find("== Season 1"), std::string::npos);
}

TEST_F(WorldSim, AGeneratedWorldPlaysAndIsWritten) {
  const fs::path dir = test::OutputDir() / "worldsim_generated";
  fs::remove_all(dir);
  fs::create_directories(dir);
  TWorldSimArgs a;
  a.generate = true;
  a.seed = 3;
  a.years = 1;
  a.write = FromUtf8(dir.string());
  std::string out, error;
  ASSERT_EQ(RunWorldSim(a, out, error), 0) << error;
  EXPECT_NE(out.find("-- Nation 170 Premier"), std::string::npos);
  EXPECT_NE(out.find("World Trophy Final: Nation "), std::string::npos);
  EXPECT_NE(out.find("(up)"), std::string::npos);
  // The written world is a world the simulator loads and plays on; its competitions' next
  // editions are in year 2.
  TWorldSimArgs again;
  again.data = a.write;
  again.years = 2;
  std::string out2;
  ASSERT_EQ(RunWorldSim(again, out2, error), 0) << error;
  EXPECT_NE(out2.find("-- Nation 170 Premier", out2.find("== Season 2")), std::string::npos);
}

TEST_F(WorldSim, MissingTableIsAnError) {
  TWorldSimArgs a;
  a.data = u"/nonexistent/worldsim";
  std::string out, error;
  EXPECT_EQ(RunWorldSim(a, out, error), 1);
  EXPECT_NE(error.find("Continents.csv"), std::string::npos);
}

TEST_F(WorldSim, TheProgramPrintsTheSameBytesTwice) {
  const fs::path exe = fs::path(KV_BINARY_DIR) / "src" / "drivers" / "worldsim";
  if (!fs::exists(exe)) GTEST_SKIP() << "worldsim not built";
  const std::string cmd = exe.string() + " --data " + OurData().string() + " --seed 1 --years 3";
  auto run = [&] {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    return out;
  };
  const std::string a = run();
  EXPECT_NE(a.find("== Season 3"), std::string::npos);
  EXPECT_EQ(run(), a);
  EXPECT_EQ(a, Run(1, 3));  // the program and the library agree
  EXPECT_NE(std::system((exe.string() + " --data 2>/dev/null").c_str()), 0);
  // With the log open its lines come to standard output too, and log.txt holds them.
  FILE* p = popen((cmd + " --debug 1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string logged;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) logged.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(logged.find("PlayFixtures"), std::string::npos);
  EXPECT_NE(ReadBytes(exe.parent_path() / "log.txt").find("SetUpCompetitionsAll"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
