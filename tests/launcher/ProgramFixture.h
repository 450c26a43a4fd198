// Program images laid out the way the game embeds its assets, and the release made from them.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/Hash.h"
#include "launcher/Refill.h"

namespace kv::launcher::test {

using Image = std::vector<uint8_t>;

inline void Put32(Image& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutRecord(Image& b, const std::u16string& name, uint32_t ref = 0x400000, uint32_t marker = 0x7FFFFFFF,
               uint32_t count = 0) {
  Put32(b, ref);
  Put32(b, marker);
  Put32(b, count ? count : static_cast<uint32_t>(name.size()));
  for (char16_t c : name) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
}

// A program image laid out as the game embeds its assets: some code, a zero, then each asset,
// 0x90 filler to a 4-byte boundary, its name record and zeros to the next boundary.
struct Program {
  Image image;
  std::vector<AssetSpan> spans;
};

inline Program MakeProgram(const std::vector<std::string>& assets, const std::string& tail = "trailing code") {
  Program p;
  p.image.assign({0x55, 0x48, 0x89, 0xE5, 0x00, 0x00, 0x00, 0x00});
  for (size_t k = 0; k < assets.size(); ++k) {
    const size_t begin = p.image.size();
    p.image.insert(p.image.end(), assets[k].begin(), assets[k].end());
    p.spans.push_back({begin, p.image.size()});
    while (p.image.size() % 4) p.image.push_back(0x90);
    PutRecord(p.image, u"Inc/Asset" + std::u16string(1, static_cast<char16_t>(u'A' + k)) + u".bin");
    while (p.image.size() % 4) p.image.push_back(0);
  }
  p.image.insert(p.image.end(), tail.begin(), tail.end());
  return p;
}

inline std::string Binary(size_t n, uint8_t seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7) & 0xFF);
  return s;
}

// The release side: blank the assets and describe them.
struct Release {
  Image stripped;
  Image manifest;
};

inline Release MakeRelease(const Program& target) {
  Release r;
  r.stripped = target.image;
  RefillManifest m;
  m.targethash = Sha256Buffer(target.image.data(), target.image.size());
  for (const AssetSpan& s : target.spans) {
    RefillAsset a;
    a.offset = static_cast<uint32_t>(s.begin);
    a.length = static_cast<uint32_t>(s.end - s.begin);
    a.hash = Sha256Buffer(target.image.data() + s.begin, a.length);
    std::memset(r.stripped.data() + s.begin, 0, a.length);
    m.assets.push_back(a);
  }
  m.strippedhash = Sha256Buffer(r.stripped.data(), r.stripped.size());
  r.manifest = WriteManifest(m);
  return r;
}

}  // namespace kv::launcher::test
