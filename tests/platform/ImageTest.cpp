// Decoding PNG and JPEG into pixel buffers, cutting frames, masks and resizing.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>
#include <jpeglib.h>

#include "core/Files.h"
#include "platform/Image.h"
#include "platform/System.h"

namespace kv {
namespace {

// A PNG of any colour type and depth, written here with libpng so that the decoder meets the
// layouts our own writer never makes. rows are packed as libpng expects them.
struct PngSpec {
  PngSpec(int w_, int h_, int type_, int depth_, std::vector<uint8_t> rows_,
          std::vector<png_color> palette_ = {}, std::vector<uint8_t> trnsalpha_ = {})
      : w(w_), h(h_), type(type_), depth(depth_), rows(std::move(rows_)),
        palette(std::move(palette_)), trnsalpha(std::move(trnsalpha_)) {}
  int w, h, type, depth;
  std::vector<uint8_t> rows;
  std::vector<png_color> palette;
  std::vector<uint8_t> trnsalpha;  // palette alpha
  bool trnscolour = false;         // grey or RGB transparent colour
  png_color_16 trns{};
  int filters = 0;                 // the rows' filters (PNG_FILTER_...); 0 leaves libpng's choice
  size_t chunk = 0;                // the largest picture data chunk; 0 leaves libpng's
  const char* text = nullptr;      // a text chunk after the picture data
};

std::vector<uint8_t> EncodePng(const PngSpec& s) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep d, png_size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), d, d + n);
      },
      nullptr);
  png_set_IHDR(png, info, s.w, s.h, s.depth, s.type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), (int)s.palette.size());
  if (!s.trnsalpha.empty())
    png_set_tRNS(png, info, s.trnsalpha.data(), (int)s.trnsalpha.size(), nullptr);
  if (s.trnscolour) png_set_tRNS(png, info, nullptr, 0, &s.trns);
  if (s.filters) png_set_filter(png, PNG_FILTER_TYPE_BASE, s.filters);
  if (s.chunk) png_set_compression_buffer_size(png, s.chunk);
  png_write_info(png, info);
  size_t stride = s.rows.size() / s.h;
  for (int y = 0; y < s.h; ++y) png_write_row(png, const_cast<uint8_t*>(s.rows.data() + y * stride));
  png_text text{};
  if (s.text) {
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>(s.text);
    png_set_text(png, info, &text, 1);
  }
  png_write_end(png, s.text ? info : nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

PixelBuffer Decode(const std::vector<uint8_t>& bytes) { return DecodePixmap(bytes.data(), bytes.size()); }

std::vector<uint8_t> EncodeJpeg(int w, int h, int components, const std::vector<uint8_t>& px,
                                bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = components;
  c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(px.data() + c.next_scanline * w * components);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> out(mem, mem + size);
  jpeg_destroy_compress(&c);
  free(mem);
  return out;
}

TEST(ImageDecode, PngLayoutsComeOutAsEightBitRgbOrRgba) {
  {  // palette, 4 bits, with transparency: index 0 clear, index 1 half
    PngSpec s{2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01}, {{255, 0, 0}, {255, 255, 255}}, {0, 128}};
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PF_RGBA8888);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(p->ReadPixel(1, 0), 0x80FFFFFFu);
  }
  {  // palette without transparency stays without alpha
    PngSpec s{1, 1, PNG_COLOR_TYPE_PALETTE, 8, {0}, {{1, 2, 3}}};
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PF_RGB888);
    EXPECT_EQ(p->ReadPixel(0, 0), 0xFF010203u);
  }
  {  // grey 16 bits: 0x1000 becomes 16
    PngSpec s{1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x10, 0x00}};
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ReadPixel(0, 0), 0xFF101010u);
  }
  {  // grey 1 bit with a transparent black
    PngSpec s{2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x40}};
    s.trnscolour = true;
    s.trns.gray = 0;
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x00000000u);
    EXPECT_EQ(p->ReadPixel(1, 0), 0xFFFFFFFFu);
  }
  {  // RGB 16 bits with a transparent colour
    PngSpec s{2, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0}};
    s.trnscolour = true;
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ReadPixel(0, 0), 0xFF12569Au);
    EXPECT_EQ(p->ReadPixel(1, 0), 0x00000000u);
  }
  {  // grey with alpha
    PngSpec s{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 100}};
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x64C8C8C8u);
  }
  {  // RGBA
    PngSpec s{1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}};
    PixelBuffer p = Decode(EncodePng(s));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ReadPixel(0, 0), 0x04010203u);
  }
}

