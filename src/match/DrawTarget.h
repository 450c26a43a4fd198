// The draw list's target on the drawing layer: what the game installs for TDrawOb::RenderAll.
#pragma once
#include "match/DrawOb.h"

namespace kv {

class TGraphicsDrawTarget : public TDrawTarget {
 public:
  // The one instance, installed as the draw list's target by InstallGraphicsDrawTarget.
  static TGraphicsDrawTarget& Get();

  void SetBlend(int blend) override;
  void SetScale(float sx, float sy) override;
  void SetColourHex(const String& hex) override;
  void SetColour(int r, int g, int b) override;
  void SetRotation(float degrees) override;
  void SetAlpha(float alpha) override;
  void SetLineWidth(float width) override;
  void SetPixelSnap(bool on) override;
  void DrawImage(const Image& img, float x, float y, int frame) override;
  void DrawImageRect(const Image& img, float x, float y, float w, float h, int frame) override;
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void DrawMyText(const String& txt, float x, float y, int halign, int valign, float scale,
                  float alpha, const String& col, int font) override;
  void DrawFontText(const RasterFont& font, const String& txt, float x, float y) override;
  bool MakesPixels() const override;
};

// Makes the drawing layer the draw list's default target.
void InstallGraphicsDrawTarget();

}  // namespace kv
