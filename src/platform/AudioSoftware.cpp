// The software mixer on SDL audio: used when OpenAL cannot start.
#include <SDL.h>

#include "platform/AudioDriver.h"
#include "platform/AudioMixer.h"

namespace kv {

namespace {

constexpr int kMixRate = 44100;
// At 44100 Hz a block of 1024 frames lasts about 23 ms, which is how often SDL asks for more.
constexpr int kMixFrames = 1024;

struct SoftState {
  SDL_AudioDeviceID device = 0;
  bool open = false;
  TMixer mixer{kMixRate, kMixFrames * 4};
};

// Runs on SDL's audio thread, with the raw state pointer given as userdata when the device was
// opened.
void MixCallback(void* user, Uint8* stream, int len) {
  auto* st = static_cast<SoftState*>(user);
  // SDL counts bytes and the mixer counts frames: a stereo 16-bit frame is 4 bytes, so len 4096
  // asks for 1024 frames.
  st->mixer.Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

class SoftChannel : public TSoundChannel {
 public:
  explicit SoftChannel(std::shared_ptr<SoftState> st) : st_(std::move(st)), voice_(st_->mixer.NewVoice()) {}
  // The shared state keeps the mixer alive, so a channel may outlive its driver and still release
  // its voice here.
  ~SoftChannel() override { st_->mixer.Release(voice_); }

  void Play(const Sound& sound, bool paused) override {
    if (!st_->open || !sound) return;
    st_->mixer.Play(*voice_, sound, paused);
  }
  void Stop() override { st_->mixer.Stop(*voice_); }
  void Pause() override { st_->mixer.Pause(*voice_); }
  void Resume() override {
    if (st_->open) st_->mixer.Resume(*voice_);
  }
  // Once the driver has closed, no callback moves the voice on, so a sound cut off midway must not
  // count as playing or a caller waiting for its end would wait forever.
  bool Playing() override { return st_->open && st_->mixer.Playing(*voice_); }
  void SetVolume(float volume) override {
    volume_ = volume;
    // The mixer takes volume and pan together, so each setter passes the other's last value along.
    st_->mixer.SetGains(*voice_, volume_, pan_);
  }
  void SetPan(float pan) override {
    pan_ = pan;
    st_->mixer.SetGains(*voice_, volume_, pan_);
  }

 private:
  std::shared_ptr<SoftState> st_;
  std::shared_ptr<TMixer::Voice> voice_;
};

class SoftwareDriver : public TAudioDriver {
 public:
  explicit SoftwareDriver(std::shared_ptr<SoftState> st, std::string sysname)
      : st_(std::move(st)), sysname_(std::move(sysname)) {}
  ~SoftwareDriver() override {
    // Closing the device waits for the callback, so the mixer is idle afterwards.
    SDL_CloseAudioDevice(st_->device);
    st_->open = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::string Name() const override { return std::string(kAudioSoftware); }
  std::string Detail() const override { return sysname_; }
  SoundChannel AllocChannel() override { return std::make_shared<SoftChannel>(st_); }

 private:
  std::shared_ptr<SoftState> st_;
  std::string sysname_;
};

}  // namespace

std::unique_ptr<TAudioDriver> OpenSoftwareDriver() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto st = std::make_shared<SoftState>();
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kMixFrames;
  want.callback = MixCallback;
  // A raw pointer: the driver's shared hold on the state must last until the device is closed, as
  // its destructor ensures.
  want.userdata = st.get();
  SDL_AudioSpec have{};
  // No format changes allowed: SDL converts to the device, the mixer always sees its own format.
  st->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (st->device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  st->open = true;
  const char* sys = SDL_GetCurrentAudioDriver();
  auto drv = std::make_unique<SoftwareDriver>(st, sys ? sys : "");
  // SDL opens a device paused, so the callback first runs here, once the state is open and the
  // driver owns it.
  SDL_PauseAudioDevice(st->device, 0);
  return drv;
}

}  // namespace kv
