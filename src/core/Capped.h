// Money and counts are summed in 64 bits and stored back within the int range: a sum past the
// largest amount an int holds stays there instead of wrapping to minus two billion.
#pragma once
#include <cstdint>

namespace kv {

inline int32_t ClampToInt(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
inline int32_t AddCapped(int32_t a, int64_t b) { return ClampToInt(int64_t(a) + b); }

// Truncation toward zero held within the int range (NaN gives 0): a cost or a total computed in
// floating point that passes the largest int stays there.
inline int32_t FloatToIntCapped(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace kv
