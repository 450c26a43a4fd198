/*
 * Turns bytes into SHA-256 digests and offers 32-bit rotations, MD5 round steps and word-to-hex
 * helpers beside them. A digest needs its context set up first, then fed in pieces of whatever
 * size, then finished once. Input is cut into 64-byte blocks, a part block waits in the context
 * between feeds, and each full block is folded into the eight chaining words, which become the
 * digest. The buffer, file and text forms run that same sequence on a context of their own, so
 * they share no state.
 */
#include "core/Hash.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Files.h"

namespace kv {

namespace {

constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The mask on the second shift keeps it below 32, as shifting a 32-bit value by 32 is undefined.
inline uint32_t Rotr(uint32_t x, unsigned n) { return (x >> n) | (x << ((32 - n) & 31)); }

// Folds exactly 64 bytes at p into h. The words are assembled byte by byte, most significant
// first, so neither the alignment of p nor the byte order of the machine matters.
void Compress(uint32_t h[8], const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = (uint32_t(p[4 * i]) << 24) | (uint32_t(p[4 * i + 1]) << 16) | (uint32_t(p[4 * i + 2]) << 8) | p[4 * i + 3];
  // Stretches the 16 words of the block to 64, one for each round. The sums rely on unsigned wrap
  // modulo 2^32.
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = hh + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    hh = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The rounds worked on copies; adding them to the old words, rather than replacing these,
  // carries the earlier blocks into the result.
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
}

// The low byte comes first but its high digit leads: 0x12345678 gives "78563412". digits must hold
// 16 characters.
String HexWord(int32_t x, const char* digits) {
  String out;
  uint32_t u = static_cast<uint32_t>(x);
  for (int i = 0; i < 4; ++i, u >>= 8) {
    out += static_cast<char16_t>(digits[(u >> 4) & 15]);
    out += static_cast<char16_t>(digits[u & 15]);
  }
  return out;
}

}  // namespace

// block is left unset, since pending 0 says that none of it is in use.
void Sha256Init(Sha256Context& ctx) {
  static constexpr uint32_t kH0[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::memcpy(ctx.h, kH0, sizeof kH0);
  ctx.total = 0;
  ctx.pending = 0;
}

void Sha256Update(Sha256Context& ctx, const void* bytes, size_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  ctx.total += count;
  // A waiting part block is topped up before anything else, to keep the bytes in order. With 60
  // waiting and 10 given, 4 complete the block and are compressed, and the other 6 are stored
  // below as the new part.
  if (ctx.pending) {
    size_t take = std::min<size_t>(64 - ctx.pending, count);
    std::memcpy(ctx.block + ctx.pending, p, take);
    ctx.pending += static_cast<uint32_t>(take);
    p += take;
    count -= take;
    if (ctx.pending < 64) return;
    Compress(ctx.h, ctx.block);
    ctx.pending = 0;
  }
  // Full blocks are compressed straight from the caller's memory, without a copy. What remains is
  // under 64 bytes, so pending ends in 0..63, which the padding sum in Sha256Final depends on.
  for (; count >= 64; p += 64, count -= 64) Compress(ctx.h, p);
  if (count) std::memcpy(ctx.block, p, count);
  ctx.pending = static_cast<uint32_t>(count);
}

Sha256Digest Sha256Final(Sha256Context& ctx) {
  // Taken before the padding goes in, because Sha256Update adds the padding to total as well.
  const uint64_t bits = ctx.total * 8;
  // The marker byte 0x80, then zeros. With 3 bytes waiting padlen is 53, and 3 + 53 + 8 fills one
  // block; with 60 waiting there is no room for the length, so padlen is 60 and two blocks are
  // filled. The longest case, 56 waiting, takes 64 + 8 = 72 bytes, the size of pad.
  uint8_t pad[72] = {0x80};
  // Pad to 56 bytes within the block, then the bit length big-endian.
  size_t padlen = ctx.pending < 56 ? 56 - ctx.pending : 120 - ctx.pending;
  for (int i = 0; i < 8; ++i) pad[padlen + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  // Ends exactly on a block boundary, so nothing stays pending and h is final.
  Sha256Update(ctx, pad, padlen + 8);
  Sha256Digest d;
  for (int i = 0; i < 8; ++i) {
    d[4 * i] = static_cast<uint8_t>(ctx.h[i] >> 24);
    d[4 * i + 1] = static_cast<uint8_t>(ctx.h[i] >> 16);
    d[4 * i + 2] = static_cast<uint8_t>(ctx.h[i] >> 8);
    d[4 * i + 3] = static_cast<uint8_t>(ctx.h[i]);
  }
  return d;
}

Sha256Digest Sha256Buffer(const void* bytes, size_t count) {
  Sha256Context ctx;
  Sha256Init(ctx);
  Sha256Update(ctx, bytes, count);
  return Sha256Final(ctx);
}

std::string DigestHex(const Sha256Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (uint8_t b : digest) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

bool Sha256FileHex(const String& path, std::string& hex) {
  StreamPtr in = OpenFile(path);
  if (!in) return false;
  Sha256Context ctx;
  Sha256Init(ctx);
  // Sha256Update takes pieces of any size, so a read that returns less than the buffer holds does
  // no harm; a count of 0 ends the loop.
  std::vector<uint8_t> buf(65536);
  size_t n;
  while ((n = in->Read(buf.data(), buf.size())) > 0) Sha256Update(ctx, buf.data(), n);
  in->Close();
  hex = DigestHex(Sha256Final(ctx));
  return true;
}

String GetSHA256(StringView text) {
  std::string bytes = ToLatin1(text);
  return FromLatin1(DigestHex(Sha256Buffer(bytes.data(), bytes.size())));
}

// Works on the unsigned form so that no sign bits are shifted in. The mask brings a negative n
// into range: -1 becomes 31, which is one step to the left. For s = 0 both halves are u itself.
int32_t RotateRight(int32_t x, int32_t n) {
  const unsigned s = static_cast<unsigned>(n) & 31;
  const uint32_t u = static_cast<uint32_t>(x);
  return static_cast<int32_t>((u >> s) | (u << ((32 - s) & 31)));
}

int32_t RotateLeft(int32_t x, int32_t n) {
  const unsigned s = static_cast<unsigned>(n) & 31;
  const uint32_t u = static_cast<uint32_t>(x);
  return static_cast<int32_t>((u << s) | (u >> ((32 - s) & 31)));
}

// Bit by bit, x chooses between y (set) and z (clear); in MD5G it is z that chooses between x and
// y.
int32_t MD5F(int32_t x, int32_t y, int32_t z) { return (x & y) | (~x & z); }
int32_t MD5G(int32_t x, int32_t y, int32_t z) { return (x & z) | (y & ~z); }
int32_t MD5H(int32_t x, int32_t y, int32_t z) { return x ^ y ^ z; }
int32_t MD5I(int32_t x, int32_t y, int32_t z) { return y ^ (x | ~z); }

namespace {
// b + ((a + f + x + t) rotated left by s). The sums are made unsigned because they are meant to
// wrap, and signed overflow is undefined.
int32_t Md5Step(int32_t f, int32_t a, int32_t b, int32_t x, int32_t s, int32_t t) {
  uint32_t sum = static_cast<uint32_t>(a) + static_cast<uint32_t>(f) + static_cast<uint32_t>(x) + static_cast<uint32_t>(t);
  return static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(RotateLeft(static_cast<int32_t>(sum), s)));
}
}  // namespace

// These four differ only in the function that mixes b, c and d. Each returns the new value for a
// and changes nothing, so the caller stores it and shifts the roles of the words.
int32_t MD5FF(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) { return Md5Step(MD5F(b, c, d), a, b, x, s, t); }
int32_t MD5GG(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) { return Md5Step(MD5G(b, c, d), a, b, x, s, t); }
int32_t MD5HH(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) { return Md5Step(MD5H(b, c, d), a, b, x, s, t); }
int32_t MD5II(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) { return Md5Step(MD5I(b, c, d), a, b, x, s, t); }

String WordToHexLower(int32_t x) { return HexWord(x, "0123456789abcdef"); }
String WordToHexUpper(int32_t x) { return HexWord(x, "0123456789ABCDEF"); }

}  // namespace kv
