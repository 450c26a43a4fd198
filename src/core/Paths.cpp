#include "core/Paths.h"

namespace kv {

// Kept alone in this file: only code that touches the folder prefixes pulls it in.
String datapath;
String saveloc;

void ResetPaths() {
  datapath.clear();
  saveloc.clear();
}

}  // namespace kv
