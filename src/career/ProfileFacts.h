// The world's view of the career (world/CareerFacts.h), answered from the current profile.
#pragma once

#include "world/CareerFacts.h"

namespace kv {

TCareerFacts& ProfileFacts();

}  // namespace kv
