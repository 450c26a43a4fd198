// A bar showing a value from 0 to 100 whose fill glides toward a new value, with the previous
// value fading behind it, or ten icons clipped to the value with boost icons at its end.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TProgressBar;
using ProgressBarPtr = std::shared_ptr<TProgressBar>;

// A progress bar as its screen asks for it, named field by field (a field left out is zero or
// empty), in the order: name, text, x, y, w, h, fontsize, colour, fillcolour, textcolour, alpha, framestyle, fillicon.
struct TProgressBarDef {
  String name{}, text{};
  int x = 0, y = 0, w = 0, h = 0, fontsize = 0;
  String colour{}, fillcolour{}, textcolour{};
  float alpha = 0;
  int framestyle = 0;
  Image fillicon{};
};

struct TProgressBar : TGadget {
  Image image;      // the frame
  Image fillimage;  // a 32 x 32 gradient stretched for the trough and the fills
  Image fillicon;   // none: a plain fill
  String fillcolour;
  float percent = 0;      // the target
  float livepercent = 0;  // what is shown, moving toward percent
  float oldpercent = 0;   // the previous value behind the fill (0 none)
  String oldfillcolour = u"FF0000";
  float oldfillalpha = 0;
  int oldfillfade = 0;
  Image boosticon;
  int numboost = 0;

  void Update() override;
  void Draw() override;
  void SetColour(const String& colour, const String& fillcolour) override;
  void SetAlph(float alpha) override { alph = alpha; }
  // The screen steps bars once more per step in its own pass.
  void UpdateProgress() override { Update(); }

  // Not added to any screen. Starts at 1 percent; an empty text shows the value as "n%".
  static ProgressBarPtr CreateProgressBar(const TProgressBarDef& def);
  // instant non-zero shows the value at once; otherwise the old value stays behind and fades.
  void SetPercent(float value, int instant);
  void SetOldPercent(float value, int fade);
  void SetBoostIcon(const Image& icon, int count);
};

}  // namespace kv
