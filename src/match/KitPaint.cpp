// Painting a kit onto a copy of its sprite sheet.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "match/Kit.h"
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
      for (const auto& e : lookup_) seen = seen || e.first == TKit::basecolint[k];
      if (seen) continue;
      Entry e{false, 0, 0, 0};
      if (k > 0 && (gloves || k < 24)) {
        int r = -1, g = -1, b = -1;
        HexToRGB(replace[k], r, g, b);
        // HexToRGB writes nothing for a short text: such a pixel stays as it is.
        if (r >= 0) e = Entry{true, uint8_t(r), uint8_t(g), uint8_t(b)};
      }
      lookup_.push_back({TKit::basecolint[k], e});
    }
    std::sort(lookup_.begin(), lookup_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // Paints the pixel at p (its first three bytes are red, green, blue); returns the packed
  // colour it had, for the marker tests.
  int32_t Paint(uint8_t* p) {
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

}  // namespace

PixelBuffer TKit::GetPaintedPlayer(const String& boots, int skin, int hair,
                                   const String& gloves) const {
  WriteLog(u"BOOTCOL:" + boots);
  // Built in the order boots, skin, hair, gloves: the skin and hair may each draw a random number.
  const String skincol = GetHexSkinColour(skin);
  const String haircol = hair == -1 ? GetRandHexHairColour(skin) : GetHexHairCol(hair);
  Painter painter(Replacements(*this, boots, skincol, haircol, gloves), true);
  if (!pixmap) return PixelBuffer();
  PixelBuffer out = CopyPixmap(pixmap);
  if (!out) return out;
  const int w = out->width, h = out->height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int32_t c = painter.Paint(out->PixelPtr(x, y));
      if (c == kPurple) break;
      if (c == kMagenta) x += 128;  // with the loop's step: the next pixel read is x + 129
    }
  }
  return out;
}

PixelBuffer TKit::GetPaintedFan(int skin, int hair) const {
  const String skincol = GetHexSkinColour(skin);
  const String haircol = hair == -1 ? GetRandHexHairColour(skin) : GetHexHairCol(hair);
  Painter painter(Replacements(*this, u"444444", skincol, haircol, String()), false);
  if (!pixmap) return PixelBuffer();
  PixelBuffer out = CopyPixmap(pixmap);
  if (!out) return out;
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

}  // namespace kv
