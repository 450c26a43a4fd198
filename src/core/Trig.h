// Trigonometry in degrees, as the game measures every angle.
#pragma once
#include <cmath>

namespace kv {

// Wraps the standard functions so that callers pass and get degrees, scaling by one of two
// constants at each call.
inline constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
inline constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

inline double SinDeg(double a) { return std::sin(a * kDegToRad); }
inline double CosDeg(double a) { return std::cos(a * kDegToRad); }
inline double TanDeg(double a) { return std::tan(a * kDegToRad); }
inline double ASinDeg(double x) { return std::asin(x) * kRadToDeg; }
inline double ACosDeg(double x) { return std::acos(x) * kRadToDeg; }
inline double ATanDeg(double x) { return std::atan(x) * kRadToDeg; }
// Takes y first and uses both signs to find the quadrant: (1, -1) gives 135, while ATanDeg(-1)
// gives -45.
inline double ATan2Deg(double y, double x) { return std::atan2(y, x) * kRadToDeg; }

}  // namespace kv
