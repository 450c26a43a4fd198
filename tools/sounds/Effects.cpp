// The sound effects: the interface, the match (referee, crowd, ball, players), the drills, the
// casino and the stable. Mono, 22.05 kHz: small files, and plenty for effects.
#include <string>

#include "Instruments.h"
#include "Tracks.h"

namespace snd {

namespace {

// Anything synthesised here has to stay below half this rate, 11025 Hz. Loops that divide by this
// constant instead of by the buffer's own rate rely on their buffer coming from Mono.
constexpr int kFxRate = 22050;

Buffer Mono(double seconds) { return Buffer(kFxRate, 1, seconds); }

// The last step of a one-shot effect. The looping sounds (crowd ambience, rain, roulette spin,
// gallop) call Normalise alone, because fading the ends would leave a dip at the seam.
void Done(Buffer& b, double peak = 0.8) {
  b.Normalise(peak);
  b.FadeEnds();
}

// Turns a buffer made a little longer than wanted into a seamless loop of `seconds`: the extra
// end is cross-faded into the start.
Buffer Loop(const Buffer& longer, double seconds) {
  // The source must be at least `seconds` long, since its first n frames are read without a check.
  Buffer out(longer.rate, longer.channels, seconds);
  // x is the surplus that gets folded into the start: 4.6 s cut to 4.0 s at 22050 Hz leaves 13230
  // frames of cross-fade. It should not exceed n, or the fade would still be running at the end of
  // the loop.
  int64_t n = out.Frames(), x = longer.Frames() - n;
  for (int64_t i = 0; i < n; ++i)
    for (int c = 0; c < out.channels; ++c) {
      float v = longer.data[i * out.channels + c];
      if (i < x) {
        // At i = 0, k is 0 and the output is frame n of the source, the very frame that follows
        // the loop's last one, n - 1. That is what hides the seam. With no surplus this branch is
        // not reached, so x is never a zero divisor.
        double k = static_cast<double>(i) / x;
        // Square roots keep the power steady while two unrelated stretches of noise are mixed: at
        // k = 0.25 the gains are 0.5 and 0.87, whose squares add up to 1. Linear gains would dip
        // in the middle.
        v = static_cast<float>(v * std::sqrt(k) + longer.data[(n + i) * out.channels + c] * std::sqrt(1 - k));
      }
      out.data[i * out.channels + c] = v;
    }
  return out;
}

// A referee's pea whistle: a bright tone warbled by the rattling pea, with a little breath.
void Whistle(Buffer& b, double start, double len, Rng& rng) {
  const double rate = b.rate;
  Biquad hp(Biquad::HighPass, 3000, 0.7, rate);
  double ph = 0;
  int64_t first = static_cast<int64_t>(start * rate);
  // The extra 0.06 s leaves room for the 0.05 s release given to Env.
  for (int64_t i = 0; i < static_cast<int64_t>((len + 0.06) * rate); ++i) {
    double t = i / rate;
    double warble = std::sin(kTwoPi * 38 * t);
    // The phase is summed step by step because the pitch changes all the time, here between 2780
    // and 2920 Hz; computing sin(2 pi f t) with a moving f would make the phase jump.
    ph += kTwoPi * (2850 + 70 * warble) / rate;
    // The same warble drives pitch and loudness, so the tone is loudest (1.0) when highest and
    // softest (0.4) when lowest.
    double v = (std::sin(ph) + 0.15 * std::sin(2 * ph)) * (0.7 + 0.3 * warble) + 0.08 * hp(rng.Noise());
    b.Add(first + i, v * Env(t, 0.012, len, 0.05));
  }
}

// A crowd singing or shouting: many slightly different voices through two vowel formants, and
// the breath of the crowd under them. pitch(t) gives the pitch in Hz at time t of the sound.
template <class Pitch>
void Crowd(Buffer& b, double start, double len, Pitch pitch, double f1, double f2, int voices, double vol,
           Rng& rng, double attack = 0.08, double release = 0.25) {
  const double rate = b.rate;
  Biquad form1(Biquad::BandPass, f1, 2.0, rate), form2(Biquad::BandPass, f2, 3.0, rate);
  Biquad breath(Biquad::BandPass, 900, 0.6, rate);
  std::vector<double> det(voices), ph(voices), vr(voices), vp(voices);
  // Each voice gets its own detuning of up to 6 percent (about a semitone), starting phase, and
  // vibrato rate and phase, so the voices never move as one. These draws come from the caller's
  // rng, so changing the number of voices also changes every random value drawn after them.
  for (int k = 0; k < voices; ++k) {
    det[k] = rng.Range(0.94, 1.06);
    ph[k] = rng.Range(0, kTwoPi);
    vr[k] = rng.Range(4.0, 6.5);
    vp[k] = rng.Range(0, kTwoPi);
  }
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>((len + release) * rate); ++i) {
    double t = i / rate;
    // The time passed to pitch counts from the start of this sound, not of the buffer, and runs on
    // through the release, so pitch must give sensible values beyond len.
    double hz = pitch(t);
    double s = 0;
    for (int k = 0; k < voices; ++k) {
      ph[k] += kTwoPi * hz * det[k] * (1 + 0.01 * std::sin(kTwoPi * vr[k] * t + vp[k])) / rate;
      s += Saw(ph[k], 10);
    }
    // Unrelated voices add up in power, so dividing by the square root of their number keeps 14
    // and 24 voices at about the same level. There must be at least one voice; zero would give 0 /
    // 0.
    s /= std::sqrt(static_cast<double>(voices));
    double v = form1(s) * 1.0 + form2(s) * 0.6 + breath(rng.Noise()) * 0.5;
    b.Add(first + i, v * Env(t, attack, len, release) * vol);
  }
}

// The murmur of a stadium: band-limited noise whose loudness drifts slowly.
void Murmur(Buffer& b, double start, double len, double vol, Rng& rng, double centre = 700) {
  const double rate = b.rate;
  // The second, quieter band sits 2.6 times higher: 1820 Hz for the default centre of 700.
  Biquad bp1(Biquad::BandPass, centre, 0.5, rate), bp2(Biquad::BandPass, centre * 2.6, 0.8, rate);
  Biquad lp(Biquad::LowPass, 3, 0.7, rate);
  int64_t first = static_cast<int64_t>(start * rate);
  // No envelope shapes the ends, so the murmur is at full level from the first frame, which lets
  // Loop join it to itself evenly.
  for (int64_t i = 0; i < static_cast<int64_t>(len * rate); ++i) {
    // Noise through a 3 Hz low-pass is very faint, hence the factor of 40; tanh then bounds it,
    // which keeps the drift between 0.4 and 1.0.
    double drift = 0.7 + 0.3 * std::tanh(40 * lp(rng.Noise()));
    double v = (bp1(rng.Noise()) + 0.4 * bp2(rng.Noise())) * drift;
    b.Add(first + i, v * vol);
  }
}

// A struck, low sound: a sine that starts above hz and drops quickly onto it, with a dull noise on
// top. The noise is multiplied by both decays, so it dies well before the tone. tau sets the
// length too, as seven times tau is rendered.
void Thud(Buffer& b, double start, double hz, double tau, double vol, Rng& rng, double noise = 0.3) {
  const double rate = b.rate;
  Biquad lp(Biquad::LowPass, 1200, 0.7, rate);
  double ph = 0;
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>(tau * 7 * rate); ++i) {
    double t = i / rate;
    ph += kTwoPi * hz * (1 + 1.5 * Decay(t, 0.01)) / rate;
    b.Add(first + i, (std::sin(ph) + noise * lp(rng.Noise()) * Decay(t, tau * 0.3)) * Decay(t, tau) * vol);
  }
}

