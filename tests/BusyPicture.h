// A background under which every blend shows: each pixel's channels differ from its neighbours'.
#pragma once

#include <cstdint>

#include "platform/Graphics.h"

namespace kv::test {

inline PixelBuffer BusyPixmap(int w, int h) {
  PixelBuffer grad = CreatePixmap(w, h, PF_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      grad->WritePixel(x, y, 0xFF000000u | (uint32_t)(x * 7 % 256) << 16 | (uint32_t)y << 8 | (uint32_t)(x ^ y));
  return grad;
}

}  // namespace kv::test
