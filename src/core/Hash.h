// SHA-256 (FIPS 180-4), shared by the game (the skills seal of the career save) and the
// launcher (the manifest digests), and the small hash helpers of the game's library.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/String.h"

namespace kv {

using Sha256Digest = std::array<uint8_t, 32>;

// The running state of a digest.
struct Sha256Context {
  uint32_t h[8];
  uint8_t block[64];
  uint64_t total;    // bytes fed so far
  uint32_t pending;  // bytes waiting in block
};

void Sha256Init(Sha256Context& ctx);
void Sha256Update(Sha256Context& ctx, const void* bytes, size_t count);
// The eight chaining words written big-endian. The context must be initialised again before reuse.
Sha256Digest Sha256Final(Sha256Context& ctx);
Sha256Digest Sha256Buffer(const void* bytes, size_t count);
// Two lower-case hexadecimal digits per byte, in order.
std::string DigestHex(const Sha256Digest& digest);
// The digest of a file as 64 lower-case hexadecimal characters, read in 64 KB chunks; false
// (and hex untouched) when the file cannot be opened.
bool Sha256FileHex(const String& path, std::string& hex);

// The digest of a text's 8-bit form (the low byte of each code unit), as 64 lower-case
// hexadecimal digits.
String GetSHA256(StringView text);

// 32-bit rotations by n mod 32.
int32_t RotateRight(int32_t x, int32_t n);
int32_t RotateLeft(int32_t x, int32_t n);
inline int32_t RotateBitsLeft(int32_t x, int32_t n) { return RotateLeft(x, n); }

// The MD5 auxiliary functions and round steps of RFC 1321 (kept with the library; the game
// itself never calls them).
int32_t MD5F(int32_t x, int32_t y, int32_t z);
int32_t MD5G(int32_t x, int32_t y, int32_t z);
int32_t MD5H(int32_t x, int32_t y, int32_t z);
int32_t MD5I(int32_t x, int32_t y, int32_t z);
int32_t MD5FF(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
int32_t MD5GG(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
int32_t MD5HH(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
int32_t MD5II(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);

// The four bytes of x, least significant first, two hexadecimal digits each.
String WordToHexLower(int32_t x);
String WordToHexUpper(int32_t x);

}  // namespace kv
