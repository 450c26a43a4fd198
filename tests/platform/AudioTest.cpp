// Sounds and channels: decoding, the silent back end on the game clock, the software mixer and
// the promise that every back end behaves alike to game code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "TestSystem.h"
#include "core/Log.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Audio.h"
#include "platform/AudioDriver.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"

namespace kv {
namespace {

// A sine tone, interleaved; stereo puts the tone on the left and its negative on the right.
std::vector<int16_t> Tone(int64_t frames, int channels, int rate, double hz = 440.0, double amp = 12000.0) {
  std::vector<int16_t> s(static_cast<size_t>(frames * channels));
  for (int64_t i = 0; i < frames; ++i) {
    double v = amp * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    s[i * channels] = static_cast<int16_t>(v);
    if (channels == 2) s[i * channels + 1] = static_cast<int16_t>(-v);
  }
  return s;
}

std::vector<uint8_t> OggTone(int64_t frames, int channels, int rate) {
  auto pcm = Tone(frames, channels, rate);
  return EncodeOggVorbis(pcm.data(), frames, channels, rate);
}

Sound Decode(const std::vector<uint8_t>& bytes, int flags = 0) {
  TMemoryStream ms(bytes);
  return LoadSound(ms, flags);
}

double Rms(const std::vector<int16_t>& s, int channels, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = channel; i < s.size(); i += channels, ++n) sum += double(s[i]) * s[i];
  return n ? std::sqrt(sum / n) : 0;
}

TEST(SoundDecode, OurOggDecodesToItsFramesAndChannels) {
  struct Case {
    int64_t frames;
    int channels, rate;
  } cases[] = {{11025, 1, 22050}, {44100, 2, 44100}, {1, 1, 44100}, {3000, 2, 22050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.channels << " ch, " << c.rate << " Hz");
    auto bytes = OggTone(c.frames, c.channels, c.rate);
    ASSERT_FALSE(bytes.empty());
    Sound s = Decode(bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->channels, c.channels);
    EXPECT_EQ(s->rate, c.rate);
    EXPECT_EQ(s->Frames(), c.frames);
    EXPECT_FALSE(s->loop);
  }
}

TEST(SoundDecode, SamplesSurviveTheRoundTrip) {
  // Byte order or sign mistakes would turn the tone into noise at full scale.
  auto pcm = Tone(22050, 2, 44100);
  auto bytes = EncodeOggVorbis(pcm.data(), 22050, 2, 44100, 0.5f);
  Sound s = Decode(bytes);
  ASSERT_TRUE(s);
  double want = 12000.0 / std::sqrt(2.0);
  EXPECT_NEAR(Rms(s->samples, 2, 0), want, want * 0.05);
  EXPECT_NEAR(Rms(s->samples, 2, 1), want, want * 0.05);
  // Left and right stay opposite in the middle of the tone.
  size_t mid = 11025 * 2;
  int peak = 0;
  for (size_t i = mid; i < mid + 400; i += 2) peak = std::max(peak, std::abs(int(s->samples[i])));
  EXPECT_GT(peak, 9000);
  for (size_t i = mid; i < mid + 400; i += 2) EXPECT_NEAR(s->samples[i], -s->samples[i + 1], 800);
}

TEST(SoundDecode, EncodingRepeats) {
  EXPECT_EQ(OggTone(5000, 1, 22050), OggTone(5000, 1, 22050));
}

TEST(SoundDecode, LoopFlagAndPathLoading) {
  EXPECT_TRUE(Decode(OggTone(100, 1, 22050), SOUND_LOOP)->loop);
  EXPECT_FALSE(LoadSound(FromUtf8(KV_TEST_DATA "/audio/Junk.ogg")));
  EXPECT_FALSE(LoadSound(FromUtf8(KV_TEST_DATA "/audio/NoSuchSound.ogg")));
}

TEST(SoundDecode, DamagedDataFailsWithoutCrashing) {
  auto good = OggTone(22050, 2, 44100);
  EXPECT_FALSE(Decode({}));
  EXPECT_FALSE(Decode(std::vector<uint8_t>(4000, 0xAB)));
  // Only the first page (the identification header).
  EXPECT_FALSE(Decode(std::vector<uint8_t>(good.begin(), good.begin() + 40)));
  // Cut in the middle of the audio: whatever decodes is shorter than the whole.
  Sound cut = Decode(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
  if (cut) {
    EXPECT_LT(cut->Frames(), 22050);
  }
  // Bytes overwritten through the audio pages.
  for (size_t at : {good.size() / 3, good.size() / 2, good.size() - 20}) {
    auto bad = good;
    for (size_t i = at; i < at + 16 && i < bad.size(); ++i) bad[i] ^= 0x5A;
    Sound s = Decode(bad);
    if (s) {
      EXPECT_LE(s->Frames(), 22050 + 4096);
    }
  }
}

// Decoding straight into memory that is not ours (OpenAL's buffer) gives exactly what a copy
// decoded on its own gives, and refuses room of any other size, never writing past it; a file
// damaged past its headers decodes into its room only where its copy fills that room.
TEST(SoundDecode, DecodingIntoGivenRoomMatchesACopyOrRefuses) {
  const std::vector<uint8_t> good = OggTone(22050, 2, 22050);
  std::vector<std::vector<uint8_t>> files = {good};
  for (size_t at : {good.size() / 3, good.size() / 2, good.size() - 20}) {
    auto bad = good;
    for (size_t i = at; i < at + 16 && i < bad.size(); ++i) bad[i] ^= 0x5A;
    files.push_back(bad);
  }
  InstallFileSystem();
  ASSERT_TRUE(SetAudioDriver(kAudioSilent));
  for (size_t f = 0; f < files.size(); ++f) {
    SCOPED_TRACE(f);
    RegisterAsset(u"Test/Into.ogg", files[f].data(), files[f].size());
    Sound snd = LoadSound(u"Test/Into.ogg");
    UnregisterAllAssets();
    if (!snd) continue;  // damage that reaches the headers: nothing to decode
    ASSERT_TRUE(snd->Undecoded());
    const size_t count = static_cast<size_t>(snd->Frames()) * 2;
    const std::vector<int16_t> copy = snd->DecodedCopy();
    if (f == 0) {
      ASSERT_EQ(copy, Decode(good)->samples);
    }
    for (size_t room : {count - 1, count + 2, count}) {
      SCOPED_TRACE(room);
      constexpr int16_t kGuard = 0x1234;
      std::vector<int16_t> to(room + 8, kGuard);
      const bool ok = snd->DecodeInto(to.data(), room);
      EXPECT_EQ(ok, room == count && copy.size() == count);
      EXPECT_TRUE(std::all_of(to.begin() + static_cast<ptrdiff_t>(room), to.end(), [](int16_t v) { return v == kGuard; }));
      if (ok) {
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), to.begin()));
      }
    }
    EXPECT_TRUE(snd->Undecoded()) << "the sound stays as it was";
  }
  int16_t one = 0;
  EXPECT_FALSE(CreateSound({7}, 1, 8000)->DecodeInto(&one, 1)) << "a sound with its samples has nothing to decode";
  CloseAudio();
}

