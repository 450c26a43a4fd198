// The music and sounds our generator makes at build time: every file the game loads is there and
// decodes to the shape it was made in.
#include <gtest/gtest.h>

#include "core/Files.h"
#include "platform/Audio.h"

namespace kv {
namespace {

// Checks the generated sound files against one table, whose rows give a file's path below the
// build's game directory, its channels, its rate and its length. One test loads each file and
// compares the decoded shape with the row, then looks at the loudest sample. The other loads each
// file twice under the silent back end, once decoded at once from a stream and once by path with
// decoding put off, and holds the two against each other. A new sound needs just a row to be
// covered by both.
struct Made {
  const char* path;
  int channels, rate;
  // Musical lengths are written as beats * 60 / tempo, plus a tail where there is one: Main.ogg
  // has 16 beats at 120, so 8 s or 352800 frames at 44100, and Intro.ogg has 20 beats at 108 plus
  // 1.5 s, about 12.6 s.
  double seconds;
};

// Music is stereo 44.1 kHz in whole bars; effects are mono 22.05 kHz.
const Made kMade[] = {
    {"Inc/Music/Intro.ogg", 2, 44100, 5 * 4 * 60.0 / 108 + 1.5},
    {"Inc/Music/Main.ogg", 2, 44100, 16 * 60.0 / 120},
    {"Inc/Music/Training_Loop1.ogg", 2, 44100, 16 * 60.0 / 128},
    {"Inc/Music/Training_Loop2.ogg", 2, 44100, 16 * 60.0 / 112},
    {"Inc/Music/Shopping_Loop1.ogg", 2, 44100, 16 * 60.0 / 100},
    {"Inc/Music/Casino_Loop1.ogg", 2, 44100, 16 * 60.0 / 96},
    {"GameMedia/Sounds/Cash.ogg", 1, 22050, 1.0},
    {"GameMedia/Sounds/Achievement.ogg", 1, 22050, 1.5},
    {"GameMedia/Sounds/Click.ogg", 1, 22050, 0.05},
    {"GameMedia/Sounds/Select.ogg", 1, 22050, 0.07},
    {"GameMedia/Sounds/Beep.ogg", 1, 22050, 0.25},
    {"GameMedia/Sounds/Newspaper.ogg", 1, 22050, 0.7},
    {"GameMedia/Sounds/Phone.ogg", 1, 22050, 1.6},
    {"GameMedia/Sounds/Signature.ogg", 1, 22050, 0.9},
    {"GameMedia/Sounds/Casino/CardFlip.ogg", 1, 22050, 0.1},
    {"GameMedia/Sounds/Casino/FlashBulb.ogg", 1, 22050, 0.7},
    {"GameMedia/Sounds/Casino/Gallop.ogg", 1, 22050, 1.2},
    {"GameMedia/Sounds/Casino/RouletteLand.ogg", 1, 22050, 0.8},
    {"GameMedia/Sounds/Casino/RouletteHit.ogg", 1, 22050, 0.06},
    {"GameMedia/Sounds/Casino/RouletteSpin.ogg", 1, 22050, 2.0},
    {"GameMedia/Sounds/Casino/SlotsArm.ogg", 1, 22050, 0.55},
    {"GameMedia/Sounds/Casino/SlotsStop.ogg", 1, 22050, 0.2},
    {"GameMedia/Sounds/Casino/SlotsWin.ogg", 1, 22050, 1.6},
    {"EngineMedia/Match/Sounds/Whistle.ogg", 1, 22050, 0.6},
    {"EngineMedia/Match/Sounds/WhistleFinal.ogg", 1, 22050, 2.0},
    {"EngineMedia/Match/Sounds/CrowdAmbience.ogg", 1, 22050, 4.0},
    {"EngineMedia/Match/Sounds/CrowdGoal.ogg", 1, 22050, 4.5},
    {"EngineMedia/Match/Sounds/CrowdOh.ogg", 1, 22050, 1.8},
    {"EngineMedia/Match/Sounds/CrowdBoo.ogg", 1, 22050, 2.6},
    {"EngineMedia/Match/Sounds/CrowdBooShort.ogg", 1, 22050, 1.2},
    {"EngineMedia/Match/Sounds/CrowdCheer.ogg", 1, 22050, 2.4},
    {"EngineMedia/Match/Sounds/Bounce.ogg", 1, 22050, 0.25},
    {"EngineMedia/Match/Sounds/Kick.ogg", 1, 22050, 0.25},
    {"EngineMedia/Match/Sounds/Post.ogg", 1, 22050, 1.2},
    {"EngineMedia/Match/Sounds/Slide.ogg", 1, 22050, 0.6},
    {"EngineMedia/Match/Sounds/Oof.ogg", 1, 22050, 0.35},
    {"EngineMedia/Match/Sounds/BoozedUp.ogg", 1, 22050, 0.75},
    {"EngineMedia/Match/Sounds/TrainingError.ogg", 1, 22050, 0.5},
    {"EngineMedia/Match/Sounds/TrainingSuccess.ogg", 1, 22050, 0.9},
    {"EngineMedia/Match/Sounds/TrainingClap.ogg", 1, 22050, 1.0},
    {"EngineMedia/Match/Sounds/TrainingReset.ogg", 1, 22050, 0.35},
    {"EngineMedia/Match/Sounds/Rain.ogg", 1, 22050, 3.0},
    {"EngineMedia/Match/Sounds/Skill.ogg", 1, 22050, 0.7},
    {"EngineMedia/Match/Sounds/ConeHit.ogg", 1, 22050, 0.2},
    {"EngineMedia/Match/Sounds/ConeSplit.ogg", 1, 22050, 0.4},
    {"EngineMedia/Match/Sounds/PoleBoing.ogg", 1, 22050, 0.8},
    {"EngineMedia/Match/Sounds/StopWatch.ogg", 1, 22050, 1.0},
    {"EngineMedia/Match/Sounds/StopWatchBeep.ogg", 1, 22050, 0.3},
    {"EngineMedia/Match/Sounds/CrowdChant1.ogg", 1, 22050, 8 * 60.0 / 120 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant2.ogg", 1, 22050, 8 * 60.0 / 110 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant3.ogg", 1, 22050, 7 * 60.0 / 126 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant4.ogg", 1, 22050, 7 * 60.0 / 100 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant5.ogg", 1, 22050, 6 * 60.0 / 132 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant6.ogg", 1, 22050, 7 * 60.0 / 116 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant7.ogg", 1, 22050, 8 * 60.0 / 120 + 0.5},
    {"EngineMedia/Match/Sounds/CrowdChant8.ogg", 1, 22050, 7 * 60.0 / 104 + 0.5},
    {"EngineMedia/Match/Sounds/Bird1.ogg", 1, 22050, 1.0},
    {"EngineMedia/Match/Sounds/Bird2.ogg", 1, 22050, 1.0},
    {"EngineMedia/Match/Sounds/Bird3.ogg", 1, 22050, 1.0},
    {"EngineMedia/Match/Sounds/Bird4.ogg", 1, 22050, 1.0},
};

TEST(AudioMedia, EveryMadeSoundDecodesToItsShape) {
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.path);
    Sound s = LoadSound(FromUtf8(std::string(KV_BINARY_DIR "/game/") + m.path));
    // This has to stop the test, since the lines below read through s; files later in the table
    // then go unchecked until this one loads.
    ASSERT_TRUE(s) << "missing or undecodable; the build makes it (target kv_sounds)";
    EXPECT_EQ(s->channels, m.channels);
    EXPECT_EQ(s->rate, m.rate);
    // One frame of slack, because a length need not be a whole number of frames: CrowdChant2.ogg
    // works out at about 107243.2.
    EXPECT_NEAR(static_cast<double>(s->Frames()), m.seconds * m.rate, 1.0);
    // Not silent, and not clipped.
    int peak = 0;
    // Samples() also decodes a sound whose decoding was put off, so this works whichever way it
    // was loaded. The value is widened to int because -32768 has no positive partner in 16 bits.
    for (int16_t v : s->Samples()) peak = std::max(peak, std::abs(int(v)));
    // Full scale is 32767, so the loudest sample must lie between roughly 9 and 98 percent of it.
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32000);
  }
}

