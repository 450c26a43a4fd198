#include "match/Joy.h"

#include <cmath>
#include <numbers>

namespace kv {

float TJoy::GetActualDirection() const {
  return std::atan2(axis_y, axis_x) * 180.0f / std::numbers::pi_v<float>;
}

// Stand-in until the match input lands: the user's stick and buttons stay as they are (tests
// and drivers write them directly).
void TJoy::Update(int humannumber, int mousedirection, int aimmode) {
  (void)humannumber;
  (void)mousedirection;
  (void)aimmode;
}

}  // namespace kv
