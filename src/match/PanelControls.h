// The on-pitch control hint panels, set up once per build after the screens. Stand-in until the
// drills' and replays' hint panels land: there are no hints to show yet.
#pragma once

namespace kv {

struct TPanel_Controls {
  static void SetUp();
  static int RenderPauseReplay(int x, int y);
  static int RenderPauseSkipTime(int x, int y);
  static int RenderKickToContinue();
  static int RenderReplay(int x, int y);
};

}  // namespace kv
