// What the PNG and JPEG fuzz programs share: decoding, then the image the game makes of the
// pixels (its mask and box).
#pragma once
#include "platform/Image.h"

namespace kv::fuzz {

inline int DecodePicture(const uint8_t* data, size_t size) {
  PixelBuffer px = DecodePixmap(data, size);
  if (px) {
    if (px->width < 1 || px->height < 1 ||
        px->pixels.size() != static_cast<size_t>(px->Pitch()) * px->height)
      __builtin_trap();
    (void)MakeImage(px, MASKEDIMAGE);
  }
  return 0;
}

}  // namespace kv::fuzz