// Each filter undone on rows of random bytes, for three and four bytes a pixel, a lone column
// and widths that fill no vector, the data cut into small chunks: the decoder must give back
// exactly what was written, whichever road reads the file (a text chunk sends it to libpng's).
// Rows of one background colour with a few other pixels, as a sprite sheet's are, take the
// shortcuts over runs of pixels alike.
TEST(ImageDecode, EveryRowFilterGivesBackThePixelsWritten) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
  };
  for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA})
    for (int filter : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH, PNG_ALL_FILTERS})
      for (int w : {1, 5, 17, 40})
        for (const char* text : {static_cast<const char*>(nullptr), "made here"})
        for (const bool background : {false, true}) {
          const int bpp = type == PNG_COLOR_TYPE_RGB ? 3 : 4, h = 6;
          std::vector<uint8_t> rows(size_t(w * h * bpp));
          // Runs and steps as well as noise, so that each filter's predictors all get chosen.
          for (size_t i = 0; i < rows.size(); ++i) rows[i] = i % 7 < 3 ? uint8_t(i * 3) : next();
          // Or the background's bytes, with some pixels from the noise: every fifth of a row,
          // every eleventh of the next.
          if (background)
            for (size_t i = 0; i < rows.size(); ++i) {
              const size_t x = i / size_t(bpp) % size_t(w), y = i / size_t(bpp) / size_t(w);
              if (y % 2 == 0 ? x % 5 != 0 : x % 11 != 10) rows[i] = uint8_t(40 + i % size_t(bpp));
            }
          PngSpec spec(w, h, type, 8, rows);
          spec.filters = filter;
          spec.chunk = 16;
          spec.text = text;
          SCOPED_TRACE(testing::Message() << "type " << type << " filter " << filter << " width " << w
                                          << (text ? " with text" : "") << (background ? " on a background" : ""));
          PixelBuffer p = Decode(EncodePng(spec));
          ASSERT_TRUE(p);
          EXPECT_EQ(p->format, bpp == 4 ? PF_RGBA8888 : PF_RGB888);
          EXPECT_EQ(p->pixels, rows);
        }
}

TEST(ImageDecode, BrokenDataFailsCleanly) {
  PngSpec s{8, 8, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(8 * 8 * 3, 77)};
  std::vector<uint8_t> png = EncodePng(s);
  ASSERT_TRUE(Decode(png));
  for (size_t cut : {size_t(0), size_t(4), size_t(8), size_t(20), png.size() / 2, png.size() - 13}) {
    std::vector<uint8_t> part(png.begin(), png.begin() + cut);
    EXPECT_FALSE(Decode(part)) << "cut at " << cut;
  }
  std::vector<uint8_t> bad = png;
  bad[png.size() / 2] ^= 0xFF;  // a broken data chunk fails its check
  EXPECT_FALSE(Decode(bad));
  std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(Decode(text));
  std::vector<uint8_t> jpeg = EncodeJpeg(4, 4, 3, std::vector<uint8_t>(48, 9), false);
  EXPECT_FALSE(Decode(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)));
  EXPECT_FALSE(LoadPixmap(S(KV_TEST_DATA "/draw/no such file.png")));
}

TEST(ImageDecode, JpegBaselineProgressiveAndGrey) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 40, 90});
  for (bool progressive : {false, true}) {
    PixelBuffer p = Decode(EncodeJpeg(16, 16, 3, rgb, progressive));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PF_RGB888);
    EXPECT_EQ(p->width, 16);
    uint32_t c = p->ReadPixel(7, 7);
    EXPECT_NEAR((int)(c >> 16 & 255), 200, 4);
    EXPECT_NEAR((int)(c >> 8 & 255), 40, 4);
    EXPECT_NEAR((int)(c & 255), 90, 4);
  }
  PixelBuffer grey = Decode(EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 130), false));
  ASSERT_TRUE(grey);
  EXPECT_NEAR((int)(grey->ReadPixel(3, 3) & 255), 130, 2);
  EXPECT_EQ(grey->ReadPixel(3, 3) >> 8 & 255, grey->ReadPixel(3, 3) & 255);
}

