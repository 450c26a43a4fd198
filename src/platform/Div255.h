// Division by 255 as SDL's blitters divide a product of two bytes (rounded down): x / 255 is
// x * 0x8081 >> 23 for every x up to 65535, so one multiply and a shift. On a vector of 16-bit
// words that is the high half of each product (>> 16) shifted on by 7. The software window's
// tinted, faded and blended copies divide so; the tests check every product of two bytes.
#pragma once
#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kv {

constexpr uint32_t Div255(uint32_t x) { return x * 0x8081u >> 23; }

#if defined(__x86_64__)
inline __m128i Div255Words(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16((short)0x8081)), 7); }
#if defined(__GNUC__)
__attribute__((target("avx2"))) inline __m256i Div255Words(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16((short)0x8081)), 7);
}
#endif
#endif

}  // namespace kv
