/*
 * Finds the embedded assets of the base program and copies them into the blanked one, and writes
 * and reads the manifest that controls this. Assets carry no index of their own: the span found at
 * position k belongs to manifest entry k, so file order and entry order must agree. Digests are
 * compared before the first copy, for each asset, and over the finished image. The writer and the
 * readers share fixed offsets: version at 4, target digest at 8, stripped digest at 40, asset
 * count at 72, entries from 76.
 */
#include "launcher/Refill.h"

#include <algorithm>
#include <cstring>

namespace kv::launcher {

namespace {

// Built byte by byte, so the result depends on neither alignment nor the host's byte order: 01 02
// 00 00 gives 513. The caller must make sure that four bytes are there.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Sha256Digest GetDigest(const uint8_t* p) {
  Sha256Digest d;
  std::memcpy(d.data(), p, d.size());
  return d;
}

// A name record: a reference into the program's image, 0x7FFFFFFF, a count L and L UTF-16
// code units starting "Inc", none of them zero. i is where the text begins.
bool IsNameRecordText(const uint8_t* image, size_t size, size_t i, uint32_t& count) {
  static const uint8_t kInc[6] = {'I', 0, 'n', 0, 'c', 0};
  // The three 32-bit fields lie in the 12 bytes before the text, so a smaller i would read before
  // the image. The caller guarantees the six bytes compared here.
  if (i < 12 || std::memcmp(image + i, kInc, 6) != 0) return false;
  const uint32_t ref = Get32(image + i - 12);
  if (ref < 0x400000u || ref > 0xFFFFFFu) return false;
  if (Get32(image + i - 8) != 0x7FFFFFFFu) return false;
  const uint32_t l = Get32(image + i - 4);
  if (l < 1 || l > 511) return false;
  if (static_cast<uint64_t>(i) + 2ull * l > size) return false;
  for (uint32_t k = 0; k < l; ++k) {
    // A unit is zero only when both its bytes are; plain letters have a zero high byte and must
    // pass.
    if (image[i + 2 * k] == 0 && image[i + 2 * k + 1] == 0) return false;
  }
  count = l;
  return true;
}

}  // namespace

