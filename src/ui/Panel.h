// A framed box, or a title bar over a body, behind a group of gadgets. The screen draws the
// panel's children itself; Draw draws the panel alone.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TPanel;
using PanelPtr = std::shared_ptr<TPanel>;

struct TPanel : TGadget {
  Image image;      // the frame or title bar
  Image bodyimage;  // the body below the title bar, or none

  void Update() override {}
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }

  // bodyheight 0: one frame of the style; above 0: a title bar of h over a body of that height.
  static PanelPtr CreatePanel(const String& name, const String& text, int x, int y, int w, int h,
                              const String& colour, const String& textcolour, int fontsize, float alpha, int style,
                              int bodyheight, int split);
  void CreateBody(int height, int style);
};

}  // namespace kv
