#include "match/PanelControls.h"

namespace kv {

void TPanel_Controls::SetUp() {}

int TPanel_Controls::RenderPauseReplay(int x, int y) {
  (void)x;
  (void)y;
  return 0;
}

int TPanel_Controls::RenderPauseSkipTime(int x, int y) {
  (void)x;
  (void)y;
  return 0;
}

int TPanel_Controls::RenderKickToContinue() { return 0; }

int TPanel_Controls::RenderReplay(int x, int y) {
  (void)x;
  (void)y;
  return 0;
}

}  // namespace kv