std::vector<uint8_t> WriteManifest(const RefillManifest& manifest) {
  std::vector<uint8_t> b = {'K', 'V', 'L', 'F'};
  Put32(b, 1);
  b.insert(b.end(), manifest.targethash.begin(), manifest.targethash.end());
  b.insert(b.end(), manifest.strippedhash.begin(), manifest.strippedhash.end());
  Put32(b, static_cast<uint32_t>(manifest.assets.size()));
  for (const RefillAsset& a : manifest.assets) {
    Put32(b, a.offset);
    Put32(b, a.length);
    b.insert(b.end(), a.hash.begin(), a.hash.end());
  }
  if (!manifest.tag.empty()) {
    // A longer tag is cut to 127 bytes, since ManifestTag rejects a greater length.
    const size_t n = std::min(manifest.tag.size(), kMaxTagBytes);
    b.insert(b.end(), {'K', 'V', 'T', 'G'});
    Put32(b, static_cast<uint32_t>(n));
    b.insert(b.end(), manifest.tag.begin(), manifest.tag.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return b;
}

bool ManifestTag(const uint8_t* manifest, size_t size, std::string& tag) {
  if (!ManifestHeaderIsValid(manifest, size)) return false;
  // The tag record starts right behind the entries: with two of them at 76 + 80 = 156, its length
  // at 160 and its text at 164. The sum is 64-bit, so a huge count cannot wrap past the size test,
  // which must precede the reads.
  const uint64_t entries = kManifestHeaderSize + uint64_t{kManifestEntrySize} * Get32(manifest + 72);
  if (entries + 8 > size || std::memcmp(manifest + entries, "KVTG", 4) != 0) return false;
  const uint32_t n = Get32(manifest + entries + 4);
  if (n < 1 || n > kMaxTagBytes || entries + 8 + n > size) return false;
  tag.assign(reinterpret_cast<const char*>(manifest + entries + 8), n);
  return true;
}

bool ManifestHeaderIsValid(const uint8_t* manifest, size_t size) {
  return size >= kManifestHeaderSize && std::memcmp(manifest, "KVLF", 4) == 0 && Get32(manifest + 4) == 1;
}

Sha256Digest ManifestTargetHash(const uint8_t* manifest) { return GetDigest(manifest + 8); }
Sha256Digest ManifestStrippedHash(const uint8_t* manifest) { return GetDigest(manifest + 40); }

bool FindProgramAssets(const uint8_t* image, size_t size, std::vector<AssetSpan>& assets) {
  assets.clear();
  struct Record {
    uint64_t start;
    uint32_t count;
  };
  std::vector<Record> records;
  if (size > 5) {
    for (size_t i = 0; i + 6 <= size; ++i) {
      uint32_t l = 0;
      if (!IsNameRecordText(image, size, i, l)) continue;
      if (records.size() == kMaxAssets) return false;
      records.push_back({i - 12, l});
    }
  }
  if (records.empty()) return false;
  // For every asset after the first, the start comes from the previous record: one starting at 100
  // with 5 units has its text at 112 to 122, and (100 + 10 + 15) rounded down to a multiple of 4
  // gives 124. A text that ends on a boundary adds no gap.
  for (size_t k = 0; k < records.size(); ++k) {
    AssetSpan a;
    a.end = records[k].start;
    if (k == 0) {
      // The first asset starts after the last zero byte before it, so it must hold none.
      uint64_t p = a.end;
      while (p > 0 && image[p - 1] != 0) --p;
      a.begin = p;
    } else {
      // The next asset starts at the first 4-byte boundary after the previous record.
      a.begin = (records[k - 1].start + 2ull * records[k - 1].count + 15) & ~uint64_t{3};
    }
    // Up to three filler bytes 0x90 pad an asset to the boundary before its record.
    for (int j = 0; j < 3; ++j) {
      const uint64_t pos = a.end - 1;
      // When the end is 0, pos has wrapped, and the first test stops before it is used as an
      // index. The second keeps at least one byte of the asset: from 40 to 42, only the byte at 41
      // can be dropped.
      if (a.end == 0 || pos <= a.begin || image[pos] != 0x90) break;
      a.end = pos;
    }
    assets.push_back(a);
  }
  return true;
}

RefillResult RefillProgram(uint8_t* stripped, size_t strippedsize, const uint8_t* base, size_t basesize,
                           const uint8_t* manifest, size_t manifestsize) {
  if (!ManifestHeaderIsValid(manifest, manifestsize)) return {-1, "bad manifest"};
  const uint64_t count = Get32(manifest + 72);
  // Only a manifest that is too short fails; further bytes are allowed because the tag record
  // follows the entries.
  if (manifestsize < kManifestHeaderSize + kManifestEntrySize * count) return {-2, "truncated manifest"};
  // This has to run before the loop, which changes the stripped image in place.
  if (Sha256Buffer(stripped, strippedsize) != ManifestStrippedHash(manifest)) {
    return {-3, "stripped exe does not match manifest"};
  }
  std::vector<AssetSpan> assets;
  if (!FindProgramAssets(base, basesize, assets) || assets.size() != count) return {-4, "ROD5.exe assets not found"};
  for (size_t k = 0; k < assets.size(); ++k) {
    const uint8_t* entry = manifest + kManifestHeaderSize + kManifestEntrySize * k;
    const uint64_t offset = Get32(entry);
    const uint64_t length = Get32(entry + 4);
    const AssetSpan& a = assets[k];
    // An asset whose start lies past its end can match no length.
    if (a.begin > a.end || a.end - a.begin != length) return {-5, "ROD5.exe asset is the wrong size"};
    // Both values are 32-bit numbers held in 64 bits, so their sum cannot wrap and slip under the
    // size.
    if (offset + length > strippedsize) return {-6, "manifest offset out of range"};
    if (Sha256Buffer(base + a.begin, length) != GetDigest(entry + 8)) return {-7, "ROD5.exe asset does not match"};
    std::memcpy(stripped + offset, base + a.begin, length);
  }
  // Covers what the checks on single assets do not, such as two entries whose target ranges
  // overlap.
  if (Sha256Buffer(stripped, strippedsize) != ManifestTargetHash(manifest)) {
    return {-8, "refilled exe does not match the target build"};
  }
  return {0, "ok"};
}

}  // namespace kv::launcher
