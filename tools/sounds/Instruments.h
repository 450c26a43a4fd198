// The instruments our music is played on, and the drum kit. Each adds one note into a buffer.
#pragma once
#include "Synth.h"

namespace snd {

enum class Inst { Pad, EPiano, Pluck, Bass, Lead, Vibes, Bell };

// start and dur in seconds; hz the pitch; vol 0..1; pan -1..1.
void Note(Buffer& b, double start, double dur, double hz, Inst inst, double vol, double pan = 0.0);

void Kick(Buffer& b, double start, double vol);
void Snare(Buffer& b, double start, double vol, Rng& rng);
void HiHat(Buffer& b, double start, double vol, bool open, Rng& rng);
void Clap(Buffer& b, double start, double vol, Rng& rng);
void Ride(Buffer& b, double start, double vol, Rng& rng);

}  // namespace snd
