// Timing of the ball's step: the ball in play on a long flight, with the old balls of earlier
// restarts resting about the pitch (they are still stepped every time, and should cost next to
// nothing).
#include <benchmark/benchmark.h>

#include <string>

#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"

namespace {

// The ball's and the pitch's tunables at the values of our Engine.ini.
const std::string kIni =
    "pitchscale=10\nsideline=370\ngoalline=550\ngoalpost=40\npostwidth=3\ncrossbar=27\n"
    "netline=20\npenboxside=220\npenboxd=370\npenspoty=430\nsixyardside=100\n"
    "ballradius=3\nfricGrass=0.985\nfricAir=0.995\ngravity=0.1\nbounce=0.55\n"
    "passcheckradius=2\nkickpow_pass=0.043\nkickheight_pass=0.08\nkickpow_shoot=0.08\n"
    "kickheight_shoot=1.5\nkickpow_lob=0.055\nkickheight_lob=5.2\nkickpow_head=0.07\n"
    "kickheight_head=1.1\naftertouchtime=500\ncurlinc=0.05\ncurlmax=0.8\n";

void BM_BallStep(benchmark::State& state) {
  kv::InstallFileSystem();
  kv::RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(kIni.data()),
                    kIni.size());
  kv::TPitch::SetUpGeometry();
  kv::TBall::SetUpTunables();
  kv::playertunables.playerheight = 45;
  kv::matchglobals.matchstate = kv::kStateInPlay;
  kv::TBall::ClearAll();
  for (int i = 0; i < state.range(0); ++i) kv::TBall::CreateBall(i % 300 - 150, i % 500 - 250, 0);
  kv::TBallRef live = kv::TBall::CreateBall(0, 300, 0);
  int steps = 0;
  for (auto _ : state) {
    if (steps++ % 200 == 0) {
      // A new long ball every 200 steps, from the same spot.
      live->ResetPosition(0, 300, 0);
      live->direction = 270;
      live->velocity = 5.5f;
      live->zvelocity = 5.2f;
    }
    kv::TBall::UpdateAll();
    benchmark::DoNotOptimize(live->metay);
  }
  kv::TBall::ClearAll();
  kv::TPitch::Reset();
}
BENCHMARK(BM_BallStep)->Arg(0)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