// harm2 is the level of the octave above, relative to the main tone. The rendered tail of 0.02 s
// matches the release.
void Tone(Buffer& b, double start, double len, double hz, double vol, double harm2 = 0.0) {
  const double rate = b.rate;
  double ph = 0;
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>((len + 0.02) * rate); ++i) {
    double t = i / rate;
    ph += kTwoPi * hz / rate;
    b.Add(first + i, (std::sin(ph) + harm2 * std::sin(2 * ph)) * Env(t, 0.005, len, 0.02) * vol);
  }
}

// The envelope has no held part: the sound rises for `attack` and falls for the rest of len, so
// len must be greater than attack.
void NoiseBurst(Buffer& b, double start, double len, double hz, double q, double vol, Rng& rng,
                double attack = 0.002) {
  const double rate = b.rate;
  Biquad bp(Biquad::BandPass, hz, q, rate);
  int64_t first = static_cast<int64_t>(start * rate);
  for (int64_t i = 0; i < static_cast<int64_t>(len * rate); ++i) {
    double t = i / rate;
    b.Add(first + i, bp(rng.Noise()) * Env(t, attack, 0, len - attack) * vol);
  }
}

// --- Interface ---

Buffer Click() {
  Buffer b = Mono(0.05);
  // A constant seed makes the noise repeat from run to run. Each effect in this program's list
  // that uses noise has a seed of its own, so no two share the same random sequence.
  Rng rng(1);
  NoiseBurst(b, 0, 0.03, 2500, 1.5, 1.0, rng);
  Tone(b, 0, 0.02, 1800, 0.4);
  Done(b, 0.6);
  return b;
}

