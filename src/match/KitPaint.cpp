// Painting a kit onto a copy of its sprite sheet.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <utility>
#include <vector>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "core/Log.h"
#include "match/Kit.h"
#include "match/PaintedPlayers.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"

namespace kv {

namespace {

constexpr int32_t kPurple = static_cast<int32_t>(0xFF800080u);
constexpr int32_t kMagenta = static_cast<int32_t>(0xFFFF00FFu);

// What one painting replaces: the first base colour equal to a pixel decides, and each base
// index has its replacement text (empty: leave the pixel).
class Painter {
 public:
  Painter(const std::array<String, TKit::kBaseColours>& replace, bool gloves) {
    for (int k = 0; k < TKit::kBaseColours; ++k) {
      // Only the first index of a colour counts; later equal ones never paint.
      bool seen = false;
      for (const auto& e : lookup_) seen = seen || e.first == kitstate.basecolint[k];
      if (seen) continue;
      Entry e{false, 0, 0, 0};
      if (k > 0 && (gloves || k < 24)) {
        int r = -1, g = -1, b = -1;
        HexToRGB(replace[k], r, g, b);
        // HexToRGB writes nothing for a short text: such a pixel stays as it is.
        if (r >= 0) e = Entry{true, uint8_t(r), uint8_t(g), uint8_t(b)};
      }
      lookup_.push_back({kitstate.basecolint[k], e});
    }
    std::sort(lookup_.begin(), lookup_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The first base index of colour c, or -1 when c is none of them.
  static int FirstIndex(int32_t c) {
    for (int k = 0; k < TKit::kBaseColours; ++k)
      if (kitstate.basecolint[k] == c) return k;
    return -1;
  }

  // Whether a pixel of colour c is painted.
  bool Paints(int32_t c) const {
    auto it = std::lower_bound(lookup_.begin(), lookup_.end(), c,
                               [](const auto& a, int32_t v) { return a.first < v; });
    return it != lookup_.end() && it->first == c && it->second.paint;
  }

  // Paints the pixel at p (its first three bytes are red, green, blue); returns the packed
  // colour it had, for the marker tests.
  int32_t Paint(uint8_t* p) const {
    int32_t c = TKit::ColorInt(p[0], p[1], p[2], 255);
    if (c == kPurple || c == kMagenta) return c;
    auto it = std::lower_bound(lookup_.begin(), lookup_.end(), c,
                               [](const auto& a, int32_t v) { return a.first < v; });
    if (it != lookup_.end() && it->first == c && it->second.paint) {
      p[0] = it->second.r;
      p[1] = it->second.g;
      p[2] = it->second.b;
    }
    return c;
  }

 private:
  struct Entry {
    bool paint;
    uint8_t r, g, b;
  };
  std::vector<std::pair<int32_t, Entry>> lookup_;
};

// [colour, then each step of the list applied to the entry before].
template <size_t N>
void ShadeList(std::array<String, TKit::kBaseColours>& out, int first, const String& colour,
               const int (&steps)[N]) {
  out[first] = colour;
  for (size_t i = 0; i < N; ++i) out[first + 1 + i] = ShadeHex(out[first + i], steps[i]);
}

std::array<String, TKit::kBaseColours> Replacements(const TKit& kit, const String& boots,
                                                    const String& skin, const String& hair,
                                                    const String& gloves) {
  std::array<String, TKit::kBaseColours> r;
  for (int k = 1; k <= 11; ++k) r[k] = kit.newcol[k];
  ShadeList(r, 12, boots, {-30, -60});
  ShadeList(r, 15, hair, {-20, -40});
  ShadeList(r, 18, skin, {-8, -16, -24, -32, -40});
  ShadeList(r, 24, gloves, {-20});
  return r;
}

// Every pixel a player's painting reaches on a sheet, with the base colour it has (its first
// index): the scan of the markers and the look-up of the colours are the same for every player
// painted on that sheet, so they are made once per sheet and kept. Painting a player is then a
// copy of the sheet and a write to each of these pixels that has a replacement. Sheets read from
// files are told apart by their file (TKitSheet), others by their pixels, so the sheet each match
// loads again finds its map. The scan is made when the map is first painted with (Scanned): a
// process that draws nothing never paints, and a footballer's shapes come from the cut, not the
// map.
struct TSheetMap {
  TKitSheet sheet;  // the sheet the map was made from (never changed: painting copies it)
  bool hasalpha = false;
  std::array<int32_t, TKit::kBaseColours> base;
  struct TScan {
    std::vector<uint32_t> offsets;  // byte offsets of the pixels
    std::vector<uint8_t> index;     // their base index
  };
  // The scan of the sheet, made on the first call and again after LetScanGo (the sheet read
  // again if it was let go; a sheet changed since it was read leaves it empty, and the painting
  // unpainted). Holders keep theirs whatever LetScanGo does.
  std::shared_ptr<const TScan> Scanned() const {
    std::lock_guard<std::mutex> hold(scanlock);
    if (!scan) {
      auto made = std::make_shared<TScan>();
      if (const SharedPixels pixels = sheet.Get()) ScanSheet(*pixels, *made);
      scan = std::move(made);
    }
    return scan;
  }
  // Once a set-up has cut and placed what it paints, the scan is needed only for a cut or a
  // whole painting not made yet: it goes, and is made again from the sheet if one is asked for.
  void LetScanGo() const {
    std::shared_ptr<const TScan> let;
    std::lock_guard<std::mutex> hold(scanlock);
    let = std::move(scan);
  }
  size_t ScanBytes() const {
    std::lock_guard<std::mutex> hold(scanlock);
    return scan ? scan->offsets.capacity() * sizeof(uint32_t) + scan->index.capacity() : 0;
  }

 private:
  mutable std::mutex scanlock;
  mutable std::shared_ptr<const TScan> scan;

  // The first index of colour c among the base colours the map was made for, or -1.
  int FirstIndex(int32_t c) const {
    for (int k = 0; k < TKit::kBaseColours; ++k)
      if (base[size_t(k)] == c) return k;
    return -1;
  }
  void ScanSheet(const TPixmap& pm, TScan& scan) const {
    // Purple and magenta steer the scan; they are never base colours that paint.
    // Neighbours mostly share a colour: the last look-up is kept.
    int32_t lastcolour = 0;
    int lastindex = FirstIndex(0);
    const size_t bpp = size_t(pm.BytesPerPixel());
    for (int y = 0; y < pm.height; ++y) {
      const uint8_t* row = pm.PixelPtr(0, y);
      for (int x = 0; x < pm.width; ++x) {
        const uint8_t* p = row + size_t(x) * bpp;
        // TKit::ColorInt(r, g, b, 255), made here: this runs once for every pixel of a sheet.
        const int32_t c = static_cast<int32_t>(0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]));
        if (c == kPurple) break;
        if (c == kMagenta) {
          x += 128;
          continue;
        }
        if (c != lastcolour) {
          lastcolour = c;
          lastindex = FirstIndex(c);
        }
        const int k = lastindex;
        if (k > 0) {
          scan.offsets.push_back(static_cast<uint32_t>(p - pm.pixels.data()));
          scan.index.push_back(static_cast<uint8_t>(k));
        }
      }
    }
  }
};

std::shared_ptr<const TSheetMap> MakeSheetMap(const TKitSheet& kitsheet) {
  const SharedPixels sheet = kitsheet.Get();
  if (!sheet) return nullptr;
  auto map = std::make_shared<TSheetMap>();
  // A file's sheet or a kept picture never changes; any other buffer may be changed after its
  // painting, and the map keeps the pixels it was made from.
  map->sheet = kitsheet.FromAFile() || IsKeptPixmap(sheet) ? kitsheet : TKitSheet(CopyPixmap(sheet));
  map->hasalpha = sheet->HasAlpha();
  map->base = kitstate.basecolint;
  return map;
}

// The maps of the sheets painted lately, the last used first.
std::list<std::shared_ptr<const TSheetMap>>& SheetMaps() {
  static std::list<std::shared_ptr<const TSheetMap>> maps;
  return maps;
}

std::shared_ptr<const TSheetMap> SheetMap(const TKitSheet& sheet) {
  std::list<std::shared_ptr<const TSheetMap>>& maps = SheetMaps();
  constexpr size_t kKept = 8;
  for (auto it = maps.begin(); it != maps.end(); ++it) {
    const TSheetMap& m = **it;
    if (m.base != kitstate.basecolint || !m.sheet.SameAs(sheet)) continue;
    maps.splice(maps.begin(), maps, it);
    return maps.front();
  }
  auto map = MakeSheetMap(sheet);
  if (!map) return nullptr;
  maps.push_front(std::move(map));
  if (maps.size() > kKept) maps.pop_back();
  return maps.front();
}

}  // namespace

namespace {

// A player's painting on one sheet: the colour each base index takes.
struct TPlayerPaint {
  std::shared_ptr<const TSheetMap> map;
  std::array<uint8_t, TKit::kBaseColours> paint{};  // 1: the index is painted
  std::array<std::array<uint8_t, 3>, TKit::kBaseColours> rgb{};

