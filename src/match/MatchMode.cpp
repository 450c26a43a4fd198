#include "match/MatchMode.h"

namespace kv {

TMatchMode* matchmode = nullptr;

}  // namespace kv
