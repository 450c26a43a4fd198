// The pictures of the pitch and the stadium, loaded once per run by TPitch::LoadMedia, and the
// per-match crowd and manager sheets painted by TPitch::SetUpFans.
#pragma once
#include <array>

#include "match/Kit.h"
#include "ui/Media.h"

namespace kv {

// Stand pieces and grass banks, in the order they are loaded.
enum TStandPiece : int {
  kStandTop, kStandBottom, kStandSide, kStandTunnel, kStandCornerTop, kStandCornerBottom,
  kStandRoofTop, kStandRoofBottom, kStandTunnelBarrier,
  kBankCornerTop, kBankCornerBottom, kBankTop, kBankBottom, kBankCornerTop2, kBankSide,
  kBankCornerBottom2,
  kOverlayTop, kOverlayBottom, kOverlaySide, kOverlayTunnel, kOverlayCornerTop,
  kOverlayCornerBottom,
  kStandPieces
};

struct TPitchImages {
  Image grass;  // frames 0..2 the grass looks, 3 snow
  Image mows, mow0, mow1;
  Image pitch1, pitch2, pitch1b, pitch2b, pitch3, pitch4;
  Image emblem;
  Image goal1, goal1net, goal1shadow, goal2, goal2shadow;
  Image flag, dugout;
  std::array<Image, 9> adboards;
  std::array<Image, kStandPieces> stand;
  std::shared_ptr<TKit> fans;       // a crowd's kit: its sheet, unpainted, is the sides' own kits'
  std::array<Image, 6> crowd;       // the neutral crowds
  // This match's: each side's two supporters' looks and its manager.
  std::array<std::array<Image, 2>, 2> teamfans;
  std::array<Image, 2> bosses;
  bool operator==(const TPitchImages&) const = default;
};

extern TPitchImages pitchimages;

// The file names of the stand pieces, in TStandPiece order ("StadiumTop.png" ...).
const char16_t* StandPieceFile(int piece);

}  // namespace kv
