// The ground kept as pictures: the grass, mowing, markings, stands and a still crowd drawn once
// for a zoom into square pieces of the screen's pixels, which later frames copy through the
// camera's window instead of drawing the ground again. Made by TPitch::Render (PitchDrawing.cpp)
// on the screen's target only.
#pragma once
#include <vector>

#include "platform/Image.h"

namespace kv {

struct TGroundCache {
  // Everything but the camera that the ground's pixels follow. The pictures themselves are not
  // in it: loading them or painting a match's crowd empties the cache.
  struct TKey {
    float zoom = 0;
    int pitchtype = -1, mowtype = -1, stadiumsize = -1, weathertype = -1;
    float snowcover = -1;
    int width = 0, height = 0;  // the output
    bool operator==(const TKey&) const = default;
  };
  // One piece: the ground's pixels (i * kPiece .. + kPiece, j * kPiece .. + kPiece) of the
  // zoomed pitch, the pitch's centre spot at pixel (0, 0), with the crowd in one look
  // (TPitch::CrowdLook: still, or which sections cheer and in which of their two frames), so a
  // cheering crowd's two pictures are each made once.
  struct TPiece {
    int i = 0, j = 0, look = 0;
    Image image;
    int lastused = 0;
  };
  static constexpr int kPiece = 256;
  // Pieces not shown for this many frames go (ten seconds at the match's speed, so a camera
  // that comes back to a place finds it), and no more than kMostPieces are kept: past that the
  // piece shown longest ago goes first.
  static constexpr int kKeepFrames = 600;
  static constexpr size_t kMostPieces = 40;

  bool on = true;     // off: every frame draws the ground itself (to compare against)
  TKey key;           // what the pieces were drawn for
  TKey lastkey;       // the last frame's: pieces are made once a key holds for two frames
  int frame = 0;
  std::vector<TPiece> pieces;
  int made = 0;       // pieces made since the start (tests)
  int shown = 0, fresh = 0;  // frames of the ground copied from pieces and drawn afresh (the log)
  size_t most = 0;           // the most pieces kept at once (the log)
};
extern TGroundCache groundcache;

}  // namespace kv
