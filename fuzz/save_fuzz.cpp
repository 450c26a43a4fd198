// The career save's entry (the bytes inside the archive), read as a load reads it: the profile,
// the achievements, the world, the horses and the offers through the save's line stream, with
// the save's row limit. What loaded is written back as a save's payload, which must read again.
#include <cstdlib>

#include "career/Achievement.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenStable.h"
#include "core/Random.h"
#include "core/Stream.h"
#include "platform/System.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Continent.h"
#include "WorldTableFuzz.h"

namespace {

void ResetAll() {
  using namespace kv;
  ResetCareer();
  kv::fuzz::ResetWorld();
  TContinent::list.reset();
  options.matchlength = 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = [] {
    fuzz::UseSandboxPaths();
    // The game's own media (the screens a load sets up draw from them), the user folder in the
    // sandbox.
    datapath = FromUtf8(KV_MEDIA_DIR);
    TLocale::SetUp();
    SetWorldMessage([](const String&, int) { return 1; });
    return true;
  }();
  (void)once;
  ResetAll();
  auto entry = std::make_shared<TMemoryStream>(std::vector<uint8_t>(data, data + size));
  if (TProfile::LoadSaveEntry(entry) == 1) {
    if (options.matchlength != 3 && options.matchlength != 5 && options.matchlength != 7)
      __builtin_trap();
    const std::vector<uint8_t> payload = TProfile::SavePayload();
    ResetAll();
    if (TProfile::LoadSaveEntry(std::make_shared<TMemoryStream>(payload)) != 1) std::abort();
  }
  ResetAll();
  TakeNotices();
  return 0;
}
