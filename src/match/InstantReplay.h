// The instant replay's cursor: the recorded match step on show while the engine replays.
#pragma once

namespace kv {

// Set by the replay mode as it moves over the recorded steps; 0 outside a replay.
extern int replaycursor;

}  // namespace kv
