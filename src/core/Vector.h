// TMyVector: a three-component vector of doubles for the places where the match engine needs
// vector arithmetic instead of angles (intercepting the ball, the signed angle between two
// directions). A value type, so the hot paths allocate nothing; most operations change the
// vector and return it so that calls chain. Overloads taking a pointer treat an empty one as
// "nothing to do" (0 for the dot product). Angles in degrees.
#pragma once
#include <cmath>

#include "core/Trig.h"

namespace kv {

struct TMyVector {
  double X = 0, Y = 0, Z = 0;

  static TMyVector Create(double x = 0, double y = 0, double z = 0) { return TMyVector{x, y, z}; }

  TMyVector& SetXYZ(double x, double y, double z) {
    X = x, Y = y, Z = z;
    return *this;
  }
  TMyVector& Set(const TMyVector& o) { return SetXYZ(o.X, o.Y, o.Z); }

  TMyVector& Add(const TMyVector& o) {
    X += o.X, Y += o.Y, Z += o.Z;
    return *this;
  }
  TMyVector& Add(const TMyVector* o) { return o ? Add(*o) : *this; }
  TMyVector& Sub(const TMyVector& o) {
    X -= o.X, Y -= o.Y, Z -= o.Z;
    return *this;
  }
  TMyVector& Sub(const TMyVector* o) { return o ? Sub(*o) : *this; }
  TMyVector& SubXYZ(double x, double y, double z) {
    X -= x, Y -= y, Z -= z;
    return *this;
  }

  double GetDotPV(const TMyVector& o) const { return X * o.X + Y * o.Y + Z * o.Z; }
  double GetDotPV(const TMyVector* o) const { return o ? GetDotPV(*o) : 0.0; }

  // v := v x other.
  TMyVector& CrossPV(const TMyVector& o) {
    const double x = Y * o.Z - Z * o.Y;
    const double y = Z * o.X - X * o.Z;
    const double z = X * o.Y - Y * o.X;
    return SetXYZ(x, y, z);
  }
  TMyVector& CrossPV(const TMyVector* o) { return o ? CrossPV(*o) : *this; }

  TMyVector& Mul(double s) {
    X *= s, Y *= s, Z *= s;
    return *this;
  }
  // Multiplies by the reciprocal, as the game does; a zero divisor gives IEEE infinities/NaN.
  TMyVector& Div(double s) { return Mul(1.0 / s); }
  TMyVector& Normalize() { return Mul(1.0 / GetLength()); }

  TMyVector& RotateAroundX(double a) {
    const double c = CosDeg(a), s = SinDeg(a);
    const double y = Y * c - Z * s;
    const double z = Z * c + Y * s;
    Y = y, Z = z;
    return *this;
  }
  TMyVector& RotateAroundY(double a) {
    const double c = CosDeg(a), s = SinDeg(a);
    const double x = Z * s + X * c;
    const double z = Z * c - X * s;
    X = x, Z = z;
    return *this;
  }
  TMyVector& RotateAroundZ(double a) {
    const double c = CosDeg(a), s = SinDeg(a);
    const double x = X * c - Y * s;
    const double y = Y * c + X * s;
    X = x, Y = y;
    return *this;
  }
  // Rodrigues' rotation by a about axis, which is meant to be a unit vector (a longer one
  // scales the result).
  TMyVector& RotateAroundV(const TMyVector& axis, double a) {
    const double c = CosDeg(a), s = SinDeg(a), t = 1.0 - c;
    const double ux = axis.X, uy = axis.Y, uz = axis.Z;
    const double x = (c + ux * ux * t) * X + (ux * uy * t - uz * s) * Y + (ux * uz * t + uy * s) * Z;
    const double y = (uy * ux * t + uz * s) * X + (c + uy * uy * t) * Y + (uy * uz * t - ux * s) * Z;
    const double z = (uz * ux * t - uy * s) * X + (uz * uy * t + ux * s) * Y + (c + uz * uz * t) * Z;
    return SetXYZ(x, y, z);
  }

  TMyVector Copy2Vec() const { return *this; }
  double GetX() const { return X; }
  double GetY() const { return Y; }
  double GetZ() const { return Z; }
  void SetX(double v) { X = v; }
  void SetY(double v) { Y = v; }
  void SetZ(double v) { Z = v; }
  double GetLength() const { return std::sqrt(GetLengthSqr()); }
  double GetLengthSqr() const { return X * X + Y * Y + Z * Z; }
};

}  // namespace kv
