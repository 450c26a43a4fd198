// The sanity checks of a headless run (matchrun --check): after a step every footballer and
// every ball must hold values a match can reach. Whatever breaks first is named with the step,
// the player and the field, so a long run points straight at the fault.
#pragma once
#include <string>

namespace kv {

// True when the match state is sane; otherwise false and, in error, the first fault as
// "step N: player ID (TLA slot S) FIELD = VALUE: what is wrong". Reads only: a checked run
// plays exactly as an unchecked one.
bool CheckMatchSane(int step, std::string& error);

}  // namespace kv