Buffer Select() {
  Buffer b = Mono(0.07);
  Tone(b, 0, 0.035, 1320, 0.6);
  // Starts 0.01 s before the first tone's length is up, so the two run together. 1760 to 1320 is
  // 4:3, a rising fourth.
  Tone(b, 0.025, 0.03, 1760, 0.4);
  Done(b, 0.45);
  return b;
}

Buffer Beep() {
  Buffer b = Mono(0.25);
  Tone(b, 0, 0.2, 1000, 1.0, 0.1);
  Done(b, 0.5);
  return b;
}

Buffer Cash() {
  // The drawer's clunk, then the bell.
  Buffer b = Mono(1.0);
  Rng rng(2);
  Thud(b, 0, 180, 0.03, 0.6, rng, 1.0);
  NoiseBurst(b, 0.02, 0.05, 3000, 2, 0.4, rng);
  Note(b, 0.08, 0.05, 2093, Inst::Bell, 0.5);
  Note(b, 0.08, 0.05, 2637, Inst::Bell, 0.35);
  Done(b);
  return b;
}

Buffer Achievement() {
  // A short rising fanfare.
  Buffer b = Mono(1.5);
  const int notes[] = {72, 76, 79, 84};
  // The first three notes are short and the fourth, at 0.33 s, is held; the bell below enters at
  // that same moment.
  for (int k = 0; k < 4; ++k) Note(b, k * 0.11, k == 3 ? 0.5 : 0.1, MidiHz(notes[k]), Inst::Lead, 0.5);
  Note(b, 0.33, 0.4, MidiHz(88), Inst::Bell, 0.3);
  Done(b);
  return b;
}

Buffer Newspaper() {
  // Pages rustling: a handful of short noisy crackles.
  Buffer b = Mono(0.7);
  Rng rng(3);
  // The latest start plus the longest crackle is 0.67 s, which fits the 0.7 s buffer.
  for (int k = 0; k < 9; ++k) NoiseBurst(b, rng.Range(0, 0.55), rng.Range(0.03, 0.12), rng.Range(2500, 6000), 0.8,
                                         rng.Range(0.3, 1.0), rng, 0.01);
  Done(b, 0.6);
  return b;
}

Buffer Phone() {
  // Two rings of a two-tone bell.
  Buffer b = Mono(1.6);
  // Each ring lasts 0.35 s, so there is 0.1 s between them; the second ends at 0.8 s and the
  // remaining half of the buffer is silence.
  for (double start : {0.0, 0.45}) {
    for (int i = 0; i < static_cast<int>(0.35 * kFxRate); ++i) {
      double t = i / double(kFxRate);
      double v = (std::sin(kTwoPi * 440 * t) + std::sin(kTwoPi * 480 * t)) * (0.6 + 0.4 * std::sin(kTwoPi * 20 * t));
      b.Add(static_cast<int64_t>(start * kFxRate) + i, v * Env(t, 0.01, 0.32, 0.03));
    }
  }
  Done(b, 0.5);
  return b;
}

Buffer Signature() {
  // A pen's scratch: filtered noise, its pitch following the loops of the hand.
  Buffer b = Mono(0.9);
  Rng rng(4);
  Biquad bp;
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    double hz = 2600 + 1400 * std::sin(kTwoPi * 7 * t) * std::sin(kTwoPi * 1.3 * t);
    // The filter follows the moving pitch in steps of 32 frames, about 1.5 ms, instead of working
    // out new coefficients for each sample. The test holds at i = 0, so the filter is set before
    // its first use.
    if (i % 32 == 0) bp.Set(Biquad::BandPass, hz, 3, kFxRate);
    double stroke = 0.5 + 0.5 * std::sin(kTwoPi * 5.5 * t);
    b.Add(i, bp(rng.Noise()) * stroke * Env(t, 0.03, 0.75, 0.1));
  }
  Done(b, 0.5);
  return b;
}

// --- Referee and crowd ---

Buffer WhistleShort() {
  Buffer b = Mono(0.6);
  Rng rng(5);
  Whistle(b, 0, 0.45, rng);
  Done(b, 0.7);
  return b;
}

Buffer WhistleFinal() {
  Buffer b = Mono(2.0);
  Rng rng(6);
  Whistle(b, 0, 0.25, rng);
  Whistle(b, 0.4, 0.25, rng);
  Whistle(b, 0.8, 1.0, rng);
  Done(b, 0.7);
  return b;
}

