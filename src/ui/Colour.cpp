#include "ui/Colour.h"

#include <algorithm>

#include <cmath>
#include <map>
#include <tuple>

#include "core/Geometry.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "platform/ImageMemory.h"

namespace kv {

namespace {

const char* const kPalette[17] = {"000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00",
                                  "00FFFF", "800080", "FF6600", "999999", "970045", "FF00FF",
                                  "FCDB00", "8080FF", "000080", "008000", "800000"};

// Alpha of the rounded gadget corners, [column][row] counted from the corner outwards.
const uint8_t kCorner[6][6] = {{0, 0, 0, 0, 128, 192},       {0, 0, 64, 192, 255, 255},
                               {0, 64, 255, 255, 255, 255},  {0, 192, 255, 255, 255, 255},
                               {128, 255, 255, 255, 255, 255}, {192, 255, 255, 255, 255, 255}};

int HexPair(const String& hex, int start) { return TextToInt(S("$") + Mid(hex, start, 2)); }

}  // namespace

void HexToRGB(const String& hex, int& red, int& green, int& blue) {
  if (hex.size() <= 5) return;
  String h = hex.size() > 6 ? hex.substr(3) : hex;
  red = HexPair(h, 0);
  green = HexPair(h, 2);
  blue = HexPair(h, 4);
}

String RGBToHex(int red, int green, int blue) {
  return ToUpper(GetHexDigits(red, 2) + GetHexDigits(green, 2) + GetHexDigits(blue, 2));
}

int32_t PackARGB(int red, int green, int blue, int alpha) {
  return (int32_t)((uint32_t)alpha << 24 | (uint32_t)red << 16 | (uint32_t)green << 8 | (uint32_t)blue);
}

void SetColourHex(const String& hex) {
  if (hex.size() <= 5) return;
  // A frame sets a few colours thousands of times (every sprite white, every shadow black): the
  // last few read are kept with their values, so a text is only read once while it is in use.
  struct TRead {
    String hex;
    int r = 0, g = 0, b = 0;
  };
  static TRead read[4];
  static int next = 0;
  for (const TRead& k : read)
    if (!k.hex.empty() && k.hex == hex) {
      SetColour(k.r, k.g, k.b);
      return;
    }
  TRead& k = read[next];
  next = (next + 1) % 4;
  k.r = k.g = k.b = 0;
  HexToRGB(hex, k.r, k.g, k.b);
  k.hex = hex;
  SetColour(k.r, k.g, k.b);
}

void SetDrawStyle(const String& hex, float scale, float alpha, float rotation, int blend) {
  SetColourHex(hex);
  SetScale(scale, scale);
  SetAlpha(alpha);
  SetRotation(rotation);
  SetBlend(blend);
}

String ShadeHex(const String& hex, int amount) {
  int r = 0, g = 0, b = 0;
  HexToRGB(hex, r, g, b);
  int32_t c[3] = {r + amount, g + amount, b + amount};
  for (int32_t& v : c) ClampInt(v, 0, 255);
  return RGBToHex(c[0], c[1], c[2]);
}

String GetColourHex(int index) {
  if (index == -1) index = RandomInt(0, 12);
  if (index < 0 || index > 16) return String();
  return S(kPalette[index]);
}

int GetColourIndex(const String& hex) {
  for (int i = 0; i < 17; ++i)
    if (hex == S(kPalette[i])) return i;
  return 0;
}

String GetColourGreen(int) { return S("00FF00"); }
String GetColourWhite(int) { return S("FFFFFF"); }

namespace {

// A gadget's face: a grey gradient, its corners rounded as the style says.
PixelBuffer PaintGadget(int w, int h, int style, int split, int brightness) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  if (!pm) return nullptr;
  const float step = 96.0f / (float)h;
  const float scale = static_cast<float>(std::clamp(brightness, 0, 255)) / 255.0f;
  for (int y = 0; y < h; ++y) {
    float top = split && y >= h / 2 ? 245.0f : 255.0f;
    uint32_t level = (uint32_t)(int)((top - step * (float)y) * scale);
    uint32_t grey = 0xFF000000u | level << 16 | level << 8 | level;
    for (int x = 0; x < w; ++x) pm->WritePixel(x, y, grey);
  }
  bool tl = false, tr = false, bl = false, br = false;
  switch (style) {
    case 1: tl = tr = bl = br = true; break;
    case 2: tl = tr = true; break;
    case 3: bl = br = true; break;
    case 4: tl = bl = true; break;
    case 5: tr = br = true; break;
    case 6: tl = true; break;
    case 7: tr = true; break;
    case 8: br = true; break;
    case 9: bl = true; break;
    default: break;
  }
  auto corner = [&](int x, int y, uint8_t a) {
    uint8_t* p = pm->PixelPtr(x, y);
    p[3] = a;
  };
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      if (tl) corner(i, j, kCorner[i][j]);
      if (tr) corner(w - 1 - i, j, kCorner[i][j]);
      if (bl) corner(i, h - 1 - j, kCorner[i][j]);
      if (br) corner(w - 1 - i, h - 1 - j, kCorner[i][j]);
    }
  return pm;
}

}  // namespace

