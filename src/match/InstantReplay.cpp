#include "match/InstantReplay.h"

namespace kv {

int replaycursor = 0;

}  // namespace kv
