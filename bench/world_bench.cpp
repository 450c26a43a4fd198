// Timing of generated worlds of 105, 210, 420 and 840 nations (210: 4080 clubs, every kind of
// competition): building the first season, and playing it through by quick results. The
// counters give the fixtures of the season and the cost per thousand of them, which should stay
// level as the world grows.
#include <benchmark/benchmark.h>

#include "career/Profile.h"
#include "core/Random.h"
#include "world/Competition.h"
#include "world/DayLoop.h"
#include "world/Team.h"
#include "world/WorldGenerator.h"

namespace {

void NewWorld(int nations) {
  kv::SeedRandom(7);
  kv::GenerateWorld(kv::ScaledWorldSpec(nations));
  kv::currentprofile->date.sdate = 1;
}

size_t CountFixtures() {
  size_t fixtures = 0;
  for (const auto& c : *kv::competitionlist) fixtures += c->lfixturelist->Count();
  return fixtures;
}

void Report(benchmark::State& state, size_t fixtures) {
  state.counters["clubs"] = static_cast<double>(kv::clublist->Count());
  state.counters["competitions"] = static_cast<double>(kv::competitionlist->Count());
  state.counters["fixtures"] = static_cast<double>(fixtures);
  // Time per iteration over fixtures / 1000: seconds per thousand fixtures (printed with
  // an SI prefix, so "4.3m" reads 4.3 ms).
  state.counters["ms_per_1k_fixtures"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(fixtures) / 1e3,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One season per iteration on a new world; only the parts asked for are timed.
void Season(benchmark::State& state, bool setup, bool play) {
  size_t fixtures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewWorld(static_cast<int>(state.range(0)));
    if (setup) state.ResumeTiming();
    kv::TCompetition::SetUpCompetitionsAll();
    if (play) {
      if (!setup) state.ResumeTiming();
      int& today = kv::currentprofile->date.sdate;
      while (today < 364) kv::PlayDays(today, 364);
    }
    state.PauseTiming();
    fixtures = CountFixtures();
    state.ResumeTiming();
  }
  Report(state, fixtures);
}

void BM_SeasonSetUp(benchmark::State& state) { Season(state, true, false); }
void BM_SeasonPlay(benchmark::State& state) { Season(state, false, true); }
void BM_SeasonSetUpAndPlay(benchmark::State& state) { Season(state, true, true); }
BENCHMARK(BM_SeasonSetUp)->Arg(105)->Arg(210)->Arg(420)->Arg(840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonPlay)->Arg(105)->Arg(210)->Arg(420)->Arg(840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonSetUpAndPlay)->Arg(105)->Arg(210)->Arg(420)->Arg(840)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