  bool operator==(const TPlayerPaint& o) const { return map == o.map && paint == o.paint && rgb == o.rgb; }

  PixelBuffer Paint() const {
    const std::shared_ptr<const TSheetMap::TScan> held = map->Scanned();
    const TSheetMap::TScan& scan = *held;
    PixelBuffer out = CopyPixmap(map->sheet.Get());
    if (!out) return out;
    uint8_t* px = out->pixels.data();
    for (size_t i = 0; i < scan.offsets.size(); ++i) {
      const int k = scan.index[i];
      if (paint[size_t(k)]) std::memcpy(px + scan.offsets[i], rgb[size_t(k)].data(), 3);
    }
    return out;
  }
};

// The colours of a player's painting, drawn as GetPaintedPlayer draws them (the skin and hair
// may each draw a random number); no map when the kit has no sheet.
TPlayerPaint PlanPlayerPaint(const TKit& kit, const String& boots, int skin, int hair, const String& gloves) {
  WriteLog(u"BOOTCOL:" + boots);
  // Built in the order boots, skin, hair, gloves.
  const String skincol = TKit::GetHexSkinColour(skin);
  const String haircol = hair == -1 ? TKit::GetRandHexHairColour(skin) : TKit::GetHexHairCol(hair);
  const auto replace = Replacements(kit, boots, skincol, haircol, gloves);
  TPlayerPaint plan;
  if (!kit.pixmap) return plan;
  plan.map = SheetMap(kit.pixmap);
  // As the painter reads them: only the first index of a colour counts, and a text HexToRGB
  // cannot read leaves the pixel alone.
  for (int k = 1; k < TKit::kBaseColours; ++k) {
    if (Painter::FirstIndex(kitstate.basecolint[size_t(k)]) != k) continue;
    int r = -1, g = -1, b = -1;
    HexToRGB(replace[size_t(k)], r, g, b);
    if (r < 0) continue;
    plan.paint[size_t(k)] = 1;
    plan.rgb[size_t(k)] = {uint8_t(r), uint8_t(g), uint8_t(b)};
  }
  return plan;
}

}  // namespace

namespace {

// A crowd's sheet painted: a copy of the sheet with the painter's colours over its base colours.
PixelBuffer PaintFanSheet(const Painter& painter, const TPixmap& sheet) {
  auto out = std::make_shared<TPixmap>(sheet);
  const int w = out->width, h = out->height;
  for (int x = 0; x < w; ++x) {
    bool last = false;
    // One pass down the rows; a magenta marker carries the rest of the pass 128 columns on.
    for (int y = 0, col = x; y < h; ++y) {
      if (col >= w) break;  // carried past the sheet: nothing left to visit in this pass
      int32_t c = painter.Paint(out->PixelPtr(col, y));
      if (c == kPurple) {
        last = true;
        y += 128;  // with the loop's step: resumes 129 rows on
      } else if (c == kMagenta) {
        col += 128;
      }
      x = col;
    }
    if (last) break;
  }
  return out;
}

}  // namespace

namespace {

// How a crowd's frames are painted when first drawn: the painter and the unpainted sheet. The
// painting walks the sheet in column passes that markers carry across cells, and a pixel's
// colour before painting decides both whether it is painted and where the walk goes next, so
// the pixels the walk paints are found once, the whole sheet walked without painting, and kept
// cell by cell; a frame is then its cell cut from the unpainted sheet with those pixels painted.
struct TFanRecipe {
  TFanRecipe(std::shared_ptr<const Painter> p, SharedPixels s, int cw, int ch, int fl)
      : painter(std::move(p)), sheet(std::move(s)), cellwidth(cw), cellheight(ch), flags(fl) {}

