#include "match/Weather.h"

namespace kv {

int doingweather = 0;
int weathertype = 0;
float snowcover = 0;

}  // namespace kv
