/*
 * Renders notes and drum hits one sample at a time and mixes each into a shared Buffer, so calls
 * overlap by addition. Pitched notes pick a waveform by instrument and share one envelope shape,
 * while each drum has its own fixed recipe. Phases and filters start fresh on every call. The
 * noise drums draw one number per frame from the caller's Rng, so the order of calls sharing a
 * generator changes the result.
 */
#include "Instruments.h"

namespace snd {

namespace {

// Seconds of fade after the held part; Note uses it both to size its loop and to shape Env, so the
// two agree.
double ReleaseOf(Inst i) {
  switch (i) {
    case Inst::Pad: return 0.6;
    case Inst::EPiano: return 0.25;
    case Inst::Pluck: return 0.08;
    case Inst::Bass: return 0.08;
    case Inst::Lead: return 0.15;
    case Inst::Vibes: return 0.5;
    case Inst::Bell: return 1.2;
  }
  return 0.1;
}

}  // namespace

void Note(Buffer& b, double start, double dur, double hz, Inst inst, double vol, double pan) {
  const double rate = b.rate;
  const double rel = ReleaseOf(inst);
  const int64_t first = static_cast<int64_t>(start * rate);
  // The tail is added to dur: a 0.5 s Bell runs for 1.7 s, about 74970 frames at 44100.
  const int64_t count = static_cast<int64_t>((dur + rel) * rate);
  Biquad lp;
  // The cutoff follows pitch up to a ceiling: 220 Hz gives 1320, and 300 Hz or more gives 1800.
  if (inst == Inst::Pad) lp.Set(Biquad::LowPass, std::min(1800.0, hz * 6), 0.7, rate);
  if (inst == Inst::Lead) lp.Set(Biquad::LowPass, 2600.0, 0.8, rate);
  double ph[3] = {0, 0, 0};
  for (int64_t i = 0; i < count; ++i) {
    double t = i / rate;
    double v = 0;
    switch (inst) {
      case Inst::Pad: {
        const double det[3] = {0.996, 1.0, 1.004};
        for (int k = 0; k < 3; ++k) {
          // Three slightly detuned copies beat against each other; at 440 Hz the outer two sit
          // about 1.8 Hz either side.
          ph[k] += kTwoPi * hz * det[k] / rate;
          v += Saw(ph[k], 6) / 3.0;
        }
        v = lp(v) * Env(t, 0.25, dur, rel);
        break;
      }
      case Inst::EPiano: {
        ph[0] += kTwoPi * hz / rate;
        // The modulation depth falls from 1.6 towards 0.2, so the attack is bright and the sustain
        // nearly a plain sine.
        double idx = 1.4 * Decay(t, 0.35) + 0.2;
        v = std::sin(ph[0] + idx * std::sin(ph[0])) * Decay(t, 1.1) * Env(t, 0.004, dur, rel);
        break;
      }
      case Inst::Pluck: {
        ph[0] += kTwoPi * hz / rate;
        v = (std::sin(ph[0]) + 0.5 * std::sin(2 * ph[0]) * Decay(t, 0.08) +
             0.25 * std::sin(3 * ph[0]) * Decay(t, 0.04)) *
            Decay(t, 0.22) * Env(t, 0.002, dur, rel);
        break;
      }
      case Inst::Bass: {
        ph[0] += kTwoPi * hz / rate;
        double raw = std::sin(ph[0]) + 0.35 * std::sin(2 * ph[0]) + 0.1 * std::sin(3 * ph[0]);
        v = std::tanh(1.4 * raw) * (0.65 + 0.35 * Decay(t, 0.25)) * Env(t, 0.006, dur, rel);
        break;
      }
      case Inst::Lead: {
        // At 0.18 s the vibrato sine is 0.99 of a cycle in, close to zero, so it enters without an
        // audible pitch step.
        double vib = t > 0.18 ? 0.005 * std::sin(kTwoPi * 5.5 * t) : 0.0;
        ph[0] += kTwoPi * hz * (1 + vib) / rate;
        v = lp(0.6 * Square(ph[0], 5) + 0.4 * std::sin(ph[0])) * Env(t, 0.02, dur, rel);
        break;
      }
      case Inst::Vibes: {
        ph[0] += kTwoPi * hz / rate;
        double trem = 1.0 + 0.25 * std::sin(kTwoPi * 5.0 * t);
        v = (std::sin(ph[0]) + 0.25 * std::sin(4 * ph[0]) * Decay(t, 0.15)) * Decay(t, 1.3) * trem *
            Env(t, 0.003, dur, rel);
        break;
      }
      case Inst::Bell: {
        ph[0] += kTwoPi * hz / rate;
        // Phase is left unwrapped because 2.76 and 5.4 are not whole multiples; wrapping at a full
        // turn would make these partials jump.
        v = (std::sin(ph[0]) * Decay(t, 0.9) + 0.5 * std::sin(2.76 * ph[0]) * Decay(t, 0.4) +
             0.3 * std::sin(5.4 * ph[0]) * Decay(t, 0.15)) *
            Env(t, 0.002, dur, rel);
        break;
      }
    }
    b.Add(first + i, v * vol, pan);
  }
}

void Kick(Buffer& b, double start, double vol) {
  const double rate = b.rate;
  double ph = 0;
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>(0.35 * rate); ++i) {
    double t = i / rate;
    // Pitch drops from 158 Hz towards 48, passing about 88 at 0.03 s. Summing phase keeps the
    // sweep continuous.
    double hz = 48 + 110 * Decay(t, 0.03);
    ph += kTwoPi * hz / rate;
    double click = t < 0.004 ? (1 - t / 0.004) * 0.4 : 0;
    b.Add(first + i, (std::sin(ph) * Decay(t, 0.12) + click) * vol);
  }
}

