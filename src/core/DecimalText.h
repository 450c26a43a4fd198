// Decimal figures as the player reads them.
#pragma once

#include "core/String.h"

namespace kv {

// The value cut toward zero to decimals places, as FloatToText cuts, but from the decimal the
// float stands for: 6.7f is 6.69999981 in full, so FloatToText shows 6.6 where this shows 6.7.
String DecimalText(float value, int decimals);

}  // namespace kv
