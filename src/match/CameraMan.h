// The television camera men beside the pitch. They stand where the stadium class allows (two
// by the tunnel side in the smallest grounds, eight in the largest) and turn their cameras to
// follow the ball, or the scorer while a goal is celebrated, in replays too. Scenery only:
// they never touch the ball or the players.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "ui/Media.h"

namespace kv {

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
  float rot = 0;   // degrees, from him to what he films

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