  std::shared_ptr<const Painter> painter;
  SharedPixels sheet;
  int cellwidth = 0, cellheight = 0, flags = 0;

  PixelBuffer Frame(int f) const {
    Image cell = MakeAnimImage(sheet, cellwidth, cellheight, f, 1, flags);
    if (!cell) return PixelBuffer();
    PixelBuffer pm = cell->frames[0].pixmap;
    std::call_once(walkonce, [this] { Walk(); });
    if (pm && f >= 0 && size_t(f) + 1 < first.size()) {
      uint8_t* px = pm->pixels.data();
      const size_t bpp = size_t(pm->BytesPerPixel());
      for (uint32_t i = first[size_t(f)]; i < first[size_t(f) + 1]; ++i)
        painter->Paint(px + size_t(small.empty() ? large[i] : small[i]) * bpp);
    }
    return pm;
  }

 private:
  mutable std::once_flag walkonce;
  // The pixels (y * cellwidth + x) the painting changes, cell by cell: cell c's are those from
  // first[c] up to first[c + 1], in the walk's order. Held as 16 bits where a cell's pixels
  // fit them (a crowd's do), else in `large`: a match keeps every crowd's walk.
  mutable std::vector<uint32_t> first;
  mutable std::vector<uint16_t> small;
  mutable std::vector<uint32_t> large;

  // PaintFanSheet's walk over the unpainted sheet, keeping the pixels a painting would change:
  // walked once, the pixels found then sorted into their cells in the walk's order.
  void Walk() const {
    const TPixmap& pm = *sheet;
    const int w = pm.width, h = pm.height;
    const int cols = cellwidth > 0 ? w / cellwidth : 0, rows = cellheight > 0 ? h / cellheight : 0;
    if (cols < 1 || rows < 1) return;
    const size_t cells = size_t(cols) * size_t(rows);
    std::vector<std::pair<uint32_t, uint32_t>> found;
    WalkSheet([&](size_t cell, uint32_t at) { found.emplace_back(uint32_t(cell), at); });
    first.assign(cells + 1, 0);
    for (const auto& [cell, at] : found) ++first[cell + 1];
    for (size_t c = 0; c < cells; ++c) first[c + 1] += first[c];
    const bool sixteen = int64_t(cellwidth) * int64_t(cellheight) <= 65536;
    (sixteen ? small.resize(first.back()) : large.resize(first.back()));
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const auto& [cell, at] : found) {
      if (sixteen)
        small[next[cell]++] = uint16_t(at);
      else
        large[next[cell]++] = at;
    }
  }

  // The walk itself, telling keep(cell, pixel in the cell) of each pixel the painting changes.
  template <typename Keep>
  void WalkSheet(Keep keep) const {
    const TPixmap& pm = *sheet;
    const int w = pm.width, h = pm.height;
    const int cols = w / cellwidth, rows = h / cellheight;
    // Most of a sheet is runs of one colour (the clear ground round the figures): a pixel the
    // colour of the last one visited is known without looking it up again.
    uint32_t lastrgb = ~0u;
    int32_t colour = 0;
    bool paints = false;
    auto visit = [&](int col, int y) {
      const uint8_t* p = pm.PixelPtr(col, y);
      const uint32_t rgb = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
      if (rgb != lastrgb) {
        lastrgb = rgb;
        colour = TKit::ColorInt(p[0], p[1], p[2], 255);
        paints = painter->Paints(colour);
      }
      if (paints) {
        const int cx = col / cellwidth, cy = y / cellheight;
        if (cx < cols && cy < rows)
          keep(size_t(cy) * size_t(cols) + size_t(cx), uint32_t((y - cy * cellheight) * cellwidth + (col - cx * cellwidth)));
      }
      return colour;
    };
    for (int x = 0; x < w; ++x) {
      bool last = false;
      for (int y = 0, col = x; y < h; ++y) {
        if (col >= w) break;
        const int32_t c = visit(col, y);
        if (c == kPurple) {
          last = true;
          y += 128;
        } else if (c == kMagenta) {
          col += 128;
        }
        x = col;
      }
      if (last) break;
    }
  }
};

// A sheet cut into frames before any painting, with the place in those frames of every pixel a
// painting reaches. Cutting a sheet finds each frame's solid texels; painting only changes
// colours, never alpha, so a player's frame is the cell of the sheet (the map's, which is kept
// anyway) with his colours written over the mapped pixels, and its mask is the cut's. The cut
// keeps the shapes of its frames, not their pixels: the sheet already holds them.
// How many four-byte pixels from the start of a row of width match fill before the first that
// does not, counted four at a time where SSE2 is at hand (most rows of a cell are all fill); a
// place at or before that pixel elsewhere, from where a pixel-by-pixel look finishes.
int FirstUnlike4(const uint8_t* row, int width, const uint8_t* fill) {
  int x = 0;
#if defined(__SSE2__) || defined(_M_X64)
  uint32_t f;
  std::memcpy(&f, fill, 4);
  const __m128i want = _mm_set1_epi32(int(f));
  for (; x + 4 <= width; x += 4) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(x) * 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(got, want)) != 0xFFFF) break;
  }
