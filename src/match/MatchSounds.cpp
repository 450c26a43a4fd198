#include "match/MatchSounds.h"

namespace kv {

TMatchVolumes matchvolumes;
SoundChannel crowdchannel;
Sound sndCrowdOh;
SoundChannel rainchannel;

}  // namespace kv
