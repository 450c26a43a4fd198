// Rebuilding the game program: the shipped program has its embedded "Inc/" assets blanked, and
// the launcher copies them back from the user's installed base program, checked against the
// digests of the manifest "refill.bin".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Hash.h"

namespace kv::launcher {

// The manifest: a 76-byte header of little-endian fields, then one 40-byte entry per asset.
constexpr size_t kManifestHeaderSize = 76;
constexpr size_t kManifestEntrySize = 40;
constexpr size_t kMaxAssets = 64;

struct RefillAsset {
  uint32_t offset = 0;  // where the asset's bytes go in the stripped program
  uint32_t length = 0;
  Sha256Digest hash{};
};

struct RefillManifest {
  Sha256Digest targethash{};    // the rebuilt program
  Sha256Digest strippedhash{};  // the shipped, blanked program
  std::vector<RefillAsset> assets;
  // The tag the release is published under; empty writes none.
  std::string tag;
};

// A release's manifest records its own tag behind the entries, where every reader of the
// entries ignores further bytes: "KVTG", a 32-bit length of 1 to 127, the tag's bytes. It lies
// inside what the release signature covers, so a launcher with no installed.txt (a folder
// set up by hand) still knows which release it holds and takes no older one.
constexpr size_t kMaxTagBytes = 127;

// The manifest's bytes ("KVLF", version 1), with the tag record when the manifest has a tag.
std::vector<uint8_t> WriteManifest(const RefillManifest& manifest);
// The tag a manifest records; false when it records none (an older release) or the record is
// not whole.
bool ManifestTag(const uint8_t* manifest, size_t size, std::string& tag);
// True when the bytes start with a header of the known magic and version (at least 76 bytes).
bool ManifestHeaderIsValid(const uint8_t* manifest, size_t size);
// The target digest of a manifest at least 76 bytes long.
Sha256Digest ManifestTargetHash(const uint8_t* manifest);
Sha256Digest ManifestStrippedHash(const uint8_t* manifest);

// One embedded asset of a program file: its bytes lie at [begin, end).
struct AssetSpan {
  uint64_t begin = 0;
  uint64_t end = 0;
};

// The assets of a program file, found by the name records that follow them, in file order.
// False when there are none or more than 64.
bool FindProgramAssets(const uint8_t* image, size_t size, std::vector<AssetSpan>& assets);

struct RefillResult {
  int code;             // 0, or -1 to -8
  const char* message;  // shown to the user as it stands
};

// Copies the base program's assets into the stripped image (changed in place) and checks every
// step against the manifest. On a non-zero result the image may be partly changed and must be
// discarded.
RefillResult RefillProgram(uint8_t* stripped, size_t strippedsize, const uint8_t* base, size_t basesize,
                           const uint8_t* manifest, size_t manifestsize);

}  // namespace kv::launcher
