// The stable.
// Stand-in until its screen lands: it builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place. The horses it shows are
// already the career's (minigames/Horse.h), read and written with the save.
#pragma once
#include "world/LineStream.h"

namespace kv {

struct TScreen_Stable {
  static void CreateScreen();
  // The horses: from Horse.ini for a new career (stream null), else the save's section. The
  // section ends with "//". Both return 0.
  static int LoadData(LineStream stream);
  static int WriteData(TLineStream& stream);
  // A new career: every horse not the player's is for sale with chance 1 in 5.
  static int SetUpHorsesForSale();
};

}  // namespace kv
