/*
 * Reads a PEM private key, exports its public half as base64, and signs and checks data with
 * SHA-256 through OpenSSL. Verification starts from the base64 text, decodes it to DER, parses the
 * key and accepts only certain key types and sizes before it looks at the signature. Failures come
 * back as null, an empty string or false, and the caller owns the key that ReadPrivateKey returns.
 */
#include "launcher/linux/ReleaseKeys.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

namespace kv::launcher {

namespace {

bool Base64Decode(const std::string& text, Bytes& out) {
  std::string clean;
  for (char ch : text) {
    if (ch != '\n' && ch != '\r' && ch != ' ') clean += ch;
  }
  if (clean.empty() || clean.size() % 4 != 0) return false;
  out.resize(clean.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts padding as zero bytes, so those are cut off again: "TWE=" decodes to 3
  // bytes with one '=', leaving 2.
  size_t pad = 0;
  while (pad < 2 && clean[clean.size() - 1 - pad] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return true;
}

}  // namespace

EVP_PKEY* ReadPrivateKey(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  return key;
}

std::string PublicKeyBase64(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  const int n = i2d_PUBKEY(key, &der);
  if (n <= 0) return {};
  // One byte more than the text, for the NUL that EVP_EncodeBlock writes: 91 DER bytes need 4 * 31
  // + 1 = 125, and the resize below leaves 124.
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  const int m = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), der, n);
  OPENSSL_free(der);
  out.resize(static_cast<size_t>(m));
  return out;
}

bool SignSha256(EVP_PKEY* key, const Bytes& data, Bytes& signature) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t n = 0;
  bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &n, data.data(), data.size()) == 1;
  if (ok) {
    // The first call gives only an upper bound; an ECDSA signature may come out shorter, so the
    // second resize trims to the real length.
    signature.resize(n);
    ok = EVP_DigestSign(ctx, signature.data(), &n, data.data(), data.size()) == 1;
    signature.resize(n);
  }
  EVP_MD_CTX_free(ctx);
  return ok;
}

bool VerifySignatureWithKey(const std::string& publickey, const uint8_t* data, size_t count, const Bytes& signature) {
  Bytes der;
  if (!Base64Decode(publickey, der)) return false;
  const unsigned char* p = der.data();
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
  if (!key) return false;
  // Only the two schemes the Windows launcher can check as well.
  const int kind = EVP_PKEY_get_base_id(key);
  bool ok = (kind == EVP_PKEY_RSA && EVP_PKEY_get_bits(key) >= 2048) || (kind == EVP_PKEY_EC && EVP_PKEY_get_bits(key) == 256);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ok = ok && ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
       EVP_DigestVerify(ctx, signature.data(), signature.size(), data, count) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok;
}

}  // namespace kv::launcher
