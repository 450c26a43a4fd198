// Contracts: an offer, the current contract and the negotiation.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_ContractOffer {
  static void CreateScreen();
};
struct TScreen_MyContract {
  static void CreateScreen();
};
struct TScreen_Negotiate {
  static void CreateScreen();
};

}  // namespace kv
