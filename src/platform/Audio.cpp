#include "platform/Audio.h"

#include "core/Log.h"
#include "platform/AudioDriver.h"

namespace kv {

namespace {

// Silence until a back end is chosen, so sounds can be played (and timed) before start-up ends.
// Never destroyed at exit: the audio libraries may already be shutting down by then.
std::unique_ptr<TAudioDriver>& Driver() {
  static auto* d = new std::unique_ptr<TAudioDriver>(OpenSilentDriver());
  return *d;
}

std::unique_ptr<TAudioDriver> OpenNamed(std::string_view name) {
  if (name == kAudioOpenAL) return OpenOpenALDriver();
  if (name == kAudioSoftware) return OpenSoftwareDriver();
  if (name == kAudioSilent) return OpenSilentDriver();
  return nullptr;
}

void Install(std::unique_ptr<TAudioDriver> d) {
  auto& cur = Driver();
  cur.reset();  // one device at a time
  cur = std::move(d);
  std::string line = "Audio driver: " + cur->Name();
  if (!cur->Detail().empty()) line += " (" + cur->Detail() + ")";
  WriteLog(line);
}

}  // namespace

void InitAudio() {
  for (std::string_view name : {kAudioOpenAL, kAudioSoftware}) {
    if (auto d = OpenNamed(name)) {
      Install(std::move(d));
      return;
    }
    WriteLog("Audio driver " + std::string(name) + " not available");
  }
  Install(OpenSilentDriver());
}

bool SetAudioDriver(std::string_view name) {
  // The device in use is closed first: some systems offer only one.
  if (name != kAudioSilent) Driver() = OpenSilentDriver();
  auto d = OpenNamed(name);
  if (!d) {
    WriteLog("Audio driver " + std::string(name) + " not available");
    return false;
  }
  Install(std::move(d));
  return true;
}

std::string AudioDriverName() { return Driver()->Name(); }

void CloseAudio() { Driver() = OpenSilentDriver(); }

void RestAudioWhileSilent() { Driver()->Rest(); }
bool AudioResting() { return Driver()->Resting(); }

SoundChannel AllocChannel() { return Driver()->AllocChannel(); }

SoundChannel PlaySound(const Sound& sound, const SoundChannel& channel) {
  if (!sound) return channel;
  SoundChannel ch = channel ? channel : AllocChannel();
  ch->Play(sound, false);
  return ch;
}

SoundChannel CueSound(const Sound& sound, const SoundChannel& channel) {
  if (!sound) return channel;
  SoundChannel ch = channel ? channel : AllocChannel();
  ch->Play(sound, true);
  return ch;
}

void StopChannel(const SoundChannel& channel) {
  if (channel) channel->Stop();
}
void PauseChannel(const SoundChannel& channel) {
  if (channel) channel->Pause();
}
void ResumeChannel(const SoundChannel& channel) {
  if (channel) channel->Resume();
}
void SetChannelVolume(const SoundChannel& channel, float volume) {
  if (channel) channel->SetVolume(volume);
}
void SetChannelPan(const SoundChannel& channel, float pan) {
  if (channel) channel->SetPan(pan);
}
bool ChannelPlaying(const SoundChannel& channel) { return channel && channel->Playing(); }

}  // namespace kv
