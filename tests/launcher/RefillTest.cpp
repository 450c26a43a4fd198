/*
 * Checks how a stripped program is filled with the assets of another build until it equals the
 * target byte for byte. The fixture header makes a target and its release, a test damages one of
 * the three inputs, and Refill passes them to RefillProgram and hands back the result code. Other
 * tests go below that, to the search that finds assets by the name records behind them and to the
 * tag stored after the manifest's entries. Most inputs are built by hand, so the byte positions in
 * the tests follow the manifest and record layouts exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "launcher/Refill.h"

namespace kv::launcher {
namespace {

using namespace kv::launcher::test;

// RefillProgram fills the stripped image in place, so it is taken by value here and the caller's
// release can be used again. The filled copy is handed out through out when a test wants to see
// it.
RefillResult Refill(Image stripped, const Image& base, const Image& manifest, Image* out = nullptr) {
  RefillResult r = RefillProgram(stripped.data(), stripped.size(), base.data(), base.size(), manifest.data(),
                                 manifest.size());
  if (out) *out = stripped;
  return r;
}

// Overwrites four bytes in little-endian order, as the manifest stores its numbers. There is no
// range check: at + 3 must lie inside b.
void Set32(Image& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The first asset has no record before it, so its start is found from the last zero byte in front
// of it; a zero inside it would cut it short. The later ones may hold zeros. The lengths cover
// padding (37 needs three filler bytes), none (4), an empty asset, and one long enough to contain
// zero bytes.
const std::vector<std::string> kAssets = {"credits text, no zero byte", Binary(37, 1), Binary(4, 2), "",
                                          Binary(1000, 3)};

TEST(Refill, RebuildsTheTargetFromTheBaseProgram) {
  const Program target = MakeProgram(kAssets);
  std::vector<AssetSpan> found;
  ASSERT_TRUE(FindProgramAssets(target.image.data(), target.image.size(), found));
  // The count must be right before the loop indexes both lists, hence the ASSERT.
  ASSERT_EQ(found.size(), kAssets.size());
  for (size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].begin, target.spans[k].begin) << k;
    EXPECT_EQ(found[k].end, target.spans[k].end) << k;
  }
  const Release rel = MakeRelease(target);
  // The base program is another build with the same assets in other places.
  const Program base = MakeProgram(kAssets, "a different build's code, longer than before");
  Image rebuilt;
  const RefillResult r = Refill(rel.stripped, base.image, rel.manifest, &rebuilt);
  EXPECT_EQ(r.code, 0);
  EXPECT_STREQ(r.message, "ok");
  EXPECT_EQ(rebuilt, target.image);
}

TEST(Refill, EveryResultCode) {
  const Program target = MakeProgram(kAssets);
  const Release rel = MakeRelease(target);
  struct Case {
    const char* what;
    int code;
    const char* message;
    std::function<void(Image& stripped, Image& base, Image& manifest)> spoil;
  };
  // The manifest has a 76-byte header: magic at 0, version at 4, target hash at 8, stripped hash
  // at 40 and asset count at 72. Entries of 40 bytes follow, each an offset, a length and a hash,
  // so 76 + 40 is the second entry's offset. That asset has 37 bytes: at size - 36 it ends one
  // byte too far, and at 0xFFFFFFF0 a 32-bit sum would wrap to 21 and look valid.
  const std::vector<Case> cases = {
      {"75-byte manifest", -1, "bad manifest", [](Image&, Image&, Image& m) { m.resize(75); }},
      {"wrong magic", -1, "bad manifest", [](Image&, Image&, Image& m) { m[0] = 'X'; }},
      {"version 2", -1, "bad manifest", [](Image&, Image&, Image& m) { Set32(m, 4, 2); }},
      {"an entry short", -2, "truncated manifest", [](Image&, Image&, Image& m) { m.pop_back(); }},
      {"huge asset count", -2, "truncated manifest", [](Image&, Image&, Image& m) { Set32(m, 72, 0xFFFFFFFFu); }},
      {"other stripped program", -3, "stripped exe does not match manifest",
       [](Image& s, Image&, Image&) { s.back() ^= 1; }},
      {"no name records", -4, "ROD5.exe assets not found", [](Image&, Image& b, Image&) { b.assign(200, 0x41); }},
      {"one asset more", -4, "ROD5.exe assets not found",
       [](Image&, Image& b, Image&) { b = MakeProgram({kAssets[0], "x", "y", "z", "w", "v"}).image; }},
      {"asset of another size", -5, "ROD5.exe asset is the wrong size",
       [](Image&, Image& b, Image&) { b = MakeProgram({kAssets[0], Binary(38, 1), "", "", ""}).image; }},
      {"offset past the end", -6, "manifest offset out of range",
       [](Image& s, Image&, Image& m) { Set32(m, 76 + 40, static_cast<uint32_t>(s.size() - 36)); }},
      {"offset near 2^32", -6, "manifest offset out of range",
       [](Image&, Image&, Image& m) { Set32(m, 76 + 40, 0xFFFFFFF0u); }},
      {"asset of other bytes", -7, "ROD5.exe asset does not match",
       [](Image&, Image& b, Image&) {
         // The changed asset keeps its length, so it passes the size check and has to be caught by
         // its hash.
         std::vector<std::string> other = kAssets;
         other[1][5] ^= 0x20;
         b = MakeProgram(other).image;
       }},
      {"other target", -8, "refilled exe does not match the target build", [](Image&, Image&, Image& m) { m[8] ^= 1; }},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh copies with the target itself as the base, which would refill
    // correctly, so the code returned comes from the one change.
    Image s = rel.stripped, b = target.image, m = rel.manifest;
    c.spoil(s, b, m);
    const RefillResult r = Refill(s, b, m);
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_STREQ(r.message, c.message) << c.what;
  }
}

TEST(Refill, ExtraManifestBytesAreIgnored) {
  const Program target = MakeProgram(kAssets);
  Release rel = MakeRelease(target);
  rel.manifest.insert(rel.manifest.end(), 13, 0xEE);
  EXPECT_EQ(Refill(rel.stripped, target.image, rel.manifest).code, 0);
}

// A release's manifest records its tag behind the entries; the rebuild reads past it, and a
// record that is not whole is no tag.
TEST(Refill, TheManifestsTagRecord) {
  const Program target = MakeProgram(kAssets);
  Release rel = MakeRelease(target);
  std::string tag = "untouched";
  // A manifest without a tag record gives false and leaves the caller's string as it was.
  EXPECT_FALSE(ManifestTag(rel.manifest.data(), rel.manifest.size(), tag));
  EXPECT_EQ(tag, "untouched");

  RefillManifest m;
  m.assets.resize(2);
  m.tag = "v1.4";
  const Image withtag = WriteManifest(m);
  // Header, two 40-byte entries, then a 4-byte marker with a 4-byte length, then the tag's own
  // four bytes.
  ASSERT_EQ(withtag.size(), 76u + 80u + 8u + 4u);
  ASSERT_TRUE(ManifestTag(withtag.data(), withtag.size(), tag));
  EXPECT_EQ(tag, "v1.4");
  // A tag of 200 bytes is not an error: it comes back cut to kMaxTagBytes.
  m.tag = std::string(200, 't');
  const Image longtag = WriteManifest(m);
  ASSERT_TRUE(ManifestTag(longtag.data(), longtag.size(), tag));
  EXPECT_EQ(tag, std::string(kMaxTagBytes, 't'));

  struct Case {
    const char* what;
    std::function<void(Image&)> spoil;
  };
  // The record starts at 76 + 80 = 156 in a file of 168 bytes. Cutting to 162 leaves two of the
  // four length bytes. With the count raised to 3 the entries would end at 196, past the end of
  // the file, so there is no place left to look for a record.
  const std::vector<Case> spoilt = {
      {"cut inside the tag", [](Image& b) { b.pop_back(); }},
      {"cut inside the length", [](Image& b) { b.resize(76 + 80 + 6); }},
      {"another marker", [](Image& b) { b[76 + 80] = 'X'; }},
      {"length 0", [](Image& b) { b[76 + 80 + 4] = 0; }},
      {"length past 127", [](Image& b) { b[76 + 80 + 4] = 128; }},
      {"more entries than the record leaves room for", [](Image& b) { b[72] = 3; }},
      {"not a manifest", [](Image& b) { b[0] = 'X'; }},
  };
  for (const Case& c : spoilt) {
    Image b = withtag;
    c.spoil(b);
    EXPECT_FALSE(ManifestTag(b.data(), b.size(), tag)) << c.what;
  }

  // The rebuild takes a manifest with its tag as it takes one without.
  Image manifest = rel.manifest;
  // The record written out by hand: marker, length 2 in little-endian order, then the tag. It goes
  // straight behind the last entry, where the reader looks for it.
  const Image record = {'K', 'V', 'T', 'G', 2, 0, 0, 0, 'v', '2'};
  manifest.insert(manifest.end(), record.begin(), record.end());
  ASSERT_TRUE(ManifestTag(manifest.data(), manifest.size(), tag));
  EXPECT_EQ(Refill(rel.stripped, target.image, manifest).code, 0);
}

TEST(Refill, EmptyManifestWithMatchingStrippedHashIsRefusedAtTheBase) {
  Image stripped(100, 7);
  RefillManifest m;
  m.strippedhash = Sha256Buffer(stripped.data(), stripped.size());
  const Image manifest = WriteManifest(m);
  ASSERT_EQ(manifest.size(), 76u);
  // A manifest with no assets gets past the stripped hash but cannot succeed. A base without
  // records is refused as such, and a base with one asset does not match the count of 0.
  EXPECT_EQ(Refill(stripped, Image(64, 1), manifest).code, -4);
  EXPECT_EQ(Refill(stripped, MakeProgram({"abc"}).image, manifest).code, -4);
}

TEST(Refill, AssetStartingPastItsEndIsTheWrongSize) {
  // The second record follows the first at once, at an odd place: its asset would start at the
  // next 4-byte boundary, after the record itself begins.
  Image b = {0, 'a', 'b', 'c', 'd'};
  PutRecord(b, u"Inc/A");  // starts at 5, ends at 27
  PutRecord(b, u"Inc");    // starts at 27; the asset before it would start at 28
  std::vector<AssetSpan> spans;
  ASSERT_TRUE(FindProgramAssets(b.data(), b.size(), spans));
  ASSERT_EQ(spans.size(), 2u);
  // The span runs backwards, from 28 to 27. Its length must not be taken as 0, which is what the
  // manifest's second entry asks for.
  EXPECT_GT(spans[1].begin, spans[1].end);

  Image stripped(64, 0);
  RefillManifest m;
  m.strippedhash = Sha256Buffer(stripped.data(), stripped.size());
  // The first entry fits the four bytes found at 1 to 5, and offset 40 with length 0 lies inside
  // the 64-byte image. That leaves the backwards span as the reason for -5.
  m.assets = {{1, 4, Sha256Buffer("abcd", 4)}, {40, 0, Sha256Buffer("", 0)}};
  EXPECT_EQ(Refill(stripped, b, WriteManifest(m)).code, -5);
}

TEST(Refill, RecordSearchEdges) {
  struct Case {
    const char* what;
    std::function<void(Image&)> build;
    std::vector<std::pair<uint64_t, uint64_t>> spans;  // empty: none found
  };
  // Padding to a 4-byte boundary is at most three bytes, so of four 0x90 bytes the first belongs
  // to the asset, and an asset's first byte is kept even when it is 0x90. A record needs the
  // marker, a reference in range, a count up to 511 and a whole name without zero units. In the
  // fake-marker case the false record fills bytes 4 to 32, so the real asset starts behind the
  // zero at 32, giving 33 to 36.
  const std::vector<Case> cases = {
      {"four filler bytes keep the first", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c', 0x90, 0x90, 0x90, 0x90});
         PutRecord(b, u"Inc/X");
       }, {{1, 5}}},
      {"a first byte of 0x90 stays", [](Image& b) {
         b.insert(b.end(), {0, 0x90, 0x90, 0x90});
         PutRecord(b, u"Inc/X");
       }, {{1, 2}}},
      {"an asset right after a zero is empty", [](Image& b) {
         b.insert(b.end(), {'a', 'b', 'c', 0});
         PutRecord(b, u"Inc/X");
       }, {{4, 4}}},
      {"no zero before the first asset", [](Image& b) {
         b.insert(b.end(), {'a', 'b', 'c', 'd'});
         PutRecord(b, u"Inc/X");
       }, {{0, 4}}},
      {"Inc text without the marker is no record", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c'});
         PutRecord(b, u"Inc/Fake", 0x400000, 0x7FFFFFFE);
         b.insert(b.end(), {0, 'd', 'e', 'f'});
         PutRecord(b, u"Inc/Y");
       }, {{33, 36}}},
      {"a count over 511 is no record", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c'});
         PutRecord(b, u"Inc/Fake", 0x400000, 0x7FFFFFFF, 512);
       }, {}},
      {"a reference outside the image range is no record", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c'});
         PutRecord(b, u"Inc/Fake", 0x1000000);
       }, {}},
      {"a name running past the end is no record", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c'});
         PutRecord(b, u"Inc/X", 0x400000, 0x7FFFFFFF, 6);
       }, {}},
      {"a zero code unit in the name is no record", [](Image& b) {
         b.insert(b.end(), {0, 'a', 'b', 'c'});
         PutRecord(b, std::u16string(u"Inc/") + char16_t(0) + u"X");
       }, {}},
  };
  for (const Case& c : cases) {
    Image b;
    c.build(b);
    std::vector<AssetSpan> spans;
    const bool found = FindProgramAssets(b.data(), b.size(), spans);
    EXPECT_EQ(found, !c.spans.empty()) << c.what;
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.what;
    for (size_t k = 0; k < spans.size(); ++k) {
      EXPECT_EQ(spans[k].begin, c.spans[k].first) << c.what;
      EXPECT_EQ(spans[k].end, c.spans[k].second) << c.what;
    }
  }
}

TEST(Refill, AtMostSixtyFourAssets) {
  std::vector<std::string> many(64, "x");
  std::vector<AssetSpan> spans;
  Program p = MakeProgram(many);
  EXPECT_TRUE(FindProgramAssets(p.image.data(), p.image.size(), spans));
  EXPECT_EQ(spans.size(), 64u);
  // One asset over the limit makes the whole search fail; the list is not cut to 64.
  many.push_back("y");
  p = MakeProgram(many);
  EXPECT_FALSE(FindProgramAssets(p.image.data(), p.image.size(), spans));
  // Five bytes are less than the 12 in front of a record's name, so the search must cope with an
  // image too short for any record.
  const Image tiny = {'I', 0, 'n', 0, 'c'};
  EXPECT_FALSE(FindProgramAssets(tiny.data(), tiny.size(), spans));
}

}  // namespace
}  // namespace kv::launcher
