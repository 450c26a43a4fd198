#include "ui/Music.h"

#include "ui/Media.h"
#include "ui/Options.h"

namespace kv {

TMusicState musicstate;

namespace {

const char16_t* const kTrackAssets[6] = {
    u"Inc/Music/Intro.ogg",          u"Inc/Music/Main.ogg",           u"Inc/Music/Training_Loop1.ogg",
    u"Inc/Music/Training_Loop2.ogg", u"Inc/Music/Shopping_Loop1.ogg", u"Inc/Music/Casino_Loop1.ogg",
};

// A track is streamed: decoded a piece at a time as it plays, never whole. The intro plays once.
Sound LoadTrack(int track) {
  return LoadMySound(kTrackAssets[track - 1], track == 1 ? SOUND_STREAM : SOUND_STREAM | SOUND_LOOP);
}

// Volumes, the engine's channels, and releasing the tracks while the music is off.
void ApplyVolumesAndTracks() {
  if (gamechannels.musicchannel) SetChannelVolume(gamechannels.musicchannel, options.music / 110.0f);
  if (gamechannels.interfacechannel) SetChannelVolume(gamechannels.interfacechannel, options.soundfx / 100.0f);
  if (gamechannels.fxchannel) SetChannelVolume(gamechannels.fxchannel, options.soundfx / 100.0f);
  // A running match mixes its own channels again at the new volumes.
  if (toolkithooks.remixmatchsounds) toolkithooks.remixmatchsounds();
  if (options.music == 0) {
    // The released tracks must not keep playing (silently) on the channel that holds them.
    if (ChannelPlaying(gamechannels.musicchannel) || musicstate.waitingtrack != 0) musicstate.musicheldback = true;
    musicstate.waitingtrack = 0;
    StopChannel(gamechannels.musicchannel);
    for (Sound& s : musicstate.musictracks) s.reset();
  }
}

// A new music channel at the music volume, playing the track when it is loaded.
void StartTrack(int track) {
  StopChannel(gamechannels.musicchannel);
  gamechannels.musicchannel = AllocChannel();
  SetChannelVolume(gamechannels.musicchannel, options.music / 110.0f);
  musicstate.waitingtrack = 0;
  if (track >= 1 && track <= 6) {
    // Decoded when first played: most sessions hear two of the six. The intro plays once.
    Sound& sound = musicstate.musictracks[track - 1];
    if (!sound && options.music > 0 && musicstate.decodelater) {
      musicstate.waitingtrack = track;
      musicstate.musicheldback = false;
      return;
    }
    if (!sound && options.music > 0) sound = LoadTrack(track);
    if (sound) PlaySound(sound, gamechannels.musicchannel);
  }
  musicstate.musicheldback = false;
}

}  // namespace

void RefreshMusic() {
  ApplyVolumesAndTracks();
  if (options.music > 0 && musicstate.musicheldback && musicstate.currentmusic != 0) StartTrack(musicstate.currentmusic);
}

void PlayMusic(int track) {
  ApplyVolumesAndTracks();
  if (track == 0 || options.music == 0) {
    StopChannel(gamechannels.musicchannel);
    musicstate.musicheldback = track != 0;
    // No music (a match): nothing is held for a track that may not come back for a while.
    if (track == 0) {
      musicstate.waitingtrack = 0;
      for (Sound& s : musicstate.musictracks) s.reset();
    }
  } else if (track != musicstate.currentmusic || !gamechannels.musicchannel || musicstate.musicheldback) {
    StartTrack(track);
  }
  musicstate.currentmusic = track;
}

void StartMusic() { PlayMusic(1); }

void DeferMusicDecode(bool defer) { musicstate.decodelater = defer; }

void FinishMusicDecode() {
  if (musicstate.waitingtrack == 0 || musicstate.decodelater) return;
  const int track = musicstate.waitingtrack;
  musicstate.waitingtrack = 0;
  // Asked for since: that one plays, or none while the music is off.
  if (track != musicstate.currentmusic || options.music == 0) return;
  Sound& sound = musicstate.musictracks[track - 1];
  if (!sound) sound = LoadTrack(track);
  if (sound) PlaySound(sound, gamechannels.musicchannel);
}

void LetEndedMusicGo() {
  const int track = musicstate.currentmusic;
  if (track < 1 || track > 6) return;
  Sound& sound = musicstate.musictracks[track - 1];
  // A track that plays once (the intro) and has ended: asked for again, it stays silent.
  if (sound && !sound->loop && !musicstate.musicheldback && !ChannelPlaying(gamechannels.musicchannel)) sound.reset();
}

void ResetMusic() {
  musicstate = TMusicState();
}

}  // namespace kv
