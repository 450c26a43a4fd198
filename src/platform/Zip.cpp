#include "platform/Zip.h"

#include <ioapi.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/NativeFiles.h"

namespace kv {

namespace {

// Entries larger than this are taken for damage, not data (no save or replay comes near it).
constexpr uint64_t kMaxEntrySize = 1ull << 30;

class TOwnedReadStream : public TReadOnlyStream {
 public:
  explicit TOwnedReadStream(std::vector<uint8_t> bytes)
      : TReadOnlyStream(nullptr, 0), bytes_(std::move(bytes)) {
    Reset(bytes_.data(), bytes_.size());
  }

 private:
  std::vector<uint8_t> bytes_;
};

uint32_t Crc32Of(const uint8_t* p, size_t n) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (n > 0) {
    uInt chunk = n > (1u << 30) ? (1u << 30) : static_cast<uInt>(n);
    crc = crc32(crc, p, chunk);
    p += chunk;
    n -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

// Raw inflate (no zlib header) of exactly `expected` bytes; false on any error or size mismatch.
// With head set, stops once `expected` bytes have come and takes whatever came by then.
// With head set, inflating stops after `expected` bytes and *ended tells whether the stream
// finished before that.
bool InflateRaw(const uint8_t* src, size_t n, uint64_t expected, std::vector<uint8_t>& out,
                bool head = false, bool* ended = nullptr) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  out.clear();
  // The size is the archive's word, not a fact: start small and grow with what really comes.
  out.resize(static_cast<size_t>(std::min<uint64_t>(expected, 64u << 10)) + 1);
  zs.next_in = const_cast<Bytef*>(src);
  zs.avail_in = static_cast<uInt>(n);
  size_t have = 0;
  int r = Z_OK;
  while (r == Z_OK) {
    if (head && have >= expected) break;
    if (have == out.size()) {
      if (out.size() > expected) break;  // more output than the entry claims
      out.resize(std::min<uint64_t>(out.size() * 2, expected + 1));
    }
    zs.next_out = out.data() + have;
    zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - have, 1u << 30));
    size_t before = zs.avail_out;
    r = inflate(&zs, Z_NO_FLUSH);
    have += before - zs.avail_out;
    if (r == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out before the end
  }
  inflateEnd(&zs);
  if (head) {
    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return false;
    if (ended) *ended = r == Z_STREAM_END;
    out.resize(std::min<uint64_t>(have, expected));
    return true;
  }
  if (r != Z_STREAM_END || have != expected) return false;
  out.resize(have);
  return true;
}

bool DeflateRaw(const uint8_t* src, size_t n, std::vector<uint8_t>& out) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  out.resize(deflateBound(&zs, static_cast<uLong>(n)) + 16);
  zs.next_in = const_cast<Bytef*>(src);
  zs.avail_in = static_cast<uInt>(n);
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int r = deflate(&zs, Z_FINISH);
  size_t produced = out.size() - zs.avail_out;
  deflateEnd(&zs);
  if (r != Z_STREAM_END) return false;
  out.resize(produced);
  return true;
}

