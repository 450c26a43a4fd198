// The match weather: rain or snow falling between two minutes of the match, and the snow lying
// on the pitch. Stand-in until the weather lands: the state the ball and the pitch read, never
// changed yet (no weather falls).
#pragma once

namespace kv {

extern int doingweather;  // 1 while rain or snow falls
extern int weathertype;   // 0 rain, 1 snow
extern float snowcover;   // 0..1: how white the pitch is

}  // namespace kv
