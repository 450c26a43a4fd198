// TrueType fonts rendered by FreeType at one pixel height into anti-aliased glyph images.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/String.h"
#include "platform/Image.h"

namespace kv {

struct TFontFace;  // the FreeType face and the file bytes it reads from

struct TGlyph {
  Image image;       // white texels, coverage in alpha; empty for blank glyphs (space)
  int left = 0;      // image's top-left relative to the pen at the top of the line
  int top = 0;
  int advance = 0;   // pen advance in pixels
  bool made = false;
};

// A text kept as one picture of its glyphs' own texels (white, coverage in alpha), its top-left
// at (left, top) from the pen at the top of the line. Blended upright at its own size on whole
// pixels, it leaves the very pixels the glyphs blended one by one would, because a clear texel
// leaves a pixel as it was and no pixel is under two glyphs' texels that are not clear; a text
// whose glyphs do share such a place (`single` false) is drawn glyph by glyph.
struct TTextRun {
  Image image;  // none for a text without a glyph to show
  int left = 0, top = 0;
  bool made = false;
  bool single = true;
  uint64_t lastframe = 0;  // the frame it was last drawn in
  size_t texels = 0;       // counted against the runs' budget while kept
  TTextRun() = default;
  TTextRun(const TTextRun&) = delete;
  TTextRun& operator=(const TTextRun&) = delete;
  ~TTextRun();
};

struct TRunHash {
  using is_transparent = void;
  size_t operator()(StringView s) const { return std::hash<StringView>()(s); }
};

struct TRasterFont {
  int size = 0;    // the pixel height the face accepted
  int style = 0;   // as asked (4 anti-aliased; glyphs are always smooth)
  int ascent = 0;  // baseline below the top of the line
  int height = 0;  // line height

  // The glyph of a code point, rendered on first use and kept.
  const TGlyph& Glyph(uint32_t code);
  // Width of a text's advances, and the line height.
  int TextWidth(StringView text);
  int TextHeight() const { return height; }

  // The run of a text drawn in an earlier frame than this one (frame counts the frames shown)
  // and again now, made at its second showing: a text shown once (a changing figure) costs no
  // picture. Null while the text is new, where its glyphs share a place, or where the runs'
  // budget is spent; the caller then draws it glyph by glyph. Runs not drawn for a second go.
  const TTextRun* Run(StringView text, uint64_t frame);

  std::shared_ptr<TFontFace> face;
  std::array<TGlyph, 256> low;
  std::unordered_map<uint32_t, TGlyph> high;
  std::unordered_map<String, TTextRun, TRunHash, std::equal_to<>> runs;
  uint64_t sweptframe = 0;
};
using RasterFont = std::shared_ptr<TRasterFont>;

// Opens a TrueType font from its bytes at size pixels; a size the face refuses tries the next
// smaller one down to 1. Empty when the data is no font or no size is accepted.
RasterFont LoadRasterFont(std::vector<uint8_t> data, int size, int style);
RasterFont LoadRasterFont(const String& path, int size, int style);

// The texels that all fonts' kept runs hold (each in its texture), within a budget of 128K.
size_t TextRunTexels();

// Decodes the code point at text[i] (a surrogate pair counts once) and moves i past it.
uint32_t NextCodePoint(StringView text, size_t& i);

}  // namespace kv
