// Music and channel volumes, and the sound loader, on the silent back end and the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "match/Engine.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "ui/Options.h"

namespace kv {
namespace {

// An Ogg Vorbis tone of ms milliseconds (mono, 22.05 kHz).
std::vector<uint8_t> OggOf(int ms) {
  std::vector<int16_t> pcm(static_cast<size_t>(ms) * 22050 / 1000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.1));
  return EncodeOggVorbis(pcm.data(), static_cast<int64_t>(pcm.size()), 1, 22050);
}

const char* const kTracks[6] = {"Inc/Music/Intro.ogg",          "Inc/Music/Main.ogg",
                                "Inc/Music/Training_Loop1.ogg", "Inc/Music/Training_Loop2.ogg",
                                "Inc/Music/Shopping_Loop1.ogg", "Inc/Music/Casino_Loop1.ogg"};

class Music : public testing::Test {
 protected:
  static constexpr int kIntroMs = 400;

  void SetUp() override {
    // The assets' bytes must outlive their registration.
    static const std::vector<uint8_t> intro = OggOf(kIntroMs), loop = OggOf(200);
    static const std::string junk = "OggS, but nothing after it";
    InstallFileSystem();
    for (int n = 0; n < 6; ++n) RegisterAsset(FromUtf8(kTracks[n]), n == 0 ? intro.data() : loop.data(),
                                             n == 0 ? intro.size() : loop.size());
    junkdata = reinterpret_cast<const uint8_t*>(junk.data());
    junksize = junk.size();
    ASSERT_TRUE(SetAudioDriver(kAudioSilent));
    UseVirtualClock(5000);
    gamechannels.interfacechannel = AllocChannel();
    gamechannels.musicchannel = AllocChannel();
    gamechannels.fxchannel = AllocChannel();
    options.music = 100;
    options.soundfx = 100;
    ResetMusic();
    log = OpenMemoryLog();
  }
  void TearDown() override {
    CloseLog();
    ResetMusic();
    gamechannels.interfacechannel.reset();
    gamechannels.musicchannel.reset();
    gamechannels.fxchannel.reset();
    TEngine::ResetMatchGlobals();
    UnregisterAllAssets();
    UseRealClock();
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }
  bool AllLoaded() const {
    for (const Sound& s : musicstate.musictracks)
      if (!s) return false;
    return true;
  }

