/*
 * Joins the draw list to the drawing layer: the pen settings, pictures and lines that
 * TDrawOb::RenderAll asks for go on, arguments unchanged, to the kv functions of the same names,
 * and match-font text goes to TEngine. InstallGraphicsDrawTarget has to run before a frame is
 * drawn on the default target, and again after TDrawOb::Reset, which forgets it. Without a target
 * RenderAll merely empties its queue.
 */
#include "match/DrawTarget.h"

#include "match/Engine.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"

namespace kv {

// Built on the first call and kept to the program's end, so the pointer held in drawqueue stays
// good.
TGraphicsDrawTarget& TGraphicsDrawTarget::Get() {
  static TGraphicsDrawTarget target;
  return target;
}

// The kv:: is needed in these: a bare SetBlend would find the member itself and recurse without
// end.
void TGraphicsDrawTarget::SetBlend(int blend) { kv::SetBlend(blend); }
void TGraphicsDrawTarget::SetScale(float sx, float sy) { kv::SetScale(sx, sy); }
void TGraphicsDrawTarget::SetColourHex(const String& hex) { kv::SetColourHex(hex); }
void TGraphicsDrawTarget::SetColour(int r, int g, int b) { kv::SetColour(r, g, b); }
void TGraphicsDrawTarget::SetRotation(float degrees) { kv::SetRotation(degrees); }
void TGraphicsDrawTarget::SetAlpha(float alpha) { kv::SetAlpha(alpha); }
void TGraphicsDrawTarget::SetLineWidth(float width) { kv::SetLineWidth(width); }
void TGraphicsDrawTarget::SetPixelSnap(bool on) { kv::SetPixelSnap(on); }

void TGraphicsDrawTarget::DrawImage(const Image& img, float x, float y, int frame) {
  kv::DrawImage(img, x, y, frame);
}

void TGraphicsDrawTarget::DrawImageRect(const Image& img, float x, float y, float w, float h,
                                        int frame) {
  kv::DrawImageRect(img, x, y, w, h, frame);
}

void TGraphicsDrawTarget::DrawLine(float x1, float y1, float x2, float y2) {
  kv::DrawLine(x1, y1, x2, y2);
}

void TGraphicsDrawTarget::DrawMyText(const String& txt, float x, float y, int halign, int valign,
                                     float scale, float alpha, const String& col, int font) {
  TEngine::DrawMyText(txt, x, y, halign, valign, scale, alpha, col, font);
}

void TGraphicsDrawTarget::DrawFontText(const RasterFont& font, const String& txt, float x,
                                       float y) {
  // The scene borrows the font: whoever drew text before keeps his.
  const RasterFont before = kv::GetImageFont();
  kv::SetImageFont(font);
  kv::DrawText(txt, x, y);
  kv::SetImageFont(before);
}

// While this is false RenderAll skips the depth sort and the draws.
bool TGraphicsDrawTarget::MakesPixels() const {
  return kv::RendererIsOpen();
}

void InstallGraphicsDrawTarget() { TDrawOb::SetDrawTarget(&TGraphicsDrawTarget::Get()); }

}  // namespace kv
