// The pitch-side figures: photographers and television camera men in their own clothes (not
// painted by the game), and the camera the camera men turn towards the play.
#pragma once
#include "Figure.h"

namespace sprites {

// 18 frames of 80 x 112 in one row, ground point (32, 112): three views of six (from behind,
// from the front, from the side facing +x); within a view poses 0..2, then the same three
// firing the flash.
Canvas PhotographerSheet(const BasePalette& base);
// 3 frames of 64 x 128, feet at (48, 96): filming +x, up the pitch (from behind), down it.
Canvas CameraManSheet(const BasePalette& base);
// 3 frames of 64 x 64 seen from above, pointing +x from its mount at (16, 32).
Canvas CameraSheet();

}  // namespace sprites
