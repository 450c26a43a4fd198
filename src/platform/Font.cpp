#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>

#include "core/Files.h"
#include "platform/FileSystem.h"

namespace kv {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct TFontFace {
  // FreeType reads the face from bytes for its whole life: a file's, read for it, or those
  // compiled into the program, read where they lie (no data then).
  FontBytes data;
  FT_Face face = nullptr;
  ~TFontFace() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

FT_Library Library() {
  // One library for the run; FreeType keeps nothing we need to give back before exit.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

int Pixels(FT_Pos v) { return (int)((v + 32) >> 6); }  // 26.6 to whole pixels, rounded

// The bytes of the font files whose faces are open, by path: the interface opens one file at
// four sizes, and each face reads the one copy. A file read again is compared with the copy
// before it is shared, so a changed file opens from its new bytes. Only a cache: an entry whose
// faces have all closed holds nothing.
FontBytes SharedFontBytes(const String& path, std::vector<uint8_t> read) {
  static std::map<String, std::weak_ptr<const std::vector<uint8_t>>> fontfiles;
  auto& kept = fontfiles[path];
  if (FontBytes held = kept.lock(); held && *held == read) return held;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(read));
  kept = bytes;
  return bytes;
}

RasterFont OpenFace(FontBytes data, const uint8_t* bytes, size_t count, int size, int style) {
  FT_Library lib = Library();
  if (!lib || !bytes || count == 0 || size < 1) return nullptr;
  auto face = std::make_shared<TFontFace>();
  face->data = std::move(data);
  if (FT_New_Memory_Face(lib, bytes, (FT_Long)count, 0, &face->face) != 0) {
    face->face = nullptr;
    return nullptr;
  }
  int px = size;
  while (px >= 1 && FT_Set_Pixel_Sizes(face->face, 0, (FT_UInt)px) != 0) --px;
  if (px < 1) return nullptr;
  auto font = std::make_shared<TRasterFont>();
  font->face = face;
  font->size = px;
  font->style = style;
  const FT_Size_Metrics& m = face->face->size->metrics;
  font->ascent = Pixels(m.ascender);
  font->height = Pixels(m.height);
  return font;
}

RasterFont OpenFace(FontBytes data, int size, int style) {
  if (!data) return nullptr;
  const uint8_t* bytes = data->data();
  const size_t count = data->size();
  return OpenFace(std::move(data), bytes, count, size, style);
}

void MakeGlyph(TRasterFont& font, uint32_t code, TGlyph& out) {
  out.made = true;
  FT_Face face = font.face->face;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  out.advance = Pixels(slot->advance.x);
  out.left = slot->bitmap_left;
  out.top = font.ascent - slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.width == 0 || bm.rows == 0) return;
  PixelBuffer pm = CreatePixmap((int)bm.width, (int)bm.rows, PF_RGBA8888);
  if (!pm) return;
  for (int y = 0; y < (int)bm.rows; ++y) {
    const uint8_t* src = bm.buffer + (ptrdiff_t)y * bm.pitch;
    uint8_t* d = pm->PixelPtr(0, y);
    for (int x = 0; x < (int)bm.width; ++x, d += 4) {
      uint8_t a;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        a = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        a = src[x];
      d[0] = d[1] = d[2] = 255;
      d[3] = a;
    }
  }
  out.image = MakeImage(pm, FILTEREDIMAGE);
}

// Kept runs: a text not drawn for a second goes, and all fonts' runs together hold at most this
// many texels (a match's scoreboard and hints take a fifth of it); a font remembers this many
// texts, made into runs or not.
constexpr uint64_t kRunFrames = 60;
constexpr size_t kRunBudget = 128 * 1024;
constexpr size_t kMostRuns = 256;
std::atomic<size_t> runtexels{0};

// The glyphs' texels of a text into pm, whose top-left is (left, top) from the pen: false where
// two glyphs' texels that are not clear meet.
bool PaintRun(TRasterFont& font, StringView text, int left, int top, TPixmap& pm) {
  bool single = true;
  int pen = 0;
  for (size_t i = 0; i < text.size();) {
    const TGlyph& gl = font.Glyph(NextCodePoint(text, i));
    if (gl.image) {
      const TPixmap& src = *gl.image->frames[0].Pixels();
      const int ox = pen + gl.left - left, oy = gl.top - top;
      for (int y = 0; y < src.height; ++y) {
        const uint8_t* s = src.PixelPtr(0, y);
        uint8_t* d = pm.PixelPtr(ox, oy + y);
        for (int x = 0; x < src.width; ++x, s += 4, d += 4) {
          if (s[3] == 0) continue;
          if (d[3] != 0) single = false;
          std::memcpy(d, s, 4);
        }
      }
    }
    pen += gl.advance;
  }
  return single;
}

}  // namespace

