// The bitmap match fonts (.fmf): every character code has up to three pre-drawn layers, a
// shadow, a border and a face. A text is drawn pass by pass (all shadows, then all borders, then
// all faces) so that outlines and shadows never cover a neighbouring face.
//
// An .fmf file is a run of layer records until the end of the file:
//   int32 code, line "SHADOW"/"BORDER"/"FACE", int32 (PNG length, not read), PNG image,
//   rest of line, int32 (record version, not read), five int32 DrawOffsetX, DrawOffsetY,
//   DrawWidth, DrawHeight, Charwidth, rest of line.
// Integers are little-endian, lines end with LF. Fonts come from outside the program, so the
// reader caps every size and fails the load on anything truncated or out of range.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Stream.h"
#include "core/String.h"
#include "platform/Image.h"

namespace kv {

class TBitmapFont;
using BitmapFont = std::shared_ptr<TBitmapFont>;

// One layer of one glyph. A font holds hundreds of glyphs and a text shows a few, so a layer
// keeps its PNG as read and makes its picture when first drawn or asked for (Picture()).
struct TBitMapChar {
  int DrawOffsetX = 0;  // the image's top-left relative to the pen
  int DrawOffsetY = 0;
  int DrawWidth = 0;
  int DrawHeight = 0;
  int Charwidth = 0;    // pen advance
  // The picture, made from png (with imageflags) at the first call; none when the layer has no
  // picture or its PNG does not decode.
  const Image& Picture() const;
  mutable Image image;
  mutable std::vector<uint8_t> png;
  int imageflags = 0;
  bool shadow = false;  // a shadow layer says so when its picture does not decode
};

struct TPrivateFontKerning {
  float HKF = 0;  // extra advance after every glyph
  float VKF = 0;  // extra space between lines
};

struct TFontKerning {
  TPrivateFontKerning PrivateData;
  void SetHKerning(float f) { PrivateData.HKF = f; }
  void SetVKerning(float f) { PrivateData.VKF = f; }
  float GetHKerning() const { return PrivateData.HKF; }
  float GetVKerning() const { return PrivateData.VKF; }
};

// The drawing state captured at the start of a text.
struct TRenderStatus {
  int OldBlend = 0;
  float Rotation = 0;
  float ScaleX = 1;
  float ScaleY = 1;
};

struct TDrawTextAction {
  String Text;
  float X = 0;
  float Y = 0;
  TBitmapFont* Font = nullptr;
};

struct TDrawCharAction {
  int Char = 0;
  float X = 0;
  float Y = 0;
  float CurrentScaleX = 1;
  float CurrentScaleY = 1;
  TBitmapFont* font = nullptr;
  int Handled = 0;
  int Status = 0;  // 1 once handed to an effect
};

// A text effect; effects form a chain through ChainFX and every hook does nothing here.
class iTextRendererFXBase {
 public:
  virtual ~iTextRendererFXBase() = default;
  virtual void DrawTextBegin(TDrawTextAction& action) {}
  virtual void DrawTextEnd(TDrawTextAction& action) {}
  virtual void DrawShadowChar(TDrawCharAction& action) {}
  virtual void DrawBorderChar(TDrawCharAction& action) {}
  virtual void DrawFaceChar(TDrawCharAction& action) {}
  std::shared_ptr<iTextRendererFXBase> ChainFX;
};

struct TPrivateException {
  String Description;
  TBitmapFont* Offending = nullptr;
};

// A failure of the font module, carried as a value (nothing throws across game code).
struct TDrawTextException {
  TPrivateException PrivateData;
  String ToString() const;
  TBitmapFont* GetFontObject() const { return PrivateData.Offending; }
};
struct TBitmapFontLoadException : TDrawTextException {};

struct TRectangle {
  float X = 0, Y = 0, Width = 0, Height = 0;
  static std::shared_ptr<TRectangle> Create(float x, float y, float w, float h);
  std::shared_ptr<TRectangle> Clone() const { return std::make_shared<TRectangle>(*this); }
};
struct TDrawingPoint {
  float X = 0, Y = 0;
  static std::shared_ptr<TDrawingPoint> Create(float x, float y);
  std::shared_ptr<TDrawingPoint> Clone() const { return std::make_shared<TDrawingPoint>(*this); }
};

using FontProgress = std::function<void(float percent)>;

// Layers of one code are created together. The font covers 256 codes until a code above 255
// arrives, then 65536 (`Range`); the arrays reach only as far as the highest code read (at least
// 256), a code past their end having no glyph, so a font with a few letters above 255 keeps no
// 65536 empty places per layer.
struct TPrivateBitmapFont {
  std::vector<std::unique_ptr<TBitMapChar>> Shadow, Border, Face;
  int Range = 256;
  FontProgress Progress;
  int DrawShadow = 1;
  int DrawBorder = 1;
  int FontLoaded = 0;
  int ShadowBlend = 3;
  int FaceBlend = 3;
  int BorderBlend = 3;
  TRenderStatus RenderStatus;
  TPrivateBitmapFont();
};

class TBitmapFont {
 public:
  TFontKerning Kerning;
  int UseMask = 0;
  int MaskColorRed = 0;
  int MaskColorGreen = 0;
  int MaskColorBlue = 0;
  int PhisicalPixelRounding = 0;
  std::shared_ptr<iTextRendererFXBase> RenderFX;
  TPrivateBitmapFont PrivateData;

