// The music: short pieces of four bars. The looping ones wrap their ringing tails round to the
// start, so they join seamlessly; the intro ends on a held chord and fades.
#include "Tracks.h"

#include "Instruments.h"

namespace snd {

namespace {

// Sample frames per second. The song buffers are made at this rate and the length of Intro's fade
// is counted from it, so the two must agree.
constexpr int kMusicRate = 44100;

struct Chord {
  int root;  // MIDI note of the chord's root (around octave 3-4)
  std::vector<int> tones;  // semitones above the root
};

// Index 0 is the root, 1 the third, 2 the fifth and, in the four-note chords, 3 the seventh. The
// arpeggios index only 0 to 2, so they work with triads and sevenths alike.
const std::vector<int> kMajor{0, 4, 7}, kMinor{0, 3, 7}, kMaj7{0, 4, 7, 11}, kMin7{0, 3, 7, 10},
    kDom7{0, 4, 7, 10};

struct Song {
  Buffer b;
  double beat;  // seconds per beat
  // Starts from the same constant in each Song, so a track's drum sounds do not depend on which
  // tracks were rendered before it.
  Rng rng{12345};
  // The length is four beats a bar plus the tail in seconds: 4 bars at 120 bpm give 16 * 0.5 = 8
  // seconds. b is declared before beat and so is built first, which is why its length is worked
  // out from bpm and not from beat.
  Song(double bpm, int bars, bool loop, double tail = 0.0)
      : b(kMusicRate, 2, bars * 4 * 60.0 / bpm + tail, loop), beat(60.0 / bpm) {}
  double At(double beats) const { return beats * beat; }
  // Start and length both come in beats and are turned into seconds here, so a change of tempo
  // moves and stretches the notes together.
  void N(double beats, double len, int midi, Inst inst, double vol, double pan = 0.0) {
    Note(b, At(beats), At(len), MidiHz(midi), inst, vol, pan);
  }
  void ChordNotes(double beats, double len, const Chord& c, int octaveshift, Inst inst, double vol,
                  double spread = 0.3) {
    for (size_t k = 0; k < c.tones.size(); ++k) {
      // Spreads the tones evenly from left to right: with spread 0.3, three tones sit at -0.3, 0
      // and 0.3. A single tone goes to the centre, since size - 1 would then be a zero divisor.
      double pan = c.tones.size() > 1 ? -spread + 2 * spread * k / (c.tones.size() - 1) : 0.0;
      N(beats, len, c.root + 12 * octaveshift + c.tones[k], inst, vol, pan);
    }
  }
};

// A melody as (beat, length in beats, MIDI note); note 0 is a rest.
struct M {
  double at, len;
  int note;
};

// Beats count from the start of the piece, not of the bar, so bar 2 of a line begins at beat 8.
void Melody(Song& s, const std::vector<M>& line, Inst inst, double vol, double pan = 0.0) {
  for (const M& m : line)
    if (m.note) s.N(m.at, m.len, m.note, inst, vol, pan);
}

Buffer Intro() {
  // C major, gentle: pad, rippling electric piano, a simple tune; a final held chord fades.
  Song s(108, 5, false, 1.5);
  const Chord prog[] = {{60, kMajor}, {57, kMinor}, {53, kMajor}, {55, kMajor}, {60, kMaj7}};
  for (int bar = 0; bar < 5; ++bar) {
    const Chord& c = prog[bar];
    // The last chord lasts half a beat past the end of bar 4, into the 1.5 second tail that the
    // Song was given for it.
    s.ChordNotes(bar * 4, bar == 4 ? 4.5 : 4, c, 0, Inst::Pad, 0.10);
    s.N(bar * 4, bar == 4 ? 4.5 : 3.8, c.root - 12, Inst::Bass, 0.22);
    if (bar < 4) {
      for (int e = 0; e < 8; ++e) {
        // Picks tones 0, 1, 2, 1 and then 1, 2, 0, 1 an octave higher. Over the first chord (root
        // 60) that plays 72, 76, 79, 76, 88, 91, 84, 88.
        int tone = c.tones[(e % 4 == 3) ? 1 : e % 3] + (e >= 4 ? 12 : 0);
        s.N(bar * 4 + e * 0.5, 0.45, c.root + 12 + tone, Inst::EPiano, 0.09, e % 2 ? 0.35 : -0.35);
      }
    } else {
      s.ChordNotes(16, 4.5, c, 1, Inst::EPiano, 0.08, 0.5);
    }
  }
  Melody(s,
         {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72},
          {4, 1, 72}, {5, 1, 74}, {6, 2, 76},
          {8, 1.5, 77}, {9.5, 0.5, 76}, {10, 1, 74}, {11, 1, 72},
          {12, 2, 74}, {14, 1, 71}, {15, 1, 74},
          {16, 4.5, 72}},
         Inst::Vibes, 0.16, 0.1);
  // Fade the last two seconds.
  int64_t n = s.b.Frames(), f = static_cast<int64_t>(2.0 * kMusicRate);
  // The gain falls from 1 at frame n - f to 1/f at the last frame. The buffer must be longer than
  // the fade, or i would start below zero; here it is about 12.6 seconds. Left and right samples
  // alternate, hence the two indices.
  for (int64_t i = n - f; i < n; ++i) {
    float k = static_cast<float>(n - i) / f;
    s.b.data[i * 2] *= k;
    s.b.data[i * 2 + 1] *= k;
  }
  s.b.Normalise(0.7);
  return s.b;
}

Buffer Main() {
  // D major, bright and upbeat: the theme of the career screens.
  Song s(120, 4, true);
  const Chord prog[] = {{62, kMajor}, {57, kMajor}, {59, kMinor}, {55, kMajor}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = prog[bar];
    double b0 = bar * 4;
    s.ChordNotes(b0, 3.9, c, 0, Inst::Pad, 0.07);
    // The last off-beat jumps up an octave to push into the next bar: over the D chord the bass
    // plays 38 four times and then 50.
    for (double off : {0.0, 1.5, 2.0, 3.0, 3.5})
      s.N(b0 + off, 0.45, c.root - 24 + (off == 3.5 ? 12 : 0), Inst::Bass, 0.30);
    // Kick on beats 0 and 2, snare on 1 and 3, with a hi-hat on the beat and a louder one halfway
    // to the next.
    for (int q = 0; q < 4; ++q) {
      if (q % 2 == 0) Kick(s.b, s.At(b0 + q), 0.55);
      else Snare(s.b, s.At(b0 + q), 0.28, s.rng);
      HiHat(s.b, s.At(b0 + q), 0.10, false, s.rng);
      HiHat(s.b, s.At(b0 + q + 0.5), 0.14, q == 3, s.rng);
    }
    for (double off : {1.0, 3.0}) s.ChordNotes(b0 + off, 0.4, c, 1, Inst::EPiano, 0.06, 0.5);
  }
  Melody(s,
         {{0, 1, 69}, {1, 0.5, 66}, {1.5, 0.5, 69}, {2, 2, 74},
          {4, 1.5, 73}, {5.5, 0.5, 71}, {6, 2, 69},
          {8, 1, 71}, {9, 1, 74}, {10, 1, 78}, {11, 1, 76},
          {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 1, 67}, {15, 1, 69}},
         Inst::Lead, 0.13, 0.05);
  s.b.Normalise(0.7);
  return s.b;
}

Buffer Training1() {
  // A minor, driving: pumping bass, four-on-the-floor, a quick arpeggio.
  Song s(128, 4, true);
  const Chord prog[] = {{57, kMinor}, {53, kMajor}, {60, kMajor}, {55, kMajor}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = prog[bar];
    double b0 = bar * 4;
    s.ChordNotes(b0, 3.9, c, 0, Inst::Pad, 0.05);
    // The fourth and eighth notes of the bar jump up an octave, which gives the bass its pumping
    // feel.
    for (int e = 0; e < 8; ++e) s.N(b0 + e * 0.5, 0.4, c.root - 24 + (e % 4 == 3 ? 12 : 0), Inst::Bass, 0.28);
    for (int q = 0; q < 4; ++q) {
      Kick(s.b, s.At(b0 + q), 0.6);
      if (q % 2) Clap(s.b, s.At(b0 + q), 0.25, s.rng);
      HiHat(s.b, s.At(b0 + q + 0.5), 0.16, true, s.rng);
    }
    const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    // Sixteen quarter-beat steps run the pattern twice, the second time an octave up, swinging
    // from left to right. The first bar (root 57) starts 69, 72, 76, 72, 69, 76, 72, 76.
    for (int x = 0; x < 16; ++x) {
      int tone = c.tones[pattern[x % 8]] + (x >= 8 ? 12 : 0);
      s.N(b0 + x * 0.25, 0.2, c.root + 12 + tone, Inst::Pluck, 0.10, x % 2 ? 0.4 : -0.4);
    }
  }
  s.b.Normalise(0.7);
  return s.b;
}

Buffer Training2() {
  // E minor, syncopated and a little funky: stabs on the off-beats.
  Song s(112, 4, true);
  const Chord prog[] = {{52, kMin7}, {52, kMin7}, {48, kMaj7}, {50, kDom7}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = prog[bar];
    double b0 = bar * 4;
    // Beat 1.5 plays the octave and 3.5 the fifth: the first bar gives 40, 40, 52, 40, 40, 47.
    for (double off : {0.0, 0.75, 1.5, 2.5, 3.0, 3.5})
      s.N(b0 + off, 0.3, c.root - 12 + (off == 1.5 ? 12 : off == 3.5 ? 7 : 0), Inst::Bass, 0.30);
    for (double off : {0.0, 1.5, 2.5}) Kick(s.b, s.At(b0 + off), 0.55);
    for (double off : {1.0, 3.0}) Snare(s.b, s.At(b0 + off), 0.3, s.rng);
    for (int x = 0; x < 16; ++x) HiHat(s.b, s.At(b0 + x * 0.25), x % 2 ? 0.06 : 0.11, false, s.rng);
    for (double off : {0.5, 1.75, 2.5, 3.5}) s.ChordNotes(b0 + off, 0.2, c, 1, Inst::EPiano, 0.07, 0.6);
  }
  // The tune answers only in the second half of bars 0, 2 and 3; bar 1 is left to the rhythm.
  Melody(s, {{2, 0.5, 71}, {2.5, 0.5, 74}, {3, 1, 76}, {10, 0.5, 79}, {10.5, 0.5, 78}, {11, 1, 76},
             {14, 0.5, 74}, {14.5, 0.5, 72}, {15, 1, 71}},
         Inst::Pluck, 0.14, -0.2);
  s.b.Normalise(0.7);
  return s.b;
}

Buffer Shopping() {
  // F major sevenths, relaxed: electric piano, soft brushes, a light vibraphone tune.
  Song s(100, 4, true);
  const Chord prog[] = {{53, kMaj7}, {50, kMin7}, {55, kMin7}, {48, kDom7}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = prog[bar];
    double b0 = bar * 4;
    s.ChordNotes(b0, 1.4, c, 0, Inst::EPiano, 0.08, 0.4);
    s.ChordNotes(b0 + 2.5, 1.2, c, 0, Inst::EPiano, 0.07, 0.4);
    s.N(b0, 1.8, c.root - 12, Inst::Bass, 0.28);
    // Seven semitones up, so the bass alternates root and fifth: 41 then 48 in the first bar.
    s.N(b0 + 2, 1.8, c.root - 12 + 7, Inst::Bass, 0.26);
    for (int e = 0; e < 8; ++e) HiHat(s.b, s.At(b0 + e * 0.5), e % 2 ? 0.05 : 0.08, false, s.rng);
    Kick(s.b, s.At(b0), 0.35);
    Kick(s.b, s.At(b0 + 2.5), 0.25);
  }
  Melody(s,
         {{0, 1, 76}, {1, 1, 77}, {2, 2, 81},
          {4, 1, 77}, {5, 1, 74}, {6, 2, 72},
          {8, 1, 74}, {9, 1, 77}, {10, 1.5, 79}, {11.5, 0.5, 77},
          {12, 2, 76}, {14, 1, 72}, {15, 1, 70}},
         Inst::Vibes, 0.13, 0.2);
  s.b.Normalise(0.7);
  return s.b;
}

Buffer Casino() {
  // A minor lounge with a swing: walking bass, ride cymbal, vibraphone.
  Song s(96, 4, true);
  const Chord prog[] = {{57, kMin7}, {50, kDom7}, {55, kMaj7}, {48, kMaj7}};
  // One row of MIDI notes per bar, played an octave lower than written. The closing 44 lies a
  // semitone under the opening 45, so the line leads back into the start when the loop repeats.
  const int walk[4][4] = {{45, 48, 52, 55}, {50, 54, 57, 56}, {55, 59, 50, 52}, {48, 52, 55, 44}};
  // Places an off-beat two thirds of the way through its beat instead of halfway; at 96 bpm that
  // is about 0.42 seconds after the beat.
  const double swing = 2.0 / 3.0;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = prog[bar];
    double b0 = bar * 4;
    for (int q = 0; q < 4; ++q) s.N(b0 + q, 0.85, walk[bar][q] - 12, Inst::Bass, 0.32);
    for (double off : {0.0, 1.0, 1.0 + swing, 2.0, 3.0, 3.0 + swing}) Ride(s.b, s.At(b0 + off), 0.10, s.rng);
    for (double off : {1.0, 3.0}) HiHat(s.b, s.At(b0 + off), 0.08, false, s.rng);
    s.ChordNotes(b0 + swing, 0.6, c, 0, Inst::EPiano, 0.06, 0.4);
    s.ChordNotes(b0 + 2 + swing, 0.5, c, 0, Inst::EPiano, 0.05, 0.4);
  }
  Melody(s,
         {{0, 1.5, 76}, {1 + swing, 0.4, 74}, {2, 2, 72},
          {4, 1, 72}, {5, 0.6, 74}, {5 + swing, 0.4, 72}, {6, 2, 69},
          {8, 1, 71}, {9, 1, 74}, {10, 2, 78},
          {12, 1, 76}, {13, 1, 72}, {14, 2, 71}},
         Inst::Vibes, 0.14, -0.15);
  s.b.Normalise(0.7);
  return s.b;
}

}  // namespace

// Each entry holds the function and not its buffer, so nothing is rendered until make is called.
std::vector<Piece> MusicPieces() {
  return {
      {"Inc/Music/Intro.ogg", Intro},
      {"Inc/Music/Main.ogg", Main},
      {"Inc/Music/Training_Loop1.ogg", Training1},
      {"Inc/Music/Training_Loop2.ogg", Training2},
      {"Inc/Music/Shopping_Loop1.ogg", Shopping},
      {"Inc/Music/Casino_Loop1.ogg", Casino},
  };
}

}  // namespace snd
