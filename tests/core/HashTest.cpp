/*
 * Checks SHA-256 taken in one call, in pieces, from a file and from game text, then the rotations,
 * hex words and MD5 steps. Known digests pin down the one-call form, which then serves as the
 * measure for byte-by-byte feeding and for the file. Feeding in pieces needs Sha256Init first,
 * then any number of updates, then Sha256Final for the digest.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <climits>
#include <cstdio>

#include "core/Hash.h"

using namespace kv;

namespace {
// The length is passed along, so zero bytes inside the data are hashed too, as the file test
// needs.
std::string Hex(std::string_view s) { return DigestHex(Sha256Buffer(s.data(), s.size())); }
}  // namespace

TEST(Sha256, Fips180Vectors) {
  EXPECT_EQ(Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 characters leave no room in the 64-byte block for the end mark and the 8-byte length,
  // so the padding takes a second block.
  EXPECT_EQ(Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million "a", fed in uneven pieces so that block boundaries fall everywhere.
  std::string a(1000, 'a');
  Sha256Context ctx;
  Sha256Init(ctx);
  size_t fed = 0;
  // The pieces grow from 1 to 997 bytes and start again at 1, so they never exceed the 1000 bytes
  // of a. The last is cut to what is missing from the million.
  for (size_t piece = 1; fed < 1000000; piece = piece % 997 + 1) {
    size_t n = std::min(piece, 1000000 - fed);
    Sha256Update(ctx, a.data(), n);
    fed += n;
  }
  EXPECT_EQ(DigestHex(Sha256Final(ctx)), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, PaddingEdgesMatchOneShot) {
  // Lengths around the 56-byte padding limit and the block size, fed one byte at a time.
  std::string msg(130, 'x');
  for (size_t len : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u}) {
    Sha256Context ctx;
    Sha256Init(ctx);
    for (size_t i = 0; i < len; ++i) Sha256Update(ctx, &msg[i], 1);
    EXPECT_EQ(Sha256Final(ctx), Sha256Buffer(msg.data(), len)) << len;
  }
  // The loop compares two ways through the same code; this known digest also pins the padding
  // after one full block.
  EXPECT_EQ(Hex(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(Sha256, FileDigestAndMissingFile) {
  const std::string path = (test::OutputDir() / "sha256_test.bin").string();
  std::string data(200000, '\0');
  // Multiplying by 7 runs through all 256 byte values, line ends included, so the file must be
  // written in binary mode.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);

  std::string hex = "unchanged";
  ASSERT_TRUE(Sha256FileHex(FromUtf8(path), hex));
  EXPECT_EQ(hex, Hex(data));
  std::remove(path.c_str());
  hex = "unchanged";
  EXPECT_FALSE(Sha256FileHex(FromUtf8(path), hex));
  // A failed read leaves the caller's string as it was.
  EXPECT_EQ(hex, "unchanged");
}

TEST(Sha256, GameTextDigestUsesTheLowByte) {
  EXPECT_EQ(GetSHA256(u""), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(GetSHA256(u"abc"), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // U+0141 has the low byte 0x41, which is "A", so different texts can share a digest.
  EXPECT_EQ(GetSHA256(u"\u0141"), GetSHA256(u"A"));
}

TEST(HashHelpers, RotationsWordsAndMd5Steps) {
  EXPECT_EQ(RotateRight(1, 1), INT32_MIN);
  EXPECT_EQ(RotateLeft(INT32_MIN, 1), 1);
  EXPECT_EQ(RotateBitsLeft(INT32_MIN, 1), 1);
  // Counts work modulo 32: 32 turns nothing, 36 is 4, and -1 to the right is 1 to the left.
  EXPECT_EQ(RotateRight(0x12345678, 32), 0x12345678);
  EXPECT_EQ(RotateLeft(0x12345678, 36), RotateLeft(0x12345678, 4));
  EXPECT_EQ(RotateRight(0x12345678, -1), RotateLeft(0x12345678, 1));
  // The lowest byte is written first, while the two digits within each byte keep their usual
  // order.
  EXPECT_EQ(WordToHexLower(0x12AB34CD), u"cd34ab12");
  EXPECT_EQ(WordToHexUpper(0x12AB34CD), u"CD34AB12");

  // The first step of each MD5 round on the empty message's first word (RFC 1321 constants),
  // against an independent computation.
  const int32_t a = 0x67452301, b = int32_t(0xefcdab89), c = int32_t(0x98badcfe), d = 0x10325476;
  // The word 0x80 is the padding mark that directly follows an empty message. Each call starts
  // from the same four state words, not from the result of the one before.
  EXPECT_EQ(MD5FF(a, b, c, d, 0x80, 7, int32_t(0xd76aa478)), int32_t(0xa5202774));
  EXPECT_EQ(MD5GG(a, b, c, d, 0x80, 5, int32_t(0xf61e2562)), int32_t(0xad47d905));
  EXPECT_EQ(MD5HH(a, b, c, d, 0x80, 4, int32_t(0xfffa3942)), int32_t(0xd815a7d5));
  EXPECT_EQ(MD5II(a, b, c, d, 0x80, 6, int32_t(0xf4292244)), int32_t(0xa93cfabd));
}
