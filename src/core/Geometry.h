// Plane geometry in degrees and value clamps shared by the match engine, the drills, the world
// map and the screens. Angles: 0 along +x, growing toward +y (y points down the screen).
// No state, no allocation.
#pragma once
#include <cstdint>

#include "core/Vector.h"

namespace kv {

// The result of GetIntersection: the crossing point of the two lines, the position along each
// segment (0 at its start, 1 at its end) and intercept 1 when the segments themselves cross.
struct TInterceptPoint {
  float x = 0;
  float y = 0;
  float intercept_AB = 0;
  float intercept_CD = 0;
  int intercept = 0;
};

// Direction from point 1 to point 2, in [0, 360).
float GetAngle(float x1, float y1, float x2, float y2);
// Signed turn from angle1 to angle2 in (-180, 180]; its size when absolute is not 0.
float GetAngleDifference(float angle1, float angle2, int absolute);
// Moves the angle into 0..359 (values between 359 and 360 stay).
void WrapAngle(float& angle);
float GetDistance(float x1, float y1, float x2, float y2);
float GetCrossProduct(const TMyVector& first, const TMyVector& second);
TInterceptPoint GetIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// 1 when (px, py) is nearer than radius to the segment (x1, y1)-(x2, y2).
int IsNearSegment(float x1, float y1, float x2, float y2, float px, float py, float radius);

// Below min becomes min, then above max becomes max (so with min > max the result is max).
// The float forms treat a value that is not >= min (NaN) as below.
void ClampInt(int32_t& value, int32_t min, int32_t max);
void ClampFloat(float& value, float min, float max);
void ClampDouble(double& value, double min, double max);
// value += rate * (target - value)
void ApproachValue(float& value, float target, float rate);

}  // namespace kv