Buffer CrowdAmbience() {
  // The 0.6 s beyond the wanted 4.0 s is the material Loop cross-fades into the start.
  Buffer b = Mono(4.6);
  Rng rng(7);
  Murmur(b, 0, 4.6, 1.0, rng, 600);
  Murmur(b, 0, 4.6, 0.6, rng, 1100);
  // Odd shouts from the stands, far away.
  for (int k = 0; k < 6; ++k) {
    double hz = rng.Range(180, 320);
    Crowd(b, rng.Range(0, 4.0), rng.Range(0.2, 0.5), [hz](double) { return hz; }, 700, 1200, 2, 0.15, rng);
  }
  Buffer out = Loop(b, 4.0);
  // Comes after Loop because the cross-fade can change the peak.
  out.Normalise(0.6);
  return out;
}

// A chant: syllables on the beat (pitch as MIDI note, 0 a rest), hand claps between.
Buffer Chant(uint32_t seed, double bpm, const std::vector<std::pair<double, int>>& syllables, double vowel1,
             double vowel2, const std::vector<double>& claps, double beats) {
  // Positions are given in beats: at 120 bpm a beat is 0.5 s, so 8 beats make 4 s, plus 0.5 s for
  // the last sounds to die away.
  double beat = 60.0 / bpm;
  Buffer b = Mono(beats * beat + 0.5);
  Rng rng(seed);
  Murmur(b, 0, beats * beat + 0.5, 0.25, rng);
  for (size_t k = 0; k < syllables.size(); ++k) {
    // A rest makes no sound of its own, but its position still ends the syllable before it.
    if (!syllables[k].second) continue;
    double at = syllables[k].first * beat;
    // A syllable lasts up to the next entry, so the list must be in time order. In chant 1 the
    // note on beat 6 starts at 3.0 s, the rest on beat 7 is at 3.5 s, and the voices hold for 80
    // percent of that, 0.4 s. Without the rest the note would stretch to beat 8.
    double next = k + 1 < syllables.size() ? syllables[k + 1].first * beat : beats * beat;
    double hz = MidiHz(syllables[k].second);
    Crowd(b, at, (next - at) * 0.8, [hz](double) { return hz; }, vowel1, vowel2, 14, 0.5, rng, 0.04, 0.12);
  }
  for (double c : claps) Clap(b, c * beat, 0.5, rng);
  Done(b, 0.7);
  return b;
}

Buffer CrowdChant(int n) {
  // Eight chants: the tunes a crowd sings, each on its own vowel.
  switch (n) {
    case 1: return Chant(11, 120, {{0, 55}, {1, 59}, {2, 62}, {3, 59}, {4, 55}, {5, 59}, {6, 62}, {7, 0}}, 700, 1100, {}, 8);
    case 2: return Chant(12, 110, {{0, 57}, {0.5, 57}, {1, 60}, {2, 57}, {3, 55}, {4, 57}, {4.5, 57}, {5, 60}, {6, 62}, {7, 0}}, 500, 900, {}, 8);
    case 3: return Chant(13, 126, {{0, 60}, {2, 60}, {4, 60}, {6, 0}}, 650, 1050, {1, 1.5, 3, 3.5, 5, 5.5}, 7);
    case 4: return Chant(14, 100, {{0, 52}, {1, 55}, {1.5, 57}, {2, 59}, {3, 57}, {4, 55}, {5, 52}, {6, 0}}, 400, 800, {}, 7);
    case 5: return Chant(15, 132, {{0, 62}, {0.5, 62}, {1, 0}, {1.5, 62}, {2, 64}, {3, 62}, {4, 0}}, 750, 1250, {1, 4, 4.5, 5}, 6);
    case 6: return Chant(16, 116, {{0, 53}, {1, 57}, {2, 60}, {2.5, 57}, {3, 53}, {4, 55}, {5, 57}, {6, 0}}, 600, 1000, {}, 7);
    // The only entry is a rest, so this chant is claps over the murmur, and its vowels have no
    // effect.
    case 7: return Chant(17, 120, {{0, 0}}, 600, 1000, {0, 1, 2, 2.5, 3, 4, 5, 6, 6.5, 7}, 8);
    // Chant 8, and also the answer for any number outside 1 to 7.
    default: return Chant(18, 104, {{0, 59}, {1, 59}, {2, 57}, {3, 55}, {4, 57}, {6, 0}}, 450, 850, {}, 7);
  }
}

Buffer CrowdGoal() {
  // The roar: everyone up at once, then a long cheer dying away.
  Buffer b = Mono(4.5);
  Rng rng(20);
  Murmur(b, 0, 4.3, 0.6, rng, 900);
  // The pitch starts near 320 Hz and sinks towards 260. Start, length and release add up to 4.25
  // s, inside the 4.5 s buffer.
  Crowd(b, 0.05, 3.2, [](double t) { return 260 + 60 * Decay(t, 0.6); }, 800, 1300, 24, 1.0, rng, 0.15, 1.0);
  for (int k = 0; k < 10; ++k) Clap(b, 0.6 + k * 0.21 + rng.Range(0, 0.05), 0.3, rng);
  Done(b, 0.75);
  return b;
}

