// The key=value reader: a few fixed keys and one taken from the input's last line.
#include <cmath>

#include "core/KeyValue.h"
#include "core/Text.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  // Sets datapath once, before the path below is built from it.
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  const String path = datapath + u"Fuzz.ini";
  fuzz::ServeFile(path, data, size);
  // For "a=1\nfoo" this stops at 4, making the tail "foo"; a final newline leaves the tail empty.
  size_t last = size;
  while (last > 0 && data[last - 1] != '\n') --last;
  const String tail = FromLatin1(std::string(reinterpret_cast<const char*>(data) + last, size - last));
  for (const String& key : {String(u"debug"), String(u"k_up"), String(u"matchscale"), String(),
                            tail.substr(0, 32)}) {
    const float v = LoadVariable(path, key, -5, 5);
    // The negated range test also traps NaN, for which both comparisons are false.
    if (!(v >= -5 && v <= 5)) __builtin_trap();
    (void)LoadVariableString(path, key);
  }
  return 0;
}
