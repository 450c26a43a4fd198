// Labels: frames with or without a border, the pointer arrow, icons and the ticker.
#include "ui/Label.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {


// Builds labels and draws them in layers: border, body, pointer arrow, icon, then text.
// CreateLabel makes the frame images once, and Draw tints them with the label's colour, so a new
// colour needs no new image. Update only moves the ticker's scrollx, which Draw uses as the text's
// left edge when scrolltext is not 0. Look takes a copy of what the drawing depends on, and
// LooksAs compares the label with such a copy to tell whether it would still draw the same.
LabelPtr TLabel::CreateLabel(const TLabelDef& def) {
  const auto& [name, text, x, y, w, h, fontsize, colour, textcolour, alpha, style, split, border, alignment, icon,
               forcetxtalpha, pointer, pointerxoff, pointeryoff, tooltip, tickerspeed] = def;
  // One arrow image serves all labels; if loading fails, the next label created tries again. The
  // handle at 16, 16 is the point Draw places and turns the arrow about.
  if (!gadgetstate.imgPointer) {
    gadgetstate.imgPointer = LoadMyImage(u"GameMedia/Images/Interface/Pointer.png", -1);
    if (gadgetstate.imgPointer) SetImageHandle(gadgetstate.imgPointer, 16, 16);
  }
  auto l = std::make_shared<TLabel>();
  l->name = name;
  l->x = static_cast<float>(x);
  l->y = static_cast<float>(y);
  l->w = static_cast<float>(w);
  l->h = static_cast<float>(h);
  l->alph = alpha;
  l->forcetxtalpha = forcetxtalpha;
  l->colour = colour;
  l->SetText(text, textcolour, alignment, fontsize);
  l->style = style;
  l->pointer = pointer;
  l->pointerxoff = pointerxoff;
  l->pointeryoff = pointeryoff;
  if (style != 10) {
    if (border == 1) {
      // The body is inset one pixel, except on the side where the style has no border. For 100 by
      // 40, style 2 gives 98 by 39 and reaches the bottom; style 3 has the same size, but Draw
      // starts it at y, flush with the top. Styles 4 and 5 do the same with the right and left
      // sides.
      int bw = w - 2, bh = h - 2;
      if (style == 2 || style == 3) bh = h - 1;
      if (style == 4 || style == 5) bw = w - 1;
      l->imgborder = CreateGadgetImage(w, h, style, split, kFaceBrightness);
      l->image = CreateGadgetImage(bw, bh, style, split, kFaceBrightness);
    } else {
      l->image = CreateGadgetImage(w, h, style, split, kFaceBrightness);
    }
  }
  if (icon) l->SetIcon(icon);
  if (!tooltip.empty()) l->CreateToolTip(tooltip);
  l->scrolltext = tickerspeed;
  l->scrollx = static_cast<float>(x + w);
  return l;
}

// Draw places the icon by its centre, so the handle has to be set here. An empty image takes the
// icon away.
void TLabel::SetIcon(const Image& newicon) {
  icon = newicon;
  if (icon) MidHandleImage(icon);
}

// A hidden label's ticker stands still. With x = 100, w = 300 and a text 80 wide, scrollx returns
// to 400 once it falls below 20.
void TLabel::Update() {
  if (hidden == 1) return;
  scrollx += scrolltext;
  // Once the text has left the left edge it comes back in at the right.
  if (scrollx < x - txtw) scrollx = x + w;
}

TLabelLook TLabel::Look() const {
  return {.hidden = hidden, .x = x, .y = y, .w = w, .h = h, .alph = alph, .txt = txt, .colour = colour,
          .txtcolour = txtcolour, .txtalignx = txtalignx, .fntSize = fntSize, .forcetxtalpha = forcetxtalpha,
          .style = style, .pointer = pointer, .pointerxoff = pointerxoff, .pointeryoff = pointeryoff,
          .scrolltext = scrolltext, .scrollx = scrollx, .image = image, .imgborder = imgborder, .icon = icon};
}

// Compares field by field without building a TLabelLook. A field that Draw comes to depend on must
// be added here, in Look and in TLabelLook, or a changed label passes for an unchanged one.
bool TLabel::LooksAs(const TLabelLook& l) const {
  return hidden == l.hidden && x == l.x && y == l.y && w == l.w && h == l.h && alph == l.alph && txt == l.txt &&
         colour == l.colour && txtcolour == l.txtcolour && txtalignx == l.txtalignx && fntSize == l.fntSize &&
         forcetxtalpha == l.forcetxtalpha && style == l.style && pointer == l.pointer && pointerxoff == l.pointerxoff &&
         pointeryoff == l.pointeryoff && scrolltext == l.scrolltext && scrollx == l.scrollx && image == l.image &&
         imgborder == l.imgborder && icon == l.icon;
}

