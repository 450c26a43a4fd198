// Inside the audio layer: what every back end provides. Game code uses platform/Audio.h only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace kv {

// What a back end hangs on a sound (see TSound::driverdata); generation tells whose it is.
struct TDriverData {
  virtual ~TDriverData() = default;
  uint64_t generation = 0;
};

class TAudioDriver {
 public:
  virtual ~TAudioDriver() = default;
  virtual std::string Name() const = 0;
  // For the log: the device or system driver behind the back end.
  virtual std::string Detail() const { return {}; }
  virtual SoundChannel AllocChannel() = 0;
  // Stops mixing while no channel plays; the next play wakes the device.
  virtual void Rest() {}
  virtual bool Resting() const { return false; }
};

// A streamed sound's samples, decoded a piece at a time from its file's bytes for a back end
// that plays it (TSound::Streamed). A looping sound goes round from its end to its start
// without a gap. Not for use from two threads at once.
class TSoundStream {
 public:
  // Null unless the sound is streamed and its bytes open as it was loaded.
  static std::unique_ptr<TSoundStream> Open(const TSound& sound);
  ~TSoundStream();
  // Decodes up to frames frames into out (room for frames * channels samples): fewer only when a
  // one-shot has reached its end (none once there) or its data is damaged from there on.
  size_t Read(int16_t* out, size_t frames);
  // Moves to a frame (taken round the length for a loop): the next Read starts there.
  bool Seek(int64_t frame);
  int Channels() const;

 private:
  struct Impl;
  explicit TSoundStream(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// What OpenAL holds for a channel's source, read back from the library: the back end tells it a
// gain or pan only when that changes, and this shows what the mixer really uses. False for a
// channel of another back end, or one without a source.
struct TSourceSettings {
  float gain = 0;
  float x = 0, y = 0, z = 0;  // the source's place round the listener (x is the pan)
};
bool ReadOpenALSource(const SoundChannel& channel, TSourceSettings& out);

// Each returns null when its back end cannot start here.
std::unique_ptr<TAudioDriver> OpenOpenALDriver();
std::unique_ptr<TAudioDriver> OpenSoftwareDriver();
std::unique_ptr<TAudioDriver> OpenSilentDriver();

// NaN counts as silence / centre.
inline float ClampGain(float v) { return !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v; }
inline float ClampPan(float p) { return p != p ? 0.0f : p < -1.0f ? -1.0f : p > 1.0f ? 1.0f : p; }

}  // namespace kv
