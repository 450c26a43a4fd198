// PNG and JPEG decoding into pixel buffers, and PNG writing.
// Both libraries report errors by longjmp, which skips C++ destructors: everything that owns
// memory is made before setjmp and reached only through pointers that do not change after it.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
#include <jerror.h>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KV_PNG_SSE2 1
#endif

#include "core/Files.h"
#include "platform/Image.h"

namespace kv {

namespace {

// Larger pictures are refused rather than trusted: a damaged header must not ask for gigabytes.
// The game's largest picture is a 1920 x 1600 background; the area cap keeps one decoded
// picture at 64 MB or less.
constexpr int kMaxSide = 8192;
constexpr int64_t kMaxPixels = 4096 * 4096;
// Each scan of a progressive JPEG walks the whole picture again: a file of repeated scans takes
// minutes. Ours have about ten.
constexpr int kMaxJpegScans = 100;

// ---- PNG ----

struct PngReadState {
  TStream* stream = nullptr;
  PixelBuffer pixmap;
  std::vector<png_bytep> rows;
};

void PngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (st->stream->Read(out, n) != n) png_error(png, "unexpected end of data");
}


// ---- PNG: the plain road ----
//
// Every picture of ours is an 8-bit RGBA PNG, not interlaced, of IHDR, IDAT and IEND chunks only.
// libpng undoes the rows' filters a byte at a time, which was three quarters of decoding a
// sprite sheet; this reads such a file itself, the four bytes of a pixel at once, and gives up
// on anything else or anything doubtful (another chunk, a bad checksum, too little or too much
// data) so that libpng reads the file from its start and decides as it always has.

// Our files' chunks are 8 KB; a larger one is read by libpng.
constexpr uint32_t kMaxPlainChunk = uint32_t(1) << 24;

uint32_t PlainBe32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

class PlainPngReader {
 public:
  explicit PlainPngReader(TStream& s) : s_(s) {}
  ~PlainPngReader() {
    if (inflating_) inflateEnd(&z_);
  }
  PlainPngReader(const PlainPngReader&) = delete;
  PlainPngReader& operator=(const PlainPngReader&) = delete;

  PixelBuffer Read() {
    if (!NextChunk() || std::memcmp(type_, "IHDR", 4) != 0 || data_.size() != 13) return nullptr;
    const uint8_t* h = data_.data();
    const uint32_t w = PlainBe32(h), ht = PlainBe32(h + 4);
    // 8-bit RGB or RGBA, deflate, the one filter method, not interlaced.
    if (w < 1 || ht < 1 || w > uint32_t(kMaxSide) || ht > uint32_t(kMaxSide) || int64_t(w) * ht > kMaxPixels ||
        h[8] != 8 || (h[9] != 2 && h[9] != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0)
      return nullptr;
    auto pm = std::make_shared<TPixmap>();
    pm->width = int(w);
    pm->height = int(ht);
    pm->format = h[9] == 6 ? PF_RGBA8888 : PF_RGB888;
    const int bpp = pm->BytesPerPixel();
    const size_t pitch = size_t(pm->Pitch());
    if (!NextChunk() || std::memcmp(type_, "IDAT", 4) != 0) return nullptr;
    if (inflateInit(&z_) != Z_OK) return nullptr;
    inflating_ = true;
#if ZLIB_VERNUM >= 0x1290 && defined(PNG_IGNORE_ADLER32)
    // As the libpng road reads: every chunk's CRC is checked, the inflated data's sum is not.
    inflateValidate(&z_, 0);
#endif
    z_.next_in = data_.data();
    z_.avail_in = uInt(data_.size());
    pm->pixels.resize(pitch * ht);
    uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < ht; ++y) {
      uint8_t filter = 0;
      uint8_t* row = pm->pixels.data() + pitch * y;
      if (!Inflate(&filter, 1) || !Inflate(row, pitch) || filter > 4) return nullptr;
      Unfilter(filter, row, prior, pitch, bpp);
      prior = row;
    }
    // The data ends exactly there, in the last picture chunk.
    uint8_t extra = 0;
    for (;;) {
      z_.next_out = &extra;
      z_.avail_out = 1;
      const int r = inflate(&z_, Z_NO_FLUSH);
      if (r == Z_STREAM_END && z_.avail_out == 1) break;
      if (r != Z_OK || z_.avail_out != 1 || z_.avail_in != 0 || !NextChunk() ||
          std::memcmp(type_, "IDAT", 4) != 0)
        return nullptr;
      z_.next_in = data_.data();
      z_.avail_in = uInt(data_.size());
    }
    // Then the end chunk, which is read too: a stream of several pictures stays in step.
    if (z_.avail_in != 0 || !NextChunk() || std::memcmp(type_, "IEND", 4) != 0 || !data_.empty()) return nullptr;
    return pm;
  }