#else
  (void)row, (void)width, (void)fill;
#endif
  return x;
}

// The same from the right end of the row back to past first: a place at or after the last pixel
// that does not match fill.
int LastUnlike4(const uint8_t* row, int first, int width, const uint8_t* fill) {
  int x = width;
#if defined(__SSE2__) || defined(_M_X64)
  uint32_t f;
  std::memcpy(&f, fill, 4);
  const __m128i want = _mm_set1_epi32(int(f));
  for (; x - 4 > first; x -= 4) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(x - 4) * 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(got, want)) != 0xFFFF) break;
  }
#else
  (void)row, (void)first, (void)fill;
#endif
  return x - 1;
}

// A cell of a sheet, read in place.
struct TCellView {
  const TPixmap& sheet;
  int sx, sy, width, height;
  const uint8_t* PixelPtr(int x, int y) const { return sheet.PixelPtr(sx + x, sy + y); }
  int BytesPerPixel() const { return sheet.BytesPerPixel(); }
};

struct TCutSheet {
  std::shared_ptr<const TSheetMap> map;
  int cellwidth, cellheight, cellcount, flags;
  Image frames;  // the frames' sizes, masks and boxes; no pixels
  // Each frame's cell as cut, kept small: the pixels inside the box around those that differ from
  // the cell's first one, which fills the rest. The sheet itself is let go (see TKitSheet).
  // A footballer's frame is drawn in a few dozen colours: a box of at most 256 is kept as a
  // byte a pixel and its colours, a quarter of its pixels' size (a match's squads held some
  // 3.4 MB of boxes as pixels); a box of more colours, or too small to gain, keeps its pixels.
  struct TCell {
    int width = 0, height = 0, format = 0;
    std::array<uint8_t, 4> fill{};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box, x1 and y1 past its end
    std::vector<uint8_t> box;       // the box's pixels row by row, or each one's colour's number
    std::vector<uint8_t> colours;   // the box's colours, BytesPerPixel each; none: box holds pixels

