/*
 * Builds the sprite sheets for the people and equipment beside the pitch. Each frame is drawn on a
 * small canvas of its own, outlined, and then copied into its cell in a single row. The people are
 * DrawFigure figures in recoloured clothes, and the photographer's camera is painted over the
 * figure from boxes and discs.
 */
#include "Pitchside.h"

#include <algorithm>
#include <cmath>

#include "Poses.h"

namespace sprites {

namespace {

// Hi-visibility bib over dark trousers and shoes.
BasePalette Clothes(const BasePalette& base, RGB bib, RGB trim) {
  // Starts from a copy, so hair, skin and gloves keep the caller's colours and only entries 1 to
  // 14 are replaced.
  BasePalette p = base;
  // Scales each channel and cuts it off at 255 before narrowing; 238 at 0.85 becomes 202.
  auto shade = [](RGB c, float f) {
    return RGB{uint8_t(std::min(255.0f, c.r * f)), uint8_t(std::min(255.0f, c.g * f)),
               uint8_t(std::min(255.0f, c.b * f))};
  };
  p[1] = bib; p[2] = shade(bib, 0.85f); p[3] = shade(bib, 0.7f);
  p[4] = trim; p[5] = shade(trim, 0.85f); p[6] = shade(trim, 0.7f);
  const RGB trousers{44, 46, 58};
  p[7] = trousers; p[8] = shade(trousers, 0.85f); p[9] = shade(trousers, 0.7f);
  p[10] = p[11] = trousers;
  p[12] = {30, 30, 30}; p[13] = {24, 24, 24}; p[14] = {18, 18, 18};
  return p;
}

// The far edges are exclusive for whole numbers: x from 6 to 44 fills columns 6 to 43. Fractions
// widen the box to whole pixels.
void Box(Canvas& c, float x0, float y0, float x1, float y1, RGB col) {
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) c.Set(x, y, col);
}

void Disc(Canvas& c, float cx, float cy, float r, RGB col, float alpha = 1) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage drops from 1 to 0 over the last pixel of the rim, which softens the edge.
      const float a = std::clamp(r + 0.5f - d, 0.0f, 1.0f) * alpha;
      // Skips pixels that are already more opaque, so the flash's faint halo does not disturb the
      // solid figure beneath it.
      if (a > 0 && a >= c.Alpha(x, y) / 255.0f) c.Set(x, y, col, uint8_t(a * 255));
    }
}

// k runs from 0 to 2: the arms rise through 75, 83 and 91 degrees while the torso leans 6, 10 and
// 14, and the head tips back to keep looking ahead.
Pose Kneel(int k) {
  Pose p;
  p.rooty = -9;
  p.lleg.fwd = 85; p.lleg.bend = 95;   // one foot planted forward
  p.rleg.fwd = -5; p.rleg.bend = 100;  // the other knee on the grass
  p.larm.fwd = p.rarm.fwd = 75 + 8 * float(k);
  p.larm.out = p.rarm.out = 6;
  p.larm.bend = p.rarm.bend = 105;
  p.lean = 6 + 4 * float(k);
  p.headtilt = -4 * float(k);
  return p;
}

}  // namespace

Canvas PhotographerSheet(const BasePalette& base) {
  const BasePalette pal = Clothes(base, {238, 196, 28}, {60, 60, 66});
  const Look look{Shirt::Trim, Outfit::Fan};
  // Eighteen cells: three views of six frames each.
  Canvas sheet(18 * 80, 112);
  const float yaw[3] = {-90, 90, 0};  // from behind, from the front, side facing +x
  for (int view = 0; view < 3; ++view)
    for (int k = 0; k < 6; ++k) {
      Canvas f(80, 112);
      // Frames 3 to 5 repeat the poses of 0 to 2 with the flash added.
      const int pose = k % 3;
      const float gx = 32, gy = 108, scale = 1.9f;
      DrawFigure(f, gx, gy, scale, yaw[view], Kneel(pose), look, pal);
      // The camera at the face: before it from the front, beside it from the side; from
      // behind only its edges show past the head.
      const float hy = gy - (32 - float(pose)) * scale;
      float cx = gx, cy = hy;
      if (view == 1) { cx = gx; cy = hy + 3; }
      if (view == 2) { cx = gx + 12; cy = hy + 2; }
      if (view == 0) {
        Box(f, cx - 13, cy - 4, cx - 9, cy + 5, {28, 28, 30});
        Box(f, cx + 9, cy - 4, cx + 13, cy + 5, {28, 28, 30});
      } else if (view == 1) {
        Box(f, cx - 11, cy - 6, cx + 11, cy + 7, {30, 30, 34});
        Disc(f, cx, cy + 1, 5.5f, {70, 74, 90});
        Disc(f, cx, cy + 1, 3.0f, {140, 160, 200});
      } else {
        Box(f, cx - 6, cy - 6, cx + 8, cy + 7, {30, 30, 34});
        Box(f, cx + 8, cy - 3, cx + 17, cy + 4, {44, 44, 50});
      }
      // Must come before the flash, or the burst of light would be taken into the outlined shape.
      f.Outline(OutlineInk());
      if (k >= 3) {
        // The flash: a burst of light above the camera.
        const float fx = view == 2 ? cx + 4 : cx, fy = cy - 11;
        Disc(f, fx, fy, 16, {255, 255, 230}, 0.35f);
        Disc(f, fx, fy, 9, {255, 255, 240}, 0.8f);
        Disc(f, fx, fy, 4, {255, 255, 255});
      }
      // View 2, frame 4 is cell 16 and starts at x = 1280.
      sheet.Blit(f, (view * 6 + k) * 80, 0);
    }
  return sheet;
}

Canvas CameraManSheet(const BasePalette& base) {
  const BasePalette pal = Clothes(base, {40, 44, 52}, {200, 40, 40});
  const Look look{Shirt::Trim, Outfit::Fan};
  Canvas sheet(3 * 64, 128);
  const float yaw[3] = {0, -90, 90};
  for (int k = 0; k < 3; ++k) {
    Canvas f(64, 128);
    Pose p = BossPose(0);
    // Only the arms are changed from the borrowed pose, raised and bent as if working a camera.
    p.larm.fwd = p.rarm.fwd = 70;
    p.larm.bend = p.rarm.bend = 60;
    p.larm.out = p.rarm.out = 10;
    // The side view stands 8 pixels further left than the other two.
    DrawFigure(f, 48 - (k == 0 ? 8 : 0), 94, 1.7f, yaw[k], p, look, pal);
    f.Outline(OutlineInk());
    sheet.Blit(f, k * 64, 0);
  }
  return sheet;
}

Canvas CameraSheet() {
  Canvas sheet(3 * 64, 64);
  // The three cells share one drawing; only the middle one has a lighter body.
  for (int k = 0; k < 3; ++k) {
    Canvas f(64, 64);
    const RGB body = k == 1 ? RGB{50, 52, 60} : RGB{36, 38, 44};
    Box(f, 6, 22, 44, 42, body);                   // the body
    Box(f, 10, 18, 34, 22, {70, 72, 80});          // its handle and viewfinder
    Box(f, 44, 24, 58, 40, {24, 24, 28});          // the lens barrel
    // Overlaps the last two columns of the barrel, so it has to be painted after it.
    Box(f, 56, 25, 60, 39, {120, 150, 200});       // the glass
    Box(f, 12, 28, 20, 36, {200, 30, 30});         // the tally light
    f.Outline(OutlineInk());
    sheet.Blit(f, k * 64, 0);
  }
  return sheet;
}

}  // namespace sprites
