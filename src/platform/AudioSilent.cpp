// Silence: nothing is heard, but a channel plays for the sound's real length on the game clock,
// because game logic waits on channels (the card dealer waits for the effects channel).
#include "platform/AudioDriver.h"
#include "platform/Clock.h"

namespace kv {

namespace {

struct SilentState {
  bool open = true;
};

class SilentChannel : public TSoundChannel {
 public:
  explicit SilentChannel(std::shared_ptr<SilentState> st) : st_(std::move(st)) {}

  void Play(const Sound& sound, bool paused) override {
    if (!st_->open || !sound) return;
    sound_ = sound;
    playedms_ = 0;
    paused_ = paused;
    resumedat_ = MilliSecs();
  }
  void Stop() override {
    sound_.reset();
    paused_ = false;
  }
  void Pause() override {
    if (!Playing()) return;
    playedms_ = Elapsed();
    paused_ = true;
  }
  void Resume() override {
    if (!sound_ || !paused_) return;
    paused_ = false;
    resumedat_ = MilliSecs();
  }
  bool Playing() override {
    if (!st_->open || !sound_ || paused_) return false;
    if (sound_->loop) return true;
    // Playing while elapsed < frames / rate, compared exactly in whole numbers.
    if (Elapsed() * sound_->rate < sound_->Frames() * 1000) return true;
    sound_.reset();  // ended: a later Resume must not bring it back
    return false;
  }
  void SetVolume(float volume) override { volume_ = volume; }
  void SetPan(float pan) override { pan_ = pan; }

 private:
  int64_t Elapsed() const {
    // The clock is a wrapping 32-bit millisecond count; a clock set back counts as no time.
    int32_t d = static_cast<int32_t>(static_cast<uint32_t>(MilliSecs()) - static_cast<uint32_t>(resumedat_));
    return playedms_ + (d > 0 ? d : 0);
  }

  std::shared_ptr<SilentState> st_;
  Sound sound_;
  int64_t playedms_ = 0;  // played before the last resume
  int32_t resumedat_ = 0;
  bool paused_ = false;
};

class SilentDriver : public TAudioDriver {
 public:
  SilentDriver() : st_(std::make_shared<SilentState>()) {}
  ~SilentDriver() override { st_->open = false; }
  std::string Name() const override { return std::string(kAudioSilent); }
  SoundChannel AllocChannel() override { return std::make_shared<SilentChannel>(st_); }

 private:
  std::shared_ptr<SilentState> st_;
};

}  // namespace

std::unique_ptr<TAudioDriver> OpenSilentDriver() { return std::make_unique<SilentDriver>(); }

}  // namespace kv
