// matchrun --drill: the pace course played headless to success, to a touched pole and to the
// end of the clock, with the skill, boss and energy that each leaves; the same seed gives the
// same digest in two processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchRunSupport.h"

using kvtest::RunMatchrun;

namespace {

std::string Line(const std::string& out, const std::string& head) {
  const size_t at = out.find("\n" + head);
  if (at == std::string::npos) return "";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(DrillRun, ThePaceCourseEndsAsItsPlayerRunsIt) {
  struct Case {
    const char* args;
    const char* outcome;
    const char* reward;
  };
  const Case cases[] = {
      // Through the poles and into the finish: pace up by ten and the boss pleased.
      {"--level 1 --policy run", "outcome: success", "reward: pace 0 -> 10, boss 50 -> 52"},
      // Every line split, but the poles brushed on the way: a fail at the finish.
      {"--level 1 --policy clip", "outcome: fail", "reward: pace 0 -> 0, boss 50 -> 50"},
      // Nobody moves: the twenty seconds of level 2 run out.
      {"--level 2 --policy stand", "outcome: time up, clock 0", "reward: pace 10 -> 10, boss 50 -> 50"},
  };
  for (const Case& c : cases) {
    const std::string out = RunMatchrun(std::string("--drill pace --null --every 0 ") + c.args);
    EXPECT_NE(out.find(c.outcome), std::string::npos) << c.args << "\n" << out;
    EXPECT_EQ(Line(out, "reward: "), c.reward) << c.args << "\n" << out;
    // Every drill costs twenty energy, whatever its end, once the kick after the banner ends it.
    EXPECT_NE(Line(out, "energy: 100.0 -> ").find(", the drill's end -20.0"), std::string::npos)
        << c.args << "\n" << out;
    EXPECT_NE(out.find("ended: yes"), std::string::npos) << c.args;
  }
}

TEST(DrillRun, TheSameSeedGivesTheSameDigestInTwoProcesses) {
  const std::string args = "--drill pace --level 3 --seed 4 --null --every 100";
  const std::string first = RunMatchrun(args);
  const std::string second = RunMatchrun(args);
  const std::string digest = Line(first, "digest: ");
  ASSERT_EQ(digest.size(), 8 + 64u) << first;
  EXPECT_EQ(first, second);
  EXPECT_NE(Line(first, "step 100: "), "");
  // Level 3 lays its poles a yard either side at random: another seed, another course.
  EXPECT_NE(Line(RunMatchrun("--drill pace --level 3 --seed 5 --null --every 100"), "digest: "), digest);
}

TEST(DrillRun, BadDrillsAndLevelsAreRefused) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--drill running --level 1", "usage: matchrun --drill"},
      {"--drill pace --level 11", "levels 1..10"},
      {"--drill pace --level 0", "levels 1..10"},
      {"--drill shooting --level 21", "levels 1..20"},
      {"--drill pace --level 1 --policy fly", "usage: matchrun --drill"},
  };
  for (const Case& c : cases) {
    const kvtest::TRun r = kvtest::RunProgram(KV_MATCHRUN, std::string(c.args) + " --null");
    EXPECT_NE(r.rc, 0) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace

namespace {

// Every drill with a clock, left standing, ends on it: the kind its level plays (the variant
// where the level switches), nothing gained, and the twenty energy spent all the same.
TEST(DrillRun, EveryDrillLeftStandingRunsOutOfTime) {
  struct Case {
    const char* args;
    const char* kind;
    const char* reward;
  };
  const Case cases[] = {
      {"--drill dribbling --level 2", "dribbling level 2", "reward: dribbling 5 -> 5"},
      {"--drill tackling --level 1", "sliding level 1", "reward: tackling 0 -> 0"},
      {"--drill tackling --level 4", "tackling level 4", "reward: tackling 15 -> 15"},
      {"--drill heading --level 3", "heading gates level 3", "reward: heading 20 -> 20"},
      {"--drill shooting --level 2", "free kicks level 2", "reward: shooting 5 -> 5"},
      {"--drill shooting --level 3", "shooting level 3", "reward: shooting 10 -> 10"},
  };
  for (const Case& c : cases) {
    const std::string out = RunMatchrun(std::string(c.args) + " --policy stand --null --every 0");
    EXPECT_NE(out.find(std::string("drillrun: ") + c.kind + " "), std::string::npos) << c.args << "\n" << out;
    EXPECT_NE(out.find("outcome: time up, clock 0"), std::string::npos) << c.args << "\n" << out;
    EXPECT_EQ(Line(out, "reward: ").substr(0, std::string(c.reward).size()), c.reward) << c.args;
    EXPECT_NE(Line(out, "energy: 100.0 -> ").find(", the drill's end -20.0"), std::string::npos) << c.args;
  }
}

}  // namespace

namespace {

// The built-in player (the one a scripted session's autodrill lends the user) wins the drills
// he knows: the slalom and the gates with the ball, the tackling cones and the ring, the passing
// and flair gates with the set piece's aim turned by the arrow keys, a called ball met and shot;
// playing to lose, he aims the set pieces down the pitch until the balls run out.
TEST(DrillRun, TheBuiltInPlayerWinsTheDrillsHeKnows) {
  struct Case {
    const char* args;
    const char* outcome;
    const char* reward;
  };
  const Case cases[] = {
      {"--drill dribbling --level 1", "outcome: success", "reward: dribbling 0 -> 5"},
      {"--drill dribbling --level 2", "outcome: success", "reward: dribbling 5 -> 10"},
      {"--drill dribbling --level 4 --seed 3", "outcome: success", "reward: dribbling 15 -> 20"},
      {"--drill tackling --level 1", "outcome: success", "reward: tackling 0 -> 5"},
      {"--drill tackling --level 3 --seed 2", "outcome: success", "reward: tackling 10 -> 15"},
      {"--drill tackling --level 4", "outcome: success", "reward: tackling 15 -> 20"},
      {"--drill passing --level 1", "outcome: success", "reward: passing 0 -> 5"},
      {"--drill flair --level 1", "outcome: success", "reward: flair 0 -> 10"},
      {"--drill shooting --level 1", "outcome: success", "reward: shooting 0 -> 5"},
      {"--drill passing --level 1 --policy miss", "outcome: fail, clock -1", "reward: passing 0 -> 0"},
      {"--drill flair --level 1 --policy miss", "outcome: fail, clock -1", "reward: flair 0 -> 0"},
  };
  for (const Case& c : cases) {
    const std::string out = RunMatchrun(std::string(c.args) + " --null --every 0");
    EXPECT_NE(out.find(c.outcome), std::string::npos) << c.args << "\n" << out;
    EXPECT_EQ(Line(out, "reward: ").substr(0, std::string(c.reward).size()), c.reward) << c.args << "\n" << out;
    EXPECT_NE(out.find("ended: yes"), std::string::npos) << c.args;
  }
}

}  // namespace

namespace {

// The built-in player over the drills and their levels, each course laid out by three seeds: a
// level in this table that he fails is a fault of his play (or of the drill). The dribbling
// gates (its even levels) and the tackling cones (its levels 1 to 3 and the odd ones) stand at
// any slant (the gates run along one curve gentle enough that he keeps running with the ball);
// in the tackling ring (its even levels from 4) he runs to where he can first meet a
// pass short of the man it is meant for; the passing gates and the flair rows are passed by aiming with the arrow keys, the
// free kicks of shooting's even levels by aiming wide of the wall (struck as a shot from close
// in, chipped from farther out) and, past a keeper, over it at the near post (lobbed with the
// kick held from beyond thirty yards), the called balls of its odd levels shot from in front of the
// goal (from a line sixteen yards out or more, from wide near the line), the headed goals and gates by heading from the crossing zone's
// reach beyond 18 yards of the goal, where the cross still comes in head high (past a keeper,
// and from beyond a line at the box's edge by stepping in to meet it); the slaloms are woven
// along a line beside each pole, the stick steered by keys chosen on its own rule (on foot, the
// keys of the whole course searched ahead on the rules of his stick and his run, so that he
// turns tightly enough at a run). Levels not listed are ones he does not pass yet.
//
// One level of one drill won on each of the seeds listed.
void WinsOnSeeds(const char* drill, int level, const std::vector<int>& seeds) {
  for (int seed : seeds) {
    const std::string args = std::string("--drill ") + drill + " --level " + std::to_string(level) + " --seed " +
                             std::to_string(seed) + " --null --every 0";
    const std::string out = RunMatchrun(args);
    EXPECT_NE(out.find("outcome: success"), std::string::npos) << args << "\n" << out;
  }
}

// Every listed level of one drill won on each of the seeds (the three, unless fewer are named).
void WinsEveryLevel(const char* drill, const std::vector<int>& levels, const std::vector<int>& seeds = {1, 2, 3}) {
  for (int level : levels) WinsOnSeeds(drill, level, seeds);
}

// One case a drill, so that the table's runs share the cores.
TEST(DrillRunTable, Pace) {
  WinsEveryLevel("pace", {1, 2, 3, 4, 5, 6, 7, 8, 10});
  // Level 9's poles stand up to four yards off the row: seed 3's course is won.
  WinsEveryLevel("pace", {9}, {3});
}
TEST(DrillRunTable, Dribbling) {
  WinsEveryLevel("dribbling", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17});
  // The last slalom: seed 1's course loses the ball on a late turn.
  WinsEveryLevel("dribbling", {19}, {2, 3});
}
// The slowest gates' clocks leave no time to walk at each gate: he keeps his run along one
// curve, its sharp turns few and short. The last gates are won on seed 1's course; seed 2's
// shortest such curve is too long for the clock, and on seed 3's the ball clips a cone.
TEST(DrillRunTable, DribblingGatesAtARun) {
  WinsEveryLevel("dribbling", {16, 18});
  WinsEveryLevel("dribbling", {20}, {1});
}
TEST(DrillRunTable, Tackling) {
  WinsEveryLevel("tackling", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20});
}
// Ten cones in eighteen seconds, won by sliding where one slide knocks over two cones where it
// can and pushing off at once after each: on seeds 1, 3 and 4 (about half of the courses; seed
// 2's runs out of time with a cone standing).
TEST(DrillRunTable, TacklingTenCones) { WinsOnSeeds("tackling", 17, {1, 3, 4}); }
// Twelve cones in sixteen seconds, won with a second to spare on seed 13's course (most courses
// end with a cone or more standing): each slide put off a few strides where that leaves him
// sooner at his next cone.
TEST(DrillRunTable, TacklingTwelveCones) { WinsOnSeeds("tackling", 19, {13}); }
TEST(DrillRunTable, Passing) {
  WinsEveryLevel("passing", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
}
TEST(DrillRunTable, Flair) { WinsEveryLevel("flair", {1, 2, 3, 4}); }
TEST(DrillRunTable, Shooting) {
  WinsEveryLevel("shooting", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  // Seed 2 puts the free kick where neither a shot past the wall nor a chip over the keeper goes in.
  WinsEveryLevel("shooting", {10}, {1, 3});
}
TEST(DrillRunTable, Heading) { WinsEveryLevel("heading", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }

}  // namespace
