// Timing of the runtime pieces the match loop leans on: distances every step and the stable
// merge sort behind the list sorts (4000 elements, about the size of the club list).
#include <benchmark/benchmark.h>

#include "core/Geometry.h"
#include "core/ObjectList.h"
#include "core/Random.h"

namespace {

void BM_GetDistance(benchmark::State& state) {
  float x = 1.5f, y = -2.25f, sum = 0;
  for (auto _ : state) {
    sum += kv::GetDistance(x, y, 300.0f, 120.0f);
    x += 0.001f;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GetDistance);

struct TEntry : kv::TObject {
  int key;
  explicit TEntry(int k) : key(k) {}
  int Compare(const TEntry& o) const { return key - o.key; }
};

void BM_SortList4000(benchmark::State& state) {
  kv::SeedRandom(42);
  kv::ObjectList<TEntry> list;
  for (int i = 0; i < 4000; ++i) list.AddLast(std::make_shared<TEntry>(kv::RandomInt(1, 9999)));
  bool ascending = true;
  for (auto _ : state) {
    list.Sort(ascending);
    ascending = !ascending;
  }
}
BENCHMARK(BM_SortList4000);

}  // namespace

BENCHMARK_MAIN();
