// kv_release: makes a release of the game for the launcher.
//
//   kv_release <built game> <private key PEM> <out folder> <tag>
//       writes <out>/rod5_brasko.stripped (the game with its "Inc/" assets blanked),
//       <out>/refill.bin (the manifest, which records the tag) and <out>/refill.bin.sig (the
//       SHA-256 signature of the release's tag with the manifest, SignedReleaseBytes in
//       launcher/Update.h). The tag is the one the release is published under; the launcher
//       installs only a later one.
//   kv_release --public-key <private key PEM>
//       prints the public key in the form the build setting KV_RELEASE_PUBLIC_KEY takes.
//
// The private key stays with whoever makes releases; it is read from the path given here and
// never copied anywhere.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Hash.h"
#include "launcher/Refill.h"
#include "launcher/Update.h"
#include "launcher/linux/LinuxPlatform.h"
#include "launcher/linux/ReleaseKeys.h"

using namespace kv::launcher;

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "kv_release: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--public-key") == 0) {
    EVP_PKEY* key = ReadPrivateKey(argv[2]);
    if (!key) return Fail(std::string("cannot read the private key ") + argv[2]);
    std::printf("%s\n", PublicKeyBase64(key).c_str());
    EVP_PKEY_free(key);
    return 0;
  }
  if (argc != 5 || argv[4][0] == '\0') {
    std::fprintf(stderr, "usage: kv_release <built game> <private key PEM> <out folder> <tag>\n"
                         "       kv_release --public-key <private key PEM>\n");
    return 2;
  }
  LinuxPlatform files({}, nullptr);
  Bytes game;
  if (!files.ReadWholeFile(argv[1], game)) return Fail(std::string("cannot read ") + argv[1]);
  std::vector<AssetSpan> spans;
  if (!FindProgramAssets(game.data(), game.size(), spans)) return Fail("no embedded assets found (or more than 64)");

  const std::string tag = argv[4];
  // The launcher reads at most this much of a listed tag, so a longer one never verifies.
  if (tag.size() > kMaxTagBytes) return Fail("the tag is longer than 127 bytes");
  RefillManifest manifest;
  manifest.tag = tag;
  manifest.targethash = kv::Sha256Buffer(game.data(), game.size());
  Bytes stripped = game;
  for (const AssetSpan& a : spans) {
    if (a.begin > a.end || a.end > 0xFFFFFFFFu) return Fail("an asset lies where the manifest cannot say");
    RefillAsset e;
    e.offset = static_cast<uint32_t>(a.begin);
    e.length = static_cast<uint32_t>(a.end - a.begin);
    e.hash = kv::Sha256Buffer(game.data() + a.begin, e.length);
    std::memset(stripped.data() + a.begin, 0, e.length);
    manifest.assets.push_back(e);
  }
  manifest.strippedhash = kv::Sha256Buffer(stripped.data(), stripped.size());
  const Bytes bin = WriteManifest(manifest);

  // The release must rebuild into the game it came from, or it is no release.
  Bytes check = stripped;
  const RefillResult r = RefillProgram(check.data(), check.size(), game.data(), game.size(), bin.data(), bin.size());
  if (r.code != 0) return Fail(std::string("the release does not rebuild: ") + r.message);

  EVP_PKEY* key = ReadPrivateKey(argv[2]);
  if (!key) return Fail(std::string("cannot read the private key ") + argv[2]);
  Bytes signature;
  const Bytes signedbytes = SignedReleaseBytes(tag, bin);
  const bool signedok = SignSha256(key, signedbytes, signature);
  const std::string publickey = PublicKeyBase64(key);
  EVP_PKEY_free(key);
  if (!signedok) return Fail("cannot sign the manifest");
  if (!VerifySignatureWithKey(publickey, signedbytes.data(), signedbytes.size(), signature)) {
    return Fail("the signature does not verify (the launcher takes RSA of 2048 bits or more, or EC P-256)");
  }

  const std::string out = argv[3];
  files.MakeFolder(out);
  if (!files.WriteWholeFile(out + "/rod5_brasko.stripped", stripped.data(), stripped.size()) ||
      !files.WriteWholeFile(out + "/refill.bin", bin.data(), bin.size()) ||
      !files.WriteWholeFile(out + "/" + kSignatureAsset, signature.data(), signature.size())) {
    return Fail("cannot write into " + out);
  }
  std::printf("%zu assets blanked; target %s\n", spans.size(), kv::DigestHex(manifest.targethash).c_str());
  return 0;
}
