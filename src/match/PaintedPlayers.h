// Whether footballers painted alike share one set of frames: a name for the field of kitstate
// (match/Kit.h), which tests turn off to tell footballers apart by their pictures.
#pragma once

#include "match/Kit.h"

namespace kv {


}  // namespace kv
