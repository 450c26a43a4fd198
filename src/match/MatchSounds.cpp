#include "match/MatchSounds.h"

namespace kv {

SoundChannel crowdchannel;
Sound sndCrowdOh;
SoundChannel rainchannel;

}  // namespace kv
