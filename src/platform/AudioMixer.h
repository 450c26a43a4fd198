// The software mixer behind the SDL back end: voices mixed into 16-bit stereo at one rate.
// Kept apart from SDL so the mixing itself can be driven and checked directly.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Audio.h"

namespace kv {

class TSoundStream;

class TMixer {
 public:
  struct Voice {
    Sound sound;  // held while attached so the samples stay alive
    const int16_t* data = nullptr;
    uint64_t frames = 0;
    int channels = 1;
    uint64_t pos = 0;   // 32.32 fixed-point frame position
    uint64_t step = 0;  // 32.32 frames per output frame
    bool loop = false;
    bool active = false;
    bool paused = false;
    bool orphan = false;  // its channel is gone; removed once it ends
    float lgain = 1.0f, rgain = 1.0f;
    // A streamed sound: data is a window of its samples that the mixing moves along, decoding the
    // next piece as it reaches the window's end (frames is the window's length and pos is within
    // it), until a one-shot's stream has ended.
    std::unique_ptr<TSoundStream> stream;
    std::vector<int16_t> window;
    bool streamended = false;
  };

  // The window of a streamed sound, in frames.
  static constexpr size_t kStreamWindow = 4096;

  // rate: output frames per second; maxframes: the largest block Mix is asked for at once
  // (larger requests are mixed in pieces, so the audio thread never allocates).
  TMixer(int rate, int maxframes);

  std::shared_ptr<Voice> NewVoice();
  // The channel lets go of its voice: a one-shot sound still under way plays out first.
  void Release(const std::shared_ptr<Voice>& v);

  void Play(Voice& v, const Sound& sound, bool paused);
  void Stop(Voice& v);
  void Pause(Voice& v);
  void Resume(Voice& v);
  bool Playing(const Voice& v);
  void SetGains(Voice& v, float volume, float pan);

  // Fills out with frames stereo frames (interleaved L, R); called on the audio thread.
  void Mix(int16_t* out, int frames);

  int Rate() const { return rate_; }
  size_t VoiceCount();

 private:
  void MixBlock(int16_t* out, int frames);
  void MixStream(Voice& v, float* acc, int frames);
  static void Slide(Voice& v);
  static void AddFrame(const Voice& v, uint64_t f0, uint64_t f1, float* pair);
  void ReapLocked(std::vector<std::shared_ptr<Voice>>& dead);

  int rate_;
  std::mutex m_;
  std::vector<std::shared_ptr<Voice>> voices_;
  std::vector<float> acc_;
};

}  // namespace kv
