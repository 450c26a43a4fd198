// Writes a bitmap match font (.fmf) from a TrueType font:
//   kv_fmf <font.ttf> <pixel height> <border radius> <shadow offset> <out.fmf>
// Every glyph gets three layers: a white face (the game tints it), a black border grown around
// the face, and a half-transparent black shadow of the border shape moved down and right.
// Offsets are relative to the pen at the top of the line; the space's face is a blank picture
// one line high, since the game takes the line height from it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Files.h"
#include "ui/MatchFont.h"

namespace {

using namespace kv;

// Latin-1, the punctuation our texts use, and Cyrillic for the Russian texts.
std::vector<int> Codes() {
  std::vector<int> c;
  for (int i = 32; i <= 126; ++i) c.push_back(i);
  for (int i = 160; i <= 255; ++i) c.push_back(i);
  for (int i : {0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E}) c.push_back(i);
  for (int i = 0x400; i <= 0x45F; ++i) c.push_back(i);
  for (int i : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC}) c.push_back(i);
  return c;
}

struct Coverage {
  int w = 0, h = 0;
  std::vector<float> a;  // 0..1
  float At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : a[(size_t)y * w + x]; }
};

// The face's coverage grown by r pixels, with a soft edge half a pixel wide.
Coverage Grow(const Coverage& face, int r) {
  Coverage out;
  out.w = face.w + 2 * r;
  out.h = face.h + 2 * r;
  out.a.assign((size_t)out.w * out.h, 0.0f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float best = 0;
      for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
          const float d = std::sqrt((float)(dx * dx + dy * dy));
          const float weight = std::clamp((float)r + 0.5f - d, 0.0f, 1.0f);
          if (weight <= 0) continue;
          best = std::max(best, weight * face.At(x - r + dx, y - r + dy));
        }
      out.a[(size_t)y * out.w + x] = best;
    }
  return out;
}

PixelBuffer Paint(const Coverage& c, int grey, float alpha) {
  PixelBuffer pm = CreatePixmap(std::max(c.w, 1), std::max(c.h, 1), PF_RGBA8888);
  pm->ClearPixels(0);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const int a = (int)std::lround(c.a[(size_t)y * c.w + x] * alpha * 255.0f);
      pm->WritePixel(x, y, (uint32_t)a << 24 | (uint32_t)grey << 16 | (uint32_t)grey << 8 | (uint32_t)grey);
    }
  return pm;
}

int Fail(const char* what) {
  std::fprintf(stderr, "kv_fmf: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Fail("usage: kv_fmf <font.ttf> <pixel height> <border> <shadow> <out.fmf>");
  const int size = std::atoi(argv[2]), border = std::atoi(argv[3]), shadow = std::atoi(argv[4]);
  if (size < 4 || size > 256 || border < 0 || border > 16 || shadow < 0 || shadow > 16)
    return Fail("sizes out of range");

  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib) != 0) return Fail("FreeType did not start");
  if (FT_New_Face(lib, argv[1], 0, &face) != 0) return Fail("cannot open the font");
  if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size) != 0) return Fail("the font refuses the size");
  const int ascent = (int)((face->size->metrics.ascender + 32) >> 6);
  const int descent = (int)((-face->size->metrics.descender + 32) >> 6);
  // The line holds the border and the shadow too, so stacked lines do not overlap.
  const int lineheight = ascent + descent + border + shadow;

  TMemoryStream out;
  int written = 0;
  for (int code : Codes()) {
    const FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)code);
    if (index == 0) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // A little air between outlined letters.
    const int advance = (int)((slot->advance.x + 32) >> 6) + (border + 1) / 2;

    if (bm.width == 0 || bm.rows == 0) {
      // A blank glyph: a clear picture one line high and one advance wide.
      Coverage blank;
      blank.w = std::max(advance, 1);
      blank.h = lineheight;
      blank.a.assign((size_t)blank.w * blank.h, 0.0f);
      if (!WriteFmfRecord(out, code, u"FACE", Paint(blank, 255, 1), 0, 0, blank.w, lineheight, advance))
        return Fail("cannot write a record");
      ++written;
      continue;
    }

    Coverage cov;
    cov.w = (int)bm.width;
    cov.h = (int)bm.rows;
    cov.a.resize((size_t)cov.w * cov.h);
    for (int y = 0; y < cov.h; ++y)
      for (int x = 0; x < cov.w; ++x) {
        const uint8_t* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        const int v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
        cov.a[(size_t)y * cov.w + x] = (float)v / 255.0f;
      }
    // The border keeps the whole face inside it, so the offsets start from the border's.
    const int fx = slot->bitmap_left + border, fy = ascent - slot->bitmap_top + border;
    const Coverage grown = Grow(cov, border);
    const bool ok =
        WriteFmfRecord(out, code, u"SHADOW", Paint(grown, 0, 0.5f), fx - border + shadow,
                       fy - border + shadow, grown.w, grown.h, advance) &&
        WriteFmfRecord(out, code, u"BORDER", Paint(grown, 0, 1.0f), fx - border, fy - border, grown.w,
                       grown.h, advance) &&
        WriteFmfRecord(out, code, u"FACE", Paint(cov, 255, 1.0f), fx, fy, cov.w, cov.h, advance);
    if (!ok) return Fail("cannot write a record");
    ++written;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  if (written == 0) return Fail("the font has none of our characters");

  StreamPtr file = OpenPlainFile(FromUtf8(argv[5]), FileMode::Write);
  if (!file) return Fail("cannot create the output file");
  const auto& bytes = out.Data();
  const bool ok = file->Write(bytes.data(), bytes.size()) == bytes.size();
  file->Close();
  if (!ok) return Fail("cannot write the output file");
  return 0;
}
