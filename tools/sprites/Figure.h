// A simple articulated figure (pelvis, torso, head, two arms, two legs) posed by joint angles,
// seen from above at a slant and drawn with the base colours that kit painting replaces.
#pragma once
#include <array>
#include <string>

#include "Raster.h"

namespace sprites {

// The 26 base colours by the index the game uses (0 mask/outline, 1..3 shirt1 and shades, 4..6
// shirt2, 7..9 shorts, 10..11 socks, 12..14 boots, 15..17 hair, 18..23 skin, 24..25 gloves).
using BasePalette = std::array<RGB, 26>;

enum class Shirt {
  Plain, Trim, Stripes, StripeR, StripeLR, StripeC, V, Sleeves, SleeveR, Hoops, Hoop, Split,
  DiagonalSplit, Segments, Chequered
};

enum class Outfit { Player, Keeper, Fan, Boss };

struct Limb {
  float fwd = 0;   // swing forward from hanging down (degrees; 180 points straight up)
  float out = 0;   // swing out sideways from the body
  float bend = 0;  // elbow (forward) or knee (backward)
};

struct Pose {
  float rooty = 0;      // pelvis height change (crouch < 0, lying about -19)
  float rootfwd = 0;    // pelvis moved forward
  float rootside = 0;   // pelvis moved toward the body's right (screen right with screenroll)
  float pitch = 0;      // whole body tipped forward (90 lies face down, -90 on the back)
  float roll = 0;       // whole body tipped toward its right side
  float lean = 0;       // torso leaned forward over the hips
  float twist = 0;      // torso tipped sideways over the hips
  float headtilt = 0;   // head tipped forward
  Limb larm, rarm, lleg, rleg;
  bool ball = false;    // a ball held between the hands
  bool screenroll = false;  // roll is toward screen right whatever the facing
};

struct Look {
  Shirt shirt = Shirt::Plain;
  Outfit outfit = Outfit::Player;
};

// Draws the figure with its feet's ground point at (gx, gy) of the canvas, `scale` pixels per
// body unit (a standing figure is about 52 units tall), facing `yaw` degrees on the ground
// (0 screen right, 90 screen down toward the viewer, -90 up and away).
void DrawFigure(Canvas& c, float gx, float gy, float scale, float yaw, const Pose& pose,
                const Look& look, const BasePalette& pal);

// The dark ink of outlines and eyes (not a base colour, so painting leaves it).
RGB OutlineInk();

// A ball of radius r pixels centred at (x, y), turned by `turn` (0..1 of a revolution).
void DrawBall(Canvas& c, float x, float y, float r, float turn, RGB white, RGB black);

}  // namespace sprites