    // The cell of the sheet at (sx, sy), width x height: as cutting copies it out, the pixels of
    // a sheet with alpha as they are.
    static TCell Of(const TPixmap& sheet, int sx, int sy, int width, int height) {
      const TCellView pm{sheet, sx, sy, width, height};
      TCell c;
      c.width = width;
      c.height = height;
      c.format = sheet.format;
      const int bpp = sheet.BytesPerPixel();
      if (width <= 0 || height <= 0) return c;
      std::memcpy(c.fill.data(), pm.PixelPtr(0, 0), size_t(bpp));
      c.x0 = width;
      c.y0 = height;
      // Row by row: the first pixel from the left and from the right that differs from the fill.
      auto differs = [&](const uint8_t* p) {
        if (bpp == 4) {
          uint32_t a, b;
          std::memcpy(&a, p, 4);
          std::memcpy(&b, c.fill.data(), 4);
          return a != b;
        }
        return std::memcmp(p, c.fill.data(), size_t(bpp)) != 0;
      };
      for (int y = 0; y < pm.height; ++y) {
        const uint8_t* row = pm.PixelPtr(0, y);
        int first = bpp == 4 ? FirstUnlike4(row, pm.width, c.fill.data()) : 0;
        while (first < pm.width && !differs(row + size_t(first) * size_t(bpp))) ++first;
        if (first == pm.width) continue;
        int last = bpp == 4 ? LastUnlike4(row, first, pm.width, c.fill.data()) : pm.width - 1;
        while (last > first && !differs(row + size_t(last) * size_t(bpp))) --last;
        c.x0 = std::min(c.x0, first);
        c.y0 = std::min(c.y0, y);
        c.x1 = std::max(c.x1, last + 1);
        c.y1 = std::max(c.y1, y + 1);
      }
      if (c.x1 <= c.x0) c.x0 = c.y0 = c.x1 = c.y1 = 0;
      if (!c.Numbered(pm)) {
        const size_t row = size_t(c.x1 - c.x0) * size_t(bpp);
        c.box.resize(row * size_t(c.y1 - c.y0));
        for (int y = c.y0; y < c.y1; ++y) std::memcpy(c.box.data() + row * size_t(y - c.y0), pm.PixelPtr(c.x0, y), row);
      }
      return c;
    }
    // Keeps the box as its colours' numbers when it has at most 256 colours and that is smaller
    // than its pixels; false when it keeps nothing.
    bool Numbered(const TCellView& pm) {
      const size_t bpp = size_t(pm.BytesPerPixel()), w = size_t(x1 - x0), h = size_t(y1 - y0);
      const size_t pixels = w * h;
      if (pixels * bpp <= pixels + 256 * bpp) return false;
      // An open table of the colours seen (a pixel's bytes as a number, each with its colour's
      // number past 0); most boxes fill a tenth of it.
      constexpr size_t kTable = 1024;
      std::array<uint32_t, kTable> keys;
      std::array<uint16_t, kTable> numbers{};
      std::vector<uint8_t> numbered(pixels);
      std::vector<uint8_t> seen;
      seen.reserve(64 * bpp);
      size_t count = 0, at = 0;
      for (size_t y = 0; y < h; ++y) {
        const uint8_t* p = pm.PixelPtr(x0, y0 + int(y));
        for (size_t x = 0; x < w; ++x, p += bpp, ++at) {
          uint32_t key = 0;
          // A sheet's four bytes a pixel are read as one word, not by a copy of unknown length.
          if (bpp == 4) std::memcpy(&key, p, 4);
          else std::memcpy(&key, p, bpp);
          size_t slot = size_t(key * 0x9E3779B1u) >> 22 & (kTable - 1);
          while (numbers[slot] != 0 && keys[slot] != key) slot = (slot + 1) & (kTable - 1);
          if (numbers[slot] == 0) {
            if (count == 256) return false;
            keys[slot] = key;
            numbers[slot] = uint16_t(++count);
            seen.insert(seen.end(), p, p + bpp);
          }
          numbered[at] = uint8_t(numbers[slot] - 1);
        }
      }
      box = std::move(numbered);
      colours = std::move(seen);
      colours.shrink_to_fit();
      return true;
    }
    PixelBuffer Pixels() const {
      auto pm = std::make_shared<TPixmap>();
      pm->width = width;
      pm->height = height;
      pm->format = format;
      const int bpp = pm->BytesPerPixel();
      pm->pixels.resize(size_t(pm->Pitch()) * size_t(height));
      for (size_t i = 0; i + size_t(bpp) <= pm->pixels.size(); i += size_t(bpp))
        std::memcpy(pm->pixels.data() + i, fill.data(), size_t(bpp));
      const size_t w = size_t(x1 - x0), row = w * size_t(bpp);
      if (colours.empty()) {
        for (int y = y0; y < y1; ++y) std::memcpy(pm->PixelPtr(x0, y), box.data() + row * size_t(y - y0), row);
        return pm;
      }
      const uint8_t* number = box.data();
      for (int y = y0; y < y1; ++y) {
        uint8_t* out = pm->PixelPtr(x0, y);
        if (bpp == 4) {
          for (size_t x = 0; x < w; ++x, out += 4) std::memcpy(out, colours.data() + size_t(*number++) * 4, 4);
        } else {
          for (size_t x = 0; x < w; ++x, out += 3) std::memcpy(out, colours.data() + size_t(*number++) * 3, 3);
        }
      }
      return pm;
    }
  };
  int sheetwidth = 0, sheetbpp = 0;  // of the sheet the cells are cut from
  // The frames' cells, one a frame, cut when a frame is first painted. A process that draws cuts
  // them with the frames (CutCellsFrom), while the sheet is at hand; one that draws nothing never
  // paints, and cuts them only should a frame be read after all, from the sheet read again (none
  // where the file no longer gives it: the frames are then clear).
  const std::vector<TCell>& Cells() const {
    std::call_once(cellsonce, [this] {
      const SharedPixels sheet = map->sheet.Get();
      if (sheet) CutCells(*sheet);
      // The spots too, while the sheet is held: the scan reads it.
      Spots();
    });
    return cells;
  }
  void CutCellsFrom(const TPixmap& sheet) const {
    std::call_once(cellsonce, [this, &sheet] { CutCells(sheet); });
  }
  // The mapped pixels frame by frame, in the map's order: frame f's are spots[first[f]] up to
  // spots[first[f + 1]], each its byte offset in the frame << 8 | its base index.
  struct TSpots {
    std::vector<uint32_t> first;
    std::vector<uint32_t> spots;
  };
  // Made with the map's scan, when a frame is first painted.
  const TSpots& Spots() const {
    std::call_once(spotsonce, [this] { PlaceSpots(); });
    return placed;
  }

 private:
  mutable std::once_flag spotsonce, cellsonce;
  mutable TSpots placed;
  mutable std::vector<TCell> cells;

  void CutCells(const TPixmap& sheet) const {
    const int cols = cellwidth > 0 ? sheet.width / cellwidth : 0;
    if (cols < 1 || sheet.width != sheetwidth || sheet.BytesPerPixel() != sheetbpp) return;
    cells.reserve(size_t(cellcount));
    for (int f = 0; f < cellcount; ++f)
      cells.push_back(TCell::Of(sheet, (f % cols) * cellwidth, (f / cols) * cellheight, cellwidth, cellheight));
  }

  void PlaceSpots() const {
    const std::shared_ptr<const TSheetMap::TScan> held = map->Scanned();
    const TSheetMap::TScan& scan = *held;
    const int cols = sheetwidth / cellwidth, bpp = sheetbpp;
    const uint32_t width = uint32_t(sheetwidth);
    // Each mapped pixel's frame (or -1 where it lies in none), then the spots sorted by frame.
    std::vector<int> frameof(scan.offsets.size());
    std::vector<uint32_t>& first = placed.first;
    first.assign(size_t(cellcount) + 1, 0);
    for (size_t i = 0; i < scan.offsets.size(); ++i) {
      const uint32_t pixel = scan.offsets[i] / uint32_t(bpp);
      const int x = int(pixel % width), y = int(pixel / width);
      const int frame = (y / cellheight) * cols + x / cellwidth;
      frameof[i] = x / cellwidth < cols && frame < cellcount ? frame : -1;
      if (frameof[i] >= 0) ++first[size_t(frame) + 1];
    }
    for (int f = 0; f < cellcount; ++f) first[size_t(f) + 1] += first[size_t(f)];
    placed.spots.resize(first.back());
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (size_t i = 0; i < scan.offsets.size(); ++i) {
      if (frameof[i] < 0) continue;
      const uint32_t pixel = scan.offsets[i] / uint32_t(bpp);
      const int x = int(pixel % width), y = int(pixel / width);
      const uint32_t offset = uint32_t(((y % cellheight) * cellwidth + x % cellwidth) * 4);
      placed.spots[next[size_t(frameof[i])]++] = offset << 8 | scan.index[i];
    }
  }
};

