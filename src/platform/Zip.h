// Zip archives with one deflated entry: the career saves (with a password) and the replays.
//
// The system's libminizip cannot decrypt and encrypts with a broken key schedule on 64-bit, so
// minizip is used in raw mode only; deflate, inflate and the traditional PKWARE cipher are ours.
// As the game's files have it, the encryption header's last two bytes hold 0 instead of the
// entry's CRC, and on reading they are not checked: a wrong password shows up as an inflate
// error or a CRC mismatch, which fails the open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Stream.h"

namespace kv {

// The traditional PKWARE stream cipher (32-bit keys, as the format defines them).
class TZipCrypto {
 public:
  explicit TZipCrypto(std::string_view password);
  uint8_t Encrypt(uint8_t plain);
  uint8_t Decrypt(uint8_t cipher);

 private:
  void Update(uint8_t plain);
  uint8_t KeyByte() const;
  uint32_t k0_ = 0x12345678u, k1_ = 0x23456789u, k2_ = 0x34567890u;
};

// Reads the entry (found without regard to case) whole and returns a read-only stream over its
// bytes; Size() is the uncompressed size. An empty password reads an unencrypted entry. nullptr
// when the archive or entry is missing, damaged or truncated, not a regular file, or the
// password is wrong, and when the entry holds more than limit bytes: inflating stops there,
// whatever the headers say.
StreamPtr OpenZipEntry(const String& archive, const String& entry,
                       const std::string& password = std::string(), uint64_t limit = 1ull << 30);

// The first bytes (at most `bytes`) of the entry, inflated no further: enough to show what a file
// is without reading all of it. An entry no longer than `bytes` is checked whole against its CRC;
// a longer one must give `bytes` bytes. nullptr as above, and for a wrong password.
StreamPtr OpenZipEntryHead(const String& archive, const String& entry, const std::string& password,
                           size_t bytes);

// Writes a new archive (replacing any file of that name) with the one entry, deflated at the
// default level with raw window bits -15 and memory level 8, encrypted when a password is
// given. The archive is written beside its name (created anew, never through a link or over
// another file) and moved into place at the end, so a failed write leaves the old file as it
// was; every write, the flush to the disk, the close and the move are checked. False on failure.
bool WriteZipEntry(const String& archive, const String& entry, const void* data, size_t size,
                   const std::string& password = std::string());

// Tests: the next WriteZipEntry stops after that many bytes of the entry's data have gone to
// the disk and fails, as a full disk or a crash half way would leave it.
void FailNextZipWrite(size_t bytes);

// A stream that collects what is written and writes the archive on Close() (or when dropped).
class TZipWriteStream : public TStream {
 public:
  TZipWriteStream(const String& archive, const String& entry, std::string password);
  ~TZipWriteStream() override;
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void* src, size_t n) override;
  int64_t Pos() const override { return static_cast<int64_t>(data_.size()); }
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
  bool Seek(int64_t pos) override { return pos == Pos(); }
  void Close() override;
  // Whether the archive was written (after Close).
  bool Written() const { return written_; }

 private:
  String archive_, entry_;
  std::string password_;
  std::vector<uint8_t> data_;
  bool closed_ = false;
  bool written_ = false;
};

std::shared_ptr<TZipWriteStream> CreateZipEntry(const String& archive, const String& entry,
                                                const std::string& password = std::string());

}  // namespace kv
