// Timing of the runtime pieces the match loop leans on: distances and whole-degree directions
// every step and the stable merge sort behind the list sorts (4000 elements, about the size of
// the club list).
#include <benchmark/benchmark.h>

#include <vector>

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

// Directions between pitch points all round the compass, as the footballers ask for them (to
// the goals, the ball, the nearest man): the quadrant changes from one call to the next.
void BM_GetWholeAngle(benchmark::State& state) {
  kv::SeedRandom(7);
  std::vector<float> points(4096);
  for (float& p : points) p = float(kv::RandomInt(-400, 400)) + float(kv::RandomInt(0, 99)) / 100;
  size_t i = 0;
  int sum = 0;
  for (auto _ : state) {
    sum += kv::GetWholeAngle(points[i], points[i + 1], points[i + 2], points[i + 3]);
    i = (i + 4) & 4095;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GetWholeAngle);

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
