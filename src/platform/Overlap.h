// The pixel-accurate overlap test of two placed images, on the CPU from each frame's mask, so
// that a windowed game and a headless test collide alike. The match engine calls it every step:
// it allocates nothing.
#pragma once
#include "platform/Image.h"

namespace kv {

// 1 when a solid texel (alpha >= 128; a frame without alpha is solid) of image 1 meets one of
// image 2. Each image is placed as it would be drawn: its handle at (x, y), turned by rotation
// degrees (clockwise on screen) and scaled about the handle, a negative scale mirroring it.
// An empty image, a frame outside the image (such as -1) or a zero scale gives 0.
int ImagesOverlap(const Image& image1, float x1, float y1, int frame1, float rotation1,
                  float scalex1, float scaley1, const Image& image2, float x2, float y2, int frame2,
                  float rotation2, float scalex2, float scaley2);

}  // namespace kv
