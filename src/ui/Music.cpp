#include "ui/Music.h"

#include "ui/Media.h"
#include "ui/Options.h"

namespace kv {

Sound musictracks[6];
int currentmusic = 0;
void (*remixmatchsounds)() = nullptr;

namespace {

// True while a track is wanted but held back because the music is switched off, so that it
// comes back when the music is switched on again. Without this, a track asked for (or playing)
// while the music was off stayed silent until a different track was asked for.
bool musicheldback = false;

// Start-up's first track is decoded once the first screen is shown (DeferMusicDecode): the track
// asked for meanwhile waits here, its channel made and its volume set.
bool decodelater = false;
int waitingtrack = 0;

const char16_t* const kTrackAssets[6] = {
    u"Inc/Music/Intro.ogg",          u"Inc/Music/Main.ogg",           u"Inc/Music/Training_Loop1.ogg",
    u"Inc/Music/Training_Loop2.ogg", u"Inc/Music/Shopping_Loop1.ogg", u"Inc/Music/Casino_Loop1.ogg",
};

// Volumes, the engine's channels, and releasing the tracks while the music is off.
void ApplyVolumesAndTracks() {
  if (musicchannel) SetChannelVolume(musicchannel, music / 110.0f);
  if (interfacechannel) SetChannelVolume(interfacechannel, soundfx / 100.0f);
  if (fxchannel) SetChannelVolume(fxchannel, soundfx / 100.0f);
  // A running match mixes its own channels again at the new volumes.
  if (remixmatchsounds) remixmatchsounds();
  if (music == 0) {
    // The released tracks must not keep playing (silently) on the channel that holds them.
    if (ChannelPlaying(musicchannel) || waitingtrack != 0) musicheldback = true;
    waitingtrack = 0;
    StopChannel(musicchannel);
    for (Sound& s : musictracks) s.reset();
  }
}

// A new music channel at the music volume, playing the track when it is loaded.
void StartTrack(int track) {
  StopChannel(musicchannel);
  musicchannel = AllocChannel();
  SetChannelVolume(musicchannel, music / 110.0f);
  waitingtrack = 0;
  if (track >= 1 && track <= 6) {
    // Decoded when first played: most sessions hear two of the six. The intro plays once.
    Sound& sound = musictracks[track - 1];
    if (!sound && music > 0 && decodelater) {
      waitingtrack = track;
      musicheldback = false;
      return;
    }
    if (!sound && music > 0) sound = LoadMySound(kTrackAssets[track - 1], track == 1 ? 0 : SOUND_LOOP);
    if (sound) PlaySound(sound, musicchannel);
  }
  musicheldback = false;
}

}  // namespace

void RefreshMusic() {
  ApplyVolumesAndTracks();
  if (music > 0 && musicheldback && currentmusic != 0) StartTrack(currentmusic);
}

void PlayMusic(int track) {
  ApplyVolumesAndTracks();
  if (track == 0 || music == 0) {
    StopChannel(musicchannel);
    musicheldback = track != 0;
  } else if (track != currentmusic || !musicchannel || musicheldback) {
    StartTrack(track);
  }
  currentmusic = track;
}

void StartMusic() { PlayMusic(1); }

void DeferMusicDecode(bool defer) { decodelater = defer; }

void FinishMusicDecode() {
  if (waitingtrack == 0 || decodelater) return;
  const int track = waitingtrack;
  waitingtrack = 0;
  // Asked for since: that one plays, or none while the music is off.
  if (track != currentmusic || music == 0) return;
  Sound& sound = musictracks[track - 1];
  if (!sound) sound = LoadMySound(kTrackAssets[track - 1], track == 1 ? 0 : SOUND_LOOP);
  if (sound) PlaySound(sound, musicchannel);
}

void ResetMusic() {
  for (Sound& s : musictracks) s.reset();
  currentmusic = 0;
  musicheldback = false;
  decodelater = false;
  waitingtrack = 0;
}

}  // namespace kv
