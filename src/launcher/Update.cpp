#include "launcher/Update.h"

#include <algorithm>

#include "core/Hash.h"
#include "launcher/Refill.h"

namespace kv::launcher {

namespace {

constexpr std::string_view kUrlKey = "\"browser_download_url\"";

std::string Quoted(std::string_view key) {
  std::string q = "\"";
  q += key;
  q += '"';
  return q;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The installed tag without trailing line ends and spaces, at most 127 bytes of the file.
std::string ReadInstalledTag(LauncherPlatform& platform, const std::string& path) {
  Bytes b;
  if (!platform.ReadWholeFile(path, b)) return {};
  if (b.size() > 127) b.resize(127);
  std::string tag(b.begin(), b.end());
  while (!tag.empty() && (tag.back() == '\n' || tag.back() == '\r' || tag.back() == ' ')) tag.pop_back();
  return tag;
}

// The next part of a tag: a run of digits or a run of other characters.
std::string_view NextPart(std::string_view s, size_t& i) {
  const size_t start = i;
  const bool digits = s[i] >= '0' && s[i] <= '9';
  while (i < s.size() && (s[i] >= '0' && s[i] <= '9') == digits) ++i;
  return s.substr(start, i - start);
}

int CompareNumbers(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a[0] == '0') a.remove_prefix(1);
  while (b.size() > 1 && b[0] == '0') b.remove_prefix(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

// A manifest that records a tag must record the one it is listed under (the signature binds the
// listed tag already; this keeps the record itself honest).
bool RecordsNoOtherTag(const Bytes& manifest, const std::string& tag) {
  std::string recorded;
  return !ManifestTag(manifest.data(), manifest.size(), recorded) || recorded == tag;
}

void WriteTextFile(LauncherPlatform& platform, const std::string& path, const std::string& text) {
  platform.WriteWholeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

Bytes SignedReleaseBytes(const std::string& tag, const Bytes& manifest) {
  const std::string head = "rod5-release\n" + tag + "\n";
  Bytes b(head.size() + manifest.size());
  std::copy(head.begin(), head.end(), b.begin());
  std::copy(manifest.begin(), manifest.end(), b.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return b;
}

bool TagIsNewer(const std::string& tag, const std::string& installed) {
  if (installed.empty()) return !tag.empty();
  size_t i = 0, j = 0;
  while (i < tag.size() && j < installed.size()) {
    const std::string_view a = NextPart(tag, i), b = NextPart(installed, j);
    const bool numa = a[0] >= '0' && a[0] <= '9', numb = b[0] >= '0' && b[0] <= '9';
    const int c = numa && numb ? CompareNumbers(a, b) : a.compare(b);
    if (c != 0) return c > 0;
  }
  return i < tag.size();
}

std::string ListingUrl(const UpdateSettings& settings) {
  return "https://" + settings.host + "/repos/" + settings.owner + "/rod5-brasko/releases?per_page=5";
}

bool JsonFindString(std::string_view text, std::string_view key, std::string& out, size_t size) {
  const std::string quoted = Quoted(key);
  size_t p = text.find(quoted);
  if (p == std::string_view::npos) return false;
  p = text.find(':', p + quoted.size());
  if (p == std::string_view::npos) return false;
  ++p;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  if (p >= text.size() || text[p] != '"') return false;
  ++p;
  std::string value;
  while (p < text.size() && text[p] != '"' && value.size() + 1 < size) {
    if (text[p] == '\\' && p + 1 < text.size()) ++p;
    value += text[p++];
  }
  out = std::move(value);
  return true;
}

bool FindAssetUrl(std::string_view text, size_t bound, std::string_view name, std::string& url) {
  size_t p = text.find(kUrlKey);
  while (p != std::string_view::npos && p < bound) {
    std::string value;
    if (JsonFindString(text.substr(p), "browser_download_url", value, 512) && EndsWith(value, name)) {
      url = std::move(value);
      return true;
    }
    p = text.find(kUrlKey, p + kUrlKey.size());
  }
  return false;
}

void CheckForUpdate(LauncherPlatform& platform, const UpdateSettings& settings, const UpdateFiles& files,
                    const std::string& launcherdir) {
  platform.Progress(10, "Checking for updates...");
  const std::string dir = launcherdir + platform.PathSeparator();

  std::string reply;
  {
    Bytes body;
    if (!platform.HttpsGet(ListingUrl(settings), kListingLimit, body) || body.empty()) return;
    if (body.size() > kListingLimit) body.resize(kListingLimit);
    reply.assign(body.begin(), body.end());
  }
  std::string tag;
  if (!JsonFindString(reply, "tag_name", tag, 128)) return;
  // Only the newest release's assets lie before the second release's tag.
  const std::string tagkey = Quoted("tag_name");
  size_t bound = reply.find(tagkey);
  bound = reply.find(tagkey, bound + tagkey.size());
  if (bound == std::string::npos) bound = reply.size();

  WriteTextFile(platform, dir + "version.txt", tag);
  std::string installed = ReadInstalledTag(platform, dir + "installed.txt");
  // Nothing installed by the launcher yet (a folder set up by hand): the installed manifest
  // says which release it is, so a first run takes no older one either.
  if (installed.empty()) {
    Bytes current;
    if (platform.ReadWholeFile(dir + files.manifest, current)) ManifestTag(current.data(), current.size(), installed);
  }
  // Only a later release: the listing is unsigned, and the signature below binds its tag.
  if (!TagIsNewer(tag, installed)) return;

  std::string strippedurl, manifesturl, signatureurl;
  if (!FindAssetUrl(reply, bound, files.stripped, strippedurl) ||
      !FindAssetUrl(reply, bound, files.manifest, manifesturl) ||
      !FindAssetUrl(reply, bound, kSignatureAsset, signatureurl)) {
    return;
  }
  // The listing names where to download from, but only over https.
  for (const std::string* u : {&strippedurl, &manifesturl, &signatureurl}) {
    if (u->rfind("https://", 0) != 0) return;
  }
  reply.clear();
  platform.Progress(15, "Downloading update...");

  const std::string strippeddl = dir + files.stripped + ".dl";
  const std::string manifestdl = dir + files.manifest + ".dl";
  const std::string signaturedl = dir + kSignatureAsset + ".dl";
  auto cleanup = [&] {
    platform.RemoveFile(strippeddl);
    platform.RemoveFile(manifestdl);
    platform.RemoveFile(signaturedl);
  };
  if (platform.DownloadToFile(strippedurl, strippeddl, kStrippedLimit) <= 0 ||
      platform.DownloadToFile(manifesturl, manifestdl, kManifestLimit) <= 8 ||
      platform.DownloadToFile(signatureurl, signaturedl, kSignatureLimit) <= 0) {
    cleanup();
    return;
  }

  // The origin: the manifest is signed by the project, and the manifest names the digest of the
  // stripped program (and of the program the launcher will build from it).
  Bytes manifest, signature;
  std::string strippedhex;
  const bool verified = platform.ReadWholeFile(manifestdl, manifest) &&
                        platform.ReadWholeFile(signaturedl, signature) &&
                        manifest.size() >= kManifestHeaderSize &&
                        platform.VerifyReleaseSignature(SignedReleaseBytes(tag, manifest), signature) &&
                        ManifestHeaderIsValid(manifest.data(), manifest.size()) &&
                        RecordsNoOtherTag(manifest, tag) &&
                        platform.FileDigestHex(strippeddl, strippedhex) &&
                        strippedhex == DigestHex(ManifestStrippedHash(manifest.data()));
  platform.RemoveFile(signaturedl);
  if (!verified) {
    cleanup();
    return;
  }
  // Renamed over the installed pair, never deleted first: should the second move fail, the
  // installed manifest still matches the program built from it, and the game still starts.
  if (!platform.RenameOver(strippeddl, dir + files.stripped) || !platform.RenameOver(manifestdl, dir + files.manifest)) {
    cleanup();
    return;
  }
  WriteTextFile(platform, dir + "installed.txt", tag);
}

}  // namespace kv::launcher
