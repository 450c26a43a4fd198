// The cost of one match step (TEngine::Update) and of one frame drawn at 800 x 600 on the
// software renderer (TEngine::Render and the frame's presentation), on our world's first two
// clubs after the kick-off, as matchrun plays them.
// The headline is BM_MatchFrame800x600Software_FollowingPlay: frames of a match moving on, the
// camera following play, so every frame differs from the last as in a real match (the kick-off
// and open-play cases draw one still state again and again). Goals: that frame in 0.6 ms (the
// floor, a clear, one blend of the whole output and the presentation, is about 0.09 ms), and a
// whole computer match headless in 0.2 s on one core (about 11000 steps at the normal speed, so
// under 18 us a step).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Text.h"
#include "match/Engine.h"
#include "match/MatchRun.h"
#include "match/Replay.h"
#include "match/Weather.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "app/Game.h"
#include "ui/Options.h"

namespace {

bool Started(bool nullrender) {
  static int started = -1;
  if (started >= 0) return started == 1;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static std::string ini = [] {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/media/Inc/Engine.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  static std::string font = [] {
    std::ifstream in(std::string(KV_BINARY_DIR) + "/generated/fonts/TCCEB.TTF", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  kv::InstallFileSystem();
  kv::RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
  kv::RegisterAsset(u"Inc/TCCEB.TTF", reinterpret_cast<const uint8_t*>(font.data()), font.size());
  kv::TMatchRunArgs args;
  args.game = kv::FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  args.data = args.game + u"GameMedia/Data/";
  args.nullrender = nullrender;
  kv::TMatchRunStart start;
  std::string error;
  started = kv::StartMatchRun(args, start, error) == 0 ? 1 : 0;
  if (!started) return false;
  // Past the walk out: the kick-off is set up, the radar on.
  kv::options.radar = 1;
  kv::TEngine::SkipTime();
  return true;
}

// Steps the match from the kick-off until it has played this many steps since; the match only
// moves forward, so the benchmarks that need a state run in the order of their states.
int playedsteps = 0;
bool PlayTo(int steps) {
  while (playedsteps < steps) {
    kv::AdvanceClock(kv::options.matchspeed);
    kv::frameclock.currenttime += kv::options.matchspeed;
    kv::TEngine::Update();
    ++playedsteps;
  }
  return playedsteps == steps;
}

// One whole frame of the match standing at a state: every draw is made (the last frame is
// forgotten), so each pass costs what a frame of a moving match costs.
void MatchFrameAt(benchmark::State& state, int steps) {
  if (!Started(false)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  if (!PlayTo(steps)) {
    state.SkipWithError("the match has already played past that state");
    return;
  }
  for (auto _ : state) {
    kv::ForgetLastFrame();
    kv::TEngine::Render(0.5f);
    kv::Flip(0);
  }
}

// The kick-off: both sides lined up round the centre circle, the camera on the centre spot.
void BM_MatchFrame800x600Software_KickOff(benchmark::State& state) { MatchFrameAt(state, 0); }
BENCHMARK(BM_MatchFrame800x600Software_KickOff)->Unit(benchmark::kMillisecond);

// Open play: 1200 steps (about 36 s of the match at the normal speed) after the kick-off, the
// ball away from the centre and the camera following it over the grass and the stands.
void BM_MatchFrame800x600Software_OpenPlay(benchmark::State& state) { MatchFrameAt(state, 1200); }
BENCHMARK(BM_MatchFrame800x600Software_OpenPlay)->Unit(benchmark::kMillisecond);

// Frames as a match shows them: the match steps on between frames (not timed), so the camera
// follows the ball, the footballers run through their frames and every frame differs from the
// last; what the drawing keeps from frame to frame is used as it would be while playing. Then the
// same in the rain, whose faded tiles cover the whole output (the weather changes nothing of the
// play, and the match's own comes back after); "tints" counts the pictures the window keeps
// tinted and faded, ready to put down.
void FollowingPlay(benchmark::State& state, bool rain) {
  if (!Started(false)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  const kv::TWeatherState weather = kv::weatherglobals;
  if (rain) kv::TWeather::SetWeatherTimes(0, 250, 0);
  for (auto _ : state) {
    state.PauseTiming();
    PlayTo(playedsteps + 1);
    state.ResumeTiming();
    kv::TEngine::Render(0.5f);
    kv::Flip(0);
  }
  state.counters["tints"] = (double)kv::TintsKept();
  kv::weatherglobals = weather;
}
// KV_BENCH_FRAMES=n draws exactly n frames in each (for instruction counts under a profiler,
// which do not depend on the machine's load); without it the library picks the count.
benchmark::internal::Benchmark* FollowingPlayBenchmark(const char* name, bool rain) {
  auto* b = benchmark::RegisterBenchmark(name, [rain](benchmark::State& state) { FollowingPlay(state, rain); });
  b->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("KV_BENCH_FRAMES"); n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
  return b;
}
benchmark::internal::Benchmark* const followingplay[] = {
    FollowingPlayBenchmark("BM_MatchFrame800x600Software_FollowingPlay", false),
    FollowingPlayBenchmark("BM_MatchFrame800x600Software_FollowingPlayInTheRain", true)};

void BM_MatchStep(benchmark::State& state) {
  if (!Started(false)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  for (auto _ : state) {
    kv::AdvanceClock(kv::options.matchspeed);
    kv::frameclock.currenttime += kv::options.matchspeed;
    kv::TEngine::Update();
  }
  playedsteps = 1 << 30;  // wherever it stopped: no state to stand at any more
}
BENCHMARK(BM_MatchStep);

// A frame as the game draws it, wherever the match steps above left it; a frame that repeats
// the last one is not drawn again.
void BM_MatchFrame800x600Software(benchmark::State& state) {
  if (!Started(false)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  for (auto _ : state) {
    kv::TEngine::Render(0.5f);
    kv::Flip(0);
  }
}
BENCHMARK(BM_MatchFrame800x600Software)->Unit(benchmark::kMillisecond);

// One step of a replay window already full (what every footballer, ball and the match state
// record each step), for windows of 320 steps (the game's 8 s) and longer: the cost stays the
// same whatever the length.
void BM_ReplayWindowStep(benchmark::State& state) {
  const int window = int(state.range(0));
  kv::ObjectList<kv::TReplayFrame> frames;
  int step = 0;
  auto record = [&] {
    ++step;
    kv::TReplayFrame& f = kv::NextReplayFrame(frames, step - window);
    f.frametime = step;
    f.x = float(step);
    kv::TrimReplayFrames(frames, step - window);
  };
  for (int i = 0; i <= 2 * window; ++i) record();
  for (auto _ : state) record();
  benchmark::DoNotOptimize(frames.Count());
}
BENCHMARK(BM_ReplayWindowStep)->Arg(320)->Arg(4000);

// Frames of the instant replay as it plays, the names over the footballers shown: the replay
// steps on between frames (not timed) and starts again from its first step at its end, so every
// frame differs from the last. Last of the match's benchmarks: the match stays in its replay.
void BM_ReplayFrame800x600Software(benchmark::State& state) {
  if (!Started(false)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  PlayTo(std::max(playedsteps, 600));
  kv::options.displayinitials = 1;
  kv::TEngine::StartReplay();
  if (kv::matchglobals.enginemode != kv::kModeReplay) {
    state.SkipWithError("the replay could not be started");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (kv::matchglobals.replaycursor >= kv::matchglobals.replaylast)
      kv::matchglobals.replaycursor = kv::matchglobals.replayfirst;
    kv::AdvanceClock(kv::options.matchspeed);
    kv::frameclock.currenttime += kv::options.matchspeed;
    kv::TEngine::UpdateReplay();
    state.ResumeTiming();
    kv::TEngine::RenderReplay(0.5f);
    kv::Flip(0);
  }
}
// KV_BENCH_FRAMES=n draws exactly n frames here too.
benchmark::internal::Benchmark* const replayframes = [] {
  auto* b = benchmark::RegisterBenchmark("BM_ReplayFrame800x600Software", BM_ReplayFrame800x600Software);
  b->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("KV_BENCH_FRAMES"); n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
  return b;
}();

}  // namespace

BENCHMARK_MAIN();