void Snare(Buffer& b, double start, double vol, Rng& rng) {
  const double rate = b.rate;
  Biquad bp(Biquad::BandPass, 3200, 0.7, rate);
  double ph = 0;
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>(0.25 * rate); ++i) {
    double t = i / rate;
    ph += kTwoPi * 190 / rate;
    double v = bp(rng.Noise()) * 1.6 * Decay(t, 0.07) + std::sin(ph) * 0.5 * Decay(t, 0.04);
    b.Add(first + i, v * vol, 0.1);
  }
}

void HiHat(Buffer& b, double start, double vol, bool open, Rng& rng) {
  const double rate = b.rate;
  Biquad hp(Biquad::HighPass, 7000, 0.7, rate);
  int64_t first = static_cast<int64_t>(start * rate);
  double tau = open ? 0.12 : 0.025;
  // Six time constants take the level down to about 0.25%: 0.15 s closed, 0.72 s open.
  for (int64_t i = 0; i < static_cast<int64_t>(tau * 6 * rate); ++i) {
    double t = i / rate;
    b.Add(first + i, hp(rng.Noise()) * Decay(t, tau) * vol, -0.25);
  }
}

void Clap(Buffer& b, double start, double vol, Rng& rng) {
  const double rate = b.rate;
  Biquad bp(Biquad::BandPass, 1400, 1.2, rate);
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>(0.2 * rate); ++i) {
    double t = i / rate;
    // A clap is a few quick bursts, then a short tail.
    double env = t < 0.03 ? Decay(std::fmod(t, 0.01), 0.003) : Decay(t - 0.03, 0.05);
    // Bursts restart at 0, 10 and 20 ms, and the tail at 30 ms; at 12 ms the envelope is 2 ms into
    // the second burst, about 0.51.
    b.Add(first + i, bp(rng.Noise()) * 2.5 * env * vol, 0.15);
  }
}

void Ride(Buffer& b, double start, double vol, Rng& rng) {
  const double rate = b.rate;
  Biquad hp(Biquad::HighPass, 5000, 0.6, rate);
  int64_t first = static_cast<int64_t>(start * rate);
  double ph1 = 0, ph2 = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(0.6 * rate); ++i) {
    double t = i / rate;
    ph1 += kTwoPi * 5100 / rate;
    ph2 += kTwoPi * 7430 / rate;
    // The two tones bypass the filter and share the noise's decay.
    double v = hp(rng.Noise()) * 0.6 + 0.15 * (std::sin(ph1) + std::sin(ph2));
    b.Add(first + i, v * Decay(t, 0.18) * vol, 0.3);
  }
}

}  // namespace snd
