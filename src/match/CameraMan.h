// The television camera men beside the pitch. They stand where the stadium class allows (two
// by the tunnel side in the smallest grounds, eight in the largest) and turn their cameras to
// follow the ball, or the scorer while a goal is celebrated, in replays too. Scenery only:
// they never touch the ball or the players.
#pragma once
#include <memory>

#include "core/Geometry.h"
#include "core/ObjectList.h"
#include "ui/Media.h"

namespace kv {

// GetAngle(x1, y1, x2, y2) of the points it was last measured between, worked out when first
// read: a headless match never draws the camera men, so it never turns them. Reads and
// assignments are those of a float.
class TAngleWhenRead {
 public:
  TAngleWhenRead() = default;
  TAngleWhenRead(float degrees) : degrees_(degrees) {}
  void Measure(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    pending_ = true;
  }
  operator float() const {
    if (pending_) {
      degrees_ = GetAngle(x1_, y1_, x2_, y2_);
      pending_ = false;
    }
    return degrees_;
  }

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  mutable float degrees_ = 0;
  mutable bool pending_ = false;
};

// Where the pitch-side figures stand (Inc/Engine.ini "camerax1", "cameray1", "camerax2",
// "cameray2"): by the touch lines (1) and behind the goals (2). The camera men and the
// photographers each read their own copy.
struct TCameraKeys {
  int camerax1 = 0, cameray1 = 0, camerax2 = 0, cameray2 = 0;
  bool operator==(const TCameraKeys&) const = default;
};
void ReadCameraKeys(TCameraKeys& keys);

struct TCameraMan : TObject {
  float x = 0, y = 0;
  int facing = 0;  // always 0
  TAngleWhenRead rot;  // degrees, from him to what he films this step

  // The men, their pictures and where they stand: one object, so that Reset brings every field
  // back; each use names it (`state.list`, outside the type `TCameraMan::state.list`).
  struct TState {
    std::shared_ptr<ObjectList<TCameraMan>> list;
    Image img;        // the man, 3 frames of 64 x 128, handle (48, 96)
    Image imgCamera;  // his camera, 3 frames of 64 x 64, handle (16, 32)
    TCameraKeys keys;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // Once per run: the list and the four keys.
  static void SetUp();
  // The figure and camera pictures, with the match's media.
  static void LoadMedia();
  static void Create(float x, float y);
  // The men of this match, by stadium class.
  static void SetUpPositions();
  // One step of every man.
  static void UpdateAll();
  static void RenderAll();
  static void ClearAll();
  // Back to before the first set-up: the men, the pictures and the keys let go (TEngine::Reset).
  static void Reset();

  // What the cameras film this step: the ball, the scorer in a celebration, the centre spot
  // when there is nothing to follow.
  static void GetTarget(float& tx, float& ty);
  void Update();
  void Render() const;
};

}  // namespace kv
