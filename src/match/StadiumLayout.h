// Where the stadium's pictures sit around the pitch, in pitch pixels (one picture pixel is one
// pitch pixel unless said otherwise). The art generator (tools/stadium) draws the pictures to
// these measures and the pitch drawing places them by them, so both include this one header.
// Plain numbers only: no game state.
#pragma once

namespace kv::stadiumlayout {

// The pitch the art is drawn for: the geometry of Inc/Engine.ini.
inline constexpr int kSideline = 370;
inline constexpr int kGoalline = 550;

// Pitch markings: four pieces cover the quarter x >= 0, y <= 0, each as [x0, x1) x [y0, y1)
// from the centre spot; the "b" pieces are the mirrored quarter y >= 0 of pieces 1 and 2.
struct Rect {
  int x0, y0, x1, y1;
  constexpr int W() const { return x1 - x0; }
  constexpr int H() const { return y1 - y0; }
};
inline constexpr Rect kMarkGoalArea{0, -560, 240, -320};   // Pitch1.png
inline constexpr Rect kMarkCentre{0, -320, 240, 0};        // Pitch2.png
inline constexpr Rect kMarkCorner{240, -560, 380, -320};   // Pitch3.png
inline constexpr Rect kMarkSide{240, -320, 380, 0};        // Pitch4.png
inline constexpr Rect kMarkGoalAreaB{0, 320, 240, 560};    // Pitch1b.png
inline constexpr Rect kMarkCentreB{0, 0, 240, 320};        // Pitch2b.png
inline constexpr float kLineWidth = 3.0f;

// Stands and banks. The ends run across x in [-kEndHalf, kEndHalf] from |y| = kStandNear to
// kStandFar; the sides run along y in [-kStandNear, kStandNear] from |x| = kSideNear to
// kSideFar; the corners fill the rest.
inline constexpr int kEndHalf = 500;
inline constexpr int kStandNear = 690;
inline constexpr int kStandFar = 900;
inline constexpr int kSideNear = 500;
inline constexpr int kSideFar = 710;
inline constexpr int kTunnelHalf = 48;  // the tunnel's mouth in the -x stand, |y| below this

// Crowd seats: spacing across a row and from one row back to the next, and the rows of a stand.
inline constexpr int kSeatStep = 13;
inline constexpr int kRowStep = 17;
inline constexpr int kRows = 11;
inline constexpr int kFirstRow = 14;  // from the stand's front edge to its front row of seats

// Goals, drawn at half scale: picture pixels are half pitch pixels.
// Goal1.png / Goal1_Shadow.png: the -y goal, handle at the goal line's centre on the ground.
inline constexpr int kGoal1W = 200, kGoal1H = 112, kGoal1HandleX = 100, kGoal1HandleY = 96;
// Goal1_Net.png: the -y goal's netting, handle at the back netting's foot.
inline constexpr int kNet1W = 200, kNet1H = 128, kNet1HandleX = 100, kNet1HandleY = 80;
// Goal2.png / Goal2_Shadow.png: the +y goal seen from behind, handle at the back netting's foot.
inline constexpr int kGoal2W = 200, kGoal2H = 176, kGoal2HandleX = 100, kGoal2HandleY = 160;

// Other props.
inline constexpr int kDugoutW = 96, kDugoutH = 224;  // at 0.6 scale, mid-handled
inline constexpr int kBoardW = 256, kBoardH = 64;    // at half scale, handle (0, 31)
inline constexpr int kMowW = 384, kMowH = 576;       // Mow0/Mow1 at double scale, mid-handled

}  // namespace kv::stadiumlayout