  std::shared_ptr<TMemoryStream> log;
  const uint8_t* junkdata = nullptr;
  size_t junksize = 0;
};

TEST_F(Music, VolumesOfTheThreeChannels) {
  struct Case {
    float music, soundfx, wantmusic, wantfx;
  } cases[] = {{50, 100, 50 / 110.0f, 1.0f}, {100, 50, 100 / 110.0f, 0.5f}, {0, 0, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    options.music = c.music;
    options.soundfx = c.soundfx;
    RefreshMusic();
    EXPECT_NEAR(gamechannels.musicchannel->Volume(), c.wantmusic, 1e-6);
    EXPECT_NEAR(gamechannels.interfacechannel->Volume(), c.wantfx, 1e-6);
    EXPECT_NEAR(gamechannels.fxchannel->Volume(), c.wantfx, 1e-6);
  }
  // Channels that do not exist yet are left alone.
  gamechannels.fxchannel.reset();
  RefreshMusic();
}

// During a match the engine's mixing follows every refresh: no music plays under the crowd.
TEST_F(Music, ARefreshDuringAMatchMixesTheMatchChannels) {
  options.music = 100;
  RefreshMusic();
  EXPECT_GT(gamechannels.musicchannel->Volume(), 0.5f);
  matchglobals.enginemode = kModeMatch;
  RefreshMusic();
  EXPECT_EQ(gamechannels.musicchannel->Volume(), 0.0f);
}

TEST_F(Music, TracksAreDecodedWhenFirstPlayedAndReleasedWhenOff) {
  RefreshMusic();
  for (const Sound& s : musicstate.musictracks) EXPECT_FALSE(s);
  StartMusic();
  ASSERT_TRUE(musicstate.musictracks[0]);
  EXPECT_FALSE(musicstate.musictracks[0]->loop);
  for (int n = 1; n < 6; ++n) EXPECT_FALSE(musicstate.musictracks[n]);
  for (int n = 2; n <= 6; ++n) {
    PlayMusic(n);
    ASSERT_TRUE(musicstate.musictracks[n - 1]);
    EXPECT_TRUE(musicstate.musictracks[n - 1]->loop);
  }
  // Streamed, each of them: their bytes held, never their samples whole.
  for (const Sound& s : musicstate.musictracks) EXPECT_TRUE(s->Streamed());
  EXPECT_TRUE(AllLoaded());
  // Embedded assets are loaded without the "Loading" line.
  std::string text = Log();
  EXPECT_EQ(text.find("Loading sound"), std::string::npos);
  EXPECT_LT(text.find("Sound loaded"), std::string::npos);
  options.music = 0;
  RefreshMusic();
  for (const Sound& s : musicstate.musictracks) EXPECT_FALSE(s);
  // Asked for while off: nothing decoded until the music comes back, then the held track only.
  PlayMusic(3);
  for (const Sound& s : musicstate.musictracks) EXPECT_FALSE(s);
  options.music = 50;
  RefreshMusic();
  EXPECT_TRUE(musicstate.musictracks[2]);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
  EXPECT_FALSE(musicstate.musictracks[1]);
}

// What no longer plays is not held: the intro once it has ended, every track once the music stops
// (a match). What plays, or may play on, stays.
TEST_F(Music, TracksThatNoLongerPlayAreLetGo) {
  StartMusic();
  AdvanceClock(kIntroMs - 1);
  LetEndedMusicGo();
  EXPECT_TRUE(musicstate.musictracks[0]) << "the intro is still playing";
  AdvanceClock(2);
  LetEndedMusicGo();
  EXPECT_FALSE(musicstate.musictracks[0]);
  // Asked for again, the ended intro stays silent and is not decoded again.
  PlayMusic(1);
  EXPECT_FALSE(musicstate.musictracks[0]);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));

  // A loop plays on, however long; other tracks played earlier are kept for their next time.
  PlayMusic(5);
  PlayMusic(2);
  AdvanceClock(60000);
  LetEndedMusicGo();
  EXPECT_TRUE(musicstate.musictracks[1] && musicstate.musictracks[4]);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));

  // The music stops: nothing is held, and the track asked for next is decoded again and plays.
  PlayMusic(0);
  for (const Sound& s : musicstate.musictracks) EXPECT_FALSE(s);
  PlayMusic(2);
  EXPECT_TRUE(musicstate.musictracks[1]);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
}

TEST_F(Music, AskingForThePlayingTrackLeavesItPlaying) {
  PlayMusic(2);
  SoundChannel ch = gamechannels.musicchannel;
  ASSERT_TRUE(ChannelPlaying(ch));
  EXPECT_NEAR(ch->Volume(), 100 / 110.0f, 1e-6);
  AdvanceClock(10000);
  PlayMusic(2);
  EXPECT_EQ(gamechannels.musicchannel, ch);
  EXPECT_TRUE(ChannelPlaying(ch));
  // Another track: the old channel stops and a new one plays.
  PlayMusic(5);
  EXPECT_NE(gamechannels.musicchannel, ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
  EXPECT_EQ(musicstate.currentmusic, 5);
  PlayMusic(0);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  EXPECT_EQ(musicstate.currentmusic, 0);
}

TEST_F(Music, TheIntroPlaysOnce) {
  StartMusic();
  EXPECT_EQ(musicstate.currentmusic, 1);
  AdvanceClock(kIntroMs - 1);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
  AdvanceClock(2);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  PlayMusic(1);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  // Switching the music off and on after it ended does not bring it back either.
  options.music = 0;
  RefreshMusic();
  options.music = 100;
  RefreshMusic();
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  PlayMusic(2);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
}

TEST_F(Music, MusicSwitchedOffAndOnComesBack) {
  // Off and on in the options screen while a track plays.
  PlayMusic(2);
  options.music = 0;
  RefreshMusic();
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  options.music = 50;
  RefreshMusic();
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
  EXPECT_NEAR(gamechannels.musicchannel->Volume(), 50 / 110.0f, 1e-6);

  // Off, the same track asked for while off, then on and the same track asked for again.
  options.music = 0;
  PlayMusic(2);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  options.music = 100;
  PlayMusic(2);
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));

  // Started with the music off (the options say 0), then switched on.
  ResetMusic();
  options.music = 0;
  StartMusic();
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  options.music = 100;
  RefreshMusic();
  EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));

  // A track stopped on purpose (track 0) stays stopped.
  PlayMusic(0);
  options.music = 0;
  RefreshMusic();
  options.music = 100;
  RefreshMusic();
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
}