std::string EntryName(const String& entry) {
  std::string s = ToUtf8(entry);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace

TZipCrypto::TZipCrypto(std::string_view password) {
  for (unsigned char c : password) Update(c);
}

void TZipCrypto::Update(uint8_t plain) {
  const z_crc_t* table = get_crc_table();
  k0_ = static_cast<uint32_t>(table[(k0_ ^ plain) & 0xff]) ^ (k0_ >> 8);
  k1_ = (k1_ + (k0_ & 0xff)) * 134775813u + 1u;
  k2_ = static_cast<uint32_t>(table[(k2_ ^ (k1_ >> 24)) & 0xff]) ^ (k2_ >> 8);
}

uint8_t TZipCrypto::KeyByte() const {
  uint32_t t = (k2_ & 0xffff) | 2;
  return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
}

uint8_t TZipCrypto::Encrypt(uint8_t plain) {
  uint8_t c = plain ^ KeyByte();
  Update(plain);
  return c;
}

uint8_t TZipCrypto::Decrypt(uint8_t cipher) {
  uint8_t p = cipher ^ KeyByte();
  Update(p);
  return p;
}

namespace {

// Reads the entry's stored bytes (decrypted, the encryption header dropped) and its header;
// false when the archive, the entry or its size is not as it must be. limit bounds the stored
// bytes (a deflated entry never needs much more than it inflates to); with prefix set, only the
// first limit bytes are read and a longer entry is no fault.
bool ReadStoredEntry(const std::string& path, const String& entry, const std::string& password,
                     uint64_t limit, bool prefix, std::vector<uint8_t>& raw, size_t& skip,
                     unz_file_info64& info) {
  // Only a regular file: a FIFO or a device would block the open or never end.
  if (PlainFileType(FromUtf8(path)) != 1) return false;
  zlib_filefunc64_def io;
  fill_fopen64_filefunc(&io);
  io.zopen64_file = [](voidpf, const void* filename, int) -> voidpf {
    return OpenRegularFileForReading(static_cast<const char*>(filename));
  };
  unzFile uf = unzOpen2_64(path.c_str(), &io);
  if (!uf) return false;
  info = unz_file_info64{};
  bool ok = unzLocateFile(uf, EntryName(entry).c_str(), 2) == UNZ_OK &&
            unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
  const bool encrypted = (info.flag & 1) != 0;
  ok = ok && (info.compression_method == 0 || info.compression_method == Z_DEFLATED);
  ok = ok && (prefix || info.compressed_size <= limit);
  ok = ok && !(encrypted && password.empty());
  if (ok) {
    int method = 0, level = 0;
    ok = unzOpenCurrentFile2(uf, &method, &level, 1) == UNZ_OK;
    if (ok) {
      // Never more than the archive holds, whatever its header claims.
      const int64_t filesize = GetFileSize(FromUtf8(path));
      const uint64_t want = std::min<uint64_t>(info.compressed_size, limit);
      raw.reserve(static_cast<size_t>(
          std::min<uint64_t>(want, filesize > 0 ? static_cast<uint64_t>(filesize) : 0)));
      uint8_t buf[65536];
      while (raw.size() < want) {
        const size_t ask = static_cast<size_t>(std::min<uint64_t>(sizeof buf, want - raw.size()));
        int n = unzReadCurrentFile(uf, buf, static_cast<unsigned>(ask));
        if (n < 0) ok = false;
        if (n <= 0) break;
        raw.insert(raw.end(), buf, buf + n);
      }
      unzCloseCurrentFile(uf);
      ok = ok && (prefix ? raw.size() == want : raw.size() == info.compressed_size);
    }
  }
  unzClose(uf);
  if (!ok) return false;
  skip = 0;
  if (encrypted) {
    if (raw.size() < 12) return false;
    TZipCrypto crypt(password);
    for (uint8_t& b : raw) b = crypt.Decrypt(b);
    skip = 12;  // the header; its check bytes are not verified, as the game's files need
  }
  return true;
}

// Stored bytes allowed for an entry of at most limit bytes: deflate's worst case adds five bytes
// per 16 KB block, plus the encryption header.
uint64_t StoredLimit(uint64_t limit) { return limit + limit / 1024 + 4096; }

}  // namespace

StreamPtr OpenZipEntry(const String& archive, const String& entry, const std::string& password,
                       uint64_t limit) {
  limit = std::min(limit, kMaxEntrySize);
  std::string path = ResolvePath(archive);
  std::vector<uint8_t> raw;
  size_t skip = 0;
  unz_file_info64 info{};
  if (!ReadStoredEntry(path, entry, password, StoredLimit(limit), false, raw, skip, info)) return nullptr;
  // The header's size is only a claim: it is checked here, and inflating stops past it anyway.
  if (info.uncompressed_size > limit) return nullptr;

  std::vector<uint8_t> out;
  if (info.compression_method == 0) {
    if (raw.size() - skip != info.uncompressed_size) return nullptr;
    out.assign(raw.begin() + static_cast<long>(skip), raw.end());
  } else if (!InflateRaw(raw.data() + skip, raw.size() - skip, info.uncompressed_size, out)) {
    return nullptr;
  }
  raw = std::vector<uint8_t>();
  if (Crc32Of(out.data(), out.size()) != static_cast<uint32_t>(info.crc)) return nullptr;
  return std::make_shared<TOwnedReadStream>(std::move(out));
}

StreamPtr OpenZipEntryHead(const String& archive, const String& entry, const std::string& password,
                           size_t bytes) {
  std::string path = ResolvePath(archive);
  std::vector<uint8_t> raw;
  size_t skip = 0;
  unz_file_info64 info{};
  // The head of the stored bytes: deflate never needs much more than it gives.
  if (!ReadStoredEntry(path, entry, password, StoredLimit(bytes) + 65536, true, raw, skip, info)) return nullptr;
  // The check bytes are not verified, so a wrong password reads as noise, and now and then noise
  // inflates into a short stream that ends. A head is taken only when it could not be noise: the
  // whole entry, its size and CRC as the archive says, or a full head still inflating.
  std::vector<uint8_t> out;
  bool whole = false;
  if (info.compression_method == 0) {
    whole = info.uncompressed_size <= bytes;
    const size_t n = std::min(raw.size() - skip, std::min<size_t>(bytes, info.uncompressed_size));
    out.assign(raw.begin() + static_cast<long>(skip), raw.begin() + static_cast<long>(skip + n));
  } else if (!InflateRaw(raw.data() + skip, raw.size() - skip, bytes, out, true, &whole)) {
    return nullptr;
  }
  if (whole) {
    if (out.size() != info.uncompressed_size) return nullptr;
    if (Crc32Of(out.data(), out.size()) != static_cast<uint32_t>(info.crc)) return nullptr;
  } else if (out.size() < bytes) {
    return nullptr;  // the stored bytes ran out first: cut short, or noise
  }
  return std::make_shared<TOwnedReadStream>(std::move(out));
}

namespace {
// Bytes after which the next write fails; SIZE_MAX when none is to. A test's one-shot seam, at
// file scope: the next write takes it, so it never outlives the write it was armed for.
size_t g_failafter = SIZE_MAX;

// The archive's temporary file: created anew (a stale one, or a link planted at its name, is
// removed first, never followed), flushed to the disk and checked at the close.
voidpf OpenTempExclusive(voidpf, const void* filename, int) {
  const char* name = static_cast<const char*>(filename);
  const int fd = CreateExclusiveFile(name);
  if (fd < 0) return nullptr;
  return native::StreamOverDescriptor(fd, "wb");
}

int CloseTempChecked(voidpf, voidpf stream) {
  std::FILE* f = static_cast<std::FILE*>(stream);
  bool ok = native::SyncStream(f);
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : EOF;
}
}  // namespace

void FailNextZipWrite(size_t bytes) { g_failafter = bytes; }

bool WriteZipEntry(const String& archive, const String& entry, const void* data, size_t size,
                   const std::string& password) {
  if (size > kMaxEntrySize) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> packed;
  if (!DeflateRaw(bytes, size, packed)) return false;
  uint32_t crc = Crc32Of(bytes, size);

  if (!password.empty()) {
    // Ten random bytes, then 0 and 0 where the format would put the CRC's top bytes: the
    // game's archives carry the CRC as 0 here. The random bytes come from the system, never
    // from the game's generator (its order of draws is behaviour).
    uint8_t header[12] = {};
    std::random_device rd;
    for (int i = 0; i < 10; ++i) header[i] = static_cast<uint8_t>(rd());
    TZipCrypto crypt(password);
    std::vector<uint8_t> sealed(12 + packed.size());
    for (int i = 0; i < 12; ++i) sealed[i] = crypt.Encrypt(header[i]);
    for (size_t i = 0; i < packed.size(); ++i) sealed[12 + i] = crypt.Encrypt(packed[i]);
    packed.swap(sealed);
  }

  std::string target = ResolvePath(archive);
  if (target.empty() || PlainFileType(FromUtf8(target)) == 2) return false;
  std::string temp = target + ".zip~";
  zlib_filefunc64_def io;
  fill_fopen64_filefunc(&io);
  io.zopen64_file = OpenTempExclusive;
  io.zclose_file = CloseTempChecked;
  zipFile zf = zipOpen2_64(temp.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
  if (!zf) {
    native::RemoveTemporary(temp);
    return false;
  }

  zip_fileinfo zi{};
  std::time_t now = std::time(nullptr);
  const std::tm tmv = LocalCalendarTime(now);
  zi.tmz_date.tm_sec = static_cast<uInt>(tmv.tm_sec);
  zi.tmz_date.tm_min = static_cast<uInt>(tmv.tm_min);
  zi.tmz_date.tm_hour = static_cast<uInt>(tmv.tm_hour);
  zi.tmz_date.tm_mday = static_cast<uInt>(tmv.tm_mday);
  zi.tmz_date.tm_mon = static_cast<uInt>(tmv.tm_mon);
  zi.tmz_date.tm_year = static_cast<uInt>(tmv.tm_year + 1900);

  bool ok = zipOpenNewFileInZip4(zf, EntryName(entry).c_str(), &zi, nullptr, 0, nullptr, 0,
                                 nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1 /*raw*/, -MAX_WBITS,
                                 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                 password.empty() ? 0 : 1 /*encrypted*/) == ZIP_OK;
  const size_t failafter = g_failafter;
  g_failafter = SIZE_MAX;
  if (ok && failafter != SIZE_MAX) {
    const size_t part = failafter < packed.size() ? failafter : packed.size();
    if (part) zipWriteInFileInZip(zf, packed.data(), static_cast<unsigned>(part));
    ok = false;
  }
  if (ok && !packed.empty())
    ok = zipWriteInFileInZip(zf, packed.data(), static_cast<unsigned>(packed.size())) == ZIP_OK;
  if (ok) ok = zipCloseFileInZipRaw(zf, static_cast<uLong>(size), crc) == ZIP_OK;
  if (zipClose(zf, nullptr) != ZIP_OK) ok = false;
  if (ok) ok = native::ReplaceWith(temp, target);
  if (!ok) native::RemoveTemporary(temp);
  return ok;
}

TZipWriteStream::TZipWriteStream(const String& archive, const String& entry, std::string password)
    : archive_(archive), entry_(entry), password_(std::move(password)) {}

TZipWriteStream::~TZipWriteStream() { Close(); }

size_t TZipWriteStream::Write(const void* src, size_t n) {
  if (closed_) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(src);
  data_.insert(data_.end(), p, p + n);
  return n;
}

void TZipWriteStream::Close() {
  if (closed_) return;
  closed_ = true;
  written_ = WriteZipEntry(archive_, entry_, data_.data(), data_.size(), password_);
  data_.clear();
  data_.shrink_to_fit();
}

std::shared_ptr<TZipWriteStream> CreateZipEntry(const String& archive, const String& entry,
                                                const std::string& password) {
  return std::make_shared<TZipWriteStream>(archive, entry, password);
}

}  // namespace kv