std::shared_ptr<const TCutSheet> CutSheet(const std::shared_ptr<const TSheetMap>& map, int cellwidth, int cellheight,
                                          int cellcount, int flags) {
  // The cuts of the sheets painted lately, the last used first (a match paints on a few).
  static std::list<std::shared_ptr<const TCutSheet>> cuts;
  constexpr size_t kKept = 8;
  for (auto it = cuts.begin(); it != cuts.end(); ++it) {
    const TCutSheet& c = **it;
    if (c.map != map || c.cellwidth != cellwidth || c.cellheight != cellheight || c.cellcount != cellcount ||
        c.flags != flags)
      continue;
    cuts.splice(cuts.begin(), cuts, it);
    return cuts.front();
  }
  auto cut = std::make_shared<TCutSheet>();
  cut->map = map;
  cut->cellwidth = cellwidth;
  cut->cellheight = cellheight;
  cut->cellcount = cellcount;
  cut->flags = flags;
  const SharedPixels pixels = map->sheet.Get();
  if (!pixels) return nullptr;
  cut->frames = MakeAnimShapes(pixels, cellwidth, cellheight, 0, cellcount, flags);
  if (!cut->frames) return nullptr;
  cut->sheetwidth = pixels->width;
  cut->sheetbpp = pixels->BytesPerPixel();
  // A process that draws paints its frames soon: their cells are cut and their spots placed
  // while the sheet is at hand. The cut holds what its frames need: the sheet may go.
  if (RendererIsOpen()) {
    cut->CutCellsFrom(*pixels);
    cut->Spots();
  }
  map->sheet.Release();
  cuts.push_front(cut);
  if (cuts.size() > kKept) cuts.pop_back();
  return cuts.front();
}

// What painting has made, for the budget of kept paintings and for tests.
struct TPaintCounts {
  std::atomic<int64_t> paintings{0}, frames{0}, reuses{0};
};
TPaintCounts& PaintCounts() {
  static TPaintCounts counts;
  return counts;
}

// The pixel bytes a painting's frames hold so far (frames are painted when first drawn).
using MadeBytes = std::shared_ptr<std::atomic<size_t>>;

size_t FrameBytes(const TImage& img) {
  size_t bytes = 0;
  for (const TImageFrame& f : img.frames) bytes += f.pixmap ? f.pixmap->pixels.size() : 0;
  return bytes;
}

// A painting made whole at once: all its frames counted as made.
void CountPaintedWhole(const TImage& img, const MadeBytes& made) {
  PaintCounts().frames += int64_t(img.frames.size());
  *made += FrameBytes(img);
}

// A frame painted when first drawn or read, and counted as made then. Painted again (a frame
// that let its pixels go once its texture held them, read again), it is not counted again.
void PaintWhenFirstRead(TImageFrame& frame, std::function<PixelBuffer()> paint, const MadeBytes& made) {
  frame.remakepixels = std::move(paint);
  frame.makepixels = [paint = frame.remakepixels, made] {
    PixelBuffer pm = paint();
    if (!pm) return pm;
    ++PaintCounts().frames;
    *made += pm->pixels.size();
    return pm;
  };
}

Image PaintFrames(const TPlayerPaint& plan, int cellwidth, int cellheight, int cellcount, int flags,
                  const MadeBytes& made) {
  ++PaintCounts().paintings;
  // A sheet without alpha cuts out the mask colour, which a painting may make or unmake.
  std::shared_ptr<const TCutSheet> cut;
  if (plan.map->hasalpha && cellcount <= 255 && cellwidth > 0 && cellheight > 0 &&
      size_t(cellwidth) * size_t(cellheight) * 4 < (size_t(1) << 24))
    cut = CutSheet(plan.map, cellwidth, cellheight, cellcount, flags);
  if (!cut) {
    Image img = MakeAnimImage(plan.Paint(), cellwidth, cellheight, 0, cellcount, flags);
    plan.map->sheet.Release();
    if (img) CountPaintedWhole(*img, made);
    return img;
  }
  const TImage& from = *cut->frames;
  auto img = std::make_shared<TImage>();
  img->width = from.width;
  img->height = from.height;
  img->flags = from.flags;
  img->handlex = from.handlex;
  img->handley = from.handley;
  img->frames.resize(from.frames.size());
  // Each frame is painted when first drawn: its cell copied out of the sheet as cutting copies it,
  // with the colours written at its spots. The masks are the cut's, which painting never changes.
  auto colours = std::make_shared<const TPlayerPaint>(plan);
  for (size_t f = 0; f < from.frames.size(); ++f) {
    const TImageFrame& a = from.frames[f];
    TImageFrame& b = img->frames[f];
    PaintWhenFirstRead(b, [cut, colours, f] {
      const std::vector<TCutSheet::TCell>& cells = cut->Cells();
      const TCutSheet::TSpots& placed = cut->Spots();
      if (f >= cells.size()) return CreatePixmap(cut->cellwidth, cut->cellheight);
      PixelBuffer pm = cells[f].Pixels();
      uint8_t* px = pm->pixels.data();
      for (uint32_t i = placed.first[f]; i < placed.first[f + 1]; ++i) {
        const uint32_t spot = placed.spots[i];
        const size_t k = spot & 0xFFu;
        if (colours->paint[k]) std::memcpy(px + (spot >> 8), colours->rgb[k].data(), 3);
      }
      return pm;
    }, made);
    b.CopyShape(a);
  }
  return img;
}

}  // namespace

