// The match's pictures and sounds wait for the first match or replay: the front end never shows
// them, so start-up leaves them out, and they load once for the rest of the run.
#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "match/Ball.h"
#include "match/MatchSounds.h"
#include "match/Photographer.h"
#include "match/PitchDrawing.h"
#include "match/player/Player.h"

using namespace kv;

namespace {

// Files the engine loads every time its media loads, with how many loads each takes.
struct TMediaFile {
  const char* name;
  int loads;
};
constexpr TMediaFile kFiles[] = {
    {"Match/Pitch/Grass.png", 1},        {"Match/Pitch/StadiumTop.png", 1},
    {"Match/Pitch/Goal1.png", 1},        {"Match/Pitch/CameraMan.png", 1},
    {"Match/Pitch/Photographer.png", 3}, {"Match/Pitch/Patch.png", 1},
    {"Match/Pitch/Rain.png", 1},         {"Match/Pitch/Snow.png", 1},
    {"Match/Ball/Ball.png", 1},          {"Match/Player/ArrowGreen.png", 1},
    {"Match/Other/Star.png", 1},         {"Match/Sounds/CrowdAmbience.ogg", 1},
    {"Match/Sounds/Rain.ogg", 1},        {"Match/Sounds/Skill.ogg", 1},
};

class MatchMedia : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    log = OpenMemoryLog();
    ASSERT_NO_FATAL_FAILURE(StartEngine(false));
  }

  // The "Loading ..." lines of the log so far that name the file.
  int Loads(const char* name) const {
    const std::string text(log->Data().begin(), log->Data().end());
    const std::string tail = std::string("/EngineMedia/") + name + "\r\n";
    int n = 0;
    for (size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
      const size_t line = text.rfind('\n', at);
      if (text.compare(line == std::string::npos ? 0 : line + 1, 8, "Loading ") == 0) ++n;
    }
    return n;
  }

  void ExpectLoads(bool loaded) const {
    for (const TMediaFile& f : kFiles) EXPECT_EQ(Loads(f.name), loaded ? f.loads : 0) << f.name;
  }

  std::shared_ptr<TMemoryStream> log;
};

TEST_F(MatchMedia, StartUpLeavesItAndTheFirstMatchLoadsItOnce) {
  ExpectLoads(false);
  EXPECT_FALSE(matchsounds.sndCrowdAmbience);
  TEngine::PrepareMatch(KickOffSetup(nullptr, Side(1, u"FF0000"), Side(2, u"0000FF"), nullptr));
  ExpectLoads(true);
  EXPECT_TRUE(matchsounds.sndCrowdAmbience);
  EXPECT_TRUE(pitchimages.stand[kStandTop]);
  EXPECT_TRUE(ballmedia.imgBall);
  // Pictures that only show wait to be drawn: a match nobody sees never decodes them.
  for (const Image* img : {&ballmedia.imgTenYards, &playerglobals.imgArrowGreen, &playerglobals.imgHighlight, &playerglobals.imgOffsideFlag, &playerglobals.imgSpeech,
                           &TPhotographer::state.img[0], &TPhotographer::state.img[1], &TPhotographer::state.img[2]}) {
    ASSERT_TRUE(*img);
    EXPECT_FALSE(img->get()->frames[0].pixmap) << "decoded at set-up";
  }
  // The next match finds it in place.
  TEngine::PrepareMatch(KickOffSetup(nullptr, Side(3, u"00FF00"), Side(4, u"FFFF00"), nullptr));
  ExpectLoads(true);
}

TEST_F(MatchMedia, AStoredReplayLoadsItWhenNoMatchHas) {
  ExpectLoads(false);
  TEngine::PrepareReplay(std::make_shared<TReplay>(), nullptr);
  ExpectLoads(true);
  EXPECT_TRUE(matchsounds.sndCrowdAmbience);
}

}  // namespace
