// The match's crowd and referee sounds and their channels. Stand-in until the match sounds land:
// the names the ball plays on; until they are loaded they play nothing.
#pragma once
#include "platform/Audio.h"

namespace kv {

extern SoundChannel crowdchannel;
extern Sound sndCrowdOh;  // the crowd's gasp at a near miss

}  // namespace kv
