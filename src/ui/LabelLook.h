#pragma once

#include "core/String.h"
#include "platform/Image.h"

namespace kv {

// Everything a label's drawing takes from the label: two labels that look alike draw the same
// pixels with the same pen.
struct TLabelLook {
  int hidden = 0;
  float x = 0, y = 0, w = 0, h = 0, alph = 0;
  String txt, colour, txtcolour;
  int txtalignx = 0, fntSize = 0, forcetxtalpha = 0, style = 0, pointer = 0, pointerxoff = 0, pointeryoff = 0;
  float scrolltext = 0, scrollx = 0;
  Image image, imgborder, icon;
  bool operator==(const TLabelLook&) const = default;
};

}  // namespace kv
