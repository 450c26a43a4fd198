// The game's music: one track at a time on the music channel, and the volumes of the game's
// three channels. The six tracks are embedded in the program; each is decoded when it is first
// played and held in memory until the music volume goes to 0.
#pragma once
#include "platform/Audio.h"

namespace kv {

// Track number n (1..6) is musictracks[n - 1]: 1 the intro (plays once), 2 the main theme,
// 3 and 4 the training loops, 5 shopping, 6 casino. Empty while not loaded.
extern Sound musictracks[6];
// The track number last asked of PlayMusic; 0 = none.
extern int currentmusic;

// The game's three channels, made at start-up.
extern SoundChannel interfacechannel;
extern SoundChannel musicchannel;
extern SoundChannel fxchannel;

// Switches to track (0 stops the music). Asking for the track that plays leaves it playing.
void PlayMusic(int track);
// PlayMusic(1); the front-end loop calls it once.
void StartMusic();
// Applies the options `music` and `soundfx` to the channels, releases the tracks when the music
// is off and plays the held-back track again when it comes back on.
void RefreshMusic();

// A match that may be running mixes its own channels again when the volumes change. The match
// engine puts its mixing here as the program starts (without an engine there is nothing to mix).
extern void (*remixmatchsounds)();

// Start-up shows its first screen before it decodes its first track: while `defer` is set a
// track not decoded yet is only noted; FinishMusicDecode, once the deferral is off, decodes the
// track still wanted and plays it (the front-end loop calls it after each frame).
void DeferMusicDecode(bool defer);
void FinishMusicDecode();
// Releases the tracks and forgets the current one (tests).
void ResetMusic();

}  // namespace kv
