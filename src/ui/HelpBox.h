// One page of a screen's help: the text part and the bar below it with OK and End Tutorial.
#pragma once
#include <memory>

#include "ui/Button.h"
#include "ui/Label.h"

namespace kv {

struct THelpBox;
using HelpBoxPtr = std::shared_ptr<THelpBox>;

struct THelpBox {
  LabelPtr lbl_Help1;  // the text
  LabelPtr lbl_Help2;  // the bar with the buttons
  ButtonPtr btn_Ok;
  ButtonPtr btn_EndTutorial;

  // Placed beside target by side (1 below, 2 above, 3 right, 4 left; with no target or another
  // side at x, y), kept 10 pixels inside the layout area with its arrow still on the target.
  // w or h 0 gives 215 x 150.
  static HelpBoxPtr Create(const GadgetPtr& target, int x, int y, int w, int h, const String& text, int side,
                           int fontsize);
};

}  // namespace kv
