// Our six music tracks and the shared sound effects.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace snd {

struct Piece {
  std::string path;  // relative to the output folder
  std::function<Buffer()> make;
};

std::vector<Piece> MusicPieces();
std::vector<Piece> EffectPieces();

}  // namespace snd
