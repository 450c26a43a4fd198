// The base of the crafted-scene tests of keepers, contact and the soak's watch: the footballer
// fixture with a player by side and slot, yards and a log that a test may empty between cases.
#pragma once
#include "PlayerTestSupport.h"

namespace kvtest {

class SceneTest : public PlayerTest {
 protected:
  // Side 1 home, 2 away; the player in that slot, or none.
  static kv::TPlayer::Ptr P(int side, int slot) {
    return (side == 1 ? kv::matchglobals.matchhometeam : kv::matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  static float Yards(float y) { return kv::TPitch::YardsToPixels(y); }
  void ClearLog() {
    log->Data().clear();
    log->Seek(0);
  }
};

}  // namespace kvtest
