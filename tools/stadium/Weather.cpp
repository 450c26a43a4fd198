// Rain: eight frames of streaks over a 64-pixel tile, each frame the streaks of the next one
// eight pixels further up, so that stepping back through the frames makes them fall; the tile
// wraps both ways. Snow: one soft flake.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace art {

bool Weather(const std::string& dir) {
  Picture rain(8 * 64, 64);
  constexpr int kStreaks = 26;
  for (int f = 0; f < 8; ++f)
    for (int s = 0; s < kStreaks; ++s) {
      const float x = 64 * Hash(s, 1, 7), y0 = 64 * Hash(s, 2, 7) - 8.0f * float(f);
      const float len = 9 + 8 * Hash(s, 3, 7), bright = 0.45f + 0.4f * Hash(s, 4, 7);
      // Drawn three times a tile apart each way so that the streaks wrap round the tile.
      for (int wx = -1; wx <= 1; ++wx)
        for (int wy = -2; wy <= 1; ++wy) {
          const float ox = float(f * 64) + x + 64.0f * float(wx), oy = y0 + 64.0f * float(wy);
          rain.FillWith(
              [&](P p) {
                if (p.x < float(f * 64) || p.x >= float(f * 64 + 64)) return 1.0f;
                return DSegment(p, {ox, oy}, {ox - len * 0.18f, oy + len}, 0.55f);
              },
              [&](P) { return Rgb(210, 222, 240, bright); });
        }
    }
  bool ok = rain.Save(dir + "/Rain.png");

  Picture snow(32, 32);
  snow.FillWith([](P p) { return DCircle(p, 16, 16, 13); },
                [](P p) {
                  const float r = std::hypot(p.x - 16, p.y - 16) / 13;
                  return Rgb(255, 255, 255, std::clamp(1.0f - r * r, 0.0f, 1.0f));
                });
  for (int arm = 0; arm < 3; ++arm) {
    const float a = float(arm) * 3.14159265f / 3;
    const float dx = std::cos(a) * 12, dy = std::sin(a) * 12;
    snow.Fill([&](P p) { return DSegment(p, {16 - dx, 16 - dy}, {16 + dx, 16 + dy}, 1.1f); }, Rgb(255, 255, 255, 0.9f));
  }
  ok &= snow.Save(dir + "/Snow.png");
  return ok;
}

}  // namespace art
