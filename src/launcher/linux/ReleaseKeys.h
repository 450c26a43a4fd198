// The release signature: SHA-256 signed with the project's key (RSA of at least 2048 bits with
// PKCS #1 v1.5 padding, or ECDSA P-256 in its DER form), schemes that Windows' own crypto can
// check as well. Public keys travel as base64 of their DER SubjectPublicKeyInfo.
#pragma once
#include <openssl/evp.h>

#include <string>

#include "launcher/LauncherPlatform.h"

namespace kv::launcher {

// Null when the PEM file cannot be read.
EVP_PKEY* ReadPrivateKey(const char* path);
std::string PublicKeyBase64(EVP_PKEY* key);
bool SignSha256(EVP_PKEY* key, const Bytes& data, Bytes& signature);
bool VerifySignatureWithKey(const std::string& publickey, const uint8_t* data, size_t count, const Bytes& signature);

}  // namespace kv::launcher
