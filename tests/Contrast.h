// How well two colours tell apart, for tests of what reads on screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv::test {

// The ratio of the relative luminances of two colours (0xRRGGBB) with the usual flare of 0.05:
// 1 for the same colour, 21 for black on white; 3 is the least at which large text reads, 4.5
// for small text.
inline double ContrastRatio(uint32_t a, uint32_t b) {
  auto luminance = [](uint32_t rgb) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double c = double((rgb >> (16 - 8 * i)) & 255) / 255.0;
      const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      sum += weights[i] * linear;
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kv::test