TEST(ImageDecode, StreamStopsRightAfterThePicture) {
  // Files of several pictures (the match fonts) read one PNG, then their own fields.
  std::vector<uint8_t> a = EncodePng(PngSpec(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
  std::vector<uint8_t> b = EncodePng(PngSpec(1, 1, PNG_COLOR_TYPE_RGB, 8, {4, 5, 6}));
  TMemoryStream s;
  s.Write(a.data(), a.size());
  s.WriteInt(1234567);
  s.Write(b.data(), b.size());
  s.Seek(0);
  PixelBuffer pa = LoadPixmap(s);
  ASSERT_TRUE(pa);
  EXPECT_EQ(s.ReadInt(), 1234567);
  PixelBuffer pb = LoadPixmap(s);
  ASSERT_TRUE(pb);
  EXPECT_EQ(pb->ReadPixel(0, 0), 0xFF040506u);
  EXPECT_TRUE(s.Eof());
  // A picture libpng has to read after all (a chunk besides the pixels) is read from its start.
  PngSpec odd(1, 1, PNG_COLOR_TYPE_RGB, 8, {7, 8, 9});
  odd.text = "odd";
  std::vector<uint8_t> c = EncodePng(odd);
  TMemoryStream t;
  t.Write(c.data(), c.size());
  t.WriteInt(7654321);
  t.Seek(0);
  PixelBuffer pc = LoadPixmap(t);
  ASSERT_TRUE(pc);
  EXPECT_EQ(pc->ReadPixel(0, 0), 0xFF070809u);
  EXPECT_EQ(t.ReadInt(), 7654321);
}

TEST(ImageDecode, WrittenPngReadsBack) {
  PixelBuffer p = CreatePixmap(3, 2, PF_RGBA8888);
  p->WritePixel(0, 0, 0x11223344);
  p->WritePixel(2, 1, 0xFFABCDEF);
  TMemoryStream s;
  ASSERT_TRUE(SavePixmapPNG(p, s));
  s.Seek(0);
  PixelBuffer q = LoadPixmap(s);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->pixels, p->pixels);
  EXPECT_FALSE(SavePixmapPNG(nullptr, s));
}

TEST(Images, AnimCellsRunInRowsFromTheFirstCell) {
  // A 3 x 2 sheet of 2 x 2 cells, cell n filled with red n.
  PixelBuffer sheet = CreatePixmap(6, 4, PF_RGB888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) sheet->WritePixel(x, y, 0xFF000000u | (uint32_t)((y / 2) * 3 + x / 2) << 16);
  Image img = MakeAnimImage(sheet, 2, 2, 2, 3, 0);
  ASSERT_TRUE(img);
  ASSERT_EQ(ImageFrames(img), 3);
  EXPECT_EQ(ImageWidth(img), 2);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(LockImage(img, f)->ReadPixel(1, 1) >> 16 & 255, (uint32_t)(2 + f));
  EXPECT_FALSE(MakeAnimImage(sheet, 2, 2, 2, 5, 0)) << "more cells than the sheet holds";
  EXPECT_FALSE(MakeAnimImage(sheet, 0, 2, 0, 1, 0));
  EXPECT_FALSE(MakeAnimImage(sheet, 2, 2, 0, 0, 0));
  EXPECT_FALSE(MakeAnimImage(nullptr, 2, 2, 0, 1, 0));
}

// A frame's mask holds exactly its texels of alpha 128 and more, and its box bounds them, at
// widths that take sixteen, four and single texels at a time; the shapes cut without pixels are
// the frames' own, from a sheet with alpha and from one whose mask colour is cut out.
TEST(Images, MasksAndShapesCutWithoutPixelsFollowTheTexels) {
  uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (const int format : {PF_RGBA8888, PF_RGB888})
    for (const int w : {3, 21, 37, 80}) {
      SCOPED_TRACE(testing::Message() << "format " << format << " width " << w);
      const int h = 5;
      PixelBuffer sheet = CreatePixmap(w * 3, h * 2, format);
      for (int y = 0; y < sheet->height; ++y)
        for (int x = 0; x < sheet->width; ++x) {
          const uint32_t r = next();
          // Clear stretches and solid ones, with alphas either side of the cut between.
          const uint32_t alpha = (x / 7 + y) % 3 == 0 ? 0 : (x / 5) % 3 == 1 ? 255 : 120 + r % 16;
          sheet->WritePixel(x, y, alpha << 24 | (r % 4 == 0 ? 0x08846Bu : r & 0xFFFFFFu));
        }
      Image whole = MakeAnimImage(sheet, w, h, 1, 4, AUTOIMAGEFLAGS);
      Image shapes = MakeAnimShapes(sheet, w, h, 1, 4, AUTOIMAGEFLAGS);
      ASSERT_TRUE(whole && shapes);
      ASSERT_EQ(shapes->frames.size(), 4u);
      EXPECT_EQ(std::tie(shapes->width, shapes->height, shapes->flags), std::tie(whole->width, whole->height, whole->flags));
      for (size_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const TImageFrame &a = whole->frames[f], &b = shapes->frames[f];
        EXPECT_FALSE(b.pixmap);
        EXPECT_EQ(b.mask, a.mask);
        EXPECT_EQ(std::tie(b.maskstride, b.boxx0, b.boxy0, b.boxx1, b.boxy1),
                  std::tie(a.maskstride, a.boxx0, a.boxy0, a.boxx1, a.boxy1));
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const bool solid = a.pixmap->ReadPixel(x, y) >> 24 >= 128;
            EXPECT_EQ(a.Solid(x, y), solid) << x << "," << y;
            if (!solid) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
          }
        if (x1 == 0) x0 = y0 = 0;
        EXPECT_EQ(std::tie(a.boxx0, a.boxy0, a.boxx1, a.boxy1), std::tie(x0, y0, x1, y1));
      }
      EXPECT_FALSE(MakeAnimShapes(sheet, w, h, 2, 5, 0)) << "more cells than the sheet holds";
    }
}

