// The on-pitch control hint panels, set up once per build after the screens. Stand-in until the
// match input lands: there are no hints to show yet.
#pragma once

namespace kv {

struct TPanel_Controls {
  static void SetUp();
};

}  // namespace kv
