// The update check: asks the release listing for the newest release and, when its tag is not
// the installed one, downloads its stripped program and manifest and puts them in place once
// the manifest's signature verifies. Every failure ends the check quietly.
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
