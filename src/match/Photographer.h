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

  // The photographers, their pictures and where they kneel: one object, so that Reset brings
  // every field back; each use names it (`state.list`, outside `TPhotographer::state.list`).
  struct TState {
    std::shared_ptr<ObjectList<TPhotographer>> list;
    // Three views of 6 frames of 80 x 112, handle (32, 112): from behind (facing 1), from the
    // front (facing 2) and from the side (facing 4; facing 3 mirrors it). Frames 3..5 flash.
    std::array<Image, 3> img;
    TCameraKeys keys;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void SetUp();
  // The three views' pictures, with the match's media.
  static void LoadMedia();
  static void Create(float x, float y, int facing, int pose);
  static void SetUpPositions();
  static void RenderAll();
  static void ClearAll();
  // Back to before the first set-up: the men, the pictures and the keys let go (TEngine::Reset).
  static void Reset();

  // 1 while he fires his flash this frame.
  int Flashing() const;
  void Render() const;
};

}  // namespace kv
