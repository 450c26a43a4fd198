// The poses of the footballer sheets, by frame value 0..63 (the same value serves the three
// facings: value v, v + 64 and v + 128), and of the crowd and manager sheets.
#pragma once
#include "Figure.h"

namespace sprites {

// Frame values the match animations name; the rest of 0..63 show the standing pose.
Pose PlayerPose(int v);
bool PlayerPoseNamed(int v);

// Crowd: 30 frames in three views of ten; see main.cpp for the layout.
Pose FanPose(int k);
// Manager: three views of three (still, then two celebrating).
Pose BossPose(int k);

}  // namespace sprites
