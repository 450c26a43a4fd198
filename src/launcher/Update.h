// The update check: asks the release listing for the newest release and, when its tag is newer
// than the installed one, downloads its stripped program and manifest and puts them in place
// once the signature over the tag and the manifest verifies. Every failure ends the check
// quietly.
#pragma once
#include <string>
#include <string_view>

#include "launcher/LauncherPlatform.h"

namespace kv::launcher {

struct UpdateSettings {
  std::string host;   // the listing service's API host (and port, when not 443)
  std::string owner;  // the repository owner
};

// The names of the installed pair, which differ between systems.
struct UpdateFiles {
  std::string stripped;  // "rod5_brasko.stripped"
  std::string manifest;  // "refill.bin"
};

// The release asset holding the detached signature of the manifest.
inline constexpr const char* kSignatureAsset = "refill.bin.sig";
inline constexpr size_t kListingLimit = 262144;
// The most each download may bring: the stripped program, the manifest, the signature.
inline constexpr int64_t kStrippedLimit = 512ll << 20;
inline constexpr int64_t kManifestLimit = 1ll << 20;
inline constexpr int64_t kSignatureLimit = 64ll << 10;

// What the release signature covers: the release's tag and its manifest, as
// "rod5-release\n" + tag + "\n" + the manifest's bytes. A manifest signed for one tag does
// not verify under another, so the listing cannot pass an old release off as a new one.
Bytes SignedReleaseBytes(const std::string& tag, const Bytes& manifest);

// Whether tag names a later release than installed: the numbers in the tags compared as
// numbers, part by part ("v1.10" after "v1.9"), the other characters as text. An empty installed
// tag (nothing installed yet) takes any tag.
bool TagIsNewer(const std::string& tag, const std::string& installed);

std::string ListingUrl(const UpdateSettings& settings);

// The first quoted key anywhere in the text (also inside a value), then ":" and a quoted value,
// copied up to the next quote with backslashes making the next character literal. At most
// size - 1 characters. out is untouched when nothing is found.
bool JsonFindString(std::string_view text, std::string_view key, std::string& out, size_t size);

// The first "browser_download_url" before bound whose value ends with the file name.
bool FindAssetUrl(std::string_view text, size_t bound, std::string_view name, std::string& url);

void CheckForUpdate(LauncherPlatform& platform, const UpdateSettings& settings, const UpdateFiles& files,
                    const std::string& launcherdir);

}  // namespace kv::launcher