Image CreateGadgetImage(int w, int h, int style, int split, int brightness) {
  if (w < 12 || h < 12) return nullptr;
  // Held weakly: a picture goes with the last gadget that shows it.
  static std::map<std::tuple<int, int, int, bool, int>, std::weak_ptr<TImage>> made;
  const auto key = std::make_tuple(w, h, style, split != 0, std::clamp(brightness, 0, 255));
  if (Image kept = made[key].lock()) return kept;
  std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  // Painted when first drawn: every screen is built at start-up, most are not shown for a long
  // while (a match shows none), and a face once drawn lives on in its texture.
  Image image = PaintImageWhenDrawn(w, h, AUTOIMAGEFLAGS,
                                    [=] { return PaintGadget(w, h, style, split, brightness); });
  made[key] = image;
  return image;
}

Image MakeGreyscaleImage(const PixelBuffer& pixels) {
  if (!pixels) return nullptr;
  if (pixels->format != PF_RGB888) *pixels = *ConvertPixmap(pixels, PF_RGB888);
  for (int y = 0; y < pixels->height; ++y) {
    uint8_t* p = pixels->PixelPtr(0, y);
    for (int x = 0; x < pixels->width; ++x, p += 3) {
      uint8_t level = (uint8_t)(int)(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
      p[0] = p[1] = p[2] = level;
    }
  }
  return MakeImage(pixels, AUTOIMAGEFLAGS);
}

Image ResizeImage(const Image& image, int w, int h) {
  PixelBuffer src = LockImage(image, 0);
  if (!src) return nullptr;
  return MakeImage(ResizePixmap(src, w, h), AUTOIMAGEFLAGS);
}

void TileImageScaled(const Image& image, float x, float y, int frame) {
  if (!image) return;
  float sx, sy, ox, oy;
  int vx, vy, vw, vh;
  GetScale(sx, sy);
  GetOrigin(ox, oy);
  GetViewport(vx, vy, vw, vh);
  const float tw = (float)image->width * std::fabs(sx);
  const float th = (float)image->height * std::fabs(sy);
  // A zero-sized tile would never reach the edge of the viewport.
  if (!(tw > 0) || !(th > 0)) return;
  const float ax = x + std::fmod(ox, tw) - image->handlex;
  const float ay = y + std::fmod(oy, th) - image->handley;
  const float axw = std::floor(ax), ayw = std::floor(ay);
  const float axf = ax - axw, ayf = ay - ayw;
  // The anchor's grid position within [c0, c0 + tw). A distance that is a whole number of tiles
  // behind c0 lands on c0 itself, so the first pixel column of the viewport is covered too.
  auto first = [](float v0, float t, float anchor) {
    const float c0 = v0 - t + 1;
    float m = std::fmod(anchor - c0, t);
    if (m < 0) m += t;
    return c0 + m;
  };
  const float col0 = first((float)vx, tw, axw), row0 = first((float)vy, th, ayw);
  SetOrigin(0, 0);
  for (float row = row0; row < (float)(vy + vh) + th; row += th)
    for (float col = col0; col < (float)(vx + vw) + tw; col += tw) DrawImage(image, col + axf, row + ayf, frame);
  SetOrigin(ox, oy);
}

}  // namespace kv
