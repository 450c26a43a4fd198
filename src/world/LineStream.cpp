#include "world/LineStream.h"

#include <string>

namespace kv {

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
    String line = stream_->ReadLine();
    std::erase(line, u'\r');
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
