// Mutators that mend the checksums of a container after libFuzzer's own mutation. Without
// them nearly every mutated page or chunk fails its CRC and the decoder behind it is never
// reached: the Ogg pages' CRC and the PNG chunks' CRC-32.
#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace kv::fuzz {

// Ogg's CRC: polynomial 0x04C11DB7, no reflection, initial value 0.
inline uint32_t OggCrc(const uint8_t* p, size_t n) {
  static uint32_t table[256];
  static bool made = [] {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      table[i] = r;
    }
    return true;
  }();
  (void)made;
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
  return crc;
}

// Every whole page starting with "OggS" gets its CRC (bytes 22..25) recomputed.
inline void MendOggPages(uint8_t* d, size_t n) {
  size_t i = 0;
  while (i + 27 <= n) {
    if (std::memcmp(d + i, "OggS", 4) != 0) {
      ++i;
      continue;
    }
    const size_t segs = d[i + 26];
    if (i + 27 + segs > n) return;
    size_t body = 0;
    for (size_t s = 0; s < segs; ++s) body += d[i + 27 + s];
    const size_t len = 27 + segs + body;
    if (i + len > n) return;
    std::memset(d + i + 22, 0, 4);
    const uint32_t crc = OggCrc(d + i, len);
    for (int b = 0; b < 4; ++b) d[i + 22 + b] = static_cast<uint8_t>(crc >> (8 * b));
    i += len;
  }
}

// Every chunk after the 8-byte signature gets its CRC-32 over type and data recomputed.
inline void MendPngChunks(uint8_t* d, size_t n) {
  size_t i = 8;
  while (i + 12 <= n) {
    const uint32_t len = uint32_t(d[i]) << 24 | uint32_t(d[i + 1]) << 16 | uint32_t(d[i + 2]) << 8 | d[i + 3];
    if (len > n - i - 12) return;
    const uLong crc = crc32(0L, d + i + 4, static_cast<uInt>(len + 4));
    for (int b = 0; b < 4; ++b) d[i + 8 + len + b] = static_cast<uint8_t>(crc >> (24 - 8 * b));
    i += 12 + len;
  }
}

}  // namespace kv::fuzz

// Defines the target's custom mutator: libFuzzer's mutation, then mend.
#define KV_FUZZ_MENDING_MUTATOR(mend)                                                        \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,   \
                                            unsigned int) {                                \
    size = LLVMFuzzerMutate(data, size, max_size);                                         \
    mend(data, size);                                                                      \
    return size;                                                                           \
  }