Buffer CrowdOh() {
  // "Ooh": rising as the ball goes close, falling as it goes wide.
  Buffer b = Mono(1.8);
  Rng rng(21);
  // Half a sine wave takes the pitch from 200 Hz up to 270 at 0.65 s and back to 200 at 1.3 s. The
  // min holds it there during the release; without it the sine would go negative and the pitch
  // would keep falling.
  Crowd(b, 0, 1.3, [](double t) { return 200 + 70 * std::sin(kPi * std::min(t / 1.3, 1.0)); }, 450, 800, 20, 1.0,
        rng, 0.2, 0.4);
  Done(b, 0.7);
  return b;
}

Buffer Boo(double len, uint32_t seed) {
  // The extra 0.4 s is the release passed to Crowd, so a boo of any length can end in full.
  Buffer b = Mono(len + 0.4);
  Rng rng(seed);
  Crowd(b, 0, len, [](double t) { return 135 - 10 * std::min(t, 1.0); }, 380, 750, 22, 1.0, rng, 0.2, 0.4);
  Done(b, 0.7);
  return b;
}

Buffer CrowdCheer() {
  Buffer b = Mono(2.4);
  Rng rng(22);
  Murmur(b, 0, 2.2, 0.5, rng, 1000);
  Crowd(b, 0, 1.7, [](double t) { return 300 + 40 * Decay(t, 0.4); }, 850, 1400, 16, 0.8, rng, 0.1, 0.6);
  for (int k = 0; k < 14; ++k) Clap(b, rng.Range(0, 1.9), 0.35, rng);
  Done(b, 0.7);
  return b;
}

// --- Ball and players ---

Buffer Bounce() {
  Buffer b = Mono(0.25);
  Rng rng(30);
  Thud(b, 0, 95, 0.035, 1.0, rng, 0.5);
  Done(b, 0.6);
  return b;
}

Buffer KickSound() {
  Buffer b = Mono(0.25);
  Rng rng(31);
  Thud(b, 0, 130, 0.04, 1.0, rng, 1.2);
  NoiseBurst(b, 0, 0.02, 1800, 1, 0.8, rng);
  Done(b, 0.8);
  return b;
}

Buffer Post() {
  // The clang of the ball on the woodwork (a metal post: inharmonic ringing).
  Buffer b = Mono(1.2);
  Rng rng(32);
  Thud(b, 0, 110, 0.03, 0.8, rng, 1.0);
  // None of the upper partials is a whole multiple of 420 Hz, which is what makes the ring sound
  // like metal and not like a musical note.
  const double parts[] = {420, 1130, 2070, 3190};
  for (int k = 0; k < 4; ++k)
    for (int64_t i = 0; i < b.Frames(); ++i) {
      double t = i / double(kFxRate);
      // Higher partials are quieter and die sooner: the fourth has a quarter of the first one's
      // level and a quarter of its decay time.
      b.Add(i, std::sin(kTwoPi * parts[k] * t) * Decay(t, 0.5 / (k + 1)) * 0.4 / (k + 1));
    }
  Done(b, 0.75);
  return b;
}

Buffer Slide() {
  // Studs through grass: a noisy swish sliding down.
  Buffer b = Mono(0.6);
  Rng rng(33);
  Biquad bp;
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    // Falls from 3000 Hz to 1200 at the end of the 0.6 s buffer. The centre would reach zero at 1
    // s, so a longer buffer needs a gentler slope.
    if (i % 32 == 0) bp.Set(Biquad::BandPass, 3000 - 3000 * t, 1.0, kFxRate);
    b.Add(i, bp(rng.Noise()) * Env(t, 0.03, 0.3, 0.25));
  }
  Done(b, 0.6);
  return b;
}

// A voice-like grunt: a buzz through vowel formants, its pitch falling.
Buffer Grunt(double len, double hz0, double hz1, double f1, double f2, uint32_t seed, double wobble = 0) {
  Buffer b = Mono(len + 0.05);
  Rng rng(seed);
  Biquad a(Biquad::BandPass, f1, 4, kFxRate), c(Biquad::BandPass, f2, 5, kFxRate);
  double ph = 0;
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    // A straight glide: from 170 to 110 Hz over 0.3 s it passes 140 at 0.15 s. The min keeps the
    // end pitch through the last 0.05 s of the buffer.
    double hz = hz0 + (hz1 - hz0) * std::min(t / len, 1.0);
    // wobble is a fraction of the pitch: 0.08 sways it 8 percent either way, seven times a second.
    hz *= 1 + wobble * std::sin(kTwoPi * 7 * t);
    ph += kTwoPi * hz / kFxRate;
    double s = Saw(ph, 14) + 0.1 * rng.Noise();
    // The held and released parts, 0.6 and 0.4 of len, add up to len, whatever its value.
    b.Add(i, (a(s) + 0.6 * c(s)) * Env(t, 0.02, len * 0.6, len * 0.4));
  }
  Done(b, 0.6);
  return b;
}