TEST(SoundDecode, CreateSoundRejectsBadShapes) {
  EXPECT_FALSE(CreateSound({}, 1, 44100));
  EXPECT_FALSE(CreateSound({1, 2, 3}, 2, 44100));  // half a frame
  EXPECT_FALSE(CreateSound({1, 2}, 3, 44100));
  EXPECT_FALSE(CreateSound({1, 2}, 1, 0));
  Sound s = CreateSound({1, 2, 3, 4}, 2, 8000, SOUND_LOOP);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Frames(), 2);
  EXPECT_TRUE(s->loop);
}

// A sound read from a registered file with the given flags (SOUND_STREAM keeps its bytes).
Sound LoadFromFile(const std::vector<uint8_t>& ogg, int flags) {
  InstallFileSystem();
  RegisterAsset(u"Test/Streamed.ogg", ogg.data(), ogg.size());
  Sound snd = LoadSound(u"Test/Streamed.ogg", flags);
  UnregisterAllAssets();
  return snd;
}

// A streamed sound read a piece at a time gives the samples of a decode at once, goes round a
// loop without a gap, and starts where it is sent (the place a turned-down channel comes back
// at); a one-shot stops at its end.
TEST(SoundDecode, AStreamReadsInPiecesWhatADecodeGivesWhole) {
  struct Case {
    int channels, rate, flags;
    int64_t seek;  // -1 none
    size_t piece;
  } cases[] = {
      {2, 44100, SOUND_STREAM, -1, 1000},           {1, 22050, SOUND_STREAM, -1, 4096},
      {2, 44100, SOUND_STREAM | SOUND_LOOP, -1, 777}, {1, 22050, SOUND_STREAM | SOUND_LOOP, 9000, 3000},
      {2, 44100, SOUND_STREAM, 5000, 1024},        {2, 44100, SOUND_STREAM | SOUND_LOOP, 10000 + 2345, 5000},
  };
  constexpr int64_t kFrames = 10000;
  ASSERT_TRUE(SetAudioDriver(kAudioSoftware));  // a streamed sound keeps its bytes under any back end
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, flags " << c.flags << ", from " << c.seek);
    const auto ogg = OggTone(kFrames, c.channels, c.rate);
    const std::vector<int16_t> whole = Decode(ogg)->samples;
    Sound snd = LoadFromFile(ogg, c.flags);
    ASSERT_TRUE(snd);
    ASSERT_TRUE(snd->Streamed());
    auto stream = TSoundStream::Open(*snd);
    ASSERT_TRUE(stream);
    const int64_t from = c.seek < 0 ? 0 : c.seek % kFrames;
    if (c.seek >= 0) {
      ASSERT_TRUE(stream->Seek(c.seek));
    }
    const bool loop = (c.flags & SOUND_LOOP) != 0;
    // Two and a half lengths asked for: a loop gives them all, a one-shot what is left.
    std::vector<int16_t> got;
    std::vector<int16_t> piece(c.piece * c.channels);
    for (int64_t asked = 0; asked < kFrames * 5 / 2;) {
      const size_t n = stream->Read(piece.data(), c.piece);
      got.insert(got.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n * c.channels));
      asked += static_cast<int64_t>(c.piece);
      if (n < c.piece) {
        EXPECT_FALSE(loop) << "a loop runs dry only when damaged";
        EXPECT_EQ(stream->Read(piece.data(), c.piece), 0u) << "an ended stream gives nothing more";
        break;
      }
    }
    std::vector<int16_t> want;
    for (int64_t f = from; f < (loop ? from + static_cast<int64_t>(got.size()) / c.channels : kFrames); ++f)
      want.insert(want.end(), whole.begin() + (f % kFrames) * c.channels, whole.begin() + (f % kFrames + 1) * c.channels);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_TRUE(snd->Undecoded()) << "streaming decodes nothing whole";
  }
  EXPECT_FALSE(TSoundStream::Open(*Decode(OggTone(100, 1, 22050)))) << "a sound decoded whole is no stream";
  CloseAudio();
}

