// matchrun --check: every step of a run, every footballer and ball is sane, or the run stops
// with the step, the player and the field. A scripted user's run writes its pictures to the
// build folder (screenshots/matchrun_user/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MatchRunSupport.h"
#include "TestSupport.h"

namespace {

using Outcome = kvtest::TRun;

Outcome Matchrun(const std::string& args) { return kvtest::RunProgram(KV_MATCHRUN, args); }

TEST(MatchRunCheck, TwoThousandStepsAndAWholeMatchStaySane) {
  const Outcome steps = Matchrun("--seed 1 --steps 2000 --null --check");
  EXPECT_EQ(steps.rc, 0) << steps.out;
  EXPECT_NE(steps.out.find("check: every footballer sane after each of 2000 steps"),
            std::string::npos)
      << steps.out;
  // Checking changes nothing: the same digest as a run without it.
  const Outcome plain = Matchrun("--seed 1 --steps 2000 --null");
  const size_t at = plain.out.find("digest: ");
  ASSERT_NE(at, std::string::npos) << plain.out;
  EXPECT_NE(steps.out.find(plain.out.substr(at, 8 + 64)), std::string::npos);

  const Outcome whole = Matchrun("--seed 2 --full --null --check --every 0");
  EXPECT_EQ(whole.rc, 0) << whole.out;
  EXPECT_NE(whole.out.find("ended: yes"), std::string::npos) << whole.out;
  EXPECT_NE(whole.out.find("check: every footballer sane"), std::string::npos) << whole.out;
}

TEST(MatchRunCheck, AScriptedUserHoldingTheArrowsIsCheckedAndPictured) {
  const auto scratch = kv::test::ScratchDir("drivers");
  const std::string script = scratch + "/arrows.txt";
  // Right arrow held, then left, then both let go.
  std::ofstream(script) << "1 down 39\n50 up 39\n51 down 37\n100 up 37\n";
  const std::filesystem::path shots = kv::test::OutputDir() / "screenshots" / "matchrun_user";
  std::filesystem::remove_all(shots);
  const Outcome r = Matchrun("--seed 1 --steps 120 --every 60 --check --user home --script " +
                         script + " --shots " + shots.string());
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(r.out.find("check: every footballer sane after each of 120 steps"),
            std::string::npos)
      << r.out;
  for (const char* f : {"matchrun_60.png", "matchrun_120.png"})
    EXPECT_TRUE(std::filesystem::exists(shots / f)) << f;
}

// With the debug setting 2 the developer's lines are drawn over the match (kept as
// screenshots/matchrun_debug/): the run is otherwise the same, the same digest as without them.
TEST(MatchRunCheck, DeveloperLinesOverTheMatch) {
  const std::filesystem::path shots = kv::test::OutputDir() / "screenshots" / "matchrun_debug";
  std::filesystem::remove_all(shots);
  const Outcome r = Matchrun("--seed 1 --steps 120 --every 120 --debug 2 --shots " + shots.string());
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(shots / "matchrun_120.png"));
  const Outcome plain = Matchrun("--seed 1 --steps 120 --every 120 --null");
  const size_t at = plain.out.find("digest: ");
  ASSERT_NE(at, std::string::npos) << plain.out;
  EXPECT_NE(r.out.find(plain.out.substr(at, 8 + 64)), std::string::npos);
  EXPECT_EQ(Matchrun("--debug 3").rc, 2);
}

}  // namespace
