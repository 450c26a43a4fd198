// A gadget's text: laid out with greedy word wrap, drawn with a drop shadow.
#include <algorithm>

#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/Gadget.h"

namespace kv {

namespace {

float Width(const String& s) { return static_cast<float>(TextWidth(s)); }

String WithoutTrailingSpace(const String& s) {
  return !s.empty() && s.back() == u' ' ? s.substr(0, s.size() - 1) : s;
}

// Text in the gadget's text colour over a black shadow one pixel up and left.
void DrawShadowedText(const String& s, float left, float top, const String& textcolour, float alph, int forced) {
  kv::SetColour(0, 0, 0);
  SetAlpha(forced == 1 ? 0.3f : 0.3f * alph);
  DrawText(s, left - 1, top - 1);
  SetColourHex(textcolour);
  SetAlpha(forced == 1 ? 1.0f : alph);
  DrawText(s, left, top);
}

}  // namespace

std::vector<String> WrapGadgetText(const String& text, float w) {
  std::vector<String> lines;
  String rest = text;
  String line;
  while (!rest.empty()) {
    const size_t p = rest.find(u' ');
    if (p == String::npos) {
      if (Width(line + rest) <= w - 8) {
        lines.push_back(line + rest);
      } else {
        // An empty current line would only show as a blank gap.
        if (!line.empty()) lines.push_back(line);
        lines.push_back(rest);
      }
      rest.clear();
      line.clear();
      break;
    }
    const String word = rest.substr(0, p);
    if (Width(line + word) <= w - 8) {
      line += word + u" ";
      rest.erase(0, p + 1);
    } else if (!line.empty()) {
      lines.push_back(line);
      line.clear();
    } else if (lines.empty()) {
      // The first word alone is too wide: no wrapping at all, one line.
      return {};
    } else {
      // A word too wide for any line is broken where the line is full.
      while (!rest.empty()) {
        line += rest.front();
        rest.erase(0, 1);
        if (Width(line) > w - 28) {
          lines.push_back(line);
          line.clear();
          break;
        }
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void TGadget::SetText(const String& text, const String& textcolour, int alignment, int size) {
  txt = text;
  if (!textcolour.empty()) txtcolour = textcolour;
  if (alignment >= 0) txtalignx = alignment;
  if (size >= 0) fntSize = size;
  SetFontSize(fntSize);
  txtlines.clear();
  txtw = Width(txt);
  if (txtw <= w) return;
  txtlines = WrapGadgetText(txt, w);
}

namespace {

// Room for the text on one line: the gadget less its margins, and less the icon beside it.
float IconRoom(float w, int iconwidth) {
  return iconwidth != 0 ? static_cast<float>(iconwidth + static_cast<int>(w / 14)) : 0.0f;
}

}  // namespace

TGadget::TextFit TGadget::FitText(int iconwidth) const {
  const RasterFont& font = GadgetFont(fntSize);
  const float lh = static_cast<float>(font ? font->TextHeight() : 0);
  const float room = w - 8 - IconRoom(w, iconwidth);
  const float n = static_cast<float>(txtlines.size());
  const float blockscale = lh * n > h ? (h - 4) / (lh * n) : 1.0f;
  // A text too wide for the gadget that would run over its edges (one long word) or wrap into
  // a stack of shrunken lines reads better narrowed onto one line.
  if (!txt.empty() && room > 0 && txtw > room + 4 &&
      (txtlines.size() <= 1 || (lh <= h && room / txtw > blockscale)))
    return TextFit::Narrowed;
  return !txtlines.empty() && blockscale < 1 ? TextFit::Shrunk : TextFit::FullSize;
}

void TGadget::DrawGadgetText(const String& textcolour, int iconwidth) {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  SetImageFont(GadgetFont(fntSize));
  const float iconroom = IconRoom(w, iconwidth);
  const float room = w - 8 - iconroom;
  float lh = static_cast<float>(TextHeight(u"I"));
  const float n = static_cast<float>(txtlines.size());
  const float blockscale = lh * n > h ? (h - 4) / (lh * n) : 1.0f;
  if (FitText(iconwidth) == TextFit::Narrowed) {
    DrawNarrowedLine(textcolour, x + 4 + iconroom, room);
  } else if (!txtlines.empty()) {
    // The whole block shrinks together to fit the gadget.
    const float scale = blockscale;
    lh *= scale;
    SetScale(scale, scale);
    float top = static_cast<float>(static_cast<int>(y + h / 2 - n * lh / 2));
    const int centre = static_cast<int>(x + w / 2);
    for (const String& raw : txtlines) {
      const String line = WithoutTrailingSpace(raw);
      const float left = static_cast<float>(static_cast<int>(centre - Width(line) * scale / 2));
      DrawShadowedText(line, left, top, textcolour, alph, forcetxtalpha);
      top = static_cast<float>(static_cast<int>(top + lh));
    }
  } else if (!txt.empty()) {
    const int th = TextHeight(txt), tw = TextWidth(txt);
    const float top = static_cast<float>(static_cast<int>(y - 1 + h / 2 - th / 2));
    float left;
    switch (txtalignx) {
      case 0: left = static_cast<float>(static_cast<int>(x + 10) + (iconwidth != 0 ? iconwidth + 10 : 0)); break;
      case 1:
        if (iconwidth != 0) {
          // Centred in the room right of the icon.
          const int margin = static_cast<int>(w / 14);
          left = static_cast<float>(static_cast<int>(x + iconwidth + margin) +
                                    (static_cast<int>(w - iconwidth) - margin) / 2 - tw / 2);
        } else {
          left = static_cast<float>(static_cast<int>(x + w / 2 - tw / 2));
        }
        break;
      case 2: left = static_cast<float>(static_cast<int>(x + w - 10 - tw)); break;
      default: left = static_cast<float>(static_cast<int>(x)); break;
    }
    DrawShadowedText(txt, left, top, textcolour, alph, forcetxtalpha);
  }
  kv::SetColour(255, 255, 255);
  SetScale(1, 1);
}

void TGadget::DrawNarrowedLine(const String& textcolour, float left, float room) {
  const float th = static_cast<float>(TextHeight(txt));
  const float scale = room / txtw;
  // Mostly narrowed; a text that must lose much of its width loses a little height too, so the
  // letters keep their shape.
  const float sy = std::min(1.0f, scale + 0.2f);
  SetScale(scale, sy);
  const float top = static_cast<float>(static_cast<int>(y - 1 + h / 2 - th * sy / 2));
  DrawShadowedText(txt, static_cast<float>(static_cast<int>(left)), top, textcolour, alph, forcetxtalpha);
}

}  // namespace kv