TEST(Images, MaskColourAndHandles) {
  PixelBuffer rgb = CreatePixmap(4, 2, PF_RGB888);
  rgb->ClearPixels(0xFF08846B);
  rgb->WritePixel(1, 1, 0xFF000000);
  Image masked = MakeImage(rgb, AUTOIMAGEFLAGS);
  EXPECT_EQ(masked->flags, MASKEDIMAGE | FILTEREDIMAGE);
  const TImageFrame& f = masked->frames[0];
  EXPECT_EQ(LockImage(masked)->ReadPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(LockImage(masked)->ReadPixel(1, 1) >> 24, 255u);
  EXPECT_EQ(f.boxx0, 1);
  EXPECT_EQ(f.boxy0, 1);
  EXPECT_EQ(f.boxx1, 2);
  EXPECT_EQ(f.boxy1, 2);
  // Another mask colour applies to images made afterwards.
  SetMaskColour(0, 0, 0);
  Image other = MakeImage(rgb, MASKEDIMAGE);
  EXPECT_EQ(LockImage(other)->ReadPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(LockImage(other)->ReadPixel(1, 1) >> 24, 0u);
  SetMaskColour(8, 132, 107);

  EXPECT_EQ(masked->handlex, 0);
  MidHandleImage(masked);
  EXPECT_EQ(masked->handlex, 2);
  EXPECT_EQ(masked->handley, 1);
  AutoMidHandle(true);
  Image mid = MakeImage(rgb, 0);
  AutoMidHandle(false);
  EXPECT_EQ(mid->handlex, 2);
  EXPECT_EQ(ImageWidth(nullptr), 0);
  EXPECT_FALSE(CreateImage(0, 5));
}

TEST(Images, ResizeAndConvert) {
  PixelBuffer p = CreatePixmap(2, 1, PF_RGBA8888);
  p->WritePixel(0, 0, 0xFF000000);
  p->WritePixel(1, 0, 0xFFFFFFFF);
  PixelBuffer big = ResizePixmap(p, 8, 2);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width, 8);
  EXPECT_EQ(big->ReadPixel(0, 1), 0xFF000000u);
  EXPECT_EQ(big->ReadPixel(7, 0), 0xFFFFFFFFu);
  uint32_t mid = big->ReadPixel(4, 0) & 255;
  EXPECT_GT(mid, 60u);
  EXPECT_LT(mid, 200u);
  EXPECT_FALSE(ResizePixmap(p, 0, 3));
  // A texel halfway between two levels takes the upper one, as the library's rounding gives it.
  PixelBuffer steps = CreatePixmap(2, 1, PF_RGBA8888);
  steps->WritePixel(0, 0, 0xFEFE0000u);
  steps->WritePixel(1, 0, 0xFFFF0101u);
  PixelBuffer halves = ResizePixmap(steps, 3, 1);
  ASSERT_TRUE(halves);
  EXPECT_EQ(halves->ReadPixel(1, 0), 0xFFFF0101u);
  PixelBuffer rgb = ConvertPixmap(p, PF_RGB888);
  EXPECT_EQ(rgb->pixels.size(), 6u);
  EXPECT_EQ(rgb->ReadPixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(p->ReadPixel(5, 5), 0u);
  p->WritePixel(-1, 0, 0);  // outside: ignored
}

// Decoded pictures kept between loads: a fixture folder of small PNGs, the cache emptied and
// its budget set for each test.
class KeptPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("kv_keptpictures_" + std::to_string(ProcessId()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    budget = PictureCacheBudget();
    ClearPictureCache();
    SetPictureCacheBudget(size_t(64) << 20);
  }
  void TearDown() override {
    ClearPictureCache();
    SetPictureCacheBudget(budget);
    std::filesystem::remove_all(dir);
  }
  // A w x h RGBA picture of one colour with a marker pixel, so that any two differ.
  static PixelBuffer Picture(int w, int h, uint32_t colour) {
    PixelBuffer p = CreatePixmap(w, h, PF_RGBA8888);
    p->ClearPixels(colour);
    p->WritePixel(w - 1, h - 1, colour ^ 0x00FFFFFFu);
    return p;
  }
  String Write(const std::string& name, const PixelBuffer& p) {
    String path = S((dir / name).string());
    EXPECT_TRUE(SavePixmapPNG(p, path));
    return path;
  }
  std::filesystem::path dir;
  size_t budget = 0;
};

TEST_F(KeptPictures, EveryLoaderReusesTheDecodedPixelsOfAnUnchangedFile) {
  const PixelBuffer sheet = Picture(4, 2, 0xFF336699);
  const String path = Write("sheet.png", sheet);
  ASSERT_TRUE(LoadPixmap(path));  // the one decode
  const TPictureCacheStats before = GetPictureCacheStats();
  auto cell = [&](int x0) {
    std::vector<uint8_t> c;
    for (int y = 0; y < 2; ++y) {
      const uint8_t* r = sheet->PixelPtr(x0, y);
      c.insert(c.end(), r, r + 2 * 4);
    }
    return c;
  };
  struct Case {
    const char* loader;
    std::function<std::vector<uint8_t>()> pixels;  // of what the loader made
    std::vector<uint8_t> want;
  };
  const Case cases[] = {
      {"pixmap", [&] { return LoadPixmap(path)->pixels; }, sheet->pixels},
      {"shared pixmap", [&] { return LoadSharedPixmap(path)->pixels; }, sheet->pixels},
      {"image", [&] { return LoadImage(path, 0)->frames[0].pixmap->pixels; }, sheet->pixels},
      {"anim image cell 1", [&] { return LoadAnimImage(path, 2, 2, 1, 1, 0)->frames[0].pixmap->pixels; },
       cell(2)},
      {"anim image cell 1 again", [&] { return LoadAnimImage(path, 2, 2, 1, 1, 0)->frames[0].pixmap->pixels; },
       cell(2)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pixels(), c.want) << c.loader;
  const TPictureCacheStats after = GetPictureCacheStats();
  EXPECT_EQ(after.decodes, before.decodes);
  EXPECT_EQ(after.reuses, before.reuses + 5);
  EXPECT_EQ(after.pictures, 1u);
  // The whole picture once (the image's frame is the kept pixels themselves) and the cell.
  EXPECT_EQ(after.bytes, sheet->pixels.size() + 2 * 2 * 4);
}

TEST_F(KeptPictures, ImagesShareTheKeptPixelsAndCopyThemOnlyToChangeThem) {
  const PixelBuffer pic = Picture(4, 4, 0xFF102030);
  const String path = Write("pic.png", pic);
  struct Case {
    const char* loader;
    std::function<Image()> load;
  };
  const Case cases[] = {
      {"image", [&] { return LoadImage(path, AUTOIMAGEFLAGS); }},
      {"anim image", [&] { return LoadAnimImage(path, 2, 2, 0, 4, AUTOIMAGEFLAGS); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loader);
    ClearPictureCache();
    Image first = c.load(), second = c.load();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(ImageFrames(first), ImageFrames(second));
    for (int f = 0; f < ImageFrames(first); ++f)
      EXPECT_EQ(first->frames[f].pixmap, second->frames[f].pixmap) << "frame " << f;
    const std::vector<uint8_t> kept = second->frames.back().pixmap->pixels;
    const int last = ImageFrames(first) - 1;
    // Written through the image's own lock: the frame's pixels become its own.
    PixelBuffer mine = LockImage(first, last);
    mine->ClearPixels(0);
    UnlockImage(first, last);
    EXPECT_NE(mine, second->frames[last].pixmap);
    EXPECT_TRUE(first->frames[last].Empty()) << "the changed frame's mask follows its pixels";
    EXPECT_FALSE(second->frames[last].Empty());
    EXPECT_EQ(second->frames[last].pixmap->pixels, kept);
    Image third = c.load();
    EXPECT_EQ(third->frames[last].pixmap->pixels, kept);
    EXPECT_FALSE(third->frames[last].Empty());
    // Locked again: the frame's own pixels, no further copy.
    EXPECT_EQ(LockImage(first, last), mine);
  }
  // A caller's buffer is its own as well.
  LoadPixmap(path)->ClearPixels(0xFFFFFFFF);
  EXPECT_EQ(LoadSharedPixmap(path)->pixels, pic->pixels);
}

TEST_F(KeptPictures, AChangedOrReplacedFileIsDecodedAfresh) {
  namespace fs = std::filesystem;
  struct Case {
    const char* change;
    PixelBuffer now;
    std::function<void(const String& path, const PixelBuffer& now)> make;
    bool timemoves;
  };
  const Case cases[] = {
      // Rewritten in its place: same inode; its times move.
      {"rewritten in place", Picture(4, 4, 0xFF00FF00),
       [&](const String& path, const PixelBuffer& now) { ASSERT_TRUE(SavePixmapPNG(now, path)); }, true},
      // A mod's copy moved over it, its modification time set to the old one's.
      {"replaced by another file", Picture(4, 4, 0xFF0000FF),
       [&](const String& path, const PixelBuffer& now) {
         const fs::path target = NativePath(path);
         const auto when = fs::last_write_time(target);
         const String other = Write("mod.png", now);
         fs::last_write_time(NativePath(other), when);
         fs::rename(NativePath(other), target);
       },
       false},
      {"another size", Picture(6, 5, 0xFFFF0000),
       [&](const String& path, const PixelBuffer& now) { ASSERT_TRUE(SavePixmapPNG(now, path)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ClearPictureCache();
    const String path = Write("kit.png", Picture(4, 4, 0xFF808080));
    Image before = LoadImage(path, 0);
    ASSERT_TRUE(before && LoadSharedPixmap(path));
    const std::vector<uint8_t> old = before->frames[0].pixmap->pixels;
    c.make(path, c.now);
    // Times move in coarse steps: set the modification time forward, as a later write would.
    if (c.timemoves)
      fs::last_write_time(NativePath(path), fs::last_write_time(NativePath(path)) + std::chrono::seconds(2));
    const int64_t decodes = GetPictureCacheStats().decodes;
    SharedPixels got = LoadSharedPixmap(path);
    ASSERT_TRUE(got);
    EXPECT_EQ(GetPictureCacheStats().decodes, decodes + 1);
    EXPECT_EQ(got->width, c.now->width);
    EXPECT_EQ(got->pixels, c.now->pixels);
    Image after = LoadImage(path, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frames[0].pixmap->pixels, c.now->pixels);
    // An image loaded before keeps what it was given; the new pixels replace the old in the
    // cache, not join them.
    EXPECT_EQ(before->frames[0].pixmap->pixels, old);
    EXPECT_EQ(GetPictureCacheStats().bytes, c.now->pixels.size());
  }
}

TEST_F(KeptPictures, TheBudgetDropsTheLeastRecentlyLoaded) {
  // Three 8 x 8 pictures of 256 bytes each under a budget of two.
  SetPictureCacheBudget(512);
  const String a = Write("a.png", Picture(8, 8, 0xFF000001));
  const String b = Write("b.png", Picture(8, 8, 0xFF000002));
  const String c = Write("c.png", Picture(8, 8, 0xFF000003));
  const String big = Write("big.png", Picture(16, 16, 0xFF000004));
  struct Step {
    const String* path;
    bool decoded;
  };
  const Step steps[] = {
      {&a, true}, {&b, true}, {&a, false},  // a is now the most recent
      {&c, true},                           // b goes
      {&a, false}, {&b, true},              // c goes
      {&big, true}, {&big, true},           // above the budget: never kept
      {&a, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    const int64_t decodes = GetPictureCacheStats().decodes;
    ASSERT_TRUE(LoadImage(*s.path, 0));
    EXPECT_EQ(GetPictureCacheStats().decodes, decodes + (s.decoded ? 1 : 0)) << "step " << i;
    EXPECT_LE(GetPictureCacheStats().bytes, 512u) << "step " << i;
    ++i;
  }
  SetPictureCacheBudget(0);
  EXPECT_EQ(GetPictureCacheStats().pictures, 0u);
  EXPECT_EQ(GetPictureCacheStats().bytes, 0u);
}

// Pictures left in their files until drawn: the image is sized from the header, and its frames'
// pixels, masks and boxes are what a load at once makes, when first read.
TEST_F(KeptPictures, APictureLoadedWhenDrawnIsDecodedAtItsFirstReadAsALoadAtOnceWouldBe) {
  PixelBuffer rgb = CreatePixmap(4, 2, PF_RGB888);
  rgb->ClearPixels(0xFF08846B);  // the mask colour: cut out of a masked image
  rgb->WritePixel(1, 1, 0xFF102030);
  PixelBuffer sheet = Picture(6, 4, 0xFF336699);
  sheet->WritePixel(3, 0, 0x00000000);  // a clear texel in cell 1
  const String rgbpath = Write("rgb.png", rgb), sheetpath = Write("sheet.png", sheet);
  // A JPEG (the world's maps): sized from its frame header, which follows other segments.
  std::vector<uint8_t> grey(5 * 3 * 3);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i * 7);
  const String jpegpath = S((dir / "map.jpg").string());
  {
    const std::vector<uint8_t> jpeg = EncodeJpeg(5, 3, 3, grey, true);
    StreamPtr s = OpenFile(jpegpath, FileMode::Write);
    ASSERT_TRUE(s);
    s->Write(jpeg.data(), jpeg.size());
    s->Close();
  }
  struct Case {
    const char* what;
    std::function<Image()> deferred, now;
    int width, height, frames;
  };
  const Case cases[] = {
      {"whole picture with alpha", [&] { return LoadImageWhenDrawn(sheetpath, 0); },
       [&] { return LoadImage(sheetpath, 0); }, 6, 4, 1},
      {"masked picture without alpha", [&] { return LoadImageWhenDrawn(rgbpath, AUTOIMAGEFLAGS); },
       [&] { return LoadImage(rgbpath, AUTOIMAGEFLAGS); }, 4, 2, 1},
      {"cells from the second on", [&] { return LoadAnimImageWhenDrawn(sheetpath, 3, 2, 1, 3, 0); },
       [&] { return LoadAnimImage(sheetpath, 3, 2, 1, 3, 0); }, 3, 2, 3},
      {"progressive JPEG", [&] { return LoadImageWhenDrawn(jpegpath, 0); }, [&] { return LoadImage(jpegpath, 0); },
       5, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image later = c.deferred(), now = c.now();
    ASSERT_TRUE(later && now);
    EXPECT_EQ(ImageWidth(later), c.width);
    EXPECT_EQ(ImageHeight(later), c.height);
    ASSERT_EQ(ImageFrames(later), c.frames);
    EXPECT_EQ(later->flags, now->flags);
    for (int f = 0; f < c.frames; ++f) {
      TImageFrame& a = later->frames[f];
      const TImageFrame& b = now->frames[f];
      EXPECT_FALSE(a.pixmap) << "decoded before it was read, frame " << f;
      a.Shaped();
      ASSERT_TRUE(a.pixmap);
      EXPECT_EQ(a.pixmap->pixels, b.pixmap->pixels) << "frame " << f;
      EXPECT_EQ(a.mask, b.mask) << "frame " << f;
      EXPECT_EQ(std::vector<int>({a.boxx0, a.boxy0, a.boxx1, a.boxy1}),
                std::vector<int>({b.boxx0, b.boxy0, b.boxx1, b.boxy1}))
          << "frame " << f;
    }
  }
  // Changed through the lock, a frame's pixels are its own and never made again from the file.
  Image mine = LoadImageWhenDrawn(sheetpath, 0);
  LockImage(mine)->ClearPixels(0);
  UnlockImage(mine);
  mine->frames[0].LetPixelsGo();
  EXPECT_TRUE(mine->frames[0].Empty());
  EXPECT_EQ(mine->frames[0].Pixels()->ReadPixel(0, 0), 0u);
}

// A sheet's picture, decoded for one frame, is held for its next frame until another sheet is
// decoded: then it is let go (a match draws one of the grass's frames) and the next frame decodes
// the file again. Told apart by a file rewritten between the two frames.
TEST_F(KeptPictures, ASheetLoadedWhenDrawnHoldsItsPictureOnlyUntilAnotherIsDecoded) {
  struct Case {
    const char* what;
    bool another;     // another sheet's frame is read between the two frames
    uint32_t second;  // what the second frame then shows
  };
  const Case cases[] = {
      {"frames read together", false, 0xFF336699},
      {"another sheet decoded between", true, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const String path = Write("held.png", Picture(4, 2, 0xFF336699));
    Image sheet = LoadAnimImageWhenDrawn(path, 2, 2, 0, 2, 0);
    Image other = LoadImageWhenDrawn(Write("other.png", Picture(2, 2, 0xFF101010)), 0);
    ASSERT_TRUE(sheet && other);
    EXPECT_EQ(sheet->frames[0].Pixels()->ReadPixel(0, 0), 0xFF336699u);
    Write("held.png", Picture(4, 2, 0xFF00FF00));
    if (c.another) {
      EXPECT_EQ(other->frames[0].Pixels()->ReadPixel(0, 0), 0xFF101010u);
    }
    EXPECT_EQ(sheet->frames[1].Pixels()->ReadPixel(0, 0), c.second);
  }
}

TEST_F(KeptPictures, APictureLoadedWhenDrawnFromABrokenOrChangedFile) {
  const PixelBuffer pic = Picture(4, 4, 0xFF102030);
  struct Case {
    const char* what;
    std::function<void(const String& path)> before, after;  // the file before loading, after
    bool loads;  // an image comes back
  };
  auto write = [&](const PixelBuffer& p) { return [&, p](const String& path) { ASSERT_TRUE(SavePixmapPNG(p, path)); }; };
  auto truncate = [](const String& path) { std::filesystem::resize_file(NativePath(path), 40); };
  auto garbage = [](const String& path) {
    StreamPtr s = OpenFile(path, FileMode::Write);
    ASSERT_TRUE(s);
    s->Write("not a picture at all, not even close", 36);
    s->Close();
  };
  auto keep = [](const String&) {};
  const Case cases[] = {
      // Refused at once, as a load at once refuses them.
      {"not a picture", garbage, keep, false},
      {"header cut short", [&](const String& path) { write(pic)(path); std::filesystem::resize_file(NativePath(path), 20); },
       keep, false},
      {"JPEG cut before its size",
       [](const String& path) {
         const std::vector<uint8_t> jpeg = EncodeJpeg(4, 4, 3, std::vector<uint8_t>(48, 9), false);
         StreamPtr s = OpenFile(path, FileMode::Write);
         ASSERT_TRUE(s);
         s->Write(jpeg.data(), 20);
         s->Close();
       },
       keep, false},
      // Found damaged or changed only when drawn: nothing shows, at the size the image has.
      {"data cut short", write(pic), truncate, true},
      {"another size by the time it is drawn", write(pic), write(Picture(8, 2, 0xFF00FF00)), true},
      {"gone by the time it is drawn", write(pic), [](const String& path) { std::filesystem::remove(NativePath(path)); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const String path = S((dir / "pic.png").string());
    c.before(path);
    Image img = LoadImageWhenDrawn(path, 0);
    ASSERT_EQ(img != nullptr, c.loads);
    if (!img) continue;
    c.after(path);
    const PixelBuffer& px = img->frames[0].Pixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width, 4);
    EXPECT_EQ(px->height, 4);
    EXPECT_EQ(px->ReadPixel(0, 0), 0u);
    EXPECT_TRUE(img->frames[0].Shaped().Empty());
  }
  // Cells the picture does not hold, as a load at once.
  write(pic)(S((dir / "pic.png").string()));
  EXPECT_FALSE(LoadAnimImageWhenDrawn(S((dir / "pic.png").string()), 2, 2, 3, 2, 0));
  EXPECT_FALSE(LoadAnimImageWhenDrawn(S((dir / "pic.png").string()), 0, 2, 0, 1, 0));
}

}  // namespace
}  // namespace kv
