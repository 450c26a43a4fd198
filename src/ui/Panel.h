// A framed box, or a title bar over a body, behind a group of gadgets. The screen draws the
// panel's children itself; Draw draws the panel alone.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TPanel;
using PanelPtr = std::shared_ptr<TPanel>;

// A panel as its screen asks for it, named field by field (a field left out is zero or empty):
// gadget name, title text, place and size, face and text colours, font size, alpha, the frame's
// style, the body's height under a title bar (0: no title bar) and the frame's split.
struct TPanelDef {
  String name{}, text{};
  int x = 0, y = 0, w = 0, h = 0;
  String colour{}, textcolour{};
  int fontsize = 0;
  float alpha = 0;
  int style = 0, bodyheight = 0, split = 0;
};

struct TPanel : TGadget {
  Image image;      // the frame or title bar
  Image bodyimage;  // the body below the title bar, or none

  void Update() override {}
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }

  // bodyheight 0: one frame of the style; above 0: a title bar of h over a body of that height.
  static PanelPtr CreatePanel(const TPanelDef& def);
  void CreateBody(int height, int style);
};

}  // namespace kv