Buffer TrainingError() {
  Buffer b = Mono(0.5);
  Note(b, 0, 0.14, MidiHz(52), Inst::Lead, 0.6);
  Note(b, 0.17, 0.22, MidiHz(48), Inst::Lead, 0.6);
  Done(b, 0.55);
  return b;
}

Buffer TrainingSuccess() {
  Buffer b = Mono(0.9);
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Note(b, k * 0.07, 0.12, MidiHz(notes[k]), Inst::Bell, 0.5);
  Done(b, 0.6);
  return b;
}

Buffer TrainingClap() {
  Buffer b = Mono(1.0);
  Rng rng(34);
  for (int k = 0; k < 9; ++k) Clap(b, k * 0.09 + rng.Range(0, 0.03), rng.Range(0.5, 1.0), rng);
  Done(b, 0.6);
  return b;
}

Buffer TrainingReset() {
  Buffer b = Mono(0.35);
  double ph = 0;
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    // Slides down to 375 Hz by the end of the 0.35 s buffer; it would cross zero at 0.6 s.
    ph += kTwoPi * (900 - 1500 * t) / kFxRate;
    b.Add(i, std::sin(ph) * Env(t, 0.01, 0.2, 0.1));
  }
  Done(b, 0.45);
  return b;
}

Buffer Rain() {
  Buffer b = Mono(3.5);
  Rng rng(35);
  Biquad lp(Biquad::LowPass, 2500, 0.5, kFxRate), hp(Biquad::HighPass, 400, 0.5, kFxRate);
  for (int64_t i = 0; i < b.Frames(); ++i) b.Add(i, hp(lp(rng.Noise())) * 0.5);
  // Single drops over the steady hiss, about 46 a second. The last possible one ends at 3.46 s,
  // inside the 3.5 s that Loop folds down to 3.0.
  for (int k = 0; k < 160; ++k) NoiseBurst(b, rng.Range(0, 3.45), 0.01, rng.Range(2000, 5000), 4, rng.Range(0.2, 0.8), rng);
  Buffer out = Loop(b, 3.0);
  out.Normalise(0.5);
  return out;
}

Buffer Skill() {
  // A sparkle sweeping upwards.
  Buffer b = Mono(0.7);
  // Steps of two semitones, from note 79 up to 93.
  for (int k = 0; k < 8; ++k) Note(b, k * 0.04, 0.05, MidiHz(79 + k * 2), Inst::Bell, 0.4, 0);
  Done(b, 0.5);
  return b;
}

Buffer ConeHit() {
  Buffer b = Mono(0.2);
  Rng rng(36);
  Thud(b, 0, 420, 0.03, 1.0, rng, 0.6);
  Done(b, 0.6);
  return b;
}

Buffer ConeSplit() {
  Buffer b = Mono(0.4);
  Rng rng(37);
  // The slow attack of 0.05 s makes the noise swell up to the moment the bell note starts.
  NoiseBurst(b, 0, 0.18, 4000, 1.2, 0.6, rng, 0.05);
  Note(b, 0.05, 0.05, MidiHz(91), Inst::Bell, 0.5);
  Done(b, 0.55);
  return b;
}

Buffer PoleBoing() {
  // A flexible pole springing back: a tone whose pitch wobbles and settles.
  Buffer b = Mono(0.8);
  double ph = 0;
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    // The wobble of up to 120 Hz either way fades with its own, shorter decay, so the pitch comes
    // to rest at 300 Hz while the tone is still sounding.
    ph += kTwoPi * (300 + 120 * std::sin(kTwoPi * 11 * t) * Decay(t, 0.2)) / kFxRate;
    b.Add(i, std::sin(ph) * Decay(t, 0.25));
  }
  Done(b, 0.55);
  return b;
}

Buffer StopWatch() {
  // A second of ticking.
  Buffer b = Mono(1.0);
  Rng rng(38);
  // Ticks alternate between loud and soft. With four of them 0.25 s apart in a buffer of 1 s, the
  // beat stays even if the sound is repeated.
  for (int k = 0; k < 4; ++k) NoiseBurst(b, k * 0.25, 0.012, 4500, 3, k % 2 ? 0.6 : 1.0, rng);
  Done(b, 0.5);
  return b;
}

Buffer StopWatchBeep() {
  Buffer b = Mono(0.3);
  Tone(b, 0, 0.08, 2000, 1.0);
  Tone(b, 0.12, 0.08, 2000, 1.0);
  Done(b, 0.45);
  return b;
}