// The silent back end on the virtual clock.
class SilentAudio : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetAudioDriver(kAudioSilent));
    UseVirtualClock(100000);
  }
  void TearDown() override { UseRealClock(); }
  static Sound HalfSecond(int flags = 0) { return CreateSound(std::vector<int16_t>(11025), 1, 22050, flags); }
};

TEST_F(SilentAudio, PlaysForItsRealLength) {
  SoundChannel ch = PlaySound(HalfSecond());
  ASSERT_TRUE(ch);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(499);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(1);
  EXPECT_FALSE(ChannelPlaying(ch));
  AdvanceClock(1);
  EXPECT_FALSE(ChannelPlaying(ch));
  // An ended sound is not brought back by a resume.
  ResumeChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(SilentAudio, PauseStopsTheTimeAndResumeContinuesIt) {
  SoundChannel ch = PlaySound(HalfSecond());
  AdvanceClock(200);
  PauseChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  AdvanceClock(5000);
  EXPECT_FALSE(ChannelPlaying(ch));
  ResumeChannel(ch);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(299);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(2);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(SilentAudio, CuedSoundWaitsForResume) {
  SoundChannel ch = CueSound(HalfSecond());
  AdvanceClock(3000);
  EXPECT_FALSE(ChannelPlaying(ch));
  ResumeChannel(ch);
  AdvanceClock(499);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(2);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(SilentAudio, LoopingPlaysUntilStopped) {
  SoundChannel ch = PlaySound(HalfSecond(SOUND_LOOP));
  AdvanceClock(60 * 60 * 1000);
  EXPECT_TRUE(ChannelPlaying(ch));
  StopChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  ResumeChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(SilentAudio, PlayingAgainRestartsAndStoppedChannelsPlayAgain) {
  SoundChannel ch = AllocChannel();
  PlaySound(HalfSecond(), ch);
  AdvanceClock(400);
  EXPECT_EQ(PlaySound(HalfSecond(), ch), ch);  // from the start again
  AdvanceClock(400);
  EXPECT_TRUE(ChannelPlaying(ch));
  StopChannel(ch);
  PlaySound(HalfSecond(), ch);
  EXPECT_TRUE(ChannelPlaying(ch));
}

TEST_F(SilentAudio, ClockWrapAndNullArguments) {
  SetClock(0x7FFFFF00);  // the 32-bit timer wraps while the sound plays
  SoundChannel ch = PlaySound(HalfSecond());
  AdvanceClock(499);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceClock(2);
  EXPECT_FALSE(ChannelPlaying(ch));

  SoundChannel none;
  EXPECT_FALSE(PlaySound(nullptr));
  EXPECT_EQ(PlaySound(nullptr, ch), ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  StopChannel(none);
  PauseChannel(none);
  ResumeChannel(none);
  SetChannelVolume(none, 0.5f);
  SetChannelPan(none, 0.5f);
  EXPECT_FALSE(ChannelPlaying(none));
}

// The mixer, driven by hand.
struct MixCase {
  const char* what;
  std::vector<int16_t> frame;  // one frame of the sound, repeated
  int channels;
  float volume, pan;
  int wantl, wantr;
};

TEST(SoftwareMixer, VolumeAndPan) {
  const MixCase cases[] = {
      {"mono centre", {1000}, 1, 1.0f, 0.0f, 1000, 1000},
      {"mono half volume", {1000}, 1, 0.5f, 0.0f, 500, 500},
      {"mono hard left", {1000}, 1, 1.0f, -1.0f, 1000, 0},
      {"mono hard right", {1000}, 1, 1.0f, 1.0f, 0, 1000},
      {"mono half right", {1000}, 1, 1.0f, 0.5f, 500, 1000},
      {"stereo centre", {1000, -2000}, 2, 1.0f, 0.0f, 1000, -2000},
      {"stereo to the left", {1000, -2000}, 2, 1.0f, -0.5f, 1000, -1000},
      {"volume above 1 is full", {1000}, 1, 7.0f, 0.0f, 1000, 1000},
      {"negative volume is silence", {1000}, 1, -1.0f, 0.0f, 0, 0},
      {"pan beyond the edge", {1000}, 1, 1.0f, -3.0f, 1000, 0},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.what);
    TMixer mx(44100, 256);
    std::vector<int16_t> pcm;
    for (int i = 0; i < 64; ++i) pcm.insert(pcm.end(), c.frame.begin(), c.frame.end());
    auto v = mx.NewVoice();
    mx.SetGains(*v, c.volume, c.pan);
    mx.Play(*v, CreateSound(pcm, c.channels, 44100), false);
    int16_t out[2 * 16];
    mx.Mix(out, 16);
    EXPECT_EQ(out[10], c.wantl);
    EXPECT_EQ(out[11], c.wantr);
  }
}

TEST(SoftwareMixer, SoundsEndLoopResampleAndClip) {
  TMixer mx(44100, 64);  // smaller than the requests: mixed in pieces
  std::vector<int16_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(i * 10);
  auto once = mx.NewVoice();
  mx.Play(*once, CreateSound(ramp, 1, 44100), false);
  std::vector<int16_t> out(2 * 150);
  mx.Mix(out.data(), 150);
  EXPECT_EQ(out[2 * 99], 990);
  EXPECT_EQ(out[2 * 100], 0);
  EXPECT_EQ(out[2 * 149], 0);
  EXPECT_FALSE(mx.Playing(*once));

  auto loop = mx.NewVoice();
  mx.Play(*loop, CreateSound(ramp, 1, 44100, SOUND_LOOP), false);
  mx.Mix(out.data(), 150);
  EXPECT_EQ(out[2 * 100], 0);
  EXPECT_EQ(out[2 * 105], 50);
  EXPECT_TRUE(mx.Playing(*loop));
  mx.Stop(*loop);

  // Half the output rate: each source frame lasts two output frames, halfway values between.
  auto slow = mx.NewVoice();
  mx.Play(*slow, CreateSound(ramp, 1, 22050), false);
  mx.Mix(out.data(), 150);
  EXPECT_EQ(out[2 * 10], 50);
  EXPECT_EQ(out[2 * 11], 55);
  EXPECT_TRUE(mx.Playing(*slow));
  mx.Mix(out.data(), 60);
  EXPECT_FALSE(mx.Playing(*slow));

  // Two loud voices add up and clip instead of wrapping around.
  auto a = mx.NewVoice(), b = mx.NewVoice();
  mx.Play(*a, CreateSound(std::vector<int16_t>(50, 30000), 1, 44100), false);
  mx.Play(*b, CreateSound(std::vector<int16_t>(50, 30000), 1, 44100), false);
  mx.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 32767);
}

TEST(SoftwareMixer, PauseKeepsThePlaceAndDroppedChannelsPlayOut) {
  TMixer mx(44100, 256);
  std::vector<int16_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(i);
  auto v = mx.NewVoice();
  mx.Play(*v, CreateSound(ramp, 1, 44100), false);
  int16_t out[2 * 10];
  mx.Mix(out, 10);
  mx.Pause(*v);
  EXPECT_FALSE(mx.Playing(*v));
  mx.Mix(out, 10);
  EXPECT_EQ(out[0], 0);
  mx.Resume(*v);
  mx.Mix(out, 10);
  EXPECT_EQ(out[0], 10);

  // A one-shot sound outlives its channel; a looping one stops with it.
  size_t base = mx.VoiceCount();
  auto loop = mx.NewVoice();
  mx.Play(*loop, CreateSound(ramp, 1, 44100, SOUND_LOOP), false);
  mx.Release(loop);
  EXPECT_EQ(mx.VoiceCount(), base);
  mx.Stop(*v);
  auto once = mx.NewVoice();
  mx.Play(*once, CreateSound(std::vector<int16_t>(100, 20), 1, 44100), false);
  mx.Release(once);
  EXPECT_EQ(mx.VoiceCount(), base + 1);
  mx.Mix(out, 10);
  EXPECT_EQ(out[0], 20);  // the released sound is still heard
  std::vector<int16_t> rest(2 * 100);
  mx.Mix(rest.data(), 100);
  mx.NewVoice();  // making a voice clears away the finished ones
  EXPECT_EQ(mx.VoiceCount(), base + 1);
}

// A streamed sound mixes to exactly what the same sound held whole mixes to: across the window
// the mixer slides along, at another rate than the output's, round a loop, through a pause and
// to a one-shot's end.
TEST(SoftwareMixer, AStreamedSoundMixesAsTheWholeSound) {
  struct Case {
    int channels, rate, flags;
  } cases[] = {{2, 44100, 0}, {1, 22050, 0}, {2, 48000, SOUND_LOOP}, {1, 44100, SOUND_LOOP}};
  ASSERT_TRUE(SetAudioDriver(kAudioSilent));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz, flags " << c.flags);
    const int64_t frames = 3 * static_cast<int64_t>(TMixer::kStreamWindow) + 123;
    const auto ogg = OggTone(frames, c.channels, c.rate);
    Sound streamed = LoadFromFile(ogg, c.flags | SOUND_STREAM);
    Sound whole = CreateSound(Decode(ogg)->samples, c.channels, c.rate, c.flags);
    ASSERT_TRUE(streamed && whole);
    std::vector<int16_t> out[2];
    bool playing[2] = {};
    int i = 0;
    for (const Sound& snd : {streamed, whole}) {
      TMixer mx(44100, 512);
      auto v = mx.NewVoice();
      mx.Play(*v, snd, false);
      // Two and a half lengths in uneven requests, paused for one of them.
      std::vector<int16_t> block(2 * 1500);
      for (int r = 0; out[i].size() < static_cast<size_t>(frames) * 5; ++r) {
        if (r == 3) mx.Pause(*v);
        if (r == 4) mx.Resume(*v);
        const int n = 300 + (r * 397) % 1200;
        mx.Mix(block.data(), n);
        out[i].insert(out[i].end(), block.begin(), block.begin() + 2 * n);
      }
      playing[i] = mx.Playing(*v);
      ++i;
    }
    EXPECT_EQ(playing[0], playing[1]);
    EXPECT_EQ(playing[0], c.flags == SOUND_LOOP);
    ASSERT_EQ(out[0].size(), out[1].size());
    size_t differ = 0;
    while (differ < out[0].size() && out[0][differ] == out[1][differ]) ++differ;
    EXPECT_EQ(differ, out[0].size()) << "first difference at output frame " << differ / 2;
    EXPECT_TRUE(streamed->Undecoded()) << "mixed a piece at a time";
  }
  CloseAudio();
}

// Every back end that opens here behaves alike to the game.
TEST(AudioDrivers, AllBackEndsKeepTheSameRules) {
  // Held whole, and streamed as the music is.
  const Sound loops[] = {CreateSound(std::vector<int16_t>(44100 * 2, 0), 2, 44100, SOUND_LOOP),
                         LoadFromFile(OggTone(44100, 2, 44100), SOUND_STREAM | SOUND_LOOP)};
  ASSERT_TRUE(loops[1] && loops[1]->Streamed());
  int tried = 0;
  for (std::string_view name : {kAudioSilent, kAudioSoftware, kAudioOpenAL})
  for (const Sound& loop : loops) {
    SCOPED_TRACE(std::string(name) + (loop->stream ? " streamed" : " whole"));
    if (!SetAudioDriver(name)) continue;
    tried += loop == loops[0];
    EXPECT_EQ(AudioDriverName(), name);
    SoundChannel ch = AllocChannel();
    SetChannelVolume(ch, 0.25f);
    SetChannelPan(ch, -0.5f);
    EXPECT_FALSE(ChannelPlaying(ch));
    PlaySound(loop, ch);
    EXPECT_TRUE(ChannelPlaying(ch));
    PauseChannel(ch);
    EXPECT_FALSE(ChannelPlaying(ch));
    ResumeChannel(ch);
    EXPECT_TRUE(ChannelPlaying(ch));
    StopChannel(ch);
    EXPECT_FALSE(ChannelPlaying(ch));
    ResumeChannel(ch);
    EXPECT_FALSE(ChannelPlaying(ch));
    CueSound(loop, ch);
    EXPECT_FALSE(ChannelPlaying(ch));
    ResumeChannel(ch);
    EXPECT_TRUE(ChannelPlaying(ch));
    EXPECT_FLOAT_EQ(ch->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(ch->Pan(), -0.5f);
    // A channel of a closed back end falls silent.
    SoundChannel fire = PlaySound(loop);
    EXPECT_TRUE(ChannelPlaying(fire));
    CloseAudio();
    EXPECT_FALSE(ChannelPlaying(ch));
    EXPECT_FALSE(ChannelPlaying(fire));
    PlaySound(loop, ch);
    EXPECT_FALSE(ChannelPlaying(ch));
  }
  // The test environment has SDL's dummy audio and OpenAL's null device, so all three open
  // (OpenAL where its library is there).
  EXPECT_EQ(tried, test::kOpenALInTests ? 3 : 2);
  CloseAudio();
}

// OpenAL's device stops mixing while nothing plays (an idle menu after its intro) and mixes again
// for whatever plays next: a sound played, a channel resumed, a one-shot still under way on a
// channel that is gone.
TEST(AudioDrivers, OpenALRestsOnlyWhileNothingPlays) {
  if (!SetAudioDriver(kAudioOpenAL)) GTEST_SKIP() << "OpenAL does not open here";
  Sound loop = CreateSound(std::vector<int16_t>(44100 * 2, 0), 2, 44100, SOUND_LOOP);
  Sound once = CreateSound(std::vector<int16_t>(44100 * 2, 0), 2, 44100, 0);
  SoundChannel ch = AllocChannel();
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting());
  PlaySound(loop, ch);
  EXPECT_FALSE(AudioResting());
  RestAudioWhileSilent();
  EXPECT_FALSE(AudioResting()) << "a loop is playing";
  EXPECT_TRUE(ChannelPlaying(ch));
  PauseChannel(ch);
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting());
  ResumeChannel(ch);
  EXPECT_FALSE(AudioResting());
  EXPECT_TRUE(ChannelPlaying(ch));
  StopChannel(ch);
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting());
  CueSound(loop, ch);
  EXPECT_TRUE(AudioResting()) << "a cued sound waits without mixing";
  ResumeChannel(ch);
  EXPECT_FALSE(AudioResting());
  StopChannel(ch);
  // A one-shot whose channel is dropped plays on to its end, and keeps the device awake.
  PlaySound(once, AllocChannel());
  RestAudioWhileSilent();
  EXPECT_FALSE(AudioResting());
  CloseAudio();
  EXPECT_FALSE(AudioResting());
}

