#include "match/MatchSounds.h"

namespace kv {

SoundChannel crowdchannel;
Sound sndCrowdOh;

}  // namespace kv
