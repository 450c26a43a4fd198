// The photographers kneeling behind the goals and, in the bigger grounds, by the touch lines.
// They fire their flashes while a goal is celebrated, each on his own rhythm. Scenery only.
#pragma once
#include <array>
#include <memory>

#include "core/ObjectList.h"
#include "match/CameraMan.h"
#include "ui/Media.h"

namespace kv {

struct TPhotographer : TObject {
  float x = 0, y = 0;
  int facing = 0;    // 1 behind the +y goal, 2 behind the -y goal, 3 the +x side, 4 the -x side
  int pose = 0;      // 0..2, the frame of his sheet
  int flashmod = 0;  // 20..60, the period of his flash

  static std::shared_ptr<ObjectList<TPhotographer>> list;
  // Three views of 6 frames of 80 x 112, handle (32, 112): from behind (facing 1), from the
  // front (facing 2) and from the side (facing 4; facing 3 mirrors it). Frames 3..5 flash.
  static std::array<Image, 3> img;
  static inline TCameraKeys keys{};
  static inline int& camerax1 = keys.camerax1;
  static inline int& cameray1 = keys.cameray1;
  static inline int& camerax2 = keys.camerax2;
  static inline int& cameray2 = keys.cameray2;

  static void SetUp();
  // The three views' pictures, with the match's media.
  static void LoadMedia();
  static void Create(float x, float y, int facing, int pose);
  static void SetUpPositions();
  static int RenderAll();
  static void ClearAll();

  // 1 while he fires his flash this frame.
  int Flashing() const;
  int Render() const;
};

}  // namespace kv
