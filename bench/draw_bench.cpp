// Timing of the pixel overlap test that the match engine runs for sliding and diving players
// every step: a ball against a turned, mirrored player sprite, when they meet and when they
// nearly do (the worst case samples the whole shared box and finds nothing).
#include <benchmark/benchmark.h>

#include "platform/Overlap.h"

namespace {

kv::Image Disc(int size) {
  kv::PixelBuffer p = kv::CreatePixmap(size, size, kv::PF_RGBA8888);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      p->WritePixel(x, y, dx * dx + dy * dy <= r * r ? 0xFFFFFFFF : 0);
    }
  kv::Image img = kv::MakeImage(p, kv::AUTOIMAGEFLAGS);
  kv::MidHandleImage(img);
  return img;
}

void BM_OverlapHit(benchmark::State& state) {
  kv::Image ball = Disc(8), player = Disc(32);
  int hits = 0;
  for (auto _ : state) {
    hits += kv::ImagesOverlap(ball, 108, 100, 0, 0, 2, 2, player, 100, 100, 0, 37, -1, 1);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_OverlapHit);

void BM_OverlapNearMiss(benchmark::State& state) {
  // The boxes meet in the corner, the discs do not.
  kv::Image ball = Disc(8), player = Disc(32);
  int hits = 0;
  for (auto _ : state) {
    hits += kv::ImagesOverlap(ball, 120, 120, 0, 0, 2, 2, player, 100, 100, 0, 0, 1, 1);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_OverlapNearMiss);

void BM_OverlapBoxReject(benchmark::State& state) {
  kv::Image ball = Disc(8), player = Disc(32);
  int hits = 0;
  for (auto _ : state) {
    hits += kv::ImagesOverlap(ball, 300, 100, 0, 0, 2, 2, player, 100, 100, 0, 15, 1, 1);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_OverlapBoxReject);

}  // namespace

BENCHMARK_MAIN();
