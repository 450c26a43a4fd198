// career_sim as its own process: the same seed lives the same career twice, a career saved at
// a season's end and loaded again goes on as the one that never stopped, and a load followed by
// a save gives back the payload it read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "MatchRunSupport.h"
#include "SettledWorld.h"
#include "TestSupport.h"
#include "career/Profile.h"
#include "core/Text.h"
#include "platform/Zip.h"
#include "ui/SaveFiles.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using Result = kvtest::TRun;

Result RunSim(const std::string& args) {
  const std::string data = std::string(KV_SOURCE_DIR) + "/media/GameMedia/Data";
  return kvtest::RunProgram(KV_CAREER_SIM, "--data " + data + " " + args);
}

std::vector<uint8_t> Payload(const fs::path& file) {
  StreamPtr s = OpenZipEntry(FromUtf8(file.string()), kSaveEntryName, savekeys.savepassword);
  return s ? s->ReadAll() : std::vector<uint8_t>();
}

// The text from the line starting "== Season n" to the next season's.
std::string Season(const std::string& out, int n) {
  const size_t at = out.find("== Season " + std::to_string(n) + "\n");
  if (at == std::string::npos) return "";
  const size_t end = out.find("== Season ", at + 1);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(CareerSim, TheSameSeedLivesTheSameCareerAndASaveInBetweenChangesNothing) {
  const fs::path dir = ScratchDir("drivers");
  const Result first = RunSim("--seed 7 --seasons 2 --match skip");
  ASSERT_EQ(first.rc, 0) << first.out;
  const Result second = RunSim("--seed 7 --seasons 2 --match skip");
  EXPECT_EQ(second.out, first.out);
  for (const char* want : {"date ", "bank ", "skills ", "club season: apps ", "history ", "leader ", "random ", "save "})
    EXPECT_NE(Season(first.out, 2).find(want), std::string::npos) << want << "\n" << first.out;
  EXPECT_NE(Season(first.out, 1), Season(first.out, 2));

  // Saved after the first season and loaded by another process for the second.
  const std::string save = (dir / "season1.sav").string();
  const Result part1 = RunSim("--seed 7 --seasons 1 --match skip --save " + save);
  ASSERT_EQ(part1.rc, 0) << part1.out;
  EXPECT_EQ(part1.out, Season(first.out, 1));
  const Result part2 = RunSim("--seed 7 --seasons 1 --match skip --load " + save);
  ASSERT_EQ(part2.rc, 0) << part2.out;
  EXPECT_EQ(part2.out, Season(first.out, 2));

  // Another seed, another career.
  EXPECT_NE(Season(RunSim("--seed 8 --seasons 1 --match skip").out, 1), Season(first.out, 1));
}

TEST(CareerSim, ALoadAndASaveGiveBackThePayload) {
  const fs::path dir = ScratchDir("drivers");
  const fs::path fresh = dir / "fresh.sav", settled = dir / "settled.sav", again = dir / "again.sav";
  ASSERT_EQ(RunSim("--seed 3 --seasons 0 --save " + fresh.string()).rc, 0);
  ASSERT_FALSE(Payload(fresh).empty());
  // Every load evens out the club strengths of each nation a little more, as the game does; a
  // save whose strengths have nothing left to even out must come back byte for byte.
  ASSERT_EQ(TProfile::LoadSaveFile(FromUtf8(fresh.string())), 1);
  ASSERT_NO_FATAL_FAILURE(SettleClubStrengths());
  ASSERT_EQ(TProfile::WriteSaveFile(FromUtf8(settled.string())), 1);
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();

  const Result r = RunSim("--seed 3 --seasons 0 --load " + settled.string() + " --save " + again.string());
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_EQ(r.out, "");
  const std::vector<uint8_t> want = Payload(settled);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(Payload(again), want);
}

TEST(CareerSim, QuickMatchesMakeACareerAndTheBenchReportsItsTimes) {
  const Result r = RunSim("--seed 5 --seasons 3 --match quick --bench");
  ASSERT_EQ(r.rc, 0) << r.out;
  // Picked or not, he plays some of his matches each season.
  for (int season = 1; season <= 3; ++season) {
    const std::string s = Season(r.out, season);
    const size_t at = s.find("club season: apps ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_GT(std::stoi(s.substr(at + 18)), 0) << s;
  }
  EXPECT_NE(r.out.find("bench: 3 seasons, 1092 days"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("per save "), std::string::npos);
}

TEST(CareerSim, RefusesWhatItCannotRun) {
  EXPECT_EQ(RunSim("--seed 1 --seasons 1 --match penalties").rc, 2);
  EXPECT_EQ(RunSim("--seed x").rc, 2);
  const Result missing = RunSim("--seasons 1 --load /nonexistent/none.sav");
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.out.find("cannot load"), std::string::npos) << missing.out;
}

TEST(CareerSim, TheTwentiethSeasonEndsInRetirement) {
  const Result r = RunSim("--seed 3 --seasons 30 --match quick");
  ASSERT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(Season(r.out, 20).empty()) << r.out;
  EXPECT_TRUE(Season(r.out, 21).empty()) << "no season after the last";
  const size_t at = r.out.find("retired: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_GT(at, r.out.find("== Season 20\n"));
  EXPECT_NE(r.out.find("retires after 20 seasons, aged 36\n", at), std::string::npos) << r.out.substr(at);
  EXPECT_EQ(r.out.find("retired: ", at + 1), std::string::npos);
  // A shorter run ends without retiring.
  EXPECT_EQ(RunSim("--seed 3 --seasons 1 --match quick").out.find("retired"), std::string::npos);
}

TEST(CareerSim, TheReviewsSaveIsTheSeasonsLastDay) {
  const fs::path dir = ScratchDir("drivers");
  struct Case {
    int seasons, year;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}}) {
    const fs::path save = dir / ("review" + std::to_string(c.seasons) + ".sav");
    const Result r = RunSim("--seed 7 --seasons " + std::to_string(c.seasons) + " --match skip --save-review " +
                            save.string());
    ASSERT_EQ(r.rc, 0) << r.out;
    ResetCareer();
    ASSERT_EQ(TProfile::LoadSaveFile(FromUtf8(save.string())), 1) << c.seasons;
    const TProfile& p = *currentprofile;
    // Still in the season, with nothing of it left for his club and Play about to review it.
    EXPECT_EQ(p.date.GetYear(), c.year);
    EXPECT_EQ(p.playbuttontype, 4);
    ASSERT_TRUE(p.myclub);
    auto next = p.myclub->GetNextFixture(c.year);
    EXPECT_FALSE(next) << "day " << next->sdate;
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // A run that never reaches a review has no such save to write.
  const Result none = RunSim("--seed 7 --seasons 0 --save-review " + (dir / "none.sav").string());
  EXPECT_EQ(none.rc, 1);
  EXPECT_FALSE(fs::exists(dir / "none.sav"));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Engine matches carry their consequences: the career player plays, each match prints what it
// left (his rating, goals, cards and bans), the ratings differ from match to match, the season
// digests count his appearances, and a second process lives the very same careers.
TEST(CareerSim, EngineMatchesPutTheirConsequencesIntoTheCareerAndRepeat) {
  const Result first = RunSim("--seed 3 --seasons 2 --match engine");
  ASSERT_EQ(first.rc, 0);
  EXPECT_EQ(RunSim("--seed 3 --seasons 2 --match engine").out, first.out);
  std::set<int> ratings;
  int matches = 0;
  for (size_t at = first.out.find("\nmatch "); at != std::string::npos; at = first.out.find("\nmatch ", at + 1)) {
    const size_t r = first.out.find(": rating ", at);
    ASSERT_NE(r, std::string::npos);
    ratings.insert(std::atoi(first.out.c_str() + r + 9));
    EXPECT_NE(first.out.find(" bans ", r), std::string::npos);
    ++matches;
  }
  EXPECT_GT(matches, 10);
  EXPECT_GT(ratings.size(), 5u);
  EXPECT_EQ(ratings.count(0), 0u) << "every match rated him";
  EXPECT_EQ(Season(first.out, 1).find("club season: apps 0 "), std::string::npos);
}

}  // namespace
}  // namespace kv::test
