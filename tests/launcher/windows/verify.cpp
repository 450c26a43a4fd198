// Checks a release signature the way the Windows launcher does (CNG), for the checks under wine:
//   kv_verify <public key file (base64 DER)> <manifest> <signature>
// Prints "verified" or "refused".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "launcher/windows/WindowsPlatform.h"

using namespace kv::launcher;

namespace {

Bytes ReadAll(const wchar_t* path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const Bytes key = ReadAll(argv[1]);
  std::string text(key.begin(), key.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  WindowsPlatform platform(nullptr, text);
  const bool ok = platform.VerifyReleaseSignature(ReadAll(argv[2]), ReadAll(argv[3]));
  std::printf("%s\n", ok ? "verified" : "refused");
  return 0;
}
