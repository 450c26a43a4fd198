// Ogg Vorbis decoding of a sound or music file from a stream.
#include "platform/Audio.h"
#include "ChecksumMutator.h"
#include "FuzzSupport.h"

KV_FUZZ_MENDING_MUTATOR(kv::fuzz::MendOggPages)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  Sound s = LoadSound(in);
  if (s && (s->channels < 1 || s->channels > 2 || s->samples.size() % s->channels != 0))
    __builtin_trap();
  return 0;
}
