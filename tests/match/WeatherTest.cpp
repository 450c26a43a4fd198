// Rain and snow: when they fall, how fast they fade in and out, the replay's rain and what the
// weather draws over the match.
#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/Random.h"
#include "match/MatchSounds.h"
#include "match/Weather.h"
#include "platform/Audio.h"
#include "app/Game.h"
#include "ui/Options.h"
#include "MatchTestSupport.h"
#include "RecordingTarget.h"

using namespace kv;

namespace {

class WeatherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    session.screenwidth = 800;
    session.screenheight = 600;
    SeedRandom(5);
    TWeather::SetUp();
    TWeather::LoadMedia();
    ResetPaths();
  }
  void SetUp() override {
    session.screenwidth = 800;
    session.screenheight = 600;
    frameclock.currenttime = 0;
    options.soundfx = 100;
    TWeather::Reset();
  }
  void TearDown() override {
    TWeather::Reset();
    frameclock.currenttime = 0;
  }

  // Match steps of minute m until pred holds; the number of steps taken (at most limit).
  template <class Pred>
  static int StepsUntil(int minute, Pred pred, int limit = 5000) {
    int n = 0;
    while (!pred() && n < limit) {
      TWeather::Update(minute);
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(WeatherTest, FallsBetweenItsMinutes) {
  struct Case { int start, finish, type, finishset; std::vector<int> dry, wet; };
  const Case cases[] = {
      // The match set-up's dry match: the finish becomes 265, and nothing falls in a match.
      {250, 0, 0, 265, {0, 1, 90, 120, 250}, {251}},
      // A finish before the start lasts fifteen minutes.
      {40, 30, 1, 55, {39, 40, 56}, {41, 50, 55}},
      {-10, 60, 0, 60, {61, 90}, {0, 1, 60}},
      {20, 70, 1, 70, {0, 20, 71}, {21, 70}}};
  for (const auto& c : cases) {
    TWeather::SetWeatherTimes(c.start, c.finish, c.type);
    EXPECT_EQ(weatherglobals.weatherfinish, c.finishset) << c.start;
    EXPECT_EQ(weatherglobals.weathertype, c.type);
    for (int m : c.dry) {
      TWeather::Update(m);
      EXPECT_EQ(weatherglobals.doingweather, 0) << c.start << " minute " << m;
    }
    for (int m : c.wet) {
      TWeather::Update(m);
      EXPECT_EQ(weatherglobals.doingweather, 1) << c.start << " minute " << m;
    }
  }
}

TEST_F(WeatherTest, WeatherFromTheKickOffStartsAtFullStrength) {
  TWeather::SetWeatherTimes(-10, 50, 0);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 1.0f);
  TWeather::Update(0);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.35f);  // rain is cut to its ceiling on the first step
  EXPECT_FLOAT_EQ(weatherglobals.rainvolume, 1.0f);
  TWeather::SetWeatherTimes(0, 50, 1);
  EXPECT_FLOAT_EQ(weatherglobals.snowcover, 1.0f);  // the grass is white from the start
  TWeather::Update(1);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 1.0f);
  // Weather that starts later begins from nothing.
  TWeather::SetWeatherTimes(5, 50, 1);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.0f);
  EXPECT_FLOAT_EQ(weatherglobals.snowcover, 0.0f);
}

TEST_F(WeatherTest, RainFadesInAndOutOver350Steps) {
  TWeather::SetWeatherTimes(5, 20, 0);
  const int in = StepsUntil(6, [] { return weatherglobals.weatheralpha >= 0.3499f; });
  EXPECT_EQ(in, 350);
  EXPECT_NEAR(weatherglobals.rainvolume, 0.35f, 1e-4f);
  ASSERT_NE(matchsounds.rainchannel, nullptr);
  EXPECT_TRUE(ChannelPlaying(matchsounds.rainchannel));
  TWeather::Update(6);
  TWeather::Update(6);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.35f);  // it never goes past its ceiling
  // After the finish the sound dies three times as fast as the picture.
  const int quiet = StepsUntil(21, [] { return weatherglobals.rainvolume <= 0; });
  EXPECT_EQ(quiet, 118);  // 352 steps of 0.001 up, 0.003 down
  const int dry = StepsUntil(21, [] { return weatherglobals.weatheralpha <= 0; });
  EXPECT_NEAR(quiet + dry, 350, 1);
}

TEST_F(WeatherTest, RainIsNeverLouderThanTheEffectsVolume) {
  options.soundfx = 20;
  TWeather::SetWeatherTimes(-5, 90, 0);
  TWeather::Update(1);
  EXPECT_FLOAT_EQ(weatherglobals.rainvolume, 0.2f);
}

