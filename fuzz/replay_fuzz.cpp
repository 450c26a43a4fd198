// The replay file's entry (the bytes inside the archive): read as the main menu reads a replay,
// and what was accepted written back and read again, which must give the same bytes.
#include <cstdlib>

#include "core/Stream.h"
#include "match/Replay.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  std::shared_ptr<TReplay> r = TReplay::ReadEntry(u"fuzz.rep", in);
  if (!r) return 0;
  TMemoryStream once;
  r->WriteEntry(once);
  once.Seek(0);
  std::shared_ptr<TReplay> again = TReplay::ReadEntry(u"fuzz.rep", once);
  if (!again) std::abort();
  TMemoryStream twice;
  again->WriteEntry(twice);
  if (twice.Data() != once.Data()) std::abort();
  return 0;
}
