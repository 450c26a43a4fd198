// A text box: an optional frame (with or without a border), icon, pointer arrow and a scrolling
// ticker. Every tooltip is a label too, and other subsystems draw labels outside any screen.
#pragma once
#include "ui/Gadget.h"
#include "ui/LabelLook.h"

namespace kv {

// A label as its screen asks for it, named field by field (a field left out is zero or empty):
// gadget name, text, place and size, font size, face and text colours, alpha, the frame's style
// and split, a border (1), the text's alignment, an icon, text drawn at full alpha (1), a pointer
// arrow and its offset, a tooltip, and the ticker's speed in pixels per step (0: no ticker).
struct TLabelDef {
  String name{}, text{};
  int x = 0, y = 0, w = 0, h = 0, fontsize = 0;
  String colour{}, textcolour{};
  float alpha = 0;
  int style = 0, split = 0, border = 0, alignment = 0;
  Image icon{};
  int forcetxtalpha = 0, pointer = 0, pointerxoff = 0, pointeryoff = 0;
  String tooltip{};
  float tickerspeed = 0;
};

struct TLabel : TGadget {
  Image image;      // the frame's body
  Image imgborder;  // the border behind the body, when there is one
  int style = 10;   // corner style; 10 no frame
  Image icon;
  int pointer = 0;  // side of the arrow: 0 none, 1 top, 2 bottom, 3 left, 4 right
  int pointerxoff = 0, pointeryoff = 0;
  float scrolltext = 0;  // ticker speed in pixels per step; 0 no ticker
  float scrollx = 0;

  void Update() override;
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }

  static LabelPtr CreateLabel(const TLabelDef& def);
  void SetIcon(const Image& newicon);
  TLabelLook Look() const;
  bool LooksAs(const TLabelLook& look) const;
};

}  // namespace kv
