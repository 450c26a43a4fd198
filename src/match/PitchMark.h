// Worn patches and slide marks on the grass. A match starts with the three worn spots (centre
// and penalty spots); slides and celebrations add marks; the oldest goes once there are more
// than 200. The instant replay shows only the marks made before the moment it replays.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "ui/Media.h"

namespace kv {

struct TPitchMark : TObject {
  int x = 0, y = 0;   // pitch pixels
  float a = 0;        // opacity
  int rot = 0;        // degrees
  int frm = 0;        // frame of Patch.png: 0 worn patch, 1 slide mark
  int frametime = 0;  // the match step it was made in

  static constexpr int kMaxMarks = 200;
  // The marks and their picture: one object, so that Reset brings every field back; each use
  // names it (`state.list`, outside the type `TPitchMark::state.list`).
  struct TState {
    std::shared_ptr<ObjectList<TPitchMark>> list;
    Image img;  // 2 frames of 64 x 64, mid-handled
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void SetUp();
  // The patch picture, with the match's media.
  static void LoadMedia();
  static void ResetPitchMarks();
  static void AddPitchMark(int x, int y, int rot, int frm, float a);
  static void Render();
  static void RenderReplay();
  // Back to before the first set-up: the list and the picture let go (TEngine::Reset).
  static void Reset();
};

}  // namespace kv