void TLabel::Draw() {
  if (hidden == 1) return;
  if (!RendererIsOpen() && !txt.empty() && scrolltext == 0) {
    // Nothing drawn can be seen: only the pen is left as drawing the text leaves it, whatever
    // was drawn before the text.
    kv::SetColour(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetImageFont(GadgetFont(fntSize));
    return;
  }
  if (image) {
    if (imgborder) {
      // The border a shade darker than the face (ShadeHex's sums, without the text between).
      int r = 0, g = 0, b = 0;
      HexToRGB(colour, r, g, b);
      kv::SetColour(std::clamp(r - 32, 0, 255), std::clamp(g - 32, 0, 255), std::clamp(b - 32, 0, 255));
      SetAlpha(alph);
      DrawImage(imgborder, x, y);
      SetColourHex(colour);
      // The border image has the full size of the label, so it shows through the half-transparent
      // body.
      SetAlpha(0.5f * alph);
      const float bx = style == 5 ? x : x + 1, by = style == 3 ? y : y + 1;
      DrawImage(image, bx, by);
    } else {
      SetColourHex(colour);
      SetAlpha(alph);
      DrawImage(image, x, y);
    }
    if (pointer >= 1 && pointer <= 4) {
      float px = 0, py = 0, rot = 0;
      switch (pointer) {
        case 1: px = static_cast<int>(x + w / 2), py = static_cast<int>(y), rot = 0; break;
        case 2: px = static_cast<int>(x + w / 2), py = static_cast<int>(y + h), rot = 180; break;
        case 3: px = static_cast<int>(x), py = static_cast<int>(y + h / 2), rot = 270; break;
        case 4: px = static_cast<int>(x + w), py = static_cast<int>(y + h / 2), rot = 90; break;
      }
      px += pointerxoff;
      py += pointeryoff;
      SetRotation(rot);
      DrawImage(gadgetstate.imgPointer, px, py);
      // The pen is still at half alpha from the body. With alph 1, two drawings cover three
      // quarters of what lies behind the arrow, where one would cover half.
      if (imgborder) DrawImage(gadgetstate.imgPointer, px, py);
      SetRotation(0);
    }
  }
  if (icon) {
    const int iw = ImageWidth(icon);
    SetAlpha(forcetxtalpha == 1 ? 1.0f : alph);
    kv::SetColour(255, 255, 255);
    float ix;
    // An icon beside centred text sits near the left edge: with w = 140 and an icon 20 wide its
    // centre is at x + 20. Without text it takes the middle of the label.
    if (txtalignx == 0)
      ix = static_cast<float>(static_cast<int>(x + 10 + iw / 2));
    else if (txtalignx == 2)
      ix = static_cast<float>(static_cast<int>(x + w - 10 - iw / 2));
    else if (!txt.empty())
      ix = static_cast<float>(static_cast<int>(x + static_cast<int>(w / 14) + iw / 2));
    else
      ix = static_cast<float>(static_cast<int>(x + w / 2));
    DrawImage(icon, ix, static_cast<float>(static_cast<int>(y + h / 2)));
    if (!txt.empty()) DrawGadgetText(txtcolour, iw);
  } else if (!txt.empty()) {
    if (scrolltext == 0) {
      DrawGadgetText(txtcolour, 0);
    } else {
      SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
      SetImageFont(GadgetFont(fntSize));
      // Clips the ticker four pixels inside the frame, so the text slides in and out within it.
      // The viewport must go back to the whole screen afterwards, or later drawing would be cut
      // too.
      SetViewport(static_cast<int>(screensystem.offsetx + x + 4), static_cast<int>(screensystem.offsety + y + 4), static_cast<int>(w - 8),
                  static_cast<int>(h - 8));
      const float top = static_cast<float>(static_cast<int>(y - 1 + h / 2 - TextHeight(txt) / 2));
      const float left = static_cast<float>(static_cast<int>(scrollx));
      kv::SetColour(0, 0, 0);
      SetAlpha(forcetxtalpha == 1 ? 0.3f : 0.3f * alph);
      DrawText(txt, left - 1, top - 1);
      SetColourHex(txtcolour);
      SetAlpha(forcetxtalpha == 1 ? 1.0f : alph);
      DrawText(txt, left, top);
      kv::SetColour(255, 255, 255);
      SetViewport(0, 0, session.screenwidth, session.screenheight);
    }
  }
  SetAlpha(1);
}

}  // namespace kv