Buffer Bird(int n) {
  // Chirps: quick sweeps of a whistle-like tone, each bird its own song.
  Buffer b = Mono(1.0);
  Rng rng(40 + n);
  // n sets the song: bird 1 makes 3 chirps rising from 3100 to 4300 Hz, bird 2 makes 4 falling
  // from 3600 to 2400. Odd numbers rise, even ones fall.
  double base = 2600 + 500 * n;
  int chirps = 2 + n;
  for (int k = 0; k < chirps; ++k) {
    // The spacing is drawn anew for each chirp, which makes it uneven. Bird 4 is the tightest fit:
    // its sixth chirp can start at 0.9 s and last 0.09 s in a buffer of 1 s.
    double start = k * rng.Range(0.11, 0.18);
    double len = rng.Range(0.05, 0.09);
    double up = (n % 2) ? 1.0 : -1.0;
    double ph = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(len * kFxRate); ++i) {
      double t = i / double(kFxRate);
      ph += kTwoPi * (base + up * 1200 * t / len) / kFxRate;
      // The half sine over the chirp is zero at both ends, so it starts and stops without a click.
      b.Add(static_cast<int64_t>(start * kFxRate) + i, std::sin(ph) * std::sin(kPi * t / len));
    }
  }
  Done(b, 0.4);
  return b;
}

// --- Casino and stable ---

Buffer CardFlip() {
  Buffer b = Mono(0.1);
  Rng rng(50);
  NoiseBurst(b, 0, 0.06, 3500, 0.9, 1.0, rng, 0.01);
  Done(b, 0.5);
  return b;
}

Buffer FlashBulb() {
  // The pop of the bulb and the whine of the flash recharging.
  Buffer b = Mono(0.7);
  Rng rng(51);
  NoiseBurst(b, 0, 0.05, 2000, 0.7, 1.0, rng);
  double ph = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(0.6 * kFxRate); ++i) {
    double t = i / double(kFxRate);
    ph += kTwoPi * (3000 + 3000 * t) / kFxRate;
    b.Add(static_cast<int64_t>(0.05 * kFxRate) + i, std::sin(ph) * 0.1 * Env(t, 0.05, 0.45, 0.1));
  }
  Done(b, 0.5);
  return b;
}

Buffer Gallop() {
  // Hooves in the three-beat rhythm of a gallop, seamless when looped.
  Buffer b = Mono(1.2);
  b.wrap = true;
  Rng rng(52);
  // Two bars of 0.6 s fill the buffer exactly. The last hoof falls at 0.9 s, 0.3 s before the end,
  // the same gap as between the bars, so the rhythm carries over the seam.
  for (int bar = 0; bar < 2; ++bar)
    for (double off : {0.0, 0.09, 0.18, 0.3}) Thud(b, bar * 0.6 + off, 70 + rng.Range(-8, 8), 0.04, 0.8, rng, 1.0);
  b.Normalise(0.7);
  return b;
}

Buffer RouletteLand() {
  // The ball rattling through the pockets before it settles.
  Buffer b = Mono(0.8);
  Rng rng(53);
  double t = 0, gap = 0.05;
  // Each gap is 20 percent longer than the one before (0.05, 0.06, 0.072 s and so on) and each
  // click is softer, down to 0.3. The eighth click comes at about 0.65 s.
  for (int k = 0; k < 8; ++k) {
    NoiseBurst(b, t, 0.015, 3800, 3, 1.0 - k * 0.1, rng);
    t += gap;
    gap *= 1.2;
  }
  Done(b, 0.55);
  return b;
}

Buffer RouletteHit() {
  Buffer b = Mono(0.06);
  Rng rng(54);
  NoiseBurst(b, 0, 0.02, 4200, 3, 1.0, rng);
  Done(b, 0.5);
  return b;
}

Buffer RouletteSpin() {
  // The ball rolling round the wheel: a rumble with the pockets ticking past.
  Buffer b = Mono(2.3);
  Rng rng(55);
  Biquad lp(Biquad::LowPass, 600, 0.7, kFxRate);
  for (int64_t i = 0; i < b.Frames(); ++i) {
    double t = i / double(kFxRate);
    // Three swells a second make six whole ones in the 2.0 s loop, so the loudness is at the same
    // point on both sides of the seam.
    b.Add(i, lp(rng.Noise()) * (0.8 + 0.2 * std::sin(kTwoPi * 3 * t)));
  }
  for (double t = 0; t < 2.25; t += 0.075) NoiseBurst(b, t, 0.01, 3000, 4, 0.15, rng);
  Buffer out = Loop(b, 2.0);
  out.Normalise(0.5);
  return out;
}

