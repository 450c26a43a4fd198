// A formation slot's spot on the pitch around a reference point (normally the ball). Worked in
// a frame with X = x + W/2 (0..W) and Y = L/2 - y (0..L, reversed), so Y falls toward the goal
// at +y.
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "match/Engine.h"
#include "match/Formation.h"

namespace kv {

namespace {

// The tunables are read clamped to 0..10000; a 0 would divide by zero, so it counts as 1.
float Divisor(float v) { return v > 0 ? v : 1.0f; }

// Per row (defence to attack): the offset from the reference in cell heights for a side
// attacking +y, and the weight of the margin to the goal lines with and without the ball.
constexpr float kRowOffset[5] = {1.25f, 0.5f, -0.25f, -1.0f, -1.75f};
constexpr float kRowMarginWith[5] = {1.8f, 1.6f, 1.4f, 1.2f, 1.0f};
constexpr float kRowMarginWithout[5] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
// Per column (left to right as the side sees it): the offset in cell widths for each end, and
// the weight of the margin to the touch lines. The central columns stand a little wider when
// attacking +y.
constexpr float kColOffsetDown[7] = {-4.5f, -3.5f, -1.5f, 0, 1.5f, 3.5f, 4.5f};
constexpr float kColOffsetUp[7] = {4.5f, 3.5f, 1.25f, 0, -1.25f, -3.5f, -4.5f};
constexpr float kColMargin[7] = {1.5f, 2.0f, 3.0f, 3.5f, 3.0f, 2.0f, 1.5f};

}  // namespace

void TFormation::GetPlayerXY(int slot, float bx, float by, float W, float L, int dir,
                             int withball, float& outx, float& outy, int h, int l) const {
  // Asked for every man of both sides each step: the slot's cell is looked up once.
  const int cell = GetCellFromSelectionNo(slot);
  if (cell < 0 || W <= 0 || L <= 0) return;
  const int u = GetRow(cell);
  const int v = GetCol(cell);
  const bool down = dir == 1;

  const float r = bx / (W / 2);  // the ball's share of the half width
  float px = bx + W / 2, py = L / 2 - by;
  float c = W / (Divisor(withball ? formationtunables.formationwidth : formationtunables.withoutballformationwidth) *
                 Divisor(float(h)));
  const float cd = L / (Divisor(formationtunables.formationheight) * Divisor(float(l)));
  ClampFloat(px, 3 * c, W - 3 * c);
  ClampFloat(py, cd, L - cd);

  // Wider the further up the pitch the play is.
  c += down ? (L - py) / 30 : py / 30;
  // The block stands back from the reference, less so with the ball.
  const float depth = cd * formationtunables.formationdepth * (withball ? 0.5f : 1.0f);
  py += down ? depth : -depth;

  int m = FloatToInt(kRowOffset[u] * cd * (down ? 1.0f : -1.0f));
  float g = withball ? kRowMarginWith[u] : kRowMarginWithout[u];
  if (u <= 2) {
    // Wide men push on: both with the ball, the one on the far side from it without.
    float push = 0;
    if (withball) {
      if (v == 0 || v == 6) push = cd * formationtunables.wideplayerpush;
    } else {
      const bool far = down ? (v == 0 && r > 0) || (v == 6 && r <= 0)
                            : (v == 0 && r < 0) || (v == 6 && r >= 0);
      if (far) push = (r < 0 ? -r : r) * cd * formationtunables.wideplayerpush * 0.5f;
    }
    m = FloatToInt(float(m) + (down ? -push : push));
  }
  const int o = FloatToInt((down ? kColOffsetDown[v] : kColOffsetUp[v]) * c);
  const float f = kColMargin[v];
  if (matchglobals.matchstate == kStateInPlay) g *= formationtunables.ymarginmultiply;

  const float s = Divisor(withball ? formationtunables.formationxshift : formationtunables.withoutballformationxshift);
  float sx = px - float(o) - (px - W / 2) / s;
  float sy = py + float(m) - (py - L / 2) / Divisor(formationtunables.formationyshift);
  ClampFloat(sx, c * f / 2, W - c * f / 2);
  ClampFloat(sy, cd * g / 2, L - cd * g / 2);
  // Central defenders stay within a twelfth of the pitch of the halfway line.
  if (u == 0 && v >= 2 && v <= 4) {
    if (down && sy < L / 2 - L / 12) sy = L / 2 - L / 12;
    if (!down && sy > L / 2 + L / 12) sy = L / 2 + L / 12;
  }
  outx = sx - W / 2;
  outy = L / 2 - sy;
}

}  // namespace kv