 private:
  TStream& s_;
  uint8_t type_[4] = {};
  std::vector<uint8_t> data_;
  z_stream z_{};
  bool inflating_ = false;

  // The next chunk's type and data, its CRC checked.
  bool NextChunk() {
    uint8_t head[8];
    if (s_.Read(head, 8) != 8) return false;
    const uint32_t n = PlainBe32(head);
    if (n > kMaxPlainChunk) return false;
    std::memcpy(type_, head + 4, 4);
    // A chunk is never larger than what is left of the stream.
    const int64_t left = s_.Size() - s_.Pos();
    if (left >= 0 && int64_t(n) + 4 > left) return false;
    data_.resize(n);
    if (n && s_.Read(data_.data(), n) != n) return false;
    uint8_t crc[4];
    if (s_.Read(crc, 4) != 4) return false;
    uLong sum = crc32(0L, type_, 4);
    sum = crc32(sum, data_.data(), uInt(n));
    return uint32_t(sum) == PlainBe32(crc);
  }

  // Fills n bytes at out from the picture chunks.
  bool Inflate(uint8_t* out, size_t n) {
    z_.next_out = out;
    z_.avail_out = uInt(n);
    while (z_.avail_out > 0) {
      if (z_.avail_in == 0) {
        if (!NextChunk() || std::memcmp(type_, "IDAT", 4) != 0) return false;
        z_.next_in = data_.data();
        z_.avail_in = uInt(data_.size());
        continue;
      }
      const int r = inflate(&z_, Z_NO_FLUSH);
      if (r != Z_OK && !(r == Z_STREAM_END && z_.avail_out == 0)) return false;
    }
    return true;
  }

  static uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
  }

  // Undoes the row's filter in place; prior is the row above, already undone (none for the first).
  static void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    const size_t b = size_t(bpp);
    switch (filter) {
      case 1:
#ifdef KV_PNG_SSE2
        if (bpp == 4) return UnfilterSub4(row, n);
#endif
        for (size_t i = b; i < n; ++i) row[i] = uint8_t(row[i] + row[i - b]);
        return;
      case 2:
        if (prior) UnfilterUp(row, prior, n);
        return;
      case 3:
        if (!prior) {
          for (size_t i = b; i < n; ++i) row[i] = uint8_t(row[i] + (row[i - b] >> 1));
          return;
        }
        for (size_t i = 0; i < b; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
        for (size_t i = b; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - b] + prior[i]) >> 1));
        return;
      case 4:
        if (!prior) {
          // Above the picture is zero: the left neighbour predicts.
          for (size_t i = b; i < n; ++i) row[i] = uint8_t(row[i] + row[i - b]);
          return;
        }
#ifdef KV_PNG_SSE2
        if (bpp == 4) return UnfilterPaeth4(row, prior, n);
#endif
        for (size_t i = 0; i < b; ++i) row[i] = uint8_t(row[i] + prior[i]);
        for (size_t i = b; i < n; ++i) row[i] = uint8_t(row[i] + Paeth(row[i - b], prior[i], prior[i - b]));
        return;
      default:
        return;
    }
  }

  static void UnfilterUp(uint8_t* row, const uint8_t* prior, size_t n) {
    size_t i = 0;
#ifdef KV_PNG_SSE2
    for (; i + 16 <= n; i += 16) {
      const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(r, p));
    }
#endif
    for (; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
  }

