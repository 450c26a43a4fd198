// Small building blocks for synthesising our sounds: oscillators, noise, filters, envelopes and
// a buffer that notes are added into (wrapping round for seamless loops).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

// A fixed-seed generator: the same build makes the same sounds.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }  // 0..1
  double Noise() { return Uniform() * 2.0 - 1.0; }                   // -1..1
  double Range(double a, double b) { return a + (b - a) * Uniform(); }

 private:
  uint32_t s_;
};

// RBJ biquad.
class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass };
  Biquad() = default;
  Biquad(Kind k, double hz, double q, double rate) { Set(k, hz, q, rate); }
  void Set(Kind k, double hz, double q, double rate) {
    double w = kTwoPi * hz / rate, c = std::cos(w), al = std::sin(w) / (2.0 * q);
    double b0, b1, b2, a0 = 1 + al, a1 = -2 * c, a2 = 1 - al;
    if (k == LowPass) {
      b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2;
    } else if (k == HighPass) {
      b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2;
    } else {
      b0 = al; b1 = 0; b2 = -al;
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
  }
  double operator()(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, hold at full until release time, then exponential-ish release.
inline double Env(double t, double attack, double len, double release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  if (t < len) return 1.0;
  double r = (t - len) / release;
  return r >= 1 ? 0 : (1 - r) * (1 - r);
}
inline double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Band-limited-ish saw and square from a few harmonics (soft, no aliasing hiss).
inline double Saw(double ph, int harmonics = 8) {
  double v = 0;
  for (int k = 1; k <= harmonics; ++k) v += std::sin(ph * k) / k;
  return v * 0.6;
}
inline double Square(double ph, int harmonics = 7) {
  double v = 0;
  for (int k = 1; k <= harmonics * 2; k += 2) v += std::sin(ph * k) / k;
  return v * 0.8;
}

// Stereo (or mono) float buffer. Adding past the end wraps round when it is a loop, so a
// note ringing over the loop point is heard at the start, and the loop joins without a click.
struct Buffer {
  int rate = 44100;
  int channels = 1;
  bool wrap = false;
  std::vector<float> data;  // interleaved

  Buffer(int rate_, int channels_, double seconds, bool wrap_ = false)
      : rate(rate_), channels(channels_), wrap(wrap_),
        data(static_cast<size_t>(seconds * rate_ + 0.5) * channels_, 0.0f) {}
  int64_t Frames() const { return static_cast<int64_t>(data.size()) / channels; }
  void Add(int64_t frame, double v, double pan = 0.0) {
    int64_t n = Frames();
    if (wrap) frame = ((frame % n) + n) % n;
    if (frame < 0 || frame >= n) return;
    if (channels == 1) {
      data[frame] += static_cast<float>(v);
    } else {
      double l = pan > 0 ? 1 - pan : 1, r = pan < 0 ? 1 + pan : 1;
      data[frame * 2] += static_cast<float>(v * l);
      data[frame * 2 + 1] += static_cast<float>(v * r);
    }
  }
  // Scales so the loudest sample reaches peak.
  void Normalise(double peak) {
    float m = 0;
    for (float s : data) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    float k = static_cast<float>(peak / m);
    for (float& s : data) s *= k;
  }
  // Short fades at both ends of a one-shot, so it starts and stops without a click.
  void FadeEnds(double seconds = 0.004) {
    int64_t n = std::min<int64_t>(Frames() / 2, static_cast<int64_t>(seconds * rate));
    for (int64_t i = 0; i < n; ++i) {
      float k = static_cast<float>(i) / n;
      for (int c = 0; c < channels; ++c) {
        data[i * channels + c] *= k;
        data[(Frames() - 1 - i) * channels + c] *= k;
      }
    }
  }
  std::vector<int16_t> Pcm() const {
    std::vector<int16_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
      double s = data[i] * 32767.0;
      s = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
      out[i] = static_cast<int16_t>(std::lround(s));
    }
    return out;
  }
};

}  // namespace snd
