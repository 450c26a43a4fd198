// A text box: an optional frame (with or without a border), icon, pointer arrow and a scrolling
// ticker. Every tooltip is a label too, and other subsystems draw labels outside any screen.
#pragma once
#include "ui/Gadget.h"

namespace kv {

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

  static LabelPtr CreateLabel(const String& name, const String& text, int x, int y, int w, int h, int fontsize,
                              const String& colour, const String& textcolour, float alpha, int style, int split,
                              int border, int alignment, const Image& icon, int forcetxtalpha, int pointer,
                              int pointerxoff, int pointeryoff, const String& tooltip, float tickerspeed);
  void SetIcon(const Image& newicon);
};

// The pointer arrow of labels (handle 16, 16); loaded by the first label.
extern Image imgPointer;

}  // namespace kv
