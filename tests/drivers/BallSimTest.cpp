// ballsim's kick table with our Engine.ini: every kick comes down where the prediction said,
// and the distances are football's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Text.h"
#include "match/Ball.h"
#include "match/BallSim.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"

namespace kv::test {
namespace {

// Simulates the whole kick table once and holds each row to limits on miss, steps and carry. The
// fixture reads Engine.ini from the source tree and registers it as an asset before the test body
// runs, then resets the engine, player and pitch globals afterwards. The body picks rows by kick
// type, name or match state, and finally checks the ball list and the formatted table.
class BallSim : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/media/Inc/Engine.ini", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    InstallFileSystem();
    // Comes after text is filled, since the pointer and size are taken from it.
    RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  void TearDown() override {
    TEngine::ResetMatchGlobals();
    TPlayer::Reset();
    TPitch::Reset();
  }
  std::string text;
};

TEST_F(BallSim, EveryKickLandsWherePredictedAndCarriesAsFootballDoes) {
  const std::vector<TKickSimRow> rows = SimulateAllKicks();
  ASSERT_GE(rows.size(), 20u);
  int passes = 0, longballs = 0, edgeshots = 0;
  for (const TKickSimRow& r : rows) {
    const std::string name = ToUtf8(r.name);
    SCOPED_TRACE(name);
    EXPECT_LE(r.miss, 1.0f);  // within a pixel
    EXPECT_LT(r.steps, 4000);  // it came to rest
    if (r.kicktype == kKickPass) {
      ++passes;
      EXPECT_EQ(r.aerial, 0);
      EXPECT_GE(r.carry, 10);
      EXPECT_LE(r.carry, 30);
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("long ball", 0) == 0) {
      ++longballs;
      EXPECT_GE(r.carry, 33);
      EXPECT_LE(r.carry, 50);
    }
    if (name.rfind("shot, edge", 0) == 0) {
      ++edgeshots;
      EXPECT_EQ(r.reachesgoal, 1);
    }
    if (r.state == kStatePenalty || r.state == kStateShootOut) {
      EXPECT_EQ(r.reachesgoal, 1);
    }
  }
  // The checks above are skipped when no row matches; exact counts show that they ran.
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(longballs, 2);
  EXPECT_EQ(edgeshots, 3);
  // Nothing is left behind.
  EXPECT_TRUE(balllist.list.empty());
  EXPECT_FALSE(balllist.active);

  const std::string table = ToUtf8(FormatKickTable(rows));
  EXPECT_NE(table.find("long ball, full power    LOB"), std::string::npos) << table;
  // One newline a row and one more: 20 rows need 21.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), long(rows.size()) + 1);
}

}  // namespace
}  // namespace kv::test
