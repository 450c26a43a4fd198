// matchrun as a player runs it: the same seed prints the same digest in two separate
// processes; a whole match ends through kick to continue; a script steers the user's side.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MatchRunSupport.h"
#include "TestSupport.h"

using kvtest::RunMatchrun;

namespace {

std::string LineStarting(const std::string& out, const std::string& head) {
  const size_t at = out.find("\n" + head);
  if (at == std::string::npos) return "";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(MatchRun, TheSameSeedGivesTheSameDigestInTwoProcesses) {
  const std::string first = RunMatchrun("--seed 1 --steps 2000 --null");
  const std::string second = RunMatchrun("--seed 1 --steps 2000 --null");
  const std::string digest = LineStarting(first, "digest: ");
  ASSERT_EQ(digest.size(), 8 + 64u) << first;
  EXPECT_EQ(digest, LineStarting(second, "digest: "));
  EXPECT_EQ(first, second);
  EXPECT_NE(LineStarting(first, "step 500: "), "");
  EXPECT_NE(LineStarting(first, "result: "), "");
  EXPECT_NE(LineStarting(first, "possession: "), "");
  // Another seed, another match.
  EXPECT_NE(LineStarting(RunMatchrun("--seed 2 --steps 2000 --null"), "digest: "), digest);
}

TEST(MatchRun, AWholeMatchEndsByKickToContinue) {
  const std::string out = RunMatchrun("--seed 3 --full --null --every 0");
  EXPECT_NE(out.find("ended: yes"), std::string::npos) << out;
  EXPECT_NE(out.find("possession: "), std::string::npos);
}

TEST(MatchRun, AScriptedUserPausesAndTheRunCarriesOn) {
  const auto dir = kv::test::ScratchDir("drivers");
  const std::string script = dir + "/user.txt";
  std::ofstream(script) << "# pause, then carry on\n40 press 27\n";
  const std::string out =
      RunMatchrun("--seed 1 --steps 200 --null --every 100 --user home --script " + script);
  EXPECT_NE(out.find("step 200: "), std::string::npos) << out;
  EXPECT_NE(RunMatchrun("--user home --steps 5"), "");  // refused without a script
  EXPECT_NE(RunMatchrun("--user home --steps 5").find("needs --script"), std::string::npos);
}

}  // namespace

namespace {

// The score of a "result: AAA 1 - 2 BBB" line.
bool Score(const std::string& out, int& home, int& away) {
  char h[16], a[16];
  return std::sscanf(LineStarting(out, "result: ").c_str(), "result: %15s %d - %d %15s", h, &home,
                     &away, a) == 4;
}

TEST(MatchRun, AWholeMatchFromTheTunnelToTheEndRepeatsInTwoProcesses) {
  const std::string first = RunMatchrun("--seed 7 --full --null --every 0");
  EXPECT_NE(first.find("ended: yes"), std::string::npos) << first;
  EXPECT_NE(first.find("decided: result type 1, periods 3,"), std::string::npos) << first;
  EXPECT_EQ(first, RunMatchrun("--seed 7 --full --null --every 0"));
}

TEST(MatchRun, ACupTieLevelAtFullTimeGoesToExtraTimeAndAShootOut) {
  const std::string out = RunMatchrun("--seed 7 --full --cup --null --every 0");
  EXPECT_NE(out.find("ended: yes"), std::string::npos) << out;
  int home = 0, away = 0;
  ASSERT_TRUE(Score(out, home, away)) << out;
  int type = 0, periods = 0, pen1 = 0, pen2 = 0, kicks = 0;
  ASSERT_EQ(std::sscanf(LineStarting(out, "decided: ").c_str(),
                        "decided: result type %d, periods %d, shoot-out %d - %d in %d kicks", &type,
                        &periods, &pen1, &pen2, &kicks),
            5)
      << out;
  if (home == away) {
    EXPECT_EQ(type, 3);
    EXPECT_EQ(periods, 5);
    EXPECT_NE(pen1, pen2);
    EXPECT_GE(kicks, 6);
  } else {
    EXPECT_TRUE(type == 1 || type == 2) << out;
    EXPECT_EQ(kicks, 0);
  }
  EXPECT_EQ(out, RunMatchrun("--seed 7 --full --cup --null --every 0"));
}

TEST(MatchRun, SkippingTheRestOfACupTieRepeatsBySeed) {
  const auto dir = kv::test::ScratchDir("drivers");
  const std::string script = dir + "/skip.txt";
  std::ofstream(script) << "# F5 skips the rest of the match\n60 press 116\n";
  const std::string args = "--full --cup --null --every 0 --script " + script;
  const std::string first = RunMatchrun("--seed 4 " + args);
  EXPECT_NE(first.find("ended: yes"), std::string::npos) << first;
  const std::string steps = LineStarting(first, "steps: ");
  EXPECT_EQ(steps.substr(0, steps.find(',')), "steps: 60") << first;
  EXPECT_EQ(first, RunMatchrun("--seed 4 " + args));
  // Other seeds skip to other results.
  bool differs = false;
  for (int seed = 5; seed < 9 && !differs; ++seed)
    differs = LineStarting(RunMatchrun("--seed " + std::to_string(seed) + " " + args), "result: ") !=
              LineStarting(first, "result: ");
  EXPECT_TRUE(differs);
}

// A headless run plays with the default options and never reads the player's: the match's end
// leaves a user folder's options file as the player wrote it, and makes none where there is
// none (writing it, or failing to, used to end every such match).
TEST(MatchRun, AMatchEndLeavesTheOptionsOfARunThatNeverReadThem) {
  const std::filesystem::path dir = kv::test::ScratchDir("drivers");
  const std::filesystem::path mine = dir / "Player", bare = dir / "Bare";
  std::filesystem::create_directories(mine / "Settings");
  const std::string chosen = "difficulty=3\r\nmatchlength=7\r\n";
  kv::test::WriteBytes((mine / "Settings" / "Options.ini").string(), chosen);
  for (const auto& folder : {mine, bare}) {
    SCOPED_TRACE(folder.string());
    const std::string out = RunMatchrun("--seed 7 --full --null --every 0 --user-folder '" + folder.string() + "'");
    EXPECT_NE(out.find("ended: yes"), std::string::npos) << out;
  }
  EXPECT_EQ(kv::test::ReadBytes((mine / "Settings" / "Options.ini").string()), chosen);
  EXPECT_FALSE(std::filesystem::exists(bare / "Settings"));
}

// A run that writes no pictures draws on the null renderer unless told to draw: the steps and
// their digests are the same whichever way the frames are drawn.
TEST(MatchRun, FramesDrawnOrNotGiveTheSameMatch) {
  const std::string drawn = RunMatchrun("--seed 5 --steps 900 --every 300 --draw");
  EXPECT_NE(drawn.find("digest: "), std::string::npos) << drawn;
  EXPECT_EQ(RunMatchrun("--seed 5 --steps 900 --every 300"), drawn);
  EXPECT_EQ(RunMatchrun("--seed 5 --steps 900 --every 300 --null"), drawn);
}

}  // namespace