#ifdef KV_PNG_SSE2
  // Each four-byte pixel adds the one to its left, its four bytes at once.
  static void UnfilterSub4(uint8_t* row, size_t n) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i + 4 <= n; i += 4) {
      uint32_t raw;
      std::memcpy(&raw, row + i, 4);
      left = _mm_add_epi8(left, _mm_cvtsi32_si128(int(raw)));
      const uint32_t out = uint32_t(_mm_cvtsi128_si32(left));
      std::memcpy(row + i, &out, 4);
    }
  }

  // Paeth on four-byte pixels: each pixel's four bytes in 16-bit lanes at once. With p = a + b - c
  // the distances are |b - c|, |a - c| and |(b - c) + (a - c)|; a predicts where its distance is
  // the least, else b where its distance is no more than c's, else c.
  static void UnfilterPaeth4(uint8_t* row, const uint8_t* prior, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    auto abs16 = [&zero](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    auto pick = [](__m128i mask, __m128i ifset, __m128i ifclear) {
      return _mm_xor_si128(ifclear, _mm_and_si128(mask, _mm_xor_si128(ifset, ifclear)));
    };
    __m128i a = zero, c = zero;
    uint32_t left = 0;  // the pixel to the left as it is
    for (size_t i = 0; i + 4 <= n; i += 4) {
      // Four pixels with nothing added whose neighbours above are all the pixel to their left:
      // where the one above is the one to the left, that one predicts (its distance is never
      // more than the others'), so each takes it. Most of a sprite sheet is such runs of its
      // clear background.
      if (i + 16 <= n) {
        const __m128i raw4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i up4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        const __m128i same = _mm_set1_epi32(int(left));
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(raw4, zero), _mm_cmpeq_epi8(up4, same))) == 0xFFFF) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), same);
          c = a;  // the last one above, which is the one to the left
          i += 12;
          continue;
        }
      }
      uint32_t up, raw;
      std::memcpy(&up, prior + i, 4);
      std::memcpy(&raw, row + i, 4);
      const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(up)), zero);
      const __m128i x = _mm_sub_epi16(b, c), y = _mm_sub_epi16(a, c);
      const __m128i pa = abs16(x), pb = abs16(y), pc = abs16(_mm_add_epi16(x, y));
      const __m128i borc = pick(_mm_cmpgt_epi16(pb, pc), c, b);
      const __m128i guess = pick(_mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc)), borc, a);
      const __m128i got = _mm_add_epi8(_mm_cvtsi32_si128(int(raw)), _mm_packus_epi16(guess, guess));
      const uint32_t out = uint32_t(_mm_cvtsi128_si32(got));
      std::memcpy(row + i, &out, 4);
      a = _mm_unpacklo_epi8(got, zero);
      c = b;
      left = out;
    }
  }
#endif
};

// Reads a PNG whose first sigbytes signature bytes were already taken from the stream.
PixelBuffer ReadPng(TStream& stream, int sigbytes) {
  auto st = std::make_unique<PngReadState>();
  st->stream = &stream;
  st->pixmap = std::make_shared<TPixmap>();
  PngReadState* const s = st.get();

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_set_user_limits(png, kMaxSide, kMaxSide);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC, the picture data's included, is still checked: the second checksum over
  // the inflated data catches nothing more and costs a sixth of decoding a sprite sheet.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_read_fn(png, s, PngRead);
  png_set_sig_bytes(png, sigbytes);
  png_read_info(png, info);
  if (int64_t(png_get_image_width(png, info)) * png_get_image_height(png, info) > kMaxPixels)
    png_error(png, "picture too large");

  int depth = png_get_bit_depth(png, info);
  int type = png_get_color_type(png, info);
  bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || trns;
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  TPixmap& pm = *s->pixmap;
  pm.width = (int)png_get_image_width(png, info);
  pm.height = (int)png_get_image_height(png, info);
  pm.format = alpha ? PF_RGBA8888 : PF_RGB888;
  if ((int)png_get_channels(png, info) != pm.BytesPerPixel() ||
      png_get_rowbytes(png, info) != (size_t)pm.Pitch())
    png_error(png, "unexpected pixel layout");
  pm.pixels.resize((size_t)pm.Pitch() * pm.height);
  s->rows.resize(pm.height);
  for (int y = 0; y < pm.height; ++y) s->rows[y] = pm.PixelPtr(0, y);
  png_read_image(png, s->rows.data());
  // Reads up to and including the end chunk, so a stream of several pictures stays in step.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return s->pixmap;
}

