// Byte streams: 32-bit little-endian integers, IEEE single floats, and text lines in 8-bit or
// UTF-8 form (CR LF written; a CR before the LF is dropped when reading).
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "core/String.h"

namespace kv {

class TStream {
 public:
  virtual ~TStream() = default;
  // Raw access; Read returns how many bytes arrived (fewer at the end), Write how many were taken.
  virtual size_t Read(void* dst, size_t n) = 0;
  virtual size_t Write(const void* src, size_t n) = 0;
  virtual int64_t Pos() const = 0;
  virtual int64_t Size() const = 0;
  virtual bool Seek(int64_t pos) = 0;
  virtual void Close() {}
  // Hands what was written so far to the system (a file stream buffers; others need nothing).
  virtual void Flush() {}
  bool Eof() const { return Pos() >= Size(); }

  uint8_t ReadByte();
  int16_t ReadShort();
  int32_t ReadInt();
  float ReadFloat();
  void WriteByte(uint8_t v);
  void WriteShort(int16_t v);
  void WriteInt(int32_t v);
  void WriteFloat(float v);

  // A line up to LF (CR before it dropped); each byte one code unit.
  String ReadLine();
  // A line up to LF decoded from UTF-8 (a leading byte-order mark at position 0 is skipped).
  String ReadLineUtf8();
  void WriteLine(StringView s);      // 8-bit, CR LF
  void WriteLineUtf8(StringView s);  // UTF-8, CR LF
  void WriteBytes(std::string_view s) { Write(s.data(), s.size()); }

  // Everything from the current position to the end.
  std::vector<uint8_t> ReadAll();

 protected:
  // The bytes from the current position to the end where the stream holds them in memory, so
  // that a line is found in one look instead of a read per byte; none (the default) else.
  virtual std::span<const uint8_t> Held() const { return {}; }

 private:
  std::string ReadRawLine();
};

using StreamPtr = std::shared_ptr<TStream>;

// A growable stream in memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}
  size_t Read(void* dst, size_t n) override;
  size_t Write(const void* src, size_t n) override;
  int64_t Pos() const override { return static_cast<int64_t>(pos_); }
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
  bool Seek(int64_t pos) override;
  const std::vector<uint8_t>& Data() const { return data_; }
  std::vector<uint8_t>& Data() { return data_; }

 protected:
  std::span<const uint8_t> Held() const override {
    return pos_ < data_.size() ? std::span<const uint8_t>(data_.data() + pos_, data_.size() - pos_)
                               : std::span<const uint8_t>();
  }

 private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// A stream over a file on disk.
class TFileStream : public TStream {
 public:
  explicit TFileStream(std::FILE* f) : f_(f) {}
  ~TFileStream() override { Close(); }
  size_t Read(void* dst, size_t n) override;
  size_t Write(const void* src, size_t n) override;
  int64_t Pos() const override;
  int64_t Size() const override;
  bool Seek(int64_t pos) override;
  void Close() override;
  void Flush() override;

 private:
  std::FILE* f_;
};

}  // namespace kv
