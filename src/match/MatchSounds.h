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

// The crowd's and the referee's sounds and the match's own channels, for the run; TEngine::Reset
// stops the channels and brings the structure back. Each use names the owner:
// `matchsounds.sndWhistle`.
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

}  // namespace kv