TEST_F(Music, ABrokenTrackStopsThePreviousAndPlaysNothing) {
  RegisterAsset(u"Inc/Music/Casino_Loop1.ogg", junkdata, junksize);
  PlayMusic(2);
  SoundChannel old = gamechannels.musicchannel;
  PlayMusic(6);
  EXPECT_FALSE(musicstate.musictracks[5]);
  EXPECT_FALSE(ChannelPlaying(old));
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
  EXPECT_NE(Log().find("ERROR! >>>>>>>>>>>>>> Sound could not be loaded: Inc/Music/Casino_Loop1.ogg"),
            std::string::npos);
  // A number outside 1..6 plays nothing either.
  PlayMusic(9);
  EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
}

TEST_F(Music, LoadMySoundLogsEachStep) {
  const std::string dir = KV_TEST_DATA "/audio/";
  struct Case {
    std::string path;
    bool loads;
    std::vector<std::string> lines;
  } cases[] = {
      {dir + "NoSuchSound.ogg", false, {"WARNING! >>>>>>>>>>>> Cannot see sound: " + dir + "NoSuchSound.ogg"}},
      {dir + "Junk.ogg",
       false,
       {"Loading sound: " + dir + "Junk.ogg", "ERROR! >>>>>>>>>>>>>> Sound could not be loaded: " + dir + "Junk.ogg"}},
      {"Inc/Music/Main.ogg", true, {"Sound loaded"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log->Data().clear();
    log->Seek(0);
    datapath = u"";
    Sound s = LoadMySound(FromUtf8(c.path), SOUND_LOOP);
    EXPECT_EQ(s != nullptr, c.loads);
    if (s) {
      EXPECT_TRUE(s->loop);
    }
    std::string want;
    for (const std::string& l : c.lines) want += l + "\r\n";
    EXPECT_EQ(Log(), want);
  }
}

// Start-up's first track is decoded once the first frame is shown; what was asked of the music
// in between is what plays then.
TEST_F(Music, StartUpDecodesItsTrackAfterTheFirstFrame) {
  struct Case {
    const char* what;
    void (*between)();
    int plays;  // the track decoded and playing at the end; 0 none
  };
  const Case cases[] = {
      {"nothing", [] { PlayMusic(1); }, 1},
      {"another track", [] { PlayMusic(2); }, 2},
      {"the music off", [] { options.music = 0; RefreshMusic(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.music = 100;
    DeferMusicDecode(true);
    StartMusic();
    EXPECT_EQ(musicstate.currentmusic, 1);
    EXPECT_FALSE(musicstate.musictracks[0]);
    EXPECT_FALSE(ChannelPlaying(gamechannels.musicchannel));
    c.between();
    FinishMusicDecode();  // still deferred: nothing yet
    for (const Sound& s : musicstate.musictracks) EXPECT_FALSE(s);
    DeferMusicDecode(false);
    FinishMusicDecode();
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(static_cast<bool>(musicstate.musictracks[n - 1]), n == c.plays) << n;
    EXPECT_EQ(ChannelPlaying(gamechannels.musicchannel), c.plays != 0);
    if (c.plays == 0) {
      // Held back like a playing track: the music on again plays it.
      options.music = 100;
      RefreshMusic();
      EXPECT_TRUE(ChannelPlaying(gamechannels.musicchannel));
      EXPECT_TRUE(musicstate.musictracks[0]);
    }
    StopChannel(gamechannels.musicchannel);
    ResetMusic();
  }
}

}  // namespace
}  // namespace kv
