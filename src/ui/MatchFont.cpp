// Loading, drawing and measuring the bitmap match fonts.
#include "ui/MatchFont.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"

namespace kv {

// Reads bitmap fonts made of shadow, border and face glyphs, and measures and draws text with
// them. DrawText notes the current blend, rotation and scale in RenderStatus, then runs Pass for
// the layers in use; Pass places its glyphs through Lay, so the layers share one layout. Work is
// put off twice: LoadWhenUsed keeps only a path until the font is first asked for something, and
// Picture decodes a glyph's PNG at its first use. DrawInMatchFont and MatchTextScaleToFit use the
// two fonts in matchfonts; until LoadMatchFonts fills it, they draw nothing and leave the scale
// alone.
TMatchFonts matchfonts;
void ResetMatchFonts() { matchfonts = TMatchFonts(); }

namespace {

// Limits for files from outside: a damaged header must not ask for unbounded memory or time.
constexpr int64_t kMaxFileBytes = 64 << 20;
constexpr int kMaxImageSide = 1024;       // one glyph layer
constexpr uint32_t kMaxPngBytes = 4 << 20;  // one glyph layer's PNG
constexpr int kMaxMetric = 4096;          // offsets, sizes and advances
constexpr int kMaxLayerName = 64;
constexpr int kMaxLineRest = 256;
constexpr int kSmallRange = 256;
constexpr int kFullRange = 65536;

const char* const kCorrupt = "Unable to load the bitmapfont due to corrupted or unsuported file format";
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The font's own numbers are little-endian, unlike those inside its PNGs: the bytes 01 02 00 00
// give 513. On a short read v keeps its old value.
bool ReadInt32(TStream& s, int32_t& v) {
  uint8_t b[4];
  if (s.Read(b, 4) != 4) return false;
  v = (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
  return true;
}

// PNG stores its lengths and sizes with the highest byte first: 00 00 00 0D is 13.
uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// A line of at most max bytes up to LF (CR before it dropped); false when the stream ends first
// or the line is longer.
bool ReadShortLine(TStream& s, std::string& line, int max) {
  line.clear();
  for (;;) {
    uint8_t c;
    if (s.Read(&c, 1) != 1) return false;
    if (c == '\n') break;
    if ((int)line.size() >= max) return false;
    line.push_back((char)c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The bytes of the PNG at the stream's position, walked chunk by chunk up to and including its
// end chunk, so the stream stays in step even when the picture itself cannot be decoded. False
// for a broken chunk structure, a truncated picture or one larger than the caps.
bool TakePng(TStream& s, std::vector<uint8_t>& png) {
  png.assign(8, 0);
  if (s.Read(png.data(), 8) != 8 || std::memcmp(png.data(), kPngSignature, 8) != 0) return false;
  bool first = true;
  for (;;) {
    uint8_t head[8];
    if (s.Read(head, 8) != 8) return false;
    uint32_t len = BigEndian(head);
    // Tested before the buffer grows, so a damaged length cannot ask for a huge block. The 12
    // counts the chunk's length, type and checksum. Testing len alone first keeps the sum from
    // wrapping.
    if (len > kMaxPngBytes || png.size() + len + 12 > kMaxPngBytes) return false;
    if (first) {
      // The first chunk must be a 13-byte IHDR, which guarantees that the width and height read
      // below lie inside the buffer.
      if (std::memcmp(head + 4, "IHDR", 4) != 0 || len != 13) return false;
    }
    size_t at = png.size();
    png.insert(png.end(), head, head + 8);
    png.resize(at + 8 + len + 4);
    // Reads the data and the four checksum bytes together; the checksum is kept for the decoder
    // and not verified here.
    if (s.Read(png.data() + at + 8, len + 4) != len + 4) return false;
    if (first) {
      uint32_t w = BigEndian(png.data() + at + 8), h = BigEndian(png.data() + at + 12);
      if (w < 1 || h < 1 || w > (uint32_t)kMaxImageSide || h > (uint32_t)kMaxImageSide) return false;
      first = false;
    }
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
  }
}

bool MetricOk(int v, int lo) { return v >= lo && v <= kMaxMetric; }

}  // namespace

// ---- Small value types -------------------------------------------------------------------------

String TDrawTextException::ToString() const {
  if (PrivateData.Description.empty()) return S("The requested action could not be completed.");
  return PrivateData.Description;
}

std::shared_ptr<TRectangle> TRectangle::Create(float x, float y, float w, float h) {
  auto r = std::make_shared<TRectangle>();
  r->X = x;
  r->Y = y;
  r->Width = w;
  r->Height = h;
  return r;
}

std::shared_ptr<TDrawingPoint> TDrawingPoint::Create(float x, float y) {
  auto p = std::make_shared<TDrawingPoint>();
  p->X = x;
  p->Y = y;
  return p;
}

// The three tables always have the same length: Load tests only Face's size before it grows all of
// them and indexes all three.
TPrivateBitmapFont::TPrivateBitmapFont() {
  Shadow.resize(kSmallRange);
  Border.resize(kSmallRange);
  Face.resize(kSmallRange);
}

// ---- Loading -----------------------------------------------------------------------------------

int TBitmapFont::Load(const String& url, int flags) {
  // A direct load takes the place of one still waiting, which would otherwise run later over this
  // font.
  pendingurl_.clear();
  StreamPtr s = OpenFile(url, FileMode::Read);
  // Load returns 0 on success and on failure alike, so callers learn the outcome from FontLoaded.
  // A file that cannot be opened leaves loaderror_ as it was.
  if (!s) return 0;
  return Load(*s, flags);
}

// Ends a load that met bad data: closes the stream and records the error for LoadError. The
// particular reason goes to the log alone. FontLoaded is not touched, as Load sets it only after
// the last record.
void TBitmapFont::Fail(TStream* stream, const char* why) {
  if (stream) stream->Close();
  loaderror_.PrivateData.Description = S(kCorrupt);
  loaderror_.PrivateData.Offending = this;
  std::printf("%s\n", kCorrupt);
  std::fflush(stdout);
  WriteLog(std::string(kCorrupt) + " (" + why + ")");
}

// Opens nothing, so a missing or damaged file first shows when the font is used.
void TBitmapFont::LoadWhenUsed(const String& url, int flags) {
  pendingurl_ = url;
  pendingflags_ = flags;
}

void TBitmapFont::LoadPending() const {
  if (pendingurl_.empty()) return;
  const String url = std::move(pendingurl_);
  // Cleared before the load, so a file that fails is tried once and not again at every question or
  // drawing.
  pendingurl_.clear();
  // Loading once is part of what a const question of a font made by LoadWhenUsed does.
  const_cast<TBitmapFont*>(this)->Load(url, pendingflags_);
  if (!PrivateData.FontLoaded) WriteLog("Match font could not be loaded; its texts will not show");
}

int TBitmapFont::FontLoaded() const {
  LoadPending();
  return PrivateData.FontLoaded;
}

const TBitmapFontLoadException& TBitmapFont::LoadError() const {
  LoadPending();
  return loaderror_;
}

int TBitmapFont::CodeRange() const {
  LoadPending();
  return PrivateData.Range;
}

// Reads records until the stream ends. A record is a character code, a line naming the layer, an
// unused number, a PNG, the rest of a line, another unused number, five metrics and the rest of a
// line. The fields have no markers between them, so all of them must be read, used or not, to stay
// in step. The stream is closed on success and on failure.
int TBitmapFont::Load(TStream& stream, int flags) {
  pendingurl_.clear();
  TPrivateBitmapFont& p = PrivateData;
  loaderror_ = TBitmapFontLoadException();
  if (stream.Size() > kMaxFileBytes) {
    Fail(&stream, "file too large");
    return 0;
  }
  int lastpercent = -1;
  std::string name;
  std::vector<uint8_t> png;
  while (!stream.Eof()) {
    int32_t code;
    if (!ReadInt32(stream, code)) return Fail(&stream, "truncated record"), 0;
    if (code < 0 || code >= kFullRange) return Fail(&stream, "character code out of range"), 0;
    // One character from 256 up opens the full range; Lay and DrawTextMaxWidth treat codes from
    // Range up as not belonging to the font.
    if (code >= kSmallRange) p.Range = kFullRange;
    if (code >= (int)p.Face.size()) {
      // The tables reach just far enough for the code: 8364 makes 8365 entries, and those without
      // a record stay null.
      p.Shadow.resize(size_t(code) + 1);
      p.Border.resize(size_t(code) + 1);
      p.Face.resize(size_t(code) + 1);
    }
    if (!p.Shadow[code]) p.Shadow[code] = std::make_unique<TBitMapChar>();
    if (!p.Border[code]) p.Border[code] = std::make_unique<TBitMapChar>();
    if (!p.Face[code]) p.Face[code] = std::make_unique<TBitMapChar>();

    if (!ReadShortLine(stream, name, kMaxLayerName)) return Fail(&stream, "truncated record"), 0;
    int layer;
    if (name == "SHADOW")
      layer = kShadow;
    else if (name == "BORDER")
      layer = kBorder;
    else if (name == "FACE")
      layer = kFace;
    else
      return Fail(&stream, "unknown layer"), 0;

    int32_t unused, v[5];
    if (!ReadInt32(stream, unused)) return Fail(&stream, "truncated record"), 0;
    if (!TakePng(stream, png)) return Fail(&stream, "broken or oversized image"), 0;
    if (!ReadShortLine(stream, name, kMaxLineRest) || !ReadInt32(stream, unused))
      return Fail(&stream, "truncated record"), 0;
    for (int32_t& x : v)
      if (!ReadInt32(stream, x)) return Fail(&stream, "truncated record"), 0;
    if (!ReadShortLine(stream, name, kMaxLineRest)) return Fail(&stream, "truncated record"), 0;
    // Offsets and the advance may be negative, down to -4096; width and height may not.
    if (!MetricOk(v[0], -kMaxMetric) || !MetricOk(v[1], -kMaxMetric) || !MetricOk(v[2], 0) ||
        !MetricOk(v[3], 0) || !MetricOk(v[4], -kMaxMetric))
      return Fail(&stream, "glyph metrics out of range"), 0;

    // A second record for the same code and layer replaces the first, which is why both the
    // picture and the waiting PNG bytes are cleared below.
    TBitMapChar& c = layer == kShadow ? *p.Shadow[code] : layer == kBorder ? *p.Border[code] : *p.Face[code];
    c.DrawOffsetX = v[0];
    c.DrawOffsetY = v[1];
    c.DrawWidth = v[2];
    c.DrawHeight = v[3];
    c.Charwidth = v[4];
    c.image = nullptr;
    c.png.clear();
    c.imageflags = flags;
    c.shadow = layer == kShadow;
    // The picture waits for its first use, unless making it reads what may change before then
    // (the mask colour of a masked image).
    const bool masked = (layer == kFace && UseMask) || flags == AUTOIMAGEFLAGS || (flags & MASKEDIMAGE) != 0;
    if (!masked) {
      // Copied rather than moved, as png is the working buffer for the next record too.
      c.png = png;
    } else if (PixelBuffer pixels = DecodePixmap(png.data(), png.size())) {
      if (layer == kFace && UseMask) {
        pixels = ConvertPixmap(pixels, PF_RGBA8888);
        // The key is compared with a pixel's colour without its alpha: a mask of 255, 0, 255 is
        // 0xFF00FF. Matching pixels become 0, fully transparent.
        const uint32_t key = (uint32_t)(MaskColorRed & 255) << 16 |
                             (uint32_t)(MaskColorGreen & 255) << 8 | (uint32_t)(MaskColorBlue & 255);
        for (int y = 0; y < pixels->height; ++y)
          for (int x = 0; x < pixels->width; ++x)
            if ((pixels->ReadPixel(x, y) & 0xFFFFFFu) == key) pixels->WritePixel(x, y, 0);
        c.image = MakeImage(pixels, MASKEDIMAGE);
      } else {
        c.image = MakeImage(pixels, flags);
      }
      // Drawing the image at the pen then puts its top-left at the offsets, whatever the scale.
      if (c.image) SetImageHandle(c.image, (float)-c.DrawOffsetX, (float)-c.DrawOffsetY);
    } else if (layer == kShadow) {
      std::printf("ERROR LOADING PNG\n");
      std::fflush(stdout);
    }

    if (p.Progress) {
      // Progress follows the character code, not the bytes read: code 64 with a range of 256
      // reports 25. It is told only when the whole percent changes, and the first record always
      // reports because lastpercent starts at -1.
      const float percent = (float)code / (float)p.Range * 100.0f;
      const int whole = (int)percent;
      if (whole != lastpercent) {
        p.Progress(percent);
        lastpercent = whole;
      }
    }
  }
  stream.Close();
  p.FontLoaded = 1;
  return 0;
}

// Loads at once, so the progress function is called during this call. A missing or damaged file
// gives null instead of an empty font.
BitmapFont LoadBitmapFont(const String& url, FontProgress progress) {
  auto font = std::make_shared<TBitmapFont>();
  font->SetProgressFunction(std::move(progress));
  font->Load(url, FILTEREDIMAGE);
  return font->FontLoaded() == 1 ? font : nullptr;
}

// ---- Queries -----------------------------------------------------------------------------------

const Image& TBitMapChar::Picture() const {
  if (png.empty()) return image;
  // The bytes are taken out before decoding, so their memory is freed afterwards and a PNG that
  // cannot be decoded is not tried again.
  const std::vector<uint8_t> bytes = std::move(png);
  png.clear();
  if (PixelBuffer pixels = DecodePixmap(bytes.data(), bytes.size())) {
    image = MakeImage(pixels, imageflags);
    // A handle of minus the offset moves the picture by the offset: with DrawOffsetX 3 it starts 3
    // to the right of the pen, and the distance scales with the text.
    if (image) SetImageHandle(image, (float)-DrawOffsetX, (float)-DrawOffsetY);
  } else if (shadow) {
    std::printf("ERROR LOADING PNG\n");
    std::fflush(stdout);
  }
  return image;
}

// Null means that the code lies outside the table or has no record; callers must test for it.
const TBitMapChar* TBitmapFont::Glyph(int layer, int code) const {
  LoadPending();
  const auto& a = layer == kShadow ? PrivateData.Shadow : layer == kBorder ? PrivateData.Border : PrivateData.Face;
  if (code < 0 || code >= (int)a.size()) return nullptr;
  return a[code].get();
}

Image TBitmapFont::GetFaceImage(int code) const {
  const TBitMapChar* c = Glyph(kFace, code);
  return c ? c->Picture() : nullptr;
}
Image TBitmapFont::GetBorderImage(int code) const {
  const TBitMapChar* c = Glyph(kBorder, code);
  return c ? c->Picture() : nullptr;
}
Image TBitmapFont::GetShadowImage(int code) const {
  const TBitMapChar* c = Glyph(kShadow, code);
  return c ? c->Picture() : nullptr;
}

static std::shared_ptr<TRectangle> Info(const TBitMapChar* c) {
  if (!c) return nullptr;
  return TRectangle::Create((float)c->DrawOffsetX, (float)c->DrawOffsetY, (float)c->DrawWidth,
                            (float)c->DrawHeight);
}
std::shared_ptr<TRectangle> TBitmapFont::GetFaceInfo(int code) const { return Info(Glyph(kFace, code)); }
std::shared_ptr<TRectangle> TBitmapFont::GetBorderInfo(int code) const { return Info(Glyph(kBorder, code)); }
std::shared_ptr<TRectangle> TBitmapFont::GetShadowInfo(int code) const { return Info(Glyph(kShadow, code)); }

int TBitmapFont::GetCharOffset(int code) const {
  const TBitMapChar* c = Glyph(kFace, code);
  return c ? c->Charwidth : 0;
}

static std::shared_ptr<TDrawingPoint> Offset(const TBitMapChar* c) {
  if (!c) return TDrawingPoint::Create(0, 0);
  return TDrawingPoint::Create((float)c->DrawOffsetX, (float)c->DrawOffsetY);
}
std::shared_ptr<TDrawingPoint> TBitmapFont::GetCharBorderOffset(int code) const {
  return Offset(Glyph(kBorder, code));
}
std::shared_ptr<TDrawingPoint> TBitmapFont::GetCharShadowOffset(int code) const {
  return Offset(Glyph(kShadow, code));
}

int TBitmapFont::GetFontHeight() const {
  // The space's face stands for the height of a line, so a font without a space has height 0.
  const TBitMapChar* c = Glyph(kFace, 32);
  return c ? c->DrawHeight : 0;
}

int TBitmapFont::GetTxtWidth(StringView text) const {
  const float hkf = Kerning.GetHKerning();
  int w = 0;
  const TBitMapChar* last = nullptr;
  for (char16_t ch : text) {
    const TBitMapChar* c = Glyph(kFace, ch);
    if (!c) continue;
    // The sum is cut to a whole number after each character: advances 10 and 12 with kerning 0.5
    // give 10, then 22. With a last picture 11 wide the result is 21. The width is unscaled, and
    // callers multiply it themselves.
    w = (int)((float)w + (float)c->Charwidth + hkf);
    last = c;
  }
  // The last glyph ends where its picture ends, not where its advance would put the next one.
  if (last) w = w - last->Charwidth + last->DrawWidth;
  return w;
}

// ---- Drawing -----------------------------------------------------------------------------------

void TBitmapFont::DrawGlyph(int layer, const TBitMapChar& glyph, float x, float y, float sx, float sy) {
  const Image& image = glyph.Picture();
  if (layer == kShadow || !PhisicalPixelRounding) {
    DrawImage(image, x, y);
    return;
  }
  // Whole physical pixels: position and size snapped to the window's own pixel grid.
  const float vw = VirtualResolutionWidth(), vh = VirtualResolutionHeight();
  const float ww = (float)GraphicsWidth(), wh = (float)GraphicsHeight();
  if (vw <= 0 || vh <= 0 || ww <= 0 || wh <= 0) {
    DrawImage(image, x, y);
    return;
  }
  // With a virtual width of 1280 in a window of 1920, kx is 1.5. A glyph 21 wide at scale 1 would
  // cover 31.5 pixels and is drawn 32 wide; a pen at 101 lands on 152 instead of 151.5.
  const float kx = ww / vw, ky = wh / vh;
  const float iw = (float)ImageWidth(image), ih = (float)ImageHeight(image);
  // For this one drawing a unit equals a window pixel. Scale and virtual resolution must both be
  // put back, because Lay's next positions are in the caller's units.
  SetVirtualResolution(ww, wh);
  SetScale(iw > 0 ? std::round(iw * sx * kx) / iw : sx * kx, ih > 0 ? std::round(ih * sy * ky) / ih : sy * ky);
  DrawImage(image, std::round(x * kx), std::round(y * ky));
  SetScale(sx, sy);
  SetVirtualResolution(vw, vh);
}

// A pass's layout: place(code, pen, line) for each glyph's code where it starts; place may change
// the code (a text effect swaps the glyph), and the pen moves on by the face of the code it leaves,
// so the three layers stay aligned.
template <class F>
void TBitmapFont::Lay(StringView text, float x, float y, F&& place) {
  // The scale comes from RenderStatus, so DrawText has to fill that before a pass runs.
  const float sx = PrivateData.RenderStatus.ScaleX, sy = PrivateData.RenderStatus.ScaleY;
  const float hkf = Kerning.GetHKerning(), vkf = Kerning.GetVKerning();
  const int range = PrivateData.Range;
  float liney = y, pen = x;
  for (char16_t ch : text) {
    int code = ch;
    if (code >= range) continue;
    if (code == 10) {
      const TBitMapChar* space = Glyph(kFace, 32);
      // A line moves down by the space's height plus the vertical kerning, scaled: height 30,
      // kerning 2 and scale 0.5 give 16.
      liney += (vkf + (space ? (float)space->DrawHeight : 0.0f)) * sy;
      pen = x;
      continue;
    }
    place(code, pen, liney);
    // A code without a face glyph takes no room. Otherwise advance 20, kerning 1 and scale 2 move
    // the pen by 42.
    if (const TBitMapChar* f = Glyph(kFace, code)) pen += (hkf + (float)f->Charwidth) * sx;
  }
}

// Collects a layer's glyphs and hands them over as one run. True means that the layer is done,
// also when it had nothing to draw; on false Pass draws it glyph by glyph.
bool TBitmapFont::PassAsRun(int layer, StringView text, float x, float y) {
  // The glyphs where DrawGlyph puts them, upright, each as DrawImage draws it.
  static std::vector<TGlyphPlace> places;
  // The list is shared by all calls and keeps its memory between them, so it must be emptied
  // first. Its pointers lead to images held by the glyphs.
  places.clear();
  Lay(text, x, y, [&](int& code, float pen, float liney) {
    const TBitMapChar* g = Glyph(layer, code);
    if (!g) return;
    const Image& image = g->Picture();
    if (image) places.push_back(TGlyphPlace{&image, pen, liney, image->handlex, image->handley});
  });
  return places.empty() || DrawGlyphRun(this, layer, text, places);
}

// Draws one layer. Text with effects, turned text and snapped borders or faces go glyph by glyph,
// since the run knows only upright glyphs at their plain places.
void TBitmapFont::Pass(int layer, StringView text, float x, float y) {
  const TRenderStatus& rs = PrivateData.RenderStatus;
  const float sx = rs.ScaleX, sy = rs.ScaleY, r = rs.Rotation;
  const bool turned = r < -0.01f || r > 0.01f;
  // Drawn again the same way, a text's pass is one picture of its glyphs.
  if (!RenderFX && !turned && (layer == kShadow || !PhisicalPixelRounding) && PassAsRun(layer, text, x, y)) return;
  const float rc = std::cos(r * 3.14159265358979f / 180.0f), rsn = std::sin(r * 3.14159265358979f / 180.0f);
  Lay(text, x, y, [&](int& code, float pen, float liney) {
    const TBitMapChar* g = Glyph(layer, code);
    if (!g || !g->Picture()) return;
    float px = pen, py = liney;
    if (turned) {
      // A line turns about its own start: at 90 degrees a glyph that stood d to the right of x
      // ends up d below the line's y.
      const float d = pen - x;
      px = x + d * rc;
      py = liney + d * rsn;
    }
    if (!RenderFX) {
      DrawGlyph(layer, *g, px, py, sx, sy);
      return;
    }
    TDrawCharAction a;
    a.Char = code;
    a.X = px;
    a.Y = py;
    a.CurrentScaleX = sx;
    a.CurrentScaleY = sy;
    a.font = this;
    a.Status = 1;
    // The effects share one action, so each sees what those before it in the chain changed.
    for (iTextRendererFXBase* fx = RenderFX.get(); fx; fx = fx->ChainFX.get()) {
      if (layer == kShadow)
        fx->DrawShadowChar(a);
      else if (layer == kBorder)
        fx->DrawBorderChar(a);
      else
        fx->DrawFaceChar(a);
    }
    // Writing the code back through Lay's reference makes the pen advance by the glyph the effects
    // chose, not the one in the text.
    code = a.Char;
    const TBitMapChar* changed = Glyph(layer, code);
    if (!a.Handled && changed && changed->Picture()) DrawGlyph(layer, *changed, a.X, a.Y, sx, sy);
  });
}

void TBitmapFont::DrawText(StringView text, float x, float y, int blend) {
  LoadPending();
  TPrivateBitmapFont& p = PrivateData;
  TDrawTextAction action;
  if (RenderFX) {
    action.Text = String(text);
    action.X = x;
    action.Y = y;
    action.Font = this;
    RenderFX->DrawTextBegin(action);
  }
  // The pen's state is read once here, before the passes, as snapped glyphs change the scale while
  // they are drawn.
  TRenderStatus& rs = p.RenderStatus;
  rs.OldBlend = GetBlend();
  rs.Rotation = GetRotation();
  GetScale(rs.ScaleX, rs.ScaleY);
  // Shadow, border, face is the order from back to front. With blend 1 a layer uses its own blend;
  // any other value keeps the caller's.
  if (p.DrawShadow) {
    if (blend == 1) SetBlend(p.ShadowBlend);
    Pass(kShadow, text, x, y);
  }
  if (p.DrawBorder) {
    if (blend == 1) SetBlend(p.BorderBlend);
    Pass(kBorder, text, x, y);
  }
  if (blend == 1) SetBlend(p.FaceBlend);
  Pass(kFace, text, x, y);
  SetBlend(rs.OldBlend);
  if (RenderFX) RenderFX->DrawTextEnd(action);
}

// Breaks text wherever a line is full, not at words, and draws the lines through DrawText. It
// stops when a line would start below the virtual screen.
void TBitmapFont::DrawTextMaxWidth(StringView text, float x, float y, double maxwidth, int blend) {
  LoadPending();
  float sx, sy;
  GetScale(sx, sy);
  const float hkf = Kerning.GetHKerning(), vkf = Kerning.GetVKerning();
  const int range = PrivateData.Range;
  const float bottom = VirtualResolutionHeight();
  const float step = (vkf + (float)GetFontHeight()) * sy;
  String line;
  double advance = 0;
  float cy = y;
  for (char16_t ch : text) {
    if (cy > bottom) return;
    const int code = ch;
    // Characters outside the font's range end the line just as a line feed does.
    if (code == 10 || code >= range) {
      DrawText(line, x, cy, blend);
      cy += step;
      line.clear();
      advance = 0;
      continue;
    }
    const TBitMapChar* f = Glyph(kFace, code);
    if (!f) continue;
    // The room is one scaled unit less than maxwidth. With maxwidth 100, scale 1, advance 80 and
    // kerning 1, a glyph 17 wide still fits (98 against 99), while one 18 wide starts a new line.
    if (maxwidth - std::fabs(sx) <= advance + (hkf + (float)f->DrawWidth) * sx) {
      DrawText(line, x, cy, blend);
      // When even the first character is too wide the line is still empty, and cy stays so that no
      // blank line appears. The character is then taken anyway, so the text always moves on.
      if (!line.empty()) cy += step;
      line.assign(1, ch);
      advance = 0;
    } else {
      line.push_back(ch);
    }
    advance += (hkf + (float)f->Charwidth) * sx;
  }
  if (cy > bottom) return;
  if (!line.empty()) DrawText(line, x, cy, blend);
}

// Turns a missing font or a standard exception during drawing into false. The details go to error,
// which may be null.
bool DrawBitmapText(TBitmapFont* font, StringView text, float x, float y, int blend,
                    TDrawTextException* error) {
  if (!font) {
    if (error) {
      error->PrivateData.Description = S("Can't draw text becouse the bitmapfont is null.");
      error->PrivateData.Offending = nullptr;
    }
    return false;
  }
  try {
    font->DrawText(text, x, y, blend);
  } catch (const std::exception& e) {
    if (error) {
      error->PrivateData.Description =
          S("There was an unhandled exception inside this drawtext operation. The exception source is: ") +
          FromUtf8(typeid(e).name()) + u":" + FromUtf8(e.what());
      error->PrivateData.Offending = font;
    }
    return false;
  }
  return true;
}

// ---- The match fonts ---------------------------------------------------------------------------

void InitBitmapFonts() {
  static bool done = false;
  if (done) return;
  done = true;
}

void LoadMatchFonts() {
  InitBitmapFonts();
  matchfonts.bmfntMatchM = std::make_shared<TBitmapFont>();
  // Only the path is noted here; the file is read when a match text is first drawn or measured.
  matchfonts.bmfntMatchM->LoadWhenUsed(datapath + u"EngineMedia/Fonts/MatchFontM.fmf", FILTEREDIMAGE);
  matchfonts.bmfntMatchL = std::make_shared<TBitmapFont>();
  matchfonts.bmfntMatchL->LoadWhenUsed(datapath + u"EngineMedia/Fonts/MatchFontL.fmf", FILTEREDIMAGE);
}

void DrawInMatchFont(StringView text, float x, float y, int halign, int valign, float scale, float alpha,
                     const String& colour, int font) {
  if (!RendererIsOpen()) {
    // Nothing drawn can be seen: the text is not even measured (nor its font read), and the
    // style ends as below.
    SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
    return;
  }
  TBitmapFont* f = font == 1 ? matchfonts.bmfntMatchL.get() : matchfonts.bmfntMatchM.get();
  // Both coordinates at 0 ask for the middle of the screen; with just one of them 0 the position
  // is taken as given.
  if (x == 0 && y == 0) {
    x = float(session.screenwidth / 2);
    y = float(session.screenheight / 2);
  }
  SetDrawStyle(colour, scale, alpha, 0, 3);
  if (f) {
    // The measures are unscaled and halved as whole numbers: a centred text 101 wide at scale 2
    // moves left by 100.
    const int w = f->GetTxtWidth(text), h = f->GetFontHeight();
    if (halign == 1) x -= float(w / 2) * scale;
    if (halign == 2) x -= float(w) * scale;
    if (valign == 1) y -= float(h / 2) * scale;
    if (valign == 2) y -= float(h) * scale;
    // A line of text wholly off the output, its border and shadow with it, is not laid out glyph
    // by glyph only to be cut away (a replay's initials over the men out of the picture).
    const TDrawState& pen = DrawState();
    // The margin leaves room for border and shadow, 20 at scale 0.5. Texts with effects are always
    // drawn because an effect may move glyphs into view, and so are texts of several lines, as h
    // covers only one.
    const float margin = 32 * scale + 4, left = x + pen.ox, top = y + pen.oy;
    const bool off = !f->RenderFX && text.find(u'\n') == StringView::npos &&
                     (left + float(w) * scale + margin < 0 || top + float(h) * scale + margin < 0 ||
                      left - margin > VirtualResolutionWidth() || top - margin > VirtualResolutionHeight());
    if (!off) f->DrawText(text, x, y, 1);
  }
  SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
}

// Only ever shrinks: a text 200 wide at scale 1 gets 0.75 for a width of 150, and one that fits
// keeps its scale. With the renderer closed nothing is measured, so a waiting font file stays
// unread.
float MatchTextScaleToFit(StringView text, float scale, float width, int font) {
  if (!RendererIsOpen() || width <= 0) return scale;
  TBitmapFont* f = font == 1 ? matchfonts.bmfntMatchL.get() : matchfonts.bmfntMatchM.get();
  const int w = f ? f->GetTxtWidth(text) : 0;
  if (w <= 0 || float(w) * scale <= width) return scale;
  return width / float(w);
}

}  // namespace kv
