// A tactics file (.tac) from the program's tactics folder; the 4-4-2 fallback is missing, so
// a refused file leaves the formation as it was.
#include "core/Log.h"
#include "match/Formation.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  fuzz::ServeFile(datapath + u"EngineMedia\\Tactics\\Fuzz.tac", data, size);
  TFormation f;
  const auto before = f.m_TacPos;
  if (f.LoadTactics(u"Fuzz") == 1) {
    int set = 0;
    for (int v : f.m_TacPos) {
      if (v != 0 && v != 1) __builtin_trap();  // a cell is set or not
      set += v;
    }
    if (set < 10) __builtin_trap();  // a usable formation places ten outfield players
  } else if (f.m_TacPos != before) {
    __builtin_trap();  // a refused file changes nothing
  }
  return 0;
}