PixelBuffer TKit::GetPaintedPlayer(const String& boots, int skin, int hair, const String& gloves) const {
  const TPlayerPaint plan = PlanPlayerPaint(*this, boots, skin, hair, gloves);
  if (!plan.map) return PixelBuffer();
  PixelBuffer painted = plan.Paint();
  plan.map->sheet.Release();
  return painted;
}

namespace {

// Paintings are kept after the match, drill or replay that made them, for the next one that
// paints alike: a club's own players look the same every week, and so do its crowd and every
// neutral crowd. What a painting reads is its key: the sheet's pixels (through its map) and the
// colour of every base index for a footballer; the sheet's pixels and the replacement texts for a
// crowd; and the cells it is cut into. A changed kit, sheet or base colour is another key and
// paints afresh. The kept paintings stay within a budget of pixel bytes, the least recently used
// dropped first, but never one still held: nobody draws on a painting, so holders share it.
struct TKeptPainting {
  bool fans = false;
  TPlayerPaint plan{};                              // a footballer's
  SharedPixels sheet{};                             // a crowd's sheet (kept, a file's or its own copy)
  TKitSheet kitsheet{};                             // and the kit's sheet it was read from
  std::array<String, TKit::kBaseColours> replace{};  // and its colours
  struct TCells {
    int width = 0, height = 0, count = 0, flags = 0;
    bool operator==(const TCells&) const = default;
  } cells;  // how the painted sheet is cut
  Image image{};
  MadeBytes made = std::make_shared<std::atomic<size_t>>(0);
  size_t shapes = 0;  // what the painting holds drawn or not: its frames, their masks, its own sheet

  size_t Bytes() const { return *made + shapes; }
};

// The bytes a kept painting holds before any frame is painted: its frames' records and masks, and
// a crowd's copy of its sheet. A painting nobody draws (a match played without a screen) makes no
// pixels, yet these count against the budget all the same.
size_t ShapeBytes(const TKeptPainting& k) {
  size_t bytes = 0;
  if (k.image) {
    bytes += k.image->frames.size() * sizeof(TImageFrame);
    for (const TImageFrame& f : k.image->frames) bytes += f.mask.size() * sizeof(uint64_t);
  }
  if (k.sheet && !k.kitsheet.FromAFile() && !IsKeptPixmap(k.sheet)) bytes += k.sheet->pixels.size();
  return bytes;
}

struct TKeptPaintings {
  std::list<TKeptPainting> order;  // the last used first
  size_t budget = size_t(24) << 20;

  // Bytes held: each painting's frames, their masks and the pixels made so far (the sheets they
  // are cut from are kept pictures, or the maps' own copies).
  size_t Bytes() const {
    size_t bytes = 0;
    for (const TKeptPainting& k : order) bytes += k.Bytes();
    return bytes;
  }
  // Drops the oldest paintings nobody else holds until the rest fit the budget.
  void Trim() {
    size_t bytes = Bytes();
    for (auto it = order.end(); it != order.begin() && bytes > budget;) {
      --it;
      if (it->image.use_count() != 1) continue;
      it = order.erase(it);
      bytes = Bytes();
    }
  }
  Image Keep(TKeptPainting kept) {
    Image img = kept.image;
    kept.shapes = ShapeBytes(kept);
    order.push_front(std::move(kept));
    Trim();
    return img;
  }
  template <typename Same>
  Image Find(Same same) {
    for (auto it = order.begin(); it != order.end(); ++it) {
      if (!same(*it)) continue;
      ++PaintCounts().reuses;
      order.splice(order.begin(), order, it);
      return order.front().image;
    }
    return nullptr;
  }
};

TKeptPaintings& KeptPaintings() {
  static TKeptPaintings kept;
  return kept;
}

// A crowd's sheet cut into frames without pixels, their masks and boxes only: every crowd painted
// on one sheet (ten or so a match) takes the same, so the sheet is cut once for all of them. A new
// image each time, its frames the cut's shapes.
Image ShapesOfSheet(const SharedPixels& sheet, int cellwidth, int cellheight, int cellcount, int flags) {
  struct TShapes {
    std::weak_ptr<const TPixmap> sheet;
    int cellwidth = 0, cellheight = 0, cellcount = 0, flags = 0;
    bool automid = false;  // where new images take their handle
    Image cut;
  };
  static std::mutex lock;
  static std::list<TShapes> kept;  // the last used first
  constexpr size_t kKept = 4;
  Image cut;
  {
    std::lock_guard<std::mutex> hold(lock);
    for (auto it = kept.begin(); it != kept.end();) {
      if (it->sheet.expired()) {
        it = kept.erase(it);
        continue;
      }
      if (it->sheet.lock() == sheet && it->cellwidth == cellwidth && it->cellheight == cellheight &&
          it->cellcount == cellcount && it->flags == flags && it->automid == imagesettings.automid) {
        kept.splice(kept.begin(), kept, it);
        cut = kept.front().cut;
        break;
      }
      ++it;
    }
  }
  if (!cut) {
    cut = MakeAnimShapes(sheet, cellwidth, cellheight, 0, cellcount, flags);
    if (!cut) return nullptr;
    std::lock_guard<std::mutex> hold(lock);
    kept.push_front(TShapes{sheet, cellwidth, cellheight, cellcount, flags, imagesettings.automid, cut});
    if (kept.size() > kKept) kept.pop_back();
  }
  auto img = std::make_shared<TImage>();
  img->width = cut->width;
  img->height = cut->height;
  img->flags = cut->flags;
  img->handlex = cut->handlex;
  img->handley = cut->handley;
  img->frames.resize(cut->frames.size());
  for (size_t f = 0; f < cut->frames.size(); ++f) img->frames[f].CopyShape(cut->frames[f]);
  return img;
}


}  // namespace

