#include "core/Random.h"

namespace kv {

namespace {
constexpr int32_t kMul = 48271;
constexpr int32_t kMod = 2147483647;
constexpr int32_t kQ = 44488;  // kMod / kMul
constexpr int32_t kR = 3399;   // kMod % kMul
constexpr int32_t kInitial = 0x1234;

int32_t g_state = kInitial;
}  // namespace

void SeedRandom(int32_t n) {
  int32_t s = n & 0x7FFFFFFF;
  g_state = (s == 0 || s == kMod) ? kInitial : s;
}

int32_t RandomState() { return g_state; }
void SetRandomState(int32_t state) { g_state = state; }

int32_t RandomStep() {
  int32_t s = kMul * (g_state % kQ) - kR * (g_state / kQ);
  if (s < 0) s += kMod;
  g_state = s;
  return s;
}

double RandomDouble() {
  const double hi = static_cast<double>(RandomStep() & 0x1FFFFFFC);
  const double lo = static_cast<double>(RandomStep() & 0x1FFFFFF8);
  return (hi + lo / 134217728.0) / 536870912.0;  // 2^27, 2^29
}

int32_t RandomInt(int32_t a, int32_t b) {
  // The game's ints wrap; do the same arithmetic in unsigned so extreme bounds stay defined.
  const int32_t r = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
  const double d = RandomDouble();
  if (r > 0) {
    const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(r) + 1u);
    // span may wrap to INT32_MIN for the full range; |d * span| < 2^31 either way.
    const int32_t k = static_cast<int32_t>(d * static_cast<double>(span));
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(k));
  }
  const int32_t span = static_cast<int32_t>(1u - static_cast<uint32_t>(r));
  const int32_t k = static_cast<int32_t>(d * static_cast<double>(span));
  return static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(k));
}

double RandomReal(double a, double b) {
  const double d = RandomDouble();
  if (b > a) return a + d * (b - a);
  return b + d * (a - b);
}

}  // namespace kv