TTextRun::~TTextRun() { runtexels -= texels; }

size_t TextRunTexels() { return runtexels; }

const TTextRun* TRasterFont::Run(StringView text, uint64_t frame) {
  if (frame != sweptframe) {
    sweptframe = frame;
    std::erase_if(runs, [frame](const auto& r) { return r.second.lastframe + kRunFrames < frame; });
  }
  auto it = runs.find(text);
  if (it == runs.end()) {
    if (runs.size() < kMostRuns) runs.try_emplace(String(text)).first->second.lastframe = frame;
    return nullptr;
  }
  TTextRun& run = it->second;
  if (!run.made) {
    if (run.lastframe == frame) return nullptr;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN, pen = 0;
    for (size_t i = 0; i < text.size();) {
      const TGlyph& gl = Glyph(NextCodePoint(text, i));
      if (gl.image) {
        x0 = std::min(x0, pen + gl.left);
        y0 = std::min(y0, gl.top);
        x1 = std::max(x1, pen + gl.left + gl.image->width);
        y1 = std::max(y1, gl.top + gl.image->height);
      }
      pen += gl.advance;
    }
    if (x0 < x1 && y0 < y1) {
      const int w = x1 - x0, h = y1 - y0;
      const size_t texels = (size_t)w * (size_t)h;
      if (runtexels + texels > kRunBudget) return nullptr;  // tried again while the text is drawn
      PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
      if (!pm) return nullptr;
      run.single = PaintRun(*this, text, x0, y0, *pm);
      if (run.single) {
        run.left = x0;
        run.top = y0;
        run.image = MakeImage(pm, FILTEREDIMAGE);
        run.texels = texels;
        runtexels += texels;
        // Its texture holds the texels once made; they are painted again from the glyphs if
        // ever needed (a new renderer).
        run.image->frames[0].remakepixels = [this, kept = String(text), x0, y0, w, h] {
          PixelBuffer again = CreatePixmap(w, h, PF_RGBA8888);
          if (again) PaintRun(*this, kept, x0, y0, *again);
          return again;
        };
      }
    }
    run.made = true;
  }
  run.lastframe = frame;
  return run.single ? &run : nullptr;
}

uint32_t NextCodePoint(StringView text, size_t& i) {
  uint32_t c = text[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
    ++i;
  }
  return c;
}

const TGlyph& TRasterFont::Glyph(uint32_t code) {
  TGlyph& gl = code < low.size() ? low[code] : high[code];
  if (!gl.made) MakeGlyph(*this, code, gl);
  return gl;
}

int TRasterFont::TextWidth(StringView text) {
  int w = 0;
  for (size_t i = 0; i < text.size();) w += Glyph(NextCodePoint(text, i)).advance;
  return w;
}

RasterFont LoadRasterFont(std::vector<uint8_t> data, int size, int style) {
  return OpenFace(std::make_shared<const std::vector<uint8_t>>(std::move(data)), size, style);
}

RasterFont LoadRasterFont(const String& path, int size, int style) {
  // The interface's fonts are compiled into the program: read where they lie, no copy.
  const uint8_t* bytes = nullptr;
  size_t count = 0;
  if (GetLastingGameBytes(path, bytes, count)) return OpenFace(nullptr, bytes, count, size, style);
  StreamPtr s = OpenFile(path, FileMode::Read);
  if (!s) return nullptr;
  return OpenFace(SharedFontBytes(path, s->ReadAll()), size, style);
}

}  // namespace kv