TEST_F(WeatherTest, SnowSettlesOver2000StepsAndItsFlakesFadeOver100) {
  TWeather::SetWeatherTimes(5, 10, 1);
  for (int i = 0; i < 99; ++i) TWeather::Update(6);
  EXPECT_LT(weatherglobals.snowalpha, 1.0f);
  TWeather::Update(6);
  EXPECT_NEAR(weatherglobals.snowalpha, 1.0f, 1e-4f);
  for (int i = 100; i < 1990; ++i) TWeather::Update(6);
  EXPECT_LT(weatherglobals.weatheralpha, 1.0f);
  EXPECT_FLOAT_EQ(weatherglobals.snowcover, weatherglobals.weatheralpha);
  for (int i = 1990; i < 2010; ++i) TWeather::Update(6);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 1.0f);
  // When it stops the flakes fade away but the snow stays on the grass.
  const int gone = StepsUntil(11, [] { return weatherglobals.snowalpha <= 0.0001f; });
  EXPECT_NEAR(gone, 100, 1);
  EXPECT_FLOAT_EQ(weatherglobals.snowcover, 1.0f);
}

TEST_F(WeatherTest, RainFramesStepOnTheClockNotTheMatchSpeed) {
  TWeather::SetWeatherTimes(-5, 90, 0);
  std::vector<int> frames;
  for (int step = 1; step <= 12; ++step) {
    frameclock.currenttime = step * 24;  // the fastest match speed
    TWeather::Update(1);
    frames.push_back(weatherglobals.rainframe);
  }
  // A new frame every 72 ms (the first change once more than 70 ms have passed), backwards.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 7, 7, 7, 6, 6, 6, 5, 5, 5, 4}));
}

TEST_F(WeatherTest, ReplaysShowTheRecordedRainInSilence) {
  TWeather::SetWeatherTimes(0, 250, 0);
  TWeather::Update(1);
  ASSERT_NE(matchsounds.rainchannel, nullptr);
  frameclock.currenttime = 100;
  TWeather::UpdateReplay(0.9f, 30);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.35f);
  EXPECT_EQ(weatherglobals.rainframe, 7);
  EXPECT_EQ(weatherglobals.lastreplayframe, 30);
  // The same step twice changes nothing.
  frameclock.currenttime = 200;
  TWeather::UpdateReplay(0.1f, 30);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.35f);
  EXPECT_EQ(weatherglobals.rainframe, 7);
  TWeather::UpdateReplay(0.1f, 31);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 0.1f);
  EXPECT_EQ(weatherglobals.rainframe, 6);
  // Snow keeps its state in a replay.
  TWeather::SetWeatherTimes(0, 250, 1);
  TWeather::UpdateReplay(0.2f, 32);
  EXPECT_FLOAT_EQ(weatherglobals.weatheralpha, 1.0f);
}

TEST_F(WeatherTest, RainCoversTheScreenAndSnowIsNotDrawnInReplays) {
  kvtest::RecordingTarget rec;
  TWeather::SetWeatherTimes(-5, 90, 0);
  TWeather::Update(1);
  weatherglobals.rainframetime = 100;
  weatherglobals.rainframe = 3;
  TWeather::Render(0, rec);
  const auto tiles = rec.Of(weathermedia.imgRain);
  // Shifted up by 100 mod 128: rows from y = -100 to 540, 13 columns of 64 pixels.
  ASSERT_EQ(tiles.size(), 11u * 13u);
  EXPECT_FLOAT_EQ(tiles.front().y, -100.0f);
  EXPECT_FLOAT_EQ(tiles.back().x, 768.0f);
  for (const auto& t : tiles) {
    EXPECT_EQ(t.frame, 3);
    EXPECT_FLOAT_EQ(t.alpha, 0.35f);
  }

  rec.Clear();
  TWeather::SetWeatherTimes(-5, 90, 1);
  for (int i = 0; i < 50; ++i) TWeather::Update(1);
  TWeather::Render(1, rec);
  EXPECT_TRUE(rec.Of(weathermedia.imgFlake).empty());
  TWeather::Render(0, rec);
  const auto flakes = rec.Of(weathermedia.imgFlake);
  // Every flake but those that have shrunk away on their long fall.
  size_t shown = 0;
  for (const auto& f : *weathermedia.flakes) shown += f->scl > 0 ? 1 : 0;
  EXPECT_EQ(flakes.size(), shown);
  EXPECT_GT(shown, 0u);
  EXPECT_EQ(int(weathermedia.flakes->Count()), 800 / 6 + 1);
  for (const auto& f : flakes) {
    EXPECT_EQ(f.blend, 4);
    EXPECT_LE(f.alpha, 0.5f + 1e-5f);  // the snowfall is half faded in after 50 steps
  }
}

TEST_F(WeatherTest, ResetRestoresEveryField) {
  weatherglobals.weatherstart = 1, weatherglobals.weatherfinish = 2, weatherglobals.weathertype = 1, weatherglobals.doingweather = 1;
  weatherglobals.weatheralpha = 0.5f, weatherglobals.rainvolume = 0.2f, weatherglobals.rainframe = 3, weatherglobals.rainframetime = 70;
  weatherglobals.lastreplayframe = 9, weatherglobals.snowcover = 0.7f;
  EXPECT_FALSE(weatherglobals == TWeatherState());
  TWeather::Reset();
  EXPECT_TRUE(weatherglobals == TWeatherState());
}
