// A draw target that keeps every image drawn with the drawing state it was drawn in, for tests
// that look at what a scene put on the screen.
#pragma once
#include <functional>
#include <vector>

#include "core/Text.h"
#include "match/DrawOb.h"
#include "platform/Image.h"

namespace kvtest {

struct DrawnImage {
  kv::Image img;
  float x = 0, y = 0;  // screen point
  int frame = 0;
  float sx = 1, sy = 1, alpha = 1, rot = 0;
  int blend = 3;
  kv::String col = u"FFFFFF";  // the colour as six hex digits
};

// A text drawn: in a match font (font 0 medium, 1 large) or, with interface set, in an
// interface font.
struct DrawnText {
  kv::String txt;
  float x = 0, y = 0;
  kv::String col;
  float alpha = 1, scale = 1;
  int font = 0;
  bool interface = false;
};

class RecordingTarget : public kv::TDrawTarget {
 public:
  std::vector<DrawnImage> images;
  std::vector<DrawnText> texts;

  void SetBlend(int b) override { blend_ = b; }
  void SetScale(float sx, float sy) override { sx_ = sx; sy_ = sy; }
  void SetColourHex(const kv::String& hex) override {
    if (hex.size() > 5) col_ = kv::ToUpper(hex.size() > 6 ? hex.substr(3, 6) : hex);
  }
  void SetColour(int r, int g, int b) override {
    static const char16_t* digits = u"0123456789ABCDEF";
    col_.clear();
    for (int v : {r, g, b}) col_ += kv::String{digits[(v >> 4) & 15], digits[v & 15]};
  }
  void SetRotation(float d) override { rot_ = d; }
  void SetAlpha(float a) override { alpha_ = a; }
  void SetLineWidth(float w) override { linewidth = w; }
  void DrawImage(const kv::Image& img, float x, float y, int frame) override {
    images.push_back({img, x, y, frame, sx_, sy_, alpha_, rot_, blend_, col_});
  }
  // A stretched draw keeps its size in place of the scale.
  void DrawImageRect(const kv::Image& img, float x, float y, float w, float h, int frame) override {
    images.push_back({img, x, y, frame, w, h, alpha_, rot_, blend_, col_});
  }
  void DrawLine(float, float, float, float) override {}
  void DrawMyText(const kv::String& txt, float x, float y, int, int, float scale, float alpha,
                  const kv::String& col, int font) override {
    texts.push_back({txt, x, y, col, alpha, scale, font, false});
  }
  void DrawFontText(const kv::RasterFont&, const kv::String& txt, float x, float y) override {
    texts.push_back({txt, x, y, col_, alpha_, sx_, 0, true});
  }

  // Off: the target stands for one whose drawing cannot be seen (the null renderer).
  bool pixels = true;
  bool MakesPixels() const override { return pixels; }

  // The drawing state as it stands.
  kv::String Colour() const { return col_; }
  float Alpha() const { return alpha_; }
  float Rotation() const { return rot_; }
  int Blend() const { return blend_; }
  float ScaleX() const { return sx_; }
  float linewidth = 0;

  // The draws of one image, or of any image a test picks.
  std::vector<DrawnImage> Of(const kv::Image& img) const {
    return Where([&](const DrawnImage& d) { return d.img && d.img == img; });
  }
  std::vector<DrawnImage> Where(const std::function<bool(const DrawnImage&)>& pick) const {
    std::vector<DrawnImage> out;
    for (const auto& d : images)
      if (pick(d)) out.push_back(d);
    return out;
  }
  void Clear() {
    images.clear();
    texts.clear();
  }

 private:
  float sx_ = 1, sy_ = 1, alpha_ = 1, rot_ = 0;
  int blend_ = 3;
  kv::String col_ = u"FFFFFF";
};

}  // namespace kvtest