// A channel turned down to nothing is not mixed (a replay fades every sound out, the match keeps
// its music at nothing under the crowd), yet to the game it plays on by the clock: a loop until
// stopped, a one-shot for its length, and turned up it carries on from where it would be.
TEST(AudioDrivers, OpenALMixesNothingTurnedDownAndKeepsItsPlace) {
  if (!SetAudioDriver(kAudioOpenAL)) GTEST_SKIP() << "OpenAL does not open here";
  // Held whole, and streamed (the music), whose queue starts again at the place it comes back at.
  for (bool streamed : {false, true}) {
  SCOPED_TRACE(streamed ? "streamed" : "whole");
  UseVirtualClock(100000);
  // One second each, the one-shot at the crowd's rate.
  Sound loop = streamed ? LoadFromFile(OggTone(44100, 2, 44100), SOUND_STREAM | SOUND_LOOP)
                        : CreateSound(std::vector<int16_t>(44100 * 2, 0), 2, 44100, SOUND_LOOP);
  Sound once = streamed ? LoadFromFile(OggTone(22050, 1, 22050), SOUND_STREAM)
                        : CreateSound(std::vector<int16_t>(22050, 0), 1, 22050, 0);
  ASSERT_TRUE(loop && once);

  SoundChannel music = AllocChannel();
  SetChannelVolume(music, 0.5f);
  PlaySound(loop, music);
  SetChannelVolume(music, 0);
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting()) << "a loop at nothing keeps the device awake";
  AdvanceClock(60 * 60 * 1000);
  EXPECT_TRUE(ChannelPlaying(music));
  SetChannelVolume(music, 0.25f);
  EXPECT_FALSE(AudioResting());
  EXPECT_TRUE(ChannelPlaying(music));
  RestAudioWhileSilent();
  EXPECT_FALSE(AudioResting()) << "the loop is heard again";
  StopChannel(music);
  SetChannelVolume(music, 0);
  SetChannelVolume(music, 1);
  EXPECT_FALSE(ChannelPlaying(music)) << "turning a stopped channel up starts nothing";

  // Started at nothing: it runs out by the clock, and turned up after its end stays ended.
  SoundChannel chant = AllocChannel();
  SetChannelVolume(chant, 0);
  PlaySound(once, chant);
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting());
  AdvanceClock(990);
  EXPECT_TRUE(ChannelPlaying(chant));
  AdvanceClock(20);
  EXPECT_FALSE(ChannelPlaying(chant));
  SetChannelVolume(chant, 0.5f);
  EXPECT_FALSE(ChannelPlaying(chant));
  EXPECT_TRUE(AudioResting()) << "an ended sound does not wake the device";

  // Heard, then turned down for 0.4 s and up again: 0.6 s are left (the device may have mixed a
  // few milliseconds of its own meanwhile).
  PlaySound(once, chant);
  SetChannelVolume(chant, 0);
  AdvanceClock(400);
  SetChannelVolume(chant, 0.5f);
  EXPECT_TRUE(ChannelPlaying(chant));
  EXPECT_FALSE(AudioResting());
  SetChannelVolume(chant, 0);
  AdvanceClock(520);
  EXPECT_TRUE(ChannelPlaying(chant)) << "the sound started again from its beginning";
  AdvanceClock(130);
  EXPECT_FALSE(ChannelPlaying(chant)) << "the sound lost its place";

  // Paused while at nothing: the pause keeps its place, also resumed still at nothing.
  for (float resumedat : {0.0f, 0.5f}) {
    SCOPED_TRACE(resumedat);
    SetChannelVolume(chant, 0);
    PlaySound(once, chant);
    AdvanceClock(300);
    PauseChannel(chant);
    EXPECT_FALSE(ChannelPlaying(chant));
    AdvanceClock(5000);
    SetChannelVolume(chant, resumedat);
    ResumeChannel(chant);
    EXPECT_TRUE(ChannelPlaying(chant));
    SetChannelVolume(chant, 0);
    AdvanceClock(620);
    EXPECT_TRUE(ChannelPlaying(chant));
    AdvanceClock(130);
    EXPECT_FALSE(ChannelPlaying(chant));
  }

  // A one-shot at nothing whose channel is dropped is not kept playing unheard.
  SoundChannel gone = AllocChannel();
  SetChannelVolume(gone, 0);
  PlaySound(once, gone);
  gone.reset();
  chant.reset();
  RestAudioWhileSilent();
  EXPECT_TRUE(AudioResting());
  UseRealClock();
  }
  CloseAudio();
}

