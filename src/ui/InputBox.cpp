// Input boxes: typing, pasting, leaving the box, and drawing the field with its blinking caret.
#include "ui/InputBox.h"

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/ImageMemory.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

// Builds text boxes and runs their typing. A hit calls GetInputText, which sets gettinginput on
// the active gadget if that is an input box; tabbing to the box sets the same flag. Update does
// nothing until the flag is 1, then takes the waiting characters, a paste, and last a click or
// joystick button that ends the typing. Whatever ends it, EndTyping runs before fRet, so the
// callback finds the box no longer holding the input. Draw reads the same flag to show the caret.
InputBoxPtr TInputBox::CreateInputBox(const TInputBoxDef& def) {
  const auto& [name, x, y, w, h, alive, fontsize, colour, textcolour, limit, alpha, ret, hide, tooltip] = def;
  auto b = std::make_shared<TInputBox>();
  b->name = name;
  b->x = b->desx = static_cast<float>(x);
  b->y = b->desy = static_cast<float>(y);
  b->w = static_cast<float>(w);
  b->h = static_cast<float>(h);
  b->alive = alive;
  b->fntSize = fontsize;
  b->colour = colour;
  b->txtcolour = textcolour;
  b->limitchars = limit;
  b->alph = alpha;
  b->fRet = std::move(ret);
  b->hideinput = hide;
  b->fHit = GetInputText;
  b->CreateInputImage();
  if (!tooltip.empty()) b->CreateToolTip(tooltip);
  return b;
}

void TInputBox::CreateInputImage() {
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  if (iw <= 0 || ih <= 0) return;
  // Painted when first drawn: the editor's screens hold dozens of boxes, and a screen never
  // shown keeps no pixels (one shown keeps its texture alone).
  image = PaintImageWhenDrawn(iw, ih, AUTOIMAGEFLAGS, [iw, ih] {
    // This runs at the first drawing, perhaps long after creation, so it captures the size by
    // value and never touches the box.
    PixelBuffer p = CreatePixmap(iw, ih, PF_RGBA8888);
    for (int n = 0; n < ih; ++n) {
      // With ih = 30 the rows run from 255 down to 211 (n = 14), drop to 197 at n = 15 and end at
      // 153. The amount taken off stays below 96, so grey always fits in a byte.
      const int grey = (n < ih / 2 ? 255 : 245) - n * 96 / ih;
      const uint32_t c = 0xFF000000u | static_cast<uint32_t>(grey) << 16 | static_cast<uint32_t>(grey) << 8 |
                         static_cast<uint32_t>(grey);
      for (int i = 0; i < iw; ++i) p->WritePixel(i, n, c);
    }
    return p;
  });
}

void TInputBox::GetInputText() {
  screensystem.mousetime = 0;
  // The callback is static and has no box of its own; the cast gives null when the active gadget
  // is of another kind.
  if (auto box = std::dynamic_pointer_cast<TInputBox>(screensystem.activegadget)) box->gettinginput = 1;
  FlushInput();
}

void TInputBox::EndTyping() {
  gettinginput = 0;
  FlushInput();
}

void TInputBox::Update() {
  if (alive != 1 || hidden == 1 || gettinginput != 1) return;
  for (int c = GetChar(); c != 0; c = GetChar()) {
    if (c == 27 || c == 13) {
      EndTyping();
      if (fRet) {
        // Called through a copy, so the function stays alive even if it replaces fRet or lets go
        // of the box.
        GadgetCallback ret = fRet;
        ret();
      }
      return;
    }
    if (c == 9) {
      EndTyping();
      if (fRet) {
        GadgetCallback ret = fRet;
        ret();
      } else if (ScreenPtr screen = screensystem.currentscreen) {
        screen->TabToGadget();
      }
      return;
    }
    if (c == 8) {
      if (!txt.empty()) SetText(txt.substr(0, txt.size() - 1), String(), -1, -1);
      continue;
    }
    if (c < 32) continue;  // other control characters are no text
    if (limitchars > 0) {
      // A character that meets a full box is lost and ends the step.
      if (static_cast<int>(txt.size()) >= limitchars) return;
      SetText(txt + static_cast<char16_t>(c), String(), -1, -1);
    } else {
      // The text is measured before the new character joins it: a box 200 wide takes one more
      // while the text measures 159, and none from 160 on.
      const RasterFont& font = GadgetFont(fntSize);
      const int tw = font ? font->TextWidth(txt) : 0;
      if (static_cast<float>(tw) < w - 40) SetText(txt + static_cast<char16_t>(c), String(), -1, -1);
    }
  }
  // The pasted text replaces what was typed, so repeating this while the keys are held gives the
  // same text.
  if (KeyDown(VK_LCONTROL) && KeyDown('V')) {
    // A paste keeps to the box's limit, like typing does.
    String pasted = GetClipboardText();
    if (limitchars > 0 && static_cast<int>(pasted.size()) > limitchars) pasted.resize(limitchars);
    SetText(pasted, String(), -1, -1);
  }
  const bool clicked = MouseHit(1) > 0;
  bool ended = clicked;
  // Port 1 needs at least two joysticks, port 0 one; JoyCount is tested first so an absent port is
  // not asked.
  const int port = options.j_Control == 2 ? 1 : 0;
  if (!ended && JoyCount() > port)
    ended = JoyHit(options.controlKick[1], port) > 0 || JoyHit(options.controlKick2[1], port) > 0 ||
            JoyHit(options.controlKick3[1], port) > 0;
  if (ended) {
    EndTyping();
    // The click that ends the typing also reaches what it was aimed at (a list, the dialog's
    // tick), so one click does both.
    if (clicked) {
      // Noted before fRet runs, since the callback may change the current screen or the active
      // gadget.
      screensystem.clickgoeson = screensystem.currentscreen;
      screensystem.clickleft = screensystem.activegadget;
    }
    PlaySound(screensystem.sndClick, gamechannels.interfacechannel);
    if (fRet) {
      GadgetCallback ret = fRet;
      ret();
    }
  }
}

void TInputBox::Draw() {
  if (hidden == 1) return;
  SetScale(1, 1);
  SetAlpha(alph);
  kv::SetColour(0, 0, 0);
  const float bx = static_cast<float>(static_cast<int>(x)), by = static_cast<float>(static_cast<int>(y));
  DrawRect(bx, by, w, h);
  SetColourHex(colour);
  DrawRect(x + 1, y + 1, w - 2, h - 2);
  kv::SetColour(255, 255, 255);
  SetAlpha(0.35f * alph);
  DrawImage(image, bx, by);
  SetAlpha(1);
  const RasterFont& font = GadgetFont(fntSize);
  SetImageFont(font);
  const String shown = hideinput == 1 ? String(txt.size(), u'*') : txt;
  // An empty box is measured by "I", so its caret still has a height.
  const int tw = TextWidth(shown), th = TextHeight(shown.empty() ? StringView(u"I") : StringView(shown));
  const int cx = static_cast<int>(x + w / 2), cy = static_cast<int>(y + h / 2);
  SetColourHex(txtcolour);
  DrawText(shown, static_cast<float>(cx - tw / 2), static_cast<float>(cy - th / 2));
  if (gettinginput == 1 && frameclock.currenttime % 1000 < 500) {
    kv::SetColour(0, 0, 0);
    DrawRect(static_cast<float>(cx + tw / 2 + 4), static_cast<float>(cy - th / 2), 4, static_cast<float>(th));
  }
  SetScale(1, 1);
  kv::SetColour(255, 255, 255);
}

}  // namespace kv
