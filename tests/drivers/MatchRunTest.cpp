// matchrun as a player runs it: the same seed prints the same digest in two separate
// processes; a whole match ends through kick to continue; a script steers the user's side.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