  void SetDrawShadow(int v) { PrivateData.DrawShadow = v; }
  int GetDrawShadow() const { return PrivateData.DrawShadow; }
  void SetDrawBorder(int v) { PrivateData.DrawBorder = v; }
  int GetDrawBorder() const { return PrivateData.DrawBorder; }
  void SetProgressFunction(FontProgress f) { PrivateData.Progress = std::move(f); }

  // Reads a font file or stream; always 0. Success shows in FontLoaded(). A bad file prints an
  // orderly message and keeps whatever glyphs came before the fault.
  int Load(const String& url, int flags);
  int Load(TStream& stream, int flags);
  // Reads the file at the first question or drawing that needs a glyph, so a font that is
  // never shown costs no memory.
  void LoadWhenUsed(const String& url, int flags);
  int FontLoaded() const;
  // The last load's failure, empty after a good load.
  const TBitmapFontLoadException& LoadError() const;

  // blend 1 sets each pass's own blend mode; otherwise the current one stays.
  void DrawText(StringView text, float x, float y, int blend = 1);
  void DrawTextMaxWidth(StringView text, float x, float y, double maxwidth, int blend = 1);
  // Unscaled width and height in pixels.
  int GetTxtWidth(StringView text) const;
  int GetFontHeight() const;

  Image GetFaceImage(int code) const;
  Image GetBorderImage(int code) const;
  Image GetShadowImage(int code) const;
  std::shared_ptr<TRectangle> GetFaceInfo(int code) const;
  std::shared_ptr<TRectangle> GetBorderInfo(int code) const;
  std::shared_ptr<TRectangle> GetShadowInfo(int code) const;
  int GetCharOffset(int code) const;
  std::shared_ptr<TDrawingPoint> GetCharBorderOffset(int code) const;
  std::shared_ptr<TDrawingPoint> GetCharShadowOffset(int code) const;

  void SetFaceBlend(int v) { PrivateData.FaceBlend = v; }
  int GetFaceBlend() const { return PrivateData.FaceBlend; }
  void SetBorderBlend(int v) { PrivateData.BorderBlend = v; }
  int GetBorderBlend() const { return PrivateData.BorderBlend; }
  void SetShadowBlend(int v) { PrivateData.ShadowBlend = v; }
  int GetShadowBlend() const { return PrivateData.ShadowBlend; }

  // The number of codes the font covers (256 or 65536): a code at or past it is left out of a
  // text, one below it without a glyph is drawn as nothing.
  int CodeRange() const;

 private:
  enum Layer { kShadow = 0, kBorder = 1, kFace = 2 };
  const TBitMapChar* Glyph(int layer, int code) const;
  void Pass(int layer, StringView text, float x, float y);
  // The pass drawn as one kept picture of its glyphs (DrawGlyphRun); false when it must go glyph
  // by glyph.
  bool PassAsRun(int layer, StringView text, float x, float y);
  template <class F>
  void Lay(StringView text, float x, float y, F&& place);
  void DrawGlyph(int layer, const TBitMapChar& glyph, float x, float y, float sx, float sy);
  void Fail(TStream* stream, const char* why);
  // Loads the file LoadWhenUsed named, once.
  void LoadPending() const;
  TBitmapFontLoadException loaderror_;
  mutable String pendingurl_;
  mutable int pendingflags_ = 0;
};

// A new font loaded from url with image flags 2; none unless it loaded completely.
BitmapFont LoadBitmapFont(const String& url, FontProgress progress = nullptr);
// Draws with a given font; false with the reason in error when the font is missing or the
// drawing failed.
bool DrawBitmapText(TBitmapFont* font, StringView text, float x, float y, int blend = 1,
                    TDrawTextException* error = nullptr);

// Writing .fmf files (our font generator and tests). Layer is "SHADOW", "BORDER" or "FACE".
bool WriteFmfRecord(TStream& stream, int code, StringView layer, const PixelBuffer& image,
                    int offsetx, int offsety, int width, int height, int charwidth);

// The module's start-up; a second call does nothing.
void InitBitmapFonts();

// The two match fonts, made once per run by LoadMatchFonts (the engine's start-up) from
// datapath + "EngineMedia/Fonts/MatchFontM.fmf" and "MatchFontL.fmf" with image flags 2 and read
// when first used (the front end never shows them). Both are objects afterwards even when a
// file was bad, so callers never meet a missing font. One instance, `matchfonts`;
// ResetMatchFonts lets them go.
struct TMatchFonts {
  BitmapFont bmfntMatchM;
  BitmapFont bmfntMatchL;
  bool operator==(const TMatchFonts&) const = default;
};
extern TMatchFonts matchfonts;
void ResetMatchFonts();
void LoadMatchFonts();

// Text in a match font (font 1 the large one, else the medium one): aligned 0 left/top, 1 centre,
// 2 right/bottom; x = y = 0 is the screen centre. Nothing is measured or drawn while no renderer
// is open. The drawing style goes back to white, 1, 1, 0, 3. Every text of the match and the
// control capture's prompt are drawn so.
void DrawInMatchFont(StringView text, float x, float y, int halign, int valign, float scale, float alpha,
                     const String& colour, int font);

// The scale at which `text` in a match font (as above) is at most `width` pixels wide: `scale`
// itself when it fits, or while nothing can be measured (no renderer, no glyphs, no room).
float MatchTextScaleToFit(StringView text, float scale, float width, int font);

}  // namespace kv
