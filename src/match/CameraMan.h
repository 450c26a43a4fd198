// The pitch-side photographers and camera men who follow the play.
#pragma once

namespace kv {

struct TCameraMan {
  // One logic step of every camera man on the pitch side. Returns 0.
  static int UpdateAll();
};

}  // namespace kv