Image TKit::GetPaintedPlayerImage(const String& boots, int skin, int hair, const String& gloves, int cellwidth,
                                  int cellheight, int cellcount, int flags) const {
  const TPlayerPaint plan = PlanPlayerPaint(*this, boots, skin, hair, gloves);
  if (!plan.map) return nullptr;
  if (!kitstate.sharepaintedplayers) {
    Image img = MakeAnimImage(plan.Paint(), cellwidth, cellheight, 0, cellcount, flags);
    plan.map->sheet.Release();
    return img;
  }
  const TKeptPainting::TCells cells{cellwidth, cellheight, cellcount, flags};
  TKeptPaintings& kept = KeptPaintings();
  if (Image img = kept.Find([&](const TKeptPainting& k) {
        return !k.fans && k.plan == plan && k.cells == cells;
      }))
    return img;
  TKeptPainting k{.plan = plan, .cells = cells};
  k.image = PaintFrames(plan, cellwidth, cellheight, cellcount, flags, k.made);
  if (!k.image) return nullptr;
  return kept.Keep(std::move(k));
}

Image TKit::GetPaintedFanImage(int skin, int hair, int cellwidth, int cellheight, int cellcount, int flags) const {
  // The colours are drawn as GetPaintedFan draws them, random hair included, kept or not.
  const String skincol = GetHexSkinColour(skin);
  const String haircol = hair == -1 ? GetRandHexHairColour(skin) : GetHexHairCol(hair);
  if (!pixmap) return nullptr;
  const auto replace = Replacements(*this, u"444444", skincol, haircol, String());
  const TKeptPainting::TCells cells{cellwidth, cellheight, cellcount, flags};
  TKeptPaintings& kept = KeptPaintings();
  if (Image img = kept.Find([&](const TKeptPainting& k) {
        return k.fans && k.replace == replace && k.cells == cells && k.kitsheet.SameAs(pixmap);
      }))
    return img;
  const SharedPixels pixels = pixmap.Get();
  if (!pixels) return nullptr;
  ++PaintCounts().paintings;
  TKeptPainting k{.fans = true,
                  .sheet = pixmap.FromAFile() || IsKeptPixmap(pixels) ? pixels : CopyPixmap(pixels),
                  .replace = replace,
                  .cells = cells};
  k.kitsheet = pixmap.FromAFile() ? pixmap : TKitSheet(k.sheet);
  // The painting holds the sheet it paints from.
  pixmap.Release();
  auto painter = std::make_shared<const Painter>(replace, false);
  if (!k.sheet->HasAlpha()) {
    // The mask colour cut out of a sheet without alpha may be made or unmade by the painting:
    // the frames are cut from the painted sheet.
    k.image = MakeAnimImage(PaintFanSheet(*painter, *k.sheet), cellwidth, cellheight, 0, cellcount, flags);
    if (!k.image) return nullptr;
    CountPaintedWhole(*k.image, k.made);
    return kept.Keep(std::move(k));
  }
  // A crowd is some ten sheets of thirty frames and a match draws few of them: each frame is
  // painted when first drawn or read. Painting changes colours, never alpha, so the masks are the
  // unpainted sheet's. A drawn frame lets its pixels go once its texture holds them, and is
  // painted again, alike, should they be read again.
  k.image = ShapesOfSheet(k.sheet, cellwidth, cellheight, cellcount, flags);
  if (!k.image) return nullptr;
  auto recipe = std::make_shared<const TFanRecipe>(painter, k.sheet, cellwidth, cellheight, flags);
  for (size_t f = 0; f < k.image->frames.size(); ++f) {
    TImageFrame& frame = k.image->frames[f];
    frame.pixmap.reset();
    PaintWhenFirstRead(frame, [recipe, f] { return recipe->Frame(int(f)); }, k.made);
  }
  return kept.Keep(std::move(k));
}

TPaintedKitStats TKit::GetPaintedKitStats() {
  const TPaintCounts& c = PaintCounts();
  const TKeptPaintings& kept = KeptPaintings();
  TPaintedKitStats stats;
  stats.paintings = c.paintings;
  stats.frames = c.frames;
  stats.reuses = c.reuses;
  stats.bytes = kept.Bytes();
  stats.kept = kept.order.size();
  stats.budget = kept.budget;
  for (const std::shared_ptr<const TSheetMap>& map : SheetMaps()) stats.scanbytes += map->ScanBytes();
  return stats;
}

void TKit::SetPaintedKitBudget(size_t bytes) {
  KeptPaintings().budget = bytes;
  KeptPaintings().Trim();
}

void TKit::ForgetPaintings() { KeptPaintings().order.clear(); }

void TKit::LetSheetScansGo() {
  for (const std::shared_ptr<const TSheetMap>& map : SheetMaps()) map->LetScanGo();
}

PixelBuffer TKit::GetPaintedFan(int skin, int hair) const {
  const String skincol = GetHexSkinColour(skin);
  const String haircol = hair == -1 ? GetRandHexHairColour(skin) : GetHexHairCol(hair);
  return PaintFan(Replacements(*this, u"444444", skincol, haircol, String()));
}

PixelBuffer TKit::PaintFan(const std::array<String, kBaseColours>& replace) const {
  const SharedPixels pixels = pixmap.Get();
  if (!pixels) return PixelBuffer();
  return PaintFanSheet(Painter(replace, false), *pixels);
}

}  // namespace kv
