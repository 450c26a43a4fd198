#include "platform/AudioMixer.h"

#include <algorithm>

#include "platform/AudioDriver.h"

namespace kv {

TMixer::TMixer(int rate, int maxframes) : rate_(rate > 0 ? rate : 44100) {
  acc_.resize(static_cast<size_t>(std::max(maxframes, 64)) * 2);
  voices_.reserve(64);
}

void TMixer::ReapLocked(std::vector<std::shared_ptr<Voice>>& dead) {
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = *voices_[i];
    if (v.orphan && (!v.active || v.paused)) {
      dead.push_back(std::move(voices_[i]));
      voices_[i] = std::move(voices_.back());
      voices_.pop_back();
    } else {
      ++i;
    }
  }
}

std::shared_ptr<TMixer::Voice> TMixer::NewVoice() {
  auto v = std::make_shared<Voice>();
  std::vector<std::shared_ptr<Voice>> dead;  // freed after the lock is let go
  std::lock_guard<std::mutex> lock(m_);
  ReapLocked(dead);
  voices_.push_back(v);
  return v;
}

void TMixer::Release(const std::shared_ptr<Voice>& v) {
  std::vector<std::shared_ptr<Voice>> dead;
  std::lock_guard<std::mutex> lock(m_);
  // A looping sound nobody can stop any more is stopped with its channel.
  if (v->active && !v->paused && !v->loop) {
    v->orphan = true;
  } else {
    v->active = false;
    v->orphan = true;
  }
  ReapLocked(dead);
}

void TMixer::Play(Voice& v, const Sound& sound, bool paused) {
  Sound old;
  std::unique_ptr<TSoundStream> stream = TSoundStream::Open(*sound);
  std::vector<int16_t> window;
  const int16_t* data = nullptr;
  uint64_t frames = 0;
  bool streamended = false;
  if (stream) {
    // Its first piece decoded now; the mixing decodes the rest as it goes.
    window.resize(kStreamWindow * static_cast<size_t>(sound->channels));
    frames = stream->Read(window.data(), kStreamWindow);
    streamended = frames < kStreamWindow;
    data = window.data();
  } else {
    // A sound loaded under silence is decoded here, before the mixing thread is held up.
    data = sound->Samples().data();
    frames = static_cast<uint64_t>(sound->Frames());
  }
  std::lock_guard<std::mutex> lock(m_);
  old = std::move(v.sound);
  std::swap(v.stream, stream);  // the last ones are freed after the lock is let go
  std::swap(v.window, window);
  v.streamended = streamended;
  v.sound = sound;
  v.data = data;
  v.frames = frames;
  v.channels = sound->channels;
  v.pos = 0;
  v.step = (static_cast<uint64_t>(sound->rate) << 32) / static_cast<uint64_t>(rate_);
  v.loop = sound->loop;
  v.active = v.frames > 0;
  v.paused = paused;
}

void TMixer::Stop(Voice& v) {
  Sound old;
  std::unique_ptr<TSoundStream> stream;
  std::vector<int16_t> window;
  std::lock_guard<std::mutex> lock(m_);
  v.active = false;
  v.paused = false;
  v.data = nullptr;
  old = std::move(v.sound);
  stream = std::move(v.stream);
  window = std::move(v.window);
}

void TMixer::Pause(Voice& v) {
  std::lock_guard<std::mutex> lock(m_);
  if (v.active) v.paused = true;
}

void TMixer::Resume(Voice& v) {
  std::lock_guard<std::mutex> lock(m_);
  v.paused = false;
}

bool TMixer::Playing(const Voice& v) {
  std::lock_guard<std::mutex> lock(m_);
  return v.active && !v.paused;
}

void TMixer::SetGains(Voice& v, float volume, float pan) {
  float g = ClampGain(volume);
  float p = ClampPan(pan);
  std::lock_guard<std::mutex> lock(m_);
  v.lgain = g * (p > 0.0f ? 1.0f - p : 1.0f);
  v.rgain = g * (p < 0.0f ? 1.0f + p : 1.0f);
}

size_t TMixer::VoiceCount() {
  std::lock_guard<std::mutex> lock(m_);
  return voices_.size();
}

void TMixer::Mix(int16_t* out, int frames) {
  const int block = static_cast<int>(acc_.size() / 2);
  std::lock_guard<std::mutex> lock(m_);
  while (frames > 0) {
    int n = std::min(frames, block);
    MixBlock(out, n);
    out += n * 2;
    frames -= n;
  }
}

// Adds the voice's frame between f0 and f1, where its place falls, to a stereo pair at its gains.
void TMixer::AddFrame(const Voice& v, uint64_t f0, uint64_t f1, float* pair) {
  const int ch = v.channels;
  const float t = static_cast<float>(v.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
  const int16_t* a = v.data + f0 * ch;
  const int16_t* b = v.data + f1 * ch;
  const float l = a[0] + (b[0] - a[0]) * t;
  const float r = ch > 1 ? a[1] + (b[1] - a[1]) * t : l;
  pair[0] += l * v.lgain;
  pair[1] += r * v.rgain;
}

void TMixer::MixBlock(int16_t* out, int frames) {
  float* acc = acc_.data();
  std::fill(acc, acc + frames * 2, 0.0f);
  for (auto& vp : voices_) {
    Voice& v = *vp;
    if (!v.active || v.paused) continue;
    if (v.stream) {
      MixStream(v, acc, frames);
      continue;
    }
    const uint64_t end = v.frames << 32;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= end) {
        if (!v.loop) {
          v.active = false;
          break;
        }
        v.pos %= end;
      }
      uint64_t f0 = v.pos >> 32;
      uint64_t f1 = f0 + 1;
      if (f1 >= v.frames) f1 = v.loop ? 0 : f0;
      AddFrame(v, f0, f1, acc + i * 2);
      v.pos += v.step;
    }
    if (v.active && !v.loop && v.pos >= end) v.active = false;
  }
  for (int i = 0; i < frames * 2; ++i) {
    float s = acc[i];
    s = s > 32767.0f ? 32767.0f : s < -32768.0f ? -32768.0f : s;
    out[i] = static_cast<int16_t>(s);
  }
}

// Drops the frames behind the one being played from the window and decodes after what is left.
void TMixer::Slide(Voice& v) {
  const size_t ch = static_cast<size_t>(v.channels);
  const uint64_t drop = std::min<uint64_t>(v.pos >> 32, v.frames);
  int16_t* w = v.window.data();
  std::copy(w + drop * ch, w + v.frames * ch, w);
  v.frames -= drop;
  v.pos -= drop << 32;
  const size_t room = kStreamWindow - static_cast<size_t>(v.frames);
  const size_t got = v.stream->Read(w + v.frames * ch, room);
  v.frames += got;
  v.streamended = got < room;
}

void TMixer::MixStream(Voice& v, float* acc, int frames) {
  for (int i = 0; i < frames; ++i) {
    uint64_t f0 = v.pos >> 32;
    // The next frame too must be in the window, as the step from one to the other is blended.
    while (f0 + 1 >= v.frames && !v.streamended) {
      Slide(v);
      f0 = v.pos >> 32;
    }
    if (f0 >= v.frames) {
      v.active = false;
      return;
    }
    const uint64_t f1 = f0 + 1 < v.frames ? f0 + 1 : f0;
    AddFrame(v, f0, f1, acc + i * 2);
    v.pos += v.step;
  }
  if ((v.pos >> 32) >= v.frames && v.streamended) v.active = false;
}

}  // namespace kv
