// The television camera men beside the pitch. They stand where the stadium class allows (two
// by the tunnel side in the smallest grounds, eight in the largest) and turn their cameras to
// follow the ball, or the scorer while a goal is celebrated, in replays too. Scenery only:
// they never touch the ball or the players.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "shell/Media.h"

namespace kv {

struct TCameraMan : TObject {
  float x = 0, y = 0;
  int facing = 0;  // always 0
  float rot = 0;   // degrees, from him to what he films

  static std::shared_ptr<ObjectList<TCameraMan>> list;
  static Image img;        // the man, 3 frames of 64 x 128, handle (48, 96)
  static Image imgCamera;  // his camera, 3 frames of 64 x 64, handle (16, 32)
  // Where they stand (Inc/Engine.ini "camerax1", "cameray1", "camerax2", "cameray2").
  static int camerax1, cameray1, camerax2, cameray2;

  // Once per run: the list, the images and the four keys.
  static int SetUp();
  static int Create(float x, float y);
  // The men of this match, by stadium class.
  static int SetUpPositions();
  // One step of every man.
  static int UpdateAll();
  static int RenderAll();
  static int ClearAll();

  // What the cameras film this step: the ball, the scorer in a celebration, the centre spot
  // when there is nothing to follow.
  static void GetTarget(float& tx, float& ty);
  int Update();
  int Render() const;
};

}  // namespace kv
