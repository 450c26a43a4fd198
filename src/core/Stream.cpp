/*
 * Builds typed values, text lines and whole-stream reads on the virtual Read, Write, Seek and Pos,
 * then supplies those for memory and for a C file. Numbers are assembled byte by byte, so the
 * host's byte order does not matter. Both line readers go through ReadRawLine, which leaves the
 * position just past the LF, and differ only in how they decode the bytes.
 */
#include "core/Stream.h"

#include <cstring>

namespace kv {

uint8_t TStream::ReadByte() {
  uint8_t b = 0;
  // At the end nothing arrives and the preset 0 is returned, so only Eof tells it from a real
  // zero.
  Read(&b, 1);
  return b;
}

int16_t TStream::ReadShort() {
  uint8_t b[2] = {0, 0};
  Read(b, 2);
  return static_cast<int16_t>(b[0] | (b[1] << 8));
}

int32_t TStream::ReadInt() {
  uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  // Widened to unsigned first, since a top byte of 0x80 or more shifted by 24 would reach int's
  // sign bit.
  return static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
}

float TStream::ReadFloat() {
  int32_t i = ReadInt();
  float f;
  std::memcpy(&f, &i, 4);
  return f;
}

void TStream::WriteByte(uint8_t v) { Write(&v, 1); }

void TStream::WriteShort(int16_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  uint8_t b[2] = {uint8_t(u & 0xFF), uint8_t(u >> 8)};
  Write(b, 2);
}

void TStream::WriteInt(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  Write(b, 4);
}

void TStream::WriteFloat(float v) {
  int32_t i;
  std::memcpy(&i, &v, 4);
  WriteInt(i);
}

std::string TStream::ReadRawLine() {
  std::string line;
  if (const std::span<const uint8_t> held = Held(); !held.empty()) {
    const auto* end = static_cast<const uint8_t*>(std::memchr(held.data(), '\n', held.size()));
    const size_t n = end ? size_t(end - held.data()) : held.size();
    line.assign(reinterpret_cast<const char*>(held.data()), n);
    // Steps over the LF only if one was found: "ab\r\ncd" gives n = 3, moves 4 bytes and returns
    // "ab".
    Seek(Pos() + int64_t(n + (end ? 1 : 0)));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  char c;
  while (Read(&c, 1) == 1) {
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

String TStream::ReadLine() { return FromLatin1(ReadRawLine()); }

String TStream::ReadLineUtf8() {
  // Taken before the read, which moves the position.
  bool atStart = Pos() == 0;
  std::string line = ReadRawLine();
  if (atStart && line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF &&
      static_cast<unsigned char>(line[1]) == 0xBB && static_cast<unsigned char>(line[2]) == 0xBF) {
    line.erase(0, 3);
  }
  return FromUtf8(line);
}

void TStream::WriteLine(StringView s) {
  std::string b = ToLatin1(s);
  b += "\r\n";
  Write(b.data(), b.size());
}

void TStream::WriteLineUtf8(StringView s) {
  std::string b = ToUtf8(s);
  b += "\r\n";
  Write(b.data(), b.size());
}

std::vector<uint8_t> TStream::ReadAll() {
  std::vector<uint8_t> out;
  // Only a hint for the reservation; the loop runs until a read returns nothing.
  int64_t left = Size() - Pos();
  if (left > 0) out.reserve(static_cast<size_t>(left));
  uint8_t buf[16384];
  size_t n;
  while ((n = Read(buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  return out;
}

size_t TMemoryStream::Read(void* dst, size_t n) {
  // Data() lets a caller shrink the store below pos_, so the subtraction is guarded against
  // wrapping.
  size_t left = pos_ < data_.size() ? data_.size() - pos_ : 0;
  if (n > left) n = left;
  if (n) std::memcpy(dst, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* src, size_t n) {
  // Overwrites in place and grows only past the end: 4 bytes at position 8 of 10 make the size 12.
  if (pos_ + n > data_.size()) data_.resize(pos_ + n);
  if (n) std::memcpy(data_.data() + pos_, src, n);
  pos_ += n;
  return n;
}

bool TMemoryStream::Seek(int64_t pos) {
  if (pos < 0 || pos > static_cast<int64_t>(data_.size())) return false;
  pos_ = static_cast<size_t>(pos);
  return true;
}

size_t TFileStream::Read(void* dst, size_t n) { return f_ ? std::fread(dst, 1, n, f_) : 0; }
size_t TFileStream::Write(const void* src, size_t n) { return f_ ? std::fwrite(src, 1, n, f_) : 0; }
int64_t TFileStream::Pos() const { return f_ ? static_cast<int64_t>(std::ftell(f_)) : 0; }

int64_t TFileStream::Size() const {
  if (!f_) return 0;
  long here = std::ftell(f_);
  std::fseek(f_, 0, SEEK_END);
  long end = std::ftell(f_);
  // Measuring moved the file position, so it is put back.
  std::fseek(f_, here, SEEK_SET);
  return end;
}

bool TFileStream::Seek(int64_t pos) { return f_ && std::fseek(f_, static_cast<long>(pos), SEEK_SET) == 0; }

void TFileStream::Flush() {
  if (f_) std::fflush(f_);
}

void TFileStream::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

}  // namespace kv