// Under silence a sound file is read but not decoded (nobody hears it); what silence plays by,
// its length, is the length of the whole decode to the frame, and a back end that makes sound
// later gets the very samples a decode at load would have given.
TEST(AudioMedia, SoundsLoadedUnderSilenceKeepTheirLengthAndDecodeWhenAsked) {
  // The test does not choose the back end but relies on the silent one being current; the software
  // mixer, for one, would have the samples decoded already and the checks on Undecoded() would
  // fail.
  ASSERT_EQ(AudioDriverName(), kAudioSilent);
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.path);
    const String path = FromUtf8(std::string(KV_BINARY_DIR "/game/") + m.path);
    StreamPtr file = OpenFile(path, FileMode::Read);
    ASSERT_TRUE(file);
    // Loading from an open stream decodes straight away, so this sound is the yardstick; the one
    // loaded by path keeps the file's bytes.
    Sound whole = LoadSound(*file, SOUND_LOOP);
    Sound s = LoadSound(path, SOUND_LOOP);
    ASSERT_TRUE(whole && s);
    // This and the length checks must come before Samples() is called, as that call decodes the
    // sound and the lengths would no longer be those known without decoding.
    EXPECT_TRUE(s->Undecoded());
    EXPECT_EQ(s->Frames(), whole->Frames());
    EXPECT_EQ(s->LengthMs(), whole->LengthMs());
    EXPECT_EQ(s->channels, whole->channels);
    EXPECT_EQ(s->rate, whole->rate);
    EXPECT_TRUE(s->loop);
    // Samples() decodes on this first call; the yardstick's samples field can be read directly
    // because it was filled at load.
    EXPECT_TRUE(s->Samples() == whole->samples);
    EXPECT_FALSE(s->Undecoded());
    // Asked again because the sound now holds its samples: the length must not shift when decoding
    // happens late.
    EXPECT_EQ(s->Frames(), whole->Frames());
  }
}

}  // namespace
}  // namespace kv
