#include "match/MatchSounds.h"

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/Pitch.h"
#include "ui/Music.h"
#include "ui/Options.h"

namespace kv {

TMatchVolumes matchvolumes;
TMatchSounds matchsounds;

namespace {
// A change of volume in the options reaches a running match through the music's hook.
[[maybe_unused]] const bool kRemixInstalled = (toolkithooks.remixmatchsounds = &TEngine::UpdateSounds, true);
}  // namespace

void TEngine::UpdateSounds() {
  if (matchglobals.enginemode == kModeStopped) return;
  const float t = options.soundfx / 100.0f * 0.5f;
  if (matchvolumes.matchfxvolume < t) matchvolumes.matchfxvolume += 0.05f;
  if (matchglobals.enginemode == kModeReplay && matchvolumes.matchfxvolume > 0) matchvolumes.matchfxvolume -= 0.1f;
  ClampFloat(matchvolumes.matchfxvolume, 0, t);
  SetChannelVolume(ballmedia.ballchannel, matchvolumes.matchfxvolume);
  if (TMatchMode* mode = ActiveMode()) {
    mode->UpdateSounds();
    return;
  }
  SetChannelVolume(gamechannels.musicchannel, 0);
  SetChannelVolume(matchsounds.whistlechannel, matchvolumes.matchfxvolume);
  // Small grounds are quieter: the stored level shrinks each step, so it settles lower.
  if (pitchglobals.stadiumsize == 0) matchvolumes.matchfxvolume *= 0.75f;
  if (pitchglobals.stadiumsize == 1) matchvolumes.matchfxvolume *= 0.85f;
  SetChannelVolume(matchsounds.ambiencechannel, matchvolumes.matchfxvolume * 0.75f);
  SetChannelVolume(matchsounds.crowdchannel, matchvolumes.matchfxvolume);
  switch (matchglobals.matchstate) {
    case kStatePenalty:
    case kStateGoal:
    case kStateShootOut:
    case kStateShootOutKick: matchvolumes.chantvolume -= 0.05f; break;
    case kStateMatchOver: break;
    default:
      if (matchvolumes.chantvolume < t) matchvolumes.chantvolume += 0.05f;
      // A paused match starts no chant (the options refresh the volumes through here while the
      // pause menu is up): it would play over the menu and take a draw from the match's generator.
      if (!ChannelPlaying(matchsounds.chantchannel) && matchglobals.enginemode != kModePaused) {
        SetChannelPan(matchsounds.chantchannel, float(RandomReal(-0.75, 0.75)));
        matchsounds.chantchannel = PlaySound(matchsounds.sndCrowdChant[size_t(RandomInt(0, 7))], matchsounds.chantchannel);
      }
      break;
  }
  if (pitchglobals.stadiumsize == 0) matchvolumes.chantvolume = 0;
  if (pitchglobals.stadiumsize == 1) matchvolumes.chantvolume *= 0.5f;
  if (pitchglobals.stadiumsize == 2) matchvolumes.chantvolume *= 0.75f;
  if (matchglobals.enginemode == kModeReplay) matchvolumes.chantvolume -= 0.1f;
  ClampFloat(matchvolumes.chantvolume, 0, t);
  SetChannelVolume(matchsounds.chantchannel, matchvolumes.chantvolume);
}

void TEngine::ResumeSounds() {
  WriteLog("ResumeSounds");
  UpdateSounds();
  if (!ActiveMode()) {
    ResumeChannel(matchsounds.ambiencechannel);
    matchsounds.ambiencechannel = PlaySound(matchsounds.sndCrowdAmbience, matchsounds.ambiencechannel);
    ResumeChannel(matchsounds.chantchannel);
    ResumeChannel(matchsounds.crowdchannel);
  }
  ResumeChannel(matchsounds.whistlechannel);
  ResumeChannel(matchsounds.rainchannel);
  ResumeChannel(gamechannels.musicchannel);
}

void TEngine::PauseSounds() {
  WriteLog("PauseSounds");
  for (const SoundChannel& c :
       {matchsounds.whistlechannel, matchsounds.ambiencechannel, matchsounds.chantchannel, matchsounds.crowdchannel, matchsounds.rainchannel, gamechannels.musicchannel})
    PauseChannel(c);
}

}  // namespace kv
