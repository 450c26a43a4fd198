#include "match/CameraMan.h"

namespace kv {

// Nobody stands at the pitch side yet: the photographers and camera men come with the stadium
// drawing, and until then a step has no one to move.
int TCameraMan::UpdateAll() { return 0; }

}  // namespace kv
