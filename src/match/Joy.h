// The virtual joystick a footballer is steered through: the match input fills it each step.
#pragma once
#include <memory>

namespace kv {

// The virtual joystick a player is steered through.
struct TJoy {
  float direction = -1;  // degrees; -1 = no direction
  float magnitude = 0;
  int fire = 0;

  static std::shared_ptr<TJoy> CreateJoy() { return std::make_shared<TJoy>(); }
  void Clear() {
    direction = -1;
    magnitude = 0;
    fire = 0;
  }
};

}  // namespace kv
