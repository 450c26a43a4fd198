// What pictures hold in memory, and when they let it go: pictures the program paints itself,
// painted only when drawn, and the textures of pictures not drawn for a while.
#pragma once
#include <cstdint>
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

// How many textures the drawing layer has made for pictures so far.
uint64_t TexturesMade();
// The textures of every picture made before the count `made` go (a picture drawn again has its
// texture made again, from its pixels, painted or decoded again where it let them go): the front
// end's screens hold none of their pictures' textures while a match, which draws none of them,
// is played. The software renderer keeps its textures in the computer's memory.
void ReleaseTexturesMadeBefore(uint64_t made);
// The textures made since the count was `made` go, as above: a screen shown for a moment over
// the match (its pause) keeps none of its pictures' textures once play goes on.
void ReleaseTexturesMadeSince(uint64_t made);

}  // namespace kv
