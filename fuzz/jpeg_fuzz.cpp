// JPEG decoding.
#include "PictureFuzz.h"

// Bytes that yield no picture still return 0; inconsistent dimensions trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kv::fuzz::DecodePicture(data, size);
}
