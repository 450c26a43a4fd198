// Sounds and playback channels. Sounds are decoded whole into memory, except streamed ones (the
// music), decoded a little ahead of what is heard; channels play one sound at a time with their
// own volume and pan, and can be paused, resumed, stopped and asked whether they are playing.
// A streamed sound keeps every rule below.
//
// The back end is chosen once (OpenAL, else a software mixer on SDL audio, else silence) and
// game code never sees which one runs: all of them follow the rules below.
//  - Playing a sound on a channel replaces whatever the channel was doing and starts at the
//    beginning; volume and pan belong to the channel and carry over to the next sound.
//  - A channel is "playing" while it has a sound that has not reached its end and it is not
//    paused. A looping sound plays until it is stopped.
//  - A paused (or cued) channel keeps its place; resuming continues from there.
//  - A stopped channel can play again. A sound started on a channel that is then dropped plays
//    to its end; a looping one stops with its last channel reference.
//  - The silent back end measures playing time on the game clock (platform/Clock.h), so game
//    logic that waits on a channel behaves alike with and without a sound card.
// Null sounds and null channels are accepted everywhere and do nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Stream.h"

namespace kv {

// LoadSound flags. A streamed sound (music) keeps its file's bytes under every back end and is
// played by decoding a small piece ahead of what is heard, never whole.
constexpr int SOUND_LOOP = 1;
constexpr int SOUND_STREAM = 2;

struct TDriverData;
struct TEncodedSound;

// A sound: 16-bit signed samples, channels interleaved (1 mono or 2 stereo). A sound read from a
// file while the silent back end runs is not decoded until something asks for its samples:
// silence only needs its length, and decoding is most of the cost of loading it. Under OpenAL it
// keeps its file's bytes too, and its samples are decoded only into OpenAL's buffer (DecodeInto,
// else DecodedCopy), which holds them for as long as the sound lives: the bytes are a tenth of
// the samples. The software mixer reads the samples through Samples().
struct TSound {
  // The samples once decoded (Samples() decodes a sound that waits for it).
  mutable std::vector<int16_t> samples;
  int channels = 1;
  int rate = 44100;
  bool loop = false;
  // Loaded with SOUND_STREAM: played a piece at a time from its bytes while they are kept.
  bool stream = false;

  int64_t Frames() const;
  // Length in whole milliseconds, rounded down.
  int64_t LengthMs() const { return rate > 0 ? Frames() * 1000 / rate : 0; }
  // The samples, decoded now when the sound was loaded undecoded.
  const std::vector<int16_t>& Samples() const;
  // Whether the samples are still to be decoded.
  bool Undecoded() const { return encoded != nullptr; }
  // Whether the back ends play it a piece at a time (see SOUND_STREAM).
  bool Streamed() const { return stream && encoded != nullptr; }
  // The samples, decoded afresh from the file's bytes when the sound is undecoded, which it stays.
  std::vector<int16_t> DecodedCopy() const;
  // An undecoded sound's samples decoded straight into out, room for count of them (a back end's
  // own memory, so that no copy is made on the way): false, and out's contents undefined, unless
  // they decode to exactly count, as DecodedCopy would give them.
  bool DecodeInto(int16_t* out, size_t count) const;

  // The file's bytes and its length in frames while undecoded.
  mutable std::shared_ptr<TEncodedSound> encoded;

  // What the running back end keeps for this sound (an OpenAL buffer); freed with the sound.
  mutable std::shared_ptr<TDriverData> driverdata;
};
using Sound = std::shared_ptr<TSound>;

// A playback channel. Use the free functions below, which also accept null channels.
class TSoundChannel {
 public:
  virtual ~TSoundChannel() = default;
  virtual void Play(const Sound& sound, bool paused) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual bool Playing() = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetPan(float pan) = 0;
  float Volume() const { return volume_; }
  float Pan() const { return pan_; }

 protected:
  float volume_ = 1.0f;  // as set (effective gain is clamped to 0..1)
  float pan_ = 0.0f;     // -1 left .. 1 right
};
using SoundChannel = std::shared_ptr<TSoundChannel>;

// --- Decoding (Ogg Vorbis through vorbisfile) ---

// Opens path through OpenFile (so embedded assets and "\" paths work) and decodes it whole;
// under the silent back end and OpenAL, and for a streamed sound under any, only its headers are
// read now and the rest when its samples are first asked for (a streamed one is decoded as it
// plays). Null when the file is missing or is not a decodable Ogg Vorbis stream.
Sound LoadSound(const String& path, int flags = 0);
// Decodes from the stream's current position to its end.
Sound LoadSound(TStream& stream, int flags = 0);
// A sound made from samples in memory (generated media, tests). Null for bad arguments.
Sound CreateSound(std::vector<int16_t> samples, int channels, int rate, int flags = 0);

// --- Encoding (libvorbisenc): used by our media generator and by tests ---

// Encodes interleaved 16-bit samples as an Ogg Vorbis stream at the given VBR quality (-0.1..1).
// Empty on failure. The same input always gives the same bytes.
std::vector<uint8_t> EncodeOggVorbis(const int16_t* samples, int64_t frames, int channels, int rate,
                                     float quality = 0.3f);

// --- Back ends ---

// The names SetAudioDriver accepts and AudioDriverName reports.
inline constexpr std::string_view kAudioOpenAL = "OpenAL";
inline constexpr std::string_view kAudioSoftware = "Software";
inline constexpr std::string_view kAudioSilent = "Silent";

// Chooses the back end once: OpenAL (default device, then "Generic Hardware", then "Generic
// Software"), else the software mixer, else silence. Logs the choice. Always succeeds.
void InitAudio();
// Switches to one named back end; false (and the previous back end kept) when it cannot open.
// Channels made under an earlier back end fall silent and report not playing.
bool SetAudioDriver(std::string_view name);
// The running back end; silence until one is chosen.
std::string AudioDriverName();
// Closes the running back end and returns to silence.
void CloseAudio();
// Once a frame: a device with nothing playing stops mixing (OpenAL's mixer thread otherwise mixes
// silence for a whole idle menu) until a channel plays again.
void RestAudioWhileSilent();
// True while the device rests so.
bool AudioResting();

// --- Channels ---

SoundChannel AllocChannel();
// Plays the sound on the channel (a new channel when none is given); returns that channel.
// A null sound does nothing and returns the channel as given.
SoundChannel PlaySound(const Sound& sound, const SoundChannel& channel = nullptr);
// As PlaySound, but the channel starts paused at the beginning until ResumeChannel.
SoundChannel CueSound(const Sound& sound, const SoundChannel& channel = nullptr);
void StopChannel(const SoundChannel& channel);
void PauseChannel(const SoundChannel& channel);
void ResumeChannel(const SoundChannel& channel);
void SetChannelVolume(const SoundChannel& channel, float volume);
void SetChannelPan(const SoundChannel& channel, float pan);
bool ChannelPlaying(const SoundChannel& channel);

}  // namespace kv
