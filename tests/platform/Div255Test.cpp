// Division by 255 as the software window's blits make it, one value at a time and on vectors
// of 16-bit words of both widths: every value a product of two bytes can take comes out as the
// plain division rounds it, the way SDL's blitters divide.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Div255.h"

namespace kv {
namespace {

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void Div255Avx2(const uint16_t* in, uint16_t* out) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      Div255Words(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in))));
}
#endif

TEST(Div255, EveryProductOfTwoBytesAsThePlainDivision) {
  // Every 16-bit value, which takes in every product of two bytes (at most 255 * 255).
  std::vector<uint16_t> values(65536), narrow(65536), wide(65536);
  for (uint32_t v = 0; v < 65536; ++v) values[v] = (uint16_t)v;
#if defined(__x86_64__)
  for (size_t i = 0; i < values.size(); i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&narrow[i]),
                     Div255Words(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&values[i]))));
#endif
#if defined(__x86_64__) && defined(__GNUC__)
  const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2)
    for (size_t i = 0; i < values.size(); i += 16) Div255Avx2(&values[i], &wide[i]);
#endif
  size_t wrong = 0, wrongnarrow = 0, wrongwide = 0;
  for (uint32_t x = 0; x < 256; ++x)
    for (uint32_t y = 0; y < 256; ++y) {
      const uint32_t t = x * y;
      wrong += Div255(t) != t / 255;
#if defined(__x86_64__)
      wrongnarrow += narrow[t] != t / 255;
#endif
#if defined(__x86_64__) && defined(__GNUC__)
      wrongwide += avx2 && wide[t] != t / 255;
#endif
    }
  for (uint32_t v = 0; v < 65536; ++v) wrong += Div255(v) != v / 255;
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(wrongnarrow, 0u) << "eight 16-bit words at a time";
  EXPECT_EQ(wrongwide, 0u) << "sixteen 16-bit words at a time";
}

}  // namespace
}  // namespace kv
