// PNG decoding, then the image the game makes of the pixels (its mask and box).
#include "platform/Image.h"
#include "ChecksumMutator.h"
#include "FuzzSupport.h"

KV_FUZZ_MENDING_MUTATOR(kv::fuzz::MendPngChunks)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  PixelBuffer px = DecodePixmap(data, size);
  if (px) {
    if (px->width < 1 || px->height < 1 ||
        px->pixels.size() != static_cast<size_t>(px->Pitch()) * px->height)
      __builtin_trap();
    (void)MakeImage(px, MASKEDIMAGE);
  }
  return 0;
}
