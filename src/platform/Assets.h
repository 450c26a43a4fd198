// Assets compiled into the program ("Inc/..."), registered by name at start-up and opened as
// read-only streams. The bytes stay where the program holds them; nothing is copied.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/Stream.h"

namespace kv {

// Registers (or replaces) an asset. Names are compared with "\" as "/" and without regard to
// case, as the game spells them either way. A lasting asset's bytes live as long as the program
// (those compiled into it), so they may be read where they lie for as long as anything wants.
void RegisterAsset(const String& name, const uint8_t* data, size_t size, bool lasting = false);
void UnregisterAllAssets();

bool AssetExists(const String& name);
// A read-only stream over the asset, or nullptr when no asset has that name.
StreamPtr OpenAsset(const String& name);
// The bytes of an asset without a stream; false when it is missing.
bool GetAsset(const String& name, const uint8_t*& data, size_t& size);
// As GetAsset, for a lasting asset only.
bool GetLastingAsset(const String& name, const uint8_t*& data, size_t& size);

// Registers every asset compiled into this program. The source that the build generates from
// the program's asset files (tools/embed/EmbedAssets.cmake) defines it; a program without
// assets gets an empty one.
void RegisterEmbeddedAssets();

// A read-only stream over bytes that someone else owns (assets, zip entries held in memory).
class TReadOnlyStream : public TStream {
 public:
  TReadOnlyStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Read(void* dst, size_t n) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Pos() const override { return static_cast<int64_t>(pos_); }
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  bool Seek(int64_t pos) override;

 protected:
  std::span<const uint8_t> Held() const override {
    return pos_ < size_ ? std::span<const uint8_t>(data_ + pos_, size_ - pos_) : std::span<const uint8_t>();
  }
  void Reset(const uint8_t* data, size_t size) {
    data_ = data;
    size_ = size;
    pos_ = 0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace kv
