// The match's crowd, referee and weather sounds and their channels. Stand-in until the match
// sounds land: the names the ball and the weather play on. The match's sound set-up makes the
// channels and stops them with the other match channels; until it lands, whoever plays on a
// channel first makes it, and sounds not loaded play nothing.
#pragma once
#include "platform/Audio.h"

namespace kv {

// The volumes are eased step by step and carry over from one match to the next, so they live
// outside the match's state. Stand-in until the match sounds land: they stay silent.
struct TMatchVolumes {
  float matchfxvolume = 0;  // ball, whistle, ambience and crowd; the players' sounds read it
  float chantvolume = 0;
  bool operator==(const TMatchVolumes&) const = default;
};
extern TMatchVolumes matchvolumes;
inline float& matchfxvolume = matchvolumes.matchfxvolume;
inline float& chantvolume = matchvolumes.chantvolume;

extern SoundChannel crowdchannel;
extern Sound sndCrowdOh;  // the crowd's gasp at a near miss
// The looping rain of a wet match.
extern SoundChannel rainchannel;

}  // namespace kv