struct PngWriteState {
  TStream* stream = nullptr;
  std::vector<png_bytep> rows;
};

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* st = static_cast<PngWriteState*>(png_get_io_ptr(png));
  if (st->stream->Write(data, n) != n) png_error(png, "write failed");
}
void PngFlush(png_structp) {}

// ---- JPEG ----

struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void JpegOutputMessage(j_common_ptr) {}
void JpegEmitMessage(j_common_ptr, int) {}

// A data source over memory. At the end it hands out a fake end-of-image marker, as the file
// source does, so that a truncated file ends in an error or a partial picture, never a hang.
const JOCTET kFakeEoi[2] = {0xFF, JPEG_EOI};
void JpegInitSource(j_decompress_ptr) {}
boolean JpegFillInput(j_decompress_ptr cinfo) {
  WARNMS(cinfo, JWRN_JPEG_EOF);
  cinfo->src->next_input_byte = kFakeEoi;
  cinfo->src->bytes_in_buffer = 2;
  return TRUE;
}
void JpegSkipInput(j_decompress_ptr cinfo, long n) {
  if (n <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  while (n > (long)src->bytes_in_buffer) {
    n -= (long)src->bytes_in_buffer;
    JpegFillInput(cinfo);
  }
  src->next_input_byte += n;
  src->bytes_in_buffer -= (size_t)n;
}
void JpegTermSource(j_decompress_ptr) {}

void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) ERREXIT(cinfo, JERR_BAD_PROGRESSION);
}

struct JpegState {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_source_mgr src;
  jpeg_progress_mgr progress;
  PixelBuffer pixmap;
};

// The error handlers, before setjmp.
void SetJpegErrors(JpegState* s) {
  s->cinfo.err = jpeg_std_error(&s->err.pub);
  s->err.pub.error_exit = JpegErrorExit;
  s->err.pub.output_message = JpegOutputMessage;
  s->err.pub.emit_message = JpegEmitMessage;
}

// After jpeg_create_decompress: the source over memory and the scan limit, then the header,
// refused when the picture is larger than we take.
void ReadJpegHeader(JpegState* s, const uint8_t* data, size_t size) {
  s->src.init_source = JpegInitSource;
  s->src.fill_input_buffer = JpegFillInput;
  s->src.skip_input_data = JpegSkipInput;
  s->src.resync_to_restart = jpeg_resync_to_restart;
  s->src.term_source = JpegTermSource;
  s->src.next_input_byte = data;
  s->src.bytes_in_buffer = size;
  s->cinfo.src = &s->src;
  s->progress.progress_monitor = JpegProgress;
  s->cinfo.progress = &s->progress;
  jpeg_read_header(&s->cinfo, TRUE);
  if ((int)s->cinfo.image_width > kMaxSide || (int)s->cinfo.image_height > kMaxSide ||
      int64_t(s->cinfo.image_width) * s->cinfo.image_height > kMaxPixels)
    ERREXIT(&s->cinfo, JERR_IMAGE_TOO_BIG);
}

// The size a JPEG's header gives, read as DecodeJpeg reads it; false where it would fail there.
bool JpegSize(const uint8_t* data, size_t size, int& width, int& height) {
  auto st = std::make_unique<JpegState>();
  JpegState* const s = st.get();
  SetJpegErrors(s);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  jpeg_create_decompress(&s->cinfo);
  ReadJpegHeader(s, data, size);
  width = (int)s->cinfo.image_width;
  height = (int)s->cinfo.image_height;
  jpeg_destroy_decompress(&s->cinfo);
  return width >= 1 && height >= 1;
}

