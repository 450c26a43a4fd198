// The game's music: one track at a time on the music channel, and the volumes of the game's
// three channels. The six tracks are embedded in the program; each is read when it is first
// played (streamed: decoded a piece at a time as it plays) and held until the music volume goes
// to 0 or the music stops (PlayMusic(0), as a match starts); the intro, which plays once, is let
// go when it has ended.
#pragma once
#include "platform/Audio.h"
#include "ui/ToolkitHooks.h"

namespace kv {

// The tracks and which plays: one instance, `musicstate`; ResetMusic makes it fresh.
struct TMusicState {
  // Track number n (1..6) is musictracks[n - 1]: 1 the intro (plays once), 2 the main theme,
  // 3 and 4 the training loops, 5 shopping, 6 casino. Empty while not loaded.
  Sound musictracks[6];
  // The track number last asked of PlayMusic; 0 = none.
  int currentmusic = 0;
  // True while a track is wanted but held back because the music is switched off, so that it
  // comes back when the music is switched on again. Without this, a track asked for (or
  // playing) while the music was off stayed silent until a different track was asked for.
  bool musicheldback = false;
  // Start-up's first track is read once the first screen is shown (DeferMusicDecode): the
  // track asked for meanwhile waits here, its channel made and its volume set.
  bool decodelater = false;
  int waitingtrack = 0;
  bool operator==(const TMusicState&) const = default;
};
extern TMusicState musicstate;
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `musicstate`.

// The game's three channels, made at start-up: one instance, `gamechannels`; ResetGameChannels
// lets them go.
struct TGameChannels {
  SoundChannel interfacechannel;
  SoundChannel musicchannel;
  SoundChannel fxchannel;
  bool operator==(const TGameChannels&) const = default;
};
extern TGameChannels gamechannels;
void ResetGameChannels();

// Switches to track (0 stops the music). Asking for the track that plays leaves it playing.
void PlayMusic(int track);
// PlayMusic(1); the front-end loop calls it once.
void StartMusic();
// Applies the options `music` and `soundfx` to the channels, releases the tracks when the music
// is off and plays the held-back track again when it comes back on.
void RefreshMusic();

// A match that may be running mixes its own channels again when the volumes change, through
// `toolkithooks.remixmatchsounds`.

// Start-up shows its first screen before it reads its first track: while `defer` is set a
// track not read yet is only noted; FinishMusicDecode, once the deferral is off, reads the
// track still wanted and plays it (the front-end loop calls it after each frame).
void DeferMusicDecode(bool defer);
void FinishMusicDecode();
// Lets the current track go if it plays once and has ended (the front-end loop calls it after
// each frame).
void LetEndedMusicGo();
// Releases the tracks and forgets the current one (tests): a fresh `musicstate`.
void ResetMusic();

}  // namespace kv
