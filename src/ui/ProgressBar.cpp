// Progress bars: the glide of the shown value, the fading old fill, and the plain or icon fill.
#include "ui/ProgressBar.h"

#include <cmath>

#include "core/Geometry.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/Screen.h"

namespace kv {

ProgressBarPtr TProgressBar::CreateProgressBar(const TProgressBarDef& def) {
  // The names bind by position and must follow the field order of TProgressBarDef; two swapped
  // fields of one type would still compile.
  const auto& [name, text, x, y, w, h, fontsize, colour, fill, textcolour, alpha, framestyle, icon] = def;
  auto b = std::make_shared<TProgressBar>();
  b->name = name;
  b->x = b->desx = static_cast<float>(x);
  b->y = b->desy = static_cast<float>(y);
  b->w = static_cast<float>(w);
  b->h = static_cast<float>(h);
  b->alph = alpha;
  b->colour = colour;
  b->fillcolour = fill;
  b->fillicon = icon;
  b->image = CreateGadgetImage(w, h, framestyle, 0);
  b->fillimage = CreateGadgetImage(32, 32, 0, 1);
  b->SetPercent(1, 1);
  b->SetText(text, textcolour, 1, fontsize);
  return b;
}

// The non-instant path leaves livepercent for Update to walk and keeps the old target, not the
// shown value, as oldpercent: with percent 80 and livepercent 40, a change to 20 puts the old fill
// at 80. The instant path does not touch an old fill that is still fading.
void TProgressBar::SetPercent(float value, int instant) {
  if (instant != 0) {
    percent = value;
    livepercent = value;
    ClampFloat(livepercent, 0, 100);
  } else {
    oldpercent = percent;
    oldfillfade = 1;
    oldfillalpha = 1;
    percent = value;
  }
  ClampFloat(percent, 0, 100);
  ClampFloat(oldpercent, 0, 100);
}

void TProgressBar::SetOldPercent(float value, int fade) {
  oldpercent = value;
  ClampFloat(oldpercent, 0, 100);
  oldfillfade = fade;
  oldfillalpha = 1;
}

void TProgressBar::SetBoostIcon(const Image& icon, int count) {
  boosticon = icon;
  numboost = count;
}

void TProgressBar::SetColour(const String& c, const String& fill) {
  if (!c.empty()) colour = c;
  if (!fill.empty()) fillcolour = fill;
}

void TProgressBar::Update() {
  if (hidden == 1) return;
  const int d = std::abs(static_cast<int>(percent - livepercent));
  // The factor is 0.03 in single precision (0.0299999993), multiplied without rounding the
  // product back to single: 100 gives 2, 67 gives 2 and 66 gives 1.
  int step = static_cast<int>(static_cast<double>(d) * static_cast<double>(0.03f));
  // A distance of 33 or less truncates to 0, so the floor of 1 is what brings the bar the rest of
  // the way.
  ClampInt(step, 1, 5);
  if (livepercent < percent) livepercent += static_cast<float>(step);
  if (livepercent > percent) livepercent -= static_cast<float>(step);
  // 1 falls to 0 in about 400 calls; the screen's second pass through UpdateProgress halves that
  // in logic steps.
  if (oldfillalpha > 0 && oldfillfade == 1) oldfillalpha -= 0.0025f;
}

void TProgressBar::Draw() {
  if (hidden == 1) return;
  SetAlpha(1);
  SetColourHex(colour);
  DrawImage(image, x, y);
  SetColourHex(u"AAAAAA");
  DrawImageRect(fillimage, x + 4, y + 4, w - 8, h - 8);
  // Pixels per percent inside a 6 pixel border on each side: w 212 gives 2, so 50 percent is 100
  // pixels.
  const float unit = (w - 12) / 100;
  if (oldpercent != 0) {
    SetColourHex(oldfillcolour);
    SetAlpha(oldfillalpha);
    DrawImageRect(fillimage, x + 6, y + 6, static_cast<float>(static_cast<int>(unit * oldpercent)), h - 12);
    SetAlpha(1);
  }
  if (!fillicon) {
    SetColourHex(fillcolour);
    DrawImageRect(fillimage, x + 6, y + 6, static_cast<float>(static_cast<int>(unit * livepercent)), h - 12);
  } else {
    // Icons follow percent itself, without the glide. The viewport takes window pixels, hence the
    // added origin; at w 212 and 55 percent it is 110 wide and shows five icons of 20 and half the
    // sixth.
    const int fw = static_cast<int>(unit * percent);
    float ox = 0, oy = 0;
    GetOrigin(ox, oy);
    SetViewport(static_cast<int>(x + 6 + ox), static_cast<int>(y + 6 + oy), fw, static_cast<int>(h - 12));
    const float seg = (w - 12) / 10;
    SetColourHex(fillcolour);
    for (int k = 1; k <= 10; ++k)
      DrawImageRect(fillicon, x + 6 + static_cast<float>(k - 1) * seg, y + 6, seg, h - 12);
    if (boosticon && numboost > 0) {
      // Inside the class a plain SetColour would name the member that takes strings.
      kv::SetColour(255, 255, 255);
      for (int k = 1; k <= numboost; ++k)
        DrawImageRect(boosticon, x + 6 + static_cast<float>(fw) - static_cast<float>(k) * seg, y + 6, seg, h - 12);
    }
    // Without this the text and the gadgets drawn later would stay clipped to the fill.
    SetViewport(0, 0, static_cast<int>(VirtualResolutionWidth()), static_cast<int>(VirtualResolutionHeight()));
  }
  if (!txt.empty()) {
    DrawGadgetText(txtcolour, 0);
  } else if (!fillicon) {
    // The value as text, without making it the bar's own text.
    txt = IntToString(static_cast<int>(livepercent)) + u"%";
    txtlines.clear();
    DrawGadgetText(txtcolour, 0);
    // Left filled, txt would pass for the bar's own text in the next frame and the number would
    // stand still.
    txt.clear();
  }
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
}

}  // namespace kv
