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

  std::shared_ptr<TFontFace> face;
  std::array<TGlyph, 256> low;
  std::unordered_map<uint32_t, TGlyph> high;
};
using RasterFont = std::shared_ptr<TRasterFont>;

// Opens a TrueType font from its bytes at size pixels; a size the face refuses tries the next
// smaller one down to 1. Empty when the data is no font or no size is accepted.
RasterFont LoadRasterFont(std::vector<uint8_t> data, int size, int style);
RasterFont LoadRasterFont(const String& path, int size, int style);

// Decodes the code point at text[i] (a surrogate pair counts once) and moves i past it.
uint32_t NextCodePoint(StringView text, size_t& i);

}  // namespace kv
