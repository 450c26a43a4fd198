// matchrun with the ball in play: computer against computer the sides pass, shoot and tackle,
// and the same seed repeats in two processes; a scripted user takes the kick-off pass, passes
// it on with a tap and shoots with the power bar in both control schemes, with screenshots of
// each moment (build/screenshots/matchrun_user_<scheme>/).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "MatchRunSupport.h"
#include "TestSupport.h"

using kvtest::RunMatchrun;

namespace {

// The two numbers of a "<name>: <home> - <away>" line.
std::array<int, 2> Counts(const std::string& out, const std::string& name) {
  std::array<int, 2> c{-1, -1};
  const size_t at = out.find("\n" + name + ": ");
  if (at != std::string::npos)
    std::sscanf(out.c_str() + at + name.size() + 3, "%d - %d", &c[0], &c[1]);
  return c;
}

TEST(MatchRunPlay, ComputerSidesPassShootAndTackleAndRepeat) {
  const std::string first = RunMatchrun("--seed 2 --full --null --every 0");
  ASSERT_NE(first.find("ended: yes"), std::string::npos) << first;
  for (const char* name : {"passes", "shots", "tackles"}) {
    const std::array<int, 2> c = Counts(first, name);
    EXPECT_GE(c[0], 0) << name << "\n" << first;
    EXPECT_GT(c[0] + c[1], 0) << name << "\n" << first;
  }
  // A whole match of decisions, kicks and touches repeats exactly in another process.
  EXPECT_EQ(RunMatchrun("--seed 2 --full --null --every 0"), first);
}

TEST(MatchRunPlay, AScriptedUserTakesPassesAndShootsInBothSchemes) {
  const auto dir = kv::test::ScratchDir("drivers");
  // The away side kicks off to the user. In one run he turns to the taker and taps the ball
  // back to him; in another he keeps it and fills the power bar for a shot. Simple: one kick
  // button (Z, 90); Advanced: X (88) passes and Z shoots.
  struct Case {
    const char* scheme;
    int passkey;
    const char* shot;  // the power-bar kick from midfield
  };
  for (const Case& c : {Case{"simple", 90, "LOB"}, Case{"advanced", 88, "SHOOT"}}) {
    const std::string tap = dir + "/" + c.scheme + "_tap.txt";
    const std::string bar = dir + "/" + c.scheme + "_bar.txt";
    std::ofstream(tap) << "50 down 39\n58 press " << c.passkey << "\n60 up 39\n";
    std::ofstream(bar) << "50 down 40\n52 down 90\n60 up 90\n64 up 40\n";
    const std::filesystem::path shots =
        kv::test::OutputDir() / "screenshots" / (std::string("matchrun_user_") + c.scheme);
    std::filesystem::remove_all(shots);
    const std::string out = RunMatchrun(std::string("--seed 1 --steps 72 --every 12 --user away") +
                                " --scheme " + c.scheme + " --script " + tap +
                                " --shots " + shots.string());
    EXPECT_NE(out.find("step 44: the user takes the ball\n"), std::string::npos) << out;
    EXPECT_NE(out.find("step 58: the user's tap: PASS to player "), std::string::npos) << out;
    // On the ball, and the pass on its way.
    for (int step : {48, 60})
      EXPECT_TRUE(std::filesystem::exists(shots / ("matchrun_" + std::to_string(step) + ".png")))
          << c.scheme << " " << step;
    const std::filesystem::path barshots = shots / "bar";
    const std::string held = RunMatchrun(std::string("--seed 1 --steps 72 --every 4 --user away") +
                                 " --scheme " + c.scheme + " --script " + bar + " --shots " +
                                 barshots.string());
    EXPECT_NE(held.find("step 44: the user takes the ball\n"), std::string::npos) << held;
    EXPECT_NE(held.find(std::string("step 60: the user's power-bar kick: ") + c.shot),
              std::string::npos)
        << held;
    // The bar filling, the shot on its way.
    for (int step : {56, 64})
      EXPECT_TRUE(std::filesystem::exists(barshots / ("matchrun_" + std::to_string(step) + ".png")))
          << c.scheme << " " << step;
  }
  EXPECT_NE(RunMatchrun("--user away --scheme sideways --steps 5").find("usage"), std::string::npos);
}

// The user takes the kick-off pass and, with an arrow key held, runs on with the ball at his
// feet: across the pitch either way he carries it well past ten yards.
TEST(MatchRunPlay, TheUserRunsOnWithTheBallUnderAHeldKey) {
  const auto dir = kv::test::ScratchDir("drivers");
  struct Case {
    const char* what;
    int key;
  };
  for (const Case& c : {Case{"left", 37}, Case{"right", 39}}) {
    const std::string script = dir + "/run_" + c.what + ".txt";
    std::ofstream(script) << "30 down " << c.key << "\n";
    const std::string out =
        RunMatchrun("--seed 1 --steps 300 --every 0 --user away --script " + script);
    const size_t took = out.find(": the user takes the ball\n");
    ASSERT_NE(took, std::string::npos) << c.what << "\n" << out;
    // The run ends when he loses the ball, or is still going after the last step.
    int yards = -1;
    for (const char* run : {": the user's run with the ball: ", "the user is on the ball: "}) {
      const size_t at = out.find(run, took);
      if (at != std::string::npos && yards < 0)
        std::sscanf(out.c_str() + at + std::string(run).size(), "%d", &yards);
    }
    EXPECT_GE(yards, 10) << c.what << "\n" << out;
  }
}

}  // namespace
