// Pictures the program paints itself (gadget faces and the like), painted only when drawn.
#pragma once
#include <functional>

#include "platform/Image.h"

namespace kv {

// An image of one width x height frame whose pixels paint() makes when the frame is first drawn
// or read (its mask and box with them), and makes again, identical, whenever they are needed
// after the drawing layer let them go once its texture held them: a screen built and never
// shown holds no pixels, and one shown holds its texture alone. paint() gives a buffer of that
// size (a masked image without alpha cuts out the mask colour, as MakeImage does); anything else
// leaves the frame clear. Empty for a size out of range or no painter.
Image PaintImageWhenDrawn(int width, int height, int flags, std::function<PixelBuffer()> paint);

}  // namespace kv
