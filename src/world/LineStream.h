// The line sources the world tables are read from and written to. A master data file is UTF-8
// text lines; a career save holds the same tables as length-prefixed UTF-16 strings. The table
// readers and writers see only TLineStream, so both go through one code path.
#pragma once
#include <memory>

#include "core/Stream.h"

namespace kv {

class TLineStream {
 public:
  virtual ~TLineStream() = default;
  // The next line without its line end; "" at the end of the stream.
  virtual String ReadLine() = 0;
  virtual void WriteLine(StringView line) = 0;
  virtual bool Eof() = 0;
  // Releases the underlying stream (a file is flushed and closed); later reads see the end.
  virtual void Close() = 0;
};

using LineStream = std::shared_ptr<TLineStream>;

// UTF-8 text lines over a byte stream: CR LF written, a CR before the LF dropped on reading.
class TUtf8LineStream : public TLineStream {
 public:
  explicit TUtf8LineStream(StreamPtr stream) : stream_(std::move(stream)) {}
  ~TUtf8LineStream() override { Close(); }
  String ReadLine() override;
  void WriteLine(StringView line) override;
  bool Eof() override;
  void Close() override;
  const StreamPtr& Stream() const { return stream_; }

 private:
  StreamPtr stream_;
};

// The career save's payload. Writing: each line is a 32-bit little-endian count of UTF-16 code
// units followed by the units (little-endian), with no line end. Reading accepts that form and
// the older one of 8-bit text lines; the first read decides which by the byte after the first
// count, which is "#" only in the length-prefixed form (the version line comes first).
class TMyStream : public TLineStream {
 public:
  explicit TMyStream(StreamPtr stream) : stream_(std::move(stream)) {}
  String ReadLine() override;
  void WriteLine(StringView line) override;
  bool Eof() override;
  void Close() override;
  const StreamPtr& Stream() const { return stream_; }

  // -1 until the first line was read, then 0 length-prefixed, 1 plain text lines.
  int oldversion = -1;

 private:
  StreamPtr stream_;
};

// A save payload being built in memory.
class TMyBankStream : public TMyStream {
 public:
  TMyBankStream() : TMyStream(std::make_shared<TMemoryStream>()) {}
  explicit TMyBankStream(std::shared_ptr<TMemoryStream> bank) : TMyStream(std::move(bank)) {}
  static std::shared_ptr<TMyBankStream> Create(std::shared_ptr<TMemoryStream> bank) {
    return std::make_shared<TMyBankStream>(std::move(bank));
  }
};

}  // namespace kv
