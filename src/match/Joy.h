// The virtual joystick a footballer is steered through. The user's is filled from the keyboard
// and joysticks each step; the computer presses the same virtual buttons for everyone else, and
// movement and kicking read only this.
#pragma once
#include <memory>

namespace kv {

struct TJoy {
  float axis_x = 0;     // stick x, -1..1, right positive
  float axis_y = 0;     // stick y, -1..1, down the screen positive
  float force = 0;      // deflection, 0..0.9
  float direction = 0;  // wanted facing in degrees, 0..359 (0 along +x, 90 along +y)
  int kickenabled = 0;     // 0 while the kick buttons must first be released
  int kickbuttondown = 0;  // 1 while a kick button is held
  int kickbuttonhits = 0;  // currenttime of the last kick press; 0 none
  int activebutton = 0;    // the button pressed last: 1 Kick, 2 Kick2, 3 Kick3; 0 none

  static std::shared_ptr<TJoy> CreateJoy() { return std::make_shared<TJoy>(); }
  // One step of the user's controller. aimmode is 0 while running, else the shooting direction
  // (+1 or -1) of the set piece he aims. The first two arguments are not read by keys or
  // joysticks.
  void Update(int humannumber, int mousedirection, int aimmode);
  // The stick's direction in degrees.
  float GetActualDirection() const;
  // Lets go of the stick and the buttons; the facing, the kick lock and the last button stay.
  void Clear() {
    axis_x = axis_y = force = 0;
    kickbuttondown = kickbuttonhits = 0;
  }
};

}  // namespace kv
