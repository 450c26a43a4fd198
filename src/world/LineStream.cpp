#include "world/LineStream.h"

#include <string>

#include "world/WorldTable.h"

namespace kv {

namespace {

// The longest line a save may hold, in UTF-16 units: a row of a world table is a few hundred,
// the reports' line a few thousand.
constexpr int64_t kMaxLineUnits = 1 << 16;

// A longer line is a forged or damaged save: reading ends there (the end of the stream), and
// within a save's load the line spends the rest of its rows, so the load is refused as one of
// too many rows.
String Overran(TStream& stream) {
  stream.Seek(stream.Size());
  if (worldtables.rowsleft != SIZE_MAX) {
    LimitTableRows(0);
    TakeTableRow();
  }
  return String();
}

}  // namespace

String TUtf8LineStream::ReadLine() { return stream_ ? stream_->ReadLineUtf8() : String(); }

void TUtf8LineStream::WriteLine(StringView line) {
  if (stream_) stream_->WriteLineUtf8(line);
}

bool TUtf8LineStream::Eof() { return !stream_ || stream_->Eof(); }

void TUtf8LineStream::Close() {
  if (!stream_) return;
  stream_->Close();
  stream_.reset();
}

String TMyStream::ReadLine() {
  if (!stream_) return u"STREAM ERROR";
  if (oldversion == -1) {
    const int64_t start = stream_->Pos();
    uint8_t head[5] = {0, 0, 0, 0, 0};
    const size_t got = stream_->Read(head, 5);
    stream_->Seek(start);
    oldversion = (got == 5 && head[4] == '#') ? 0 : 1;
  }
  if (oldversion == 0) {
    if (stream_->Size() - stream_->Pos() < 4) {
      stream_->Seek(stream_->Size());
      return String();
    }
    const int32_t n = stream_->ReadInt();
    if (n == 0) return String();
    // A negative count, or one that runs past the data left, is a damaged save: the end of the
    // stream, never a huge allocation.
    const int64_t left = (stream_->Size() - stream_->Pos()) / 2;
    if (n < 0 || n > left) {
      stream_->Seek(stream_->Size());
      return String();
    }
    if (n > kMaxLineUnits) return Overran(*stream_);
    const int64_t units = n;
    String out(static_cast<size_t>(units), u'\0');
    for (int64_t i = 0; i < units; ++i) {
      uint8_t b[2];
      stream_->Read(b, 2);
      out[static_cast<size_t>(i)] = static_cast<char16_t>(b[0] | (b[1] << 8));
    }
    return out;
  }
  if (oldversion == 1) {
    // Up to the next LF; every CR of the line is dropped, not only the one before the LF.
    String line;
    uint8_t c = 0;
    while (stream_->Read(&c, 1) == 1 && c != '\n') {
      if (c == '\r') continue;
      if (static_cast<int64_t>(line.size()) == kMaxLineUnits) return Overran(*stream_);
      line.push_back(static_cast<char16_t>(c));
    }
    return line;
  }
  return String();
}

void TMyStream::WriteLine(StringView line) {
  if (!stream_) return;
  stream_->WriteInt(static_cast<int32_t>(line.size()));
  std::string bytes;
  bytes.reserve(line.size() * 2);
  for (char16_t c : line) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  stream_->WriteBytes(bytes);
}

bool TMyStream::Eof() { return !stream_ || stream_->Eof(); }

void TMyStream::Close() {
  if (!stream_) return;
  stream_->Close();
  stream_.reset();
}

}  // namespace kv