// OpenAL hears of a channel's gain and pan only when they change (the match sets its volumes every
// step), so what its source holds must follow every change all the same: a value set back to the
// one before, a clamped one, another sound on the same source, a channel turned down to nothing
// and up again, and a new channel after one that is gone.
TEST(AudioDrivers, OpenALSourceFollowsEveryGainAndPan) {
  if (!SetAudioDriver(kAudioOpenAL)) GTEST_SKIP() << "OpenAL does not open here";
  Sound loop = CreateSound(std::vector<int16_t>(44100, 0), 1, 44100, SOUND_LOOP);
  Sound once = CreateSound(std::vector<int16_t>(22050 * 2, 0), 2, 22050, 0);
  SoundChannel ch = AllocChannel();
  struct Step {
    const char* what;
    std::function<void()> act;
    float gain, pan;
  } steps[] = {
      {"a new channel", [] {}, 1.0f, 0.0f},
      {"set", [&] { SetChannelVolume(ch, 0.5f); SetChannelPan(ch, -0.5f); }, 0.5f, -0.5f},
      {"a sound played", [&] { PlaySound(loop, ch); }, 0.5f, -0.5f},
      {"gain set back", [&] { SetChannelVolume(ch, 0.3f); SetChannelVolume(ch, 0.5f); }, 0.5f, -0.5f},
      {"pan set back", [&] { SetChannelPan(ch, 0.2f); SetChannelPan(ch, -0.5f); }, 0.5f, -0.5f},
      {"another sound", [&] { PlaySound(once, ch); }, 0.5f, -0.5f},
      {"clamped, then the value clamped to", [&] { SetChannelVolume(ch, 3); SetChannelVolume(ch, 1); SetChannelPan(ch, -7); SetChannelPan(ch, -1); }, 1.0f, -1.0f},
      {"not a number", [&] { SetChannelPan(ch, NAN); SetChannelVolume(ch, 0.75f); SetChannelVolume(ch, NAN); }, 0.0f, 0.0f},
      {"up from nothing", [&] { SetChannelVolume(ch, 0.25f); PlaySound(loop, ch); SetChannelVolume(ch, 0); SetChannelVolume(ch, 0.25f); }, 0.25f, 0.0f},
      {"stopped and played", [&] { StopChannel(ch); SetChannelPan(ch, 0.6f); PlaySound(once, ch); }, 0.25f, 0.6f},
      {"a channel after one gone", [&] { ch = AllocChannel(); ch = AllocChannel(); SetChannelVolume(ch, 1); SetChannelPan(ch, 0); }, 1.0f, 0.0f},
      {"and set", [&] { SetChannelVolume(ch, 0.25f); SetChannelPan(ch, 0.6f); }, 0.25f, 0.6f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    TSourceSettings held;
    ASSERT_TRUE(ReadOpenALSource(ch, held));
    EXPECT_FLOAT_EQ(held.gain, step.gain);
    EXPECT_FLOAT_EQ(held.x, step.pan);
    EXPECT_NEAR(held.z, -std::sqrt(1 - step.pan * step.pan), 1e-6);
  }
  CloseAudio();
  TSourceSettings gone;
  EXPECT_FALSE(ReadOpenALSource(ch, gone)) << "a channel of a closed back end has no source";
}

// A channel lets go of a sound that has played to its end, as a stopped one does, so the sound
// and OpenAL's copy of its samples go once the game lets go of it too (the intro, heard once).
TEST(AudioDrivers, OpenALLetsAnEndedSoundGo) {
  if (!SetAudioDriver(kAudioOpenAL)) GTEST_SKIP() << "OpenAL does not open here";
  UseVirtualClock(100000);
  Sound once = CreateSound(std::vector<int16_t>(22050, 0), 1, 22050, 0);
  Sound loop = CreateSound(std::vector<int16_t>(22050, 0), 1, 22050, SOUND_LOOP);
  // At nothing, so that the clock, not the device, plays them out.
  SoundChannel ch = AllocChannel(), looping = AllocChannel();
  SetChannelVolume(ch, 0);
  SetChannelVolume(looping, 0);
  PlaySound(once, ch);
  PlaySound(loop, looping);
  AdvanceClock(500);
  EXPECT_TRUE(ChannelPlaying(ch));
  EXPECT_EQ(once.use_count(), 2) << "held while it plays";
  AdvanceClock(600);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_EQ(once.use_count(), 1);
  EXPECT_TRUE(ChannelPlaying(looping));
  EXPECT_EQ(loop.use_count(), 2) << "a loop never ends";
  // Let go, the channel is as a stopped one: turned up or resumed it stays silent, and plays again.
  SetChannelVolume(ch, 1);
  ResumeChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  PlaySound(loop, ch);
  EXPECT_TRUE(ChannelPlaying(ch));
  UseRealClock();
  CloseAudio();
}

// A sound read from a file holds what its back end needs and no more: under silence and OpenAL
// its file's bytes (OpenAL holds the samples in a buffer of its own), under the software mixer
// its samples. It plays for its length under each, and its samples, decoded whenever they are,
// are those of a decode at once; a sound OpenAL played still plays on a back end opened later.
TEST(AudioDrivers, ASoundFromAFileHoldsOnlyWhatItsBackEndNeeds) {
  static const std::vector<uint8_t> ogg = OggTone(22050, 2, 22050);
  InstallFileSystem();
  RegisterAsset(u"Test/Tone.ogg", ogg.data(), ogg.size());
  const std::vector<int16_t> want = Decode(ogg)->samples;
  ASSERT_EQ(want.size(), 22050u * 2);
  struct Case {
    std::string_view driver;
    bool keepsbytes;
    int flags;
  } cases[] = {{kAudioSilent, true, 0},  {kAudioOpenAL, true, 0},  {kAudioSoftware, false, 0},
               {kAudioOpenAL, true, SOUND_STREAM}, {kAudioSoftware, true, SOUND_STREAM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + (c.flags ? " streamed" : ""));
    if (!SetAudioDriver(c.driver)) continue;
    Sound snd = LoadSound(u"Test/Tone.ogg", SOUND_LOOP | c.flags);
    ASSERT_TRUE(snd);
    EXPECT_EQ(snd->Frames(), 22050);
    SoundChannel ch = PlaySound(snd);
    EXPECT_TRUE(ChannelPlaying(ch));
    EXPECT_EQ(snd->Undecoded(), c.keepsbytes);
    EXPECT_EQ(snd->samples.empty(), c.keepsbytes) << "no copy of the samples beside the back end's";
    EXPECT_EQ(snd->DecodedCopy(), want);
    EXPECT_EQ(snd->Undecoded(), c.keepsbytes) << "a copy leaves the sound as it was";
    // Then on the software mixer, which reads the samples themselves.
    ch.reset();
    ASSERT_TRUE(SetAudioDriver(kAudioSoftware));
    ch = PlaySound(snd);
    EXPECT_TRUE(ChannelPlaying(ch));
    EXPECT_EQ(snd->Samples(), want);
    ch.reset();
  }
  CloseAudio();
  UnregisterAllAssets();
}

TEST(AudioDrivers, InitAudioChoosesOnceAndLogsIt) {
  auto log = OpenMemoryLog();
  InitAudio();
  std::string text(log->Data().begin(), log->Data().end());
  CloseLog();
  EXPECT_NE(text.find("Audio driver: " + AudioDriverName()), std::string::npos) << text;
  // The test environment routes OpenAL to its null device, so OpenAL is the choice here; without
  // its library, the software mixer on SDL's dummy device.
  EXPECT_EQ(AudioDriverName(), test::kOpenALInTests ? kAudioOpenAL : kAudioSoftware) << text;
  CloseAudio();
  EXPECT_EQ(AudioDriverName(), kAudioSilent);
}

}  // namespace
}  // namespace kv