Buffer SlotsArm() {
  // The lever's ratchet.
  Buffer b = Mono(0.55);
  Rng rng(56);
  for (int k = 0; k < 10; ++k) NoiseBurst(b, k * 0.04, 0.012, 2500, 3, 0.8, rng);
  // Lands after the tenth click, which comes at 0.36 s.
  Thud(b, 0.42, 120, 0.03, 0.9, rng);
  Done(b, 0.55);
  return b;
}

Buffer SlotsStop() {
  Buffer b = Mono(0.2);
  Rng rng(57);
  Thud(b, 0, 160, 0.025, 1.0, rng, 0.8);
  NoiseBurst(b, 0, 0.02, 2000, 2, 0.5, rng);
  Done(b, 0.6);
  return b;
}

Buffer SlotsWin() {
  // Bells ringing out a little win.
  Buffer b = Mono(1.6);
  const int notes[] = {76, 79, 84, 79, 84, 88};
  for (int k = 0; k < 6; ++k) Note(b, k * 0.12, 0.1, MidiHz(notes[k]), Inst::Bell, 0.5);
  Done(b, 0.6);
  return b;
}

}  // namespace

std::vector<Piece> EffectPieces() {
  const std::string gs = "GameMedia/Sounds/", cs = "GameMedia/Sounds/Casino/", ms = "EngineMedia/Match/Sounds/";
  // Pairs each output path with the function that makes its sound; no audio is made while the list
  // is built. The entries with parameters are wrapped in lambdas, so that each one can be called
  // without arguments.
  std::vector<Piece> p = {
      {gs + "Click.ogg", Click},
      {gs + "Select.ogg", Select},
      {gs + "Beep.ogg", Beep},
      {gs + "Cash.ogg", Cash},
      {gs + "Achievement.ogg", Achievement},
      {gs + "Newspaper.ogg", Newspaper},
      {gs + "Phone.ogg", Phone},
      {gs + "Signature.ogg", Signature},
      {cs + "CardFlip.ogg", CardFlip},
      {cs + "FlashBulb.ogg", FlashBulb},
      {cs + "Gallop.ogg", Gallop},
      {cs + "RouletteLand.ogg", RouletteLand},
      {cs + "RouletteHit.ogg", RouletteHit},
      {cs + "RouletteSpin.ogg", RouletteSpin},
      {cs + "SlotsArm.ogg", SlotsArm},
      {cs + "SlotsStop.ogg", SlotsStop},
      {cs + "SlotsWin.ogg", SlotsWin},
      {ms + "Whistle.ogg", WhistleShort},
      {ms + "WhistleFinal.ogg", WhistleFinal},
      {ms + "CrowdAmbience.ogg", CrowdAmbience},
      {ms + "CrowdGoal.ogg", CrowdGoal},
      {ms + "CrowdOh.ogg", CrowdOh},
      {ms + "CrowdBoo.ogg", [] { return Boo(2.2, 23); }},
      {ms + "CrowdBooShort.ogg", [] { return Boo(0.8, 24); }},
      {ms + "CrowdCheer.ogg", CrowdCheer},
      {ms + "Bounce.ogg", Bounce},
      {ms + "Kick.ogg", KickSound},
      {ms + "Post.ogg", Post},
      {ms + "Slide.ogg", Slide},
      {ms + "Oof.ogg", [] { return Grunt(0.3, 170, 110, 600, 1000, 60); }},
      {ms + "BoozedUp.ogg", [] { return Grunt(0.7, 110, 85, 500, 900, 61, 0.08); }},
      {ms + "TrainingError.ogg", TrainingError},
      {ms + "TrainingSuccess.ogg", TrainingSuccess},
      {ms + "TrainingClap.ogg", TrainingClap},
      {ms + "TrainingReset.ogg", TrainingReset},
      {ms + "Rain.ogg", Rain},
      {ms + "Skill.ogg", Skill},
      {ms + "ConeHit.ogg", ConeHit},
      {ms + "ConeSplit.ogg", ConeSplit},
      {ms + "PoleBoing.ogg", PoleBoing},
      {ms + "StopWatch.ogg", StopWatch},
      {ms + "StopWatchBeep.ogg", StopWatchBeep},
  };
  // n is captured by value because the function runs after this loop has ended; a reference would
  // point to a variable that no longer exists.
  for (int n = 1; n <= 8; ++n) p.push_back({ms + "CrowdChant" + std::to_string(n) + ".ogg", [n] { return CrowdChant(n); }});
  // Four is also the most that Bird's 1 s buffer can hold, as each higher number adds a chirp.
  for (int n = 1; n <= 4; ++n) p.push_back({ms + "Bird" + std::to_string(n) + ".ogg", [n] { return Bird(n); }});
  return p;
}

}  // namespace snd
