// Panels: a frame, or a title bar drawn opaque over a body drawn at the panel's alpha.
#include "ui/Panel.h"

#include "platform/Graphics.h"
#include "ui/Colour.h"

namespace kv {

PanelPtr TPanel::CreatePanel(const TPanelDef& def) {
  const auto& [name, text, x, y, w, h, colour, textcolour, fontsize, alpha, style, bodyheight, split] = def;
  auto p = std::make_shared<TPanel>();
  p->name = name;
  p->x = static_cast<float>(x);
  p->y = static_cast<float>(y);
  p->w = static_cast<float>(w);
  p->h = static_cast<float>(h);
  p->alph = alpha;
  p->colour = colour;
  p->txtcolour = textcolour;
  p->fntSize = fontsize;
  p->SetText(text, String(), -1, -1);
  if (bodyheight <= 0) {
    // A panel without a title holds gadgets: a body's shade.
    p->image = CreateGadgetImage(w, h, style, split, kBodyBrightness);
  } else if (style != 0) {
    // A title bar with its top corners cut over a body with its bottom corners cut.
    p->image = CreateGadgetImage(w, h, 2, 1, kFaceBrightness);
    p->CreateBody(bodyheight, 3);
  } else {
    p->image = CreateGadgetImage(w, h, 0, 1, kFaceBrightness);
    p->CreateBody(bodyheight, 0);
  }
  return p;
}

void TPanel::CreateBody(int height, int style) {
  bodyimage = CreateGadgetImage(static_cast<int>(w), height, style, 0, kBodyBrightness);
}

void TPanel::Draw() {
  if (hidden == 1) return;
  SetColourHex(colour);
  if (!bodyimage) {
    SetAlpha(alph);
    DrawImage(image, x, y);
    if (!txt.empty()) DrawGadgetText(txtcolour, 0);
  } else {
    SetAlpha(1);
    DrawImage(image, x, y);
    if (!txt.empty()) DrawGadgetText(txtcolour, 0);
    SetColourHex(colour);
    SetAlpha(alph);
    DrawImage(bodyimage, x, y + h);
  }
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
}

}  // namespace kv
