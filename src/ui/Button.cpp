// Buttons: creation, the glide toward their target, and drawing.
#include "ui/Button.h"

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {

ButtonPtr TButton::CreateButton(const TButtonDef& def) {
  const auto& [name, text, x, y, w, h, alive, fontsize, colour, textcolour, icon, hit, alpha, style, tooltip] = def;
  auto b = std::make_shared<TButton>();
  b->name = name;
  b->x = b->desx = static_cast<float>(x);
  b->y = b->desy = static_cast<float>(y);
  b->w = static_cast<float>(w);
  b->h = static_cast<float>(h);
  b->fntSize = fontsize;
  b->SetText(text, String(), -1, -1);
  b->alive = alive;
  b->colour = colour;
  b->txtcolour = textcolour;
  b->fHit = std::move(hit);
  b->alph = alpha;
  b->bstyle = style;
  if (style != 10) b->image = CreateGadgetImage(w, h, style, 1, kFaceBrightness);
  if (icon) b->SetIcon(icon);
  if (!tooltip.empty()) b->CreateToolTip(tooltip);
  return b;
}

void TButton::SetImage(const Image& picture) {
  image = picture;
  imageoverride = 1;
  w = static_cast<float>(ImageWidth(picture));
  h = static_cast<float>(ImageHeight(picture));
  if (picture) MidHandleImage(picture);
}

void TButton::SetIcon(const Image& newicon) {
  icon = newicon;
  if (icon) MidHandleImage(icon);
}

void TButton::SetButtonStyle(int style) {
  bstyle = style;
  if (style != 10) image = CreateGadgetImage(static_cast<int>(w), static_cast<int>(h), style, 1, kFaceBrightness);
}

void TButton::Update() {
  // Glides a tenth of the way each step; it approaches without snapping.
  if (x != desx) x = x + (desx - x) * 0.1f;
  if (y != desy) y = y + (desy - y) * 0.1f;
}

void TButton::Draw() {
  if (hidden == 1) return;
  const float bx = static_cast<float>(static_cast<int>(x));
  float by = static_cast<float>(static_cast<int>(y));
  // The focused button is pulled up into the window; others stay where they are, and one
  // wholly below the window is not drawn.
  const float bottom = static_cast<float>(session.screenheight) - screensystem.offsety;
  if (screensystem.activegadget.get() == this && by > bottom - h) by = bottom - h;
  if (by > bottom) return;
  if (image) {
    kv::SetColour(0, 0, 0);
    SetAlpha(0.3f * alph);
    DrawImage(image, bx + 1, by + 1);
    SetColourHex(colour);
    SetAlpha(alph);
    DrawImage(image, bx, by);
    if (imageoverride == 1) {
      kv::SetColour(255, 255, 255);
      SetAlpha(1);
      return;
    }
  }
  SetAlpha(alph);
  // Text positions follow the drawn place, so swap it in for the text.
  const float keepy = y;
  y = by;
  if (icon) {
    const int iw = ImageWidth(icon);
    kv::SetColour(255, 255, 255);
    SetAlpha(alph);
    if (txt.empty()) {
      DrawImage(icon, static_cast<float>(static_cast<int>(bx + w / 2)), static_cast<float>(static_cast<int>(by + h / 2)));
    } else {
      DrawImage(icon, bx + static_cast<int>(w / 14) + iw / 2, static_cast<float>(static_cast<int>(by + h / 2)));
      DrawGadgetText(txtcolour, iw);
    }
  } else if (!txt.empty()) {
    DrawGadgetText(txtcolour, 0);
  }
  y = keepy;
  SetScale(1, 1);
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
}

}  // namespace kv
