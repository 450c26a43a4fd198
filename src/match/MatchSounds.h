// The match's crowd and referee: their sound channels and sounds, and the volumes that the
// engine eases every step (TEngine::UpdateSounds).
#pragma once
#include <array>

#include "platform/Audio.h"

namespace kv {

// The volumes are eased step by step and carry over from one match to the next, so they live
// outside the match's state.
struct TMatchVolumes {
  float matchfxvolume = 0;  // ball, whistle, ambience and crowd; the players' sounds read it
  float chantvolume = 0;
  bool operator==(const TMatchVolumes&) const = default;
};
extern TMatchVolumes matchvolumes;
inline float& matchfxvolume = matchvolumes.matchfxvolume;
inline float& chantvolume = matchvolumes.chantvolume;

// The crowd's and the referee's sounds and the match's own channels, for the run; TEngine::Reset
// stops the channels and brings the structure back. The names are references to the fields.
struct TMatchSounds {
  // Allocated by TEngine::SetUpChannels, stopped and emptied by TEngine::StopChannels.
  SoundChannel ambiencechannel, chantchannel, crowdchannel, whistlechannel, rainchannel;
  // Loaded once per run by TEngine::LoadMedia, when the first match is prepared.
  Sound sndWhistle, sndWhistleFinal, sndCrowdAmbience, sndCrowdGoal, sndCrowdOh, sndCrowdBoo,
      sndCrowdBooShort, sndCrowdCheer;
  std::array<Sound, 8> sndCrowdChant;
  bool operator==(const TMatchSounds&) const = default;
};
extern TMatchSounds matchsounds;
inline SoundChannel& ambiencechannel = matchsounds.ambiencechannel;
inline SoundChannel& chantchannel = matchsounds.chantchannel;
inline SoundChannel& crowdchannel = matchsounds.crowdchannel;
inline SoundChannel& whistlechannel = matchsounds.whistlechannel;
inline SoundChannel& rainchannel = matchsounds.rainchannel;
inline Sound& sndWhistle = matchsounds.sndWhistle;
inline Sound& sndWhistleFinal = matchsounds.sndWhistleFinal;
inline Sound& sndCrowdAmbience = matchsounds.sndCrowdAmbience;
inline Sound& sndCrowdGoal = matchsounds.sndCrowdGoal;
inline Sound& sndCrowdOh = matchsounds.sndCrowdOh;
inline Sound& sndCrowdBoo = matchsounds.sndCrowdBoo;
inline Sound& sndCrowdBooShort = matchsounds.sndCrowdBooShort;
inline Sound& sndCrowdCheer = matchsounds.sndCrowdCheer;
inline std::array<Sound, 8>& sndCrowdChant = matchsounds.sndCrowdChant;

}  // namespace kv
