// PNG decoding; mutated chunks get their CRC mended so that libpng reads past them.
#include "ChecksumMutator.h"
#include "PictureFuzz.h"

KV_FUZZ_MENDING_MUTATOR(kv::fuzz::MendPngChunks)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kv::fuzz::DecodePicture(data, size);
}