PixelBuffer DecodeJpeg(const uint8_t* data, size_t size) {
  auto st = std::make_unique<JpegState>();
  st->pixmap = std::make_shared<TPixmap>();
  JpegState* const s = st.get();

  SetJpegErrors(s);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(&s->cinfo);
    return nullptr;
  }
  jpeg_create_decompress(&s->cinfo);
  ReadJpegHeader(s, data, size);
  s->cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&s->cinfo);
  if (s->cinfo.output_components != 3) ERREXIT(&s->cinfo, JERR_CONVERSION_NOTIMPL);
  TPixmap& pm = *s->pixmap;
  pm.width = (int)s->cinfo.output_width;
  pm.height = (int)s->cinfo.output_height;
  pm.format = PF_RGB888;
  pm.pixels.resize((size_t)pm.Pitch() * pm.height);
  while (s->cinfo.output_scanline < s->cinfo.output_height) {
    JSAMPROW row = pm.PixelPtr(0, (int)s->cinfo.output_scanline);
    jpeg_read_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&s->cinfo);
  jpeg_destroy_decompress(&s->cinfo);
  return s->pixmap;
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

PixelBuffer LoadPixmap(TStream& stream) {
  uint8_t head[8];
  size_t got = stream.Read(head, sizeof head);
  if (got == sizeof head && std::memcmp(head, kPngSignature, 8) == 0) {
    // The plain road where the stream can go back to here should libpng have to read it.
    const int64_t start = stream.Pos();
    if (start >= 0 && stream.Seek(start)) {
      if (PixelBuffer pm = PlainPngReader(stream).Read()) return pm;
      if (!stream.Seek(start)) return nullptr;
    }
    return ReadPng(stream, 8);
  }
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    std::vector<uint8_t> all(head, head + got);
    std::vector<uint8_t> rest = stream.ReadAll();
    all.insert(all.end(), rest.begin(), rest.end());
    return DecodeJpeg(all.data(), all.size());
  }
  return nullptr;
}

PixelBuffer DecodePixmap(const uint8_t* data, size_t size) {
  TMemoryStream m(std::vector<uint8_t>(data, data + size));
  return LoadPixmap(m);
}

PixelBuffer DecodePixmapFile(const String& path) {
  StreamPtr s = OpenFile(path, FileMode::Read);
  if (!s) return nullptr;
  return LoadPixmap(*s);
}

bool ReadPictureSize(const String& path, int& width, int& height) {
  StreamPtr s = OpenFile(path, FileMode::Read);
  if (!s) return false;
  // The signature, then the header chunk, which a PNG must have first: its length (13), its
  // name, and the width and height, big-endian.
  uint8_t head[24];
  const size_t got = s->Read(head, sizeof head);
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    // A JPEG's size is in its frame header, after any number of other segments: the file is
    // read (a fraction of its pixels) and given to the decoder up to the header.
    std::vector<uint8_t> all(head, head + got);
    std::vector<uint8_t> rest = s->ReadAll();
    all.insert(all.end(), rest.begin(), rest.end());
    return JpegSize(all.data(), all.size(), width, height);
  }
  if (got != sizeof head || std::memcmp(head, kPngSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [](const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
  };
  const uint32_t w = be32(head + 16), h = be32(head + 20);
  // What the decoder would refuse.
  if (w < 1 || h < 1 || w > (uint32_t)kMaxSide || h > (uint32_t)kMaxSide || int64_t(w) * h > kMaxPixels)
    return false;
  width = (int)w;
  height = (int)h;
  return true;
}

bool SavePixmapPNG(const PixelBuffer& pixmap, TStream& stream) {
  if (!pixmap || pixmap->width < 1 || pixmap->height < 1) return false;
  auto st = std::make_unique<PngWriteState>();
  st->stream = &stream;
  PngWriteState* const s = st.get();
  TPixmap* const pm = pixmap.get();
  s->rows.resize(pm->height);
  for (int y = 0; y < pm->height; ++y) s->rows[y] = pm->PixelPtr(0, y);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, s, PngWrite, PngFlush);
  png_set_IHDR(png, info, pm->width, pm->height, 8,
               pm->HasAlpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, s->rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool SavePixmapPNG(const PixelBuffer& pixmap, const String& path) {
  if (!pixmap) return false;
  StreamPtr s = OpenFile(path, FileMode::Write);
  if (!s) return false;
  bool ok = SavePixmapPNG(pixmap, *s);
  s->Close();
  return ok;
}

}  // namespace kv
