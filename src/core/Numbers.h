// The game's integer rules: int is 32-bit and wraps where the game multiplies large values,
// and floats convert to int by truncation toward zero. Done through uint32_t so it is defined.
#pragma once
#include <cmath>
#include <cstdint>

namespace kv {

inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Truncation toward zero. A value outside the int range, or NaN, gives INT32_MIN, as the x86
// conversion instruction does, instead of undefined behaviour.
inline int32_t FloatToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace kv
