// What the headless drivers share in reading their command lines.
#pragma once
#include <cstdlib>

namespace kv {

// A whole decimal number that fits an int, and nothing else.
inline bool ArgToInt(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < -2147483647L || v > 2147483647L) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace kv
