// Timing of a large generated world (210 nations, 4080 clubs, every kind of competition):
// building a season, and building it and playing the whole year by quick results.
#include <benchmark/benchmark.h>

#include "career/Profile.h"
#include "core/Random.h"
#include "world/Competition.h"
#include "world/DayLoop.h"
#include "world/Team.h"
#include "world/WorldGenerator.h"

namespace {

void NewWorld() {
  kv::SeedRandom(7);
  kv::GenerateWorld({});
  kv::currentprofile->date.sdate = 1;
}

void BM_SeasonSetUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    NewWorld();
    state.ResumeTiming();
    kv::TCompetition::SetUpCompetitionsAll();
  }
  state.counters["clubs"] = static_cast<double>(kv::clublist->Count());
  state.counters["competitions"] = static_cast<double>(kv::competitionlist->Count());
}
BENCHMARK(BM_SeasonSetUp)->Unit(benchmark::kMillisecond);

void BM_SeasonSetUpAndFullSeason(benchmark::State& state) {
  size_t fixtures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewWorld();
    state.ResumeTiming();
    kv::TCompetition::SetUpCompetitionsAll();
    while (kv::currentprofile->date.sdate < 364) kv::PlayDays(kv::currentprofile->date.sdate, 364);
    state.PauseTiming();
    fixtures = 0;
    for (const auto& c : *kv::competitionlist) fixtures += c->lfixturelist->Count();
    state.ResumeTiming();
  }
  state.counters["fixtures"] = static_cast<double>(fixtures);
}
BENCHMARK(BM_SeasonSetUpAndFullSeason)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
