// The virtual joystick a footballer is steered through. The user's is filled from the keyboard
// and joysticks each step; the computer presses the same virtual buttons for everyone else, and
// movement and kicking read only this.
#pragma once
#include <memory>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Trig.h"

namespace kv {

// The stick's wanted facing in degrees. The computer points it at a spot every step, and on most
// steps only its whole degree is read (the run's heading): the step to the spot is kept and the
// arc tangent taken only when the exact angle is read, so every read gives what GetAngle gave.
class TStickDirection {
 public:
  TStickDirection() = default;
  explicit TStickDirection(float degrees) : value_(degrees) {}
  TStickDirection& operator=(float degrees) {
    value_ = degrees;
    pending_ = false;
    return *this;
  }
  // GetAngle(x, y, tx, ty), measured when read.
  void Aim(float x, float y, float tx, float ty) {
    dx_ = tx - x;
    dy_ = ty - y;
    pending_ = true;
  }
  operator float() const { return Value(); }
  // Only a float is read out: a silent conversion to a whole number or a double would change
  // what an expression computes, so those do not compile.
  operator int() const = delete;
  operator double() const = delete;
  float Value() const {
    // GetAngle subtracts the origin, which leaves every float (-0 and NaN too) as it is.
    if (pending_) value_ = GetAngle(0, 0, dx_, dy_), pending_ = false;
    return value_;
  }
  // The angle to change in place.
  float& Ref() {
    Value();
    return value_;
  }
  // FloatToInt of the angle: the whole degree of an aim is placed without the arc tangent
  // wherever it lies clearly inside one (WholeAngleOf).
  int Whole() const { return pending_ ? WholeAngleOf(dx_, dy_) : FloatToInt(value_); }
  // Whole(), kept to be worked out when read.
  TWholeAngle WholeWhenRead() const {
    TWholeAngle w(FloatToInt(value_));
    if (pending_) w.Measure(0, 0, dx_, dy_);  // the step stays as it is, -0 and NaN too
    return w;
  }

 private:
  mutable float value_ = 0;
  float dx_ = 0, dy_ = 0;
  mutable bool pending_ = false;
};

struct TJoy {
  float force = 0;                // deflection, 0..0.9
  TStickDirection direction;      // wanted facing in degrees, 0..359 (0 along +x, 90 along +y)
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
    axespending_ = false;
    kickbuttondown = kickbuttonhits = 0;
  }
  // The stick: x right positive, y down the screen positive, -1..1.
  float AxisX() const {
    ResolveAxes();
    return axis_x;
  }
  float AxisY() const {
    ResolveAxes();
    return axis_y;
  }
  // The computer's stick: pushed along the direction at the force, as they stand now. The
  // sine and cosine are taken when the stick is read, which on most steps nobody does.
  void PushAlongDirection() {
    axesdirection_ = direction;
    axesforce_ = force;
    axespending_ = true;
  }

 private:
  void ResolveAxes() const {
    if (!axespending_) return;
    const float d = axesdirection_;
    axis_x = float(CosDeg(d)) * axesforce_;
    axis_y = float(SinDeg(d)) * axesforce_;
    axespending_ = false;
  }
  mutable float axis_x = 0, axis_y = 0;
  TStickDirection axesdirection_;
  float axesforce_ = 0;
  mutable bool axespending_ = false;
};

}  // namespace kv
