/*
 * Maps normalised asset names to borrowed byte ranges, handed out as raw pointers or wrapped in
 * seekable streams. Registering and looking up build the key the same way, and a stream keeps its
 * own pointer, so later table changes do not affect it. The table takes no lock, so changes must
 * not overlap other calls.
 */
#include "platform/Assets.h"

#include <cstring>
#include <map>

namespace kv {

namespace {
struct TAssetBytes {
  const uint8_t* data;
  size_t size;
  bool lasting;
};

std::map<String, TAssetBytes>& Registry() {
  static std::map<String, TAssetBytes> assets;
  return assets;
}

String AssetKey(const String& name) {
  String k = name;
  for (char16_t& c : k) {
    // Folds ASCII letters only: "Inc\Ball.PNG" becomes "inc/ball.png".
    if (c == u'\\') c = u'/';
    else if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return k;
}
}  // namespace

size_t TReadOnlyStream::Read(void* dst, size_t n) {
  size_t left = pos_ < size_ ? size_ - pos_ : 0;
  if (n > left) n = left;
  // With 10 bytes and pos_ at 8, asking for 5 copies 2; at the end it returns 0.
  if (n) std::memcpy(dst, data_ + pos_, n);
  pos_ += n;
  return n;
}

bool TReadOnlyStream::Seek(int64_t pos) {
  // The end itself is a valid position; a refused seek leaves pos_ unchanged.
  if (pos < 0 || static_cast<uint64_t>(pos) > size_) return false;
  pos_ = static_cast<size_t>(pos);
  return true;
}

void RegisterAsset(const String& name, const uint8_t* data, size_t size, bool lasting) {
  Registry()[AssetKey(name)] = {data, size, lasting};
}

void UnregisterAllAssets() { Registry().clear(); }

bool AssetExists(const String& name) { return Registry().count(AssetKey(name)) != 0; }

bool GetAsset(const String& name, const uint8_t*& data, size_t& size) {
  auto it = Registry().find(AssetKey(name));
  if (it == Registry().end()) return false;
  data = it->second.data;
  size = it->second.size;
  return true;
}

bool GetLastingAsset(const String& name, const uint8_t*& data, size_t& size) {
  auto it = Registry().find(AssetKey(name));
  if (it == Registry().end() || !it->second.lasting) return false;
  data = it->second.data;
  size = it->second.size;
  return true;
}

// Replaced by the generated definition in programs that embed assets.
__attribute__((weak)) void RegisterEmbeddedAssets() {}

StreamPtr OpenAsset(const String& name) {
  const uint8_t* data;
  size_t size;
  if (!GetAsset(name, data, size)) return nullptr;
  return std::make_shared<TReadOnlyStream>(data, size);
}

}  // namespace kv
